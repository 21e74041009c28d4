#include "payroll/results/ccremuneracoes.h"

#include "common/text/text_pieces.h"
#include "payroll/results/result_keys.h"

qint32 CCRemuneracoes::Find(const QString& Remuneracao, qint32 NumeroMov, qint16 IndiceMov) const
{
    const QString wanted = textpieces::trimSpaces(Remuneracao);
    return findPosition([&](const CRemuneracao& r) {
        return textpieces::trimSpaces(r.Remuneracao()) == wanted && r.NumeroMov() == NumeroMov
            && r.IndiceMov() == IndiceMov;
    });
}

qint32 CCRemuneracoes::FindCodigosUnidades(const QString& Remuneracao, qint32 NumeroMov, qint16 IndiceMov,
                                           const QString& Unidade) const
{
    const QString wanted = textpieces::trimSpaces(Remuneracao);
    return findPosition([&](const CRemuneracao& r) {
        return textpieces::trimSpaces(r.Remuneracao()) == wanted && r.NumeroMov() == NumeroMov
            && r.IndiceMov() == IndiceMov && r.UnidadeMov() == Unidade;
    });
}

qint32 CCRemuneracoes::FindTrataRemune(qint32 TrataRemune) const
{
    return findPosition([&](const CRemuneracao& r) { return r.TrataRemune() == TrataRemune; });
}

std::shared_ptr<CRemuneracao> CCRemuneracoes::add(
    qint32 TrataRemune, const QString& Processamento, const QString& Remuneracao, const QString& DescricaoTrataRemune,
    const QString& DescricaoRemune, Currency Valor, const std::shared_ptr<CCDescontos>& Descontos,
    qint16 TrataAutonomo, qint16 JuntaAutonomos, Currency NumDias, Currency NumHoras, const QString& UnidadeMov,
    Currency Quantidade, const QString& DataMov, const QString& ObsPrev, qint32 NumeroMov, qint16 IndiceMov,
    qint16 IRSProporcional, qint32 NumRegistoMovRec, Currency ValRemunDesconto, const QString& ChaveRectro,
    qint16 MesRefere, const QString& AnoRefere, qint16 Proveniencia, const QString& Estabelecimento,
    const QString& InstSegSocial, const QString& Beneficiario, qint16 TipoGratificacaoCGA,
    const QString& Departamento, const QString& Seccao, const QString& SubDivisao, Currency IncidenciaRemunDesconto,
    qint16 RemAuxSegSocial, const QString& Cortes_ChaveMovOrigem, const QString& sKey)
{
    auto r = std::make_shared<CRemuneracao>();
    r->setTrataRemune(TrataRemune);
    r->setProcessamento(Processamento);
    r->setRemuneracao(Remuneracao);
    r->setDescricaoTrataRemune(DescricaoTrataRemune);
    r->setDescricaoRemune(DescricaoRemune);
    r->setValor(Valor);
    r->setTrataAutonomo(TrataAutonomo);
    r->setJuntaAutonomos(JuntaAutonomos);
    r->setNumDias(NumDias);
    r->setNumHoras(NumHoras);
    r->setUnidadeMov(UnidadeMov);
    r->setQuantidade(Quantidade);
    r->setDataMov(DataMov);
    r->setObsPrev(ObsPrev);
    r->setNumeroMov(NumeroMov);
    r->setIndiceMov(IndiceMov);
    r->setIRSProporcional(IRSProporcional);
    r->setNumRegistoMovRec(NumRegistoMovRec);
    r->setValRemunDesconto(ValRemunDesconto);
    r->setChaveRectro(ChaveRectro);
    r->setMesRefere(MesRefere);
    r->setAnoRefere(AnoRefere);
    r->setProveniencia(Proveniencia);
    r->setEstabelecimento(Estabelecimento);
    r->setInstSegSocial(InstSegSocial);
    r->setBeneficiario(Beneficiario);
    r->setTipoGratificacaoCGA(TipoGratificacaoCGA);
    r->setDepartamento(Departamento);
    r->setSeccao(Seccao);
    r->setSubDivisao(SubDivisao);
    r->setIncidenciaRemunDesconto(IncidenciaRemunDesconto);
    r->setRemAuxSegSocial(RemAuxSegSocial);
    r->setCortes_ChaveMovOrigem(Cortes_ChaveMovOrigem);
    r->setDescontos(Descontos);
    return append(std::move(r), sKey);
}

std::shared_ptr<CRemuneracao> CCRemuneracoes::FindAgrupaRecibo(const QString& Remuneracao,
                                                               const QString& UnidadeMov, const QString& AnoRefere,
                                                               qint16 MesRefere, Currency ValRemunDesconto) const
{
    return findObject([&](const CRemuneracao& r) {
        return r.Remuneracao() == Remuneracao && r.UnidadeMov() == UnidadeMov && r.AnoRefere() == AnoRefere
            && r.MesRefere() == MesRefere && r.ValRemunDesconto() == ValRemunDesconto;
    });
}

void CCRemuneracoes::Sort()
{
    gappedInsertionSort([](const CRemuneracao& r) {
        return zeroPadded(r.TrataRemune(), 2) + r.AnoRefere() + zeroPadded(r.MesRefere(), 2);
    });
}

void CCRemuneracoes::SortAnoMesTrata()
{
    gappedInsertionSort([](const CRemuneracao& r) {
        return r.AnoRefere() + zeroPadded(r.MesRefere(), 2) + zeroPadded(r.TrataRemune(), 2);
    });
}
