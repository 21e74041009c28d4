#include "common/rights/cuseracessos.h"

#include "common/rights/same_identity.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/procedures.h"
#include "common/db/connections.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

constexpr int kTimerInterval = 65535;
constexpr qint16 kTicksPerReload = 5;

// The outputs of GetUserAcessos in their order: all-allowed flag and list of
// each dimension, then the defaults.
struct ScopeColumn {
    const char* column;
    const char* output;
};
const ScopeColumn kFlags[] = {{"TodosQuadros", "@TodosQuadros"},
                              {"TodosEstabelecimentos", "@TodosEstabelecimentos"},
                              {"TodosDepartamentos", "@TodosDepartamentos"},
                              {"TodasSeccoes", "@TodasSeccoes"},
                              {"TodosEmpregados", "@TodosEmpregados"}};
const ScopeColumn kLists[] = {{"ListaQuadros", "@ListaQuadros"},
                              {"ListaEstabelecimentos", "@ListaEstabelecimentos"},
                              {"ListaDepartamentos", "@ListaDepartamentos"},
                              {"ListaSeccoes", "@ListaSeccoes"},
                              {"ListaEmpregados", "@ListaEmpregados"}};
const ScopeColumn kDefaults[] = {{"QuadroDef", "@QuadroDef"},
                                 {"EstabelecimentoDef", "@EstabelecimentoDef"},
                                 {"DepartamentoDef", "@DepartamentoDef"},
                                 {"SeccaoDef", "@SeccaoDef"},
                                 {"SitEmpresaDef", "@SitEmpresaDef"}};

// GetUserAcessos: the scope of @Login from its UserAcessos row. A Null flag
// allows the whole dimension (the start-up upkeep writes no frame columns),
// a Null list or default is empty; an unknown login leaves every output Null.
db::ProcedureResult getUserAcessos(db::Connection& c, const QVariantMap& p)
{
    QString login;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Login"), 20, &login, &e))
        return db::ProcedureResult::failure(e);
    QStringList columns;
    for (const auto* group : {kFlags, kLists, kDefaults})
        for (int i = 0; i < 5; ++i)
            columns << QLatin1String(group[i].column);
    db::Recordset rs = c.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM UserAcessos WHERE ")
                                   + SameLoginSql(c.dialect(), QStringLiteral("Login"))
                                   + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                               {login});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    for (const auto* group : {kFlags, kLists, kDefaults}) {
        for (int i = 0; i < 5; ++i) {
            const QString out = QLatin1String(group[i].output);
            if (rs.eof()) {
                r.outputs.insert(out, QVariant());
                continue;
            }
            const db::Field f = rs.field(QLatin1String(group[i].column));
            if (group == kFlags)
                r.outputs.insert(out, f.isNull() ? 1 : f.toInt());
            else
                r.outputs.insert(out, f.toString());
        }
    }
    return r;
}

std::optional<qint16> smallInt(const QVariant& v) { return db::Field::parseSmallInt(v); }

QStringList splitCodes(const QString& list)
{
    if (list.trimmed().isEmpty())
        return {};
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The table and column pairs the program's queries restrict, per dimension.
struct ColumnPair {
    const char* table;
    const char* field;
};
const QList<QList<ColumnPair>>& allowedPairs()
{
    static const QList<QList<ColumnPair>> pairs = {
        {{"Empregados", "Quadro"}, {"MovRec", "Quadro"}, {"Quadros", "Codigo"}},
        {{"Empregados", "Estabelec"},
         {"MovRec", "Estabelec"},
         {"EstabDir", "Codigo"},
         {"BalSocFP", "Estabelecimento"},
         {"BalSocFP2004", "Estabelecimento"},
         {"BalSocFP2010", "Estabelecimento"}},
        {{"Empregados", "Departamento"}, {"MovRec", "Departamento"}, {"Departamento", "Codigo"}},
        {{"Empregados", "Seccao"}, {"MovRec", "Seccao"}, {"Seccao", "Codigo"}},
        {{"Empregados", "Codigo"}, {"MovRec", "Empregado"}},
    };
    return pairs;
}

// The column as the condition names it, or "" for a pair not in the list.
QString allowedColumn(const QList<ColumnPair>& pairs, const QString& table, const QString& field)
{
    for (const ColumnPair& p : pairs) {
        if (field.compare(QLatin1String(p.field), Qt::CaseInsensitive) != 0)
            continue;
        if (table.isEmpty())
            return QLatin1String(p.field);
        if (table.compare(QLatin1String(p.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(p.table) + QLatin1Char('.') + QLatin1String(p.field);
    }
    return QString();
}

ScopeCondition fragment(const QString& column, qint16 todos, const QStringList& codes)
{
    if (column.isEmpty())
        return ScopeCondition::noRow();
    if (todos != 0)
        return ScopeCondition();
    // With no code the user sees nothing of the dimension.
    return ScopeCondition::anyOf(column, codes.isEmpty() ? QStringList{QStringLiteral("XXXXXX")} : codes);
}

void showError(const QString& text) { UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical); }

QPointer<cUserAcessos>& globalScope()
{
    static QPointer<cUserAcessos> scope;
    return scope;
}

// A whole number as the control rights write it; nullopt for anything else.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

void setEnabled(QObject* control, bool state) { control->setProperty("enabled", state); }

}  // namespace

cUserAcessos::cUserAcessos(QTimer* tmrTimer, QObject* parent) : QObject(parent), m_timer(tmrTimer)
{
    if (m_timer) {
        m_timer->setInterval(kTimerInterval);
        connect(m_timer, &QTimer::timeout, this, &cUserAcessos::tmrTimer_Timer);
    }
}

cUserAcessos::~cUserAcessos()
{
    if (globalScope() == this)
        globalScope() = nullptr;
}

void cUserAcessos::setLogin(const QString& login)
{
    m_login = login;
    LoadUserAcessos();
}

void cUserAcessos::tmrTimer_Timer()
{
    if (++m_ticks < kTicksPerReload)
        return;
    LoadUserAcessos();
    m_ticks = 0;
}

void cUserAcessos::LoadUserAcessos()
{
    if (m_login.isEmpty())
        return;
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showError(ConnectionErrorText());
        return;
    }
    RegisterUserScopeProcedures();
    const db::ProcedureResult r =
        db::callProcedure(c, QStringLiteral("GetUserAcessos"), {{QStringLiteral("@Login"), m_login}});
    c.close();

    const QString failure = QStringLiteral("Não foi possível ler o âmbito de dados do utilizador ") + m_login
                            + QStringLiteral(" (GetUserAcessos).");
    auto fail = [&](const QString& detail) {
        // A scope read before stays; without one the user sees nothing.
        if (!m_loaded) {
            for (int d = 0; d < DimensionCount; ++d) {
                m_todos[d] = 0;
                m_lista[d].clear();
            }
        }
        showError(detail.isEmpty() ? failure : failure + QLatin1Char('\n') + detail);
    };
    if (!r.ok) {
        fail(r.error.text());
        return;
    }
    qint16 todos[DimensionCount];
    QStringList listas[DimensionCount];
    QString defaults[5];
    for (int d = 0; d < DimensionCount; ++d) {
        const std::optional<qint16> flag = smallInt(r.outputs.value(QLatin1String(kFlags[d].output)));
        const QVariant list = r.outputs.value(QLatin1String(kLists[d].output));
        const QVariant def = r.outputs.value(QLatin1String(kDefaults[d].output));
        if (!flag || list.isNull() || def.isNull()) {
            fail(QString());
            return;
        }
        todos[d] = *flag;
        listas[d] = splitCodes(list.toString());
        defaults[d] = def.toString();
    }
    for (int d = 0; d < DimensionCount; ++d) {
        m_todos[d] = todos[d];
        m_lista[d] = listas[d];
    }
    m_quadroDef = defaults[0];
    m_estabelecimentoDef = defaults[1];
    m_departamentoDef = defaults[2];
    m_seccaoDef = defaults[3];
    m_sitEmpresaDef = defaults[4];
    m_loaded = true;
}

ScopeCondition cUserAcessos::build(Dimension d, const QString& table, const QString& field) const
{
    return fragment(allowedColumn(allowedPairs()[d], table, field), m_todos[d], m_lista[d]);
}

ScopeCondition cUserAcessos::BuildWhereQuadros(const QString& BaseTable, const QString& Field) const
{
    return build(Quadros, BaseTable, Field);
}

ScopeCondition cUserAcessos::BuildWhereEstabelecimentos(const QString& BaseTable, const QString& Field) const
{
    return build(Estabelecimentos, BaseTable, Field);
}

ScopeCondition cUserAcessos::BuildWhereDepartamentos(const QString& BaseTable, const QString& Field) const
{
    return build(Departamentos, BaseTable, Field);
}

ScopeCondition cUserAcessos::BuildWhereSeccoes(const QString& BaseTable, const QString& Field) const
{
    return build(Seccoes, BaseTable, Field);
}

ScopeCondition cUserAcessos::BuildWhereEmpregados(const QString& BaseTable, const QString& Field) const
{
    return build(Empregados, BaseTable, Field);
}

ScopeCondition cUserAcessos::BuildWhereTestes(const QString& BaseTable, const QString& FieldName,
                                              const QString& Lista, qint16 Todos) const
{
    QString column;
    for (const QList<ColumnPair>& pairs : allowedPairs())
        if (column.isEmpty())
            column = allowedColumn(pairs, BaseTable, FieldName);
    return fragment(column, Todos, splitCodes(Lista));
}

ScopeCondition cUserAcessos::BuildWhereSitEmpresa() const
{
    // What cannot be read offers no situation rather than every one.
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showError(ConnectionErrorText());
        return ScopeCondition::noRow();
    }
    const db::Dialect& d = c.dialect();
    db::Recordset rs = c.query(
        QStringLiteral("SELECT S.Codigo FROM TovranaConfig.SitNaEmpresa S LEFT OUTER JOIN UserAcessosSitEmpresa U ON ")
            + d.textEquals(QStringLiteral("U.SitEmpresa"), QStringLiteral("S.Codigo"))
            + QStringLiteral(" WHERE (COALESCE(TRIM(U.Login), '') = '' OR ")
            + SameLoginSql(d, QStringLiteral("U.Login"))
            + QStringLiteral(") AND (U.SitEmpresaEnabled IS NULL OR U.SitEmpresaEnabled = 1) "
                             "ORDER BY S.Codigo, S.NumRegisto, U.NumRegisto"),
        {gSession().UserLogin});
    if (!rs.ok()) {
        showError(rs.error().text());
        return ScopeCondition::noRow();
    }
    QStringList codes;
    for (; !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    if (!codes.isEmpty())
        return ScopeCondition::anyOf(QStringLiteral("Codigo"), codes);
    // Situations exist but none may be picked: none is offered.
    bool found = false;
    c.scalar(QStringLiteral("SELECT Codigo FROM TovranaConfig.SitNaEmpresa ORDER BY Codigo LIMIT 1"), {}, &found);
    if (c.lastError()) {
        showError(c.lastError().text());
        return ScopeCondition::noRow();
    }
    return found ? ScopeCondition::noRow() : ScopeCondition();
}

void cUserAcessos::LoadAcessosControlos(QObject* frmTemp, qint32 NumRegisto, const QString& CodigoEmpregado,
                                        bool& ByRefPodeAlterar, bool& ByRefPodeVer, bool& ByRefPodeEliminar)
{
    ByRefPodeAlterar = true;
    ByRefPodeVer = true;
    ByRefPodeEliminar = true;
    if (NumRegisto == 0 && CodigoEmpregado.isEmpty())
        return;
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showError(ConnectionErrorText());
        return;
    }
    const db::Dialect& d = c.dialect();
    const QString login = gSession().UserLogin;
    const QString situacao =
        NumRegisto != 0
            ? c.scalar(QStringLiteral("SELECT SituaEmpresa FROM Empregados WHERE NumRegisto = ?"), {NumRegisto})
                  .toString()
            : c.scalar(QStringLiteral("SELECT SituaEmpresa FROM Empregados WHERE ")
                           + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                           + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                       {CodigoEmpregado})
                  .toString();
    if (situacao.isEmpty())
        return;
    const QVariant controla = c.scalar(QStringLiteral("SELECT ControlaAccCadastro FROM UserAcessos WHERE ")
                                           + SameLoginSql(d, QStringLiteral("Login"))
                                           + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                       {login});
    if (controla.isNull() || controla.toDouble() == 0)
        return;
    const QString lista = c.scalar(QStringLiteral("SELECT ListaControlos FROM UserAcessosSitEmpresa WHERE ")
                                       + d.textEquals(QStringLiteral("SitEmpresa"), QStringLiteral("?"))
                                       + QStringLiteral(" AND ")
                                       + SameLoginSql(d, QStringLiteral("Login"))
                                       + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                   {situacao, login})
                              .toString();
    c.close();

    const QString windowName = frmTemp ? frmTemp->objectName() : QString();
    const QList<QObject*> controls = frmTemp ? frmTemp->findChildren<QObject*>() : QList<QObject*>();
    auto sameName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const QString& entry : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        const std::optional<double> value = number(fields.last());
        if (!value)
            continue;
        if (sameName(fields[0], QStringLiteral("frmcadastro"))) {
            const double whole = std::nearbyint(*value);
            if (whole < -32768.0 || whole > 32767.0)
                continue;
            bool* target = sameName(fields[1], QStringLiteral("alterar")) ? &ByRefPodeAlterar
                           : sameName(fields[1], QStringLiteral("ver"))   ? &ByRefPodeVer
                           : sameName(fields[1], QStringLiteral("eliminar")) ? &ByRefPodeEliminar
                                                                            : nullptr;
            if (target)
                *target = gEDiv().IntToBool(qint16(whole));
            continue;
        }
        if (windowName.isEmpty() || !sameName(fields[0], windowName))
            continue;
        const QString control = fields[1];
        std::optional<int> index;
        if (fields.size() == 4) {
            bool ok = false;
            index = fields[2].trimmed().toInt(&ok);
            if (!ok)
                continue;
        }
        const bool state = *value != 0;
        for (QObject* o : controls) {
            if (!sameName(o->objectName(), control))
                continue;
            if (index) {
                bool ok = false;
                if (o->property("Index").toInt(&ok) != *index || !ok)
                    continue;
            }
            setEnabled(o, state);
            break;
        }
        if (control.left(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
            const QString rest = control.mid(3);
            for (QObject* o : controls)
                if (sameName(o->objectName(), QStringLiteral("cmdPesq") + rest)
                    || sameName(o->objectName(), QStringLiteral("cmd") + rest))
                    setEnabled(o, state);
        }
    }
}

cUserAcessos* gobjUserAcessos() { return globalScope().data(); }

void SetUserAcessos(cUserAcessos* scope) { globalScope() = scope; }

void RegisterUserScopeProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] { db::registerProcedure(QStringLiteral("GetUserAcessos"), getUserAcessos); });
}
