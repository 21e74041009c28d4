#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/condicoes_desconto.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("GetBaseIncidTrataDesconto");

Currency maior0(Currency v) { return v > Currency() ? v : Currency(); }

Currency divide(Currency a, Currency b)
{
    return b == Currency() ? Currency() : Currency::fromDouble(a.toDouble() / b.toDouble()).value_or(Currency());
}

// The limit base of a setting: the limit itself, or what it applies to.
Currency baseLimite(bool percentagem, const QString& aplic, Currency lim, Currency inc, Currency total, Currency base0,
                    Currency anterior, bool aceitaCatorze)
{
    Currency alvo;
    if (aplic == QLatin1String("0"))
        alvo = percentagem ? inc : lim;
    else if (aplic == QLatin1String("1"))
        alvo = total;
    else if (aplic == QLatin1String("2"))
        alvo = base0;
    else if (aplic == QLatin1String("3") && aceitaCatorze)
        alvo = produtoDividido(base0, Currency(14), 12);
    else
        return anterior;
    return percentagem ? produtoDividido(alvo, lim, 100) : alvo;
}

}  // namespace

Currency ValorFaltasLimitePorUnidade(const LinhaFaltasPorUnidade& l, FaltasPorUnidade& estado)
{
    Currency abs = l.Faltas;
    if (l.Condicoes == QLatin1String("XL") && l.TipoVal == 1 && l.TipoQuantidade == 2) {
        if (l.ValorParcial != Currency()) {
            const Currency pago = maior0(abs - l.ValorParcial);
            estado.Guardado = maior0((l.IncidenciaParcial - l.ValorParcial) - l.LimiteLado);
            return pago + estado.Guardado;
        }
        const Currency nd = l.NumDias;
        const Currency ndtm = l.DiasTrabalhoMensal;
        Currency porDia;
        if (ndtm == nd || nd < ndtm) {
            // Below a month's days the scaled limit must be current for the
            // bounded difference below.
            if (ndtm != nd)
                estado.LimiteDiario = produtoDividido(l.LimiteLado, l.QuantidadeCadastro, ndtm.toDouble());
            porDia = divide(abs, nd);
        } else {
            porDia = divide(abs, produtoDividido(l.QuantidadeCadastro, nd, ndtm.toDouble()));
        }
        const Currency e = nd < ndtm ? maior0(porDia - estado.LimiteDiario) : porDia - l.LimiteLado;
        const std::optional<Currency> total = Currency::checkedMul(e, nd);
        abs = gEDiv().ArredondaVal(total.value_or(Currency()), gSession().NumDecRemune, 1);
        estado.Guardado = abs;
        return abs;
    }
    if (l.Condicoes == QLatin1String("XL")) {
        estado.Guardado = abs;
        if (l.ValorParcial != Currency()) {
            const Currency pago = maior0(abs - l.ValorParcial);
            estado.Guardado = maior0((l.IncidenciaParcial - l.ValorParcial) - l.LimiteEmpregado);
            return pago + estado.Guardado;
        }
        const Currency porUnidade = divide(abs, l.Quantidade);
        const Currency e = porUnidade - l.LimiteEmpregado > Currency() ? porUnidade - l.LimiteEmpregado : porUnidade;
        return Currency::checkedMul(e, l.Quantidade).value_or(Currency());
    }
    if (l.Quantidade == Currency())
        return abs;
    const double porUnidade = abs.toDouble() / l.Quantidade.toDouble();
    return Currency::fromDouble(std::abs((porUnidade - l.LimiteEmpregado.toDouble()) * l.Quantidade.toDouble()))
        .value_or(Currency());
}

qint32 CMovRec::FindChaveColeccao(const QString& chave, const QStringList& chaves)
{
    const QString procurada = chave.trimmed();
    for (qsizetype i = 0; i < chaves.size(); ++i)
        if (chaves[i].trimmed() == procurada)
            return qint32(i + 1);
    return 0;
}

void CMovRec::TipoArredDescontoPeriodo(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, db::Connection* c)
{
    // Asked for many times per computation: the answers of the current
    // employee and period are kept by treatment.
    if (ArredDoPeriodoMes != MesProc || ArredDoPeriodoAno != AnoProc || ArredDoPeriodoDe != CodigoEmpregado) {
        ArredDoPeriodo.clear();
        ArredDoPeriodoMes = MesProc;
        ArredDoPeriodoAno = AnoProc;
        ArredDoPeriodoDe = CodigoEmpregado;
    } else if (const auto f = ArredDoPeriodo.find(trataDesconto); f != ArredDoPeriodo.end()) {
        tipoArred = f->second.first;
        parcTot = f->second.second;
        return;
    }
    ProcuraTipoArredDesconto(trataDesconto, tipoArred, parcTot, c);
    ArredDoPeriodo[trataDesconto] = {tipoArred, parcTot};
}

void CMovRec::ProcuraTipoArredDesconto(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, db::Connection* c)
{
    const QString mes = QString::number(MesProc);
    const QString chave = QString::number(trataDesconto) + u'|' + AnoProc + u'|' + mes + u'|' + CodigoEmpregado;
    const auto it = TiposArredDesconto.find(chave);
    if (it != TiposArredDesconto.end()) {
        tipoArred = it->second.first;
        parcTot = it->second.second;
        return;
    }
    // Within a computation run the rules that do not depend on the employee
    // (all but income tax's) are asked once per month.
    const qint32 base = trataDesconto >= 50 ? trataDesconto - 50 : trataDesconto;
    const QString geral = QString::number(trataDesconto) + u'|' + AnoProc + u'|' + mes;
    if (EmProcessamento && base != 0) {
        const auto r = RegrasArredRun.find(geral);
        if (r != RegrasArredRun.end()) {
            tipoArred = r->second.first;
            parcTot = r->second.second;
            TiposArredDesconto[chave] = r->second;
            return;
        }
    }
    // The employee's own mode is read from the run's movements, on its connection.
    if (!c)
        c = LigacaoEmpresa();
    const QString movimentos = c && !TabelaMovRec.isEmpty() ? TabelaMovRec : QStringLiteral("MovRec");
    // Income tax within a computation: the month's rule on the run's own
    // configuration connection, the employee's mode from the line the tax
    // data came from. Anything else, or a failure, takes the general road,
    // which also shows the failure.
    if (EmProcessamento && base == 0 && ModoArredIRSLido && c && AnoProc.size() <= 4
        && ModoArredIRSDe == CodigoEmpregado + u'|' + AnoProc + u'|' + mes) {
        db::Connection* config = ConnConfig && ConnConfig->isOpen() ? ConnConfig : nullptr;
        std::map<qint32, std::pair<qint32, qint32>> regras;
        if (config && LerRegrasArredDescontos(*config, mes, AnoProc, regras, nullptr)) {
            const auto regra = regras.find(base);
            tipoArred = regra == regras.end() ? 1 : (ModoArredIRS != -1 ? ModoArredIRS : regra->second.first);
            parcTot = regra == regras.end() ? 1 : regra->second.second;
            TiposArredDesconto[chave] = {tipoArred, parcTot};
            return;
        }
    }
    GetTipoArredDesconto(trataDesconto, tipoArred, parcTot, mes, AnoProc, CodigoEmpregado, false, c, movimentos);
    TiposArredDesconto[chave] = {tipoArred, parcTot};
    if (EmProcessamento && base != 0)
        RegrasArredRun[geral] = {tipoArred, parcTot};
}

const std::vector<CMovRec::LinhaIncidencia>* CMovRec::LinhasIncidencia(db::Connection& ligacao)
{
    // Every request of one computation reads the same lines until the run
    // writes the movement tables or sets another period: they are read once
    // and filtered by the caller.
    if (!LinhasRemuneracaoValidas() && !LeLinhasRemuneracao(ligacao, kTitulo))
        return nullptr;
    return &LinhasIncidenciaGuardadas;
}

bool CMovRec::GetBaseIncidTrataDesconto(const PedidoBaseIncid& p, BaseIncid& r)
{
    if (!ConnGeral) {
        UserPrompt::current().message(QStringLiteral("A conecção (Geral) não está aberta !"), kTitulo,
                                      UserPrompt::Icon::Critical);
        return false;
    }
    if (!DefinicoesLidas(kTitulo, true, false))
        return false;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const SessionValues& s = gSession();
    const Currency total = GetValoresRemuneracoesEmpregado(-1, QString(), QString());
    const Currency base0 = GetValoresRemuneracoesEmpregado(0, QString(), QString());
    const QString t2 = gEDiv().Zerar(QString::number(p.TrataDesconto), qint16(2));
    const QString lado = QString::number(p.Sujeito);
    qint32 tipoArred = 1;
    qint32 parcTot = 1;
    TipoArredDescontoPeriodo(p.TrataDesconto, tipoArred, parcTot, c);
    QStringList incluir;
    if (!ListaProcessamentos.trimmed().isEmpty()) {
        QVariantList partes;
        gEDiv().StripString(ListaProcessamentos, QStringLiteral(";"), partes);
        for (const QVariant& v : partes)
            incluir << v.toString().trimmed();
    }

    Currency taxaIRS;
    if (p.TrataAutonomo) {
        if (p.TrataDesconto == 0 || p.TrataDesconto == 3) {
            qint32 sujeito = p.Sujeito;
            const Currency base = p.LinhaIRSProporcional && p.CalculaProporcionais ? p.IncidenciaLinha : p.Incidencia;
            taxaIRS = GetTaxaIRS(TipoMapaIRS, AnoTabelaIRS.isEmpty() ? AnoProc : AnoTabelaIRS, sujeito, TabelaIRS, base,
                                 NumeroDepend, TitulRendim, EstadoCivil, MediaRendimentosAnuais);
        }
    } else {
        taxaIRS = p.Sujeito == 1 ? TaxaIRSEmpregado : (p.Sujeito == 0 ? TaxaIRSEmpresa : Currency());
    }

    const std::vector<LinhaIncidencia>* todas = LinhasIncidencia(*c);
    if (!todas)
        return false;
    // The request's own conditions, as the statement once put them.
    std::vector<const LinhaIncidencia*> linhas;
    linhas.reserve(todas->size());
    for (const LinhaIncidencia& li : *todas) {
        if (li.trataoutrodesconto != t2 && li.tratadesconto != t2)
            continue;
        if (!p.Remuneracao.isEmpty() && li.remuneracao != p.Remuneracao)
            continue;
        if (!p.TrataAutonomo && li.remunetrataautonomo == 1)
            continue;
        if (p.NumeroMov != 0 && li.numeromov != p.NumeroMov)
            continue;
        if (p.IndiceMov != -1 && (li.indiceMovNulo || li.indicemov != p.IndiceMov))
            continue;
        linhas.push_back(&li);
    }

    Currency incidenciaTotal;
    Currency montanteTotal;
    Currency faltasTotal;
    QStringList chaves;
    CCTotalizador tratamentos;
    QString modo;
    qint16 dinamico = 0;
    Currency lb;
    Currency taxa;
    FaltasPorUnidade porUnidade;
    bool primeiraLida = true;
    const bool ladoEmpresa = lado == QLatin1String("0");
    const auto fora = [&](const QString& sujeitoLinha) {
        return (lado == QLatin1String("0") && sujeitoLinha == QLatin1String("1"))
               || (lado == QLatin1String("1") && sujeitoLinha == QLatin1String("0"));
    };
    qint32 n = 0;
    for (const LinhaIncidencia* linha : linhas) {
        const LinhaIncidencia& li = *linha;
        ++n;
        const auto chave = [&](const QString& trata) {
            return li.remuneracao + gEDiv().Zerar(trata, qint16(2))
                   + gEDiv().Zerar(QString::number(li.numeromov), qint16(10))
                   + gEDiv().Zerar(QString::number(li.indicemov), qint16(5));
        };
        if (fora(li.sujeito))
            continue;
        if (!incluir.isEmpty() && !incluir.contains(li.processamento.trimmed()))
            continue;
        if (p.CheckCampoProcessada && primeiraLida)
            ResetFaltas(true);
        primeiraLida = false;

        const QString condicoes = li.condicoesdesconto;
        const QString tipoLimite = li.tipolimite;
        const qint32 trataLimite = li.tratalimite;
        const Currency quantidade = li.quantidade;
        Currency dias, qtdFaltas, valPercent, qtdPercent, incPercent;
        Currency abs = GetValorFaltasEspecial(li.remuneracao, false, -1, true, dias, p.TrataDesconto, 1,
                                              p.IgnoraFaltasNaoAfectaTaxaIRS, p.CheckCampoProcessada, p.InstSegSocial,
                                              qtdFaltas, valPercent, qtdPercent, incPercent);
        if (abs > Currency() && condicoes != QLatin1String("SL") && tipoLimite == QLatin1String("V") && trataLimite == 1
            && qtdFaltas > Currency()) {
            LinhaFaltasPorUnidade l;
            l.Faltas = abs;
            l.Quantidade = qtdFaltas;
            l.NumDias = dias;
            l.ValorParcial = valPercent;
            l.IncidenciaParcial = incPercent;
            l.Condicoes = condicoes;
            l.TipoVal = li.cadastro_tipoval;
            l.TipoQuantidade = li.cadastro_tipoquantidade;
            l.QuantidadeCadastro = li.cadastro_quantidade;
            l.DiasTrabalhoMensal = li.numdiastrabalhomensal;
            l.LimiteEmpregado = li.limempregado;
            l.LimiteLado = p.Sujeito == 1 ? l.LimiteEmpregado : li.limempresa;
            abs = ValorFaltasLimitePorUnidade(l, porUnidade);
        }

        Currency v = Currency::checkedMul(li.valremundesconto, quantidade).value_or(Currency());
        if (p.TrataDesconto == 0 && p.IRSProporcional && li.irsproporcional == 1) {
            const QString trataRemune = li.trataremundesconto;
            if (tratamentos.Find(trataRemune) != -1)
                continue;
            v = li.incidenciaremundesconto;
            tratamentos.add(trataRemune, QString(), QString(), Currency(), Currency(), Currency(), Currency(),
                            Currency(), Currency(), QString());
        }
        Currency inc = li.incidefalta == QLatin1String("L") ? v - abs : v;
        inc = gEDiv().ArredondaVal(inc, s.NumDecRemune, 1);

        Currency lim = (ladoEmpresa ? li.limempresa : li.limempregado);
        if (tipoLimite != QLatin1String("P") && trataLimite == 1)
            lim = Currency::checkedMul(lim, quantidade).value_or(Currency());
        lim = gEDiv().ArredondaVal(lim, s.NumDecRemune, 1);
        Currency val = (ladoEmpresa ? li.valempresa : li.valempregado);
        taxa = (ladoEmpresa ? li.perempresa : li.perempregado);
        QString cond = condicoes;

        const bool irs = p.TrataDesconto == 0 || p.TrataDesconto == 3;
        Currency incFixa;
        const bool fixa = GetRetencaoFixa(irs ? 0 : p.TrataDesconto, p.Sujeito, taxa, val, incFixa, dinamico) == 1;
        if (fixa) {
            cond = QStringLiteral("SL");
            r.RetencaoFixa = true;
        } else {
            r.RetencaoFixa = false;
            if (irs) {
                taxa = taxaIRS;
                if (li.naovaitabirs == 1)
                    taxa = (ladoEmpresa ? li.perempresa : li.perempregado);
            }
        }
        if (fixa)
            modo = dinamico == 1 ? QStringLiteral("P") : QStringLiteral("V");
        else if (taxa != Currency())
            modo = QStringLiteral("P");
        else if (val != Currency())
            modo = QStringLiteral("V");

        lb = baseLimite(tipoLimite == QLatin1String("P"), li.apliclimite, lim, inc, total, base0, lb, true);
        Calculo calc = aplicaCondicao(cond, inc, lb, taxa, val, modo == QLatin1String("V"), true, quantidade);
        if (calc.temMontante && parcTot == 0)
            calc.montante = gEDiv().ArredondaVal(calc.montante, s.NumDecDescontos, tipoArred);

        Currency montanteLinha;
        if (li.tratadesconto == t2) {
            const QString k = chave(li.tratadesconto);
            if (FindChaveColeccao(k, chaves) < 1) {
                chaves << k;
                incidenciaTotal += calc.usado;
                faltasTotal += abs;
            }
            montanteLinha = calc.montante;
        } else if (li.trataoutrodesconto == t2) {
            if (fora(li.sujeitooutrodesconto))
                continue;
            const Currency incOutro = calc.usado - calc.montante;
            const QString tipoLimiteOutro = li.tipolimiteoutrodesconto;
            Currency limOutro = (ladoEmpresa ? li.limempresaoutrodesconto : li.limempregadooutrodesconto);
            if (tipoLimiteOutro != QLatin1String("P") && li.outrodescontotratalimite == 1)
                limOutro = Currency::checkedMul(limOutro, quantidade).value_or(Currency());
            const Currency valOutro = (ladoEmpresa ? li.valempresaoutrodesconto : li.valempregadooutrodesconto);
            taxa = (ladoEmpresa ? li.perempresaoutrodesconto : li.perempregadooutrodesconto);
            if (valOutro != Currency())
                modo = QStringLiteral("V");
            else if (taxa != Currency())
                modo = QStringLiteral("P");
            lb = baseLimite(tipoLimiteOutro == QLatin1String("P"), li.apliclimiteoutrodesconto, limOutro,
                            incOutro, total, base0, lb, false);
            Calculo outro = aplicaCondicao(li.condicoesoutrodesconto, incOutro, lb, taxa, valOutro,
                                           modo == QLatin1String("V"), false, quantidade);
            if (outro.temMontante && parcTot == 0)
                outro.montante = gEDiv().ArredondaVal(outro.montante, s.NumDecDescontos, tipoArred);
            const QString k = chave(li.trataoutrodesconto);
            if (FindChaveColeccao(k, chaves) < 1) {
                chaves << k;
                incidenciaTotal += outro.usado;
                faltasTotal += abs;
            }
            montanteLinha = outro.montante;
        }
        montanteTotal += montanteLinha;
        // A fixed-value withholding counts once, on the first line read.
        if (dinamico == 0 && r.RetencaoFixa && n > 1)
            montanteTotal -= montanteLinha;
    }

    Currency tx;
    if (incidenciaTotal != Currency()) {
        tx = produtoDividido(Currency(100), montanteTotal, incidenciaTotal.toDouble());
        if (CalcValorPercentagem(incidenciaTotal, tx, 4, 0) == CalcValorPercentagem(incidenciaTotal, taxa, 4, 0))
            tx = taxa;
    }
    r.Valor = montanteTotal;
    r.Incidencia = gEDiv().ArredondaVal(incidenciaTotal, s.NumDecRemune, 1);
    r.Taxa = gEDiv().ArredondaVal(tx, s.NumDecTaxas, 1);
    r.ValorFaltas = faltasTotal;
    return true;
}
