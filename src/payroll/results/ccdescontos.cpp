#include "payroll/results/ccdescontos.h"

#include "common/text/text_pieces.h"

qint32 CCDescontos::Find(const QString& Desconto) const
{
    const QString wanted = textpieces::trimSpaces(Desconto);
    return findPosition([&](const CDesconto& d) { return textpieces::trimSpaces(d.Codigo()) == wanted; });
}

qint32 CCDescontos::FindTrataDesconto(qint32 TrataDesconto) const
{
    return findPosition([&](const CDesconto& d) { return d.TrataDesconto() == TrataDesconto; });
}

std::shared_ptr<CDesconto> CCDescontos::add(
    qint32 TrataDesconto, const QString& Codigo, const QString& DescricaoDesconto,
    const QString& DescricaoTrataDesconto, const QString& TipoDesconto, Currency IncidenciaEmpregado,
    Currency TaxaEmpregado, Currency ValorEmpregado, qint16 RetencaoEmpregado, const QString& RetTipoEmpregado,
    Currency RetTaxaEmpregado, Currency RetValorEmpregado, Currency IncidenciaEmpresa, Currency TaxaEmpresa,
    Currency ValorEmpresa, Currency RetencaoEmpresa, Currency RetTaxaEmpresa, Currency RetTipoEmpresa,
    Currency RetValorEmpresa, qint32 NumRegistoMovRec_Descontos, const QString& ChaveRectro,
    qint16 EncavadoRectroRamo, qint32 NumRegistoMovRec, const QString& CategRendim, qint16 Penhora_TipoLim,
    qint16 Natureza, const QString& ListaNumRegEncavadoRectroRamo, const QString& sKey)
{
    auto d = std::make_shared<CDesconto>();
    d->setTrataDesconto(TrataDesconto);
    d->setCodigo(Codigo);
    d->setDescricaoDesconto(DescricaoDesconto);
    d->setDescricaoTrataDesconto(DescricaoTrataDesconto);
    d->setTipoDesconto(TipoDesconto);
    d->setIncidenciaEmpregado(IncidenciaEmpregado);
    d->setTaxaEmpregado(TaxaEmpregado);
    d->setValorEmpregado(ValorEmpregado);
    d->setRetencaoEmpregado(RetencaoEmpregado);
    d->setRetTipoEmpregado(RetTipoEmpregado);
    d->setRetTaxaEmpregado(RetTaxaEmpregado);
    d->setRetValorEmpregado(RetValorEmpregado);
    d->setIncidenciaEmpresa(IncidenciaEmpresa);
    d->setTaxaEmpresa(TaxaEmpresa);
    d->setValorEmpresa(ValorEmpresa);
    d->setRetencaoEmpresa(RetencaoEmpresa);
    d->setRetTaxaEmpresa(RetTaxaEmpresa);
    d->setRetTipoEmpresa(RetTipoEmpresa);
    d->setRetValorEmpresa(RetValorEmpresa);
    d->setNumRegistoMovRec_Descontos(NumRegistoMovRec_Descontos);
    d->setChaveRectro(ChaveRectro);
    d->setEncavadoRectroRamo(EncavadoRectroRamo);
    d->setNumRegistoMovRec(NumRegistoMovRec);
    d->setCategRendim(CategRendim);
    d->setPenhora_TipoLim(Penhora_TipoLim);
    d->setNatureza(Natureza);
    d->setListaNumRegEncavadoRectroRamo(ListaNumRegEncavadoRectroRamo);
    return append(std::move(d), sKey);
}
