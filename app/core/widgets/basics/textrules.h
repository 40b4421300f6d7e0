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

/// The text rules of the kit's fields: length limits and the grade value
/// filter, which cut rather than refuse a paste. QML calls them on the
/// singleton (`TextRules.limit(before, after, 250)`), C++ on the class.
class TextRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// Holds an edit to at most `max` characters, the way a length limit on
    /// a field would: of a typed or pasted run only what fits is kept, the
    /// text around it stays. A text already longer without an edit is cut at `max`.
    Q_INVOKABLE static velk::TextEdit limit(const QString &before, const QString &after, int max);
    /// Whether a character may stand in a grade value: ASCII and Persian
    /// digits, the full stop, "غ" (absent) and "م" (excused absence).
    static bool isGradeValueChar(QChar c);
    /// Drops every character that may not stand in a grade value (also from
    /// a paste: the rest of it stays); `cursor` moves with the text before it.
    Q_INVOKABLE static velk::TextEdit gradeValue(const QString &text, int cursor);
    Q_INVOKABLE static QString trimmed(const QString &text) { return text.trimmed(); }
    /// "12/250" for a counter under a field, in a left-to-right isolate.
    Q_INVOKABLE static QString counter(const QString &text, int max);
};

} // namespace velk
