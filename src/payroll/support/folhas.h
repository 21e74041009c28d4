#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QString>
#include <optional>

// Public-sector payroll sheets: the key that identifies a sheet everywhere,
// its register row in SelFolhas, its stored columns in MovRec_Folhas, each
// employee's amounts in HistLiquidosFolha and the movements it covers.

// Year, month (2 digits), number (18), type (2) and model code, joined; a
// number longer than its width is kept whole, never cut.
QString GetFolhaChave(const QString& ano, qint16 mes, qint32 numero, qint32 tipo, const QString& modelo);

// Adds the register row of a processed sheet (remarks cut to 50
// characters). False on failure, with the error in LastErrNumber and
// LastErrDescription; nothing is shown.
bool InsertSelFolhas(db::Connection& conn, const QString& ano, qint16 mes, qint32 tipo, qint32 numero,
                     const QString& modelo, const QString& modeloDesc, const QString& contribuinte,
                     const QString& observacoes, const QString& dataEmissao, const QString& dataIntegracao);
// Sets the issue date and remarks of the sheet with that key; a key of no
// sheet changes nothing and still succeeds. Errors as InsertSelFolhas.
bool UpdateSelFolhas(db::Connection& conn, const QString& chave, const QString& dataEmissao,
                     const QString& observacoes);

// True when the employee has movement lines on the sheet. A failing call
// shows its error, hands it back through `error` and gives false; an answer
// other than 0 or 1 shows the utility object's message and gives false.
bool CheckEmpregadoFolha(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                         qint32 numero, qint32 tipo, const QString& modelo, db::DbError* error = nullptr);

// One column of a sheet's stored layout, as the sheet model gives it.
struct MovRecFolhaColuna {
    qint32 Numero = 0;
    QString Ano;
    qint16 Mes = 0;
    qint16 Tipo = 0;
    QString DataEmissao;       // "yyyy-mm-dd"; empty: none
    QString DataConferencia;   // "yyyy-mm-dd"; empty: none
    QString NumAutorizacao;
    QString ObsContraCapa;
    qint32 IndiceColuna = 0;
    QString TipoColuna;
    QString TrataColuna;
    qint16 AfectaTotalColuna = 0;
    qint16 ImpTotalizadorColuna = 0;
    QString TrataAdicColuna;
    Currency ComprimentoColuna;
    QString DescricaoColuna;
    QString Modelo;
    QString ModeloDesc;
    QString DescOrient;
    qint32 DescSize = 0;
    QString AcumRemune;
    QString CapituloEmpregado;
    QString DivisaoEmpregado;
    QString SubDivisaoEmpregado;
    QString CodigoEmpregado;
    QString AlineaEmpregado;
    QString AlOrganicaEmpregado;
    QString CapituloEmpresa;
    QString DivisaoEmpresa;
    QString SubDivisaoEmpresa;
    QString CodigoEmpresa;
    QString AlineaEmpresa;
    QString AlOrganicaEmpresa;
    qint16 AcumulaDescEmpregado = 0;
    qint16 AcumulaDescEmpresa = 0;
    qint16 TipoCalculoEntidade = 0;
    QString AcumFaltas;
    qint16 TipoCalculoFaltas = 0;
    QString CenCustoEmpregado;
    QString CenCustoEmpresa;
    quint8 DestaquesInstituicao = 0;
    quint8 TipoCalculoRemDoenca = 0;
    quint8 TipoCalculoRemune = 0;
    quint8 GuiaReceitaTipo = 0;
};

// Stores one column through InsertMovRec_Folhas, with the session user as
// its author. The new row's key; 0 on failure, with the error in `error`.
qint32 InsertMovRecFolha(db::Connection& conn, const MovRecFolhaColuna& coluna, db::DbError* error = nullptr);

// Stores an employee's amounts on a sheet: a new row only for a net amount
// other than 0; an existing row takes the net amount given (0 included) and
// the advance and overtime tax when given. A blank employee stores nothing.
// Runs on the caller's connection, inside its transaction.
bool SaveHistLiquidosFolha(db::Connection& conn, qint32 numero, qint32 tipo, const QString& modelo,
                           const QString& empregado, qint16 mes, const QString& ano, Currency liquido,
                           std::optional<Currency> adiantado = std::nullopt,
                           std::optional<Currency> irsHorasExtra = std::nullopt, db::DbError* error = nullptr);
// The same on a company connection of its own; a connection that cannot be
// opened is shown (number, line break, description) and stores nothing.
bool SaveHistLiquidosFolha(qint32 numero, qint32 tipo, const QString& modelo, const QString& empregado, qint16 mes,
                           const QString& ano, Currency liquido, std::optional<Currency> adiantado = std::nullopt,
                           std::optional<Currency> irsHorasExtra = std::nullopt, db::DbError* error = nullptr);

// The movements of a stored sheet as "MovRec.NumeroMov = n" terms joined by
// OR, in movement order; empty when the sheet has no movement line. With a
// model code only that model's lines count. A failed read gives an empty
// filter and the error in `error`.
db::Filter BuildWhereNumeroMovFolha(db::Connection& conn, const QString& ano, qint16 mes, qint32 numero, qint32 tipo,
                                    const QString& modelo = QString(), db::DbError* error = nullptr);

// The company procedures behind these routines: VerEmpregadoFolha and
// InsertMovRec_Folhas.
void RegisterFolhasProcedures();
