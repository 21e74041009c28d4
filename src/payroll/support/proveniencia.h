#pragma once

#include "platform/db/dberror.h"
#include "platform/db/filter.h"
#include "platform/db/recordset.h"

#include <QString>
#include <optional>

// Movement origins (MovRec.Proveniencia) that the code names.
namespace proveniencia {
inline constexpr int SemOrigem = -1;  // selects no line
inline constexpr int AjudasCusto = 0;
inline constexpr int HorasExtra = 1;
inline constexpr int Transportes = 2;
inline constexpr int SubsRefeicao = 3;
inline constexpr int SubsRefeicaoAuto = 4;
inline constexpr int Ferias = 5;
inline constexpr int Creditos = 6;
inline constexpr int FaltasMovimento = 7;
inline constexpr int Remuneracoes = 8;
inline constexpr int Descontos = 9;
inline constexpr int FaltasRecolha = 10;
}  // namespace proveniencia

// The movement lines a payroll sheet takes, as two conditions on MovRec that
// both must hold: the origins its model admits, and, when absences are
// wanted, the absence line types of its kind of sheet.
struct ProvenienciaFolha {
    db::Filter origens{db::Filter::Join::Any};
    db::Filter tiposLinha{db::Filter::Join::Any};  // empty: no line filter

    // " AND (...) AND (...)", to append to a WHERE.
    QString sql(const db::Dialect& dialect, QVariantList* values) const
    {
        return origens.sql(dialect, values) + tiposLinha.sql(dialect, values);
    }
};

// From the sheet model's row (its Tipo and its Prov... switches; a switch is
// on when it holds 1). nullopt, with the error, when a column is missing or
// Tipo is not a number.
std::optional<ProvenienciaFolha> BuildWhereProvenienciaFolha(const db::Recordset& modelo, bool comFaltas,
                                                             db::DbError* error = nullptr);
