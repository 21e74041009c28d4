#include "session/company/due_items.h"

#include "common/rights/same_identity.h"

namespace {

QString addressedTo(const db::Dialect& d, const QString& column)
{
    return QStringLiteral(" AND (TRIM(%1) = '' OR ").arg(column) + SameLoginSql(d, column) + QStringLiteral(")");
}

QString agendaFromWhere(const db::Dialect& d)
{
    return QStringLiteral(" FROM Agenda INNER JOIN Empregados ON Empregados.Codigo = Agenda.Empregado"
                          " WHERE Agenda.NumRegisto > 0 AND Agenda.Situacao = 0 AND Agenda.DataAviso <= ?")
           + addressedTo(d, QStringLiteral("Agenda.UtilAviso"));
}

QString reminderFromWhere(const db::Dialect& d)
{
    return QStringLiteral(" FROM Lembrete WHERE NumRegisto > 0 AND Situacao = 0 AND DataAviso <= ?")
           + addressedTo(d, QStringLiteral("UtilAviso"));
}

QVariantList params(const QString& login, const QDate& day) { return {day, login}; }

}  // namespace

DueItemsQuery AgendaDueItems(const db::Dialect& d, const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT Agenda.DataAviso, Agenda.Empregado, Empregados.Nome, Agenda.Assunto, "
                           "Agenda.TipoAgenda, Agenda.UtilAviso, Agenda.Situacao, Agenda.NumRegisto")
                + agendaFromWhere(d) + QStringLiteral(" ORDER BY Agenda.DataAviso DESC, Agenda.NumRegisto"),
            params(login, day)};
}

DueItemsQuery ReminderDueItems(const db::Dialect& d, const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT DataAviso, Situacao, Assunto, UtilAviso, NumRegisto") + reminderFromWhere(d)
                + QStringLiteral(" ORDER BY DataAviso DESC, NumRegisto"),
            params(login, day)};
}

DueItemsQuery AgendaDueCount(const db::Dialect& d, const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT COUNT(*)") + agendaFromWhere(d), params(login, day)};
}

DueItemsQuery ReminderDueCount(const db::Dialect& d, const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT COUNT(*)") + reminderFromWhere(d), params(login, day)};
}
