#include "session/company/audit.h"

#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/procedures.h"
#include "session/company/due_items.h"
#include "common/db/connections.h"
#include "session/shared/month_lock.h"
#include "session/shared/working_days.h"

#include <QDate>
#include <mutex>

namespace {

// Items due for a login on a date in one of the two message tables, counted
// exactly as the agenda and reminder windows list them.
db::ProcedureResult countDue(db::Connection& c, const QVariantMap& p,
                             DueItemsQuery (*countQuery)(const db::Dialect&, const QString&, const QDate&))
{
    QString login, dateText;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@LoginName"), 20, &login, &e)
        || !db::textParam(p, QStringLiteral("@DataAviso"), 10, &dateText, &e))
        return db::ProcedureResult::failure(e);
    const QDate date = QDate::fromString(dateText, Qt::ISODate);
    if (!date.isValid())
        return db::ProcedureResult::failure(
            db::DbError::other(241, QStringLiteral("Data inválida: ") + dateText));
    const DueItemsQuery q = countQuery(c.dialect(), login, date);
    bool found = false;
    const QVariant n = c.scalar(q.sql, q.params, &found);
    if (c.lastError())
        return db::ProcedureResult::failure(c.lastError());
    db::ProcedureResult r;
    r.returnValue = found ? n.toInt() : 0;
    return r;
}

db::ProcedureResult checkMsg(db::Connection& c, const QVariantMap& p) { return countDue(c, p, AgendaDueCount); }

db::ProcedureResult checkLembrete(db::Connection& c, const QVariantMap& p)
{
    return countDue(c, p, ReminderDueCount);
}

QVariantMap checkParams(const QString& login, const QString& date)
{
    return {{QStringLiteral("@LoginName"), login.isEmpty() ? gSession().UserLogin : login},
            {QStringLiteral("@DataAviso"),
             date.isEmpty() ? gEDiv().Hoje().toString(QStringLiteral("yyyy-MM-dd")) : date}};
}

qint16 toCount(int n) { return qint16(qBound(-32768, n, 32767)); }

}  // namespace

void RegisterSessionProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("CheckMsg"), checkMsg);
        db::registerProcedure(QStringLiteral("CheckLembrete"), checkLembrete);
        RegisterMonthLockProcedures();
    });
    RegisterWorkingDaysProcedures();
}

QString FormatLogHour(const QTime& time) { return time.toString(QStringLiteral("HH:mm")); }

namespace {

bool writeLogEntry(db::Connection& c, const QString& module, const QString& action, const QString& record,
                   const QString& formCaption, const QString& movementDate, Currency value, const QString& company,
                   const QString& hour, db::DbError* error)
{
    const db::ProcedureResult r = db::callProcedure(c, QStringLiteral("InsertLog"),
                                                    {{QStringLiteral("@CodEmpresa"), company},
                                                     {QStringLiteral("@Modulo"), module},
                                                     {QStringLiteral("@Accao"), action},
                                                     {QStringLiteral("@Registo"), record},
                                                     {QStringLiteral("@FormCaption"), formCaption},
                                                     {QStringLiteral("@Valor"), toVariant(value)},
                                                     {QStringLiteral("@UID"), gSession().UserLogin},
                                                     {QStringLiteral("@DataMov"), movementDate},
                                                     {QStringLiteral("@Hora"), hour}});
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

}  // namespace

bool InsertLogEntry(const QString& module, const QString& action, const QString& record, const QString& formCaption,
                    const QString& movementDate, Currency value, QString& company, db::DbError* error)
{
    const QString hour = FormatLogHour(QTime::currentTime());
    if (company.isEmpty())
        company = gSession().CodEmpresa;
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    return writeLogEntry(c, module, action, record, formCaption, movementDate, value, company, hour, error);
}

bool InsertLogEntry(db::Connection& connection, const QString& module, const QString& action, const QString& record,
                    const QString& formCaption, const QString& movementDate, Currency value, QString& company,
                    db::DbError* error)
{
    if (company.isEmpty())
        company = gSession().CodEmpresa;
    return writeLogEntry(connection, module, action, record, formCaption, movementDate, value, company,
                         FormatLogHour(QTime::currentTime()), error);
}

qint16 CheckMsgAgenda(const QString& login, const QString& date)
{
    RegisterSessionProcedures();
    const QVariantMap params = checkParams(login, date);
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QStringLiteral("CheckMsg"), UserPrompt::Icon::Critical);
        return 0;
    }
    const db::ProcedureResult r = db::callProcedure(c, QStringLiteral("CheckMsg"), params);
    return r.ok ? toCount(r.returnValue) : qint16(0);
}

qint16 CheckLembreteUser(const QString& login, const QString& date, db::DbError* error)
{
    RegisterSessionProcedures();
    const QVariantMap params = checkParams(login, date);
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return 0;
    }
    const db::ProcedureResult r = db::callProcedure(c, QStringLiteral("CheckLembrete"), params);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return 0;
    }
    return toCount(r.returnValue);
}
