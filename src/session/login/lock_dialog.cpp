#include "session/login/lock_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/db/connections.h"
#include "session/road/window_road.h"
#include "session/login/user_check.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LockDialog::LockDialog(const QString& server, const QString& login, QWidget* mainWindow)
    : QDialog(nullptr), m_mainWindow(mainWindow)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("frmBloquear"));
    setWindowTitle(QStringLiteral("Programa Bloqueado!"));
    SetFormIcon(this);
    auto* text = new QLabel(QStringLiteral("Programa bloqueado pelo utilizador activo. Só pode ser desbloqueado pelo mesmo."),
                            this);
    text->setWordWrap(true);
    m_server = new QLineEdit(server, this);
    m_server->setObjectName(QStringLiteral("txtServer"));
    m_login = new QLineEdit(login, this);
    m_login->setObjectName(QStringLiteral("txtLogin"));
    for (QLineEdit* shown : {m_server, m_login}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdCancelar"));
    for (QWidget* w : {static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_close)})
        w->setProperty("Tag", QStringLiteral("1"));
    m_ok->setAutoDefault(false);
    m_close->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SQL Server :"), m_server);
    form->addRow(QStringLiteral("Login :"), m_login);
    form->addRow(QStringLiteral("Password :"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &LockDialog::unlock);
    connect(m_close, &QPushButton::clicked, this, &LockDialog::leaveSession);
    InstallKeyPreview(this);
    EDivWidgets::CenterForm(this);
    m_password->setFocus();
}

void LockDialog::showModal(QWidget* mainWindow, const QString& server, const QString& login)
{
    LockDialog dialog(server, login, mainWindow);
    dialog.exec();
}

void LockDialog::unlock()
{
    UserPrompt& prompt = UserPrompt::current();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const UserCheck check = CheckSuiteUserPassword(config, gSession().UserLogin, m_password->text());
    config.close();
    if (check == UserCheck::Accepted) {
        accept();
        return;
    }
    prompt.message(QStringLiteral("Password Inválida !"), QString(), UserPrompt::Icon::Critical);
    m_password->clear();
    m_password->setFocus();
}

void LockDialog::leaveSession()
{
    done(QDialog::Rejected);
    const bool handOver = gSession().HandOverMode;
    if (m_mainWindow)
        m_mainWindow->close();
    if (handOver)
        return;
    WindowRoad::leaveCompanySelection();
}
