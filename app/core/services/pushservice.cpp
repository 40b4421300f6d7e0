/*
 * Fetching a push token finishes at once with no value, so nothing is registered.
 */
#include "core/services/pushservice.h"

namespace velk
{

QCoro::Task<std::optional<QString>> PushService::fetchToken()
{
    co_return std::nullopt;
}

} // namespace velk
