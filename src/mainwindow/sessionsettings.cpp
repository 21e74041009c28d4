#include "mainwindow/sessionsettings.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "session/shared/company_settings.h"
#include "common/session/settings_store.h"

#include <cmath>

namespace {

using S = SessionValues;

// Table of the configuration database's Configura, in reading order.
const QList<SettingColumn>& configSettings()
{
    static const QList<SettingColumn> list = {
        {QStringLiteral("CambNac"), &S::CambNac},
        {QStringLiteral("CambEuro"), &S::CambEuro},
        {QStringLiteral("NumDecTaxas"), &S::NumDecTaxas},
        {QStringLiteral("NumDecQuant"), &S::NumDecQuant},
        {QStringLiteral("TipoArredQuant"), &S::TipoArredQuant},
        {QStringLiteral("NumDecDescontos"), &S::NumDecDescontos},
        {QStringLiteral("NumDecFaltas"), &S::NumDecFaltas},
        {QStringLiteral("NumDecRemune"), &S::NumDecRemune},
        {QStringLiteral("IncapacidadeDependentes"), &S::IncapacidadeDependentes},
        {QStringLiteral("IncapacidadeDependentesConj"), &S::IncapacidadeDependentesConj},
        {QStringLiteral("TipoTempR0"), &S::TipoTempR0},
        {QStringLiteral("TipoTempRA"), &S::TipoTempRA},
        {QStringLiteral("TipoTempR19"), &S::TipoTempR19},
        {QStringLiteral("TipoTempR20"), &S::TipoTempR20},
        {QStringLiteral("TipoTempR1"), &S::TipoTempR1},
        {QStringLiteral("TipoTempR9"), &S::TipoTempR9},
        {QStringLiteral("TipoTempR11"), &S::TipoTempR11},
        {QStringLiteral("TipoTempR14"), &S::TipoTempR14},
        {QStringLiteral("TipoTempR2"), &S::TipoTempR2},
        {QStringLiteral("TipoTempR21"), &S::TipoTempR21},
        {QStringLiteral("TipoTempR22"), &S::TipoTempR22},
    };
    return list;
}

}  // namespace

void ResetLoadValues()
{
    for (const auto* list : {&configSettings(), &CompanySettingsBeforeOrigins(), &CompanySettingsAfterOrigins(),
                             &SurchargeSettings()})
        for (const SettingColumn& c : *list)
            ResetSetting(c);
    SessionValues& s = gSession();
    s.NumDecTaxas = 2;
    s.gblnNaoRegistaProcMensais = false;
    s.gstrWhereProvenienciaRecibos = db::Filter();
    s.AnoTrabalho.clear();
    s.MesTrabalho.clear();
    s.gblnContinuaAdicionar = false;
    s.gblnGrelhas = false;
    s.gblnVeTreeContas = false;
    s.gblnFiltrosPrimeiraPag = false;
    s.gblnControlaCategoriasIRT = false;
    s.gblnFuncPublica = false;
    s.NumDecLidos = false;
    s.ConfigProcessamentoLida = false;
    s.gblnMantemRemOrigem = false;
    s.gActHistorico = false;
    s.gPodeMexer = false;
}

void ResetProcessingSwitches()
{
    for (const SettingColumn& c : ProcessingSwitchSettings())
        ResetSetting(c);
}

void ReadWorkstationFlag(const QString& key, const QString& defaultValue, bool& flag)
{
    const QString text =
        GetSettingApp(QStringLiteral("Quorvath"), LoginSettingsSection(gSession().UserLogin), key, defaultValue);
    bool ok = false;
    double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        number = 0;
    number = std::nearbyint(number);
    if (number < -32768.0 || number > 32767.0)
        return;
    flag = gEDiv().IntToBool(qint16(number));
}

void ReadWorkstationFlags()
{
    SessionValues& s = gSession();
    const QString yes = QStringLiteral("1");
    ReadWorkstationFlag(QStringLiteral("ContinuaAdicionar"), yes, s.gblnContinuaAdicionar);
    ReadWorkstationFlag(QStringLiteral("Grelhas"), yes, s.gblnGrelhas);
    ReadWorkstationFlag(QStringLiteral("VeTreeContas"), yes, s.gblnVeTreeContas);
    ReadWorkstationFlag(QStringLiteral("FiltrosPrimeiraPag"), yes, s.gblnFiltrosPrimeiraPag);
}

void ReadConfigSettings(db::Connection& config)
{
    db::Recordset rs = config.query(QStringLiteral(
        "SELECT TipoTempR22, TipoTempR0, TipoTempRA, TipoTempR19, TipoTempR20, TipoTempR1, TipoTempR2, TipoTempR21, "
        "TipoTempR9, TipoTempR11, TipoTempR14, CambNac, CambEuro, NumDecTaxas, NumDecQuant, NumDecLimites, "
        "NumDecDescontos, NumDecFaltas, NumDecRemune, percincapacidade, TipoArredQuant, percincapacidadeConj, "
        "IncapacidadeDependentes, IncapacidadeDependentesConj FROM Configura ORDER BY NumRegisto LIMIT 1"));
    gSession().NumDecLidos = false;
    if (!rs.ok() || rs.eof())
        return;
    bool whole = true;
    for (const SettingColumn& c : configSettings())
        whole = ReadSettingStep(rs, c) && whole;
    gSession().NumDecLidos = whole;
}

void ReadCompanySettings(const db::Recordset& row, db::Connection& company)
{
    SessionValues& s = gSession();
    const db::Field regista = row.ok() && !row.eof() ? row.field(QStringLiteral("RegistaProcessamentosMensais"))
                                                     : db::Field();
    bool ok = false;
    const double value = regista.toDouble(&ok);
    s.gblnNaoRegistaProcMensais = regista.isNull() || !ok || value == 0;
    for (const SettingColumn& c : CompanySettingsBeforeOrigins())
        ReadSettingStep(row, c);
    if (const std::optional<db::Filter> origins = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec")))
        s.gstrWhereProvenienciaRecibos = *origins;
    for (const SettingColumn& c : CompanySettingsAfterOrigins())
        ReadSettingStep(row, c);
}
