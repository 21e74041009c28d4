#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QString>
#include <QTime>

// One entry of the suite's audit trail through the configuration database's
// InsertLog: company, module, action, record, window caption, value, the
// session user, the movement date and the workstation's hour ("hh:mm").
// An empty company argument becomes CodEmpresa, and the caller's variable
// receives it. True when the entry was written. When the configuration
// database cannot be opened the error is shown and false returned with
// `error` left empty; when the procedure fails, `error` receives its error
// and nothing is shown, so that the caller can report it.
bool InsertLogEntry(const QString& module, const QString& action, const QString& record, const QString& formCaption,
                    const QString& movementDate, Currency value, QString& company, db::DbError* error = nullptr);

// The same entry written through a connection the caller holds (a company
// connection reaches the configuration database too), so that it stands or
// falls with the caller's transaction. Shows nothing; false with the error.
bool InsertLogEntry(db::Connection& connection, const QString& module, const QString& action, const QString& record,
                    const QString& formCaption, const QString& movementDate, Currency value, QString& company,
                    db::DbError* error = nullptr);

// The hour text of an audit entry.
QString FormatLogHour(const QTime& time);

// How many agenda items (company database, CheckMsg) and reminders
// (configuration database, CheckLembrete) wait for a user on a date; an
// empty login is the session user and an empty date today ("yyyy-MM-dd").
// 0 on any failure of the agenda check; the reminder check gives 0 when it
// cannot connect and passes a failing procedure's error through `error`.
qint16 CheckMsgAgenda(const QString& login, const QString& date);
qint16 CheckLembreteUser(const QString& login, const QString& date, db::DbError* error = nullptr);

// Registers the procedures CheckMsg, CheckLembrete and CheckFeriado with the
// database layer.
void RegisterSessionProcedures();
