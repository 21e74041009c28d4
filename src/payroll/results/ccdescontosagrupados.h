#pragma once

#include "payroll/results/cdescontosagrupados.h"
#include "payroll/results/result_collection.h"

#include <optional>

// The grouped deductions of one employee, with finders, totals and sorts.
// Finders give the first match in position order; texts compare exactly.
class CCDescontosAgrupados : public ResultCollection<CDescontosAgrupados>
{
public:
    using Grupo = std::shared_ptr<CDescontosAgrupados>;

    Grupo Find_TrataDescAnoRefere(qint32 TrataDesconto, const QString& AnoRefere) const;
    Grupo Find_TrataDesc_TrataRemOrigem_AnoRefere(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                  const QString& AnoRefere) const;
    Grupo Find_SobreTaxaIRS(qint32 TrataDesconto, const QString& CategRendim, qint16 TrataAutonomo,
                            qint32 TrataRemOrigem, qint16 IRSProp) const;
    Grupo Find_TrataAutonomo(qint32 TrataDesconto, qint16 TrataAutonomo, qint32 TrataRemOrigem,
                             qint16 IRSProp) const;
    // Scans from IndexLastFind (raised to 1 and written back when below 1);
    // the rate counts only when given.
    qint32 Find(qint32 TrataDesconto, qint32 TrataRemuneOrigem, std::optional<Currency> Taxa,
                qint32& IndexLastFind) const;
    qint32 Find(qint32 TrataDesconto, qint32 TrataRemuneOrigem, std::optional<Currency> Taxa = std::nullopt) const;
    // Under autonomous withholding without the origin split the origin becomes
    // -1, written back, as add stored it. RetFixada must be 0 or 1 (anything
    // else is told to the user and searched as 0). An argument not given is
    // not compared.
    qint32 FindCompleto(qint32 TrataDesconto, qint32& TrataRemuneOrigem, std::optional<Currency> Taxa,
                        std::optional<qint16> TrataAutonomo, std::optional<qint16> RetFixada) const;
    qint32 FindSemiCompleto(qint32 TrataDesconto, qint32& TrataRemuneOrigem, qint16 TrataAutonomo) const;

    Currency GetTotalIncidencia(qint32 TrataDesconto) const;
    // Without what autonomous withholding deducted when ExcluiTrataAutonomo.
    Currency GetTotalDesconto(qint32 TrataDesconto, bool ExcluiTrataAutonomo) const;
    Currency GetTotalIncidenciaAno(qint32 TrataDesconto, const QString& AnoRefere) const;
    Currency GetTotalIncidenciaAno_TrataRemOrigem(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                  const QString& AnoRefere) const;
    Currency GetTotalDescontoAno(qint32 TrataDesconto, const QString& AnoRefere) const;
    Currency GetTotalDescontoAno_TrataRemOrigem(qint32 TrataDesconto, qint32 TrataRemOrigem,
                                                const QString& AnoRefere) const;

    // The origin kept follows the treatment (see the origin rule in the source).
    Grupo add(qint32 TrataDesconto, qint32 TrataRemuneOrigem, const QString& Descricao, Currency Incidencia,
              Currency Taxa, Currency Valor, Currency ValorAutonomo = {}, Currency IncidenciaAutonomo = {},
              qint16 RetFixada = 0, qint16 TrataAutonomo = 0, qint16 CGATipoGratificacao = 0,
              const QString& AnoRefere = {}, qint16 MesRefere = 0, const QString& CategRendim = {},
              qint16 Penhora_TipoLim = 0, qint16 Natureza = 0, qint16 Penhora_TrataAutonomo = 0,
              qint16 Interno_IRSProp = 0, Currency Interno_IncidenciaRemunDesconto = {},
              Currency Interno_ValDescObrig = {}, const QString& sKey = {});

    // Orders by treatment by exchanging nine values between the groups; the
    // objects keep their places and keys.
    void OldSort();
    Currency SomaTodososDescontos() const;
    // By treatment, reference year and month, moving the groups.
    void Sort();

    qint32 FindDescontosCGA(qint32 TrataDesconto, qint32 TrataRemuneOrigem, qint16 TipoGratificacao,
                            const QString& AnoRefere, qint16 MesRefere) const;
    Grupo FindSoTrataDesconto(qint32 TrataDesconto) const;
    qint32 FindDescontoCategRendim(qint32 TrataDesconto, const QString& CategRendim) const;
};
