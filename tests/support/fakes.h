#pragma once

#include "core/services/connectivityprobe.h"
#include "providers/authcontroller.h"

#include <QCoroTask>

namespace velk::test
{

/// Links as a test says they are.
class FakeLinks final : public LinkMonitor
{
public:
    bool links = true;
    bool hasLinks() const override { return links; }
    void set(bool present)
    {
        links = present;
        Q_EMIT linksChanged();
    }
};

/// Counts how often the web session was cleared.
class CountingCleaner final : public WebSessionCleaner
{
public:
    int cleared = 0;
    QCoro::Task<void> clearAll() override
    {
        ++cleared;
        co_return;
    }
};

} // namespace velk::test
