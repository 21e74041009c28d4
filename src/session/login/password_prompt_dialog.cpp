#include "session/login/password_prompt_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/userprompt.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordPromptDialog::PasswordPromptDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestPassword"));
    setWindowTitle(QStringLiteral("Introduza a Password:"));
    SetFormIcon(this);
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("txtLogin"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    for (QWidget* w : {static_cast<QWidget*>(m_login), static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_cancel)})
        w->setProperty("Tag", QStringLiteral("1"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login :"), m_login);
    form->addRow(QStringLiteral("Password :"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &PasswordPromptDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &PasswordPromptDialog::reject);
    // The first box drops Escape: there is no box before it to go back to.
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        return key == Qt::Key_Escape
               && ((focus == m_login && m_login->isEnabled()) || (focus == m_password && !m_login->isEnabled()));
    });
}

void PasswordPromptDialog::confirm()
{
    if (m_login->text().trimmed().isEmpty()) {
        UserPrompt::current().message(QStringLiteral("Tem Que Introduzir o Login!"), QStringLiteral("Atenção:"),
                                      UserPrompt::Icon::Warning);
        m_login->setFocus();
        return;
    }
    m_cancelled = false;
    m_typed = m_password->text();
    accept();
}

void PasswordPromptDialog::reject()
{
    m_cancelled = true;
    m_typed.clear();
    QDialog::reject();
}

QString PasswordPromptDialog::ShowPassword(QString& login, bool& cancelled, QWidget* parent)
{
    PasswordPromptDialog prompt(parent);
    prompt.m_login->setText(login);
    if (!login.trimmed().isEmpty()) {
        prompt.m_login->setEnabled(false);
        prompt.m_password->setFocus();
    }
    EDivWidgets::CenterForm(&prompt);
    prompt.exec();
    cancelled = prompt.m_cancelled;
    login = prompt.m_login->text();
    return prompt.m_typed;
}
