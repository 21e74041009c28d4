#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/condicoes_desconto.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("LoadDescontos");

// The processing list in parts, trimmed; a list closed by ";" ends with an
// empty part.
QStringList partesLista(const QString& lista)
{
    QVariantList partes;
    gEDiv().FastStripString(lista, QStringLiteral(";"), partes);
    QStringList out;
    for (const QVariant& v : partes)
        out << v.toString().trimmed();
    return out;
}

Currency limiteDesconto(const LinhaDescontoFixo& l, Currency lim, Currency quantidade, Currency remuneracoes,
                        Currency vencimentoBase)
{
    if (l.TipoLimite == QLatin1String("P")) {
        if (l.AplicLimite == QLatin1String("0") || l.AplicLimite == QLatin1String("1"))
            return produtoDividido(remuneracoes, lim, 100);
        if (l.AplicLimite == QLatin1String("2"))
            return produtoDividido(vencimentoBase, lim, 100);
        return Currency();
    }
    if (l.AplicLimite == QLatin1String("0"))
        return l.TrataLimite == 0 ? lim : Currency::checkedMul(lim, quantidade).value_or(Currency());
    if (l.AplicLimite == QLatin1String("1"))
        return remuneracoes;
    if (l.AplicLimite == QLatin1String("2"))
        return vencimentoBase;
    return Currency();
}

// One side: a fixed value when it has one, else its rate on the base.
Calculo ladoDesconto(const QString& condicoes, Currency base, Currency limite, Currency valor, Currency taxa)
{
    return aplicaCondicao(condicoes, base, limite, taxa, valor, valor != Currency(), true, Currency(1));
}

}  // namespace

Currency CMovRec::GetValorBaseLimite(qint32 TrataDesconto, const QString& ListaTrata, bool DescontaFaltas,
                                     bool ContaUmaVez, bool FiltraAutonomo, qint16 ValorAutonomo)
{
    QVariantList partes;
    gEDiv().StripString(ListaTrata, QStringLiteral(";"), partes);
    Currency total;
    // The text after the last ";" is no code.
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        const qint32 k = valorNumerico(partes[i].toString());
        Currency faltas;
        if (DescontaFaltas) {
            qint32 dias = 0;
            faltas = GetValorFaltas(QString(), false, k, true, dias, false, 1, false, false, false, TrataDesconto);
        }
        total += GetValoresRemuneracoesEmpregadoComFiltProc(k, ContaUmaVez ? 1 : 0, FiltraAutonomo ? 1 : 0,
                                                             ValorAutonomo)
                 - faltas;
    }
    return total;
}

Currency CMovRec::BaseDescontoFixo(const LinhaDescontoFixo& l, Currency incidencia17, Currency ValorFaltas,
                                   Currency ValorFaltasTipo1, Currency& ValorRemuneracoes, bool copia,
                                   QString& condicoes)
{
    condicoes = l.CondicoesDesconto;
    if (l.Proveniencia == 17) {
        condicoes = QStringLiteral("SL");
        return incidencia17;
    }
    const QStringList partes = partesLista(ListaProcessamentos);
    const bool comLista = !ListaProcessamentos.trimmed().isEmpty();
    const QString& ti = l.TipoIncidencia;
    const bool liquida = l.IncideFalta == QLatin1String("L");
    const auto faltasDe = [&](const QString& remuneracao, qint32 trata) {
        qint32 dias = 0;
        return GetValorFaltas(remuneracao, false, trata, true, dias, false, 1, false, false, false, -1);
    };
    if (!liquida) {
        if ((l.Proveniencia == 14 || l.Proveniencia == 12) && ti == QLatin1String("C"))
            return GetValoresRemuneracoesEmpregadoProveniencia(13, QString(), 0);
        if ((l.Proveniencia == 14 || l.Proveniencia == 12) && ti == QLatin1String("U"))
            return GetValorBaseLimite(l.TrataDesconto, l.TrataIncidencia, false, l.Proveniencia == 12, false, 0);
        return ValorRemuneracoes;
    }
    if (l.Proveniencia == 12) {
        if (ti == QLatin1String("C"))
            return GetValoresRemuneracoesEmpregadoProveniencia(13, QString(), 0) - ValorFaltasTipo1;
        if (ti == QLatin1String("U"))
            return GetValorBaseLimite(l.TrataDesconto, l.TrataIncidencia, true, true, false, 0);
        return ValorRemuneracoes - ValorFaltas;
    }
    if (l.Proveniencia != 14)
        return ValorRemuneracoes - ValorFaltas;
    if (ti == QLatin1String("C")) {
        if (!comLista)
            return GetValoresRemuneracoesEmpregadoProveniencia(13, QString(), 0) - ValorFaltasTipo1;
        Currency soma;
        for (const QString& p : partes)
            if (!p.isEmpty())
                soma += GetValoresRemuneracoesEmpregadoProveniencia(13, p, 1);
        return soma;
    }
    if (ti == QLatin1String("U")) {
        if (copia)
            return GetValorBaseLimite(l.TrataDesconto, l.TrataIncidencia, true, false, true,
                                      l.Penhora_TrataRemOrigem != -1 ? 1 : 0);
        return GetValorBaseLimite(l.TrataDesconto, l.TrataIncidencia, true, false, false, 0);
    }
    if (ti != QLatin1String("T"))
        return ValorRemuneracoes - ValorFaltas;
    Currency base;
    if (comLista) {
        for (const QString& p : partes)
            if (!p.isEmpty())
                base += GetValoresRemuneracoesEmpregado(-1, p, QString());
        ValorRemuneracoes = base;
    } else {
        base = ValorRemuneracoes - ValorFaltas;
    }
    if (!copia || l.Penhora_TipoLim <= 0 || l.Penhora_TrataAutonomo != 1)
        return base;

    // A garnishment copy bears on its own remuneration lines, net of their absences.
    QStringList codigos;
    for (const QString& p : partes)
        if (!p.isEmpty())
            codigos << p;
    base = Currency();
    const qint32 t = l.Penhora_TrataRemOrigem;
    if (t == -1) {
        ResetFaltas(false);
        if (codigos.isEmpty())
            codigos << QString();
        for (const QString& p : codigos) {
            // Each treatment's total once, each remuneration's absences once.
            QList<qint32> tratamentos;
            for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE) {
                if (r.TrataAutonomo != 0)
                    continue;
                if (!tratamentos.contains(r.TrataRemune)) {
                    tratamentos << r.TrataRemune;
                    base += GetValoresRemuneracoesEmpregado(r.TrataRemune, p, QString());
                }
                base -= faltasDe(r.Remuneracao, -1);
            }
        }
    } else if (codigos.isEmpty()) {
        base = GetValoresRemuneracoesEmpregado(t, QString(), QString()) - faltasDe(QString(), t);
    } else {
        ResetFaltas(false);
        for (const QString& p : codigos)
            base += GetValoresRemuneracoesEmpregado(t, QString(), p) - faltasDe(QString(), t);
    }
    return base;
}

void CMovRec::CalculaLimiteDesconto(LinhaDescontoFixo& Linha, Currency ValorFaltas, Currency ValorFaltasTipo1,
                                    Currency& ValorRemuneracoes, Currency ValorVencimentoBase)
{
    clsTotalizador = std::make_shared<CCTotalizador>();
    if (Linha.TipoDesconto == QLatin1String("V")) {
        Linha.Taxa = Currency();
        Linha.TaxaEmpresa = Currency();
    } else if (Linha.TipoDesconto == QLatin1String("P")) {
        Linha.Valor = Currency();
        Linha.ValorEmpresa = Currency();
    }
    const bool tipoValor = Linha.TipoDesconto == QLatin1String("V") || Linha.Proveniencia == 9;
    bool aplica = false;
    if (tipoValor || (Linha.TipoIncidencia == QLatin1String("U") && Linha.Proveniencia != 14))
        aplica = ListaProcessamentos.trimmed().isEmpty()
                 || partesLista(ListaProcessamentos).contains(Linha.Processamento.trimmed());
    else
        aplica = VerificaIncidenciaDesconto(ListaProcessamentos, Linha.Processamento, Linha.TipoDesconto,
                                            Linha.TipoIncidencia, Linha.TrataIncidencia);
    if (!aplica) {
        Linha.Valor = Linha.Incidencia = Linha.ValorEmpresa = Linha.IncidenciaEmpresa = Currency();
        return;
    }
    QString condicoes;
    const Currency base =
        BaseDescontoFixo(Linha, Linha.Incidencia, ValorFaltas, ValorFaltasTipo1, ValorRemuneracoes, true, condicoes);
    const Calculo e = ladoDesconto(
        condicoes, base,
        limiteDesconto(Linha, Linha.LimEmpregado, Linha.Quantidade, ValorRemuneracoes, ValorVencimentoBase),
        Linha.Valor, Linha.Taxa);
    const Calculo r = ladoDesconto(
        condicoes, base, limiteDesconto(Linha, Linha.LimEmpresa, Linha.Quantidade, ValorRemuneracoes, ValorVencimentoBase),
        Linha.ValorEmpresa, Linha.TaxaEmpresa);
    Linha.Valor = e.montante;
    Linha.Incidencia = e.usado;
    Linha.ValorEmpresa = r.montante;
    Linha.IncidenciaEmpresa = r.usado;
}

bool CMovRec::LoadDescontos()
{
    if (!DefinicoesLidas(kTitulo, true, false))
        return false;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    QVariantList params{CodigoEmpregado};
    const QString origem = QStringLiteral(
        "(SELECT %1 FROM %2 MRec WHERE MRec.IDRemunDesconto = 'R' AND MRec.ChaveRectro = SUBSTR(M.ChaveRectro, 1, 20) "
        "AND MRec.Ano = M.Ano AND MRec.Mes = M.Mes AND MRec.Empregado = M.Empregado ORDER BY MRec.NumRegisto LIMIT 1)");
    QString sql =
        QStringLiteral(
            "SELECT M.NumRegisto AS NumRegistoMovRec, M.Proveniencia AS proveniencia, "
            "COALESCE(M.ChaveRectro, '') AS ChaveRectro, COALESCE(M.Quantidade, 0) AS Quantidade, "
            "COALESCE(M.RemunDesconto, '') AS desconto, COALESCE(M.DescricaoRemunDesconto, '') AS descricao, "
            "M.DataMov AS datamov, COALESCE(M.Processamento, '') AS processamento, "
            "COALESCE(M.Observacoes, '') AS observacoes, COALESCE(M.Penhora_TipoLim, 0) AS Penhora_TipoLim, "
            "COALESCE(M.Penhora_TrataAutonomo, 0) AS Penhora_TrataAutonomo, "
            "COALESCE(M.Penhora_ProcParc, 0) AS Penhora_ProcParc, COALESCE(M.TrataRemunDesconto, '0') AS tratadesconto, "
            "COALESCE(D.TipoDesconto, '') AS tipodesconto, COALESCE(D.IncideFalta, '') AS incidefalta, "
            "COALESCE(D.TipoLimite, '') AS tipolimite, COALESCE(D.AplicLimite, '') AS apliclimite, "
            "COALESCE(D.TrataLimite, 0) AS TrataLimite, COALESCE(D.CondicoesDesconto, '') AS condicoesdesconto, "
            "COALESCE(D.PerEmpregado, 0) AS PercEmpregado, COALESCE(D.ValEmpregado * M.Quantidade, 0) AS ValorEmpregado, "
            "COALESCE(D.PerEmpresa, 0) AS PercEmpresa, COALESCE(D.ValEmpresa * M.Quantidade, 0) AS ValorEmpresa, "
            "COALESCE(D.LimEmpregado, 0) AS LimEmpregado, COALESCE(D.TipoIncidencia, '0') AS TipoIncidencia, "
            "COALESCE(D.TrataIncidencia, '') AS TrataIncidencia, COALESCE(D.NumRegisto, 0) AS NumRegistoMovRecDescontos, "
            "COALESCE(D.Natureza, 0) AS Natureza, COALESCE(M.NumeroMov, 0) AS NumeroMov, "
            "COALESCE(M.IndiceMov, 0) AS IndiceMov, COALESCE(M.MesRefere, 0) AS MesRefere, "
            "COALESCE(M.AnoRefere, '') AS AnoRefere, COALESCE(M.IncidenciaRemunDesconto, 0) AS IncidenciaRemunDesconto, "
            "COALESCE(M.IncidenciaDescontoEmpresa, 0) AS IncidenciaDescontoEmpresa, "
            "COALESCE(D.LimEmpresa, 0) AS LimEmpresa, COALESCE(D.Sujeito, '0') AS Sujeito, "
            "COALESCE(M.Estabelec, '') AS Estabelec, COALESCE(M.Departamento, '') AS Departamento, "
            "COALESCE(M.Seccao, '') AS Seccao, COALESCE(M.SubDivisao, '') AS SubDivisao, "
            "COALESCE(M.Retro_DescTrataAutonomo, ")
        + origem.arg(QStringLiteral("MRec.RemuneTrataAutonomo"), TabelaMovRec)
        + QStringLiteral(", 0) AS Retro_DescTrataAutonomo, COALESCE(M.Retro_DescTrataRemOrigem, ")
        + origem.arg(QStringLiteral("MRec.TrataRemunDesconto"), TabelaMovRec)
        + QStringLiteral(", '-1') AS Retro_DescTrataRemOrigem FROM ") + TabelaMovRec
        + QStringLiteral(" M INNER JOIN ") + TabelaMovRecDescontos
        + QStringLiteral(" D ON M.NumeroMov = D.NumeroMov AND D.Desconto = M.RemunDesconto AND D.Remuneracao = '' WHERE ")
        + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"));
    sql += CondicaoMovimento(FiltroProveniencia, *c, &params);
    sql += PeriodoSql(*c, &params);
    sql += QStringLiteral(" AND M.IDRemunDesconto = 'D' ORDER BY M.TrataRemunDesconto, M.AnoRefere, M.MesRefere, M.NumRegisto");
    db::Recordset rs = c->query(sql, params);
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }

    qint32 dias = 0;
    const Currency valorFaltas = GetValorFaltas(QString(), false, -1, true, dias, false, 1, false, false, false, -1);
    const Currency valorFaltasTipo1 = GetValorFaltas(QString(), false, -1, true, dias, true, 1, false, true, false, -1);
    Currency valorRemuneracoes = GetValoresRemuneracoesEmpregado(-1, QString(), ListaProcessamentos);
    const Currency valorVencimentoBase = GetValoresRemuneracoesEmpregado(0, QString(), ListaProcessamentos);

    clsTotalizador = std::make_shared<CCTotalizador>();
    const QStringList partes = partesLista(ListaProcessamentos);
    const bool comLista = !ListaProcessamentos.trimmed().isEmpty();
    WorkTable<LinhaDescontoFixo>& tabela = m_run->gmvDescontosFixos;
    tabela.clear();
    bool primeira = true;
    QString grupo;
    const SessionValues& s = gSession();
    for (; !rs.eof(); rs.moveNext()) {
        LinhaDescontoFixo l;
        l.Desconto = texto(rs, "desconto");
        l.TrataDesconto = valorNumerico(texto(rs, "tratadesconto"));
        l.Proveniencia = inteiro(rs, "proveniencia");
        l.TipoDesconto = l.Proveniencia == 9 ? QStringLiteral("V") : texto(rs, "tipodesconto");
        l.Processamento = texto(rs, "processamento");
        l.TipoIncidencia = texto(rs, "TipoIncidencia");
        l.TrataIncidencia = texto(rs, "TrataIncidencia");
        l.IncideFalta = texto(rs, "incidefalta");
        l.CondicoesDesconto = texto(rs, "condicoesdesconto");
        l.TipoLimite = texto(rs, "tipolimite");
        l.AplicLimite = texto(rs, "apliclimite");
        l.TrataLimite = qint16(inteiro(rs, "TrataLimite"));
        l.LimEmpregado = valor(rs, "LimEmpregado");
        l.LimEmpresa = valor(rs, "LimEmpresa");
        l.Quantidade = valor(rs, "Quantidade");
        l.Penhora_TipoLim = qint16(inteiro(rs, "Penhora_TipoLim"));
        l.Penhora_TrataAutonomo = qint16(inteiro(rs, "Penhora_TrataAutonomo"));
        l.Penhora_ProcParc = qint16(inteiro(rs, "Penhora_ProcParc"));
        l.Penhora_TrataRemOrigem = -1;
        l.Sujeito = qint16(valorNumerico(texto(rs, "Sujeito")));
        const qint32 numRegisto = inteiro(rs, "NumRegistoMovRec");
        const QString chaveGrupo = texto(rs, "tratadesconto") + texto(rs, "AnoRefere") + texto(rs, "MesRefere");
        if (chaveGrupo != grupo) {
            grupo = chaveGrupo;
            clsTotalizador = std::make_shared<CCTotalizador>();
        }
        const bool tipoValor = l.TipoDesconto == QLatin1String("V");
        const bool aplica = (tipoValor || (l.TipoIncidencia == QLatin1String("U") && l.Proveniencia != 14))
                                ? (!comLista || partes.contains(l.Processamento.trimmed()))
                                : VerificaIncidenciaDesconto(ListaProcessamentos, l.Processamento, l.TipoDesconto,
                                                             l.TipoIncidencia, l.TrataIncidencia);
        if (!aplica)
            continue;
        const Currency incidenciaRemun = valor(rs, "IncidenciaRemunDesconto");
        const Currency incidenciaEmpresa = valor(rs, "IncidenciaDescontoEmpresa");
        QString condicoes;
        const Currency base = BaseDescontoFixo(l, incidenciaRemun, valorFaltas, valorFaltasTipo1, valorRemuneracoes,
                                               false, condicoes);
        const Currency percEmpregado = valor(rs, "PercEmpregado");
        const Currency percEmpresa = valor(rs, "PercEmpresa");
        Calculo e = ladoDesconto(
            condicoes, base, limiteDesconto(l, l.LimEmpregado, l.Quantidade, valorRemuneracoes, valorVencimentoBase),
            valor(rs, "ValorEmpregado"), percEmpregado);
        Calculo r = ladoDesconto(
            condicoes, base, limiteDesconto(l, l.LimEmpresa, l.Quantidade, valorRemuneracoes, valorVencimentoBase),
            valor(rs, "ValorEmpresa"), percEmpresa);
        if (l.Sujeito < 1)
            e = Calculo{};
        if (l.Sujeito == 1)
            r = Calculo{};
        const qint32 td = l.TrataDesconto;
        const bool fica = e.montante != Currency() || r.montante != Currency() || (l.Proveniencia == 9 && td >= 50)
                          || (l.Proveniencia == 19 && td >= 50 && incidenciaRemun + incidenciaEmpresa != Currency())
                          || td == 31 || td == 81 || (td == 15 && l.Penhora_TipoLim != 0);
        if (!fica) {
            if (!comLista || partes.contains(l.Processamento.trimmed()))
                NumRegistosMovRec.push_back(numRegisto);
            continue;
        }
        l.DescricaoTrataDesconto = nomeTratamento(texto(rs, "tratadesconto"), OpcTrataDescontos);
        l.DescricaoDesconto = texto(rs, "descricao");
        l.Incidencia = td >= 50 ? incidenciaRemun : e.usado;
        l.IncidenciaEmpresa = td >= 50 ? incidenciaEmpresa : r.usado;
        l.DataMov = textoData(rs.field(QStringLiteral("datamov")));
        l.Observacao = texto(rs, "observacoes");
        l.ChaveRectro = texto(rs, "ChaveRectro");
        l.NumRegistoMovRec = numRegisto;
        l.NumRegistoMovRecDescontos = inteiro(rs, "NumRegistoMovRecDescontos");
        l.NumeroMov = inteiro(rs, "NumeroMov");
        l.IndiceMov = inteiro(rs, "IndiceMov");
        l.MesRefere = qint16(inteiro(rs, "MesRefere"));
        l.AnoRefere = texto(rs, "AnoRefere");
        l.Estabelecimento = texto(rs, "Estabelec");
        l.Departamento = texto(rs, "Departamento");
        l.Seccao = texto(rs, "Seccao");
        l.SubDivisao = texto(rs, "SubDivisao");
        l.Natureza = qint16(inteiro(rs, "Natureza"));
        const bool retro = td == 50 || td == 81;
        l.RetroTrataAutonomo = retro ? qint16(inteiro(rs, "Retro_DescTrataAutonomo")) : qint16(0);
        l.RetroTrataRemOrigem = retro ? valorNumerico(texto(rs, "Retro_DescTrataRemOrigem")) : -1;
        if (l.TipoDesconto == QLatin1String("P")) {
            l.Taxa = percEmpregado;
            l.Valor = e.montante;
            l.TaxaEmpresa = percEmpresa;
            l.ValorEmpresa = r.montante;
        } else if (tipoValor) {
            l.Valor = e.montante;
            l.ValorEmpresa = r.montante;
            l.Taxa = e.usado == Currency() ? Currency() : produtoDividido(Currency(100), e.montante, e.usado.toDouble());
            l.TaxaEmpresa =
                r.usado == Currency() ? Currency() : produtoDividido(Currency(100), r.montante, r.usado.toDouble());
        }
        qint32 tipoArred = 1;
        qint32 parcTot = 1;
        TipoArredDescontoPeriodo(td, tipoArred, parcTot, nullptr);
        if (parcTot == 0) {
            l.ValorEmpresa = gEDiv().ArredondaVal(l.ValorEmpresa, s.NumDecDescontos, tipoArred);
            l.Valor = gEDiv().ArredondaVal(l.Valor, s.NumDecDescontos, tipoArred);
        }
        tabela.next(primeira) = l;
        primeira = false;
    }
    rs.close();

    // Garnishments split per independent-worker treatment, plus one copy for
    // the ordinary lines.
    std::vector<LinhaDescontoFixo> penhoras;
    std::vector<LinhaDescontoFixo> outras;
    if (!primeira) {
        for (const LinhaDescontoFixo& l : tabela) {
            if (l.TipoDesconto == QLatin1String("P") && l.Penhora_TipoLim > 0 && l.Penhora_TrataAutonomo > 0)
                penhoras.push_back(l);
            else
                outras.push_back(l);
        }
    }
    bool haAutonomos = false;
    for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE)
        haAutonomos = haAutonomos || r.TrataAutonomo == 1;
    if (penhoras.empty() || !haAutonomos)
        return true;
    tabela.clear();
    bool primeiraOutra = true;
    for (const LinhaDescontoFixo& l : outras) {
        tabela.next(primeiraOutra) = l;
        primeiraOutra = false;
    }
    for (const LinhaDescontoFixo& g : penhoras) {
        for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE) {
            const qint32 t = r.TrataAutonomo == 1 ? r.TrataRemune : -1;
            bool existe = false;
            for (const LinhaDescontoFixo& x : tabela)
                existe = existe
                         || (x.TrataDesconto == g.TrataDesconto && x.Penhora_TipoLim == g.Penhora_TipoLim
                             && x.Penhora_TrataAutonomo == g.Penhora_TrataAutonomo && x.Penhora_TrataRemOrigem == t);
            if (existe)
                continue;
            LinhaDescontoFixo& copia = tabela.append();
            copia = g;
            copia.Penhora_TrataRemOrigem = t;
            CalculaLimiteDesconto(copia, valorFaltas, valorFaltasTipo1, valorRemuneracoes, valorVencimentoBase);
        }
    }
    return true;
}
