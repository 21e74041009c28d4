#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QString>

namespace db {
class Connection;
}

// Rows of the annual income statements (DecIRS) and of the annual income
// declaration (Modelo10_2008). Each writer adds one row on the caller's
// connection, inside the caller's transaction (the callers delete the year's
// rows first and roll back when a row fails); amounts are stored unrounded,
// texts as given. False, with the error, when the row was not written.

bool InsertDecIRS(db::Connection& ligacao, const QString& ano, const QString& nifEmpresa, const QString& nifEmpregado,
                  const QString& empregado, const QString& tipoRend, const QString& categRendim,
                  const QString& localRend, qint32 trataDesconto, Currency incidencia, Currency valDesc,
                  Currency valIRC, db::DbError* error = nullptr);

// One declaration line; the header values repeat on every line of the year.
struct Modelo10Linha {
    QString Ano;
    QString NifEmpresa;
    QString DtEmissao;
    QString DtAlteracao;
    Currency Retencoes;
    Currency Compensacoes;
    QString NifRepLegal;
    QString NifToc;
    qint16 DecSubstituicao = 0;
    qint16 Q0603 = 0;
    qint16 DecAnuQ0601 = 0;
    qint16 DecAnuQ0602 = 0;
    qint16 DecAnuQ0603 = 0;
    qint16 DecAnuQ0604 = 0;
    qint16 DecAnuQ0605 = 0;
    Currency PerVolumeNegocios;
    QString CodActividade;
    QString NifEmpregado;
    QString Empregado;
    QString Nome;
    QString TipoRend;
    QString CategRendim;
    QString LocalRend;
    qint32 TrataDesconto = 0;
    Currency Incidencia;
    Currency ValDesc;
    Currency ValIRC;
    Currency ValDescontosObrigatorios;
    Currency ValSindicato;
    Currency ValRendAnosAnt;
    qint16 NumeroAnos = 0;
    Currency ValSobretaxa;
};

bool InsertModelo10(db::Connection& ligacao, const Modelo10Linha& linha, db::DbError* error = nullptr);
