#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velk
{

/// Push messaging is present but inactive on the desktop: no push id is
/// ever obtained, so nothing is registered with the server.
class PushService
{
public:
    std::optional<QString> pushId() const { return m_pushId; }
    /// Always nothing in this build.
    QCoro::Task<std::optional<QString>> fetchToken();

private:
    std::optional<QString> m_pushId;
};

} // namespace velk
