#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QString>

namespace db {
class Connection;
}

// Kinds of time count (Refere of HistContagensTempo).
enum class TipoContagem : qint32 {
    FuncaoPublica = 0,
    Privada = 1,
    Instituicao = 2,
    Carreira = 3,
    Categoria = 4,
    Escalao = 5,
    Indice = 6,
    CGA = 7,
};

// An employee's service time of one kind from DataInicio (or from the latest
// initial count between DataInicio and DataRef) up to DataRef, both counted,
// as years of 365 days, months of 30 days and days, and as a net total in
// days. The additional counts of the history are added; absences that
// reduce seniority (when DescontaFaltas) and the interruptions of the
// employee's career are taken off.
//
// Anos, Meses and Dias are 0 on entry; TotalDias is written only when the
// count runs to its end (a missing start date leaves it alone). False, with
// the error, when a read fails or a connection cannot be opened (the latter
// is shown); the outputs are then 0 and TotalDias is untouched.
bool CalcContagemTempo(db::Connection& conn, const QString& Empregado, const QString& DataInicio, const QString& DataRef,
                       qint32 Refere, Currency& Anos, Currency& Meses, Currency& Dias, bool DescontaFaltas,
                       bool SemContagemInicial, Currency& TotalDias, db::DbError* error = nullptr);

// Whole units of a / b, truncated toward zero; 0 when b is 0.
qint64 QuocienteInteiro(Currency a, Currency b);
