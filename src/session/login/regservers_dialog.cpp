#include "session/login/regservers_dialog.h"

#include "search/clistviewmanager.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/session/installation_settings.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "controls/weliminar_dialog.h"
#include "platform/db/connection.h"
#include "session/database/csql.h"
#include "session/login/regservers.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr qint32 kValidationTimeout = 30;
const QString kField_Server = QStringLiteral("Server");
const QString kField_Mode = QStringLiteral("ModoAuth");
const QString kField_Login = QStringLiteral("Login");
const QString kField_Password = QStringLiteral("Password");
const QString kField_Idx = QStringLiteral("Idx");

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setProperty("Tag", QStringLiteral("1"));
    return b;
}

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setProperty("Tag", QStringLiteral("1"));
    return b;
}

}  // namespace

RegServersDialog::RegServersDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoginRegServers"));
    setWindowTitle(QStringLiteral("Registo de Servidores SQL"));
    SetFormIcon(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwServers"));
    m_add = button(this, QStringLiteral("&Adicionar"), "cmdAdicionar");
    m_change = button(this, QStringLiteral("A&lterar"), "cmdAlterar");
    m_delete = button(this, QStringLiteral("&Eliminar"), "cmdEliminar");
    m_close = button(this, QStringLiteral("&Fechar"), "cmdFechar");

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fraServer"));
    m_server = box(m_frame, "txtServer");
    m_sqlAuth = new QRadioButton(QStringLiteral("Autenticação SQL Server"), m_frame);
    m_sqlAuth->setObjectName(QStringLiteral("optSQLAuthentication"));
    m_windowsAuth = new QRadioButton(QStringLiteral("Autenticação Windows"), m_frame);
    m_windowsAuth->setObjectName(QStringLiteral("optWindowsAthentication"));
    for (QRadioButton* r : {m_sqlAuth, m_windowsAuth})
        r->setProperty("Tag", QStringLiteral("1"));
    m_loginFrame = new QGroupBox(m_frame);
    m_loginFrame->setObjectName(QStringLiteral("fraLogin"));
    m_login = box(m_loginFrame, "txtLogin");
    m_password = box(m_loginFrame, "txtPassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_save = button(m_frame, QStringLiteral("&Gravar"), "cmdGravar");
    m_cancel = button(m_frame, QStringLiteral("&Cancelar"), "cmdCancelar");

    auto* loginForm = new QFormLayout(m_loginFrame);
    loginForm->addRow(QStringLiteral("Login :"), m_login);
    loginForm->addRow(QStringLiteral("Password :"), m_password);
    auto* frameLayout = new QVBoxLayout(m_frame);
    auto* serverForm = new QFormLayout;
    serverForm->addRow(QStringLiteral("SQL Server :"), m_server);
    frameLayout->addLayout(serverForm);
    frameLayout->addWidget(m_sqlAuth);
    frameLayout->addWidget(m_windowsAuth);
    frameLayout->addWidget(m_loginFrame);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(m_save);
    editButtons->addWidget(m_cancel);
    frameLayout->addLayout(editButtons);

    auto* pagesHost = new QWidget(this);
    m_pages = new QStackedLayout(pagesHost);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_frame);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_change);
    listButtons->addWidget(m_delete);
    listButtons->addStretch();
    listButtons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagesHost);
    layout->addLayout(listButtons);

    connect(m_add, &QPushButton::clicked, this, &RegServersDialog::add);
    connect(m_change, &QPushButton::clicked, this, &RegServersDialog::change);
    connect(m_delete, &QPushButton::clicked, this, &RegServersDialog::remove);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &RegServersDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &RegServersDialog::cancelEdit);
    connect(m_sqlAuth, &QRadioButton::toggled, this, &RegServersDialog::authenticationChanged);
    connect(m_windowsAuth, &QRadioButton::toggled, this, &RegServersDialog::authenticationChanged);
    InstallKeyPreview(this, m_close);

    m_manager = new CListViewManager(this);
    m_manager->setListView(m_list);
    m_manager->setMultiSelect(false);
    m_manager->AppendColumns(QStringLiteral("Servidor"), 2900, 0, 0, 0, QString(), kField_Server);
    m_manager->AppendColumns(QStringLiteral("Modo Aut."), 1500, 0, CListViewManager::kCodedColumn, 0,
                             QStringLiteral("0:SQL Server;1:Windows;"), kField_Mode);
    m_manager->AppendColumns(QStringLiteral("Login"), 1500, 0, 0, 0, QString(), kField_Login);
    m_manager->AppendColumns(QStringLiteral("Password"), 0, 0, 0, 0, QString(), kField_Password);
    m_manager->AppendColumns(QStringLiteral("Idx"), 0, 0, 0, 0, QString(), kField_Idx);
    for (qint16 n = 1; n <= kMaxRegServers; ++n) {
        const RegServer r = GetRegServer(n, false);
        if (r.server.isEmpty())
            continue;
        m_manager->AddNewItem(0);
        m_manager->SetColumnValue(kField_Server, r.server);
        m_manager->SetColumnValue(kField_Mode, QString::number(r.mode));
        m_manager->SetColumnValue(kField_Login, r.login);
        m_manager->SetColumnValue(kField_Password, r.password);
        m_manager->SetColumnValue(kField_Idx, int(n));
    }
    m_sqlAuth->setChecked(true);
    if (m_manager->ItemCount() > 0)
        m_manager->SetSelectedItem(1);
    setEditMode(false);
    resize(560, 320);
    EDivWidgets::CenterForm(this);
}

RegServersDialog::~RegServersDialog() = default;

void RegServersDialog::showModal(QWidget* parent)
{
    RegServersDialog dialog(parent);
    dialog.exec();
}

void RegServersDialog::setEditMode(bool editing)
{
    m_frame->setEnabled(editing);
    for (QWidget* w : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_change), static_cast<QWidget*>(m_delete),
                       static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_list)})
        w->setEnabled(!editing);
    m_pages->setCurrentWidget(editing ? static_cast<QWidget*>(m_frame) : static_cast<QWidget*>(m_list));
    if (!editing)
        m_mode = Mode::List;
}

void RegServersDialog::authenticationChanged()
{
    EDivWidgets::EnableFrame(this, m_loginFrame, m_sqlAuth->isChecked());
    m_loginFrame->setEnabled(m_sqlAuth->isChecked());
}

void RegServersDialog::add()
{
    setEditMode(true);
    m_mode = Mode::New;
    m_server->setEnabled(true);
    m_server->clear();
    m_login->clear();
    m_password->clear();
    m_server->setFocus();
}

void RegServersDialog::change()
{
    if (m_manager->ItemCount() == 0) {
        m_list->setFocus();
        return;
    }
    setEditMode(true);
    m_mode = Mode::Change;
    m_server->setEnabled(false);
    m_server->clear();
    m_login->clear();
    m_password->clear();
    const RegServer r = GetRegServer(qint16(m_manager->GetColumnValue(kField_Idx).toInt()), true);
    m_server->setText(r.server);
    m_login->setText(r.login);
    m_password->setText(r.password);
    if (r.mode != 0)
        m_windowsAuth->setChecked(true);
    else
        m_sqlAuth->setChecked(true);
    m_login->setFocus();
}

void RegServersDialog::remove()
{
    if (m_manager->ItemCount() > 0
        && WEliminar::ShowWEliminar(QStringLiteral("Eliminação do Registo do Servidor ")
                                        + m_manager->GetColumnValue(kField_Server).toString(),
                                    QStringLiteral("Confirmar Eliminação :"), this)) {
        m_manager->RemoveItemIndex(0);
        saveRegServers();
    }
    m_list->setFocus();
}

void RegServersDialog::save()
{
    UserPrompt& prompt = UserPrompt::current();
    const QString server = m_server->text().trimmed();
    const QString login = m_login->text();
    const QString password = m_password->text();
    const qint16 mode = m_windowsAuth->isChecked() ? 1 : 0;
    gSession().WindowsAuth = mode == 1;
    if (server.isEmpty()) {
        prompt.message(QStringLiteral("Não pode continuar sem indicar o Servidor de SQL!"), QStringLiteral("Atenção:"),
                       UserPrompt::Icon::Warning);
        m_server->setFocus();
        return;
    }
    if (m_mode == Mode::New) {
        for (int i = 1; i <= m_manager->ItemCount(); ++i)
            if (m_manager->GetColumnValue(kField_Server, i).toString().trimmed().toLower() == server.toLower()) {
                prompt.message(QStringLiteral("O servidor indicado já foi registado!"), QString(),
                               UserPrompt::Icon::Warning);
                m_server->setFocus();
                return;
            }
    }
    if (mode == 0 && login.isEmpty()) {
        prompt.message(QStringLiteral("Não pode continuar sem indicar o Login!"), QStringLiteral("Atenção:"),
                       UserPrompt::Icon::Warning);
        m_login->setFocus();
        return;
    }
    bool opened = false;
    qint32 errNumber = 0;
    QString errDescription;
    {
        BusyCursor busy;
        db::Connection c;
        SessionValues& s = gSession();
        opened = gCSql().CreateDBConnection(c, server, QLatin1String(db::kServerDatabase), login, password,
                                            kValidationTimeout, s.LastErrNumber, s.LastErrDescription, 0);
        errNumber = s.LastErrNumber;
        errDescription = s.LastErrDescription;
    }
    if (!opened) {
        prompt.message(QStringLiteral("Não foi possível validar as credenciais introduzidas.\n") + QString::number(errNumber)
                           + QStringLiteral(" - ") + errDescription,
                       QString(), UserPrompt::Icon::Critical);
        m_server->setFocus();
        return;
    }
    const std::optional<QString> sealed = SealServerPassword(password);
    if (!sealed) {
        QString why;
        installation::credentialKey(&why);
        UserPrompt::current().message(QStringLiteral("Não foi possível guardar a password de forma segura.\n") + why,
                                      QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (m_mode == Mode::New)
        m_manager->AddNewItem(0);
    m_manager->SetColumnValue(kField_Server, m_server->text());
    m_manager->SetColumnValue(kField_Mode, QString::number(mode));
    m_manager->SetColumnValue(kField_Login, login);
    m_manager->SetColumnValue(kField_Password, *sealed);
    saveRegServers();
    setEditMode(false);
    m_list->setFocus();
}

void RegServersDialog::cancelEdit()
{
    setEditMode(false);
    m_list->setFocus();
}

void RegServersDialog::saveRegServers()
{
    for (qint16 n = 1; n <= kMaxRegServers; ++n) {
        if (m_manager->ItemCount() < n) {
            SaveRegServer(n, QString(), 0, QString(), QString(), true);
            continue;
        }
        SaveRegServer(n, m_manager->GetColumnValue(kField_Server, n).toString(),
                      qint16(m_manager->GetColumnValue(kField_Mode, n).toString().toInt()),
                      m_manager->GetColumnValue(kField_Login, n).toString(),
                      m_manager->GetColumnValue(kField_Password, n).toString(), true);
        m_manager->SetColumnValue(kField_Idx, int(n), n);
    }
}
