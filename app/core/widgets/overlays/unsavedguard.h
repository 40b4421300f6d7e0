#pragma once

#include "core/navigation/routestack.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Put inside a page that holds typed values, enabled while some are not
/// saved: back (the back key, Escape, the header's back control) then asks
/// with the kit's confirmation (`Dialogs.confirm`) before the page closes.
/// "خروج" closes the page without a result; "انصراف", Escape or a tap
/// outside keep it as it was. Disabled, back closes the page at once.
class UnsavedGuard : public velk::BackHandler
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY textsChanged)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY textsChanged)
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)

public:
    explicit UnsavedGuard(QObject *parent = nullptr);

    static const QString defaultTitle;
    static const QString defaultText;
    static const QString leaveLabel;

    bool asking() const { return m_question != nullptr; }

Q_SIGNALS:
    void textsChanged();
    void askingChanged();

private:
    void ask();
    void answered(bool hasResult, const QVariant &value);

    QString m_title = defaultTitle;
    QString m_text = defaultText;
    QPointer<Route> m_question;
};

} // namespace velk
