#include "session/company/due_items.h"

namespace {

QString agendaFromWhere()
{
    return QStringLiteral(" FROM Agenda INNER JOIN Empregados ON Empregados.Codigo = Agenda.Empregado"
                          " WHERE Agenda.NumRegisto > 0 AND Agenda.Situacao = 0 AND Agenda.DataAviso <= ?"
                          " AND (TRIM(Agenda.UtilAviso) = '' OR LOWER(TRIM(Agenda.UtilAviso)) = ?)");
}

QString reminderFromWhere()
{
    return QStringLiteral(" FROM Lembrete WHERE NumRegisto > 0 AND Situacao = 0 AND DataAviso <= ?"
                          " AND (TRIM(UtilAviso) = '' OR LOWER(TRIM(UtilAviso)) = ?)");
}

QVariantList params(const QString& login, const QDate& day) { return {day, login.trimmed().toLower()}; }

}  // namespace

DueItemsQuery AgendaDueItems(const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT Agenda.DataAviso, Agenda.Empregado, Empregados.Nome, Agenda.Assunto, "
                           "Agenda.TipoAgenda, Agenda.UtilAviso, Agenda.Situacao, Agenda.NumRegisto")
                + agendaFromWhere() + QStringLiteral(" ORDER BY Agenda.DataAviso DESC, Agenda.NumRegisto"),
            params(login, day)};
}

DueItemsQuery ReminderDueItems(const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT DataAviso, Situacao, Assunto, UtilAviso, NumRegisto") + reminderFromWhere()
                + QStringLiteral(" ORDER BY DataAviso DESC, NumRegisto"),
            params(login, day)};
}

DueItemsQuery AgendaDueCount(const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT COUNT(*)") + agendaFromWhere(), params(login, day)};
}

DueItemsQuery ReminderDueCount(const QString& login, const QDate& day)
{
    return {QStringLiteral("SELECT COUNT(*)") + reminderFromWhere(), params(login, day)};
}
