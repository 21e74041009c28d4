#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

using namespace engine;

// One row of the line query: a remuneration line with one of its deduction
// settings rows (or none).
struct CMovRec::LinhaLida {
    QString ChaveRectro;
    qint32 NumRegistoMovRecDescontos = 0;
    qint32 NumRegistoMovRec = 0;
    qint16 IndiceMov = 0;
    qint32 NumeroMov = 0;
    qint16 Proveniencia = 0;
    qint16 TrataAutonomo = 0;
    qint16 JuntaAutonomos = 0;
    QString Remuneracao;
    qint16 IRSProporcional = 0;
    QString Processamento;
    QString Observacoes;
    Currency IncidenciaRemunDesconto;
    qint16 Penhora_TipoLim = 0;
    qint16 MesRefere = 0;
    QString AnoRefere;
    Currency ValRemunDesconto;
    Currency Valor;
    Currency Dias;
    Currency Horas;
    QString Unidade;
    Currency Quantidade;
    QString DataMov;
    qint16 RemAuxSegSocial = 0;
    QString TipoDesconto;
    qint16 Natureza = 0;
    QString TrataDesconto;
    QString DescDesconto;
    QString TrataRemune;
    QString Desconto;
    QString Descricao;
    QString OutroDesconto;
    QString TrataOutroDesconto;
    QString DescricaoOutroDesconto;
    QString TipoOutroDesconto;
    QString InstSegSocial;
    QString Estabelec;
    QString NumBenefSegSocial;
    qint16 TipoGratificacaoCGA = 0;
    QString Departamento;
    QString Seccao;
    QString SubDivisao;
    qint16 CalculaProporcionaisAutonomos = 0;
    QString Cortes_ChaveMovOrigem;
};

namespace {

const QString kTitulo = QStringLiteral("LoadRemuneracoes");

}  // namespace

namespace {

// Text in the engines' binary order (code points), as the line read sorted it.
int comparaBinario(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Surrogates stand for code points above every other unit.
        const auto ordem = [](char16_t u) -> char16_t {
            if (u >= 0xE000)
                return char16_t(u - 0x800);
            if (u >= 0xD800)
                return char16_t(u + 0x2000);
            return u;
        };
        return ordem(x) < ordem(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool CMovRec::LeLinhasRemuneracao(db::Connection& ligacao, const QString& titulo)
{
    LinhasIncidenciaLidas = false;
    LinhasRemuneracaoGuardadas.reset();
    db::Connection* c = &ligacao;
    const db::Dialect& d = c->dialect();
    // Every remuneration line with each of its deduction settings rows (or
    // none): the incidence bases take the lines that have one, the line load
    // those with an origin, in the order each once read them.
    QVariantList params{CodigoEmpregado};
    QString sql = QStringLiteral(
        "SELECT M.ChaveRectro AS ChaveRectro, D.NumRegisto AS NumRegistoMovRecDescontos, "
        "COALESCE(M.NumRegisto, 0) AS NumRegistoMovRec, M.IndiceMov AS IndiceMov, "
        "COALESCE(M.NumeroMov, 0) AS NumeroMov, M.Proveniencia AS Proveniencia, "
        "COALESCE(M.RemuneTrataAutonomo, 0) AS RemuneTrataAutonomo, "
        "COALESCE(M.RemuneJuntaAutonomos, 0) AS RemuneJuntaAutonomos, COALESCE(M.RemunDesconto, '') AS remuneracao, "
        "COALESCE(M.IrsProporcional, 0) AS irsproporcional, M.Processamento AS Processamento, "
        "COALESCE(M.Observacoes, '') AS Observacoes, "
        "COALESCE(M.IncidenciaRemunDesconto, 0) AS IncidenciaRemunDesconto, "
        "COALESCE(M.Penhora_TipoLim, 0) AS Penhora_TipoLim, COALESCE(M.MesRefere, 0) AS MesRefere, "
        "M.AnoRefere AS AnoRefere, COALESCE(M.ValRemunDesconto, 0) AS ValRemunDesconto, "
        "COALESCE(M.Quantidade, 0) AS Quantidade, COALESCE(M.Dias, 0) AS Dias, COALESCE(M.Horas, 0) AS Horas, "
        "COALESCE(M.Unidade, '') AS Unidade, M.DataMov AS DataMov, COALESCE(M.SegSocEliminar, 0) AS RemAuxSegSocial, "
        "COALESCE(D.TipoDesconto, '') AS tipodesconto, COALESCE(D.Natureza, 0) AS Natureza, "
        "COALESCE(D.TrataDesconto, '') AS tratadesconto, COALESCE(D.DescricaoDesconto, '') AS descdesconto, "
        "COALESCE(M.TrataRemunDesconto, '') AS trataremune, COALESCE(D.Desconto, '') AS desconto, "
        "COALESCE(M.DescricaoRemunDesconto, '') AS descricao, COALESCE(D.OutroDesconto, '') AS outrodesconto, "
        "COALESCE(D.OutroDescontoTrata, '') AS trataoutrodesconto, "
        "COALESCE(D.OutroDescontoDescricao, '') AS descricaooutrodesconto, "
        "COALESCE(D.OutroDescontoTipo, '') AS tipooutrodesconto, COALESCE(M.InstSegSocial, '') AS InstSegSocial, "
        "COALESCE(M.Estabelec, '') AS Estabelec, COALESCE(M.NumBenefSegSocial, '') AS NumBenefSegSocial, "
        "COALESCE(M.TipoGratificacaoCGA, 0) AS TipoGratificacaoCGA, COALESCE(M.Departamento, '') AS Departamento, "
        "COALESCE(M.Seccao, '') AS Seccao, COALESCE(M.SubDivisao, '') AS SubDivisao, "
        "COALESCE(M.CalculaProporcionaisAutonomos, 0) AS CalculaProporcionaisAutonomos, "
        "COALESCE(M.Cortes_ChaveMovOrigem, '') AS Cortes_ChaveMovOrigem, "
        "COALESCE(M.Cadastro_TipoVal, 0) AS cadastro_tipoval, "
        "COALESCE(M.Cadastro_TipoQuantidade, 0) AS cadastro_tipoquantidade, "
        "COALESCE(M.Cadastro_Quantidade, 0) AS cadastro_quantidade, "
        "COALESCE(M.NumDiasTrabalhoMensal, 0) AS numdiastrabalhomensal, "
        "COALESCE(D.Sujeito, '') AS sujeito, COALESCE(D.OutroDescontoSujeito, '') AS sujeitooutrodesconto, "
        "COALESCE(D.CondicoesDesconto, '') AS condicoesdesconto, "
        "COALESCE(D.OutroDescontoCondicoes, '') AS condicoesoutrodesconto, "
        "COALESCE(D.TipoLimite, '') AS tipolimite, COALESCE(D.OutroDescontoTipoLimite, '') AS tipolimiteoutrodesconto, "
        "COALESCE(D.AplicLimite, '') AS apliclimite, "
        "COALESCE(D.OutroDescontoAplicLimite, '') AS apliclimiteoutrodesconto, "
        "COALESCE(D.TrataLimite, 0) AS tratalimite, COALESCE(D.OutroDescontoTrataLimite, 0) AS outrodescontotratalimite, "
        "COALESCE(D.LimEmpresa, 0) AS limempresa, COALESCE(D.ValEmpresa, 0) AS valempresa, "
        "COALESCE(D.PerEmpresa, 0) AS perempresa, COALESCE(D.LimEmpregado, 0) AS limempregado, "
        "COALESCE(D.ValEmpregado, 0) AS valempregado, COALESCE(D.PerEmpregado, 0) AS perempregado, "
        "COALESCE(D.LimEmpresaOutroDesconto, 0) AS limempresaoutrodesconto, "
        "COALESCE(D.ValEmpresaOutroDesconto, 0) AS valempresaoutrodesconto, "
        "COALESCE(D.PerEmpresaOutroDesconto, 0) AS perempresaoutrodesconto, "
        "COALESCE(D.LimEmpregadoOutroDesconto, 0) AS limempregadooutrodesconto, "
        "COALESCE(D.ValEmpregadoOutroDesconto, 0) AS valempregadooutrodesconto, "
        "COALESCE(D.PerEmpregadoOutroDesconto, 0) AS perempregadooutrodesconto, "
        "COALESCE(D.IncideFalta, '') AS incidefalta, COALESCE(D.NaoVaiTabIrs, 0) AS naovaitabirs FROM ")
        + TabelaMovRec + QStringLiteral(" M LEFT OUTER JOIN ") + TabelaMovRecDescontos
        + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.Remuneracao = M.RemunDesconto WHERE ")
        + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?")) + QStringLiteral(" AND M.IDRemunDesconto = 'R'");
    sql += PeriodoSql(*c, &params);
    sql += CondicaoMovimento(FiltroProveniencia, *c, &params);
    sql += QStringLiteral(" ORDER BY M.NumRegisto, D.NumRegisto");
    db::Recordset rs = c->query(sql, params);
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), titulo, UserPrompt::Icon::Critical);
        return false;
    }
    std::vector<LinhaIncidencia> incidencia;
    std::vector<LinhaValorLida> valores;
    auto remuneracao = std::make_shared<std::vector<LinhaLida>>();
    std::vector<LinhaLida>& linhas = *remuneracao;
    // The line load's sort keys: origin group, then the columns as read.
    struct Chave {
        qint32 origem, autonomo, numeroMov, indiceMov;
    };
    std::vector<Chave> chaves;
    ColunasLidas col(rs);
    for (; !rs.eof(); rs.moveNext()) {
        col.linha();
        LinhaLida l;
        const db::Field chaveRectro = col("ChaveRectro");
        l.ChaveRectro = chaveRectro.isNull() ? QStringLiteral("0") : chaveRectro.toString();
        const db::Field registoDescontos = col("NumRegistoMovRecDescontos");
        const bool temDescontos = !registoDescontos.isNull();
        l.NumRegistoMovRecDescontos = inteiroPar(currencyOrZero(registoDescontos));
        l.NumRegistoMovRec = inteiro(col, "NumRegistoMovRec");
        const db::Field indiceMov = col("IndiceMov");
        const qint32 indice = inteiroPar(currencyOrZero(indiceMov));
        l.IndiceMov = qint16(indice);
        l.NumeroMov = inteiro(col, "NumeroMov");
        const db::Field proveniencia = col("Proveniencia");
        l.Proveniencia = qint16(inteiroPar(currencyOrZero(proveniencia)));
        const qint32 autonomo = inteiro(col, "RemuneTrataAutonomo");
        l.TrataAutonomo = qint16(autonomo);
        const db::Field juntaAutonomos = col("RemuneJuntaAutonomos");
        l.JuntaAutonomos = qint16(inteiroPar(currencyOrZero(juntaAutonomos)));
        l.Remuneracao = texto(col, "remuneracao");
        const qint32 irsProporcional = inteiro(col, "irsproporcional");
        l.IRSProporcional = qint16(irsProporcional);
        const db::Field processamento = col("Processamento");
        l.Processamento = processamento.toString();
        l.Observacoes = texto(col, "Observacoes");
        l.IncidenciaRemunDesconto = valor(col, "IncidenciaRemunDesconto");
        l.Penhora_TipoLim = qint16(inteiro(col, "Penhora_TipoLim"));
        l.MesRefere = qint16(inteiro(col, "MesRefere"));
        const db::Field anoRefere = col("AnoRefere");
        l.AnoRefere = anoRefere.isNull() ? QStringLiteral("0") : anoRefere.toString();
        l.ValRemunDesconto = valor(col, "ValRemunDesconto");
        l.Quantidade = valor(col, "Quantidade");
        l.Valor = Currency::checkedMul(l.ValRemunDesconto, l.Quantidade).value_or(Currency());
        l.Dias = valor(col, "Dias");
        l.Horas = valor(col, "Horas");
        l.Unidade = texto(col, "Unidade");
        l.DataMov = textoData(col("DataMov"));
        l.RemAuxSegSocial = qint16(inteiro(col, "RemAuxSegSocial"));
        l.TipoDesconto = texto(col, "tipodesconto");
        l.Natureza = qint16(inteiro(col, "Natureza"));
        l.TrataDesconto = texto(col, "tratadesconto");
        l.DescDesconto = texto(col, "descdesconto");
        l.TrataRemune = texto(col, "trataremune");
        l.Desconto = texto(col, "desconto");
        l.Descricao = texto(col, "descricao");
        l.OutroDesconto = texto(col, "outrodesconto");
        l.TrataOutroDesconto = texto(col, "trataoutrodesconto");
        l.DescricaoOutroDesconto = texto(col, "descricaooutrodesconto");
        l.TipoOutroDesconto = texto(col, "tipooutrodesconto");
        l.InstSegSocial = texto(col, "InstSegSocial");
        l.Estabelec = texto(col, "Estabelec");
        l.NumBenefSegSocial = texto(col, "NumBenefSegSocial");
        l.TipoGratificacaoCGA = qint16(inteiro(col, "TipoGratificacaoCGA"));
        l.Departamento = texto(col, "Departamento");
        l.Seccao = texto(col, "Seccao");
        l.SubDivisao = texto(col, "SubDivisao");
        l.CalculaProporcionaisAutonomos = qint16(inteiro(col, "CalculaProporcionaisAutonomos"));
        l.Cortes_ChaveMovOrigem = texto(col, "Cortes_ChaveMovOrigem");
        const qint32 cadastroTipoVal = inteiro(col, "cadastro_tipoval");
        const qint32 cadastroTipoQuantidade = inteiro(col, "cadastro_tipoquantidade");
        const Currency cadastroQuantidade = valor(col, "cadastro_quantidade");
        const Currency diasTrabalhoMensal = valor(col, "numdiastrabalhomensal");
        // The rows of a line come together, its deduction rows in order.
        if (valores.empty() || valores.back().NumRegisto != l.NumRegistoMovRec) {
            LinhaValorLida v;
            v.Remuneracao = l.Remuneracao;
            v.Descricao = l.Descricao;
            v.TrataRemune = l.TrataRemune;
            v.Processamento = l.Processamento;
            v.Quantidade = l.Quantidade;
            v.ValRemunDesconto = l.ValRemunDesconto;
            v.Proveniencia = inteiroPar(currencyOrZero(proveniencia));
            v.NumeroMov = l.NumeroMov;
            v.TrataAutonomo = autonomo;
            v.JuntaAutonomos = inteiroPar(currencyOrZero(juntaAutonomos));
            v.NumRegisto = l.NumRegistoMovRec;
            valores.push_back(std::move(v));
        }
        if (temDescontos) {
            LinhaIncidencia li;
            li.remuneracao = l.Remuneracao;
            li.trataremundesconto = l.TrataRemune;
            li.processamento = l.Processamento;
            li.tratadesconto = l.TrataDesconto;
            li.trataoutrodesconto = l.TrataOutroDesconto;
            li.sujeito = texto(col, "sujeito");
            li.sujeitooutrodesconto = texto(col, "sujeitooutrodesconto");
            li.condicoesdesconto = texto(col, "condicoesdesconto");
            li.condicoesoutrodesconto = texto(col, "condicoesoutrodesconto");
            li.tipolimite = texto(col, "tipolimite");
            li.tipolimiteoutrodesconto = texto(col, "tipolimiteoutrodesconto");
            li.apliclimite = texto(col, "apliclimite");
            li.apliclimiteoutrodesconto = texto(col, "apliclimiteoutrodesconto");
            li.tratalimite = inteiro(col, "tratalimite");
            li.outrodescontotratalimite = inteiro(col, "outrodescontotratalimite");
            li.limempresa = valor(col, "limempresa");
            li.valempresa = valor(col, "valempresa");
            li.perempresa = valor(col, "perempresa");
            li.limempregado = valor(col, "limempregado");
            li.valempregado = valor(col, "valempregado");
            li.perempregado = valor(col, "perempregado");
            li.limempresaoutrodesconto = valor(col, "limempresaoutrodesconto");
            li.valempresaoutrodesconto = valor(col, "valempresaoutrodesconto");
            li.perempresaoutrodesconto = valor(col, "perempresaoutrodesconto");
            li.limempregadooutrodesconto = valor(col, "limempregadooutrodesconto");
            li.valempregadooutrodesconto = valor(col, "valempregadooutrodesconto");
            li.perempregadooutrodesconto = valor(col, "perempregadooutrodesconto");
            li.incidefalta = texto(col, "incidefalta");
            li.naovaitabirs = inteiro(col, "naovaitabirs");
            li.quantidade = l.Quantidade;
            li.valremundesconto = l.ValRemunDesconto;
            li.incidenciaremundesconto = l.IncidenciaRemunDesconto;
            li.cadastro_quantidade = cadastroQuantidade;
            li.numdiastrabalhomensal = diasTrabalhoMensal;
            li.irsproporcional = irsProporcional;
            li.numeromov = l.NumeroMov;
            li.indicemov = indice;
            li.cadastro_tipoval = cadastroTipoVal;
            li.cadastro_tipoquantidade = cadastroTipoQuantidade;
            li.remunetrataautonomo = autonomo;
            li.indiceMovNulo = indiceMov.isNull();
            incidencia.push_back(std::move(li));
        }
        if (proveniencia.isNull())
            continue;
        if (processamento.isNull())
            l.Processamento = QStringLiteral("0");
        const qint32 origem = inteiroPar(currencyOrZero(proveniencia));
        chaves.push_back({origem == 13 ? 1 : (origem == 11 ? 2 : 3), autonomo, l.NumeroMov, indice});
        linhas.push_back(std::move(l));
    }
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), titulo, UserPrompt::Icon::Critical);
        return false;
    }
    rs.close();
    // Lines from the employee file first, partial salary second, then the
    // rest (a line without an origin in none).
    std::vector<std::size_t> posicoes(linhas.size());
    for (std::size_t i = 0; i < posicoes.size(); ++i)
        posicoes[i] = i;
    std::sort(posicoes.begin(), posicoes.end(), [&](std::size_t x, std::size_t y) {
        const LinhaLida& a = linhas[x];
        const LinhaLida& b = linhas[y];
        const Chave& p = chaves[x];
        const Chave& q = chaves[y];
        if (p.origem != q.origem)
            return p.origem < q.origem;
        if (p.autonomo != q.autonomo)
            return p.autonomo < q.autonomo;
        if (p.numeroMov != q.numeroMov)
            return p.numeroMov < q.numeroMov;
        if (p.indiceMov != q.indiceMov)
            return p.indiceMov < q.indiceMov;
        if (const int t = comparaBinario(a.Remuneracao, b.Remuneracao); t != 0)
            return t < 0;
        if (a.NumRegistoMovRec != b.NumRegistoMovRec)
            return a.NumRegistoMovRec < b.NumRegistoMovRec;
        if (a.NumRegistoMovRecDescontos != b.NumRegistoMovRecDescontos)
            return a.NumRegistoMovRecDescontos < b.NumRegistoMovRecDescontos;
        return x < y;
    });
    auto ordenadas = std::make_shared<std::vector<LinhaLida>>();
    ordenadas->reserve(linhas.size());
    for (const std::size_t i : posicoes)
        ordenadas->push_back(std::move(linhas[i]));
    LinhasIncidenciaGuardadas = std::move(incidencia);
    LinhasValorGuardadas = std::move(valores);
    LinhasRemuneracaoGuardadas = std::move(ordenadas);
    LinhasIncidenciaLidas = EmProcessamento;
    LinhasIncidenciaDe = CodigoEmpregado;
    return true;
}

bool CMovRec::LoadRemuneracoes()
{
    m_clsRemuneracoes.reset();
    if (!DefinicoesLidas(kTitulo, true, false))
        return false;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    if (!LinhasRemuneracaoValidas() && !LeLinhasRemuneracao(*c, kTitulo))
        return false;
    // Kept while the loop runs: the incidence requests within it may read the
    // lines again.
    const std::shared_ptr<const std::vector<LinhaLida>> lidas = LinhasRemuneracaoGuardadas;
    const std::vector<LinhaLida>& linhas = *lidas;

    m_clsRemuneracoes = std::make_shared<CCRemuneracoes>();
    QStringList incluir;
    const bool filtra = !ListaProcessamentos.trimmed().isEmpty();
    if (filtra) {
        QVariantList partes;
        gEDiv().StripString(ListaProcessamentos, QStringLiteral(";"), partes);
        for (const QVariant& v : partes)
            incluir << v.toString().trimmed();
        if (partes.isEmpty())
            incluir << ListaProcessamentos.trimmed();
    }
    const SessionValues& s = gSession();
    RetencaoCorrente empregado;
    RetencaoCorrente empresa;
    qint16 calculaProporcionais = 0;
    // A treatment without a rule keeps the previous line's rounding.
    qint32 tipoArred = 0;
    std::size_t i = 0;
    while (i < linhas.size()) {
        const LinhaLida& l = linhas[i];
        if (filtra && !incluir.contains(l.Processamento.trimmed())) {
            ++i;
            continue;
        }
        clsDescontosRemuneracao = std::make_shared<CCDescontos>();
        calculaProporcionais = l.CalculaProporcionaisAutonomos;
        const qint32 trataRemune = valorNumerico(l.TrataRemune);
        qint32 parcTot = 0;
        FindTipoArredTrataRemune(trataRemune, tipoArred, parcTot);
        const Currency valorLinha = gEDiv().ArredondaVal(l.Valor, s.NumDecRemune, tipoArred);
        m_clsRemuneracoes->add(trataRemune, l.Processamento, l.Remuneracao,
                               nomeTratamento(l.TrataRemune, OpcTrataRemuneracoes), l.Descricao, valorLinha,
                               clsDescontosRemuneracao, l.TrataAutonomo, l.JuntaAutonomos, l.Dias, l.Horas, l.Unidade,
                               l.Quantidade, l.DataMov, l.Observacoes, l.NumeroMov, l.IndiceMov, l.IRSProporcional,
                               l.NumRegistoMovRec, l.ValRemunDesconto, l.ChaveRectro, l.MesRefere, l.AnoRefere,
                               l.Proveniencia, l.Estabelec, l.InstSegSocial, l.NumBenefSegSocial, l.TipoGratificacaoCGA,
                               l.Departamento, l.Seccao, l.SubDivisao, l.IncidenciaRemunDesconto, l.RemAuxSegSocial,
                               l.Cortes_ChaveMovOrigem, QString());
        // Rows of the same line that do not sort together add to its first record.
        const std::shared_ptr<CRemuneracao> rem =
            m_clsRemuneracoes->Item(m_clsRemuneracoes->Find(l.Remuneracao, l.NumeroMov, l.IndiceMov));
        const QString remuneracao = l.Remuneracao;
        const qint32 numeroMov = l.NumeroMov;
        const qint16 indiceMov = l.IndiceMov;
        for (; i < linhas.size(); ++i) {
            const LinhaLida& row = linhas[i];
            if (row.NumeroMov != numeroMov || row.Remuneracao != remuneracao || row.IndiceMov != indiceMov)
                break;
            DescontosLinha(row, *rem, empregado, empresa);
        }
        for (LinhaFalta& f : m_run->gmvMovRecFaltas)
            if (f.CodigoRemuneracao == remuneracao && f.TempProcessada)
                f.Processada = true;
    }
    RetencaoAutonomos(calculaProporcionais);
    m_clsRemuneracoes->setDescontosAgrupados(std::make_shared<CCDescontos>());
    return true;
}

void CMovRec::RetencaoAplicada(qint32 trata, qint32 sujeito, bool repoeDinamico, Currency& taxa, Currency& valor,
                               RetencaoCorrente& corrente)
{
    const qint32 i = FindRetencaoDesconto(trata, sujeito);
    if (i == -1)
        return;
    LinhaRetencaoFixa& r = (sujeito == 1 ? RetencoesEmpregado : RetencoesInstituicao)[std::size_t(i)];
    if (repoeDinamico && r.Dinamico == 1)
        r.Aplicado = false;
    if (r.Aplicado) {
        taxa = Currency();
        valor = Currency();
        return;
    }
    Currency incidencia;
    GetRetencaoFixa(trata, sujeito, corrente.Taxa, corrente.Valor, incidencia, corrente.Dinamico);
    r.Aplicado = true;
}

void CMovRec::DescontosLinha(const LinhaLida& l, CRemuneracao& rem, RetencaoCorrente& empregado,
                             RetencaoCorrente& empresa)
{
    Currency be = rem.Valor();
    Currency bc = rem.Valor();
    // One deduction of the settings row: both sides computed from the bases
    // given, the withholding step on each, and the record when it has a code.
    const auto calcula = [&](const QString& trataTexto, const QString& codigo, bool proprio, const QString& descricao,
                             const QString& tipo, qint16 penhora, qint16 natureza) {
        // A blank code records nothing, so it must not use up a withholding.
        if (codigo.trimmed().isEmpty())
            return;
        const qint32 td = valorNumerico(trataTexto);
        PedidoBaseIncid p;
        p.TrataDesconto = td;
        p.Remuneracao = l.Remuneracao;
        p.TrataAutonomo = l.TrataAutonomo != 0;
        p.LinhaIRSProporcional = l.IRSProporcional != 0;
        p.IncidenciaLinha = l.IncidenciaRemunDesconto;
        p.NumeroMov = rem.NumeroMov();
        p.IndiceMov = rem.IndiceMov();
        p.CalculaProporcionais = proprio && l.CalculaProporcionaisAutonomos == 1;
        p.CheckCampoProcessada = proprio;
        p.InstSegSocial = proprio ? l.InstSegSocial : QString();
        // Each side starts from the base its previous computation left.
        const auto lado = [&](qint32 sujeito, Currency& base, RetencaoCorrente& corrente) {
            BaseIncid r;
            p.Sujeito = sujeito;
            p.Incidencia = base;
            r.Incidencia = base;
            GetBaseIncidTrataDesconto(p, r);
            base = r.Incidencia;
            if (r.RetencaoFixa)
                RetencaoAplicada(td, sujeito, proprio, r.Taxa, r.Valor, corrente);
            return r;
        };
        const BaseIncid e = lado(1, be, empregado);
        const BaseIncid c = lado(0, bc, empresa);
        clsDescontosRemuneracao = rem.Descontos();
        rem.Descontos()->add(td, codigo, descricao, nomeTratamento(trataTexto, OpcTrataDescontos), tipo, e.Incidencia, e.Taxa, e.Valor, e.RetencaoFixa ? 1 : 0, QString::number(empregado.Dinamico),
                             empregado.Taxa, empregado.Valor, c.Incidencia, c.Taxa, c.Valor,
                             Currency(c.RetencaoFixa ? 1 : 0), empresa.Taxa, Currency(empresa.Dinamico), empresa.Valor,
                             l.NumRegistoMovRecDescontos, l.ChaveRectro, 0, 0, QString(), penhora, natureza, QString(),
                             QString());
    };
    calcula(l.TrataDesconto, l.Desconto, true, l.DescDesconto, l.TipoDesconto, l.Penhora_TipoLim, l.Natureza);
    calcula(l.TrataOutroDesconto, l.OutroDesconto, false, l.DescricaoOutroDesconto, l.TipoOutroDesconto, 0, 0);
}

void CMovRec::RetencaoAutonomos(qint16 calculaProporcionais)
{
    CCTotalizador totais;
    const auto codigoDe = [](const CRemuneracao& r) {
        return gEDiv().Zerar(QString::number(r.TrataRemune()), qint16(2), QStringLiteral("0"));
    };
    for (const auto& r : *m_clsRemuneracoes) {
        if (r->TrataAutonomo() != 1 || r->JuntaAutonomos() != 1)
            continue;
        const QString codigo = codigoDe(*r);
        const qint32 pos = totais.Find(codigo);
        const bool proporcional = calculaProporcionais != 0 && r->IRSProporcional() != 0;
        const QString marca = QStringLiteral("|") + r->Remuneracao() + QStringLiteral("|");
        if (pos == -1) {
            auto t = totais.add(codigo, QString(), QString(), proporcional ? r->IncidenciaRemunDesconto() : r->Valor(),
                                Currency(), Currency(), Currency(), Currency(), Currency(), QString());
            if (proporcional)
                t->setLista(marca + QStringLiteral(";"));
            continue;
        }
        const auto t = totais.Item(pos);
        if (!proporcional) {
            t->setTotal1(t->Total1() + r->Valor());
        } else if (!t->Lista().contains(marca)) {
            t->setTotal1(t->Total1() + r->IncidenciaRemunDesconto());
            t->setLista(t->Lista() + marca + QStringLiteral(";"));
        }
    }
    if (totais.Count() == 0)
        return;
    for (const auto& t : totais) {
        Currency taxa, valorFixo, incidencia;
        qint16 dinamico = 0;
        if (GetRetencaoFixa(0, 1, taxa, valorFixo, incidencia, dinamico) != 1) {
            qint32 sujeito = 1;
            taxa = GetTaxaIRS(TipoMapaIRS, AnoTabelaIRS.isEmpty() ? AnoProc : AnoTabelaIRS, sujeito, TabelaIRS,
                              t->Total1(), NumeroDepend, TitulRendim, EstadoCivil, MediaRendimentosAnuais);
        }
        t->setTotal2(taxa);
    }
    qint32 tipoArred3 = 1;
    qint32 parcTot3 = 0;
    bool arredLido = false;
    const qint32 casas = gSession().NumDecDescontos;
    for (const auto& r : *m_clsRemuneracoes) {
        const bool escolhida = calculaProporcionais != 0 ? (r->TrataAutonomo() == 1 && r->JuntaAutonomos() == 1)
                                                         : (r->IRSProporcional() == 0 && r->JuntaAutonomos() == 1);
        const qint32 pos = escolhida ? totais.Find(codigoDe(*r)) : -1;
        if (pos == -1 || !r->Descontos())
            continue;
        const Currency taxa = totais.Item(pos)->Total2();
        Currency ve, vc, ie, ic;
        for (const auto& d : *r->Descontos()) {
            if (d->TrataDesconto() != 0)
                continue;
            ve = produtoDividido(d->IncidenciaEmpregado(), taxa, 100);
            d->setValorEmpregado(ve);
            d->setTaxaEmpregado(taxa);
            ie = d->IncidenciaEmpregado();
            vc = produtoDividido(d->IncidenciaEmpresa(), taxa, 100);
            d->setValorEmpresa(vc);
            d->setTaxaEmpresa(taxa);
            ic = d->IncidenciaEmpresa();
        }
        for (const auto& d : *r->Descontos()) {
            if (!((ve != Currency() && d->TrataDesconto() == 3) || vc != Currency()))
                continue;
            if (!arredLido) {
                TipoArredDescontoPeriodo(3, tipoArred3, parcTot3, nullptr);
                arredLido = true;
            }
            d->setIncidenciaEmpregado(ie - ve);
            d->setValorEmpregado(gEDiv().ArredondaVal(produtoDividido(d->IncidenciaEmpregado(), d->TaxaEmpregado(), 100),
                                                      casas, tipoArred3));
            d->setIncidenciaEmpresa(ic - vc);
            d->setValorEmpresa(produtoDividido(d->IncidenciaEmpresa(), d->TaxaEmpresa(), 100));
        }
    }
}
