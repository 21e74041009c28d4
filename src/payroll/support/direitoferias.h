#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// One described line of a holiday entitlement, or one bonus period.
struct LinhaDireitoFerias {
    QString Descricao;
    Currency NumDias;   // of a bonus period: its bonus days
    Currency NumDias2;  // always 0
    qint16 NumDiasSubsFerias = 0;
    qint32 TipoLinha = 0;  // 0 normal line, 1 bonus line or bonus period
    QString PeriodoUtilIni;
    QString PeriodoUtilFim;
    QString PeriodoIni;
    QString PeriodoFim;
    bool BonusAnoAnterior = false;

    friend bool operator==(const LinhaDireitoFerias&, const LinhaDireitoFerias&) = default;
};

// The holiday days an employee is entitled to in year Ano, as lines and
// their Total: the base days less the absence deductions, the seniority
// bonus, the supplement and the days carried over into the year. The bonus
// for holidays taken inside bonus periods is judged on the previous year;
// CalcDireitoFerias grants none (its previous-year test always clears it),
// CalcDireitoFeriasAnterior grants it when the previous year's holidays were
// all taken (and calls itself one year further back).
//
// PeriodosBonus comes back as one blank element (one with TipoLinha 1 for
// an employee admitted in the year). With SoAnoAnterior the lines stop after
// the previous-year bonus line, without the days carried over.
//
// False, with the error, when a read fails or the previous year's database
// cannot be opened (shown); the outputs are then untouched.
bool CalcDireitoFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency& Total,
                       QList<LinhaDireitoFerias>& Linhas, QList<LinhaDireitoFerias>& PeriodosBonus, bool SoAnoAnterior,
                       db::DbError* error = nullptr);
bool CalcDireitoFeriasAnterior(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency& Total,
                               QList<LinhaDireitoFerias>& Linhas, QList<LinhaDireitoFerias>& PeriodosBonus,
                               bool SoAnoAnterior, db::DbError* error = nullptr);
