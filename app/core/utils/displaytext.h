#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Texts on their way to the screen.
struct DisplayText {
    /// The most a toast, dialog or notice shows of a text, in UTF-16 units. A
    /// real message is a few sentences; a text item laying out a megabyte
    /// freezes the window for seconds.
    static constexpr int shownLimit = 1000;

    /// `text` cut to at most `limit` UTF-16 units (the ellipsis included) at
    /// the last character boundary before it, never inside a surrogate pair
    /// or a combined character, with "…" after the cut. Shorter texts come
    /// back as they are.
    static QString shown(const QString &text, int limit = shownLimit);

    /// `run` between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE: a
    /// name or address of either direction inside a sentence.
    static QString isolated(const QString &run);
    /// `run` between LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE:
    /// numbers, phone numbers, Latin words inside a Persian sentence.
    static QString isolatedLtr(const QString &run);

    /// `sentence` with a RIGHT-TO-LEFT MARK in front: a line the client
    /// builds that starts with an isolate (a name, a date) has no strong
    /// character outside it, so it would otherwise take a left-to-right
    /// paragraph direction and lay its parts out in reverse.
    static QString rightToLeft(const QString &sentence);

    /// Every run of digits and Latin letters in `sentence` (with the signs
    /// between them, such as "0912***4567", "1403/07/01" or "a.b@c.d") put
    /// between LRI and PDI, so that a right-to-left sentence does not
    /// reverse its parts. Runs already inside an isolate stay as they are;
    /// a sentence that then starts with an isolate gets `rightToLeft`.
    static QString isolateLtrRuns(const QString &sentence);

    /// Text from the server as it may be shown: the embedding and override
    /// controls (U+202A to U+202E) dropped, and the isolates (U+2066 to
    /// U+2069) that have no partner, so that no server text can reverse
    /// what a number or a name around it reads, or close an isolate the
    /// client opened around it. Isolates that pair up, the joiners (ZWNJ,
    /// ZWJ) and the directional marks stay.
    static QString fromServer(const QString &text);
};

/// `DisplayText` for QML.
class DisplayTextQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DisplayText)
    QML_SINGLETON
    Q_PROPERTY(int limit READ limit CONSTANT)
public:
    using QObject::QObject;

    int limit() const { return DisplayText::shownLimit; }
    /// `DisplayText::shown` with the shown limit.
    Q_INVOKABLE QString shown(const QString &text) const { return DisplayText::shown(text); }
    Q_INVOKABLE QString isolated(const QString &run) const { return DisplayText::isolated(run); }
    Q_INVOKABLE QString isolatedLtr(const QString &run) const { return DisplayText::isolatedLtr(run); }
};

} // namespace velk
