#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/result_fields.h"

#include <QString>

// A coded row of six totals; each user gives the fields its own meaning.
// The engine keeps in Lista the remuneration codes already counted, each
// as "|", the code and "|;".
class CTotalizador
{
    RESULT_FIELD(QString, Lista, {})
    RESULT_FIELD(QString, Afecta, {})
    RESULT_FIELD(Currency, Total6, {})
    RESULT_FIELD(Currency, Total5, {})
    RESULT_FIELD(Currency, Total4, {})
    RESULT_FIELD(Currency, Total3, {})
    RESULT_FIELD(Currency, Total2, {})
    RESULT_FIELD(Currency, Total1, {})
    RESULT_FIELD(QString, Descricao, {})
    RESULT_FIELD(QString, Codigo, {})
};
