#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "payroll/support/tipoarred.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace {

using cempregado::dois;
using cempregado::mesmoCodigo;

using cempregado::wholeNumber;

// The next line of a build: the untouched first element, else a new one.
qsizetype novaLinha(WorkTable<LinhaDescontoTrata>& t, qsizetype& usadas)
{
    t.next(usadas == 0);
    ++usadas;
    return t.upperBound();
}

QString descricao(qint32 trata, qint32 origem, qint16 cga)
{
    EDiv& ediv = gEDiv();
    QString d = ediv.eselChave(dois(trata), OpcTrataDescontos);
    if (origem != -1)
        d += QStringLiteral(" (") + ediv.eselChave(dois(origem), OpcTrataRemuneracoes) + QLatin1Char(')');
    switch (cga) {
    case 0: d += QStringLiteral(" (Regular)"); break;
    case 1: d += QStringLiteral(" (Grat. Permanente)"); break;
    case 2: d += QStringLiteral(" (Grat. Variável)"); break;
    default: break;
    }
    return d;
}

}  // namespace

// One distinct row of the treatments that fall on the employee's fixed pay.
struct CEmpregado::LinhaResumo {
    QString trata;
    QString tipoDesconto;
    qint16 cga = -1;
    qint16 penhora = 0;
    qint16 natureza = 0;
    qint32 trataRemuneOrigem = -1;
    qint16 trataDescAutonomo = 0;
    qint16 junta = 0;

    auto chave() const
    {
        return std::tuple(dois(trata), trataRemuneOrigem, tipoDesconto, cga, penhora, natureza, trataDescAutonomo,
                          junta);
    }
};

bool CEmpregado::LoadDescontosResumo(const QString& TipoRemune)
{
    try {
        LoadTrataDescontosResumo(TipoRemune);
    } catch (const std::exception& e) {
        m_passo = QStringLiteral("LoadDescontosResumo");
        falhou(QString::fromUtf8(e.what()));
        m_passo.clear();
    }
    return false;
}

qint32 CEmpregado::LoadTrataDescontosResumo(const QString& TipoRemune)
{
    Carga carga(*this, QStringLiteral("LoadTrataDescontosResumo"));
    const std::vector<LinhaRemunDesconto>* linhas = linhasRemunDescontos();
    if (!linhas)
        return 0;
    qint32 tipoArred = 0, parcTot = 0;
    regraArred(5, tipoArred, parcTot, true);
    const bool porGratificacao = parcTot == 2;

    std::vector<LinhaResumo> resumo;
    for (const LinhaRemunDesconto& r : *linhas) {
        if (!r.temRemuneracao || !r.temLigacao || !r.temDesconto || !mesmoCodigo(r.TipoRemune, TipoRemune))
            continue;
        LinhaResumo l;
        const QString trata = dois(r.TrataDesconto);
        const bool irs = trata == QLatin1String("00");
        const qint16 autonomo = r.TrataDescAutonomo.value_or(0);
        l.trata = r.TrataDesconto;
        l.tipoDesconto = r.TipoDesconto;
        l.cga = porGratificacao && (trata == QLatin1String("05") || trata == QLatin1String("55")) ? r.CGAGratificacao
                                                                                                   : qint16(-1);
        l.penhora = r.Penhora_TipoLim;
        l.natureza = r.Natureza;
        l.trataRemuneOrigem = irs && autonomo != 0 ? wholeNumber(r.TrataRemune) : -1;
        l.trataDescAutonomo = irs ? autonomo : qint16(0);
        l.junta = irs ? r.JuntaAutonomos.value_or(0) : qint16(0);
        if (std::none_of(resumo.begin(), resumo.end(), [&](const LinhaResumo& o) { return o.chave() == l.chave(); }))
            resumo.push_back(l);
    }
    std::sort(resumo.begin(), resumo.end(),
              [](const LinhaResumo& a, const LinhaResumo& b) { return a.chave() < b.chave(); });

    WorkTable<LinhaDescontoTrata>& t = m_run->gmvDescontosTrata;
    t.clear();
    qsizetype usadas = 0;
    for (const LinhaResumo& l : resumo)
        AddTrataDescontoResumo(l, TipoRemune, usadas);

    // The other deductions that follow a deduction, over every kind of pay.
    struct Outro {
        QString codigo;
        QString trata;
        QString tipo;
        auto chave() const { return std::tie(codigo, trata, tipo); }
    };
    std::vector<Outro> outros;
    for (const LinhaRemunDesconto& r : *linhas) {
        if (!r.temRemuneracao || !r.temLigacao || !r.temDesconto || !r.temOutro)
            continue;
        Outro o{r.OutroDesconto, r.TrataOutro, r.TipoOutro};
        if (std::none_of(outros.begin(), outros.end(), [&](const Outro& x) { return x.chave() == o.chave(); }))
            outros.push_back(o);
    }
    std::sort(outros.begin(), outros.end(), [](const Outro& a, const Outro& b) { return a.chave() < b.chave(); });
    FiltroDescontos f;
    f.TipoRem = QStringLiteral("VE");
    for (const Outro& o : outros) {
        const qint32 D = wholeNumber(o.trata);
        Currency inc, taxa, valor, incE, taxaE, valorE;
        GetValoresTrataDescontoRemuneracoes(D, 1, inc, taxa, valor, nullptr, f);
        GetValoresTrataDescontoRemuneracoes(D, 0, incE, taxaE, valorE, nullptr, f);
        LinhaDescontoTrata& l = t[novaLinha(t, usadas)];
        l.TrataDesconto = D;
        l.TipoDesconto = o.tipo;
        l.Descricao = gEDiv().eselChave(dois(o.trata), OpcTrataDescontos);
        l.Incidencia = inc;
        l.Taxa = taxa;
        l.Valor = valor;
        l.IncidenciaEmpresa = incE;
        l.TaxaEmpresa = taxaE;
        l.ValorEmpresa = valorE;
    }
    return 0;
}

void CEmpregado::AddTrataDescontoResumo(const LinhaResumo& r, const QString& TipoRemune, qsizetype& usadas)
{
    WorkTable<LinhaDescontoTrata>& t = m_run->gmvDescontosTrata;
    const qint32 D = wholeNumber(r.trata);
    FiltroDescontos f;
    f.TipoRem = TipoRemune;
    f.TipoGratificacaoCGA = r.cga;
    f.TrataAutonomo = r.trataDescAutonomo;
    f.AutonomosTrataRemOrigem = r.trataRemuneOrigem;
    f.AutonomosJuntaAutonomos = r.junta;
    const auto valores = [&](qsizetype i, const FiltroDescontos& empregado) {
        Currency inc, taxa, valor;
        GetValoresTrataDescontoRemuneracoes(D, 1, inc, taxa, valor, nullptr, empregado);
        t[i].Taxa = taxa;
        t[i].Incidencia = inc;
        t[i].Valor = valor;
        t[i].TipoDesconto = r.tipoDesconto;
        t[i].Descricao = descricao(D, t[i].TrataAutonomo == 1 ? r.trataRemuneOrigem : -1, r.cga);
        GetValoresTrataDescontoRemuneracoes(D, 0, inc, taxa, valor, nullptr, f);
        t[i].TaxaEmpresa = taxa;
        t[i].IncidenciaEmpresa = inc;
        t[i].ValorEmpresa = valor;
        t[i].Penhora_TipoLim = r.penhora;
        t[i].Natureza = r.natureza;
    };

    if (D != 0 || r.trataDescAutonomo == 0) {
        const qsizetype i = novaLinha(t, usadas);
        t[i].TrataDesconto = D;
        valores(i, f);
        return;
    }
    if (r.trataDescAutonomo != 1)
        return;
    const std::vector<LinhaRemunDesconto>* linhas = linhasRemunDescontos();
    if (!linhas)
        return;
    for (const LinhaRemunDesconto& c : *linhas) {
        if (!c.temRemuneracao || !c.temLigacao || !c.temDesconto || !mesmoCodigo(c.TipoRemune, TipoRemune)
            || dois(c.TrataDesconto) != dois(r.trata) || c.TrataRemune != dois(r.trataRemuneOrigem)
            || c.TrataDescAutonomo != 1)
            continue;
        // Only the first line of the treatment is shared.
        qsizetype alvo = -1;
        for (qsizetype j = 0; j < usadas; ++j) {
            if (t[j].TrataDesconto != D)
                continue;
            if (t[j].JuntaAutonomos == 1 && r.junta == 1 && t[j].TrataRemOrigem == wholeNumber(c.TrataRemune))
                alvo = j;
            break;
        }
        if (alvo < 0)
            alvo = novaLinha(t, usadas);
        LinhaDescontoTrata& l = t[alvo];
        l.TrataDesconto = D;
        l.TrataAutonomo = 1;
        l.JuntaAutonomos = r.junta;
        l.TrataRemOrigem = r.trataRemuneOrigem;
        l.ListaRemuneracoes += c.Remuneracao + QLatin1Char(';');
        FiltroDescontos lista = f;
        lista.ListaRemuneConta = l.ListaRemuneracoes;
        valores(alvo, lista);
    }
}
