#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <optional>

// The groups of movements an employee transfer brings along.
enum class GrupoMovimentos {
    Ferias,     // "Histórico de Férias": origin 5
    Faltas,     // "Hist. Faltas": origins 7 and 10
    Movimentos  // "Movimentos": every other origin
};

// The origins of a group.
QList<qint32> ProvenienciasDoGrupo(GrupoMovimentos grupo);

// The next free movement number of the connection's database: the highest
// NumeroMov of MovRec + 1, 1 when it has none. nullopt with the error on failure.
std::optional<qint32> GetNextNumeroMov(db::Connection& company, db::DbError* error = nullptr);

// Writes the source employee's movements of the given origins (all when
// unset), with their deduction lines, into the destination's MovRec and
// MovRec_Descontos under the destination employee code, each movement under
// a new number and its rows numbered 1, 2, 3 in their source order. The
// copies are built on the source connection; the destination (the source
// when none is given) holds the movement-number lock from the first new
// number to the end of its transaction (the transfer's, when it opened one).
// A caller's transaction on the destination begins with
// beginLocked(MovementNumberLockKey(destination)), as for movement creation.
// False, with the error in the two out-arguments, on any failure: the
// caller rolls back its transaction (without one, nothing was written).
bool ImportMovRecTemp(db::Connection& origem, const QString& empregadoOrigem, const QString& empregadoDestino,
                      const std::optional<QList<qint32>>& proveniencias, qint32& errNumber, QString& errDescription,
                      db::Connection* destino = nullptr);
