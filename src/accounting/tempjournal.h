#pragma once

#include "accounting/journalline.h"
#include "accounting/reflection.h"
#include "platform/db/connection.h"

#include <QString>

// The temporary journal of the integration preview: tmp_MovDiario, a
// temporary table of one connection (other connections never see it, and
// it goes with the connection), numbered from 1, and its insert procedure.

// Drops any earlier journal of the connection and creates an empty one.
bool CreateTempMovDiario(db::Connection& conn);
// Drops the connection's journal; nothing to drop is no failure. Always true.
bool DropTempMovDiario(db::Connection& conn);
// Adds one line (Empregado and NomeEmpregado kept, the accounting-only
// fields ignored) and returns its NumRegisto; 0 after an error, which is
// shown (number, line break, description). CasasDecVal must have been read.
qint32 InsertTempMovDiario(db::Connection& conn, const JournalLine& line, db::DbError* error = nullptr);

// One line of the preview: Sinal from Afecta alone ("D" 1, "C" -1, else 0),
// the amount stored with the sign it has, Integracao 3. With
// reflexaoAutomatica 1 the account's reflected lines are written first and
// Reflete takes the reflection code. The line and its reflected lines go in
// together or not at all; false, with the error, when nothing went in.
bool InsertLancamentoDiario(db::Connection& conn, const QString& empregado, const QString& nomeEmpregado,
                            const QString& conta, const QString& diario, const QString& afecta, const QString& codIva,
                            const QString& descricao, Currency valor, qint16 reflexaoAutomatica, const QString& data,
                            const QString& numero, db::DbError* error = nullptr);

// Reflection of one line of the temporary journal (diarioTemporario) or of
// the accounting company: the reflection code, 0 when the account has no
// template. Errors come back through error, with 0.
qint16 ProcessReflexaoLancamento(db::Connection& conn, const QString& conta, const QString& numero,
                                 const QString& descricao, Currency valor, const QString& diario, const QString& data,
                                 const QString& afecta, qint16 integracao, bool diarioTemporario,
                                 db::DbError* error = nullptr);
// Reflection of one line of an integration run: the reflected lines join
// the run's lines, and the code is also stored in the line's Refletiu.
qint16 ProcessReflexaoConta(db::Connection& conn, const QString& conta, const QString& numero,
                            const QString& descricao, Currency valor, const QString& diario, const QString& data,
                            const QString& afecta, qint16 integracao, cIntPocLancaCOL& linhas, cIntPocLanca& linha,
                            db::DbError* error = nullptr);
// The accounting company's CheckReflex for the account without its dots:
// 1 when its lines are reflected.
qint16 CheckReflexConta(db::Connection& conn, const QString& conta, db::DbError* error = nullptr);
