#pragma once

#include "payroll/results/cdesconto.h"
#include "payroll/results/result_collection.h"

// The deduction lines of one remuneration line, in order.
class CCDescontos : public ResultCollection<CDesconto>
{
public:
    // Position of the first line whose trimmed Codigo equals the trimmed
    // code, letter case counting; -1 when none.
    qint32 Find(const QString& Desconto) const;
    qint32 FindTrataDesconto(qint32 TrataDesconto) const;

    // A new line from every value; EncavadoN reads "False" and vSave is empty.
    std::shared_ptr<CDesconto> add(qint32 TrataDesconto, const QString& Codigo, const QString& DescricaoDesconto,
                                   const QString& DescricaoTrataDesconto, const QString& TipoDesconto,
                                   Currency IncidenciaEmpregado, Currency TaxaEmpregado, Currency ValorEmpregado,
                                   qint16 RetencaoEmpregado, const QString& RetTipoEmpregado,
                                   Currency RetTaxaEmpregado, Currency RetValorEmpregado,
                                   Currency IncidenciaEmpresa, Currency TaxaEmpresa, Currency ValorEmpresa,
                                   Currency RetencaoEmpresa, Currency RetTaxaEmpresa, Currency RetTipoEmpresa,
                                   Currency RetValorEmpresa, qint32 NumRegistoMovRec_Descontos,
                                   const QString& ChaveRectro, qint16 EncavadoRectroRamo, qint32 NumRegistoMovRec,
                                   const QString& CategRendim, qint16 Penhora_TipoLim, qint16 Natureza,
                                   const QString& ListaNumRegEncavadoRectroRamo, const QString& sKey);
};
