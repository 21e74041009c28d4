#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/employee/modempregado.h"
#include "payroll/support/periods.h"
#include "platform/db/dialect.h"
#include "session/shared/settings_readers.h"
#include "session/shared/text_helpers.h"

#include <cmath>

namespace {

using cempregado::toCurrency;
using cempregado::wholeNumber;

void showConnectionFailure()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

QString dateText(const db::Field& f)
{
    if (f.isNull())
        return QString();
    const QDate d = f.toDate();
    return d.isValid() ? d.toString(Qt::ISODate) : f.toString();
}

Currency money(const db::Field& f) { return currencyOrZero(f); }

const QStringList& colunasEmpregados()
{
    static const QStringList c{
        "Codigo", "SaidaEmpresa", "TabelaIRS", "PerRemuneComplementar", "NumPagamentosMensais", "NumHorasSemanais",
        "NumHorasDia", "NumDiasTrabalhoMensal", "TitulRendim", "EstadoCivil", "NumeroDepend", "MediaRendimentosAnuais",
        "Indice", "TipoMapaIRS", "RegimeFPub", "GrupoPessoal", "Carreira", "CategProfis", "NivelRem", "Situacao",
        "Irtc", "SegurancaSocial", "Estabelec", "STIRSMes_AplicaVE", "STIRSMes_AplicaSF", "STIRSMes_AplicaSN",
        "STIRSMes_TxCadastroVE", "STIRSMes_TxCadastroSF", "STIRSMes_TxCadastroSN", "STIRSMes_Tabela", "DescDomingo",
        "DescSegunda", "DescTerca", "DescQuarta", "DescQuinta", "DescSexta", "DescSabado", "Pensionista",
        "OptaTabelaIRSPens", "Deficientes", "UsaTabIRSFP"};
    return c;
}
const QStringList& colunasRemuneracoes()
{
    static const QStringList c{"Empregado", "TipoRemune", "Remuneracao", "Valor",
                               "TipoVal",   "TipoQuantidade", "Quantidade", "NumRegisto"};
    return c;
}
const QStringList& colunasDescontos()
{
    static const QStringList c{"Empregado",      "Desconto",     "TipoIncidencia",  "TrataIncidencia",
                               "PercEmpregado",  "ValorEmpregado", "PercEmpresa",   "ValorEmpresa",
                               "LimiteEmpresa",  "LimiteEmpregado", "NumRegisto"};
    return c;
}

}  // namespace

CEmpregado::CEmpregado(std::shared_ptr<WorkTables> run) : m_run(run ? std::move(run) : WorkTables::current())
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionFailure();
        return;
    }
    const QVariant ano = c.scalar(QStringLiteral("SELECT MAX(Ano) FROM IRS"));
    m_AnoTabelaIRS = ano.isNull() ? QString() : ano.toString().trimmed();
    c.close();
    m_TabelaEmpregados = QStringLiteral("Empregados");
    m_TabelaEmpregadoRemuneracoes = QStringLiteral("EmpregadoRemuneracoes");
    m_TabelaEmpregadoDescontos = QStringLiteral("EmpregadoDescontos");
    m_TabelaEmpregadoRetencoes = QStringLiteral("EmpregadoRetencoes");
}

CEmpregado::~CEmpregado() = default;

void CEmpregado::SetConnections(db::Connection& connEmpresa, db::Connection& connConfig)
{
    m_ConnEmpresa = &connEmpresa;
    m_ConnConfig = &connConfig;
    m_fixos.reset();
}

CEmpregado::Configuracao& CEmpregado::fixos()
{
    if (!m_fixos)
        m_fixos = std::make_unique<Configuracao>();
    return *m_fixos;
}

db::Connection* CEmpregado::empresa()
{
    if (m_ConnEmpresa)
        return m_ConnEmpresa;
    if (m_empresaPropria && m_empresaPropria->isOpen())
        return m_empresaPropria.get();
    m_empresaPropria = std::make_unique<db::Connection>();
    if (!OpenEmpresaConnection(*m_empresaPropria)) {
        m_empresaPropria.reset();
        showConnectionFailure();
        return nullptr;
    }
    return m_empresaPropria.get();
}

db::Connection* CEmpregado::config()
{
    if (m_ConnConfig)
        return m_ConnConfig;
    if (m_configPropria && m_configPropria->isOpen())
        return m_configPropria.get();
    m_configPropria = std::make_unique<db::Connection>();
    if (!OpenConfigConnection(*m_configPropria)) {
        m_configPropria.reset();
        showConnectionFailure();
        return nullptr;
    }
    return m_configPropria.get();
}

void CEmpregado::falhou(const db::DbError& e)
{
    if (e.isError())
        falhou(e.text());
}

bool CEmpregado::tabelaValida(const QString& nome, const QStringList& colunas)
{
    if (!db::Dialect::isValidIdentifier(nome))
        return false;
    db::Connection* c = empresa();
    if (!c || !c->dialect().tableExists(*c, nome))
        return false;
    QStringList tem = c->dialect().columnNames(*c, nome);
    for (QString& t : tem)
        t = t.toLower();
    for (const QString& col : colunas)
        if (!tem.contains(col.toLower()))
            return false;
    return true;
}

bool CEmpregado::setTabela(QString& membro, const QString& nome, const QStringList& colunas)
{
    if (!tabelaValida(nome, colunas))
        return false;
    membro = nome;
    return true;
}

bool CEmpregado::setTabelaEmpregados(const QString& nome)
{
    return setTabela(m_TabelaEmpregados, nome, colunasEmpregados());
}

bool CEmpregado::setTabelaEmpregadoRemuneracoes(const QString& nome)
{
    return setTabela(m_TabelaEmpregadoRemuneracoes, nome, colunasRemuneracoes());
}

bool CEmpregado::setTabelaEmpregadoDescontos(const QString& nome)
{
    return setTabela(m_TabelaEmpregadoDescontos, nome, colunasDescontos());
}

bool CEmpregado::setTabelaEmpregadoRetencoes(const QString& nome)
{
    return setTabela(m_TabelaEmpregadoRetencoes, nome, ColunasEmpregadoRetencoes());
}

void CEmpregado::ResetEmpregado()
{
    m_Empregado.clear();
    m_RegimeFPub.clear();
    m_GrupoPessoal.clear();
    m_Carreira.clear();
    m_CategProfis.clear();
    m_TabelaIRS.clear();
    m_SituacaoEmpregado.clear();
    m_EstadoCivil.clear();
    m_TitulRendim.clear();
    m_PerRemuneComplementar = Currency();
    m_NumDiasTrabalhoMensal = Currency();
    m_NumHorasSemanais = Currency();
    m_NumHorasDia = Currency();
    m_NumPagamentosMensais = Currency();
    m_MediaRendimentosAnuais = Currency();
    m_NumDiasUteisMes = Currency();
    m_TaxaIRSEmpregado = Currency();
    m_TaxaIRSEmpresa = Currency();
    m_Indice = 0;
    m_NivelRem = 0;
    m_NumeroDepend = 0;
    m_FPRemUnica = false;
    m_falha = false;
    m_passosFalhados.clear();
    m_clsRemuneracoes.reset();
    m_clsDescontos.reset();
    m_modoArredIRS.reset();
    m_RetencoesEmpregado.assign(1, RetencaoFixa{});
    m_RetencoesEmpresa.assign(1, RetencaoFixa{});
}

bool CEmpregado::GetInputsBaseEmpregado(bool ShowMsg)
{
    db::Connection* c = empresa();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const QString t = m_TabelaEmpregados;
    // The employee's row by its number, so that a plan prepared once still
    // finds it through the code's index; its institution's scheme with it.
    const QString doEmpregado = QStringLiteral("T.NumRegisto = (SELECT MIN(E.NumRegisto) FROM ") + t
                                + QStringLiteral(" E WHERE ") + d.textEquals(QStringLiteral("E.Codigo"), QStringLiteral("?"))
                                + QLatin1Char(')');
    db::Recordset rs = c->query(
        QStringLiteral("SELECT T.SaidaEmpresa, T.TabelaIRS, T.PerRemuneComplementar, T.NumPagamentosMensais, "
                       "T.NumHorasSemanais, T.NumHorasDia, T.NumDiasTrabalhoMensal, T.TitulRendim, T.EstadoCivil, "
                       "T.NumeroDepend, T.MediaRendimentosAnuais, T.Indice, T.TipoMapaIRS, T.RegimeFPub, "
                       "T.GrupoPessoal, T.Carreira, T.CategProfis, T.NivelRem, c.FPRemUnica, i.ValSubsRef, "
                       "s.TipoSituacao AS TipoSit, T.STIRSMes_AplicaVE, T.STIRSMes_AplicaSF, T.STIRSMes_AplicaSN, "
                       "T.STIRSMes_TxCadastroVE, T.STIRSMes_TxCadastroSF, T.STIRSMes_TxCadastroSN, T.STIRSMes_Tabela, "
                       "si.RegimeSegSoc, sr.Taxa AS TaxaSegSoc, sr.TaxaEmpregado AS TaxaSegSocEmpregado FROM ")
            + t
            + QStringLiteral(" T LEFT OUTER JOIN TovranaConfig.SitEmpregados s ON s.Codigo = T.Situacao "
                             "LEFT OUTER JOIN TovranaConfig.Carreiras c ON c.Codigo = T.Carreira "
                             "LEFT OUTER JOIN TovranaConfig.IRT i ON i.Codigo = T.Irtc "
                             "LEFT OUTER JOIN InstSegSocial si ON si.Codigo = T.SegurancaSocial "
                             "LEFT OUTER JOIN TovranaConfig.RegSegSocial sr ON sr.Codigo = si.RegimeSegSoc WHERE ")
            + doEmpregado + QStringLiteral(" ORDER BY T.NumRegisto, si.NumRegisto, sr.NumRegisto") + d.limit(1),
        {m_Empregado});
    if (!rs.ok()) {
        falhou(rs.error());
        return false;
    }
    if (rs.eof()) {
        if (ShowMsg)
            UserPrompt::current().message(QStringLiteral("Este Empregado não Existe ! (") + m_Empregado
                                              + QStringLiteral(")"),
                                          QStringLiteral("GetInputsBaseEmpregado"), UserPrompt::Icon::Critical);
        return true;
    }
    m_DataDemissao = dateText(rs.field("SaidaEmpresa"));
    m_NumDiasTrabalhoMensal = money(rs.field("NumDiasTrabalhoMensal"));
    m_NumHorasSemanais = money(rs.field("NumHorasSemanais"));
    m_NumHorasDia = money(rs.field("NumHorasDia"));
    m_NumPagamentosMensais = money(rs.field("NumPagamentosMensais"));
    m_TabelaIRS = rs.field("TabelaIRS").toString().trimmed();
    m_TipoMapaIRS = rs.field("TipoMapaIRS").isNull() ? QStringLiteral("A") : rs.field("TipoMapaIRS").toString();
    m_EstadoCivil = rs.field("EstadoCivil").toString().trimmed();
    m_TitulRendim = rs.field("TitulRendim").toString().trimmed();
    m_NumeroDepend = wholeNumber(rs.field("NumeroDepend"));
    m_MediaRendimentosAnuais = money(rs.field("MediaRendimentosAnuais"));
    m_Indice = wholeNumber(rs.field("Indice"));
    m_RegimeFPub = rs.field("RegimeFPub").toString();
    m_GrupoPessoal = rs.field("GrupoPessoal").toString();
    m_Carreira = rs.field("Carreira").toString();
    m_CategProfis = rs.field("CategProfis").toString();
    m_SituacaoEmpregado = rs.field("TipoSit").toString();
    m_NivelRem = wholeNumber(rs.field("NivelRem"));
    if (wholeNumber(rs.field("FPRemUnica")) == 1)
        m_FPRemUnica = true;
    m_ValSubsRefeicao = money(rs.field("ValSubsRef"));
    if (m_ValSubsRefeicao == Currency()) {
        std::optional<Currency>& geral = fixos().valSubsRefeicao;
        if (!geral)
            geral = currencyOrZero(GetConfiguraValue(QStringLiteral("ValSubsRefeicao")));
        m_ValSubsRefeicao = *geral;
    }
    m_PerRemuneComplementar = money(rs.field("PerRemuneComplementar"));

    // A NULL apply value counts as the company's default, so nothing of the
    // previous employee stays.
    const SessionValues& s = gSession();
    const auto aplica = [&](const char* col, qint16 empresa, qint16& valor, qint16& ficha) {
        ficha = rs.field(col).toSmallInt().value_or(-1);
        valor = ficha == -1 ? empresa : ficha;
    };
    aplica("STIRSMes_AplicaVE", s.STIRSMEs_AplicaVE, m_STIRSMes_AplicaVE, m_STIRSMes_AplicaVEFicha);
    aplica("STIRSMes_AplicaSN", s.STIRSMEs_AplicaSN, m_STIRSMes_AplicaSN, m_STIRSMes_AplicaSNFicha);
    aplica("STIRSMes_AplicaSF", s.STIRSMEs_AplicaSF, m_STIRSMes_AplicaSF, m_STIRSMes_AplicaSFFicha);
    m_STIRSMes_TxCadastroVE = money(rs.field("STIRSMes_TxCadastroVE"));
    m_STIRSMes_TxCadastroSF = money(rs.field("STIRSMes_TxCadastroSF"));
    m_STIRSMes_TxCadastroSN = money(rs.field("STIRSMes_TxCadastroSN"));
    m_STIRSMes_Tabela = rs.field("STIRSMes_Tabela").toSmallInt().value_or(0);

    // The social-security scheme of the employee's institution.
    m_TemRegimeSegSoc = !rs.field("RegimeSegSoc").toString().isEmpty();
    const Currency taxaEmpregado = money(rs.field("TaxaSegSocEmpregado"));
    m_TaxaSegSocEmpregado = taxaEmpregado;
    m_TaxaSegSocEmpresa = money(rs.field("TaxaSegSoc")) - taxaEmpregado;
    return false;
}

void CEmpregado::CalcNumDiasUteisMes()
{
    const SessionValues& s = gSession();
    const QString chave = s.AnoTrabalho + QLatin1Char('|') + s.MesTrabalho;
    QString ini, fim;
    const auto periodo = fixos().periodosDiasUteis.find(chave);
    if (periodo != fixos().periodosDiasUteis.end()) {
        ini = periodo->second.first;
        fim = periodo->second.second;
    } else if (GetPeriodoDiasUteisRemune(s.AnoTrabalho, qint16(s.MesTrabalho.toInt()), ini, fim)) {
        fixos().periodosDiasUteis[chave] = {ini, fim};
    }
    const QDate a = QDate::fromString(ini.left(10), Qt::ISODate);
    const QDate b = QDate::fromString(fim.left(10), Qt::ISODate);
    if (!a.isValid() || !b.isValid())
        return;
    const QString empregado = m_Empregado.trimmed();
    if (empregado.isEmpty() || b < a)
        return;

    // The employee's rest days and place, and the holidays there, counted
    // month by month as the working-days count does.
    const auto erroLeitura = [this](const db::DbError& e) {
        UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(),
                                      UserPrompt::Icon::Critical);
        falhou(e);
    };
    db::Connection* c = empresa();
    if (!c)
        return;
    BaseDiasUteis base;
    db::DbError e;
    if (!LerBaseDiasUteis(*c, empregado, &base, &e)) {
        erroLeitura(e);
        return;
    }
    if (!base.temLocal())
        return;
    const std::pair<QString, QString> lugar{base.distrito, base.concelho};
    auto feriados = fixos().feriados.find(lugar);
    if (feriados == fixos().feriados.end()) {
        db::Connection* conf = config();
        if (!conf)
            return;
        CalendarioFeriados calendario;
        if (!calendario.load(*conf, base.distrito, base.concelho, &e)) {
            erroLeitura(e);
            return;
        }
        feriados = fixos().feriados.emplace(lugar, std::move(calendario)).first;
    }
    qint32 total = 0;
    for (QDate inicio = a; inicio <= b;) {
        const QDate fimMes = QDate(inicio.year(), inicio.month(), 1).addMonths(1).addDays(-1);
        total += qMin<qint32>(ContaDiasUteis(base.descanso, feriados->second, inicio, qMin(fimMes, b)), 32767);
        inicio = fimMes.addDays(1);
    }
    m_NumDiasUteisMes = Currency(qMin<qint32>(total, 32767));
}
