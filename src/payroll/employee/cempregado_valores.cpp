#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

namespace {

using cempregado::condicao;
using cempregado::dois;
using cempregado::Lado;
using cempregado::mesmoCodigo;
using cempregado::percentOf;
using cempregado::toCurrency;

QString texto(const db::Field& f) { return f.isNull() ? QString() : f.toString().trimmed(); }
qint16 inteiro(const db::Field& f) { return qint16(cempregado::wholeNumber(f)); }
std::optional<qint16> inteiroOuNulo(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return inteiro(f);
}

}  // namespace

CEmpregado::Carga::Carga(CEmpregado& r, const QString& passo) : rec(r), passoAnterior(r.m_passo)
{
    if (rec.m_cargaNivel++ == 0) {
        rec.m_linhas.reset();
        rec.m_linhasLidas = false;
        rec.m_erroLinhas.clear();
        if (!passo.isEmpty())
            rec.m_passo = passo;
    }
}

CEmpregado::Carga::~Carga()
{
    rec.m_passo = passoAnterior;
    if (--rec.m_cargaNivel == 0) {
        rec.m_linhas.reset();
        rec.m_linhasLidas = false;
    }
}

void CEmpregado::falhou(const QString& erro)
{
    m_falha = true;
    const QString passo = m_passo.isEmpty() ? QStringLiteral("CEmpregado") : m_passo;
    for (const PassoFalhado& p : m_passosFalhados)
        if (p.Passo == passo)
            return;
    m_passosFalhados << PassoFalhado{passo, erro};
}

const std::vector<CEmpregado::LinhaRemunDesconto>* CEmpregado::linhasRemunDescontos()
{
    if (m_linhasLidas) {
        if (!m_linhas)
            falhou(m_erroLinhas);
        return m_linhas.get();
    }
    m_linhasLidas = true;
    db::Connection* c = empresa();
    if (!c) {
        m_erroLinhas = QStringLiteral("Sem ligação à base de dados da empresa");
        falhou(m_erroLinhas);
        return nullptr;
    }
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(
        QStringLiteral(
            "SELECT er.Remuneracao, er.TipoRemune, er.Valor, er.TipoVal, er.TipoQuantidade, er.Quantidade, "
            "r.Codigo AS RCodigo, r.Descricao AS RDescricao, r.TrataRemune, r.TrataDescAutonomo, r.JuntaAutonomos, "
            "r.CGAGratificacao, rd.Remuneracao AS RDRemuneracao, rd.Desconto AS RDDesconto, rd.ValEmpregado, "
            "rd.PerEmpregado, rd.LimEmpregado, rd.ValEmpresa, rd.PerEmpresa, rd.LimEmpresa, "
            "rd.ValEmpregadoOutroDesconto, rd.PerEmpregadoOutroDesconto, rd.LimEmpregadoOutroDesconto, "
            "rd.ValEmpresaOutroDesconto, rd.PerEmpresaOutroDesconto, rd.LimEmpresaOutroDesconto, rd.TrataLimite, "
            "rd.TrataLimiteOutroDesconto, d.Codigo AS DCodigo, d.Descricao AS DDescricao, d.TrataDesconto, "
            "d.TipoDesconto, d.Sujeito, d.CondicoesDesconto, d.TipoLimite, d.AplicLimite, d.OutroDesconto, "
            "d.Penhora_TipoLim, d.Natureza, o.Codigo AS OCodigo, o.Descricao AS ODescricao, "
            "o.TrataDesconto AS OTrataDesconto, o.TipoDesconto AS OTipoDesconto, o.Sujeito AS OSujeito, "
            "o.CondicoesDesconto AS OCondicoes, o.TipoLimite AS OTipoLimite, o.AplicLimite AS OAplicLimite FROM ")
            + m_TabelaEmpregadoRemuneracoes
            + QStringLiteral(
                " er LEFT OUTER JOIN TovranaConfig.Remuneracoes r ON r.Codigo = er.Remuneracao "
                "LEFT OUTER JOIN TovranaConfig.RemunDescontos rd ON rd.Remuneracao = er.Remuneracao "
                "LEFT OUTER JOIN TovranaConfig.Descontos d ON d.Codigo = rd.Desconto "
                "LEFT OUTER JOIN TovranaConfig.Descontos o ON o.Codigo = d.OutroDesconto WHERE ")
            + d.textEquals(QStringLiteral("er.Empregado"), QStringLiteral("?"))
            + QStringLiteral(" ORDER BY er.Remuneracao, COALESCE(rd.Desconto, ''), er.NumRegisto, rd.NumRegisto, "
                             "r.NumRegisto, d.NumRegisto, o.NumRegisto"),
        {m_Empregado});
    auto linhas = std::make_shared<std::vector<LinhaRemunDesconto>>();
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        LinhaRemunDesconto l;
        l.Remuneracao = texto(rs.field("Remuneracao"));
        l.TipoRemune = texto(rs.field("TipoRemune"));
        l.Valor = currencyOrZero(rs.field("Valor"));
        l.TipoVal = inteiro(rs.field("TipoVal"));
        l.TipoQuantidade = inteiro(rs.field("TipoQuantidade"));
        l.Quantidade = currencyOrZero(rs.field("Quantidade"));
        l.temRemuneracao = !rs.field("RCodigo").isNull();
        l.DescricaoRemune = texto(rs.field("RDescricao"));
        l.TrataRemune = texto(rs.field("TrataRemune"));
        l.TrataDescAutonomo = inteiroOuNulo(rs.field("TrataDescAutonomo"));
        l.JuntaAutonomos = inteiroOuNulo(rs.field("JuntaAutonomos"));
        l.CGAGratificacao = inteiro(rs.field("CGAGratificacao"));
        l.temLigacao = !rs.field("RDRemuneracao").isNull();
        l.Desconto = texto(rs.field("RDDesconto"));
        l.ValEmpregado = currencyOrZero(rs.field("ValEmpregado"));
        l.PerEmpregado = currencyOrZero(rs.field("PerEmpregado"));
        l.LimEmpregado = currencyOrZero(rs.field("LimEmpregado"));
        l.ValEmpresa = currencyOrZero(rs.field("ValEmpresa"));
        l.PerEmpresa = currencyOrZero(rs.field("PerEmpresa"));
        l.LimEmpresa = currencyOrZero(rs.field("LimEmpresa"));
        l.ValEmpregadoOutro = currencyOrZero(rs.field("ValEmpregadoOutroDesconto"));
        l.PerEmpregadoOutro = currencyOrZero(rs.field("PerEmpregadoOutroDesconto"));
        l.LimEmpregadoOutro = currencyOrZero(rs.field("LimEmpregadoOutroDesconto"));
        l.ValEmpresaOutro = currencyOrZero(rs.field("ValEmpresaOutroDesconto"));
        l.PerEmpresaOutro = currencyOrZero(rs.field("PerEmpresaOutroDesconto"));
        l.LimEmpresaOutro = currencyOrZero(rs.field("LimEmpresaOutroDesconto"));
        l.TrataLimite = inteiro(rs.field("TrataLimite"));
        l.TrataLimiteOutro = inteiro(rs.field("TrataLimiteOutroDesconto"));
        l.temDesconto = !rs.field("DCodigo").isNull();
        l.DescricaoDesconto = texto(rs.field("DDescricao"));
        l.TrataDesconto = texto(rs.field("TrataDesconto"));
        l.TipoDesconto = texto(rs.field("TipoDesconto"));
        l.Sujeito = texto(rs.field("Sujeito"));
        l.CondicoesDesconto = texto(rs.field("CondicoesDesconto"));
        l.TipoLimite = texto(rs.field("TipoLimite"));
        l.AplicLimite = texto(rs.field("AplicLimite"));
        l.OutroDesconto = texto(rs.field("OutroDesconto"));
        l.Penhora_TipoLim = inteiro(rs.field("Penhora_TipoLim"));
        l.Natureza = inteiro(rs.field("Natureza"));
        l.temOutro = !rs.field("OCodigo").isNull();
        l.DescricaoOutro = texto(rs.field("ODescricao"));
        l.TrataOutro = texto(rs.field("OTrataDesconto"));
        l.TipoOutro = texto(rs.field("OTipoDesconto"));
        l.SujeitoOutro = texto(rs.field("OSujeito"));
        l.CondicoesOutro = texto(rs.field("OCondicoes"));
        l.TipoLimiteOutro = texto(rs.field("OTipoLimite"));
        l.AplicLimiteOutro = texto(rs.field("OAplicLimite"));
        linhas->push_back(std::move(l));
    }
    if (!rs.ok()) {
        m_erroLinhas = rs.error().text();
        falhou(m_erroLinhas);
        return nullptr;
    }
    m_linhas = std::move(linhas);
    return m_linhas.get();
}

void CEmpregado::regraArred(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, bool semEmpregado)
{
    // As GetTipoArredDesconto decides, on the month's rules read once and
    // the employee's own mode read once per employee.
    tipoArred = 1;
    parcTot = 1;
    const SessionValues& s = gSession();
    const auto mostra = [](const db::DbError& e) {
        UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(),
                                      UserPrompt::Icon::Critical);
    };
    const QString mes = s.AnoTrabalho + QLatin1Char('|') + s.MesTrabalho;
    auto regras = fixos().regrasArred.find(mes);
    if (regras == fixos().regrasArred.end()) {
        db::Connection* conf = config();
        if (!conf)
            return;
        std::map<qint32, std::pair<qint32, qint32>> lidas;
        db::DbError e;
        if (!LerRegrasArredDescontos(*conf, s.MesTrabalho, s.AnoTrabalho, lidas, &e)) {
            mostra(e);
            return;
        }
        regras = fixos().regrasArred.emplace(mes, std::move(lidas)).first;
    }
    const qint32 code = trataDesconto >= 50 ? trataDesconto - 50 : trataDesconto;
    const auto regra = regras->second.find(code);
    // No rule for the month: the general rule, without a message.
    if (regra == regras->second.end())
        return;
    const auto [tipo, parc] = regra->second;
    tipoArred = tipo;
    parcTot = parc;
    if ((code != 0 && code != 50) || semEmpregado || m_Empregado.isEmpty())
        return;
    if (!m_modoArredIRS || m_modoArredIRS->first != m_Empregado) {
        db::Connection* c = empresa();
        if (!c)
            return;
        qint32 modo = -1;
        db::DbError e;
        if (!LerModoArredIRS(*c, m_Empregado, true, s.MesTrabalho, s.AnoTrabalho, &modo, &e)) {
            mostra(e);
            tipoArred = 1;
            parcTot = 1;
            return;
        }
        m_modoArredIRS = std::pair(m_Empregado, modo);
    }
    if (m_modoArredIRS->second != -1)
        tipoArred = m_modoArredIRS->second;
}

qint32 CEmpregado::FindRetencaoFixa(qint32 TrataDesconto, qint32 Sujeito) const
{
    const std::vector<RetencaoFixa>& lista = Sujeito == 1 ? m_RetencoesEmpregado : m_RetencoesEmpresa;
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].GrupoDesconto == TrataDesconto)
            return qint32(i);
    return -1;
}

qint32 CEmpregado::GetValoresTrataDescontoRemuneracoes(qint32 TipoDesconto, qint32 Sujeito, Currency& Incidencia,
                                                        Currency& Taxa, Currency& ValorDesconto, bool* DescontoFixado,
                                                        const FiltroDescontos& filtro)
{
    Carga carga(*this, QStringLiteral("GetValoresTrataDescontoRemuneracoes"));
    // The withholding incidence, on which the table rate is looked up.
    Currency incidenciaIRS;
    if (TipoDesconto == 0 && !filtro.UsaPercPassada && !filtro.SoParaIncidenciaIRS) {
        FiltroDescontos pre = filtro;
        pre.SoParaIncidenciaIRS = true;
        pre.UsaPercPassada = false;
        Currency taxa, valor;
        if (GetValoresTrataDescontoRemuneracoes(TipoDesconto, Sujeito, incidenciaIRS, taxa, valor, nullptr, pre) == 0)
            return 0;
    }

    const QString T = dois(TipoDesconto);
    const QString S = QString::number(Sujeito);
    const Currency R1 = GetValoresRemuneracoesEmpregado(-1);
    const Currency R2 = GetValoresRemuneracoesEmpregado(0);
    qint32 tipoArred = 0, parcTot = 0;
    regraArred(TipoDesconto, tipoArred, parcTot);
    const Currency taxaSujeito = Sujeito == 1 ? m_TaxaIRSEmpregado : Sujeito == 0 ? m_TaxaIRSEmpresa : Currency();

    const std::vector<LinhaRemunDesconto>* linhas = linhasRemunDescontos();
    if (!linhas)
        return 0;

    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    Currency totalIncidencia, totalValor, Q, L;
    QString K;
    QStringList chaves;
    std::optional<Currency> taxaTabela;
    const auto limite = [&](const QString& tipoLimite, const QString& aplic, Currency V, Currency lim) {
        const bool perc = tipoLimite == QLatin1String("P");
        if (aplic == QLatin1String("0"))
            L = perc ? percentOf(V, lim) : lim;
        else if (aplic == QLatin1String("1"))
            L = perc ? percentOf(R1, lim) : R1;
        else if (aplic == QLatin1String("2"))
            L = perc ? percentOf(R2, lim) : R2;
    };
    const auto arredonda = [&](Currency x) {
        return parcTot == 0 ? ediv.ArredondaVal(x, s.NumDecDescontos, tipoArred) : x;
    };
    const auto outroSujeito = [&](const QString& sujeito) {
        return (S == QLatin1String("0") && sujeito == QLatin1String("1"))
               || (S == QLatin1String("1") && sujeito == QLatin1String("0"));
    };

    for (const LinhaRemunDesconto& r : *linhas) {
        if (!r.temRemuneracao || !r.temLigacao || !r.temDesconto)
            continue;
        const bool principal = dois(r.TrataDesconto) == T;
        const bool segundo = r.temOutro && dois(r.TrataOutro) == T;
        if (!principal && !segundo)
            continue;
        if (!filtro.CodRemuneracao.trimmed().isEmpty() && !mesmoCodigo(r.Remuneracao, filtro.CodRemuneracao))
            continue;
        if (!filtro.TipoRem.trimmed().isEmpty() && !mesmoCodigo(r.TipoRemune, filtro.TipoRem))
            continue;
        if (!filtro.ListaRemuneConta.isEmpty()
            && !filtro.ListaRemuneConta.contains(r.Remuneracao + QLatin1Char(';'), Qt::CaseInsensitive))
            continue;
        if (filtro.TipoGratificacaoCGA >= 0 && r.CGAGratificacao != filtro.TipoGratificacaoCGA)
            continue;
        if (TipoDesconto == 0 && (filtro.TrataAutonomo == 0 || filtro.TrataAutonomo == 1)) {
            if (r.TrataDescAutonomo.value_or(0) != filtro.TrataAutonomo)
                continue;
            if (filtro.TrataAutonomo == 1) {
                if (filtro.AutonomosTrataRemOrigem >= 0 && r.TrataRemune != dois(filtro.AutonomosTrataRemOrigem))
                    continue;
                if (filtro.AutonomosJuntaAutonomos >= 0 && r.JuntaAutonomos.value_or(0) != filtro.AutonomosJuntaAutonomos)
                    continue;
            }
        }

        if (outroSujeito(r.Sujeito))
            continue;
        Currency V;
        if (r.TipoVal == 0) {
            V = r.Valor;
            Q = Currency(1);
        } else {
            switch (r.TipoQuantidade) {
            case 0: Q = m_NumDiasUteisMes; break;
            case 1: Q = m_NumDiasTrabalhoMensal; break;
            case 2: Q = r.Quantidade; break;
            default: break;
            }
            Q = ediv.ArredondaVal(Q, s.NumDecQuant, s.TipoArredQuant);
            V = r.Valor * Q;
        }
        const bool empresaLado = S == QLatin1String("0");
        const Currency Lim = empresaLado ? r.LimEmpresa : r.LimEmpregado;
        Currency F = empresaLado ? r.ValEmpresa : r.ValEmpregado;
        Currency P = empresaLado ? r.PerEmpresa : r.PerEmpregado;
        if (P == Currency() && TipoDesconto == 1 && m_TemRegimeSegSoc)
            P = empresaLado ? m_TaxaSegSocEmpresa : m_TaxaSegSocEmpregado;

        bool fixa = false;
        qint16 dinamico = 0;
        const bool irs = TipoDesconto == 0 || TipoDesconto == 3;
        Currency rTaxa, rValor;
        if (GetRetencaoFixa(irs ? 0 : TipoDesconto, Sujeito, rTaxa, rValor, nullptr, &dinamico) == 1) {
            P = rTaxa;
            F = rValor;
            fixa = true;
        } else {
            if (DescontoFixado)
                *DescontoFixado = false;
            if (irs) {
                if (incidenciaIRS != Currency()) {
                    if (!taxaTabela)
                        taxaTabela = GetTaxaIRS(m_AnoTabelaIRS, Sujeito, incidenciaIRS, std::nullopt, filtro.TipoRem);
                    P = *taxaTabela;
                } else {
                    P = filtro.UsaPercPassada ? Taxa : taxaSujeito;
                }
            }
        }

        QString C;
        if (fixa) {
            C = QStringLiteral("SL");
            if (DescontoFixado)
                *DescontoFixado = true;
            K = dinamico == 1 ? QStringLiteral("P") : QStringLiteral("V");
        } else {
            C = r.CondicoesDesconto;
            if (F != Currency())
                K = QStringLiteral("V");
            if (P != Currency())
                K = QStringLiteral("P");
        }
        limite(r.TipoLimite, r.AplicLimite, V, Lim);
        if (r.TrataLimite == 1)
            L = L * Q;
        Lado linha = condicao(C, K, V, L, F, P);
        linha.X = arredonda(linha.X);

        if (principal) {
            const QString chave = r.Remuneracao + r.TrataDesconto;
            if (!chaves.contains(chave)) {
                chaves << chave;
                totalIncidencia += linha.N;
            }
            totalValor += linha.X;
        } else {
            // The other deduction falls on what the first one leaves.
            if (outroSujeito(r.SujeitoOutro))
                continue;
            const Currency V2 = linha.N - linha.X;
            const Currency Lim2 = empresaLado ? r.LimEmpresaOutro : r.LimEmpregadoOutro;
            const Currency F2 = empresaLado ? r.ValEmpresaOutro : r.ValEmpregadoOutro;
            const Currency P2 = empresaLado ? r.PerEmpresaOutro : r.PerEmpregadoOutro;
            if (F2 != Currency())
                K = QStringLiteral("V");
            else if (P2 != Currency())
                K = QStringLiteral("P");
            limite(r.TipoLimiteOutro, r.AplicLimiteOutro, V2, Lim2);
            if (r.TrataLimiteOutro == 1)
                L = L * Q;
            Lado outro = condicao(r.CondicoesOutro, K, V2, L, F2, P2);
            outro.X = arredonda(outro.X);
            const QString chave = r.Remuneracao + r.TrataOutro;
            if (!chaves.contains(chave)) {
                chaves << chave;
                totalIncidencia += outro.N;
            }
            totalValor += outro.X;
        }
        // A fixed amount counts once, on the first line that carries it.
        if (fixa && dinamico == 0)
            break;
    }

    Incidencia = totalIncidencia;
    Taxa = totalIncidencia != Currency()
               ? toCurrency((totalValor * Currency(100)).toDouble() / totalIncidencia.toDouble())
               : Currency();
    ValorDesconto = parcTot != 0 ? ediv.ArredondaVal(totalValor, s.NumDecDescontos, tipoArred) : totalValor;
    return 1;
}
