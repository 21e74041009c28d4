#pragma once

// What the pool keeps of a connection between uses; only Connection uses it.

#include "platform/db/dialect.h"
#include "platform/db/engine_session.h"
#include "platform/db/serverspec.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace db::detail {

struct IdleConnection {
    ServerSpec server;
    QString database;
    QString login;
    QByteArray credential;  // keyed digest of the password, never the password
    QString qtName;
    int busyTimeoutMs = 0;
    std::unique_ptr<Session> session;
    std::unique_ptr<Dialect> dialect;
};

// A digest that tells one password from another without keeping it.
QByteArray credentialDigest(const QString& password);
std::optional<IdleConnection> takeIdle(const ServerSpec& server, const QString& database, const QString& login,
                                       const QByteArray& credential);
// Keeps the connection, or closes it when the pool is full.
void giveBack(IdleConnection&& c);
// Ends the engine session and the Qt connection.
void closeNow(const QString& qtName, std::unique_ptr<Session> session);

}  // namespace db::detail
