#include "demo/demo_company.h"

#include "demo/demo_data.h"
#include "demo/demo_absences.h"
#include "demo/demo_holidays.h"
#include "demo/demo_rights.h"
#include "demo/demo_socialbalance.h"
#include "demo/demo_staff_history.h"
#include "platform/crypto/password_hash.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "version.h"

#include <QDateTime>
#include <QFile>
#include <optional>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace demo {

namespace {

// splitmix64: tiny, fast and the same everywhere, unlike std distributions.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return int((unsigned __int128)next() * quint64(n) >> 64); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }
    template <typename T, size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(int(N))];
    }
    // Index chosen in proportion to each item's weight.
    template <typename T, size_t N>
    int weighted(const T (&items)[N])
    {
        int total = 0;
        for (const T& t : items)
            total += t.weight;
        int r = below(total);
        for (size_t i = 0; i < N; ++i) {
            if (r < items[i].weight)
                return int(i);
            r -= items[i].weight;
        }
        return 0;
    }

private:
    quint64 m_state;
};

// An independent stream per (seed, a, b), so that draws for one employee and
// month do not depend on how many draws were made before.
quint64 mix(quint64 seed, quint64 a, quint64 b)
{
    Rng r(seed ^ (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL));
    return r.next();
}

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Division of integers rounded half away from zero.
qint64 roundedDiv(qint64 num, qint64 den)
{
    const bool negative = (num < 0) != (den < 0);
    const qint64 n = num < 0 ? -num : num;
    const qint64 d = den < 0 ? -den : den;
    const qint64 q = (n + d / 2) / d;
    return negative ? -q : q;
}

Currency cents(qint64 c) { return Currency::fromRaw(c * 100); }
QString money(Currency c) { return c.toString(); }
QString money(qint64 units) { return Currency(units).toString(); }

QString nifCheck(const QString& eight)
{
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += eight.at(i).digitValue() * (9 - i);
    const int r = sum % 11;
    return eight + QString::number(r < 2 ? 0 : 11 - r);
}

QString nissCheck(const QString& ten)
{
    static const int weights[] = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += ten.at(i).digitValue() * weights[i];
    return ten + QString::number(9 - sum % 10);
}

QString nibCheck(const QString& nineteen)
{
    int r = 0;
    for (QChar c : nineteen + QStringLiteral("00"))
        r = (r * 10 + c.digitValue()) % 97;
    return nineteen + QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0'));
}

QString asciiLower(const QString& text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetter())
            out += c.toLower();
    return out;
}

int workingDays(QDate from, QDate to)
{
    int n = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++n;
    return n;
}

struct Employee {
    QString code;
    QString name;
    QString sex;
    QDate birth;
    QDate admission;
    QDate exit;            // invalid while employed
    int category = 0;
    int establishment = 0;
    QString department;
    QString section;
    QString frame;         // Quadro
    QString situationInCompany;
    QString nif;
    QString niss;
    qint64 startSalary = 0;  // euros, at the first year of the period worked
    int startYear = 0;
    bool unionMember = false;
    int dependants = 0;
    QString taxTable;      // withholding table, "1", "3" or "4"
    QVariantList row;      // Empregados columns
};

// Columns given the same SQL literal on every row: column, literal.
using FixedColumns = QList<std::pair<QString, QString>>;

const QStringList& employeeColumns()
{
    static const QStringList c = {
        QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("TipoRendimento"), QStringLiteral("Situacao"),
        QStringLiteral("SituaEmpresa"), QStringLiteral("Sexo"), QStringLiteral("DataNasce"), QStringLiteral("EstadoCivil"),
        QStringLiteral("NumBi"), QStringLiteral("NifEmpregado"), QStringLiteral("NumBenefSegSocial"), QStringLiteral("Morada"),
        QStringLiteral("Localidade"), QStringLiteral("CodigoPostal"), QStringLiteral("Pais"), QStringLiteral("Distrito"),
        QStringLiteral("Concelho"), QStringLiteral("Telemovel"), QStringLiteral("Email"), QStringLiteral("AdmiEmpresa"),
        QStringLiteral("SaidaEmpresa"), QStringLiteral("Estabelec"), QStringLiteral("Departamento"), QStringLiteral("Seccao"),
        QStringLiteral("Quadro"), QStringLiteral("CategProfis"), QStringLiteral("InicioContrato"), QStringLiteral("FimContrato"),
        QStringLiteral("NumDiasTrabalhoMensal"), QStringLiteral("NumHorasDia"), QStringLiteral("NumHorasSemanais"),
        QStringLiteral("FormaPagam"), QStringLiteral("Nib"), QStringLiteral("Sindicato"), QStringLiteral("NumSindicato"),
        QStringLiteral("DatAdmSindicato"), QStringLiteral("TabelaIRS"), QStringLiteral("TipoMapaIRS"), QStringLiteral("TitulRendim"),
        QStringLiteral("NumeroDepend"), QStringLiteral("Deficiente"), QStringLiteral("Deficientes"), QStringLiteral("Pensionista"),
        QStringLiteral("SocioEmpresa"), QStringLiteral("TrabEstudante"),
    };
    return c;
}

const QStringList& movRecColumns()
{
    static const QStringList c = {
        QStringLiteral("NumeroMov"), QStringLiteral("IndiceMov"), QStringLiteral("Empregado"), QStringLiteral("Ano"),
        QStringLiteral("Mes"), QStringLiteral("AnoRefere"), QStringLiteral("MesRefere"), QStringLiteral("DataMov"),
        QStringLiteral("Proveniencia"), QStringLiteral("Processamento_Numero"), QStringLiteral("Processamento_Data"),
        QStringLiteral("Processamento_Descricao"), QStringLiteral("IDRemunDesconto"), QStringLiteral("RemunDesconto"),
        QStringLiteral("TrataRemunDesconto"), QStringLiteral("DescricaoRemunDesconto"), QStringLiteral("Quantidade"),
        QStringLiteral("ValRemunDesconto"),
        QStringLiteral("Unidade"), QStringLiteral("Dias"), QStringLiteral("Horas"), QStringLiteral("Estabelec"),
        QStringLiteral("Departamento"), QStringLiteral("Seccao"), QStringLiteral("Quadro"), QStringLiteral("CategEmpregado"),
        QStringLiteral("NumBenefSegSocial"), QStringLiteral("Folha_Numero"), QStringLiteral("FolhaChave"),
        QStringLiteral("Utilizador"), QStringLiteral("DataSys"), QStringLiteral("Falta"),
        // absence lines
        QStringLiteral("Faltas_Codigo"), QStringLiteral("Faltas_Unidade"), QStringLiteral("Faltas_NumDias"),
        QStringLiteral("Faltas_TipoLinha"), QStringLiteral("Faltas_Justificada"), QStringLiteral("DataIni"),
        QStringLiteral("DataFim"),
        // the employee's tax data as the payroll engine reads them off the line
        QStringLiteral("TabelaIRS"), QStringLiteral("TipoMapaIRS"), QStringLiteral("AnoTabelaIRS"),
        QStringLiteral("NumeroDepend"),
    };
    return c;
}

// Every movement line is a processed line of the monthly run of processing
// "01", shown on the receipt, on salary sheet model "01", of social-security
// institution "01".
const FixedColumns& movRecConstants()
{
    static const FixedColumns c = {
        {QStringLiteral("Processamento"), QStringLiteral("'01'")}, {QStringLiteral("Processado"), QStringLiteral("1")},
        {QStringLiteral("IntegraSubsRefeicao"), QStringLiteral("0")}, {QStringLiteral("IntegraCreditos"), QStringLiteral("0")},
        {QStringLiteral("IntegraFerias"), QStringLiteral("0")}, {QStringLiteral("IntegraRecibo"), QStringLiteral("1")},
        {QStringLiteral("IrsProporcional"), QStringLiteral("0")}, {QStringLiteral("RegularizaDescontos"), QStringLiteral("0")},
        {QStringLiteral("HistPenhorasNumSeq"), QStringLiteral("0")},
        {QStringLiteral("SegSocEliminar"), QStringLiteral("0")}, {QStringLiteral("RemuneTrataAutonomo"), QStringLiteral("0")},
        {QStringLiteral("RemuneJuntaAutonomos"), QStringLiteral("0")},
        {QStringLiteral("CalculaProporcionaisAutonomos"), QStringLiteral("0")},
        {QStringLiteral("Folha_Tipo"), QStringLiteral("3")}, {QStringLiteral("Folha_ModeloCOD"), QStringLiteral("'01'")},
        {QStringLiteral("InstSegSocial"), QStringLiteral("'01'")},
    };
    return c;
}

const QStringList& deductionColumns()
{
    static const QStringList c = {
        QStringLiteral("NumeroMov"), QStringLiteral("Remuneracao"), QStringLiteral("Desconto"),
        QStringLiteral("DescricaoDesconto"), QStringLiteral("TrataDesconto"), QStringLiteral("TipoDesconto"),
        QStringLiteral("PerEmpregado"), QStringLiteral("PerEmpresa"), QStringLiteral("IncidenciaEmpregado"),
        QStringLiteral("ValEmpregado"), QStringLiteral("IncidenciaEmpresa"), QStringLiteral("ValEmpresa"),
        QStringLiteral("TrataIncidencia"),
    };
    return c;
}

// The rows that name a deduction falling on one line carry no amounts, but
// the settings the payroll engine computes them by: the side (1 employee, 2
// both), no limit, and absences not taken off the base again (an absence
// is a negative line of the same movement and code).
const QStringList& lineDeductionColumns()
{
    static const QStringList c = deductionColumns().mid(0, 8)
                                 + QStringList{QStringLiteral("Sujeito"), QStringLiteral("CondicoesDesconto"),
                                               QStringLiteral("TipoLimite"), QStringLiteral("AplicLimite"),
                                               QStringLiteral("IncideFalta")};
    return c;
}

const QStringList& sheetColumns()
{
    static const QStringList c = {
        QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Folha_Numero"), QStringLiteral("Folha_Tipo"),
        QStringLiteral("Folha_Modelo"), QStringLiteral("Folha_ModeloDesc"), QStringLiteral("Folha_DataEmissao"),
        QStringLiteral("Folha_IndiceColuna"), QStringLiteral("Folha_DescricaoColuna"), QStringLiteral("Contribuinte"),
        QStringLiteral("Utilizador"), QStringLiteral("DataSys"),
    };
    return c;
}

// Multi-row INSERT prepared once and executed per batch on the connection's
// own session, so that it runs inside the connection's transaction. A
// statement per row would cost a round trip per row on PostgreSQL. Program
// constants that are the same on every row are written as SQL literals, so
// that only the varying values are bound.
class BatchInsert {
public:
    BatchInsert(db::Connection& c, const QString& table, const QStringList& columns, const FixedColumns& fixed = {})
        : m_connection(c), m_table(table), m_columns(columns)
    {
        QStringList tuple(columns.size(), QStringLiteral("?"));
        for (const auto& [column, literal] : fixed) {
            m_columns << column;
            tuple << literal;
        }
        m_tuple = QLatin1Char('(') + tuple.join(QLatin1Char(',')) + QLatin1Char(')');
        m_width = int(columns.size());
        // Statements stay well under the engines' limits on bound values.
        m_batch = qMax(1, kValuesPerStatement / m_width);
        m_pending.reserve(m_batch * m_width);
    }

    bool add(const QVariantList& row)
    {
        Q_ASSERT(row.size() == m_width);
        for (const QVariant& v : row)
            m_pending << v;
        ++m_rows;
        return m_rows < m_batch || flush();
    }

    bool flush()
    {
        if (m_rows == 0)
            return true;
        db::Statement* q = statement(m_rows);
        if (!q)
            return false;
        if (!q->exec(m_pending))
            return fail(q->error());
        m_pending.clear();
        m_rows = 0;
        return true;
    }

    const QString& error() const { return m_error; }

private:
    static constexpr int kValuesPerStatement = 1000;

    db::Statement* statement(int rows)
    {
        std::optional<db::Statement>& slot = rows == m_batch ? m_full : m_tail;
        if (slot && (rows == m_batch || m_tailRows == rows))
            return &*slot;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(m_table, m_columns.join(QStringLiteral(", ")), QStringList(rows, m_tuple).join(QLatin1Char(',')));
        slot = m_connection.prepare(sql);
        if (!slot->isValid()) {
            fail(slot->error());
            slot.reset();
            return nullptr;
        }
        if (rows != m_batch)
            m_tailRows = rows;
        return &*slot;
    }

    bool fail(const db::DbError& e)
    {
        m_error = QStringLiteral("%1: %2").arg(m_table, e.text());
        return false;
    }

    db::Connection& m_connection;
    QString m_table;
    QStringList m_columns;
    QString m_tuple;
    int m_width = 0;
    int m_batch = 1;
    QVariantList m_pending;
    int m_rows = 0;
    std::optional<db::Statement> m_full;
    std::optional<db::Statement> m_tail;
    int m_tailRows = 0;
    QString m_error;
};

const data::Remuneration& remuneration(const char* treatment)
{
    for (const data::Remuneration& r : data::kRemunerations)
        if (qstrcmp(r.treatment, treatment) == 0)
            return r;
    Q_UNREACHABLE();
}

const data::Deduction& deduction(const char* treatment)
{
    for (const data::Deduction& d : data::kDeductions)
        if (qstrcmp(d.treatment, treatment) == 0)
            return d;
    Q_UNREACHABLE();
}

class Generator {
public:
    Generator(const db::ServerSpec& server, const QString& login, const QString& password, const Options& o,
              const Progress& progress)
        : m_server(server), m_login(login), m_password(password), m_o(o), m_progress(progress)
    {
        m_first = QDate(o.lastYear - o.years + 1, 1, 1);
        m_last = QDate(o.lastYear, 12, 31);
        m_companyName = o.companyName.trimmed().isEmpty() ? s("Empresa de Demonstração, Lda.") : o.companyName.trimmed();
        m_total = 3 + o.years * 12;
        m_stamp = QDateTime(m_last, QTime(18, 0));
    }

    Outcome run(QString* error)
    {
        auto fail = [&](const QString& text) {
            if (error)
                *error = text;
            return Outcome::Failed;
        };
        if (const QString bad = checkOptions(); !bad.isEmpty())
            return fail(bad);

        const QString companyDb = companyDatabase(m_o.companyCode);
        {
            db::Connection probe;
            if (probe.open(m_server, companyDb, m_login, m_password))
                return Outcome::CompanyExists;
        }

        const QString configDb = QLatin1String(db::kConfigDatabase);
        bool createdConfig = false;
        db::SchemaError se;
        if (db::createDatabase(m_server, configDb, db::DatabaseKind::Config, m_login, m_password, &se))
            createdConfig = true;
        else if (se.error.number != 1801)
            return fail(schemaText(se));
        step();

        auto undo = [&](const QString& text) {
            removeDatabase(companyDb);
            if (createdConfig)
                removeDatabase(configDb);
            return fail(text);
        };
        if (!db::createDatabase(m_server, companyDb, db::DatabaseKind::Company, m_login, m_password, &se)) {
            if (createdConfig)
                removeDatabase(configDb);
            return fail(schemaText(se));
        }
        QString text;
        if (!writeCompany(companyDb, &text))
            return undo(text);
        if (!writeConfig(createdConfig, &text))
            return undo(text);
        if (!createBaseRights(m_server, m_login, m_password, m_o.adminLogin.trimmed(), m_o.companyCode, &text))
            return undo(s("Acessos base: ") + text);
        step();
        return Outcome::Created;
    }

private:
    QString checkOptions() const
    {
        static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{4}$"));
        if (!code.match(m_o.companyCode).hasMatch())
            return s("O código da empresa deve ter 4 letras ou algarismos: \"%1\".").arg(m_o.companyCode);
        if (m_o.employees < 1 || m_o.employees > 99999)
            return s("O número de empregados deve estar entre 1 e 99999.");
        if (m_o.years < 1 || m_o.years > 50)
            return s("O número de anos deve estar entre 1 e 50.");
        if (m_o.lastYear < 1990 || m_o.lastYear > 2100)
            return s("O último ano deve estar entre 1990 e 2100.");
        if (m_o.adminLogin.trimmed().isEmpty())
            return s("Falta o login do administrador.");
        if (m_o.adminPassword.isEmpty())
            return s("Falta a password do administrador: não há password por omissão.");
        return QString();
    }

    static QString schemaText(const db::SchemaError& e)
    {
        return e.statement.isEmpty() ? e.error.text() : e.error.text() + QStringLiteral(" [") + e.statement + QLatin1Char(']');
    }

    void step()
    {
        ++m_done;
        if (m_progress)
            m_progress(qMin(m_done, m_total), m_total);
    }

    // Removes a database this run created, after a failure.
    void removeDatabase(const QString& name)
    {
        db::dropDatabase(m_server, name, m_login, m_password);
    }

    // ---- company database -------------------------------------------------

    bool writeCompany(const QString& companyDb, QString* error)
    {
        db::Connection c;
        db::DbError e;
        if (!c.open(m_server, companyDb, m_login, m_password, {}, &e)) {
            *error = e.text();
            return false;
        }
        db::Transaction t(c);
        if (!t.active()) {
            *error = c.lastError().text();
            return false;
        }
        makeEmployees();
        if (!writeSettings(c, error) || !writeOrganisation(c, error) || !writeEmployees(c, error))
            return false;
        step();
        if (!writeRestDays(c, error))
            return false;
        if (!writeMovements(c, error) || !writeFixedPay(c, error))
            return false;
        if (!writeSocialBalance(c, m_first.year(), m_o.lastYear, m_o.seed, error))
            return false;
        if (!writeStaffHistory(c, m_first.year(), m_o.lastYear, m_o.seed, error))
            return false;
        if (!t.commit()) {
            *error = c.lastError().text();
            return false;
        }
        return true;
    }

    bool exec(db::Connection& c, const QString& sql, const QVariantList& params, QString* error)
    {
        if (c.execute(sql, params))
            return true;
        *error = c.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']');
        return false;
    }

    using Values = QList<std::pair<QString, QVariant>>;

    // INSERT of one row from (column, value) pairs.
    bool insert(db::Connection& c, const QString& table, const Values& values, QString* error)
    {
        QStringList cols;
        QVariantList params;
        for (const auto& [col, v] : values) {
            cols << col;
            params << v;
        }
        const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks),
                    params, error);
    }

    QString versionText() const
    {
        return QStringLiteral("%1%2%3")
            .arg(QUORVATH_VERSION_MAJOR, 4, 10, QLatin1Char('0'))
            .arg(QUORVATH_VERSION_MINOR, 4, 10, QLatin1Char('0'))
            .arg(QUORVATH_VERSION_PATCH, 4, 10, QLatin1Char('0'));
    }

    bool writeSettings(db::Connection& c, QString* error)
    {
        const data::Town& town = data::kTowns[data::kEstablishments[0].town];
        if (!insert(c, QStringLiteral("Actualiza"), {{"Versao", versionText()}, {"ConvPwd", 1}}, error))
            return false;
        if (!insert(c, QStringLiteral("Empresa"),
                    {{"Designacao", m_companyName}, {"TipoEmpresa", QStringLiteral("PR")}, {"Ano", QString::number(m_o.lastYear)},
                     {"Nif", m_companyNif}, {"Nipc", m_companyNif}, {"Niss", m_companyNiss},
                     {"Morada", s("Avenida da Liberdade, 110")}, {"Localidade", s(town.locality)},
                     {"CodPostal", s(town.postalCode)}, {"Distrito", s(town.district)}, {"Concelho", s(town.municipality)},
                     {"Telefone", QStringLiteral("213000000")}, {"Email", QStringLiteral("geral@example.com")},
                     {"RepFinancas", QStringLiteral("3085")}, {"ActividadePrincipal", s("Consultoria e programação informática")},
                     {"Cae", QStringLiteral("62020")}},
                    error))
            return false;

        Values settings = {
            {"Ano", QString::number(m_o.lastYear)}, {"Mes", QStringLiteral("12")}, {"MultiMes", 0},
            {"RegistaProcessamentosMensais", 1}, {"ActHistorico", 0}, {"IndiceAbonoFalhas", 0},
            {"ValAbonoFalhas", money(0)}, {"NumDecTotRecibo", 2}, {"TipoArredTotRecibo", 0}, {"NumDecHorasExtra", 2},
            {"TipoArredTransportes", 0}, {"ValSubsRefeicao", money(kMealAllowance)}, {"ValRemuneComplementar", money(0)},
            {"UsaNifNipc", QStringLiteral("NIPC")}, {"CalcAntiguidade", 0}, {"RecolheNAPB", 0}, {"RepeteLancaIguais", 0},
            {"FuncPubVerQuadroOri", 0}, {"FuncPubVerUnidadeOrg", 0}, {"DescTabQuadros", QStringLiteral("Quadros")},
            {"DescTabQuadrosSing", QStringLiteral("Quadro")}, {"ProcRemDescFixos", kProcessing},
            // The statutory 22 holiday days for everybody, no supplement.
            {"TipoFerias", 0}, {"NumDiasFeriasIguais", money(22)}, {"NumDiasFeriasIguaisSuplemento", money(0)},
            {"FaltasCarreiraFuncPub", 0},
            // The monthly IRS surcharge is no longer withheld.
            {"STIRSMes_Desconto", QStringLiteral("")}, {"STIRSMes_Per", money(0)}, {"SalMinimoSTIRS", money(820)},
            {"STIRSMEs_AplicaVE", 0}, {"STIRSMEs_AplicaSF", 0}, {"STIRSMEs_AplicaSN", 0}, {"STIRSMes_IncIRS", 0},
            {"STIRSMes_IncideTx", 0}, {"STIRSMes_LimInfRend", money(0)}, {"STIRSMes_ParteAbateContaSind", 0},
        };
        static const char* const switches[] = {
            "Faltas", "VencParc", "DescParc", "SubsRefeicao", "Transportes", "Descontos", "outrosAbonos", "SubsFerias",
            "SubsNatal", "AjCusto", "HorasExtra", "Rectroactivos", "SubFeriasParcial", "SubNatalParcial",
            "FaltasSubsFerias", "FaltasSubsNatal", "AbonoFamilia", "AbonosFalhas", "Anulacoes", "DespesasRepresent",
            "Diuturnidades", "Gratificacoes", "PrestacoesComplement", "RemunComplement", "Reposicoes", "SubFixacao",
            "VencExerc", "RemCompensatoria", "OutrasGratificacoes", "ComplementoVencimento", "IsencaoHorario",
            "PremioProdutividade", "OutrosPremios",
        };
        for (const char* sw : switches) {
            settings.append({QStringLiteral("Proc") + QLatin1String(sw), kProcessing});
            settings.append({QStringLiteral("AltProc") + QLatin1String(sw), 0});
        }
        static const char* const receipts[] = {
            "RecibosProvAjCusto", "RecibosProvHorasExtra", "RecibosProvTransportes", "RecibosProvSubsRefeicao",
            "RecibosProvRecRemuneracoes", "RecibosProvRecDescontos", "RecibosProvRecVencimentoParcial",
            "RecibosProvRecDescontosParciais", "RecibosProvRecRemuneracoesDoCadastro", "RecibosProvRecDescontosDoCadastro",
            "RecibosProvRecSubNatalCadastro", "RecibosProvRecSubFeriasDoCadastro", "RecibosProvProcAcertosIRS",
            "RecibosProvProcAcertosSelo", "RecibosProvProcRectroactivos",
        };
        for (const char* r : receipts)
            settings.append({QLatin1String(r), 1});
        // Holidays take the meal subsidy of the working-days periods they cross.
        settings.append({QStringLiteral("DeduzSubsRefMesFerias"), 1});
        settings.append({QStringLiteral("DedSubsRefRepartida"), 1});
        if (!insert(c, QStringLiteral("Configura"), settings, error))
            return false;
        return insert(c, QStringLiteral("Users"),
                      {{"Login", m_o.adminLogin.trimmed()}, {"Msg", 0}, {"Recepcao", 1}, {"DataSys", m_stamp}}, error);
    }

    bool writeOrganisation(db::Connection& c, QString* error)
    {
        for (const data::Establishment& est : data::kEstablishments) {
            const data::Town& town = data::kTowns[est.town];
            if (!insert(c, QStringLiteral("EstabDir"),
                        {{"Codigo", s(est.code)}, {"Descricao", s(est.desc)}, {"Sede", qstrcmp(est.code, "0001") == 0 ? 1 : 0},
                         {"Morada", s(data::kStreets[(est.town * 7) % std::size(data::kStreets)]) + QStringLiteral(", 10")},
                         {"Localidade", s(town.locality)}, {"CodPostal", s(town.postalCode)}, {"Distrito", s(town.district)},
                         {"Concelho", s(town.municipality)}, {"ActividadePrincipal", s("Consultoria e programação informática")},
                         {"CAE", QStringLiteral("62020")}},
                        error))
                return false;
        }
        for (const data::CodeDesc& d : data::kDepartments)
            if (!insert(c, QStringLiteral("Departamento"), {{"Codigo", s(d.code)}, {"Descricao", s(d.desc)}}, error))
                return false;
        for (const data::Section& sec : data::kSections)
            if (!insert(c, QStringLiteral("Seccao"), {{"Codigo", s(sec.code)}, {"Descricao", s(sec.desc)}}, error))
                return false;
        for (const data::CodeDesc& q : data::kStaffFrames)
            if (!insert(c, QStringLiteral("Quadros"), {{"Codigo", s(q.code)}, {"Descricao", s(q.desc)}}, error))
                return false;
        // Every movement names the one social-security institution, of the general regime.
        return insert(c, QStringLiteral("InstSegSocial"),
                      {{"Codigo", QStringLiteral("01")},
                       {"Descricao", s("Centro Distrital de Lisboa do Instituto da Segurança Social")},
                       {"RegimeSegSoc", QStringLiteral("01")}},
                      error);
    }

    QString uniqueNumber(Rng& r, QSet<QString>& used, const std::function<QString(Rng&)>& make)
    {
        for (;;) {
            const QString n = make(r);
            if (!used.contains(n)) {
                used.insert(n);
                return n;
            }
        }
    }

    static const std::vector<int>& townsOf(int establishment)
    {
        static const std::vector<int> lisbon(std::begin(data::kLisbonTowns), std::end(data::kLisbonTowns));
        static const std::vector<int> porto(std::begin(data::kPortoTowns), std::end(data::kPortoTowns));
        static const std::vector<int> braga(std::begin(data::kBragaTowns), std::end(data::kBragaTowns));
        return establishment == 0 ? lisbon : establishment == 1 ? porto : braga;
    }

    void makeEmployees()
    {
        Rng r(mix(m_o.seed, 1, 0));
        QSet<QString> nifs, nisses;
        m_companyNif = uniqueNumber(r, nifs, [](Rng& g) { return nifCheck(QStringLiteral("5") + g.digits(7)); });
        m_companyNiss = uniqueNumber(r, nisses, [](Rng& g) { return nissCheck(QStringLiteral("2") + g.digits(9)); });

        const int periodDays = int(m_first.daysTo(m_last));
        m_employees.resize(size_t(m_o.employees));
        for (int i = 0; i < m_o.employees; ++i) {
            Employee& e = m_employees[size_t(i)];
            const bool director = i == 0;
            e.code = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            const bool male = r.chance(50);
            e.sex = male ? QStringLiteral("M") : QStringLiteral("F");
            auto firstName = [&] { return s(male ? r.pick(data::kMaleNames) : r.pick(data::kFemaleNames)); };
            const QString first = firstName();
            QString name = first;
            if (r.chance(40)) {
                QString second = firstName();
                if (second != first)
                    name += QLatin1Char(' ') + second;
            }
            const QString surname1 = s(r.pick(data::kSurnames));
            const QString surname2 = s(r.pick(data::kSurnames));
            e.name = name + QLatin1Char(' ') + surname1 + QLatin1Char(' ') + surname2;

            // Most of the staff was there before the period; the rest enters during it.
            if (director || r.chance(75))
                e.admission = m_first.addDays(-r.between(30, 15 * 365));
            else
                e.admission = m_first.addDays(r.below(qMax(1, periodDays - 30)));
            e.birth = e.admission.addYears(-r.between(19, 55)).addDays(-r.below(365));
            const QDate earliestExit = qMax(m_first, e.admission.addDays(60));
            if (!director && r.chance(15) && earliestExit < m_last)
                e.exit = earliestExit.addDays(r.below(int(earliestExit.daysTo(m_last))));

            const int kind = director ? 0 : r.below(100);
            const int contract = kind < 70 ? 0 : kind < 95 ? 1 : 2;  // permanent, fixed term, trainee
            e.situationInCompany = s(data::kSituationsInCompany[contract].code);
            e.frame = s(data::kStaffFrames[contract].code);
            e.category = director ? 0 : contract == 2 ? int(std::size(data::kCategories)) - 1 : r.weighted(data::kCategories);
            const data::Category& cat = data::kCategories[e.category];
            e.startSalary = cat.minSalary + 5 * r.below((cat.maxSalary - cat.minSalary) / 5 + 1);
            e.startYear = qMax(m_first.year(), e.admission.year());

            e.establishment = director ? 0 : r.weighted(data::kEstablishments);
            const data::Section& sec = director ? data::kSections[7] : r.pick(data::kSections);
            e.section = s(sec.code);
            e.department = s(sec.department);

            const std::vector<int>& towns = townsOf(e.establishment);
            const data::Town& town = data::kTowns[towns[size_t(r.below(int(towns.size())))]];
            const QString address = s(r.pick(data::kStreets)) + QStringLiteral(", ") + QString::number(r.between(1, 250));
            const data::Country& country = data::kCountries[r.weighted(data::kCountries)];

            const int civil = r.below(100);
            const QString maritalStatus = civil < 45 ? QStringLiteral("4")   // single
                                          : civil < 85 ? QStringLiteral("2") // married
                                          : civil < 95 ? QStringLiteral("6") // divorced
                                                       : QStringLiteral("7");
            const bool married = maritalStatus == QLatin1String("2");
            const QString taxTable = married ? (r.chance(40) ? QStringLiteral("3") : QStringLiteral("4")) : QStringLiteral("1");
            e.taxTable = taxTable;
            const int dep = r.below(100);
            e.dependants = dep < 50 ? 0 : dep < 75 ? 1 : dep < 92 ? 2 : 3;
            e.unionMember = r.chance(20);

            e.nif = uniqueNumber(r, nifs, [](Rng& g) { return nifCheck(QString::number(1 + g.below(2)) + g.digits(7)); });
            e.niss = uniqueNumber(r, nisses, [](Rng& g) { return nissCheck(QStringLiteral("1") + g.digits(9)); });
            const QString idCard = QString::number(r.between(10000000, 39999999));
            static const char* const mobilePrefixes[] = {"91", "92", "93", "96"};
            const QString mobile = s(r.pick(mobilePrefixes)) + r.digits(7);
            const QString nib = nibCheck(s(r.pick(data::kBanks)) + r.digits(4) + r.digits(11));
            const QString payment = r.chance(95) ? QStringLiteral("T") : QStringLiteral("C");
            const QString unionNumber = r.digits(6);

            const QVariant none;
            e.row = {
                e.code, e.name, QStringLiteral("1"), e.exit.isValid() ? QStringLiteral("04") : QStringLiteral("01"),
                e.situationInCompany, e.sex, e.birth, maritalStatus,
                idCard, e.nif, e.niss, address,
                s(town.locality), s(town.postalCode), s(country.code), s(town.district),
                s(town.municipality), mobile,
                asciiLower(first) + QLatin1Char('.') + asciiLower(surname2) + QStringLiteral("@example.com"), e.admission,
                e.exit.isValid() ? QVariant(e.exit) : none, s(data::kEstablishments[e.establishment].code), e.department, e.section,
                e.frame, s(cat.code), e.admission,
                contract == 0 ? none : QVariant(e.admission.addYears(1).addDays(-1)),
                money(22), money(8), money(40),
                payment, payment == QLatin1String("T") ? QVariant(nib) : none,
                e.unionMember ? QVariant(QStringLiteral("001")) : none, e.unionMember ? QVariant(unionNumber) : none,
                e.unionMember ? QVariant(e.admission) : none,
                taxTable, QStringLiteral("C"), married ? QStringLiteral("2") : QStringLiteral("1"),
                e.dependants, 0, QStringLiteral("1"), QStringLiteral("0"),
                0, 0,
            };
        }
    }

    bool writeEmployees(db::Connection& c, QString* error)
    {
        BatchInsert rows(c, QStringLiteral("Empregados"), employeeColumns());
        for (const Employee& e : m_employees)
            if (!rows.add(e.row)) {
                *error = rows.error();
                return false;
            }
        if (!rows.flush()) {
            *error = rows.error();
            return false;
        }
        return true;
    }

    // Monthly base salary in cents: the starting salary, raised 3% (to the
    // euro) every January after the first year worked in the period.
    qint64 salaryCents(const Employee& e, int year) const
    {
        qint64 euros = e.startSalary;
        for (int y = e.startYear + 1; y <= year; ++y)
            euros += roundedDiv(euros * 3, 100);
        return euros * 100;
    }

    static int taxBasisPoints(qint64 monthlyCents, int dependants)
    {
        int bp = 0;
        for (const data::TaxBracket& b : data::kTaxBrackets) {
            bp = b.basisPoints;
            if (b.upTo > 0 && monthlyCents <= qint64(b.upTo) * 100)
                break;
        }
        return qMax(0, bp - 50 * dependants);
    }

    // A remuneration or deduction code with its texts, converted once.
    struct Code {
        QString code;
        QString desc;
        QString treatment;
        QString type;
    };
    static Code code(const data::Remuneration& r) { return {s(r.code), s(r.desc), s(r.treatment), QString()}; }
    static Code code(const data::Deduction& d) { return {s(d.code), s(d.desc), s(d.treatment), s(d.type)}; }

    struct Line {
        const Code* code;
        bool deduction;
        int origin;
        Currency quantity;
        Currency unitValue;
        QVariant unit;
        QVariant days;
        QVariant hours;
        bool absence = false;
        QString absenceStart = QString();  // first and last day of an absence line
        QString absenceEnd = QString();
        Currency value() const { return quantity * unitValue; }
    };

    // Unjustified absence days of a month, taken off the base pay at a
    // thirtieth of the salary each (no meal allowance on those days);
    // 0 when the employee was there every working day.
    static int absenceDays(Rng& r, int month, int workingDays)
    {
        if (month == 8 || workingDays < 5 || !r.chance(6))
            return 0;
        return r.between(1, 3);
    }

    // Posted through the collection (origin 10) as the unjustified absence
    // type, from the tenth day of the month.
    static Line absenceLine(const Code* base, int days, qint64 salaryCents, const QDate& monthFirst)
    {
        const QDate start = monthFirst.addDays(9);
        return {base,  false, 10, Currency(days), -cents(roundedDiv(salaryCents, 30)), QStringLiteral("D"), money(days),
                QVariant(), true, start.toString(Qt::ISODate), start.addDays(days - 1).toString(Qt::ISODate)};
    }

    bool writeMovements(db::Connection& c, QString* error)
    {
        BatchInsert mov(c, QStringLiteral("MovRec"), movRecColumns(), movRecConstants());
        BatchInsert lineDed(c, QStringLiteral("MovRec_Descontos"), lineDeductionColumns());
        BatchInsert ded(c, QStringLiteral("MovRec_Descontos"), deductionColumns());
        BatchInsert sheets(c, QStringLiteral("MovRec_Folhas"), sheetColumns());
        // The saved result of every month beside its movements, as the payroll's save leaves it.
        const auto saved = [](std::initializer_list<const char*> columns) {
            QStringList l{QStringLiteral("vSave"), QStringLiteral("Processamento_Numero"), QStringLiteral("Empregado"),
                          QStringLiteral("Ano"), QStringLiteral("Mes")};
            for (const char* c : columns)
                l << QLatin1String(c);
            return l;
        };
        BatchInsert savedDed(c, QStringLiteral("HistCCDescontos"),
                             saved({"NumeroMov", "IndiceMov", "Remuneracao", "Codigo", "TrataDesconto", "ValorEmpregado",
                                    "ValorEmpresa"}));
        BatchInsert savedGroups(c, QStringLiteral("HistCCDescontosAgrupados"),
                                saved({"Sujeito", "TrataDesconto", "Descricao", "Valor"}));
        BatchInsert savedAbsences(c, QStringLiteral("HistgmvMovRecFaltas"),
                                  saved({"Codigo", "CodigoRemuneracao", "TrataRemune", "Valor", "Paga", "Dias", "Unidade",
                                         "NumeroMov", "IndiceMov"}));
        const QString vSave = QStringLiteral("000400010000");
        auto failed = [&](const BatchInsert& b) {
            *error = b.error();
            return false;
        };
        const Code base = code(remuneration("00"));
        const Code meal = code(remuneration("05"));
        const Code holiday = code(remuneration("06"));
        const Code christmas = code(remuneration("07"));
        const Code overtime = code(remuneration("08"));
        const Code tax = code(deduction("00"));
        const Code social = code(deduction("01"));
        const Code unionDues = code(deduction("07"));
        const QString login = m_o.adminLogin.trimmed();
        const QString subjectList = QStringLiteral("00;06;07;08;");
        const QString bothSides = QStringLiteral("2");
        const QString employeeSide = QStringLiteral("1");
        const QString noLimit = QStringLiteral("SL");
        const QString valueLimit = QStringLiteral("V");
        const QString zeroText = QStringLiteral("0");
        const QString blank = QStringLiteral("");  // '' as the engine compares it, not NULL
        const QString offBase = blank;
        const QString remune = QStringLiteral("R");
        const QString deduct = QStringLiteral("D");
        const QVariant daysUnit = QStringLiteral("D");
        const QVariant hoursUnit = QStringLiteral("H");
        const QString zero = money(0);
        const QString one = money(1);
        const QString socialRate = money(Currency::fromRaw(qint64(kSocialSecurityEmployeeBasisPoints) * 100));
        const QString employerRate = money(Currency::fromRaw(qint64(kSocialSecurityEmployerBasisPoints) * 100));
        std::vector<QString> estabCodes, categoryCodes;
        for (const data::Establishment& est : data::kEstablishments)
            estabCodes.push_back(s(est.code));
        for (const data::Category& cat : data::kCategories)
            categoryCodes.push_back(s(cat.code));
        const QVariant none;

        int movement = 0;
        int run = 0;
        std::vector<Line> lines;
        for (int year = m_first.year(); year <= m_o.lastYear; ++year) {
            for (int month = 1; month <= 12; ++month) {
                ++run;
                const QDate monthFirst(year, month, 1);
                const QDate monthLast(year, month, monthFirst.daysInMonth());
                const QString lastText = monthLast.toString(Qt::ISODate);
                const QString stamp = lastText + QStringLiteral(" 18:00:00");
                const QString yearText = QString::number(year);
                const QString description = s("Vencimentos de %1 de %2").arg(s(data::kMonths[month - 1])).arg(year);
                // The sheet key: year, month, number, type and model, zero-padded.
                const QString sheetKey = yearText + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))
                                         + QStringLiteral("%1").arg(run, 18, 10, QLatin1Char('0')) + QStringLiteral("03")
                                         + kProcessing;
                if (!sheets.add({yearText, month, run, 3, kProcessing, s("Folha de Vencimentos"), lastText, 1,
                                 s("Vencimentos"), m_companyNif, login, stamp}))
                    return failed(sheets);

                for (size_t i = 0; i < m_employees.size(); ++i) {
                    const Employee& e = m_employees[i];
                    const QDate from = qMax(monthFirst, e.admission);
                    const QDate to = e.exit.isValid() ? qMin(monthLast, e.exit) : monthLast;
                    if (from > to)
                        continue;
                    ++movement;
                    Rng r(mix(m_o.seed, i + 2, quint64(run)));
                    const qint64 salary = salaryCents(e, year);
                    const int days = from == monthFirst && to == monthLast ? 30 : qMin(30, int(from.daysTo(to)) + 1);
                    const Currency baseValue = cents(days == 30 ? salary : roundedDiv(salary * days, 30));

                    lines.clear();
                    lines.push_back({&base, false, 13, Currency(1), baseValue, daysUnit, money(days), none});
                    const int wd = workingDays(from, to);
                    const int absent = absenceDays(r, month, wd);
                    if (absent > 0)
                        lines.push_back(absenceLine(&base, absent, salary, monthFirst));
                    // August is the holiday month: no meal allowance.
                    if (month != 8 && wd - absent > 0)
                        lines.push_back({&meal, false, 4, Currency(wd - absent), Currency(kMealAllowance), daysUnit,
                                         money(wd - absent), none});
                    if (r.chance(15)) {
                        const int hours = r.between(2, 12);
                        const qint64 rate = roundedDiv(salary * 12 * 125, 52 * 40 * 100);  // hourly, +25%
                        lines.push_back({&overtime, false, 1, Currency(hours), cents(rate), hoursUnit, none, money(hours)});
                    }
                    if (month == 6 || month == 11) {
                        // In the year of admission, in proportion to the months worked.
                        const int months = e.admission.year() == year ? 13 - e.admission.month() : 12;
                        lines.push_back({month == 6 ? &holiday : &christmas, false, month == 6 ? 16 : 15, Currency(1),
                                         cents(roundedDiv(salary * months, 12)), daysUnit, none, none});
                    }
                    Currency subject;
                    for (const Line& l : lines)
                        if (isSubjectTreatment(l.code->treatment))
                            subject += l.value();
                    const Currency unionValue = percentOf(baseValue, 100);
                    if (e.unionMember)
                        lines.push_back({&unionDues, true, 14, Currency(1), unionValue, none, none, none});

                    const QString& estab = estabCodes[size_t(e.establishment)];
                    const QString& category = categoryCodes[size_t(e.category)];
                    const QString toText = to.toString(Qt::ISODate);
                    int index = 0;
                    for (const Line& l : lines) {
                        if (!mov.add({movement, ++index, e.code, yearText, month, yearText, month, toText, l.origin, run,
                                      lastText, description, l.deduction ? deduct : remune, l.code->code,
                                      l.code->treatment, l.code->desc, money(l.quantity), money(l.unitValue), l.unit,
                                      l.days, l.hours, estab, e.department, e.section, e.frame, category, e.niss, run,
                                      sheetKey, login, stamp, l.absence ? 1 : 0,
                                      l.absence ? QVariant(QString::fromLatin1(kUnjustifiedAbsence)) : none,
                                      l.absence ? l.unit : none, l.absence ? l.days : none, l.absence ? QVariant(1) : none,
                                      l.absence ? QVariant(0) : none, l.absence ? QVariant(l.absenceStart) : none,
                                      l.absence ? QVariant(l.absenceEnd) : none, e.taxTable, kTaxMap, yearText,
                                      e.dependants}))
                            return failed(mov);
                    }

                    // The bracket of the month's taxed amount, as the withholding tables give it.
                    const int taxBp = taxBasisPoints(subject.raw() / 100, e.dependants);
                    const QString taxRate = money(Currency::fromRaw(qint64(taxBp) * 100));
                    // Which deductions fall on each subject line.
                    for (const Line& l : lines) {
                        if (l.deduction || l.absence || !isSubjectTreatment(l.code->treatment))
                            continue;
                        if (!lineDed.add({movement, l.code->code, social.code, social.desc, social.treatment, social.type,
                                          socialRate, employerRate, bothSides, noLimit, valueLimit, zeroText, offBase})
                            || !lineDed.add({movement, l.code->code, tax.code, tax.desc, tax.treatment, tax.type, taxRate, zero,
                                             employeeSide, noLimit, valueLimit, zeroText, offBase}))
                            return failed(lineDed);
                    }
                    // The month's amount of each deduction, on its own row.
                    if (!ded.add({movement, blank, social.code, social.desc, social.treatment, social.type, socialRate,
                                  employerRate, money(subject), money(percentOf(subject, kSocialSecurityEmployeeBasisPoints)),
                                  money(subject), money(percentOf(subject, kSocialSecurityEmployerBasisPoints)), subjectList})
                        || !ded.add({movement, blank, tax.code, tax.desc, tax.treatment, tax.type, taxRate, zero,
                                     money(subject), money(percentOf(subject, taxBp)), none, none, subjectList}))
                        return failed(ded);
                    if (e.unionMember
                        && !ded.add({movement, blank, unionDues.code, unionDues.desc, unionDues.treatment, unionDues.type,
                                     one, zero, money(baseValue), money(unionValue), none, none, QStringLiteral("00;")}))
                        return failed(ded);

                    for (size_t n = 0; n < lines.size(); ++n) {
                        const Line& l = lines[n];
                        const int lineIndex = int(n) + 1;
                        if (l.absence) {
                            if (!savedAbsences.add({vSave, run, e.code, yearText, month, QString::fromLatin1(kUnjustifiedAbsence),
                                                    l.code->code, l.code->treatment.toInt(), money(-l.value()), 0, l.days,
                                                    l.unit, movement, lineIndex}))
                                return failed(savedAbsences);
                            continue;
                        }
                        if (l.deduction || !isSubjectTreatment(l.code->treatment))
                            continue;
                        if (!savedDed.add({vSave, run, e.code, yearText, month, movement, lineIndex, l.code->code, social.code,
                                           social.treatment.toInt(),
                                           money(percentOf(l.value(), kSocialSecurityEmployeeBasisPoints)),
                                           money(percentOf(l.value(), kSocialSecurityEmployerBasisPoints))})
                            || !savedDed.add({vSave, run, e.code, yearText, month, movement, lineIndex, l.code->code, tax.code,
                                              tax.treatment.toInt(), money(percentOf(l.value(), taxBp)), zero}))
                            return failed(savedDed);
                    }
                    if (!savedGroups.add({vSave, run, e.code, yearText, month, 1, social.treatment.toInt(), social.desc,
                                          money(percentOf(subject, kSocialSecurityEmployeeBasisPoints))})
                        || !savedGroups.add({vSave, run, e.code, yearText, month, 1, tax.treatment.toInt(), tax.desc,
                                             money(percentOf(subject, taxBp))})
                        || !savedGroups.add({vSave, run, e.code, yearText, month, 0, social.treatment.toInt(), social.desc,
                                             money(percentOf(subject, kSocialSecurityEmployerBasisPoints))}))
                        return failed(savedGroups);
                }
                step();
            }
        }
        for (BatchInsert* b : {&sheets, &mov, &lineDed, &ded, &savedDed, &savedGroups, &savedAbsences})
            if (!b->flush())
                return failed(*b);
        return true;
    }

    // The employee file's fixed pay, as the last year's movements pay it:
    // the base salary, the meal allowance per working day and, for union
    // members, 1% of the base salary in union dues.
    bool writeFixedPay(db::Connection& c, QString* error)
    {
        BatchInsert rem(c, QStringLiteral("EmpregadoRemuneracoes"),
                        {QStringLiteral("Empregado"), QStringLiteral("TipoRemune"), QStringLiteral("Remuneracao"),
                         QStringLiteral("Valor"), QStringLiteral("TipoVal"), QStringLiteral("TipoQuantidade"),
                         QStringLiteral("Quantidade")});
        BatchInsert ded(c, QStringLiteral("EmpregadoDescontos"),
                        {QStringLiteral("Empregado"), QStringLiteral("Desconto"), QStringLiteral("TipoIncidencia"),
                         QStringLiteral("TrataIncidencia"), QStringLiteral("PercEmpregado"),
                         QStringLiteral("ValorEmpregado"), QStringLiteral("PercEmpresa"), QStringLiteral("ValorEmpresa"),
                         QStringLiteral("LimiteEmpresa"), QStringLiteral("LimiteEmpregado")});
        const Code base = code(remuneration("00"));
        const Code meal = code(remuneration("05"));
        const Code unionDues = code(deduction("07"));
        const QString ve = QStringLiteral("VE");
        const QString zero = money(0);
        for (const Employee& e : m_employees) {
            if (!rem.add({e.code, ve, base.code, money(cents(salaryCents(e, m_o.lastYear))), 0, 0, zero})
                || !rem.add({e.code, ve, meal.code, money(Currency(kMealAllowance)), 1, 0, zero})) {
                *error = rem.error();
                return false;
            }
            if (e.unionMember
                && !ded.add({e.code, unionDues.code, QStringLiteral("U"), QStringLiteral("00;"), money(Currency(1)),
                             zero, zero, zero, zero, zero})) {
                *error = ded.error();
                return false;
            }
        }
        for (BatchInsert* b : {&rem, &ded})
            if (!b->flush()) {
                *error = b->error();
                return false;
            }
        return true;
    }

    // ---- configuration database ---------------------------------------------

    bool writeConfig(bool created, QString* error)
    {
        db::Connection c;
        db::DbError e;
        if (!c.open(m_server, QLatin1String(db::kConfigDatabase), m_login, m_password, {}, &e)) {
            *error = e.text();
            return false;
        }
        db::Transaction t(c);
        if (!t.active()) {
            *error = c.lastError().text();
            return false;
        }
        if (created && (!writeCodeTables(c, error) || !writeDiseases(c, error) || !writeStaffCodes(c, error) || !writeAbsenceTypes(c, error)
                        || !writeAccumulators(c, error)))
            return false;
        if (!writeHolidays(c, m_first.year(), m_o.lastYear, m_stamp, m_o.adminLogin.trimmed(), error)
            || !writeTaxRules(c, error))
            return false;

        const QString login = m_o.adminLogin.trimmed();
        bool found = false;
        c.scalar(QStringLiteral("SELECT 1 FROM UserManagement WHERE LoginName = ?"), {login}, &found);
        if (!c.lastError().isError() && !found) {
            const QString hash = crypto::hashPassword(m_o.adminPassword);
            if (hash.isEmpty()) {
                *error = s("Não foi possível proteger a password do administrador.");
                return false;
            }
            if (!insert(c, QStringLiteral("UserManagement"),
                        {{"LoginName", login}, {"Password", hash}, {"AdminTasks", 1}, {"AllDatabases", 1},
                         {"ValidaInterno", 1}, {"PrimActUtil", m_stamp}, {"LastDtAlteraPass", m_stamp}, {"AlteraPwd", 0}},
                        error))
                return false;
        }
        c.scalar(QStringLiteral("SELECT 1 FROM Empresas WHERE Codigo = ?"), {m_o.companyCode}, &found);
        if (!c.lastError().isError() && !found
            && !insert(c, QStringLiteral("Empresas"),
                       {{"Codigo", m_o.companyCode}, {"Descricao", m_companyName}, {"AcessoPrincipal", 0},
                        {"AcessoIndependente", 0}},
                       error))
            return false;
        // The application right of the administrator in this company.
        c.scalar(QStringLiteral("SELECT 1 FROM acessos WHERE Empresa = ? AND Utilizador = ? AND Chave = ?"),
                 {m_o.companyCode, login, kApplication}, &found);
        if (!c.lastError().isError() && !found
            && !insert(c, QStringLiteral("acessos"),
                       {{"Utilizador", login}, {"Chave", kApplication}, {"Chave1", kApplication}, {"Form", QStringLiteral("")},
                        {"Ctrl", QStringLiteral("")}, {"CtrlCap", QStringLiteral("")}, {"Value", 1},
                        {"Empresa", m_o.companyCode}, {"Caption", QStringLiteral("")}},
                       error))
            return false;
        if (c.lastError().isError()) {
            *error = c.lastError().text();
            return false;
        }
        if (!t.commit()) {
            *error = c.lastError().text();
            return false;
        }
        return true;
    }

    bool writeCodeTables(db::Connection& c, QString* error)
    {
        if (!insert(c, QStringLiteral("Actualiza"), {{"Versao", versionText()}, {"ConvPwd", 1}}, error)
            || !insert(c, QStringLiteral("ConfProcessa"),
                       {{"Versao", versionText()}, {"nomeempresa", s("Instalação de demonstração")}, {"Pwd_CompMin", 0},
                        {"Pwd_NumMai", 0}, {"Pwd_NumMin", 0}, {"Pwd_NumNum", 0}, {"Pwd_NumEsp", 0}, {"Pwd_Expira", 0},
                        {"Pwd_ExpiraObriga", 0}},
                       error))
            return false;

        Values settings = {
            {"CambNac", QStringLiteral("EUR")}, {"CambEuro", QStringLiteral("EUR")}, {"NumDecTaxas", 2}, {"NumDecQuant", 2},
            {"NumDecLimites", 2}, {"NumDecDescontos", 2}, {"NumDecFaltas", 2}, {"NumDecRemune", 2}, {"TipoArredQuant", 0},
            {"percincapacidade", money(60)}, {"percincapacidadeConj", money(60)}, {"IncapacidadeDependentes", 1},
            {"IncapacidadeDependentesConj", 1}, {"ListaTrataDescontos", QStringLiteral("")},
            {"RegularizaIRS", 0},
        };
        for (size_t i = 0; i < std::size(data::kTaxTables); ++i)
            settings.append({QStringLiteral("DescTabIrs%1").arg(i + 1), s(data::kTaxTables[i])});
        // Every code table pads typed codes with zeros: the demo codes are full width.
        for (const QString& column : c.dialect().columnNames(c, QStringLiteral("Configura")))
            if (column.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
                settings.append({column, 1});
        if (!insert(c, QStringLiteral("Configura"), settings, error))
            return false;

        for (const auto& [code, abbrev, unit, units, sub, subs, value, value1] :
             {std::tuple{"EUR", "EUR", "Euro", "Euros", "Cêntimo", "Cêntimos", "1", "1"},
              std::tuple{"PTE", "PTE", "Escudo", "Escudos", "Centavo", "Centavos", "200.482", "200.482"}})
            if (!insert(c, QStringLiteral("Cambios"),
                        {{"Codigo", s(code)}, {"Abreviatura", s(abbrev)}, {"UnidadeSingular", s(unit)},
                         {"UnidadePlural", s(units)}, {"SubMultiploSingular", s(sub)}, {"SubMultiploPlural", s(subs)},
                         {"Valor", s(value)}, {"Valor1", s(value1)}},
                        error))
                return false;
        int order = 0;
        for (const data::Category& cat : data::kCategories)
            if (!insert(c, QStringLiteral("Categorias"), {{"Codigo", s(cat.code)}, {"Descricao", s(cat.desc)}, {"Ordem", ++order}}, error))
                return false;
        for (const data::Country& p : data::kCountries)
            if (!insert(c, QStringLiteral("Paises"), {{"Codigo", s(p.code)}, {"Descricao", s(p.desc)}, {"TipoPais", s(p.type)}}, error))
                return false;
        for (const data::CodeDesc& d : data::kDistricts)
            if (!insert(c, QStringLiteral("Distrito"), {{"Codigo", s(d.code)}, {"Descricao", s(d.desc)}}, error))
                return false;
        for (const data::Municipality& m : data::kMunicipalities)
            if (!insert(c, QStringLiteral("Concelhos"),
                        {{"Distrito", s(m.district)}, {"Codigo", s(m.code)}, {"Descricao", s(m.desc)}}, error))
                return false;
        for (const data::Town& t : data::kTowns)
            if (!insert(c, QStringLiteral("CodPostal"), {{"Codigo", s(t.postalCode)}, {"Descricao", s(t.locality).toUpper()}}, error))
                return false;
        for (const data::CodeDesc& sit : data::kSituationsInCompany)
            if (!insert(c, QStringLiteral("SitNaEmpresa"), {{"Codigo", s(sit.code)}, {"Descricao", s(sit.desc)}}, error))
                return false;
        for (const data::EmployeeSituation& sit : data::kEmployeeSituations)
            if (!insert(c, QStringLiteral("SitEmpregados"),
                        {{"Codigo", s(sit.code)}, {"Descricao", s(sit.desc)}, {"TipoSituacao", sit.processingType}}, error))
                return false;
        for (const data::Remuneration& rem : data::kRemunerations)
            if (!insert(c, QStringLiteral("Remuneracoes"),
                        {{"Codigo", s(rem.code)}, {"Descricao", s(rem.desc)}, {"TrataRemune", s(rem.treatment)},
                         {"TrataDescAutonomo", 0}, {"JuntaAutonomos", 0}, {"CGAGratificacao", 0}},
                        error))
                return false;
        for (const data::Deduction& d : data::kDeductions)
            if (!insert(c, QStringLiteral("Descontos"),
                        {{"Codigo", s(d.code)}, {"Descricao", s(d.desc)}, {"TrataDesconto", s(d.treatment)},
                         {"TipoDesconto", s(d.type)}, {"Natureza", 0}, {"Penhora_TipoLim", 0},
                         {"CondicoesDesconto", QStringLiteral("SL")}, {"TipoLimite", QStringLiteral("V")},
                         {"AplicLimite", QStringLiteral("0")}},
                        error))
                return false;
        if (!insert(c, QStringLiteral("RegSegSocial"),
                    {{"Codigo", QStringLiteral("01")}, {"Descricao", s("Regime Geral")},
                     {"Taxa", money(Currency::fromRaw(
                                  qint64(kSocialSecurityEmployeeBasisPoints + kSocialSecurityEmployerBasisPoints) * 100))},
                     {"TaxaEmpregado", money(Currency::fromRaw(qint64(kSocialSecurityEmployeeBasisPoints) * 100))}},
                    error))
            return false;
        return writeDeductionRules(c, error);
    }

    // What the employee record values the fixed pay by: social security and
    // income tax on the subject remunerations, and the withholding tables
    // (map "C") of the generated years, by the brackets the movements use.
    bool writeDeductionRules(db::Connection& c, QString* error)
    {
        const QString social = s(deduction("01").code);
        const QString tax = s(deduction("00").code);
        for (const data::Remuneration& rem : data::kRemunerations) {
            if (!isSubjectTreatment(s(rem.treatment)))
                continue;
            if (!insert(c, QStringLiteral("RemunDescontos"),
                        {{"Remuneracao", s(rem.code)}, {"Desconto", social},
                         {"PerEmpregado", money(Currency::fromRaw(qint64(kSocialSecurityEmployeeBasisPoints) * 100))},
                         {"PerEmpresa", money(Currency::fromRaw(qint64(kSocialSecurityEmployerBasisPoints) * 100))},
                         {"TrataLimite", 0}, {"TrataLimiteOutroDesconto", 0}},
                        error)
                || !insert(c, QStringLiteral("RemunDescontos"),
                           {{"Remuneracao", s(rem.code)}, {"Desconto", tax}, {"TrataLimite", 0},
                            {"TrataLimiteOutroDesconto", 0}},
                           error))
                return false;
        }
        for (int year = m_first.year(); year <= m_o.lastYear; ++year)
            for (const char* table : {"01", "03", "04"}) {
                qint64 from = 0;
                for (const data::TaxBracket& b : data::kTaxBrackets) {
                    const qint64 to = b.upTo > 0 ? qint64(b.upTo) * 100 : qint64(9999999) * 100;
                    Values v{{"Ano", QString::number(year)}, {"Tabela", QLatin1String(table)},
                             {"TipoMapa", QStringLiteral("C")},
                             {"LimiteInferior", money(Currency::fromRaw(from * 100))},
                             {"LimiteSuperior", money(Currency::fromRaw(to * 100))}};
                    for (int dependants = 0; dependants <= 5; ++dependants)
                        v.push_back({QStringLiteral("Nivel%1").arg(dependants),
                                     money(Currency::fromRaw(qint64(qMax(0, b.basisPoints - 50 * dependants)) * 100))});
                    if (!insert(c, QStringLiteral("IRS"), v, error))
                        return false;
                    from = to + 1;
                }
            }
        return true;
    }

    // The withholding tables of every year generated: one bracket table per
    // table code the employees hold, rates by number of dependants, and the
    // rounding rules of the deductions the movements carry (the month's
    // total to the cent, as the movements store it).
    bool writeTaxRules(db::Connection& c, QString* error)
    {
        for (int year = m_first.year(); year <= m_o.lastYear; ++year) {
            const QString y = QString::number(year);
            bool found = false;
            c.scalar(QStringLiteral("SELECT 1 FROM IRS WHERE Ano = ?"), {y}, &found);
            if (c.lastError().isError()) {
                *error = c.lastError().text();
                return false;
            }
            if (!found) {
                for (const char* table : {"01", "03", "04"}) {
                    qint64 from = 0;
                    for (const data::TaxBracket& b : data::kTaxBrackets) {
                        const qint64 to = b.upTo > 0 ? qint64(b.upTo) * 100 : qint64(99999999) * 100;
                        Values row{{"Ano", y}, {"Tabela", QLatin1String(table)}, {"TipoMapa", kTaxMap},
                                   {"LimiteInferior", money(cents(from))}, {"LimiteSuperior", money(cents(to))}};
                        for (int d = 0; d <= 5; ++d)
                            row.append({QStringLiteral("Nivel%1").arg(d),
                                        money(Currency::fromRaw(qint64(qMax(0, b.basisPoints - 50 * d)) * 100))});
                        if (!insert(c, QStringLiteral("IRS"), row, error))
                            return false;
                        from = to + 1;
                    }
                }
            }
            for (int month = 1; month <= 12; ++month) {
                const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
                c.scalar(QStringLiteral("SELECT 1 FROM TipoArredTrataDesc WHERE Ano = ? AND Mes = ?"), {y, mm}, &found);
                if (c.lastError().isError()) {
                    *error = c.lastError().text();
                    return false;
                }
                if (found)
                    continue;
                for (int treatment : {0, 1, 7})
                    if (!insert(c, QStringLiteral("TipoArredTrataDesc"),
                                {{"TrataDesconto", treatment}, {"Ano", y}, {"Mes", mm}, {"TipoArred", 1}, {"ParcTot", 1}},
                                error))
                        return false;
            }
        }
        return true;
    }

    static inline const QString kTaxMap = QStringLiteral("C");
    static inline const QString kProcessing = QStringLiteral("01");
    static inline const QString kApplication = QStringLiteral("Quorvath");
    static constexpr int kMealAllowance = 6;  // euros a working day

    const db::ServerSpec m_server;
    const QString m_login;
    const QString m_password;
    const Options m_o;
    const Progress m_progress;
    QDate m_first;
    QDate m_last;
    QDateTime m_stamp;  // write time of settings rows, fixed so that runs repeat
    QString m_companyName;
    QString m_companyNif;
    QString m_companyNiss;
    std::vector<Employee> m_employees;
    int m_done = 0;
    int m_total = 1;
};

}  // namespace

QString companyDatabase(const QString& companyCode) { return QStringLiteral("Tovrana") + companyCode; }

bool isSubjectTreatment(const QString& treatment)
{
    return treatment == QLatin1String("00") || treatment == QLatin1String("06") || treatment == QLatin1String("07")
           || treatment == QLatin1String("08");
}

Currency percentOf(Currency amount, int basisPoints)
{
    // raw is in ten-thousandths, so cents = raw * bp / (10000 * 100).
    const __int128 num = (__int128)amount.raw() * basisPoints;
    const __int128 den = 1000000;
    const bool negative = num < 0;
    const __int128 n = negative ? -num : num;
    const __int128 c = (n + den / 2) / den;
    return Currency::fromRaw(qint64(negative ? -c : c) * 100);
}

Outcome generate(const db::ServerSpec& server, const QString& login, const QString& password, const Options& options,
                 QString* error, const Progress& progress)
{
    Generator g(server, login, password, options, progress);
    return g.run(error);
}

}  // namespace demo
