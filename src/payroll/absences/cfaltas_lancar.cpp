#include "payroll/absences/absence_sql.h"
#include "payroll/absences/absencepostingui.h"
#include "payroll/absences/cfaltas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "payroll/support/periods.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::function<QString()>& programName()
{
    static std::function<QString()> provider;
    return provider;
}

const QString kAtencao = QStringLiteral("Atenção:");
const QString kInformacao = QStringLiteral("Informação:");
const QString kQuePretende = QStringLiteral("Que Pretende Fazer?");
const QStringList kVoltarContinuar{QStringLiteral("Voltar"), QStringLiteral("Continuar")};

// The setting put back on every way out of the posting.
class RepoeSetting {
public:
    RepoeSetting() = default;
    ~RepoeSetting()
    {
        if (m_active)
            SaveSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune, m_value);
    }
    void guarda(const QString& value)
    {
        m_value = value;
        m_active = true;
    }
    RepoeSetting(const RepoeSetting&) = delete;
    RepoeSetting& operator=(const RepoeSetting&) = delete;

private:
    QString m_value;
    bool m_active = false;
};

}  // namespace

void cFaltas::setProgramNameProvider(std::function<QString()> provider) { programName() = std::move(provider); }

void cFaltas::limpaRemuneracoes()
{
    for (QList<RemuneracaoFalta>* l : {&m_remPrincipais, &m_remSubsFerias, &m_remSubsNatal}) {
        l->clear();
        l->append(RemuneracaoFalta{});
    }
}

qint16 cFaltas::LancaFalta(AbsencePostingUi* ui, const QString& strEmpregado, const QString& strNome, const QString& strDataMov,
                           const QString& strProcessamento, const QString& strFalta, Currency& curNumDias, Currency curNumHoras,
                           Currency curNumMinutos, const QString& strDi, const QString& strDf, qint16 intRepeteMesSeguinte,
                           const QString& strObservacoes, qint32& ByRefNumeroMovimento, bool blnControlaTrans, bool blnQuiet,
                           qint32 Proveniencia, QString& Cambio, const QString& HoraIni, const QString& HoraFim,
                           const QString& AnoRefere, qint16 MesRefere, const QString& SubDivisao, qint16 UpdateSubDivisao,
                           bool ShowMsgVencimento)
{
    // A second posting on this object writes only its own lines.
    struct Limpa {
        cFaltas* f;
        ~Limpa() { f->limpaRemuneracoes(); }
    } limpa{this};
    struct PromptUi final : AbsencePostingUi {
        bool escolheRemuneracoes(db::Connection&, const PedidoRemuneracoes&, EscolhaRemuneracoes&) override { return false; }
        bool descontos(db::Connection&, DadosDescontosFalta&) override { return false; }
    } semJanelas;
    AbsencePostingUi& fala = ui ? *ui : static_cast<AbsencePostingUi&>(semJanelas);

    const SessionValues& s = gSession();
    m_lanc = Lancamento{};
    m_lanc.ui = ui;
    if (Cambio.isEmpty())
        Cambio = s.CambNac;
    m_lanc.Cambio = Cambio;
    m_contexto.AnoRefere = AnoRefere;
    m_contexto.MesRefere = MesRefere;
    m_lanc.numeroMovimento = ByRefNumeroMovimento;
    const qint32 recebido = ByRefNumeroMovimento;

    if (strEmpregado.isEmpty())
        return -1;
    if (strDataMov.isEmpty())
        return -2;
    if (strFalta.isEmpty())
        return -3;
    if (strDi.isEmpty())
        return -4;
    if (strDf.isEmpty())
        return -5;

    m_contexto.strEmpregado = strEmpregado;
    m_contexto.strDataMov = strDataMov;
    m_contexto.strDi = strDi;
    m_contexto.strDf = strDf;
    m_lanc.strNome = strNome;
    m_lanc.strProcessamento = strProcessamento;
    m_lanc.strFalta = strFalta;
    m_lanc.curNumDias = curNumDias;
    m_lanc.curNumHoras = curNumHoras;
    m_lanc.curNumMinutos = curNumMinutos;
    m_lanc.intRepeteMesSeguinte = intRepeteMesSeguinte;
    m_lanc.strObservacoes = strObservacoes;
    m_lanc.blnQuiet = blnQuiet;
    m_lanc.Proveniencia = Proveniencia;
    m_lanc.HoraIni = HoraIni;
    m_lanc.HoraFim = HoraFim;
    m_lanc.SubDivisao = SubDivisao;
    m_lanc.UpdateSubDivisao = UpdateSubDivisao;
    m_lanc.descontosWanted = false;

    bool emTransaccao = false;
    RepoeSetting repoe;
    const auto desfaz = [&] {
        if (emTransaccao) {
            emTransaccao = false;
            m_geral->rollback();
        }
    };
    const auto erroInesperado = [&](const db::DbError& e) -> qint16 {
        fala.message(QString::number(e.number) + QStringLiteral(" - ") + e.description, QString(), UserPrompt::Icon::Critical);
        desfaz();
        return -9999;
    };
    if (!m_config || !m_geral)
        return erroInesperado(absencesql::semLigacoes());

    try {
        db::Connection& c = *m_geral;
        const QString empregadoIgual = c.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
        const auto soma = [&](const QString& sql, const QVariantList& params, int coluna = 0) {
            db::Recordset rs = c.query(sql, params);
            if (!rs.ok())
                throw absencesql::ErroLancamento{rs.error()};
            Currency total;
            for (; !rs.eof(); rs.moveNext())
                total += currencyOrZero(rs.field(coluna));
            return total;
        };

        // Impossible dates refuse in every posting, quiet or not.
        if (strDi > strDf) {
            if (!blnQuiet)
                fala.message(QStringLiteral("A Data Inicial é Posterior à Data  Final!"), kAtencao, UserPrompt::Icon::Warning);
            return -33;
        }
        if (!blnQuiet) {
            const Currency ferias = soma(QStringLiteral("SELECT 1 FROM MovRec WHERE %1 AND Proveniencia = 5 AND ("
                                                        "(DataIni <= ? AND DataFim >= ?) OR (DataIni <= ? AND DataFim >= ?) OR "
                                                        "(DataIni <= ? AND DataFim >= ?) OR (DataIni >= ? AND DataFim <= ?))")
                                             .arg(empregadoIgual),
                                         {strEmpregado, strDi, strDi, strDf, strDf, strDi, strDf, strDi, strDf});
            if (ferias > Currency()) {
                fala.message(QStringLiteral("A Falta Ocorre Durante um Período de Férias!"), kInformacao, UserPrompt::Icon::Information);
                if (fala.alert(kQuePretende, kVoltarContinuar) != 2)
                    return -10;
                fala.message(QStringLiteral("Atenção às Férias Gozadas!"), kAtencao, UserPrompt::Icon::Warning);
            }
        }
        if (strDi.left(4) != strDf.left(4) || strDi.mid(5, 2) != strDf.mid(5, 2)) {
            if (!blnQuiet)
                fala.message(QStringLiteral("Não Pode Lançar Faltas com Datas Iniciais fora do mesmo mês / ano!"), kAtencao,
                             UserPrompt::Icon::Warning);
            return -33;
        }
        if (!blnQuiet) {
            if (strDi > strDataMov) {
                fala.message(QStringLiteral("A Falta que Está a Lançar Ocorre Depois da Data de Movimento!"), kInformacao,
                             UserPrompt::Icon::Information);
                if (fala.alert(kQuePretende, kVoltarContinuar) != 2)
                    return -10;
            }
            if (!s.gblnFuncPublica && ShowMsgVencimento) {
                const Currency processados = soma(QStringLiteral("SELECT 1 FROM MovRec WHERE %1 AND Proveniencia = 13 AND Ano = ? AND Mes = ? "
                                                                 "AND COALESCE(Processamento_Numero, 0) <> 0")
                                                      .arg(empregadoIgual),
                                                  {strEmpregado, strDataMov.left(4), strDataMov.mid(5, 2).toInt()});
                if (processados > Currency()) {
                    fala.message(QStringLiteral("Já Processou o Vencimento Base para Este Mês!"), kAtencao, UserPrompt::Icon::Critical);
                    fala.message(QStringLiteral("Para Lançar Faltas, Elimine o Processamento que Contém as Remunerações do Cadastro do "
                                                "Empregado Seleccionado!"),
                                 kAtencao, UserPrompt::Icon::Information);
                    return -100;
                }
            }
        }

        db::DbError e;
        if (!loadTempoTrabalho(strEmpregado, &e))
            return erroInesperado(e);

        // A code without a type would post with the previous type's values.
        db::Recordset tipo = m_config->query(QStringLiteral("SELECT Codigo FROM Faltas WHERE %1")
                                                 .arg(m_config->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                             {strFalta});
        if (!tipo.ok())
            return erroInesperado(tipo.error());
        const bool existe = !tipo.eof();
        tipo.close();
        if (!existe) {
            if (!blnQuiet)
                fala.message(QStringLiteral("Tipo de Falta Inexistente!"), kAtencao, UserPrompt::Icon::Warning);
            return -6;
        }
        if (!LoadParametrosFalta(strFalta, &e))
            return erroInesperado(e);
        const ParametrosFalta& p = m_parametros;
        const QString unidade = p.Unidade.trimmed().toUpper();
        QString coluna = QStringLiteral("Faltas_NumDias");
        Currency quantidade = curNumDias;
        if (unidade == QLatin1String("H")) {
            coluna = QStringLiteral("Faltas_NumHoras");
            quantidade = curNumHoras;
        } else if (unidade == QLatin1String("M")) {
            coluna = QStringLiteral("Faltas_NumMinutos");
            quantidade = curNumMinutos;
        }

        const auto fd = [&](Currency v) { return gEDiv().FDNum(v, s.NumDecQuant); };
        if (p.MaxFaltasSeguidas > Currency() && quantidade > p.MaxFaltasSeguidas) {
            fala.message(QStringLiteral("O Limite deste Tipo de Faltas Seguidas é de ") + fd(p.MaxFaltasSeguidas), kAtencao,
                         UserPrompt::Icon::Warning);
            return -100;
        }
        const QString somaMaximo = QStringLiteral("SELECT %1 FROM MovRec WHERE %2 AND %3 AND AnoRefere = ? AND IndiceMov = 1 "
                                                  "AND NumeroMov <> ? AND Faltas_Codigo = ? AND %4")
                                       .arg(coluna, absencesql::kOrigens, empregadoIgual, absencesql::kNaoRetroactivo);
        const struct {
            Currency maximo;
            bool mes;
            const char* periodo;
        } maximos[] = {{p.MaxFaltasAno, false, "Ano"}, {p.MaxFaltasMes, true, "Mês"}};
        for (const auto& m : maximos) {
            if (m.maximo <= Currency())
                continue;
            QVariantList params{strEmpregado, strDi.left(4), recebido, strFalta};
            QString sql = somaMaximo;
            if (m.mes) {
                sql += QStringLiteral(" AND MesRefere = ?");
                params << strDi.mid(5, 2).toInt();
            }
            const Currency total = soma(sql, params);
            if (total + quantidade > m.maximo) {
                const QString periodo = QString::fromUtf8(m.periodo);
                fala.message(total < m.maximo ? QStringLiteral("Só Pode Lançar ") + fd(m.maximo - total)
                                                    + QStringLiteral(" Faltas Deste Tipo para o %1 Seleccionado!").arg(periodo)
                                              : QStringLiteral("Já Lançou Todas as Faltas Deste Tipo para o %1 Seleccionado!").arg(periodo),
                             kAtencao, UserPrompt::Icon::Warning);
                return -100;
            }
        }

        const QString programa = programName() ? programName()() : QCoreApplication::applicationFilePath();
        if (p.FaltaAfectaOutras == 0 && unidade == QLatin1String("D")
            && QFileInfo(programa).fileName().contains(QLatin1String("RP"), Qt::CaseInsensitive)) {
            QString mesIni, mesFim, encIni, encFim;
            GetDataIniFimMes(strDi.left(4), strDi.mid(5, 2), mesIni, mesFim);
            GetPeriodoEncerramentoMes(strDi.left(4), qint16(strDf.mid(5, 2).toInt()), encIni, encFim);
            if (mesIni != encIni || mesFim != encFim) {
                const Currency lancados = soma(QStringLiteral("SELECT DISTINCT NumeroMov, COALESCE(Faltas_NumDias, 0) FROM MovRec WHERE %1 "
                                                              "AND AnoRefere = ? AND MesRefere = ? AND %2 AND %3 AND Faltas_TipoLinha = 1 "
                                                              "AND COALESCE(Faltas_AfectaOutras, 0) = 0")
                                                   .arg(empregadoIgual, absencesql::kOrigens, absencesql::kNaoRetroactivo),
                                               {strEmpregado, strDi.left(4), strDi.mid(5, 2).toInt()}, 1);
                const Currency mes = m_tempo.NumDiasTrabalhoMensal;
                if (lancados + curNumDias > mes) {
                    if (mes - lancados <= Currency())
                        return -100;
                    curNumDias = mes - lancados;
                }
            }
        }
        m_lanc.curNumDiasLinha = curNumDias;
        if (unidade == QLatin1String("D"))
            m_quantidadeFalta = curNumDias;
        else if (unidade == QLatin1String("H"))
            m_quantidadeFalta = curNumHoras;
        else if (unidade == QLatin1String("M"))
            m_quantidadeFalta = curNumMinutos;

        if (!blnQuiet && !SelectRemuneracoesFalta())
            return 1;

        // A savepoint inside the caller's transaction, or one of our own: a
        // refusal from here on never loses the posting it replaces.
        (void)blnControlaTrans;
        if (!c.begin())
            return erroInesperado(c.lastError());
        emTransaccao = true;

        if (recebido != 0) {
            if (!c.execute(QStringLiteral("DELETE FROM MovRec WHERE NumeroMov = ? AND %1 AND %2").arg(empregadoIgual, absencesql::kOrigens),
                           {recebido, strEmpregado}))
                return erroInesperado(c.lastError());
        }
        if (!blnQuiet && !CalcDescontosFalta()) {
            desfaz();
            return 1;
        }
        if (m_remPrincipais.size() == 1 && m_remPrincipais.first().Codigo.isEmpty()) {
            const QString antes = GetSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune,
                                                QStringLiteral("1"));
            repoe.guarda(QString::number(antes.trimmed().toInt()));
            SaveSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune, QStringLiteral("0"));
            if (!SelectRemuneracoesFalta()) {
                desfaz();
                return 1;
            }
        }
        qint32 numero = 0;
        if (InsertLinhasFalta(numero) == -10000) {
            fala.message(QStringLiteral("0 - "), QString(), UserPrompt::Icon::Critical);
            fala.message(QStringLiteral("0 - Could Not Assign Column 'NumRegisto'"), QString(), UserPrompt::Icon::Critical);
            desfaz();
            return -10000;
        }
        emTransaccao = false;
        if (!c.commit())
            return erroInesperado(c.lastError());
        ByRefNumeroMovimento = numero;
        return 0;
    } catch (const absencesql::ErroLancamento& f) {
        return erroInesperado(f.error);
    } catch (const CurrencyOverflow& ex) {
        return erroInesperado(db::DbError::other(6, QString::fromLatin1(ex.what())));
    }
}
