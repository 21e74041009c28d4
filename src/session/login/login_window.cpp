#include "session/login/login_window.h"

#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/rights/same_identity.h"
#include "controls/selopta.h"

#include <QComboBox>
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/session/installation_settings.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/database/csql.h"
#include "session/login/password_change_dialog.h"
#include "session/login/password_policy.h"
#include "session/login/password_policy_widgets.h"
#include "session/login/regservers.h"
#include "session/login/regservers_dialog.h"
#include "session/road/window_road.h"
#include "session/login/user_check.h"
#include "session/shared/listview_helpers_widgets.h"
#include "common/session/settings_store.h"
#include "session/startup/cregistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr qint32 kLoginTimeout = 30;
// Where an earlier version kept its single server.
const QString kOldSettingsKey = QStringLiteral("Software\\Mirov\\Quorvath\\Login");

QPointer<LoginWindow>& current()
{
    static QPointer<LoginWindow> w;
    return w;
}

QString setting(const char* section, const char* key, const QString& fallback = QString())
{
    return GetSettingApp(QString(), QLatin1String(section), QLatin1String(key), fallback);
}

bool openServer(db::Connection& c, const RegServer& entry)
{
    SessionValues& s = gSession();
    return gCSql().CreateDBConnection(c, entry.server, QLatin1String(db::kServerDatabase), entry.login, entry.password,
                                      kLoginTimeout, s.LastErrNumber, s.LastErrDescription, 0);
}

}  // namespace

LoginWindow::LoginWindow() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormIcon(this);
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());

    auto* menu = new QMenuBar(this);
    m_configure = menu->addAction(QStringLiteral("Registo de Servidores"));
    m_configure->setObjectName(QStringLiteral("mnuConfigurar"));

    m_server = new SelOpta(this);
    m_server->setObjectName(QStringLiteral("eselServer"));
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("txtLogin"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_rating = new QLineEdit(QStringLiteral("Fraca"), this);
    m_rating->setObjectName(QStringLiteral("txtPassValidacao"));
    m_advice = new QLabel(this);
    m_advice->setObjectName(QStringLiteral("lblDescPwd"));
    m_advice->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("&Fechar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    m_changePassword = new QPushButton(QStringLiteral("&Alterar Pwd."), this);
    m_changePassword->setObjectName(QStringLiteral("cmdAlterarPwd"));
    for (QWidget* w : {static_cast<QWidget*>(m_server), static_cast<QWidget*>(m_login), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_rating), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)})
        w->setProperty("Tag", QStringLiteral("1"));
    for (QPushButton* b : {m_ok, m_cancel, m_changePassword}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SQL Server :"), m_server);
    form->addRow(QStringLiteral("Login :"), m_login);
    form->addRow(QStringLiteral("Password :"), m_password);
    form->addRow(QString(), m_rating);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_changePassword);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(form);
    layout->addWidget(m_advice);
    layout->addLayout(buttons);
    setTabOrder(m_server, m_login);
    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_changePassword);

    m_ratingView = std::make_unique<LineEditRatingBox>(m_rating);
    m_adviceView = std::make_unique<LabelAdvice>(m_advice);
    connect(m_server, &SelOpta::SelClick, this, &LoginWindow::serverSelected);
    connect(m_password, &QLineEdit::textChanged, this, &LoginWindow::passwordChanged);
    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::ok);
    connect(m_cancel, &QPushButton::clicked, this, &LoginWindow::reject);
    connect(m_changePassword, &QPushButton::clicked, this, &LoginWindow::changePasswordRequest);
    connect(m_configure, &QAction::triggered, this, &LoginWindow::configureServers);
    InstallKeyPreview(this, m_cancel);

    {
        // The selection is evaluated once, below, for the preset entry.
        const QSignalBlocker block(m_server);
        if (setting(kRegServersSection, "JaConverteuModoAuth", QStringLiteral("0")).trimmed().toInt() != 0) {
            loadRegServers();
            m_server->setChave(setting(kServersSection, "Name"));
        } else {
            migrateOldServerSettings();
        }
    }
    m_login->setText(setting(kServersSection, "Login"));
    serverSelected();
    CancelCleanLogins();
    m_activated = false;
    adjustSize();
    setFixedSize(sizeHint().expandedTo(QSize(EDivWidgets::TwipsToPixels(5200), EDivWidgets::TwipsToPixels(4380))));
    EDivWidgets::CenterForm(this);
}

LoginWindow::~LoginWindow() = default;

LoginWindow* LoginWindow::instance()
{
    if (!current())
        current() = new LoginWindow;
    return current();
}

LoginWindow* LoginWindow::existing() { return current(); }

void LoginWindow::showLogin()
{
    LoginWindow* w = instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void LoginWindow::migrateOldServerSettings()
{
    SaveSettingApp(QString(), QLatin1String(kRegServersSection), QStringLiteral("JaConverteuModoAuth"), QStringLiteral("1"));
    const cRegistry registry;
    const QString server = registry.GetString(kHkeyCurrentUser, kOldSettingsKey, QStringLiteral("txtServerSQL")).value_or(QString());
    const bool windows =
        registry.GetString(kHkeyCurrentUser, kOldSettingsKey, QStringLiteral("optWinAut")).value_or(QString()).toLower()
        == QLatin1String("true");
    QString login;
    QString password;
    if (!windows) {
        login = registry.GetString(kHkeyCurrentUser, kOldSettingsKey, QStringLiteral("txtLoginSQL")).value_or(QString());
        const QString stored =
            registry.GetString(kHkeyCurrentUser, kOldSettingsKey, QStringLiteral("txtPasswordSQL")).value_or(QString());
        const QString oldKey = installation::gostHexKey();
        bool ok = false;
        if (!stored.isEmpty() && !oldKey.isEmpty())
            password = BlowFishDecryptPwd(stored, oldKey, &ok);
        if (!ok)
            password.clear();
    }
    // Nothing to carry over: entry 1, which may be registered already, stays.
    if (!server.isEmpty())
        SaveRegServer(1, server, windows ? 1 : 0, login, password, false);
    loadRegServers();
    const QString lastName = setting(kServersSection, "Name");
    if (lastName.isEmpty())
        return;
    // Compared with the name as registered, not as the list shows it.
    for (qint16 n = 1; n <= kMaxRegServers; ++n)
        if (GetRegServer(n, false).server == lastName) {
            SaveSettingApp(QString(), QLatin1String(kServersSection), QStringLiteral("Name"), QString::number(n));
            m_server->setChave(QString::number(n));
            break;
        }
}

void LoginWindow::loadRegServers()
{
    QString list;
    for (qint16 n = 1; n <= kMaxRegServers; ++n) {
        const RegServer r = GetRegServer(n, false);
        if (r.server.isEmpty())
            continue;
        QString name = r.server;
        name.replace(QLatin1Char(':'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        list += QString::number(n) + QLatin1Char(':') + name + QLatin1Char(';');
    }
    m_server->setLista(list);
}

void LoginWindow::serverSelected()
{
    if (m_server->Combo1()->count() == 0)
        return;
    SessionValues& s = gSession();
    const RegServer entry = GetRegServer(qint16(m_server->Chave().toInt()), true);
    s.WindowsAuth = entry.mode == 1;
    {
        db::Connection c;
        if (!openServer(c, entry)) {
            m_login->setEnabled(true);
            m_password->setEnabled(true);
            return;
        }
        // Without a configuration database there is no administrator to
        // propose: OK refuses with its message.
        m_login->setEnabled(true);
        m_password->setEnabled(true);
    }
    s.ServerName = entry.server;
    s.SQLLogin = entry.login;
    s.SQLPassword = entry.password;
    LoadPasswordPolicy();
    passwordChanged();
}

void LoginWindow::passwordChanged()
{
    QString message;
    CheckPasswordPolicy(m_login->text(), m_password->text(), m_ratingView.get(), m_adviceView.get(), message, false, false);
}

void LoginWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, &LoginWindow::firstActivation);
    }
}

void LoginWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_login->isEnabled())
        m_login->setFocus();
}

void LoginWindow::firstActivation()
{
    if (m_server->Combo1()->count() == 0)
        configureServers();
    if (m_login->isEnabled())
        m_login->setFocus();
}

void LoginWindow::configureServers()
{
    const QString remembered = m_server->Chave();
    RegServersDialog::showModal(this);
    {
        const QSignalBlocker block(m_server);
        loadRegServers();
        if (!remembered.isEmpty())
            m_server->setChave(remembered);
    }
    serverSelected();
}

void LoginWindow::reject()
{
    hide();
    deleteLater();
    QCoreApplication::exit(0);
}

void LoginWindow::unload()
{
    hide();
    deleteLater();
}

void LoginWindow::ok()
{
    UserPrompt& prompt = UserPrompt::current();
    SessionValues& s = gSession();
    if (m_server->Combo1()->count() == 0) {
        prompt.message(QStringLiteral("Não existem servidores configurados!"), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const RegServer entry = GetRegServer(qint16(m_server->Chave().toInt()), true);
    if (!gCSql().ValidarLoginSysAdmin()) {
        prompt.message(QStringLiteral("O utilizador para acesso ao SQL Server não tem privilégios de administrador!\n"
                                      "Favor contactar o Administrador do Sistema!"),
                       QString(), UserPrompt::Icon::Critical);
        return;
    }
    s.WindowsAuth = entry.mode == 1;
    db::Connection server;
    if (!openServer(server, entry)) {
        prompt.message(QStringLiteral("Não foi possível estabelecer uma ligação ao servidor indicado.\n"
                                      "Verifique os Parâmetros de ligação ao servidor!"),
                       QString(), UserPrompt::Icon::Critical);
        return;
    }
    s.ServerName = entry.server;
    s.SQLLogin = entry.login;
    s.SQLPassword = entry.password;
    s.SQLServerVersion = ServerGeneration(server);

    const QString notInitialised = QStringLiteral("A base de dados não existe no servidor indicado.\n"
                                                  "Para inicializar, utilize o módulo principal!");
    if (!server.dialect().databaseExists(server, QLatin1String(db::kConfigDatabase))) {
        prompt.message(notInitialised, QString(), UserPrompt::Icon::Warning);
        return;
    }
    ActDBMudaPass();
    db::Connection config;
    if (!gCSql().CreateDBConnection(config, entry.server, QLatin1String(db::kConfigDatabase), entry.login, entry.password,
                                    kLoginTimeout, s.LastErrNumber, s.LastErrDescription, 0)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    // A configuration database without users has not been set up: its
    // administrator is created by the installation, never here.
    const QVariant users = config.scalar(QStringLiteral("SELECT COUNT(NumRegisto) AS contagem FROM UserManagement "
                                                        "WHERE LoginName NOT LIKE '%\\%' ESCAPE '!' "
                                                        "AND LoginName NOT LIKE '##%'"));
    if (!config.lastError() && users.toInt() == 0) {
        prompt.message(notInitialised, QString(), UserPrompt::Icon::Warning);
        return;
    }

    const SuiteUser user = FindSuiteUser(config, m_login->text());
    if (!user.found) {
        prompt.message(QStringLiteral("O utilizador indicado não se encontra criado na base de dados deste aplicativo neste "
                                      "servidor!"),
                       QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        m_login->setFocus();
        return;
    }
    m_login->setText(user.loginName);
    const QString typed = m_password->text();
    if (user.internal) {
        switch (VerifyStoredPassword(user.storedPassword, typed)) {
        case PasswordVerdict::Match:
            break;
        case PasswordVerdict::Mismatch:
            prompt.message(QStringLiteral("Password Inválida!"), QStringLiteral("Atenção:"), UserPrompt::Icon::Critical);
            m_login->setFocus();
            return;
        case PasswordVerdict::Unreadable:
            prompt.message(QStringLiteral("A password guardada deste utilizador não pode ser verificada.\n"
                                          "Contacte o Administrador do Sistema!"),
                           QStringLiteral("Atenção:"), UserPrompt::Icon::Critical);
            m_login->setFocus();
            return;
        }
    } else {
        if (!ServerLoginAccepts(user.loginName, typed)) {
            prompt.message(QStringLiteral("Login ou Password Incorrectos"), QString(), UserPrompt::Icon::Critical);
            m_login->setFocus();
            return;
        }
        MudaEsquemaPass(user.loginName, QString());
    }
    config.close();
    server.close();

    const LoginFollowUp next = CheckLoginFollowUp(user.loginName, typed);
    switch (next.kind) {
    case LoginFollowUp::Kind::None:
        break;
    case LoginFollowUp::Kind::WeakPassword:
        prompt.message(next.message, QString(), UserPrompt::Icon::Warning);
        changePasswordRequest();
        return;
    case LoginFollowUp::Kind::Unreadable:
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    case LoginFollowUp::Kind::MustChange:
        changePasswordRequest();
        return;
    case LoginFollowUp::Kind::Expired:
        if (next.mandatory) {
            prompt.message(next.message, QString(), UserPrompt::Icon::Warning);
        } else {
            prompt.message(next.message, QString(), UserPrompt::Icon::Information);
            if (gEDiv().Alert(QStringLiteral("Pretende alterá-la agora?"), {QStringLiteral("Sim"), QStringLiteral("Não")})
                != 1)
                break;
        }
        changePasswordRequest();
        return;
    }

    SaveSettingApp(QString(), QLatin1String(kServersSection), QStringLiteral("Name"), m_server->Chave());
    SaveSettingApp(QString(), QLatin1String(kServersSection), QStringLiteral("Login"), m_login->text());
    s.UserLogin = m_login->text();
    CleanLogins();
    WindowRoad::showCompanySelection();
    unload();
}

void LoginWindow::changePasswordRequest()
{
    UserPrompt& prompt = UserPrompt::current();
    SessionValues& s = gSession();
    if (m_login->text().trimmed().isEmpty()) {
        m_login->setFocus();
        return;
    }
    s.UserLogin = m_login->text().trimmed();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const SuiteUser user = FindSuiteUser(config, s.UserLogin);
    if (!user.found) {
        config.close();
        prompt.message(QStringLiteral("O utilizador indicado não se encontra criado na base de dados deste aplicativo neste "
                                      "servidor!"),
                       QString(), UserPrompt::Icon::Critical);
        m_login->setFocus();
        return;
    }
    const QVariant internal = config.scalar(QStringLiteral("SELECT ValidaInterno FROM UserManagement WHERE ")
                                                + SameLoginSql(config.dialect(), QStringLiteral("LoginName"))
                                                + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                            {user.loginName});
    if (internal.isNull() || internal.toInt() != 1) {
        config.close();
        prompt.message(QStringLiteral("A alteração de password ainda não se encontra disponível para este utilizador\n"
                                      "Entre no aplicativo com a password actual e altere a password depois."),
                       QString(), UserPrompt::Icon::Warning);
        m_login->setFocus();
        return;
    }
    s.UserLogin = user.loginName;
    config.close();
    m_password->clear();
    PasswordChangeDialog::showModal(this);
    m_password->setFocus();
}
