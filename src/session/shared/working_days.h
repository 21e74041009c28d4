#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QList>
#include <QHash>
#include <QString>

// Weekly rest days and the holiday calendar (TovranaConfig.Calendario).
//
// Dates travel as "yyyy-MM-dd" texts (a time may follow); any other text is
// no date. Weekdays are numbered 1 Sunday .. 7 Saturday. A rest-day flag
// (DescSegunda .. DescDomingo) marks a rest day only when it is 1.
//
// A Calendario row makes a date a holiday at a place (district, municipality)
// when Dia and Mes equal the date's two-digit day and month, Ano is "0" or the
// date's four-digit year, Distrito is empty or the district and Concelho is
// empty or the municipality. Texts compare exactly; a Null Distrito, Concelho
// or Ano matches nowhere. Nothing computes holidays: the rows are the only
// source.

// The date of a "yyyy-MM-dd" text, a time allowed after it; invalid otherwise.
QDate ReadDataDiaUtil(const QString& text);
// 1 Sunday, 2 Monday .. 7 Saturday; 0 for an invalid date.
qint16 NumDiaSemana(const QDate& date);

// The seven rest-day flags of one source, by weekday number.
struct DiasDescanso {
    bool dia[8] = {};
    bool isDescanso(const QDate& d) const { return d.isValid() && dia[NumDiaSemana(d)]; }
    // Saturday and Sunday, the rest days of an establishment.
    static DiasDescanso fimDeSemana();
};

// The holiday rows that can apply at one place, loaded once and matched in
// memory.
class CalendarioFeriados {
public:
    // Reads the rows of the place from the connection's view of Calendario
    // (the configuration database's own or the one attached to a company
    // database). False, with the error, when they cannot be read.
    bool load(db::Connection& c, const QString& distrito, const QString& concelho, db::DbError* error);
    // anoVazioConta: a row with an empty Ano is a holiday of every year too
    // (the end-date search counts it so).
    bool isFeriado(const QDate& date, bool anoVazioConta = false) const;

    // Every row of every place, for a run that counts at many places.
    bool loadAll(db::Connection& c, db::DbError* error);
    // The rows of all loaded that apply at one place.
    CalendarioFeriados forPlace(const QString& distrito, const QString& concelho) const;

private:
    struct Linha {
        QString dia;
        QString mes;
        QString ano;
        QString distrito;
        QString concelho;
    };
    QList<Linha> m_linhas;
};

// What an employee's working days are counted on: the employee's rest days
// (none when the employee has no row) and the place of the employee's
// establishment.
struct BaseDiasUteis {
    DiasDescanso descanso;
    QString distrito;
    QString concelho;
    bool temLocal() const { return !distrito.isEmpty() && !concelho.isEmpty(); }
};
// Reads it on a company connection; false, with the error, when a read fails.
bool LerBaseDiasUteis(db::Connection& c, const QString& empregado, BaseDiasUteis* base, db::DbError* error);
// The same for every employee at once, by code as db::Dialect::textKey
// gives it: for a run over all employees. An employee who is not there has
// the empty one, as LerBaseDiasUteis gives him.
bool LerBasesDiasUteis(db::Connection& c, QHash<QString, BaseDiasUteis>* bases, db::DbError* error);

// Days from de to ate, both included, that are neither rest days nor holidays.
qint32 ContaDiasUteis(const DiasDescanso& descanso, const CalendarioFeriados& feriados, const QDate& de,
                      const QDate& ate);

// Working days from dataIni to dataFim, both included. With an establishment
// code the rest days are Saturday and Sunday and the place is that
// establishment's; otherwise the employee's own flags (none when the employee
// has no row) and the place of the employee's establishment. 0 when both
// codes or a date are missing, when the establishment has no district or no
// municipality, and, after a message, when a database read fails. Meant for
// ranges inside one month (GetNumDiasUteis cuts longer ones).
qint16 CountDiasUteisMes(const QString& empregado, const QString& dataIni, const QString& dataFim,
                         const QString& estabelecimento);

// The day of the employee's N-th working day from dataIni (N the whole part
// of numDias; the start counts when it is a working day; N = 1 gives the
// start whatever it is). N = 0 gives dataIni unchanged. "" when the employee
// or the start is missing, the employee's establishment has no place, no end
// is found within 32,767 days (N below 0, seven rest days), or, after a
// message, a database read fails.
QString CalcDataFinalDiasUteis(const QString& empregado, const QString& dataIni, Currency numDias);

// A weekly rest day of the company (its Configura flags, unless soFeriados)
// or a holiday of every place. False for no date and, after a message, when a
// read fails.
bool IsDiaDescansoEmpresa(const QString& data, bool soFeriados);

// A weekly rest day of the employee or a holiday at the employee's own
// district and municipality (Empregados.Distrito, Concelho). diaSemana gets
// the date's weekday number first. False for no date and, after a message,
// when a read fails.
bool IsDiaDescansoEmpregado(const QString& empregado, const QString& data, qint16& diaSemana);

// Asks the company database's CheckFeriado whether the date is a holiday for
// the employee. The connection stays open. A failed call gives false with the
// error in *error (ok false when given).
bool CheckFeriadoEmpregado(db::Connection& c, const QString& empregado, const QString& data, bool soTabelaFeriados,
                           db::DbError* error = nullptr);

// Registers CheckFeriado: return value 1 when the date is a holiday at the
// place of the employee's establishment, else 0.
void RegisterWorkingDaysProcedures();
