#include "payroll/employee/cempregado.h"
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

void CEmpregado::SetConnections(db::Connection& connEmpresa, db::Connection& connConfig)
{
    m_ConnEmpresa = &connEmpresa;
    m_ConnConfig = &connConfig;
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
    db::Recordset rs = c->query(
        QStringLiteral("SELECT T.SaidaEmpresa, T.TabelaIRS, T.PerRemuneComplementar, T.NumPagamentosMensais, "
                       "T.NumHorasSemanais, T.NumHorasDia, T.NumDiasTrabalhoMensal, T.TitulRendim, T.EstadoCivil, "
                       "T.NumeroDepend, T.MediaRendimentosAnuais, T.Indice, T.TipoMapaIRS, T.RegimeFPub, "
                       "T.GrupoPessoal, T.Carreira, T.CategProfis, T.NivelRem, c.FPRemUnica, i.ValSubsRef, "
                       "s.TipoSituacao AS TipoSit, T.STIRSMes_AplicaVE, T.STIRSMes_AplicaSF, T.STIRSMes_AplicaSN, "
                       "T.STIRSMes_TxCadastroVE, T.STIRSMes_TxCadastroSF, T.STIRSMes_TxCadastroSN, T.STIRSMes_Tabela "
                       "FROM ")
            + t
            + QStringLiteral(" T LEFT OUTER JOIN TovranaConfig.SitEmpregados s ON s.Codigo = T.Situacao "
                             "LEFT OUTER JOIN TovranaConfig.Carreiras c ON c.Codigo = T.Carreira "
                             "LEFT OUTER JOIN TovranaConfig.IRT i ON i.Codigo = T.Irtc WHERE ")
            + d.textEquals(QStringLiteral("T.Codigo"), QStringLiteral("?"))
            + QStringLiteral(" ORDER BY T.NumRegisto") + d.limit(1),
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
    if (m_ValSubsRefeicao == Currency())
        m_ValSubsRefeicao = currencyOrZero(GetConfiguraValue(QStringLiteral("ValSubsRefeicao")));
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

    m_TaxaSegSocEmpregado = Currency();
    m_TaxaSegSocEmpresa = Currency();
    m_TemRegimeSegSoc = false;
    db::Recordset ss = c->query(
        QStringLiteral("SELECT i.RegimeSegSoc, r.Taxa, r.TaxaEmpregado FROM ") + t
            + QStringLiteral(" T LEFT OUTER JOIN InstSegSocial i ON i.Codigo = T.SegurancaSocial "
                             "LEFT OUTER JOIN TovranaConfig.RegSegSocial r ON r.Codigo = i.RegimeSegSoc WHERE ")
            + d.textEquals(QStringLiteral("T.Codigo"), QStringLiteral("?"))
            + QStringLiteral(" ORDER BY T.NumRegisto, i.NumRegisto, r.NumRegisto") + d.limit(1),
        {m_Empregado});
    if (!ss.ok()) {
        falhou(ss.error());
        return false;
    }
    if (!ss.eof()) {
        m_TemRegimeSegSoc = !ss.field("RegimeSegSoc").toString().isEmpty();
        const Currency taxaEmpregado = money(ss.field("TaxaEmpregado"));
        m_TaxaSegSocEmpregado = taxaEmpregado;
        m_TaxaSegSocEmpresa = money(ss.field("Taxa")) - taxaEmpregado;
    }
    return false;
}

void CEmpregado::CalcNumDiasUteisMes()
{
    const SessionValues& s = gSession();
    QString ini, fim;
    GetPeriodoDiasUteisRemune(s.AnoTrabalho, qint16(s.MesTrabalho.toInt()), ini, fim);
    const QDate a = QDate::fromString(ini.left(10), Qt::ISODate);
    const QDate b = QDate::fromString(fim.left(10), Qt::ISODate);
    if (!a.isValid() || !b.isValid())
        return;
    if (a.year() == b.year() && a.month() == b.month()) {
        m_NumDiasUteisMes = Currency(qint32(GetNumDiasUteis(m_Empregado, ini, fim, QString())));
        return;
    }
    QString fimPrimeiro, dummy, iniSegundo;
    GetDataIniFimMes(QString::number(a.year()), QString::number(a.month()).rightJustified(2, u'0'), dummy,
                     fimPrimeiro);
    GetDataIniFimMes(QString::number(b.year()), QString::number(b.month()).rightJustified(2, u'0'), iniSegundo,
                     dummy);
    m_NumDiasUteisMes = Currency(qint32(GetNumDiasUteis(m_Empregado, ini, fimPrimeiro, QString())))
                        + Currency(qint32(GetNumDiasUteis(m_Empregado, iniSegundo, fim, QString())));
}
