#pragma once

#include "platform/db/dberror.h"

#include <QString>
#include <QVariant>

// What the agenda and reminder windows do to their items, apart from the
// windows themselves.

// The history button's caption for an item's type (TipoAgenda); `enabled`
// receives whether the button can be pressed.
QString HistoryButtonCaption(const QVariant& tipoAgenda, bool* enabled);

// Writes an item's new situation (Agenda on the company database, Lembrete on
// the configuration database, each opened for the call). False, with the
// error shown, when the database cannot be opened or the update fails.
bool SetAgendaSituation(qint64 numRegisto, int situacao);
bool SetReminderSituation(qint64 numRegisto, int situacao);

// The agenda's history button: the session user's right to it, then, for an
// item about the end of a contract (type 6), whether its employee does
// dependent work. Opens no window.
void CallAgendaHistory(bool hasItems, const QVariant& tipoAgenda, const QString& empregado);
