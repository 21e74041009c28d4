#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Dialect;
}

// Periods of a month by the company's closing day, overlap of periods and an
// employee's working hours. Dates are "yyyy-mm-dd" texts, both ends included.

// The closing day in that month: the day lowered until the date exists (31 in
// April gives the 30th, 40 the month's last day). "" for a day below 1, a
// month outside 1..12 or a year that is not a number.
QString GetDataEncerraDiasUteis(const QString& ano, qint16 mes, qint16 dia);
QString GetDataEncerraMes(const QString& ano, qint16 mes, qint16 dia);

// The working-days period of a month for remunerations (TipoEncerraDiasUteisRemune,
// DiaEncerraDiasUteisRemune of Configura) and the absence-closing period
// (TipoEncerramentoMes, DiaEncerraMes of RP_Configura). Switch 0 gives the
// calendar month; any other value the day after the previous month's closing
// date to this month's closing date. A missing row, a Null setting or a
// closing day below 1 gives the calendar month. False, with nothing written,
// for a month outside 1..12 or a bad year; false, with the calendar month
// written, when a setting could not be read (the message was shown).
bool GetPeriodoDiasUteisRemune(const QString& ano, qint16 mes, QString& dataIni, QString& dataFim);
bool GetPeriodoEncerramentoMes(const QString& ano, qint16 mes, QString& dataIni, QString& dataFim);

// True when the two periods share at least one day.
bool CheckPeriodosSobrepostos(const QString& ini1, const QString& fim1, const QString& ini2, const QString& fim2);

// The condition that picks the rows whose period (columns colIni, colFim)
// overlaps a given period: it holds checked names and bound dates, never SQL
// text from outside.
class PeriodosSobrepostos {
public:
    // "<join> ((S <= ? AND E >= ?) OR (S >= ? AND E <= ?) OR (S <= ? AND E >= ?)
    // OR (S <= ? AND E >= ?)) AND (extra)", the dates appended to params.
    QString sql(const db::Dialect& dialect, QVariantList* params) const;

private:
    friend std::optional<PeriodosSobrepostos> BuildWherePeriodosSobrepostos(
        db::Connection&, const QString&, const QString&, const QString&, const QString&, const QString&,
        const QString&, const db::Filter&, db::DbError*);
    QString m_colIni;
    QString m_colFim;
    QString m_ini;
    QString m_fim;
    QString m_join;
    db::Filter m_extra;
};

// colIni and colFim must be columns of table, ini and fim valid dates, prefixo
// "and" or "or" (the word that joins the condition to what comes before it),
// and extra's columns columns of table; otherwise nullopt with the reason.
std::optional<PeriodosSobrepostos> BuildWherePeriodosSobrepostos(db::Connection& c, const QString& table,
                                                                 const QString& colIni, const QString& colFim,
                                                                 const QString& ini, const QString& fim,
                                                                 const QString& prefixo = QStringLiteral("and"),
                                                                 const db::Filter& extra = db::Filter(),
                                                                 db::DbError* error = nullptr);

// Working days of the employee's holiday movements (MovRec, Proveniencia 5)
// inside the period, each row cut to the period and counted by its own.
// found tells whether any holiday row overlaps. A failed read gives 0 with
// the error.
qint16 CalcDiasUteisFeriasPeriodo(db::Connection& company, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, bool& found, db::DbError* error = nullptr);

// (working days of the month's working-days period − working days of the
// holidays in it) × Empregados.NumHorasDia; 0 for an unknown employee and,
// after a message, when the company database cannot be read.
Currency CalcHorasTrabalhoMes(const QString& ano, qint16 mes, const QString& empregado);
