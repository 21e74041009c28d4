#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/result_fields.h"

#include <QString>

// One employee's deductions of one treatment for one period, summed, and
// split further by origin remuneration, reference period, income category
// or CGA bonus type. The Interno_ fields are the engine's working values.
class CDescontosAgrupados
{
    RESULT_FIELD(Currency, Interno_IncideCalcSTIRS, {})
    RESULT_FIELD(qint16, Interno_NaoExisteNasRemune, 0)
    RESULT_FIELD(QString, vSave, {})
    // 32-bit like the history column, so no run loads as another.
    RESULT_FIELD(qint32, Processamento_Numero, 0)
    RESULT_FIELD(QString, Interno_ListaRemIncidenciaRemunDesconto, {})
    RESULT_FIELD(qint16, Interno_CountRemIncidenciaRemDesconto, 0)
    RESULT_FIELD(Currency, Interno_ValDescObrig, {})
    RESULT_FIELD(Currency, Interno_ValIncideNaoProp, {})
    RESULT_FIELD(Currency, Interno_IncidenciaRemunDesconto, {})
    RESULT_FIELD(qint16, Interno_IRSProp, 0)
    RESULT_FIELD(qint16, Penhora_TrataAutonomo, 0)
    RESULT_FIELD(qint16, Natureza, 0)
    RESULT_FIELD(qint16, Penhora_TipoLim, 0)
    RESULT_FIELD(qint16, IntegrouContab, 0)
    RESULT_FIELD(QString, CategRendim, {})
    RESULT_FIELD(QString, AnoRefere, {})
    RESULT_FIELD(qint16, MesRefere, 0)
    RESULT_FIELD(qint16, CGATipoGratificacao, 0)
    RESULT_FIELD(qint32, TrataRemOrigem, 0)
    RESULT_FIELD(qint16, TrataAutonomo, 0)
    RESULT_FIELD(qint16, RetFixada, 0)
    RESULT_FIELD(Currency, IncidenciaAutonomo, {})
    RESULT_FIELD(Currency, ValorAutonomo, {})
    RESULT_FIELD(Currency, Valor, {})
    RESULT_FIELD(Currency, Taxa, {})
    RESULT_FIELD(Currency, Incidencia, {})
    RESULT_FIELD(QString, Descricao, {})
    RESULT_FIELD(qint32, TrataDesconto, 0)
    RESULT_FIELD(QString, RegimeSegSoc, {})
    RESULT_FIELD(QString, RegimeSegSocDesc, {})
};
