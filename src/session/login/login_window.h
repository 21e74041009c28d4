#pragma once

#include <QDialog>
#include <memory>

class LabelAdvice;
class LineEditRatingBox;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class SelOpta;

// The window through which an interactive user enters: a registered server,
// a login and a password. OK proves the server credentials, the server and
// its configuration database, the user and the password, enforces the
// password policy, the forced change and the expiry, remembers the server
// and the login, and hands over to the company selection.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    ~LoginWindow() override;

    // The one window of the run, created (and loaded) on first use.
    static LoginWindow* instance();
    static LoginWindow* existing();
    // Creates the window when needed and shows it modeless.
    static void showLogin();

    void ok();
    void changePasswordRequest();
    void configureServers();

    SelOpta* serverPicker() const { return m_server; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    LoginWindow();
    void loadRegServers();
    void migrateOldServerSettings();
    void serverSelected();
    void passwordChanged();
    void firstActivation();
    // After a successful login: the window is released.
    void unload();

    SelOpta* m_server;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_rating;
    QLabel* m_advice;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_changePassword;
    QAction* m_configure;
    std::unique_ptr<LineEditRatingBox> m_ratingView;
    std::unique_ptr<LabelAdvice> m_adviceView;
    bool m_activated = false;
};
