#include "payroll/engine/cmovrec.h"

namespace {

// The retroactive key of a work-table line: its ChaveRectro without the
// deduction code of its last four characters.
QString chaveRamo(const LinhaDescontoFixo& d)
{
    return d.ChaveRectro.size() > 4 ? d.ChaveRectro.left(d.ChaveRectro.size() - 4) : QString();
}

bool aceita(const CRemuneracao& r, const LinhaDescontoFixo& d, const QString& chave)
{
    if (chave.isEmpty() || r.ChaveRectro().isEmpty() || r.ChaveRectro() != chave)
        return false;
    return r.Proveniencia() != 19 || r.Processamento() == d.Processamento;
}

}  // namespace

void CMovRec::EncavaRectroactivosnoRamo()
{
    WorkTable<LinhaDescontoFixo>& tabela = m_run->gmvDescontosFixos;
    if (!m_clsRemuneracoes)
        return;
    const CCRemuneracoes& rems = *m_clsRemuneracoes;

    // New deductions: the first branch without the treatment takes the line.
    for (LinhaDescontoFixo& d : tabela) {
        if (d.TrataDesconto < 50)
            continue;
        const QString chave = chaveRamo(d);
        for (const auto& r : rems) {
            if (d.Reservado != 0 || !r->Descontos() || !aceita(*r, d, chave)
                || r->Descontos()->FindTrataDesconto(d.TrataDesconto) > 0)
                continue;
            r->Descontos()->add(d.TrataDesconto, d.Desconto, d.DescricaoDesconto, d.DescricaoTrataDesconto,
                                d.TipoDesconto, d.Incidencia, d.Taxa, d.Valor, 0, QString(), {}, {},
                                d.IncidenciaEmpresa, d.TaxaEmpresa, d.ValorEmpresa, {}, {}, {}, {}, 0, QString(), -1,
                                d.NumRegistoMovRec, QString(), 0, 0,
                                QString::number(d.NumRegistoMovRec) + QLatin1Char(';'), QString());
            d.Reservado = 1;
        }
    }
    // Lines of a retroactive processing merged into the deduction of their code.
    for (LinhaDescontoFixo& d : tabela) {
        if (d.TrataDesconto < 50)
            continue;
        const QString chave = chaveRamo(d);
        for (const auto& r : rems) {
            if (d.Reservado != 0 || d.Proveniencia != 19 || !r->Descontos() || !aceita(*r, d, chave))
                continue;
            std::shared_ptr<CDesconto> x;
            for (const auto& candidato : *r->Descontos())
                if (candidato->Codigo() == d.Desconto) {
                    x = candidato;
                    break;
                }
            if (!x)
                continue;
            x->setIncidenciaEmpregado(x->IncidenciaEmpregado() + d.Incidencia);
            x->setIncidenciaEmpresa(x->IncidenciaEmpresa() + d.IncidenciaEmpresa);
            x->setValorEmpregado(x->ValorEmpregado() + d.Valor);
            x->setValorEmpresa(x->ValorEmpresa() + d.ValorEmpresa);
            x->setListaNumRegEncavadoRectroRamo(x->ListaNumRegEncavadoRectroRamo() + QString::number(d.NumRegistoMovRec)
                                                + QLatin1Char(';'));
            d.Reservado = 1;
        }
    }
    // What was taken up leaves the table; the rest loses its key.
    std::vector<LinhaDescontoFixo> ficam;
    for (const LinhaDescontoFixo& d : tabela)
        if (d.Reservado != 1) {
            ficam.push_back(d);
            ficam.back().ChaveRectro.clear();
        }
    tabela.clear();
    bool primeira = true;
    for (const LinhaDescontoFixo& d : ficam) {
        tabela.next(primeira) = d;
        primeira = false;
    }
}
