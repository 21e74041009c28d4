#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

// Employee-level routines that callers use without an employee record.

// The salary base on which the employee's overtime of a month is valued, by
// tipoCalculo: 1 the month's base-salary lines generated from the employee
// file (with the retroactive ones referring to the month when
// incluiRectroactivos is set; a non-zero indice other than the employee's
// takes the latest month paid at that index), 2 the employee file's valued
// base salary, 3 the value recorded on the month's overtime lines, else the
// employee's HExtraValorCalculo; any other kind 0. A failed read gives 0
// with the error in `error`.
Currency GetHorasExValVencimento(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                                 qint16& indice, qint16& incluiRectroactivos, qint16 tipoCalculo,
                                 db::DbError* error = nullptr);

// The employee file's valued base salary for a period: the employee's fixed
// remunerations (TipoRemune "VE") of treatment "00", each its whole value or
// its unit value times the monthly working days, the working days of the
// period or its stated quantity.
Currency ValorVencimentoBaseFicha(db::Connection& conn, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, db::DbError* error = nullptr);

// The columns the retention carry-over reads and writes.
const QStringList& ColunasEmpregadoRetencoes();

// An employee's fixed retentions of month mes/ano (doMes), or else those of
// the latest earlier month: what a carry would bring into the month. Each
// row: EmpregadoInstituicao, Empregado, GrupoDesconto, Desconto, Retem,
// Percentagem, Valor, Dinamico, in the order they were stored.
struct RetencoesMes {
    bool doMes = false;
    QList<QVariantList> linhas;
};
bool RetencoesDoMes(db::Connection& conn, const QString& tabela, const QString& empregado, const QString& mes,
                    const QString& ano, RetencoesMes& out, db::DbError* error = nullptr);

// Carries each employee's fixed retentions (one employee, or every employee
// when empregado is blank) into month mes/ano when that month has none: the
// rows of the latest earlier month are copied, stamped Rectificado 1 with
// the session's user and the time. One transaction per employee, so a
// failure leaves that employee's month empty. tabela is the stored table or
// the run's copy (tmp_EmpregadoRetencoes); the stored table of a read-only
// company is never written. False, with the error, on the first failure.
bool CopyEmpregadoRetencoes(db::Connection& conn, const QString& mes, const QString& ano, const QString& empregado,
                            const QString& tabela = QStringLiteral("EmpregadoRetencoes"),
                            db::DbError* error = nullptr);

// The complementary-remuneration percentage by the employee's index (blank
// level), else by level (the digits ending nivelRem), else by the valued base
// salary of the employee file in the working month. False, perc 0, when no
// band holds.
bool FindPerRemuneComplementar(qint32 indice, Currency& perc, const QString& nivelRem, const QString& empregado);

// The runs of processamentos (";"-separated) in which the employee has
// movements in ano/mes, each followed by ";". Blank filters filter nothing.
QString GetProcessamentosEmpregado(const QString& ano, qint16 mes, const QString& empregado,
                                   const QString& processamentos, const QString& quadro = QString(),
                                   const QString& estabelec = QString(), const QString& departamento = QString(),
                                   const QString& seccao = QString());
