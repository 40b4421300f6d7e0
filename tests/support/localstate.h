#pragma once

#include "core/storage/securestore.h"
#include "demo/demo.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/fakes.h"
#include "support/testsupport.h"

#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

namespace velk::test
{

/// A state container's options for a test: secrets in memory, network
/// links present, the server at `apiBase` and the probe asking `probe`.
inline StateContainerOptions localOptions(const QUrl &apiBase, const QUrl &probe)
{
    StateContainerOptions options;
    options.secureStore = std::make_unique<MemorySecureStore>();
    options.apiBase = apiBase;
    options.probe.endpoints = { probe };
    options.links = std::make_unique<FakeLinks>();
    return options;
}

/// The same against `server` on 127.0.0.1.
inline StateContainerOptions localOptions(const school::SchoolServer &server)
{
    return localOptions(server.apiBase(), server.baseUrl());
}

/// The same with no server: port 9 of 127.0.0.1 refuses every connection.
inline StateContainerOptions closedPortOptions()
{
    return localOptions(QUrl(QStringLiteral("http://127.0.0.1:9/api/")), QUrl(QStringLiteral("http://127.0.0.1:9/")));
}

/// Waits until `server` has written `count` answers to that action and the
/// client of `container` has read every reply it has on its way to the end:
/// after it, whatever the client makes of those answers has been done. The
/// "nothing happened" checks after a late answer (a page closed before it)
/// stand on this rather than on a sleep.
inline bool waitForAnswers(const school::SchoolServer &server, const StateContainer &container, const QString &script, const QString &action, int count)
{
    return waitUntil([&] {
        if (server.answerCount(script, action) < count)
            return false;
        const auto replies = container.apiClientProvider().findChildren<QNetworkReply *>();
        return std::all_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isFinished(); });
    });
}

/// A screen controller as its page makes it: over a state container on the
/// demo school.
template <typename Controller> struct DemoControllerTest : ::testing::Test {
    school::SchoolServer server;
    std::unique_ptr<StateContainer> container;
    std::unique_ptr<Controller> controller;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(localOptions(server));
        controller = std::make_unique<Controller>();
        controller->setState(container.get());
    }
};

} // namespace velk::test
