#pragma once

#include <QString>
#include <functional>

// What the main window's load and timers do to the session, apart from the
// window itself.

struct MainWindowLoadResult {
    bool completed = false;   // false: a database could not be opened (the error was shown)
    qint16 agendaItems = 0;   // agenda items due for the session user today
    qint16 reminders = 0;     // reminders due for the session user today
};

// The load: the zero-fill switches and withholding-table labels, the agenda
// and reminder checks, the configuration settings (CambNac, CambEuro,
// NumDecTaxas), the company's working period and staff-group labels
// ("Quadros"/"Quadro" when empty), the company's designation and the
// currency units. A value that cannot be read keeps what it held.
MainWindowLoadResult LoadMainWindowSession();

// The working year and month: Configura's Ano and Mes when the company keeps
// one month open (MultiMes 0 or Null), else those of the user's row of
// Users (kept as they were when there is none); empty when Configura has no
// row. False when the company database could not be opened (error shown).
bool RefreshWorkingPeriod();

// Status bar texts of the working period: "Ano: 2024" or "Ano: Não
// Definido"; "Mês: Julho", or "Mês: 13 - Não Definido" for a month outside
// 1 to 12 (an empty month is 0).
QString WorkingYearText();
QString WorkingMonthText();
QString MonthName(int month);

// The log-out of the open company: the audit entry, then the company's
// working period cleared.
void LogOutCompany();

// The periodic version check: when the company database holds a newer
// version than the program, runs beforeMessage (the main window shows
// itself), tells the user, lets the updater start the program's update and
// ends the program. Returns otherwise, and always inside the development
// environment.
void VersionWatch(const std::function<void()>& beforeMessage = {});
