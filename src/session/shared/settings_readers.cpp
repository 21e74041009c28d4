#include "session/shared/settings_readers.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"

#include <QHash>
#include <cmath>

namespace {

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

// A column name that comes from a caller, checked against the catalogue.
bool knownColumn(db::Connection& c, const QString& table, const QString& column)
{
    return db::Dialect::isValidIdentifier(column) && c.dialect().columnExists(c, table, column);
}

// A switch value as a 16-bit integer (rounded half to even); nullopt for a
// Null, a missing column or a value that does not fit.
std::optional<qint16> toSwitch(const db::Field& f) { return f.toSmallInt(); }

QVariant nullValue() { return QVariant(QMetaType::fromType<QString>()); }

}  // namespace

namespace {

using SwitchMember = qint16 SessionValues::*;

// The switches in load order.
const QList<std::pair<QString, SwitchMember>>& switchTable()
{
    static const QList<std::pair<QString, SwitchMember>> table = {
        {QStringLiteral("ZAcumGlobDesc"), &SessionValues::ZAcumGlobDesc},
        {QStringLiteral("ZAcumGlobRem"), &SessionValues::ZAcumGlobRem},
        {QStringLiteral("ZAgeBanc"), &SessionValues::ZAgeBanc},
        {QStringLiteral("ZAssocPat"), &SessionValues::ZAssocPat},
        {QStringLiteral("ZBancos"), &SessionValues::ZBancos},
        {QStringLiteral("ZCAE"), &SessionValues::ZCAE},
        {QStringLiteral("ZCarreiras"), &SessionValues::ZCarreiras},
        {QStringLiteral("ZCatProf"), &SessionValues::ZCatProf},
        {QStringLiteral("ZCompSeguros"), &SessionValues::ZCompSeguros},
        {QStringLiteral("ZConcelhos"), &SessionValues::ZConcelhos},
        {QStringLiteral("ZDepartamentos"), &SessionValues::ZDepartamentos},
        {QStringLiteral("ZDescontos"), &SessionValues::ZDescontos},
        {QStringLiteral("ZDistritos"), &SessionValues::ZDistritos},
        {QStringLiteral("ZEmpregados"), &SessionValues::ZEmpregados},
        {QStringLiteral("ZEscaloes"), &SessionValues::ZEscaloes},
        {QStringLiteral("ZEstabDir"), &SessionValues::ZEstabDir},
        {QStringLiteral("ZFaltas"), &SessionValues::ZFaltas},
        {QStringLiteral("ZFormaGest"), &SessionValues::ZFormaGest},
        {QStringLiteral("ZFreguesias"), &SessionValues::ZFreguesias},
        {QStringLiteral("ZGrupoProf"), &SessionValues::ZGrupoProf},
        {QStringLiteral("ZHabitLit"), &SessionValues::ZHabitLit},
        {QStringLiteral("ZHorarioTrab"), &SessionValues::ZHorarioTrab},
        {QStringLiteral("ZInstSegSoc"), &SessionValues::ZInstSegSoc},
        {QStringLiteral("ZSitCGA"), &SessionValues::ZSitCGA},
        {QStringLiteral("ZIRCT"), &SessionValues::ZIRCT},
        {QStringLiteral("ZNatJuridica"), &SessionValues::ZNatJuridica},
        {QStringLiteral("ZNiveisQual"), &SessionValues::ZNiveisQual},
        {QStringLiteral("ZObsPrev"), &SessionValues::ZObsPrev},
        {QStringLiteral("ZPaises"), &SessionValues::ZPaises},
        {QStringLiteral("ZProcessamentos"), &SessionValues::ZProcessamentos},
        {QStringLiteral("ZProfissoes"), &SessionValues::ZProfissoes},
        {QStringLiteral("ZQuadrosOri"), &SessionValues::ZQuadrosOri},
        {QStringLiteral("ZRegSegSoc"), &SessionValues::ZRegSegSoc},
        {QStringLiteral("ZRemuneracoes"), &SessionValues::ZRemuneracoes},
        {QStringLiteral("ZRepartFinancas"), &SessionValues::ZRepartFinancas},
        {QStringLiteral("ZSeccoes"), &SessionValues::ZSeccoes},
        {QStringLiteral("ZOutrasEntidades"), &SessionValues::ZOutrasEntidades},
        {QStringLiteral("ZSitEmpreg"), &SessionValues::ZSitEmpreg},
        {QStringLiteral("ZSitNaEmp"), &SessionValues::ZSitNaEmp},
        {QStringLiteral("ZSituacaoMilitar"), &SessionValues::ZSituacaoMilitar},
        {QStringLiteral("ZTipoCartaCond"), &SessionValues::ZTipoCartaCond},
        {QStringLiteral("ZTipoRecolha"), &SessionValues::ZTipoRecolha},
        {QStringLiteral("ZTiposFaltas"), &SessionValues::ZTiposFaltas},
        {QStringLiteral("ZTiposProcessamento"), &SessionValues::ZTiposProcessamento},
        {QStringLiteral("ZTrataDesc"), &SessionValues::ZTrataDesc},
        {QStringLiteral("ZTrataRem"), &SessionValues::ZTrataRem},
        {QStringLiteral("ZUnidadesOrg"), &SessionValues::ZUnidadesOrg},
        {QStringLiteral("ZVinculos"), &SessionValues::ZVinculos},
        {QStringLiteral("ZAcumGlobFaltas"), &SessionValues::ZAcumGlobFaltas},
        {QStringLiteral("ZDoencas"), &SessionValues::ZDoencas},
        {QStringLiteral("ZTipoContratos"), &SessionValues::ZTipoContratos},
        {QStringLiteral("ZGrandeGrupo"), &SessionValues::ZGrandeGrupo},
        {QStringLiteral("ZSubGrandeGrupo"), &SessionValues::ZSubGrandeGrupo},
        {QStringLiteral("ZSubGrupo"), &SessionValues::ZSubGrupo},
        {QStringLiteral("ZGrupoBase"), &SessionValues::ZGrupoBase},
        {QStringLiteral("ZGrupoAreasFuncionais"), &SessionValues::ZGrupoAreasFuncionais},
        {QStringLiteral("ZAreasFuncionais"), &SessionValues::ZAreasFuncionais},
        {QStringLiteral("ZGrupoAreasTematicas"), &SessionValues::ZGrupoAreasTematicas},
        {QStringLiteral("ZSubAreasTematicas"), &SessionValues::ZSubAreasTematicas},
        {QStringLiteral("ZAreasTematicas"), &SessionValues::ZAreasTematicas},
        {QStringLiteral("ZDominiosFormacao"), &SessionValues::ZDominiosFormacao},
        {QStringLiteral("ZEntidadesFormadoras"), &SessionValues::ZEntidadesFormadoras},
        {QStringLiteral("ZModalidadesFormacao"), &SessionValues::ZModalidadesFormacao},
        {QStringLiteral("ZModosIngresso"), &SessionValues::ZModosIngresso},
        {QStringLiteral("ZMotivosNaoExercicio"), &SessionValues::ZMotivosNaoExercicio},
        {QStringLiteral("ZMudancaCarreiraCategoria"), &SessionValues::ZMudancaCarreiraCategoria},
        {QStringLiteral("ZTiposCargos"), &SessionValues::ZTiposCargos},
        {QStringLiteral("ZServicos"), &SessionValues::ZServicos},
        {QStringLiteral("ZOrganismos"), &SessionValues::ZOrganismos},
        {QStringLiteral("ZDepartamentosOrganismos"), &SessionValues::ZDepartamentosOrganismos},
        {QStringLiteral("ZNiveisOrganismos"), &SessionValues::ZNiveisOrganismos},
        {QStringLiteral("ZQuadros"), &SessionValues::ZQuadros},
    };
    return table;
}

}  // namespace

const QStringList& ZeroFillSwitchColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const auto& entry : switchTable())
            out << entry.first;
        return out;
    }();
    return columns;
}

qint16* ZeroFillSwitch(const QString& column)
{
    static const QHash<QString, SwitchMember> byName = [] {
        QHash<QString, SwitchMember> h;
        for (const auto& [name, member] : switchTable())
            h.insert(name.toLower(), member);
        return h;
    }();
    const SwitchMember m = byName.value(column.toLower(), nullptr);
    return m ? &(gSession().*m) : nullptr;
}

namespace {

// One column of the first row of a company table, on a connection of its own.
QVariant firstRowValue(const QString& table, const QString& column, const QString& condition, bool nullAsEmpty)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return QVariant();
    }
    if (!knownColumn(c, table, column))
        return QString();
    db::Recordset rs = c.query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + condition
                               + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok() || rs.eof())
        return QString();
    const db::Field f = rs.field(0);
    if (f.isNull())
        return nullAsEmpty ? QVariant(QString()) : nullValue();
    return f.value();
}

}  // namespace

QVariant GetConfiguraValue(const QString& column)
{
    return firstRowValue(QStringLiteral("configura"), column, QStringLiteral(" WHERE ano IS NOT NULL"), true);
}

QVariant GetEmpresaValue(const QString& column)
{
    return firstRowValue(QStringLiteral("Empresa"), column, QStringLiteral(" WHERE ano IS NOT NULL"), false);
}

QVariant GetRPConfiguraValue(const QString& column)
{
    return firstRowValue(QStringLiteral("RP_Configura"), column, QString(), false);
}

void LoadConfiguraZ()
{
    SessionValues& s = gSession();
    s.ConfiguraZLoaded = false;
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionError();
        return;
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok() || rs.eof())
        return;
    for (const QString& column : ZeroFillSwitchColumns()) {
        const std::optional<qint16> v = toSwitch(rs.field(column));
        if (!v)
            return;
        *ZeroFillSwitch(column) = *v;
    }
    s.ConfiguraZLoaded = true;
}

void LoadDescTabIRS()
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionError();
        return;
    }
    QStringList columns;
    for (int n = 1; n <= 14; ++n)
        columns << QStringLiteral("DescTabIrs%1").arg(n);
    db::Recordset rs = c.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok())
        return;
    QString list;
    if (!rs.eof()) {
        for (int n = 1; n <= 14; ++n)
            list += QString::number(n) + QLatin1Char(':') + QString::number(n).rightJustified(2, QLatin1Char('0'))
                    + QStringLiteral(" - ") + rs.field(columns[n - 1]).toString() + QLatin1Char(';');
    }
    gSession().ListaDescTabIRS = list;
}

void LoadUnidades()
{
    QList<UnidadeMoeda>& table = gSession().TabelaUnidades;
    table = {UnidadeMoeda{}};
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionError();
        return;
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, Abreviatura, UnidadeSingular, UnidadePlural, "
                                              "SubMultiploSingular, SubMultiploPlural FROM Cambios "
                                              "ORDER BY Codigo, NumRegisto"));
    if (!rs.ok())
        return;
    QString UnidadeMoeda::*const fields[] = {&UnidadeMoeda::Codigo,          &UnidadeMoeda::Abreviatura,
                                             &UnidadeMoeda::UnidadeSingular, &UnidadeMoeda::UnidadePlural,
                                             &UnidadeMoeda::SubMultiploSingular, &UnidadeMoeda::SubMultiploPlural};
    while (!rs.eof()) {
        UnidadeMoeda& last = table.last();
        for (int i = 0; i < 6; ++i) {
            const db::Field f = rs.field(i);
            // A Null ends the load here: the rows before stay, this one as far as it got.
            if (f.isNull())
                return;
            last.*fields[i] = f.toString();
        }
        rs.moveNext();
        if (!rs.eof())
            table.append(UnidadeMoeda{});
    }
}
