#pragma once

#include "payroll/results/ccdescontos.h"
#include "payroll/results/cremuneracao.h"
#include "payroll/results/result_collection.h"

// The remuneration lines of one employee and period, in order, with the
// collection-wide deduction lines the engine attaches.
class CCRemuneracoes : public ResultCollection<CRemuneracao>
{
public:
    const std::shared_ptr<CCDescontos>& DescontosAgrupados() const noexcept { return m_DescontosAgrupados; }
    void setDescontosAgrupados(const std::shared_ptr<CCDescontos>& value) { m_DescontosAgrupados = value; }

    // Codes compare trimmed, letter case counting; -1 when none.
    qint32 Find(const QString& Remuneracao, qint32 NumeroMov, qint16 IndiceMov) const;
    // As Find, with UnidadeMov equal to Unidade exactly (nothing trimmed).
    qint32 FindCodigosUnidades(const QString& Remuneracao, qint32 NumeroMov, qint16 IndiceMov,
                               const QString& Unidade) const;
    qint32 FindTrataRemune(qint32 TrataRemune) const;

    // A new line from every value; Descontos is attached as given (may be
    // none), MesRefere is written before AnoRefere.
    std::shared_ptr<CRemuneracao> add(
        qint32 TrataRemune, const QString& Processamento, const QString& Remuneracao,
        const QString& DescricaoTrataRemune, const QString& DescricaoRemune, Currency Valor,
        const std::shared_ptr<CCDescontos>& Descontos, qint16 TrataAutonomo, qint16 JuntaAutonomos, Currency NumDias,
        Currency NumHoras, const QString& UnidadeMov, Currency Quantidade, const QString& DataMov,
        const QString& ObsPrev, qint32 NumeroMov, qint16 IndiceMov, qint16 IRSProporcional, qint32 NumRegistoMovRec,
        Currency ValRemunDesconto, const QString& ChaveRectro, qint16 MesRefere, const QString& AnoRefere,
        qint16 Proveniencia, const QString& Estabelecimento, const QString& InstSegSocial,
        const QString& Beneficiario, qint16 TipoGratificacaoCGA, const QString& Departamento, const QString& Seccao,
        const QString& SubDivisao, Currency IncidenciaRemunDesconto, qint16 RemAuxSegSocial,
        const QString& Cortes_ChaveMovOrigem, const QString& sKey);

    // Texts compare exactly, nothing trimmed; none when nothing matches.
    std::shared_ptr<CRemuneracao> FindAgrupaRecibo(const QString& Remuneracao, const QString& UnidadeMov,
                                                   const QString& AnoRefere, qint16 MesRefere,
                                                   Currency ValRemunDesconto) const;

    // By treatment, reference year, reference month.
    void Sort();
    // By reference year, reference month, treatment.
    void SortAnoMesTrata();

private:
    std::shared_ptr<CCDescontos> m_DescontosAgrupados;
};
