#include "socialbalance/private/cbs.h"

#include "common/processing_progress.h"
#include "platform/db/dialect.h"

const std::array<CBS::Passo, 10>& CBS::passosBase()
{
    static const std::array<Passo, 10> passos{
        [](CBS& c, const QString& ano) { c.ProcessaValores1(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores2(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores3(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores4(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores5(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores6(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores7(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores8(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores9(ano); },
        [](CBS& c, const QString& ano) { c.ProcessaValores10(ano); },
    };
    return passos;
}

namespace {

// An absence line that the social balance counts: an absence movement of an
// absence code that has a social balance type.
const char* const kLinhasFalta =
    " FROM MovRec m INNER JOIN TovranaConfig.Faltas f ON f.Codigo = m.Faltas_Codigo "
    "WHERE m.Proveniencia IN (7, 10) AND m.IndiceMov = 1 AND COALESCE(TRIM(f.TipoFaltaBalancoSocial), '') <> ''";

}  // namespace

// Employee codes match as the database's text comparison matches them:
// trailing blanks and ASCII case do not count.
QString CBS::chaveEmpregado(const QString& codigo)
{
    return db::Dialect::textKey(codigo);
}

// The year's boundary absences are read once for all employees.
const CBS::LimitesAno& CBS::limitesAno()
{
    if (m_limites && m_limites->ano == m_ano)
        return *m_limites;
    LimitesAno l;
    l.ano = m_ano;
    // The three tests in one walk of the absence lines.
    const QString conta = QStringLiteral("COALESCE(f.AfectaContagemBalSoc, 0) = 1");
    const QString dia = m_ano + QStringLiteral("-01-02");
    db::Recordset rs = abre(empresa(),
                            QStringLiteral("SELECT DISTINCT m.Empregado, "
                                           "CASE WHEN %1 AND m.DataIni <= ? AND m.DataFim >= ? THEN 1 ELSE 0 END AS Inicio, "
                                           "CASE WHEN %1 AND m.DataIni = ? AND m.DataFim = ? THEN 1 ELSE 0 END AS Dezembro, "
                                           "CASE WHEN m.DataFim = ? THEN 1 ELSE 0 END AS Novembro")
                                    .arg(conta)
                                + QLatin1String(kLinhasFalta)
                                // Only lines that meet one of the tests: the others add nothing.
                                // All of them end on 2 January or later, which
                                // lets the end-date index find them.
                                + QStringLiteral(" AND ((m.DataIni <= ? AND m.DataFim >= ?) "
                                                 "OR (m.DataIni = ? AND m.DataFim = ?) OR m.DataFim = ?) "
                                                 "AND m.DataFim >= ?"),
                            {dia, dia, m_ano + QStringLiteral("-12-01"), m_ano + QStringLiteral("-12-31"),
                             m_ano + QStringLiteral("-11-30"), dia, dia, m_ano + QStringLiteral("-12-01"),
                             m_ano + QStringLiteral("-12-31"), m_ano + QStringLiteral("-11-30"), dia});
    for (; !rs.eof(); rs.moveNext()) {
        const QString chave = chaveEmpregado(rs.field(0).toString());
        if (rs.field(1).toInt() == 1)
            l.inicio.insert(chave);
        if (rs.field(2).toInt() == 1)
            l.dezembro.insert(chave);
        if (rs.field(3).toInt() == 1)
            l.novembro.insert(chave);
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
    m_limites = std::move(l);
    return *m_limites;
}

bool CBS::AusenteInicioAno(const QString& empregado)
{
    return limitesAno().inicio.contains(chaveEmpregado(empregado));
}

bool CBS::AusenteFimAno(const QString& empregado)
{
    // Absent all December, after an absence that ended on 30 November.
    const LimitesAno& l = limitesAno();
    const QString chave = chaveEmpregado(empregado);
    return l.dezembro.contains(chave) && l.novembro.contains(chave);
}

bool CBS::ContaEmpregadoInicioFimAno(const QString& empregado, const QString& periodo) const
{
    if (!m_faltasInicioFim)
        return true;
    const qint32 i = m_faltasInicioFim->Find(empregado);
    if (i < 1)
        return true;
    const auto row = m_faltasInicioFim->Item(i);
    if (periodo == QLatin1String("JAN"))
        return !(row->Total1() > Currency());
    if (periodo == QLatin1String("DEZ"))
        return !(row->Total2() > Currency());
    return true;
}

bool CBS::TemProcessamentoMes(const QString& empregado, qint16 mes, const QString& ano)
{
    if (mes < 1 || mes > 12)
        return false;
    // The months of every employee of the year are read at once.
    if (!m_mesesProcessados || m_mesesProcessados->first != ano) {
        QHash<QString, quint16> meses;
        // One row per employee: his months as the bits of a number (each
        // month's bit added once). Grouped by his key, as the year's index
        // holds them (with the code, so the server reads the index alone and
        // sorts nothing). The key read is the server's form of his code,
        // which gives his key again.
        db::Connection& c = empresa();
        const QString chave = c.dialect().textKeyIndex(QStringLiteral("Empregado"));
        db::Recordset rs = abre(c,
                                QStringLiteral("SELECT ") + chave
                                    + QStringLiteral(", SUM(DISTINCT 1 << (Mes - 1)) AS Meses FROM HistCCRemuneracoes "
                                                     "WHERE Ano = ? AND Mes >= 1 AND Mes <= 12 GROUP BY ")
                                    + chave,
                                {ano});
        for (; !rs.eof(); rs.moveNext())
            meses[chaveEmpregado(rs.field(0).toString())] |= quint16(rs.field(1).toLongLong() & 0xFFF);
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        m_mesesProcessados = std::make_pair(ano, std::move(meses));
        m_mesesUltimo.reset();
    }
    // A pass asks month after month for one employee: his months are found once.
    if (!m_mesesUltimo || m_mesesUltimo->first != empregado)
        m_mesesUltimo = std::make_pair(empregado, m_mesesProcessados->second.value(chaveEmpregado(empregado)));
    return (m_mesesUltimo->second & (1u << (mes - 1))) != 0;
}

db::Recordset CBS::empregadosDoBalanco(bool numHorasDia)
{
    db::Connection& c = empresa();
    const db::Dialect& d = c.dialect();
    // Country and schooling types come from the configuration tables; a code
    // with no row there gives an empty type.
    return abre(c,
                QStringLiteral("SELECT e.SaidaEmpresa, e.InicioSituacao, e.SituaEmpresa, e.Codigo, e.Sexo, e.NivelQualifBS, "
                               "e.TipoContrato, e.InicioContrato, e.FimContrato, e.Horario, e.NumHorasSemanais, ")
                    + (numHorasDia ? QStringLiteral("e.NumHorasDia, ") : QString())
                    + QStringLiteral("e.SocioEmpresa, COALESCE(e.MotivoSaida, '') AS MotivoSaida, e.DataNasce AS datanasce, "
                                     "e.AdmiEmpresa, e.Deficiente, COALESCE(p.TipoPais, '') AS tipopais, "
                                     "COALESCE(h.TipoHabilit, '') AS tipohabilit, e.DescansoObrigatorio, e.DescansoComplementar "
                                     "FROM Empregados e "
                                     "LEFT OUTER JOIN TovranaConfig.Paises p ON ")
                    + d.textEquals(QStringLiteral("p.Codigo"), QStringLiteral("e.Pais"))
                    + QStringLiteral(" LEFT OUTER JOIN TovranaConfig.Habilitacoes h ON ")
                    + d.textEquals(QStringLiteral("h.Codigo"), QStringLiteral("e.HabilitLiter"))
                    + QStringLiteral(" WHERE COALESCE(e.NaoSaiBalSocPriv, 0) = 0 AND e.TipoRendimento = ? "
                                     "AND COALESCE(TRIM(e.NivelQualifBS), '') <> '' ORDER BY e.Codigo, e.NumRegisto"),
                {QStringLiteral("1")});
}

namespace {

// Takes the progress window away on every way out of a pass.
struct JanelaProgresso {
    explicit JanelaProgresso(qint32 maximo) { ProcessingProgress::current().ShowForm(0, maximo); }
    ~JanelaProgresso() { ProcessingProgress::current().UnloadForm(); }
    JanelaProgresso(const JanelaProgresso&) = delete;
    JanelaProgresso& operator=(const JanelaProgresso&) = delete;
};

}  // namespace

void CBS::esqueceLeiturasDoAno()
{
    m_historicos.reset();
    m_saidasAno.reset();
    m_promocoesAno.reset();
    m_primeirosContratos.reset();
    m_primeirasSaidas.reset();
}

void CBS::PercorreEmpregados(const Percurso& percurso)
{
    m_mesesProcessados.reset();
    m_mesesUltimo.reset();
    esqueceLeiturasDoAno();
    // The count only scales the bar: it selects other employees than the walk.
    qint32 conta = 0;
    Guarda(percurso.nome, [&] {
        const db::Dialect& d = empresa().dialect();
        const QVariant v = valor(empresa(),
                                 QStringLiteral("SELECT COUNT(*) AS conta FROM Empregados e "
                                                "LEFT OUTER JOIN TovranaConfig.SitEmpregados s ON ")
                                     + d.textEquals(QStringLiteral("s.Codigo"), QStringLiteral("e.Situacao"))
                                     + QStringLiteral(" WHERE s.TipoSituacao <> 2 AND e.TipoRendimento = ?"),
                                 QStringLiteral("conta"), {QStringLiteral("1")});
        conta = qint32(qMin<qint64>(v.toLongLong(), std::numeric_limits<qint32>::max()));
    });
    JanelaProgresso janelaProgresso(conta);
    ProcessingProgress& progresso = ProcessingProgress::current();

    db::Recordset rs;
    Guarda(percurso.nome, [&] { rs = empregadosDoBalanco(percurso.numHorasDia); });
    NumEmpregadosMes = QList<qint16>(12, 0);
    qint32 numero = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QString codigo;
        bool lido = false;
        Guarda(percurso.nome, [&] {
            codigo = codigoEmpregado(rs);
            lido = true;
        });
        if (!lido)
            continue;
        if (percurso.porta && !ContaEmpregadoInicioFimAno(codigo, QStringLiteral("DEZ"))) {
            if (percurso.classificaAusentes && percurso.classifica)
                Guarda(percurso.nome, [&] { percurso.classifica(rs); });
            continue;
        }
        bool temMes = false;
        DescansoObrigatorio = rs.field(QStringLiteral("DescansoObrigatorio")).toSmallInt().value_or(DescansoObrigatorio);
        DescansoComplementar = rs.field(QStringLiteral("DescansoComplementar")).toSmallInt().value_or(DescansoComplementar);
        progresso.SetValor(numero++, QString());
        ProcessadoMes.fill(false);
        if (percurso.testaMeses) {
            for (qint16 mes = 1; mes <= 12; ++mes) {
                // A failing test counts as no results; it is recorded.
                bool tem = false;
                Guarda(QStringLiteral("TemProcessamentoMes"), [&] { tem = TemProcessamentoMes(codigo, mes, m_ano); });
                if (!tem)
                    continue;
                ProcessadoMes[std::size_t(mes - 1)] = true;
                temMes = true;
                Guarda(percurso.nome, [&] {
                    if (percurso.trabalhoMes)
                        percurso.trabalhoMes(rs, mes);
                    else
                        ++NumEmpregadosMes[mes - 1];
                });
            }
        }
        if ((temMes || !percurso.testaMeses) && percurso.classifica)
            Guarda(percurso.nome, [&] { percurso.classifica(rs); });
    }
    if (!rs.ok())
        registaErro(percurso.nome, rs.error().text());
}
