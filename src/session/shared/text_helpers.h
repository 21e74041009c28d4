#pragma once

#include "common/numbers/currency.h"
#include "common/numbers/exchange_rates.h"

#include <QString>

// Small routines every window calls: percentages, currency conversion,
// accents, hours and the dates of a month or of a coded period ("M1".."M12",
// "T1".."T4", "S1", "S2", "A"). Dates are "yyyy-mm-dd" texts.

// valor × percentagem / 100, rounded with the company's rule (type 0 keeps
// the four-decimal value). 0 with ok false when the result does not fit an
// amount.
Currency CalcValorPercentagem(Currency valor, Currency percentagem, qint16 casasDecimais, qint16 tipoArredondamento,
                              bool* ok = nullptr);

// Accented letters, "€", "º" and "ª" as plain letters; with pontosParaEspacos
// every "." becomes a blank.
QString RemoveAcentos(const QString& texto, bool pontosParaEspacos = false);

// Decimal hours as "hh:mm" (7.5 gives "07:30"; more than 99 hours keep all
// their digits).
QString FormatHorasHHMM(Currency horas);

// First and last day of a month; an empty year or month takes the working
// one. False, with nothing written, when they form no month or both are
// empty.
bool GetDataIniFimMes(const QString& ano, const QString& mes, QString& dataIni, QString& dataFim);

// Working days of an employee (or of an establishment) between two dates,
// both included, counted month by month.
qint16 GetNumDiasUteis(const QString& empregado, const QString& dataIni, const QString& dataFim,
                       const QString& estabelecimento);

// The dates of a coded period of a year (empty: the working year). An
// unknown kind, or a month that is none, writes nothing and gives false; a
// quarter or half-year number out of range gives two empty texts.
bool GetDataIniFimParaMovsPeriodo(const QString& ano, const QString& periodo, QString& dataIni, QString& dataFim);
// "Fevereiro de 2024", "2º. Trimestre de 2023", "Ano de 2023".
QString GetDescPeriodo(const QString& ano, const QString& periodo);
