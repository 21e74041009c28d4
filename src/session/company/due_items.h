#pragma once

#include "platform/db/dialect.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// Agenda items (company database) and reminders (configuration database)
// due for a login on a day: still "Agendado" (Situacao 0), dated that day
// or earlier, with a positive NumRegisto, and addressed to the login
// (the same login, SameLoginSql) or to nobody (a blank addressee; a Null
// one is nobody's). Agenda items also need their employee's row. The
// windows list exactly these rows and the due-item checks count them.
struct DueItemsQuery {
    QString sql;
    QVariantList params;
};

// Columns DataAviso, Empregado, Nome, Assunto, TipoAgenda, UtilAviso,
// Situacao and NumRegisto, latest DataAviso first.
DueItemsQuery AgendaDueItems(const db::Dialect& dialect, const QString& login, const QDate& day);
// Columns DataAviso, Situacao, Assunto, UtilAviso and NumRegisto, latest
// DataAviso first.
DueItemsQuery ReminderDueItems(const db::Dialect& dialect, const QString& login, const QDate& day);

// A single COUNT(*) of the same rows.
DueItemsQuery AgendaDueCount(const db::Dialect& dialect, const QString& login, const QDate& day);
DueItemsQuery ReminderDueCount(const db::Dialect& dialect, const QString& login, const QDate& day);
