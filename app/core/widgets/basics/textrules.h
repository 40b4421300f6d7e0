#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A field's text after a rule was applied, with where the cursor goes.
struct TextEdit {
    Q_GADGET
    QML_VALUE_TYPE(textEdit)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int cursor MEMBER cursor CONSTANT)
public:
    QString text;
    int cursor = 0;
    bool operator==(const TextEdit &) const = default;
};

/// Holds an edit to at most `max` characters, the way a length limit on a
/// field would: of a typed or pasted run only what fits is kept, the text
/// around it stays. A text already longer without an edit is cut at `max`.
TextEdit limitLength(const QString &before, const QString &after, int max);

/// Whether a character may stand in a grade value: ASCII and Persian
/// digits, the full stop, "غ" (absent) and "م" (excused absence).
bool isGradeValueChar(QChar c);
/// Drops every character that may not stand in a grade value (also from
/// a paste: the rest of it stays); `cursor` moves with the text before it.
TextEdit filterGradeValue(const QString &text, int cursor);

/// The rules for QML (`TextRules.limit(before, after, 250)`).
class TextRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE velk::TextEdit limit(const QString &before, const QString &after, int max) const { return limitLength(before, after, max); }
    Q_INVOKABLE velk::TextEdit gradeValue(const QString &text, int cursor) const { return filterGradeValue(text, cursor); }
    Q_INVOKABLE QString trimmed(const QString &text) const { return text.trimmed(); }
    /// "12/250" for a counter under a field.
    Q_INVOKABLE QString counter(const QString &text, int max) const;
};

} // namespace velk
