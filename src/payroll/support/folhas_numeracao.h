#pragma once

#include "platform/db/connection.h"

#include <QString>

// Numbers of public-sector payroll sheets, by the company's settings: one
// numbering for all sheets (FuncPubTipoNumeroFolhas 0) or one per sheet type
// (1), numbers repeatable under other sheet models (PodeRepetirNumFolhas 1).

// True when no movement line of the year carries the number. An undefined
// kind of numbering is shown ("Atenção:") and gives false; so does a failed
// read, with the error in `error`.
bool CheckNumeroFolhaLivre(qint32 tipo, qint32 numero, const QString& ano, const QString& modelo,
                           db::Connection& conn, db::DbError* error = nullptr);

// Records the number as the last one of its numbering, even when lower than
// the stored one. Types 4 to 6 have no last number under a numbering per
// type: nothing is recorded for them.
bool SaveUltNumeroFolha(db::Connection& conn, qint32 tipo, qint32 numero, db::DbError* error = nullptr);
