#pragma once

#include "schoolserver.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velk::school::demo {

/// One account of the demo school.
struct Account {
    QString username;
    QString password;
    /// The `user` object of the session reply.
    Json user;
};

/// What the demo's handlers share: the accounts and the tokens issued so far.
struct DemoState {
    std::vector<Account> accounts;
    Json school;
    Json features;
    /// Issued token -> index into `accounts`.
    std::map<QString, size_t> tokens;
    int issued = 0;

    /// The account of a sign-in name, nullptr when unknown.
    Account *findAccount(const QString &username);
    /// The account that a request's bearer token belongs to, nullptr when the token is missing or unknown.
    Account *accountForToken(const std::optional<QString> &token);
    /// A fresh token for the account, remembered as valid.
    QString issueToken(const Account &account);
    void revokeToken(const QString &token) { tokens.erase(token); }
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

/// The demo school's accounts, before any handler ran.
std::shared_ptr<DemoState> makeDemoState();

/// Installs every script of the demo on `server`; returns the shared state
/// so that tests can inspect or change it.
std::shared_ptr<DemoState> installDemo(SchoolServer &server);

/// "ناموفق" replies share these helpers.
std::string utf8(const QString &text);

} // namespace velk::school::demo
