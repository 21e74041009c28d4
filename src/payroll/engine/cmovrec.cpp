#include "payroll/engine/cmovrec.h"

#include "common/db/connections.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/company/company_access.h"
#include "session/shared/month_lock.h"

namespace {

void showConnectionFailure(qint32 number, const QString& description)
{
    UserPrompt::current().message(QString::number(number) + QLatin1Char('\r') + description, QString(),
                                  UserPrompt::Icon::Critical);
}

// A date of the period as the column holds it; text that is no date stays text.
QVariant dateValue(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(text);
}

void refuseTables(const QString& movRec, const QString& descontos)
{
    UserPrompt::current().message(QStringLiteral("Tabela de movimentos inválida: ") + movRec + QStringLiteral(", ")
                                      + descontos,
                                  QString(), UserPrompt::Icon::Critical);
}

}  // namespace

CMovRec::CMovRec(std::shared_ptr<WorkTables> run) : m_run(run ? std::move(run) : WorkTables::current())
{
    m_run->clear();
    NumRegistosMovRec.assign(1, 0);
    m_clsDescontosAgrupadosAnos = std::make_shared<CCDescontosAgrupados>();
}

CMovRec::~CMovRec() { ResetEstado(); }

void CMovRec::setCodigoEmpresaPorFora(const QString& codigo)
{
    if (codigo != m_CodigoEmpresaPorFora)
        m_connFora.reset();
    m_CodigoEmpresaPorFora = codigo;
}

void CMovRec::SetConnections(db::Connection& connGeral, db::Connection& connConfig)
{
    ConnGeral = &connGeral;
    ConnConfig = &connConfig;
}

bool CMovRec::TabelasMovimentoValidas(const QString& movRec, const QString& descontos)
{
    return (movRec == QLatin1String("MovRec") && descontos == QLatin1String("MovRec_Descontos"))
           || (movRec == QLatin1String("tmp_MovRec") && descontos == QLatin1String("tmp_MovRec_Descontos"));
}

bool CMovRec::DefineTabelasMovimento(const QString& movRec, const QString& descontos)
{
    if (!TabelasMovimentoValidas(movRec, descontos)) {
        refuseTables(movRec, descontos);
        return false;
    }
    TabelaMovRec = movRec;
    TabelaMovRecDescontos = descontos;
    MovimentosAlterados();
    // A run on copies reads every table it may change from its copies.
    const bool copias = movRec.startsWith(QLatin1String("tmp_"));
    TabelaEmpregadoRetencoes = copias ? QStringLiteral("tmp_EmpregadoRetencoes") : QStringLiteral("EmpregadoRetencoes");
    TabelaIRShist = copias ? QString::fromLatin1(kTaxHistoryCopy) : QString::fromLatin1(kTaxHistoryTable);
    return true;
}

bool CMovRec::TabelasProntas() const
{
    if (TabelasMovimentoValidas(TabelaMovRec, TabelaMovRecDescontos))
        return true;
    refuseTables(TabelaMovRec, TabelaMovRecDescontos);
    return false;
}

bool CMovRec::DefinePeriodo(qint32 tipoPeriodo, const QString& dataIni, const QString& dataFim, qint16 mesCalculo,
                            const QString& anoCalculo, const db::Filter& extra, bool intervaloDatas)
{
    static const QStringList allowed{QStringLiteral("Quadro"), QStringLiteral("Estabelec"),
                                     QStringLiteral("Departamento"), QStringLiteral("Seccao"),
                                     QStringLiteral("SubDivisao")};
    for (const QString& column : extra.columns()) {
        if (!allowed.contains(column, Qt::CaseInsensitive)) {
            UserPrompt::current().message(QStringLiteral("Condição de selecção inválida: ") + column, QString(),
                                          UserPrompt::Icon::Critical);
            return false;
        }
    }
    TipoPeriodo = tipoPeriodo;
    FiltroExtra = extra;
    FiltroPeriodo = db::Filter();
    MovimentosAlterados();
    if (tipoPeriodo == 0) {
        DataIni = dataIni;
        DataFim = dataFim;
        const QDate d = QDate::fromString(dataIni.trimmed(), Qt::ISODate);
        MesProc = d.isValid() ? d.month() : 0;
        AnoProc = d.isValid() ? QString::number(d.year()) : dataIni.trimmed().left(4);
        // Dates of one month: the month's own lines, by the columns that file them.
        if (!intervaloDatas && d.isValid() && dataIni.trimmed().left(7) == dataFim.trimmed().left(7)) {
            FiltroPeriodo.where(QStringLiteral("Ano"), db::Filter::Op::Equal, AnoProc);
            FiltroPeriodo.where(QStringLiteral("Mes"), db::Filter::Op::Equal, MesProc);
        } else {
            FiltroPeriodo.where(QStringLiteral("DataMov"), db::Filter::Op::GreaterOrEqual, dateValue(dataIni));
            FiltroPeriodo.where(QStringLiteral("DataMov"), db::Filter::Op::LessOrEqual, dateValue(dataFim));
        }
    } else if (tipoPeriodo == 1) {
        FiltroPeriodo.where(QStringLiteral("MesCalculo"), db::Filter::Op::Equal, qint32(mesCalculo));
        FiltroPeriodo.where(QStringLiteral("AnoCalculo"), db::Filter::Op::Equal, anoCalculo.trimmed());
        MesProc = mesCalculo;
        AnoProc = anoCalculo.trimmed();
        DataIni = dataIni;
        DataFim = dataFim;
    }
    return true;
}

void CMovRec::DefineProveniencias(const QList<qint32>& origens)
{
    FiltroProveniencia = db::Filter(db::Filter::Join::Any);
    MovimentosAlterados();
    for (qint32 o : origens)
        FiltroProveniencia.where(QStringLiteral("Proveniencia"), db::Filter::Op::Equal, o);
}

void CMovRec::ResetEstado()
{
    MovimentosAlterados();
    FiltroPeriodo = db::Filter();
    TabelaIRS.clear();
    AnoTabelaIRS.clear();
    TitulRendim.clear();
    EstadoCivil.clear();
    MediaRendimentosAnuais = Currency();
    NumeroDepend = 0;
    clsDescontosRemuneracao.reset();
    m_clsRemuneracoes.reset();
    CarregadoDoHistorico = false;
    IncidenciaIRSEmpregado = Currency();
    IncidenciaIRSEmpresa = Currency();
    RetencoesEmpregado.assign(1, LinhaRetencaoFixa{});
    RetencoesInstituicao.assign(1, LinhaRetencaoFixa{});
    TiposArredDesconto.clear();
    ArredDoPeriodo.clear();
    m_run->clear();
    HaSubsidioFerias = false;
    HaSubsidioNatal = false;
    m_clsDescontosAgrupadosEmpregado.reset();
    m_clsDescontosAgrupadosEmpresa.reset();
    FiltroProveniencia = db::Filter(db::Filter::Join::Any);
    TaxaIRSEmpregado = Currency();
    TaxaIRSEmpresa = Currency();
    AnoProc.clear();
    MesProc = 0;
    DataIni.clear();
    DataFim.clear();
    CodigoEmpregado.clear();
    NumRegistosMovRec.assign(1, 0);
    m_clsDescontosAgrupadosAnos.reset();
}

qint32 CMovRec::FindRetencaoDesconto(qint32 grupo, qint32 sujeito) const
{
    const std::vector<LinhaRetencaoFixa>& tabela = sujeito == 1 ? RetencoesEmpregado : RetencoesInstituicao;
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].TipoDesconto == grupo)
            return qint32(i);
    return -1;
}

db::Connection* CMovRec::LigacaoConfig()
{
    if (ConnConfig && ConnConfig->isOpen())
        return ConnConfig;
    if (m_configPropria && m_configPropria->isOpen())
        return m_configPropria.get();
    auto c = std::make_unique<db::Connection>();
    qint32 number = 0;
    QString description;
    if (!OpenConfigConnection(*c, number, description)) {
        showConnectionFailure(number, description);
        return nullptr;
    }
    m_configPropria = std::move(c);
    return m_configPropria.get();
}

db::Connection* CMovRec::LigacaoEmpresa()
{
    if (!m_CodigoEmpresaPorFora.isEmpty()) {
        if (m_connFora && m_connFora->isOpen())
            return m_connFora.get();
        db::Connection* config = LigacaoConfig();
        if (!config)
            return nullptr;
        const SessionValues& s = gSession();
        if (!UserMayOpenCompany(*config, s.UserLogin, m_CodigoEmpresaPorFora)) {
            showConnectionFailure(-1, QStringLiteral("A empresa ") + m_CodigoEmpresaPorFora
                                          + QStringLiteral(" não está registada ou o utilizador não a pode abrir."));
            return nullptr;
        }
        auto c = std::make_unique<db::Connection>();
        qint32 number = 0;
        QString description;
        if (!OpenDBConnection(*c, s.ServerName, QStringLiteral("Tovrana") + m_CodigoEmpresaPorFora, s.SQLLogin,
                              s.SQLPassword, 600, number, description)) {
            showConnectionFailure(number, description);
            return nullptr;
        }
        m_connFora = std::move(c);
        return m_connFora.get();
    }
    return LigacaoEmpresaPropria();
}

bool CMovRec::ResultadoDeVersaoAntiga() const
{
    if (!m_clsRemuneracoes || m_clsRemuneracoes->Count() == 0)
        return false;
    const QString versao = m_clsRemuneracoes->Item(1)->vSave();
    return !versao.isEmpty() && versao < QLatin1String("000400000214");
}

db::Connection* CMovRec::LigacaoEmpresaPropria()
{
    if (ConnGeral && ConnGeral->isOpen())
        return ConnGeral;
    if (m_connPropria && m_connPropria->isOpen())
        return m_connPropria.get();
    auto c = std::make_unique<db::Connection>();
    qint32 number = 0;
    QString description;
    if (!OpenEmpresaConnection(*c, number, description)) {
        showConnectionFailure(number, description);
        return nullptr;
    }
    m_connPropria = std::move(c);
    return m_connPropria.get();
}

db::Connection* CMovRec::LigacaoMovimentos() { return TabelasProntas() ? LigacaoEmpresa() : nullptr; }

bool CMovRec::DefinicoesLidas(const QString& rotina, bool numDec, bool configProcessamento) const
{
    const SessionValues& s = gSession();
    QStringList missing;
    if (numDec && !s.NumDecLidos)
        missing << QStringLiteral("casas decimais");
    if (configProcessamento && !s.ConfigProcessamentoLida)
        missing << QStringLiteral("configuração do processamento");
    if (missing.isEmpty())
        return true;
    UserPrompt::current().message(QStringLiteral("As definições da empresa não foram lidas (")
                                      + missing.join(QStringLiteral(", ")) + QStringLiteral(")."),
                                  rotina, UserPrompt::Icon::Critical);
    return false;
}

namespace {

// A condition's text and values, as made for one engine.
struct CondicaoFeita {
    db::Filter filtro;
    db::Engine motor;
    QString sql;
    QVariantList valores;
};

}  // namespace

QString CMovRec::CondicaoMovimento(const db::Filter& filter, db::Connection& c, QVariantList* params) const
{
    // The same few filters come with every statement of a computation: the
    // text of each is made once.
    thread_local std::vector<CondicaoFeita> feitas;
    const db::Engine motor = c.dialect().engine();
    for (const CondicaoFeita& f : feitas) {
        if (f.motor == motor && f.filtro == filter) {
            if (params)
                *params += f.valores;
            return f.sql;
        }
    }
    CondicaoFeita feita{filter, motor, QString(), {}};
    if (filter.matchesNothing()) {
        feita.sql = db::Filter::none().sql(c.dialect(), &feita.valores);
    } else {
        db::Filter qualified(filter.join());
        for (const db::Filter::Term& t : filter.terms()) {
            const QString column = t.column.contains(QLatin1Char('.')) ? t.column : QStringLiteral("M.") + t.column;
            qualified.where(column, t.op, t.value);
        }
        feita.sql = qualified.sql(c.dialect(), &feita.valores);
    }
    if (params)
        *params += feita.valores;
    if (feitas.size() >= 16)
        feitas.erase(feitas.begin());
    feitas.push_back(feita);
    return feita.sql;
}

QString CMovRec::PeriodoSql(db::Connection& c, QVariantList* params) const
{
    // Two statements: the values must follow the order of the text.
    QString sql = CondicaoMovimento(FiltroPeriodo, c, params);
    sql += CondicaoMovimento(FiltroExtra, c, params);
    return sql;
}
