#include "mainwindow/main_window_session.h"

#include "common/rights/same_identity.h"
#include "common/lists/coded_lists.h"
#include "common/numbers/currency.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/sessionsettings.h"
#include "platform/db/dialect.h"
#include "session/company/audit.h"
#include "session/company/user_tables.h"
#include "common/db/connections.h"
#include "session/shared/company_settings.h"
#include "common/session/program_exit.h"
#include "session/shared/settings_readers.h"
#include "session/startup/version_check.h"

#include <QCoreApplication>
#include <cmath>

namespace {

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

// Working period from an open company connection; see RefreshWorkingPeriod.
void readWorkingPeriod(db::Connection& c)
{
    SessionValues& s = gSession();
    db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(MultiMes, 0) AS MultiMes, Ano, Mes FROM Configura "
                                              "ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok())
        return;
    if (rs.eof()) {
        s.AnoTrabalho.clear();
        s.MesTrabalho.clear();
        return;
    }
    if (rs.field(QStringLiteral("MultiMes")).toInt() == 0) {
        s.AnoTrabalho = rs.field(QStringLiteral("Ano")).toString();
        s.MesTrabalho = rs.field(QStringLiteral("Mes")).toString();
        return;
    }
    rs.close();
    db::Recordset user = c.query(QStringLiteral("SELECT COALESCE(Ano, '') AS Ano, COALESCE(Mes, '') AS Mes FROM Users WHERE ")
                                     + SameLoginSql(c.dialect(), QStringLiteral("Login"))
                                     + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                 {s.UserLogin});
    if (user.ok() && !user.eof()) {
        s.AnoTrabalho = user.field(QStringLiteral("Ano")).toString();
        s.MesTrabalho = user.field(QStringLiteral("Mes")).toString();
    }
}

}  // namespace

QString MonthName(int month)
{
    static const char* const names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (month < 1 || month > 12)
        return QString::number(month) + QStringLiteral(" - Não Definido");
    return QString::fromUtf8(names[month - 1]);
}

QString WorkingYearText()
{
    const QString year = gSession().AnoTrabalho;
    return year.isEmpty() ? QStringLiteral("Ano: Não Definido") : QStringLiteral("Ano: ") + year;
}

QString WorkingMonthText()
{
    bool ok = false;
    const double d = gSession().MesTrabalho.trimmed().toDouble(&ok);
    const int month = ok && std::isfinite(d) && std::fabs(d) < 1e6 ? int(std::nearbyint(d)) : 0;
    return QStringLiteral("Mês: ") + MonthName(month);
}

bool RefreshWorkingPeriod()
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return false;
    }
    readWorkingPeriod(c);
    return true;
}

void RunStartupLoaders()
{
    LoadConfiguraZ();
    CheckUsers();
    CheckUserAcessos();
    LoadDescTabIRS();
}

MainWindowLoadResult LoadDatabaseSettings()
{
    MainWindowLoadResult result;
    SessionValues& s = gSession();
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showConnectionError();
            return result;
        }
        ReadConfigSettings(config);
    }

    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        showConnectionError();
        return result;
    }
    {
        db::Recordset row = company.query(CompanySettingsQuery());
        FixWorkingPeriod(company, row);
        ReadCompanySettings(row, company);
    }
    LoadConfigProcessamento();
    if (s.DescTabQuadros.isEmpty())
        s.DescTabQuadros = QStringLiteral("Quadros");
    if (s.DescTabQuadrosSing.isEmpty())
        s.DescTabQuadrosSing = QStringLiteral("Quadro");
    QString tipo;
    db::Recordset empresa = company.query(QStringLiteral("SELECT COALESCE(TipoEmpresa, '') AS TipoEmpresa, "
                                                         "COALESCE(Designacao, '') AS Designacao FROM Empresa "
                                                         "ORDER BY NumRegisto LIMIT 1"));
    if (empresa.ok()) {
        if (!empresa.eof()) {
            tipo = empresa.field(QStringLiteral("TipoEmpresa")).toString();
            result.designacao = empresa.field(QStringLiteral("Designacao")).toString();
        }
        s.gblnFuncPublica = tipo == QLatin1String("PU");
    }
    result.completed = true;
    return result;
}

void FinishSessionLoad(const MainWindowLoadResult& loaded)
{
    SessionValues& s = gSession();
    if (!loaded.designacao.trimmed().isEmpty())
        s.NomeEmpresa = loaded.designacao;
    LoadUnidades();
    LoadTipoArredTrataDesc(s.AnoTrabalho, s.MesTrabalho);
    InitListasOpcoes();
    s.gblnMantemRemOrigem = true;
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showConnectionError();
        return;
    }
    LoadListaTrataDescontos(config);
}

void LogOutCompany()
{
    SessionValues& s = gSession();
    QString company;
    InsertLogEntry(QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("Saíu da Empresa ") + s.CodEmpresa,
                   QStringLiteral("Log Out"), QString(), Currency(), company);
    s.AnoTrabalho.clear();
    s.MesTrabalho.clear();
}

void VersionWatch(const std::function<void()>& beforeMessage)
{
    if (gEDiv().ISDesign())
        return;
    qint16 code = kVersionEqual;
    CheckVersaoBD(gSession().CodEmpresa, false, true, code);
    if (code != kVersionProgramOlder)
        return;
    if (beforeMessage)
        beforeMessage();
    UserPrompt::current().message(
        QStringLiteral("Atenção que a base de dados foi actualizada por uma versão do aplicativo superior à sua !"),
        QString(), UserPrompt::Icon::Critical);
    CheckActualizacoes(true, false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EndProgram(0);
}
