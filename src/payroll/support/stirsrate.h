#pragma once

#include "common/numbers/currency.h"

#include <QString>

// The monthly IRS surcharge rate of one employee and month. Months inside a
// period of STIRS_2016 (configuration database) read the band of the
// employee's table that holds the month's income (times 14 where the period's
// bands are annual, less the deductions when deducaoMinima is not 0), in the
// column of the number of dependants (Taxa0 when the period ignores them,
// Taxa5 for more than five or a negative number). Months outside every
// period give taxaForaTabela; before the first period a zero taxaForaTabela
// gives the company's flat rate (STIRSMes_Per). A Null in the period or the
// band reads as no band (0).
// A failed connection shows its error titled "GetSTIRS_TaxaFromTabela"; it and
// a failed read give 0 with ok false, so a caller can stop instead of taking
// a zero rate.
Currency GetSTIRS_TaxaFromTabela(Currency valor, const QString& ano, qint16 mes, qint16 tabela, qint16 numDependentes,
                                 Currency deducaoMinima, Currency valDescontos, Currency valQuotizacoes,
                                 qint16 abateQuotizacoes, const Currency& taxaForaTabela, bool* ok = nullptr);
