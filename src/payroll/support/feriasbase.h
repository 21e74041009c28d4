#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include "platform/db/recordset.h"
#include "platform/db/serverspec.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace db {
class Connection;
class Dialect;
}

// The rows of one settings statement, kept in memory; columns by position
// or by name (without regard to case), as a recordset gives them.
struct LinhasGuardadas {
    QStringList colunas;
    QList<QList<db::Field>> linhas;

    db::Field field(int linha, int coluna) const;
    db::Field field(int linha, const QString& coluna) const;
};

// While one lives on this thread, the settings rows that the holiday
// computations read for every employee (holiday bands, previous-year
// companies, bonus periods) are read once per database and kept: for a run
// over all employees, during which the settings do not change.
class LeiturasFeriasEmLote {
public:
    LeiturasFeriasEmLote();
    ~LeiturasFeriasEmLote();
    LeiturasFeriasEmLote(const LeiturasFeriasEmLote&) = delete;
    LeiturasFeriasEmLote& operator=(const LeiturasFeriasEmLote&) = delete;

    // The one of this thread, or null.
    static LeiturasFeriasEmLote* actual();

    QHash<QString, std::shared_ptr<const LinhasGuardadas>> linhas;  // by database, statement and values
    QHash<QString, std::pair<QVariantMap, bool>> configura;         // by database and columns: the row, found
    // Statements over every employee: their rows by employee, in the order read.
    QHash<QString, std::shared_ptr<const QHash<QString, QList<QList<db::Field>>>>> porEmpregado;

    // The statements already kept, met again by comparing them: a run asks
    // the same few for every employee, and comparing costs less than making
    // and hashing their keys.
    template <typename Linhas>
    struct Guardada {
        db::ServerSpec servidor;
        QString base;
        QString sql;
        QVariantList valores;
        std::shared_ptr<const Linhas> linhas;
    };
    QList<Guardada<LinhasGuardadas>> definicoesRecentes;
    QList<Guardada<QHash<QString, QList<QList<db::Field>>>>> porEmpregadoRecentes;

private:
    LeiturasFeriasEmLote* m_anterior;
};

// The employee's rows of a statement. With a LeiturasFeriasEmLote on this
// thread, todos (the same statement over every employee, the employee's code
// in column colunaEmpregado, the rows of each employee in the order wanted)
// runs once and is kept; else um, with the employee's values, runs now. The
// rows are those of the statement read, whole. False, with the error, when
// the read fails.
struct LeituraPorEmpregado {
    QString um;
    QVariantList valoresUm;
    QString todos;
    QVariantList valoresTodos;
    int colunaEmpregado = 0;
};
bool LerLinhasEmpregado(db::Connection& conn, const LeituraPorEmpregado& leitura, const QString& empregado,
                        QList<QList<db::Field>>* linhas, db::DbError* error);

// A statement text that depends on the connection's engine alone, made by
// faz once per engine and thread; faz is the statement's identity.
QString TextoPorMotor(db::Connection& conn, QString (*faz)(const db::Dialect&));

// The rows of a settings statement: kept by the LeiturasFeriasEmLote of this
// thread when one lives, else read now. Null, with the error, when the read
// fails (a failure is not kept).
std::shared_ptr<const LinhasGuardadas> LerDefinicoesFerias(db::Connection& conn, const QString& sql,
                                                           const QVariantList& params, db::DbError* error);

// The holiday settings: one number of days for everybody (TipoFerias 0) or
// five age bands, from the company's Configura or, for an agreement that
// controls holidays (FeriasControladasIRT 1), from its IRT row.
//
// Each routine below goes on past a failing read, as the callers expect of
// it, but reports it: ok false and the first error.

// The base holiday days for year Ano (age = Ano minus the birth year; 1
// without a birth date). Gives out the supplement setting and the company
// whose database holds the previous year: the first AnoAnt reference whose
// range holds 1 January of the previous year, else the one passed in, else
// the current company; a company the user may not open, or a missing
// settings row, gives the current company.
Currency CalcNumDiasFeriasBase(db::Connection& conn, const QString& Ano, const QString& DataNasce,
                               QString& EmpresaAnoAnterior, Currency& SuplementoFerias, const QString& IRTC,
                               qint16 FeriasControladasIRT, bool* ok = nullptr, db::DbError* error = nullptr);

// The days for the age in whole years today, from the company settings
// (Nulls read as 0); the birth date is DataNasce, else the employee's. On its
// own connection: a failure to open it is shown and gives 0.
qint16 GetNumDiasFeriasIdade(const QString& DataNasce, const QString& Empregado, bool* ok = nullptr,
                             db::DbError* error = nullptr);

// One day per complete ten years of public service at 31 December of Ano
// (0 without an entry date).
Currency CalcBonificacaoAntiguidade(db::Connection& conn, const QString& Empregado, const QString& DataIngressoFuncPub,
                                    const QString& Ano, bool* ok = nullptr, db::DbError* error = nullptr);

// The whole supplement setting, less the steps of the previous year's day
// absences that count against the supplementary period and the whole days
// of its hour absences; the whole setting when one of those absences has
// deduction form 2. May be negative.
Currency CalcSuplementoFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency NumHorasDia,
                              Currency SuplementoFerias, bool* ok = nullptr, db::DbError* error = nullptr);

// Holiday days to deduct for absences referring to Ano whose deduction falls
// on the year coded Codigo ("A" this year, "P" the previous one).
Currency CalcDeducaoFeriasFaltas(db::Connection& conn, const QString& Empregado, const QString& Ano,
                                 const QString& Codigo, bool* ok = nullptr, db::DbError* error = nullptr);

// The company whose database holds earlier years, when the user may open
// it; otherwise the current company. ok false, with the error, when the
// check cannot be made (the current company is then given).
QString EmpresaPermitida(const QString& empresa, bool* ok = nullptr, db::DbError* error = nullptr);
