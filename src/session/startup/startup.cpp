#include "session/startup/startup.h"

#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"
#include "session/company/company_access.h"
#include "common/db/connections.h"
#include "session/login/password_policy.h"
#include "session/login/user_check.h"
#include "common/session/printer_check.h"
#include "session/startup/regional_settings.h"
#include "common/session/settings_store.h"
#include "session/startup/version_check.h"


Startup::Startup(StartupEnvironment environment) : m_env(std::move(environment)) {}

Startup::~Startup() = default;

StartupOutcome Startup::unexpected(const StartupError& error)
{
    UserPrompt::current().message(error.text(), QString(), UserPrompt::Icon::Critical);
    return {StartupRoad::EndProgram, 1};
}

StartupOutcome Startup::run(const QString& commandLine)
{
    const UpdaterOrderResult order = CheckCommandLine(commandLine, m_env.program, m_env.readPassword);
    if (order.isOrder)
        return order.error ? unexpected(*order.error) : StartupOutcome{StartupRoad::EndProgram, 0};

    SessionValues& s = gSession();
    s.SQLWildcard = QStringLiteral("%");
    s.NumDecPrecisao = 4;
    s.NumDecTaxas = 2;
    // The coded lists are needed before the main window's load fills them
    // again: its agenda and reminder windows open half-way through it.
    InitListasOpcoes();

    m_instance = std::make_unique<SingleInstance>(m_env.lockFolder);
    if (!m_instance->tryLock()) {
        m_instance.reset();
        UserPrompt::current().message(QStringLiteral("Não pode Abrir duas vezes o Aplicativo"), QString(),
                                      UserPrompt::Icon::Critical);
        return {StartupRoad::EndProgram, 1};
    }

    const QString helpFolder =
        GetSettingApp(GetAppName(), QStringLiteral("PathManual"), QStringLiteral("pathManual"), m_env.program.folder);
    s.HelpFile = helpFolder + QLatin1Char('/') + QStringLiteral("manual quorvath.chm");

    CheckRegionalSettings();

    const PrinterProvider& printers = PrinterProvider::current();
    if (!printers.hasPrinters())
        return noPrinter();
    int paperSize = 0, orientation = 0;
    if (!printers.printerSettings(printers.defaultPrinterName(), paperSize, orientation))
        UserPrompt::current().message(QStringLiteral("Não foi possivel detectar o papel definido na Impressora!\n"
                                                     "Vai ser utilizado o formato A4 por defeito"),
                                      QString(), UserPrompt::Icon::Information);

    s.HandOverMode = false;
    if (!IsHandOverCommandLine(commandLine))
        return {StartupRoad::LoginWindow, 0};
    return handOver(commandLine);
}

StartupOutcome Startup::handOver(const QString& commandLine)
{
    StartupError error;
    const std::optional<HandOver> h = ParseHandOver(commandLine, &error, m_env.readPassword);
    if (!h)
        return unexpected(error);

    SessionValues& s = gSession();
    s.ServerName = h->server;
    s.WindowsAuth = h->windowsAuth;
    s.UserLogin = h->login;
    s.UserPassword = h->password;
    s.CodEmpresa = h->company;
    s.BaseDadosEmpresa = QStringLiteral("Tovrana") + h->company;

    CheckActualizacoes(false, false);
    qint16 code = 0;
    if (!CheckVersaoBD(s.CodEmpresa, false, true, code))
        CheckActualizacoes(true, false);
    CheckActualizacoes(false, true);

    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return {StartupRoad::EndProgram, 1};
    }
    // The command line is outside input: the user and the company are
    // checked as the login and the company selection would check them, and
    // whatever the login window would still ask sends the user there.
    QString storedLogin;
    if (CheckSuiteUserPassword(config, s.UserLogin, s.UserPassword, &storedLogin) != UserCheck::Accepted
        || !UserMayOpenCompany(config, storedLogin, s.CodEmpresa)) {
        config.close();
        return {StartupRoad::LoginWindow, 0};
    }
    // The session holds the login and the code as the tables hold them, so
    // that no other spelling escapes a row kept under the stored one.
    s.UserLogin = storedLogin;
    {
        db::Recordset rs = config.query(QStringLiteral("SELECT Codigo, Descricao FROM Empresas WHERE NumRegisto > 0 AND ")
                                            + SameCompanySql(config.dialect(), QStringLiteral("Codigo"))
                                            + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                        {s.CodEmpresa});
        if (!rs.ok() || rs.eof()) {
            config.close();
            return {StartupRoad::LoginWindow, 0};
        }
        s.CodEmpresa = rs.field(QStringLiteral("Codigo")).toString().trimmed();
        s.NomeEmpresa = rs.field(QStringLiteral("Descricao")).toString();
    }
    s.BaseDadosEmpresa = QStringLiteral("Tovrana") + s.CodEmpresa;
    config.close();

    if (CheckLoginFollowUp(s.UserLogin, s.UserPassword).kind != LoginFollowUp::Kind::None)
        return {StartupRoad::LoginWindow, 0};
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return {StartupRoad::EndProgram, 1};
    }
    if (!ApplyCompanyRights(config, s.UserLogin, s.CodEmpresa)) {
        config.close();
        UserPrompt::current().message(QStringLiteral("Acesso negado à Empresa !"), QString(), UserPrompt::Icon::Critical);
        return {StartupRoad::LoginWindow, 0};
    }
    config.close();

    s.HandOverMode = true;
    return {StartupRoad::MainWindow, 0};
}

StartupOutcome Startup::noPrinter()
{
    UserPrompt& prompt = UserPrompt::current();
    prompt.message(QStringLiteral("Certifique-se que tem pelo menos uma Impressora Instalada!"),
                   QStringLiteral("Não Foi Possível Recolher Informação Sobre as Impressoras!"), UserPrompt::Icon::Warning);
    const int answer =
        prompt.question(QStringLiteral("Que Pretende Fazer?"), {QStringLiteral("Terminar"), QStringLiteral("Continuar")});
    if (answer != 2)
        return {StartupRoad::EndProgram, 0};
    prompt.message(QStringLiteral("Não Será Possivel Tirar Listagens!"), QString(), UserPrompt::Icon::Information);
    return {StartupRoad::LoginWindow, 0};
}
