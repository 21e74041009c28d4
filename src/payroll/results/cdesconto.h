#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/result_fields.h"

#include <QString>

// One deduction that applies to one remuneration line of a payroll result:
// the employee's and the employer's share, the fixed retention behind each,
// and the movement rows it came from. A plain holder: the engine decides
// every value.
class CDesconto
{
public:
    // Reads "True" or "False". Takes "True"/"False" in any case or a number
    // written as text (0 is false); other text, the empty one included,
    // throws a type mismatch and keeps the value.
    QString EncavadoN() const;
    void setEncavadoN(const QString& value);

    RESULT_FIELD(QString, ListaNumRegEncavadoRectroRamo, {})
    RESULT_FIELD(QString, vSave, {})
    RESULT_FIELD(qint16, Natureza, 0)
    RESULT_FIELD(qint16, Penhora_TipoLim, 0)
    RESULT_FIELD(QString, CategRendim, {})
    RESULT_FIELD(qint32, NumRegistoMovRec, 0)
    RESULT_FIELD(qint16, EncavadoRectroRamo, 0)
    RESULT_FIELD(QString, ChaveRectro, {})
    RESULT_FIELD(qint32, NumRegistoMovRec_Descontos, 0)
    RESULT_FIELD(Currency, RetValorEmpresa, {})
    RESULT_FIELD(Currency, RetTipoEmpresa, {})
    RESULT_FIELD(Currency, RetTaxaEmpresa, {})
    RESULT_FIELD(Currency, RetencaoEmpresa, {})
    RESULT_FIELD(Currency, ValorEmpresa, {})
    RESULT_FIELD(Currency, TaxaEmpresa, {})
    RESULT_FIELD(Currency, IncidenciaEmpresa, {})
    RESULT_FIELD(Currency, RetValorEmpregado, {})
    RESULT_FIELD(Currency, RetTaxaEmpregado, {})
    RESULT_FIELD(QString, RetTipoEmpregado, {})
    RESULT_FIELD(qint16, RetencaoEmpregado, 0)
    RESULT_FIELD(Currency, ValorEmpregado, {})
    RESULT_FIELD(Currency, TaxaEmpregado, {})
    RESULT_FIELD(Currency, IncidenciaEmpregado, {})
    RESULT_FIELD(QString, TipoDesconto, {})
    RESULT_FIELD(QString, DescricaoTrataDesconto, {})
    RESULT_FIELD(QString, DescricaoDesconto, {})
    RESULT_FIELD(QString, Codigo, {})
    RESULT_FIELD(qint32, TrataDesconto, 0)

private:
    bool m_EncavadoN = false;
};
