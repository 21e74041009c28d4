#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "session/shared/settings_readers.h"

namespace {

void addRemuneracao(QList<RemuneracaoFalta>& list, const QString& codigo, Currency valor, Currency incide, Currency quantidade)
{
    if (!list.last().Codigo.isEmpty())
        list.append(RemuneracaoFalta{});
    RemuneracaoFalta& r = list.last();
    r.Codigo = codigo;
    r.ValorUnitario = valor;
    r.Incidencia = incide;
    r.Quantidade = quantidade;
}

GrupoAntiguidade* grupoAntiguidade(ParametrosFalta& p, qint32 antiguidade)
{
    switch (antiguidade) {
    case 1:
        return &p.Carreira;
    case 2:
        return &p.Sobrevivencia;
    case 3:
        return &p.Aposentacao;
    case 4:
        return &p.CGA;
    default:
        return nullptr;
    }
}

// A procedure output into its field; Null keeps what the field held.
bool assign(const CampoParametro& campo, const QVariant& v)
{
    if (v.isNull())
        return false;
    if (QString* const* s = std::get_if<QString*>(&campo.field)) {
        **s = v.toString();
    } else if (qint16* const* i = std::get_if<qint16*>(&campo.field)) {
        const std::optional<qint16> n = db::Field::parseSmallInt(v);
        if (!n)
            return false;
        **i = *n;
    } else if (Currency* const* c = std::get_if<Currency*>(&campo.field)) {
        const std::optional<Currency> a = currencyFromDb(v);
        if (!a)
            return false;
        **c = *a;
    }
    return true;
}

// The company's meal subsidy per day; false when the setting cannot be read
// (the reader has said why). An empty setting leaves the value as it was.
bool valSubsRefeicaoEmpresa(Currency& valorDia)
{
    const QVariant v = GetConfiguraValue(QStringLiteral("ValSubsRefeicao"));
    if (!v.isValid())
        return false;
    if (const std::optional<Currency> c = currencyFromDb(v); c && !v.toString().trimmed().isEmpty())
        valorDia = *c;
    return true;
}

}  // namespace

cFaltas::cFaltas()
{
    m_remPrincipais.append(RemuneracaoFalta{});
    m_remSubsFerias.append(RemuneracaoFalta{});
    m_remSubsNatal.append(RemuneracaoFalta{});
}

cFaltas::~cFaltas() = default;

void cFaltas::SetConnections(db::Connection& connConfig, db::Connection& connGeral)
{
    m_config = &connConfig;
    m_geral = &connGeral;
    const QVariant v = gEDiv().GetFieldValue(connGeral, QStringLiteral("SELECT COALESCE(TipoCalculoFaltas, 0) AS TipoCalculoFaltas "
                                                                       "FROM Configura ORDER BY NumRegisto"),
                                             QStringLiteral("TipoCalculoFaltas"));
    // A failed read hands back a Null value (the column itself cannot be
    // Null here): the earlier value stays. No row reads as 0.
    if (v.isValid() && v.isNull())
        return;
    m_tipoCalculoFaltas = v.isValid() ? db::Field::parseSmallInt(v).value_or(m_tipoCalculoFaltas) : 0;
}

void cFaltas::SetRemuneracoesPrincipais(const QString& r, Currency v, Currency i, Currency q) { addRemuneracao(m_remPrincipais, r, v, i, q); }
void cFaltas::SetRemuneracoesSubsFerias(const QString& r, Currency v, Currency i, Currency q) { addRemuneracao(m_remSubsFerias, r, v, i, q); }
void cFaltas::SetRemuneracoesSubsNatal(const QString& r, Currency v, Currency i, Currency q) { addRemuneracao(m_remSubsNatal, r, v, i, q); }

void cFaltas::SetConfigEntidadesMapas(qint32, qint16, const QString&, qint16, Currency, const QString&, qint16) {}
void cFaltas::SetConfigEntidadesValores(qint32, qint16, qint16, Currency, qint16) {}
void cFaltas::SetDescontosEntidadesMapas(qint32, Currency) {}
void cFaltas::SetDescontosEntidadesValores(qint32, Currency) {}

void cFaltas::SetConfigPerFerias(qint16 desconta, qint16 temLimite, Currency limite, const QString& tipoLimite,
                                 const QString& anoDesconta, qint16 formaDesconta)
{
    ParametrosFalta& p = m_parametros;
    p.PeriodosFerias = desconta;
    p.PeriodosFeriasTemLimite = temLimite;
    p.PeriodosFeriasLimite = limite;
    p.PeriodosFeriasTipoLimite = tipoLimite;
    p.PeriodosFeriasAnoDesconta = anoDesconta;
    p.PeriodosFeriasFormaDesconta = formaDesconta;
}

void cFaltas::SetConfigSubsidios(qint32 subsidio, qint16 desconta, qint16 temLimite, Currency limite,
                                 const QString& tipoLimite, qint16 formaDesconta)
{
    ParametrosFalta& p = m_parametros;
    if (subsidio == 1) {
        p.SubsFerias = desconta;
        p.SubsFeriasTemLimite = temLimite;
        p.SubsFeriasLimite = limite;
        p.SubsFeriasTipoLimite = tipoLimite;
        p.SubsFeriasFormaDesconta = formaDesconta;
    } else if (subsidio == 2) {
        p.SubsNatal = desconta;
        p.SubsNatalTemLimite = temLimite;
        p.SubsNatalLimite = limite;
        p.SubsNatalTipoLimite = tipoLimite;
        p.SubsNatalFormaDesconta = formaDesconta;
    }
}

void cFaltas::SetConfigSubsRefeicao(qint16 desconta, qint16 temLimite, Currency limite, const QString& tipoLimite,
                                    qint16 formaDesconta, const QString& remuneracao, Currency valDia)
{
    ParametrosFalta& p = m_parametros;
    p.SubsRefeicao = desconta;
    p.SubsRefeicaoTemLimite = temLimite;
    p.SubsRefeicaoLimite = limite;
    p.SubsRefeicaoTipoLimite = tipoLimite;
    p.SubsRefeicaoFormaDesconta = formaDesconta;
    p.SubsRefeicaoRemune = remuneracao;
    p.SubsRefeicaoValorDia = valDia;
}

void cFaltas::SetConfigAntiguidades(qint32 antiguidade, qint16 desconta, const QString& unidade,
                                    const QString& seguidasInterpoladas, qint16 temLimite, Currency limite,
                                    const QString& tipoLimite, qint16 formaDesconta)
{
    // The CGA count has never had a case here.
    if (antiguidade == 4)
        return;
    GrupoAntiguidade* g = grupoAntiguidade(m_parametros, antiguidade);
    if (!g)
        return;
    g->Desconta = desconta;
    g->Unidade = unidade;
    g->SeguidasInterpoladas = seguidasInterpoladas;
    g->TemLimite = temLimite;
    g->Limite = limite;
    g->TipoLimite = tipoLimite;
    g->FormaDesconta = formaDesconta;
}

void cFaltas::SetDescontoSubsRefeicao(Currency dias) { m_parametros.SubsRefeicaoDesconto = dias; }

bool cFaltas::SetDescontosAntiguidades(qint32 antiguidade, Currency desconto, db::DbError* error)
{
    static const char* const codigos[] = {"", "C", "S", "A", "G"};
    GrupoAntiguidade* g = grupoAntiguidade(m_parametros, antiguidade);
    if (!g)
        return true;
    if (g->FormaDesconta == 3) {
        g->Desconto = desconto;
        return true;
    }
    bool ok = true;
    const Currency d = CalcDescontoAntiguidade(QLatin1String(codigos[antiguidade]), m_contexto.strDi, m_contexto.strDf, g->Unidade,
                                               g->SeguidasInterpoladas, g->TemLimite, g->Limite, g->TipoLimite,
                                               g->FormaDesconta, g->Descontou, g->ContaAntiguidade, &ok, error);
    if (ok)
        g->Desconto = d;
    return ok;
}

bool cFaltas::LoadParametrosFalta(const QString& falta, db::DbError* error)
{
    const auto fail = [&](const db::DbError& e) {
        if (error)
            *error = e;
        return false;
    };
    if (!m_config || !m_geral)
        return fail(absencesql::semLigacoes());
    const db::ProcedureResult r = db::callProcedure(*m_config, QStringLiteral("GetParametrosFalta"), {{QStringLiteral("@Falta"), falta}});
    if (!r.ok)
        return fail(r.error);
    ParametrosFalta& p = m_parametros;
    const QList<CampoParametro> campos = camposParametrosFalta(p);
    bool found = false;
    for (const CampoParametro& campo : campos)
        found = !r.outputs.value(campo.output).isNull() || found;
    // A code without a row must not post with the previous type's values.
    if (!found)
        return fail(db::DbError::other(-1, QStringLiteral("A falta \"%1\" não existe.").arg(falta)));
    for (const CampoParametro& campo : campos)
        assign(campo, r.outputs.value(campo.output));

    const QVariant especial = gEDiv().GetFieldValue(
        *m_config,
        QStringLiteral("SELECT COALESCE(ListaTrataRemEspecial, '') AS ListaTrataRemEspecial FROM Faltas WHERE %1 ORDER BY NumRegisto")
            .arg(m_config->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
        QStringLiteral("ListaTrataRemEspecial"), {falta});
    if (especial.isValid() && especial.isNull())
        return fail(m_config->lastError());
    p.ListaTrataRemEspecial = especial.toString();

    if (p.PeriodosFerias == 1 && p.PeriodosFeriasTemLimite == 1 && p.PeriodosFeriasFormaDesconta == 3)
        p.PeriodosFeriasPedeDesconto = 1;
    if (p.SubsFerias == 1)
        p.SubsFeriasPedeDesconto = 1;
    if (p.SubsNatal == 1)
        p.SubsNatalPedeDesconto = (p.SubsNatalTipoCalculo == 0 || p.SubsNatalFormaDesconta == 3) ? 1 : 0;

    if (p.SubsRefeicao == 1) {
        const Contexto& c = m_contexto;
        const SessionValues& s = gSession();
        const bool mesDeTrabalho = c.AnoRefere == s.AnoTrabalho && c.MesRefere == s.MesTrabalho.toInt();
        const bool anoDoMovimento = c.strDataMov.left(4) == c.AnoRefere;
        if (mesDeTrabalho || anoDoMovimento) {
            if (!valSubsRefeicaoEmpresa(p.SubsRefeicaoValorDia))
                return fail(db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
        } else {
            db::Recordset rs = m_geral->query(
                QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE Ano = ? AND Mes = ? AND %1 "
                               "AND (Proveniencia = 3 OR Proveniencia = 4) ORDER BY NumRegisto LIMIT 1")
                    .arg(m_geral->dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))),
                {c.AnoRefere, c.MesRefere, c.strEmpregado});
            if (!rs.ok())
                return fail(rs.error());
            const QVariant v = rs.eof() ? QVariant() : rs.field(0).value();
            rs.close();
            const Currency valor = currencyOrZero(v);
            if (valor == Currency()) {
                if (!valSubsRefeicaoEmpresa(p.SubsRefeicaoValorDia))
                    return fail(db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
            } else {
                p.SubsRefeicaoValorDia = valor;
            }
        }
        if (p.SubsRefeicaoTemLimite == 1 && p.SubsRefeicaoFormaDesconta == 3)
            p.SubsRefeicaoPedeDesconto = 1;
    }

    for (GrupoAntiguidade* g : {&p.Carreira, &p.Aposentacao, &p.Sobrevivencia, &p.CGA})
        if (g->Desconta == 1 && g->TemLimite == 1 && g->FormaDesconta == 3)
            g->PedeDesconto = 1;

    p.aTrataDescontoIgnorar.clear();
    if (p.ModoConfiguraTrataDescontos != 0) {
        QVariantList parts;
        gEDiv().FastStripString(p.ListaTrataDescontoIgnorar, QStringLiteral("@"), parts);
        for (const QVariant& part : parts)
            p.aTrataDescontoIgnorar << part.toString();
    }
    if (p.aTrataDescontoIgnorar.isEmpty())
        p.aTrataDescontoIgnorar << QString();
    return true;
}

bool cFaltas::loadTempoTrabalho(const QString& empregado, db::DbError* error)
{
    db::Recordset rs = m_geral->query(QStringLiteral("SELECT COALESCE(NumHorasDia, 0), COALESCE(NumDiasTrabalhoMensal, 0), "
                                                     "COALESCE(NumHorasSemanais, 0) FROM Empregados WHERE %1 ORDER BY NumRegisto")
                                          .arg(m_geral->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                      {empregado});
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    // No row reads as no working time, as the single-value reads gave.
    m_tempo = TempoTrabalho{};
    if (!rs.eof()) {
        m_tempo.NumHorasDia = currencyOrZero(rs.field(0));
        m_tempo.NumDiasTrabalhoMensal = currencyOrZero(rs.field(1));
        m_tempo.NumHorasSemanais = currencyOrZero(rs.field(2));
    }
    return true;
}
