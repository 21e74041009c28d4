#pragma once

#include "platform/db/dberror.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// One period out of service: the exit's date, the day the period ended (the
// next return or admission, or the day before the next exit; empty while
// open) and the official code of the exit's reason.
struct PeriodoNaoExercicio {
    QString Inicio;
    QString Fim;
    QString Motivo;

    friend bool operator==(const PeriodoNaoExercicio&, const PeriodoNaoExercicio&) = default;
};

// The employee's exits from DataIni to DataFim, in date order, with their
// ends; one element with empty texts when there is none. False, with the
// error, when a read fails: Periodos is then left as it was.
bool GetPeriodosNaoExercicio(db::Connection& conn, const QString& Empregado, const QString& DataIni,
                             const QString& DataFim, QList<PeriodoNaoExercicio>& Periodos, db::DbError* error = nullptr);
