#pragma once

#include "models/dashboard.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// What one school message's card shows, one per card: the body (cut when
/// collapsed), the tone colour, and which of the media, the link button
/// and the "مشاهده بیشتر" button it holds.
///
///     SystemMessageLook { message: card.message; fullText: card.fullText; more: card.more; hasMoreAction: ... }
class SystemMessageLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::SystemMessage message READ message WRITE setMessage NOTIFY changed)
    /// The messages page shows the whole body; the dashboard's card a cut one.
    Q_PROPERTY(bool fullText READ fullText WRITE setFullText NOTIFY changed)
    /// The caller asks for the more button and gives it an action.
    Q_PROPERTY(bool more READ more WRITE setMore NOTIFY changed)
    Q_PROPERTY(bool hasMoreAction READ hasMoreAction WRITE setHasMoreAction NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QColor tone READ tone NOTIFY changed)
    Q_PROPERTY(bool media READ media NOTIFY changed)
    Q_PROPERTY(bool linkButton READ linkButton NOTIFY changed)
    Q_PROPERTY(bool moreButton READ moreButton NOTIFY changed)

public:
    /// How long a collapsed message body may be, in UTF-16 code units.
    static constexpr int cutLength = 220;

    explicit SystemMessageLook(QObject *parent = nullptr);

    const SystemMessage &message() const { return m_message; }
    void setMessage(const SystemMessage &message);
    bool fullText() const { return m_fullText; }
    void setFullText(bool fullText);
    bool more() const { return m_more; }
    void setMore(bool more);
    bool hasMoreAction() const { return m_hasMoreAction; }
    void setHasMoreAction(bool has);

    QString body() const { return cutBody(m_message.text, m_fullText); }
    QColor tone() const;
    bool media() const { return m_message.hasMedia(); }
    /// "مشاهده لینک", only for a link without media.
    bool linkButton() const { return !media() && m_message.isExternalLink(); }
    bool moreButton() const { return m_more && m_hasMoreAction; }

    /// The body of a card: `text` trimmed; collapsed and longer than 220
    /// code units, cut at the last grapheme-cluster boundary at or before
    /// 220 (never inside a surrogate pair or a cluster), trailing white
    /// space dropped, then "…".
    static QString cutBody(const QString &text, bool fullText);
    /// The colour key of a tone, compared exactly: "warning" orange,
    /// "danger" red, "success" green, anything else blue.
    static QString toneKey(const QString &tone);

Q_SIGNALS:
    void changed();

private:
    SystemMessage m_message;
    bool m_fullText = false;
    bool m_more = false;
    bool m_hasMoreAction = false;
};

} // namespace velk
