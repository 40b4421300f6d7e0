#include "core/services/connectivityprobe.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using namespace std::chrono_literals;

namespace
{

/// A host that accepts every connection and then sends its answer one byte
/// at a time, never finishing the headers within any sane time: a probe
/// must give up on it by its own limits.
class TricklingHost : public QObject
{
public:
    explicit TricklingHost(std::chrono::milliseconds gap, QByteArray answer)
        : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this, gap] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto *timer = new QTimer(socket);
                auto *sent = new int(0);
                connect(socket, &QObject::destroyed, [sent] { delete sent; });
                connect(timer, &QTimer::timeout, socket, [this, socket, sent] {
                    if (*sent < m_answer.size())
                        socket->write(m_answer.mid((*sent)++, 1));
                });
                timer->start(gap);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/generate_204").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

/// A host that answers the status at once and then trickles the body.
const QByteArray slowBody = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n" + QByteArray(100000, 'x');
/// A status line that never ends.
const QByteArray slowHeaders = "HTTP/1.1 204 No Content\r\nX-Pad: " + QByteArray(100000, 'a');

} // namespace

// One byte every 50 ms would keep an inactivity limit waiting for ever; the
// receive limit ends the probe, so the race is decided long before the
// overall limit.
TEST(ConnectivityProbe, ATrickledAnswerEndsAtTheReceiveLimit)
{
    TricklingHost host(50ms, slowHeaders);
    ProbeOptions options;
    options.endpoints = { host.url() };
    options.perProbe = 400ms;
    options.overall = 10s;
    ConnectivityProbe probe(options);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::await(probe.hasInternet()));
    EXPECT_LT(clock.elapsed(), 3000) << "decided by the probe's own limits, not the overall one";
}

// The status is the answer: a body still coming does not hold the probe.
TEST(ConnectivityProbe, TheStatusDecidesWithoutTheBody)
{
    // Status and headers at once, then a body that takes minutes.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write(slowBody.left(slowBody.indexOf("\r\n\r\n") + 4 + 10));
            });
        }
    });
    ProbeOptions options;
    options.endpoints = { QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())) };
    options.perProbe = 2500ms;
    options.overall = 10s;
    ConnectivityProbe probe(options);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(test::await(probe.hasInternet()));
    EXPECT_LT(clock.elapsed(), 1500);
}

// A host that never takes the connection: the probe ends by its limits.
TEST(ConnectivityProbe, AnUnansweredConnectionEnds)
{
    // The kernel completes the handshake for a listening socket that never
    // accepts; nothing is ever read or answered.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    server.pauseAccepting();
    ProbeOptions options;
    options.endpoints = { QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())) };
    options.perProbe = 300ms;
    options.overall = 10s;
    ConnectivityProbe probe(options);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::await(probe.hasInternet()));
    EXPECT_LT(clock.elapsed(), 3000);
}
