#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Introduza a Password:": asks for a login and its password. With a login
// given, only that login's password is asked.
class PasswordPromptDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPromptDialog(QWidget* parent = nullptr);

    // The password typed (an empty one is accepted); login receives the
    // login box and cancelled whether the prompt was left with "&Cancelar"
    // or its title bar.
    static QString ShowPassword(QString& login, bool& cancelled, QWidget* parent = nullptr);

protected:
    void reject() override;

private:
    void confirm();

    QLineEdit* m_login;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_cancelled = true;
    QString m_typed;
};
