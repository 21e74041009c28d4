#include "payroll/engine/cmovrec.h"

namespace {

// New lines and new deduction lines with the values the netting passes
// read: a snapshot shares no object with the run it was taken from.
std::shared_ptr<CCRemuneracoes> copiaRemuneracoes(const std::shared_ptr<CCRemuneracoes>& origem)
{
    auto copia = std::make_shared<CCRemuneracoes>();
    if (!origem)
        return copia;
    for (const auto& r : *origem) {
        auto descontos = std::make_shared<CCDescontos>();
        if (r->Descontos()) {
            for (const auto& d : *r->Descontos())
                descontos->add(d->TrataDesconto(), d->Codigo(), d->DescricaoDesconto(), d->DescricaoTrataDesconto(),
                               d->TipoDesconto(), d->IncidenciaEmpregado(), d->TaxaEmpregado(), d->ValorEmpregado(),
                               d->RetencaoEmpregado(), d->RetTipoEmpregado(), d->RetTaxaEmpregado(),
                               d->RetValorEmpregado(), d->IncidenciaEmpresa(), d->TaxaEmpresa(), d->ValorEmpresa(),
                               d->RetencaoEmpresa(), d->RetTaxaEmpresa(), d->RetTipoEmpresa(), d->RetValorEmpresa(),
                               d->NumRegistoMovRec_Descontos(), d->ChaveRectro(), d->EncavadoRectroRamo(),
                               d->NumRegistoMovRec(), d->CategRendim(), d->Penhora_TipoLim(), d->Natureza(),
                               QString(), QString());
        }
        copia->add(r->TrataRemune(), r->Processamento(), r->Remuneracao(), r->DescricaoTrataRemune(),
                   r->DescricaoRemune(), r->Valor(), descontos, r->TrataAutonomo(), r->JuntaAutonomos(), r->NumDias(),
                   r->NumHoras(), r->UnidadeMov(), r->Quantidade(), r->DataMov(), r->ObsPrev(), r->NumeroMov(),
                   r->IndiceMov(), r->IRSProporcional(), r->NumRegistoMovRec(), r->ValRemunDesconto(),
                   r->ChaveRectro(), r->MesRefere(), r->AnoRefere(), r->Proveniencia(), r->Estabelecimento(),
                   r->InstSegSocial(), r->Beneficiario(), r->TipoGratificacaoCGA(), r->Departamento(), r->Seccao(),
                   r->SubDivisao(), r->IncidenciaRemunDesconto(), r->RemAuxSegSocial(), QString(), QString());
    }
    return copia;
}

std::shared_ptr<CCDescontosAgrupados> copiaGrupos(const std::shared_ptr<CCDescontosAgrupados>& origem)
{
    auto copia = std::make_shared<CCDescontosAgrupados>();
    if (!origem)
        return copia;
    for (const auto& g : *origem)
        copia->add(g->TrataDesconto(), g->TrataRemOrigem(), g->Descricao(), g->Incidencia(), g->Taxa(), g->Valor(),
                   g->ValorAutonomo(), g->IncidenciaAutonomo(), g->RetFixada(), g->TrataAutonomo(), 0, QString(), 0,
                   QString(), g->Penhora_TipoLim(), g->Natureza(), g->Penhora_TrataAutonomo(), g->Interno_IRSProp());
    return copia;
}

}  // namespace

bool CMovRec::GuardaInstantaneos(const QString& Empregado, qint32 TipoSelect, const QString& DataIniArg,
                                 const QString& DataFimArg, qint16 MesCalculo, const QString& AnoCalculo,
                                 const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                                 const QString& AnoTabelaIRSArg, bool blnSimulacao, const QString& TabelaMovRecArg,
                                 const QString& TabelaMovRecDescontosArg, qint32 TipodeIRS)
{
    if (ProcIRSTodosMenos.trimmed().isEmpty())
        ProcIRSTodosMenos = ProcIRS;
    struct Instantaneo {
        const QString& lista;
        std::shared_ptr<CCRemuneracoes>& remuneracoes;
        std::shared_ptr<CCDescontosAgrupados>& empregado;
        std::shared_ptr<CCDescontosAgrupados>& empresa;
    };
    const Instantaneo runs[] = {
        {ProcIRS, RemuneracoesIRS, DescontosEmpregadoIRS, DescontosEmpresaIRS},
        {ProcIRSTodosMenos, RemuneracoesIRSTodosMenos, DescontosEmpregadoIRSTodosMenos, DescontosEmpresaIRSTodosMenos},
    };
    for (const Instantaneo& r : runs) {
        // The same list gives the same run: its copy is copied again.
        if (&r != &runs[0] && r.lista == runs[0].lista) {
            r.remuneracoes = copiaRemuneracoes(runs[0].remuneracoes);
            r.empregado = copiaGrupos(runs[0].empregado);
            r.empresa = copiaGrupos(runs[0].empresa);
            continue;
        }
        // A run that finds nothing leaves its snapshot empty: the netting
        // never takes what an earlier employee or call left behind.
        r.remuneracoes = std::make_shared<CCRemuneracoes>();
        r.empregado = std::make_shared<CCDescontosAgrupados>();
        r.empresa = std::make_shared<CCDescontosAgrupados>();
        const QString lista = r.lista;
        bool concluido = false;
        if (!ProcessaEmpregadoIRS(Empregado, TipoSelect, DataIniArg, DataFimArg, MesCalculo, AnoCalculo,
                                  Proveniencias, AndSQL, AnoTabelaIRSArg, blnSimulacao, TabelaMovRecArg,
                                  TabelaMovRecDescontosArg, TipodeIRS, lista, concluido))
            return false;
        if (!concluido)
            continue;
        r.remuneracoes = copiaRemuneracoes(m_clsRemuneracoes);
        r.empregado = copiaGrupos(m_clsDescontosAgrupadosEmpregado);
        r.empresa = copiaGrupos(m_clsDescontosAgrupadosEmpresa);
    }
    return true;
}
