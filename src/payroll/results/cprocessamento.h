#pragma once

#include "payroll/results/result_fields.h"

#include <QString>

// One payroll run in a list to choose from.
class CProcessamento
{
    RESULT_FIELD(qint16, Checked, 0)  // non-zero: selected
    RESULT_FIELD(qint16, IRS, 0)
    RESULT_FIELD(QString, Data, {})
    RESULT_FIELD(QString, Descricao, {})
    RESULT_FIELD(QString, Processamento, {})  // the run's identifier
};
