#pragma once

#include "common/numbers/currency.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <functional>

namespace demo {

// What to generate. The same options (seed included) always give the same rows;
// nothing depends on today's date.
struct Options {
    int employees = 40;
    int years = 2;              // payroll years, the last one being lastYear
    int lastYear = 2025;
    quint64 seed = 20251231;
    QString companyCode = QStringLiteral("0001");
    QString companyName;        // empty: a default name
    QString adminLogin = QStringLiteral("admin");
    QString adminPassword;      // required: there is no built-in password
};

enum class Outcome {
    Created,
    CompanyExists,  // the company database was there already; nothing was touched
    Failed,
};

using Progress = std::function<void(int done, int total)>;

// Creates the configuration database when it is missing (code tables, settings,
// the administrator) and the company database "Tovrana" + code with its
// organisation, employees and monthly payroll movements. All rows of the
// company are written in one transaction; on failure what was created is removed.
Outcome generate(const db::ServerSpec& server, const QString& login, const QString& password,
                 const Options& options, QString* error = nullptr, const Progress& progress = {});

// The company database name of a company code.
QString companyDatabase(const QString& companyCode);

// The rules the generated amounts follow, shared with whoever checks them.
// Social security: 11% of the employee's subject remunerations of the month,
// rounded half away from zero to the cent (employer: 23.75%).
inline constexpr int kSocialSecurityEmployeeBasisPoints = 1100;
inline constexpr int kSocialSecurityEmployerBasisPoints = 2375;
// Remuneration treatments subject to social security and income tax (meal
// allowance, "05", is exempt).
bool isSubjectTreatment(const QString& treatment);
// amount * basisPoints / 10000, rounded half away from zero to the cent, exact.
Currency percentOf(Currency amount, int basisPoints);

}  // namespace demo
