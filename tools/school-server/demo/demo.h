#pragma once

#include "schoolserver.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velk::school::demo
{

/// One account of the demo school.
struct Account {
    QString username;
    QString password;
    /// The `user` object of the session reply.
    Json user;
};

/// A one-time sign-in address of the web pages: whose it is, where it leads and until when.
struct WebTicket {
    size_t account = 0;
    /// The page to open, relative and with its own query ("chatroom.php?contactid=-4").
    QString page;
    std::chrono::steady_clock::time_point expires;
};

/// What the demo's handlers share: the accounts and the tokens issued so far.
struct DemoState {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    std::vector<Account> accounts;
    Json school;
    Json features;
    /// Issued token -> index into `accounts`.
    std::map<QString, size_t> tokens;
    int issued = 0;

    /// Web tickets not used yet, by ticket.
    std::map<QString, WebTicket> webTickets;
    /// Web sessions (the `velk_web` cookie) -> index into `accounts`.
    std::map<QString, size_t> webSessions;
    /// How long a web ticket stays usable; tests shorten it or move `now` on.
    std::chrono::milliseconds webTicketLifetime = std::chrono::minutes(2);
    Clock now = [] { return std::chrono::steady_clock::now(); };

    /// The account of a sign-in name, nullptr when unknown.
    Account *findAccount(const QString &username);
    /// The account that a request's bearer token belongs to, nullptr when the token is missing or unknown.
    Account *accountForToken(const std::optional<QString> &token);
    /// A fresh token for the account, remembered as valid.
    QString issueToken(const Account &account);
    void revokeToken(const QString &token) { tokens.erase(token); }
    /// A fresh unguessable web ticket for the account and page.
    QString issueWebTicket(const Account &account, const QString &page);
    /// Uses up a ticket: its account and page when it was issued, unused and not expired; none otherwise.
    std::optional<WebTicket> redeemWebTicket(const QString &ticket);
    /// A new web session for the account; returns its cookie value.
    QString openWebSession(size_t account);
    /// The account of a web session cookie, nullptr when missing or unknown.
    Account *accountForWebSession(const std::optional<QByteArray> &session);
    /// The session object (`data` of login, token_login, me).
    Json sessionData(const Account &account, const std::optional<QString> &token) const;
};

/// Each server script of the demo registers its handlers through one of these.
using Registrar = void (*)(SchoolServer &server, const std::shared_ptr<DemoState> &state);

void registerAuth(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerSettings(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerGrades(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerAttendance(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerClassroom(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerDisciplinary(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerDashboard(SchoolServer &server, const std::shared_ptr<DemoState> &state);
void registerWeb(SchoolServer &server, const std::shared_ptr<DemoState> &state);

/// Whether `page` names a page of this server: relative, no scheme, no "//", no "..", no backslash, no
/// leading "/", no spaces or control characters. Its own query is allowed ("chatroom.php?contactid=-4").
bool isPlainPageName(const QString &page);

/// The demo school's accounts, before any handler ran.
std::shared_ptr<DemoState> makeDemoState();

/// Installs every script of the demo on `server`; returns the shared state
/// so that tests can inspect or change it.
std::shared_ptr<DemoState> installDemo(SchoolServer &server);

/// "ناموفق" replies share these helpers.
std::string utf8(const QString &text);

/// The teacher's six teaching groups in three classes, as grades.php and
/// attendance.php both list them: `group` of one gdid (an unknown gdid gets
/// the first group's lesson under its own id), and the `teacher_groups` reply.
Json teacherGroup(qint64 gdid);
Json teacherGroupsReply();
/// The two generated classes the groups are taught in: forty students with
/// ids from 100 (groups 3 and 4) and sixteen with ids from 200 (groups 5, 6).
const Json &largeClassRoster();
const Json &smallClassRoster();
/// Class seven ("هفتم الف", groups 1 and 2): the demo student 1001 (id 11) and two classmates.
const Json &classSevenRoster();

} // namespace velk::school::demo
