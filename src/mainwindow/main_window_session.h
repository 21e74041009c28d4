#pragma once

#include <QString>

// What the main window's load and timers do to the session, apart from the
// window itself.

// What the database part of the main window's load found.
struct MainWindowLoadResult {
    bool completed = false;  // false: a database could not be opened (the error was shown)
    QString designacao;      // Empresa.Designacao as read, "" without a row
};

// The start-up loaders: the zero-fill switches, the company's user tables in
// step (Users, UserAcessos) and the withholding-table labels.
void RunStartupLoaders();

// The settings of both databases: the configuration's Configura, then on the
// company database its Configura (working period, company values),
// LoadConfigProcessamento, the "Quadros"/"Quadro" labels and the company
// type. A database that cannot be opened stops it there, after its error is
// shown.
MainWindowLoadResult LoadDatabaseSettings();

// The rest of the load once the status bar shows the session: the company's
// designation as its name (when not blank), the units of measure, the
// rounding rules of the working period, the option lists,
// gblnMantemRemOrigem and the company's deduction names.
void FinishSessionLoad(const MainWindowLoadResult& loaded);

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
// version than the program, tells the user, lets the updater start the
// program's update and ends the program. Returns otherwise.
void VersionWatch();
