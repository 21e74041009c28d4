#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

// "Programa Bloqueado!": keeps the program locked until the session user
// (UserLogin) gives his or her password again. "&Fechar" leaves the
// session: the main window closes (recording the log-out) and the login
// window follows.
class LockDialog : public QDialog {
    Q_OBJECT
public:
    // server and login are shown only; the check is always for UserLogin.
    // The screen is a window of its own, so that closing the main window
    // cannot take it along.
    LockDialog(const QString& server, const QString& login, QWidget* mainWindow = nullptr);

    // Shows the lock screen modally over the main window.
    static void showModal(QWidget* mainWindow, const QString& server, const QString& login);

    void unlock();
    void leaveSession();

protected:
    // Neither Escape nor the title bar unlocks.
    void reject() override {}

private:
    QPointer<QWidget> m_mainWindow;
    QLineEdit* m_server;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_close;
};
