#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace demo {

// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
QDate easterSunday(int year);

// The holiday calendar as a user would enter it: the fixed national holidays
// once for every year (Ano "0"), Good Friday, Easter Sunday and Corpus Christi
// once for each year from firstYear to lastYear, and the municipal holiday of
// each demo establishment's municipality. Rows already there are left alone,
// so the calendar of an existing configuration database only gains years.
bool writeHolidays(db::Connection& config, int firstYear, int lastYear, const QDateTime& stamp, const QString& user,
                   QString* error);

// Saturday and Sunday as the weekly rest days of the company and of every
// employee, as a user sets them up.
bool writeRestDays(db::Connection& company, QString* error);

}  // namespace demo
