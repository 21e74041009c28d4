#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// One journal line as the accounting company's InsertMovDiario and the
// preview's temporary journal take it.
struct JournalLine {
    QString Conta;  // as typed, with its dots
    QString Numero;
    QString Descricao;
    Currency Valor;
    QString Afecta;  // "D" debit, "C" credit
    QString Data;
    QString Diario;
    QString CCusto;
    QString CodIva;
    Currency ValIva;
    Currency TaxaIva;
    Currency ValRecap;
    qint16 SinalRecap = 0;
    qint16 Sinal = 0;
    qint16 Integracao = 0;
    QString DataIntegracao;
    qint16 Reflete = 0;
    QString Ligacao;
    QString Utilizador;
    QDateTime DataSys;
    qint16 TipoTabela = 0;
    // Accounting company only.
    QString ObservacaoGeral;
    QString Contribuinte;
    QString ContaQueGerouIva;
    QString ChaveIntegracaoMovReq;
    // Temporary journal only.
    QString Empregado;
    QString NomeEmpregado;
};

// The parameters both insert procedures share: the account without its dots
// beside it, the first 40 characters of the description, and the amount and
// the recap amount rounded half up to the accounting company's decimals.
QVariantMap JournalLineParams(const JournalLine& line);

// The accounting company's decimals must have been read before a line is
// written; false, with the reason, when they were not.
bool CheckCasasDecVal(db::DbError* error);

// The error box of the journal routines: number, line break, description.
void ShowJournalError(const db::DbError& error);
