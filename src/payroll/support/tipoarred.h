#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>

#include <map>
#include <utility>

// Rounding rules of deduction and remuneration types: a rounding mode
// (TipoArred, the codes of EDiv::ArredondaVal) and a partial/total flag
// (ParcTot). A retroactive treatment (base code + 50) has its base's rule.

// The rule of a deduction treatment for a month, asked of the configuration
// database (GetTipoArredondamentoDescontos) on every call. For income tax
// (treatment 0) with an employee, the employee's own mode (TipoArredIRS of
// Empregados, or with fichaEmpregado false of the employee's MovRec rows of
// that month, no row giving mode 0) takes the place of the general one. No
// rule for the month gives 1 and 1 without a message; a failure gives 1 and 1
// after a message. ligacao, when given, is the company connection to read the
// employee on; it stays open. movimentos names the movement table read for
// the employee's mode: MovRec, or a run's copy (tmp_MovRec) on ligacao.
void GetTipoArredDesconto(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, const QString& mes,
                          const QString& ano, const QString& empregado, bool fichaEmpregado,
                          db::Connection* ligacao = nullptr, const QString& movimentos = QStringLiteral("MovRec"));

// The rules of every deduction treatment of a month at once, as
// GetTipoArredDesconto finds them one by one (the first row of a treatment,
// TipoArred Null read 0, ParcTot Null read 1), for a caller that asks about
// many treatments: treatment → (TipoArred, ParcTot). A treatment without a
// row is not there. False, with the error, when they cannot be read.
bool LerRegrasArredDescontos(db::Connection& config, const QString& mes, const QString& ano,
                             std::map<qint32, std::pair<qint32, qint32>>& regras, db::DbError* error);

// The employee's own income-tax mode as GetTipoArredDesconto reads it: -1
// when it is Null, 0 without a row. False, with the error, on a failed read.
bool LerModoArredIRS(db::Connection& company, const QString& empregado, bool fichaEmpregado, const QString& mes,
                     const QString& ano, qint32* mode, db::DbError* error,
                     const QString& movimentos = QStringLiteral("MovRec"));

// One row of the remuneration rules, per entry of OpcTrataRemuneracoes.
struct TipoArredRemune {
    qint32 TrataRemune = 0;
    qint32 TipoArred = 0;
    qint32 ParcTot = 0;
};

// The session's remuneration rules, in list order; empty before the first load.
const QList<TipoArredRemune>& TabArredRemune();

// Reads every remuneration rule from the configuration database's Configura
// (ArredRemune p and ArredRemuneParcTot p of the base position p) into
// TabArredRemune. The year and month change nothing. The table is replaced
// only when the whole read succeeds; a failure is shown and keeps the old one.
void LoadTipoArredTrataRemune(const QString& ano, const QString& mes);

// The rule of a remuneration treatment from TabArredRemune; the outputs keep
// what the caller put in them when the code is not there.
void FindTipoArredTrataRemune(qint32 trataRemune, qint32& tipoArred, qint32& parcTot);

// Registers GetTipoArredondamentoDescontos and makes LoadTipoArredTrataRemune
// the loader of the main window's load.
void InstallTipoArred();
