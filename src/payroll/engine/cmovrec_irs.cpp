#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"
#include "session/shared/month_lock.h"

using namespace engine;

namespace {

const QString kTituloTaxa = QStringLiteral("GetTaxaIRS");

// A surcharge switch as read: Null gives "not set" (-1).
qint16 interruptor(const db::Recordset& rs, const char* name)
{
    const std::optional<Currency> v = currencyFromDb(rs.field(QLatin1String(name)).value());
    return v ? qint16(inteiroPar(*v)) : qint16(-1);
}

Currency taxaOuMenosUm(const db::Recordset& rs, const char* name)
{
    const std::optional<Currency> v = currencyFromDb(rs.field(QLatin1String(name)).value());
    return v ? *v : Currency(-1);
}

}  // namespace

bool CMovRec::LoadDadosIRSEmpregado(bool DecideTipoIRS)
{
    ModoArredIRSLido = false;
    if (!DefinicoesLidas(QStringLiteral("LoadDadosIRSEmpregado"), false, true))
        return false;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const SessionValues& s = gSession();
    const QString empregadoIgual = d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"));

    // The employee's lines of the period, or a line of the special processing "XX".
    const auto condicao = [&](QVariantList* params) {
        *params << CodigoEmpregado;
        QString w = QStringLiteral(" WHERE ") + empregadoIgual + PeriodoSql(*c, params);
        *params << CodigoEmpregado;
        w += QStringLiteral(" AND ((") + empregadoIgual + CondicaoMovimento(FiltroProveniencia, *c, params)
             + QStringLiteral(") OR M.Processamento = 'XX')");
        return w;
    };

    QVariantList params;
    QString sql = QStringLiteral(
        "SELECT COALESCE(E.TipoMapaIRS, 'A') AS EmpregadoTipoMapaIRS, "
        "COALESCE(E.NumDiasTrabalhoMensal, 0) AS NumDiasTrabalhoMensal, "
        "COALESCE(M.TabelaIRSReporte, '') AS TabelairsReporte, COALESCE(M.EstadoCivil, '') AS estadocivil, "
        "COALESCE(M.TitulRendim, '') AS titulrendim, COALESCE(M.TabelaIRS, '') AS tabelairs, "
        "COALESCE(M.AnoTabelaIRS, '') AS anotabelairs, COALESCE(M.NumeroDepend, 0) AS numerodepend, "
        "COALESCE(M.NumHorasSemanais, 0) AS numhorassemanais, COALESCE(M.TipoMapaIRS, 'A') AS TipoMapaIRS, "
        "COALESCE(M.MediaRendimentosAnuais, 0) AS mediarendimentosanuais, "
        "M.STIRSMes_AplicaVE, M.STIRSMes_CfgCadastroAplicaVE, M.STIRSMes_TxCadastroVE, "
        "M.STIRSMes_AplicaSF, M.STIRSMes_CfgCadastroAplicaSF, M.STIRSMes_TxCadastroSF, "
        "M.STIRSMes_AplicaSN, M.STIRSMes_CfgCadastroAplicaSN, M.STIRSMes_TxCadastroSN, M.STIRSMes_IncIRS, "
        "COALESCE(M.STIRSMes_IncideTx, 0) AS STIRSMes_IncideTx, COALESCE(M.STIRSMes_LimInfRend, 0) AS STIRSMes_LimInfRend, "
        "COALESCE(M.STIRSMes_ParteAbateContaSind, 0) AS STIRSMes_ParteAbateContaSind, "
        "COALESCE(M.STIRSMes_SalMinimo, 0) AS STIRSMes_SalMinimo, COALESCE(M.STIRSMes_Tabela, 0) AS STIRSMes_Tabela, "
        "M.Ano AS AnoLinha, M.TipoArredIRS AS TipoArredIRS "
        "FROM ") + TabelaMovRec + QStringLiteral(" M LEFT OUTER JOIN Empregados E ON E.Codigo = M.Empregado");
    sql += condicao(&params);
    sql += s.gblnFuncPublica ? QStringLiteral(" ORDER BY COALESCE(M.AnoTabelaIRS, ''), M.NumRegisto")
                             : QStringLiteral(" ORDER BY M.NumRegisto");
    sql += d.limit(1);
    db::Recordset rs = c->query(sql, params);
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), QStringLiteral("LoadDadosIRSEmpregado"),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    if (rs.eof())
        return false;

    m_NumDiasTrabalhoMensal = inteiro(rs, "NumDiasTrabalhoMensal");
    m_NumHorasSemanais = valor(rs, "numhorassemanais");
    EstadoCivil = texto(rs, "estadocivil");
    TitulRendim = texto(rs, "titulrendim");
    NumeroDepend = inteiro(rs, "numerodepend");
    MediaRendimentosAnuais = valor(rs, "mediarendimentosanuais");
    TabelaIRS = texto(rs, "tabelairs");
    TabelaIRSReporte = texto(rs, "TabelairsReporte");
    AnoTabelaIRS = texto(rs, "anotabelairs");
    const QString mapaMovimento = texto(rs, "TipoMapaIRS");
    const QString mapaEmpregado = texto(rs, "EmpregadoTipoMapaIRS");
    TipoMapaIRS = mapaMovimento;

    const auto comDefeito = [](qint16 v, qint16 defeito) { return v == -1 ? defeito : v; };
    m_STIRS_AplicaVE = comDefeito(interruptor(rs, "STIRSMes_AplicaVE"), s.STIRSMEs_AplicaVE);
    m_STIRS_AplicaSF = comDefeito(interruptor(rs, "STIRSMes_AplicaSF"), s.STIRSMEs_AplicaSF);
    m_STIRS_AplicaSN = comDefeito(interruptor(rs, "STIRSMes_AplicaSN"), s.STIRSMEs_AplicaSN);
    m_STIRS_IncIRS = comDefeito(interruptor(rs, "STIRSMes_IncIRS"), s.STIRSMes_IncIRS);
    STIRS_CfgCadastroAplicaVE = interruptor(rs, "STIRSMes_CfgCadastroAplicaVE");
    STIRS_CfgCadastroAplicaSF = interruptor(rs, "STIRSMes_CfgCadastroAplicaSF");
    STIRS_CfgCadastroAplicaSN = interruptor(rs, "STIRSMes_CfgCadastroAplicaSN");
    STIRS_TxCadastroVE = taxaOuMenosUm(rs, "STIRSMes_TxCadastroVE");
    STIRS_TxCadastroSF = taxaOuMenosUm(rs, "STIRSMes_TxCadastroSF");
    STIRS_TxCadastroSN = taxaOuMenosUm(rs, "STIRSMes_TxCadastroSN");
    if (!STIRS_RetroDefinidos) {
        m_STIRS_ValSalMin = valor(rs, "STIRSMes_SalMinimo");
        m_STIRS_LimInfRend = valor(rs, "STIRSMes_LimInfRend");
        m_STIRS_ParteAbateContaSind = qint16(inteiro(rs, "STIRSMes_ParteAbateContaSind"));
        m_STIRS_IncideTx = qint16(inteiro(rs, "STIRSMes_IncideTx"));
        STIRS_Tabela = qint16(inteiro(rs, "STIRSMes_Tabela"));
    }
    // With the month as the only filter this line is also the one the
    // employee's income-tax rounding mode is read from.
    const db::Filter mesSo = db::Filter()
                                 .where(QStringLiteral("Ano"), db::Filter::Op::Equal, AnoProc)
                                 .where(QStringLiteral("Mes"), db::Filter::Op::Equal, MesProc);
    ModoArredIRSLido = !s.gblnFuncPublica && TipoPeriodo == 0 && FiltroPeriodo == mesSo && FiltroExtra.isEmpty()
                       && FiltroProveniencia.isEmpty() && CodigoEmpregado == CodigoEmpregado.trimmed()
                       && !CodigoEmpregado.isEmpty() && rs.field(QStringLiteral("AnoLinha")).toString() == AnoProc;
    if (ModoArredIRSLido) {
        const db::Field modo = rs.field(QStringLiteral("TipoArredIRS"));
        ModoArredIRS = modo.isNull() ? -1 : modo.toInt();
        ModoArredIRSDe = CodigoEmpregado + u'|' + AnoProc + u'|' + QString::number(MesProc);
    }
    rs.close();

    const QString mm = gEDiv().Zerar(QString::number(MesProc), qint16(2));
    const auto mesAberto = [&](bool* aberto) {
        // Within a computation run the month's lock is read once.
        const QString chave = TabelaIRShist + u'|' + AnoProc + u'|' + mm;
        if (EmProcessamento) {
            const auto it = MesesAbertos.find(chave);
            if (it != MesesAbertos.end()) {
                *aberto = it->second;
                return true;
            }
        }
        db::DbError error;
        *aberto = CheckPodeMexer(*c, mm, AnoProc, &error, TabelaIRShist);
        if (!error && EmProcessamento)
            MesesAbertos[chave] = *aberto;
        if (error) {
            UserPrompt::current().message(error.text(), QStringLiteral("LoadDadosIRSEmpregado"),
                                          UserPrompt::Icon::Critical);
            return false;
        }
        return true;
    };
    if (!DecideTipoIRS) {
        TipoIRS = Simulacao ? 0 : 1;
        TipoMapaIRS = Simulacao ? mapaEmpregado : mapaMovimento;
    } else if (TipoIRS == -1) {
        bool aberto = false;
        if (!mesAberto(&aberto))
            return false;
        const bool atual = aberto || Simulacao;
        TipoIRS = atual ? 0 : 1;
        TipoMapaIRS = atual ? mapaEmpregado : mapaMovimento;
    } else {
        if (TipoIRS == 1) {
            bool aberto = false;
            if (!mesAberto(&aberto))
                return false;
            if (aberto && TipoPeriodo == 0)
                TipoIRS = 0;
        }
        if (Simulacao && TipoIRS == 0) {
            db::Connection* config = LigacaoConfig();
            if (!config)
                return false;
            bool found = false;
            const QVariant ultimo = config->scalar(QStringLiteral("SELECT MAX(Ano) AS UltAno FROM IRS"), {}, &found);
            if (config->lastError()) {
                UserPrompt::current().message(config->lastError().text(), QStringLiteral("LoadDadosIRSEmpregado"),
                                              UserPrompt::Icon::Critical);
                return false;
            }
            // An empty table keeps the movement's year.
            if (!ultimo.isNull())
                AnoTabelaIRS = ultimo.toString();
        }
    }

    PerEmpregado = s.STIRSMes_Per;
    QVariantList p2;
    QString sql2 = QStringLiteral("SELECT COALESCE(D.PerEmpregado, 0) AS PerEmpregado FROM ") + TabelaMovRec
                   + QStringLiteral(" M INNER JOIN ") + TabelaMovRecDescontos
                   + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.Desconto = M.RemunDesconto "
                                    "AND COALESCE(TRIM(D.Remuneracao), '') = ''");
    sql2 += condicao(&p2);
    sql2 += QStringLiteral(" AND M.TrataRemunDesconto = ? ORDER BY M.NumeroMov, M.NumRegisto, D.NumRegisto") + d.limit(1);
    p2 << gEDiv().Zerar(QStringLiteral("31"), qint16(2));
    db::Recordset per = c->query(sql2, p2);
    if (!per.ok()) {
        UserPrompt::current().message(per.error().text(), QStringLiteral("LoadDadosIRSEmpregado"),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    if (!per.eof())
        PerEmpregado = valor(per, "PerEmpregado");
    return true;
}

Currency CMovRec::GetTaxaIRS(const QString& TipoMapa, const QString& Ano, qint32& Sujeito, QString& Tabela,
                             Currency Incidencia, qint32& NumeroDependentes, QString& TitularRendimentos,
                             QString& EstadoCivilArg, Currency& MediaRedimentosAnuais)
{
    Q_UNUSED(Sujeito);
    const QString mm = gEDiv().Zerar(QString::number(MesProc), qint16(2));
    const QString ano = AnoIRSForcado.trimmed().isEmpty() ? Ano : AnoIRSForcado;
    if (CodigoEmpregado.isEmpty())
        return Currency();
    if (!ConnGeral) {
        UserPrompt::current().message(QStringLiteral("A conecção (Geral) não está aberta !"), kTituloTaxa,
                                      UserPrompt::Icon::Critical);
        return Currency();
    }
    if (!ConnConfig) {
        UserPrompt::current().message(QStringLiteral("A conecção (Config) não está aberta !"), kTituloTaxa,
                                      UserPrompt::Icon::Critical);
        return Currency();
    }
    if (!DefinicoesLidas(kTituloTaxa, true, false))
        return Currency();
    const Currency a = gEDiv().ArredondaVal(Incidencia < Currency() ? -Incidencia : Incidencia,
                                            gSession().NumDecRemune, 1);
    QString c = gEDiv().Zerar(Tabela.trimmed(), qint16(2));
    bool historico = false;
    Currency taxa;
    bool procura = true;
    switch (TipoIRS) {
    case 1:
        historico = true;
        break;
    case 0:
        break;
    case 2:
        c = TabelaIRSReporte;
        break;
    default:
        procura = false;
    }
    if (procura) {
        const qint32 v = valorNumerico(c);
        QString coluna;
        Currency x = a;
        if (v >= 7 && v < 10) {
            const QString ec = EstadoCivilArg;
            const QString tr = TitularRendimentos;
            if (!tr.isEmpty() && !ec.isEmpty()) {
                if (ec == QLatin1String("3") || ec == QLatin1String("4") || ec == QLatin1String("5"))
                    coluna = QStringLiteral("NaoCasado");
                else if (tr == QLatin1String("1") || tr == QLatin1String("2"))
                    coluna = QStringLiteral("Casado1Tit");
                else if (tr == QLatin1String("3"))
                    coluna = QStringLiteral("Casado2Tit");
            }
            // No family situation names a column: the same message as an empty one.
            if (coluna.isEmpty()) {
                UserPrompt::current().message(QStringLiteral("Não Preencheu a identificação Fiscal do Empregado!"),
                                              kTituloTaxa, UserPrompt::Icon::Critical);
                return Currency();
            }
        } else if (v == 20) {
            coluna = QStringLiteral("ValRendNaoFixo");
            x = MediaRedimentosAnuais;
        } else {
            coluna = QStringLiteral("Nivel") + QString::number(qBound(0, NumeroDependentes, 5));
        }
        db::Connection* ligacao = historico ? LigacaoEmpresa() : LigacaoConfig();
        if (!ligacao)
            return Currency();
        // The brackets of one table, year and map, read once per computation run.
        const QString chave = (historico ? TabelaIRShist + u'|' + mm + u'|' + AnoProc : QStringLiteral("IRS")) + u'|'
                              + coluna + u'|' + c + u'|' + ano + u'|' + TipoMapa;
        std::vector<EscalaoIRS> lidos;
        const std::vector<EscalaoIRS>* escaloes = nullptr;
        if (EmProcessamento) {
            const auto it = EscaloesIRS.find(chave);
            if (it != EscaloesIRS.end())
                escaloes = &it->second;
        }
        if (!escaloes) {
            const db::Dialect& d = ligacao->dialect();
            QVariantList params{c, ano};
            QString sql = QStringLiteral("SELECT LimiteInferior, LimiteSuperior, ") + coluna + QStringLiteral(" AS Taxa FROM ")
                          + (historico ? TabelaIRShist : QStringLiteral("IRS")) + QStringLiteral(" WHERE ")
                          + d.textEquals(QStringLiteral("Tabela"), QStringLiteral("?")) + QStringLiteral(" AND ")
                          + d.textEquals(QStringLiteral("Ano"), QStringLiteral("?"));
            if (historico) {
                sql += QStringLiteral(" AND ") + d.textEquals(QStringLiteral("Mes"), QStringLiteral("?"))
                       + QStringLiteral(" AND ") + d.textEquals(QStringLiteral("AnoEmpresa"), QStringLiteral("?"));
                params << mm << AnoProc;
            }
            sql += QStringLiteral(" AND ") + d.textEquals(QStringLiteral("TipoMapa"), QStringLiteral("?"))
                   + QStringLiteral(" ORDER BY LimiteInferior, NumRegisto");
            params << TipoMapa;
            db::Recordset rs = ligacao->query(sql, params);
            if (!rs.ok()) {
                UserPrompt::current().message(rs.error().text(), kTituloTaxa, UserPrompt::Icon::Critical);
                return Currency();
            }
            for (; !rs.eof(); rs.moveNext())
                lidos.push_back({valor(rs, "LimiteInferior"), valor(rs, "LimiteSuperior"), valor(rs, "Taxa")});
            escaloes = EmProcessamento ? &(EscaloesIRS[chave] = std::move(lidos)) : &lidos;
        }
        // The first bracket, by its lower limit, that holds the amount.
        for (const EscalaoIRS& e : *escaloes)
            if (e.LimiteInferior <= x && e.LimiteSuperior >= x) {
                taxa = e.Taxa;
                break;
            }
    }
    if (Simulacao && m_RetroAplicaSobreTaxa != 0 && (TipoIRS == -1 || TipoIRS == 0) && taxa > Currency()) {
        db::Connection* config = LigacaoConfig();
        if (!config)
            return Currency();
        const QString mes = AnoProc + QLatin1Char('-') + mm;
        db::Recordset rs = config->query(
            QStringLiteral("SELECT Taxa FROM SobreIRS WHERE AnoIni || '-' || MesIni || '-01' <= ? "
                           "AND AnoFim || '-' || MesFim || '-31' >= ? AND ValRemIni <= ? AND ValRemFim >= ? "
                           "ORDER BY NumRegisto")
                + config->dialect().limit(1),
            {mes + QStringLiteral("-01"), mes + QStringLiteral("-31"), toVariant(a), toVariant(a)});
        if (!rs.ok()) {
            UserPrompt::current().message(rs.error().text(), kTituloTaxa, UserPrompt::Icon::Critical);
            return Currency();
        }
        if (!rs.eof())
            taxa = taxa - valor(rs, "Taxa");
    }
    return taxa;
}
