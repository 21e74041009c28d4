#include "session/login/password_change_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/login/password_policy.h"
#include "session/login/password_policy_widgets.h"
#include "session/login/user_check.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    box->setProperty("Tag", QStringLiteral("1"));
    return box;
}

}  // namespace

PasswordChangeDialog::PasswordChangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAlteraPassword"));
    setWindowTitle(QStringLiteral("Alterar Password"));
    SetFormIcon(this);

    m_server = new QLabel(this);
    m_server->setObjectName(QStringLiteral("lblServer"));
    m_login = new QLabel(this);
    m_login->setObjectName(QStringLiteral("lblLogin"));
    m_current = passwordBox(this, "txtPassword");
    m_new = passwordBox(this, "txtNPass");
    m_confirm = passwordBox(this, "txtCPass");
    m_rating = new QLineEdit(QStringLiteral("Fraca"), this);
    m_rating->setObjectName(QStringLiteral("txtPassValidacao"));
    m_advice = new QLabel(this);
    m_advice->setObjectName(QStringLiteral("lblDescPwd"));
    m_advice->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->setProperty("Tag", QStringLiteral("1"));
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server : "), m_server);
    form->addRow(QStringLiteral("Login : "), m_login);
    form->addRow(QStringLiteral("&Password Actual : "), m_current);
    form->addRow(QStringLiteral("&Nova. Password : "), m_new);
    form->addRow(QStringLiteral("Con&f. Password :"), m_confirm);
    form->addRow(QString(), m_rating);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_advice);
    layout->addLayout(buttons);

    m_ratingView = std::make_unique<LineEditRatingBox>(m_rating);
    m_adviceView = std::make_unique<LabelAdvice>(m_advice);
    connect(m_new, &QLineEdit::textChanged, this, &PasswordChangeDialog::newPasswordChanged);
    connect(m_ok, &QPushButton::clicked, this, &PasswordChangeDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    InstallKeyPreview(this);

    const SessionValues& s = gSession();
    m_server->setText(s.ServerName);
    m_login->setText(s.UserLogin);
    LoadPasswordPolicy();
    newPasswordChanged();
    EDivWidgets::CenterForm(this);
}

PasswordChangeDialog::~PasswordChangeDialog() = default;

void PasswordChangeDialog::showModal(QWidget* parent)
{
    PasswordChangeDialog dialog(parent);
    dialog.exec();
}

void PasswordChangeDialog::newPasswordChanged()
{
    QString message;
    CheckPasswordPolicy(m_login->text(), m_new->text(), m_ratingView.get(), m_adviceView.get(), message, true, false);
}

void PasswordChangeDialog::accept()
{
    UserPrompt& prompt = UserPrompt::current();
    const QString login = m_login->text();
    if (m_confirm->text().trimmed() != m_new->text().trimmed()) {
        prompt.message(QStringLiteral("A nova password não condiz com a confirmação!"), QString(), UserPrompt::Icon::Critical);
        QCoreApplication::processEvents();
        m_confirm->setFocus();
        return;
    }
    if (m_new->text().trimmed().isEmpty()) {
        prompt.message(QStringLiteral("A password não pode ser vazia !"), QString(), UserPrompt::Icon::None);
        QCoreApplication::processEvents();
        m_new->setFocus();
        return;
    }
    QString message;
    if (CheckPasswordPolicy(login, m_new->text(), m_ratingView.get(), nullptr, message, false, true) < 5) {
        prompt.message(message, QStringLiteral("Validação de Passwords:"), UserPrompt::Icon::Warning);
        m_current->setFocus();
        return;
    }
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const SuiteUser user = FindSuiteUser(config, login);
    if (user.readFailed) {
        const db::DbError& e = config.lastError();
        prompt.message(QString::number(e.number) + QLatin1Char('\n') + e.description, QString(), UserPrompt::Icon::Critical);
        return;
    }
    const PasswordVerdict verdict =
        user.found ? VerifyStoredPassword(user.storedPassword, m_current->text()) : PasswordVerdict::Mismatch;
    if (verdict == PasswordVerdict::Unreadable) {
        prompt.message(QStringLiteral("A password guardada deste utilizador não pode ser verificada.\n"
                                      "Contacte o Administrador do Sistema!"),
                       QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (verdict != PasswordVerdict::Match) {
        prompt.message(QStringLiteral("A password actual não é válida!"), QString(), UserPrompt::Icon::Warning);
        config.close();
        m_confirm->setFocus();
        return;
    }
    const QString hash = HashUserPassword(m_new->text());
    if (hash.isEmpty()) {
        prompt.message(QStringLiteral("Não foi possível proteger a nova password. A password não foi alterada."), QString(),
                       UserPrompt::Icon::Critical);
        return;
    }
    if (!config.execute(QStringLiteral("UPDATE UserManagement SET Password = ?, LastDtAlteraPass = ")
                            + config.dialect().now() + QStringLiteral(", AlteraPwd = 0 WHERE ")
                            + SameLoginSql(config.dialect(), QStringLiteral("LoginName")),
                        {hash, user.loginName})) {
        const db::DbError& e = config.lastError();
        prompt.message(QString::number(e.number) + QLatin1Char('\n') + e.description, QString(), UserPrompt::Icon::Critical);
        config.close();
        return;
    }
    config.close();
    {
        BusyCursor busy;
        ChangeAllPwds(login, hash);
    }
    prompt.message(QStringLiteral("Password actualizada com sucesso!\nIntroduza-a novamente para entrar na aplicação."),
                   QString(), UserPrompt::Icon::Information);
    QDialog::accept();
}
