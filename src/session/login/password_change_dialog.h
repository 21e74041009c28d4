#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class LineEditRatingBox;
class LabelAdvice;

// "Alterar Password": the session user (UserLogin) changes the password of
// his or her own row of UserManagement on the session's server. Shown
// modally; it closes after a successful change.
class PasswordChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordChangeDialog(QWidget* parent = nullptr);
    ~PasswordChangeDialog() override;

    // Shows the window modally for the session user.
    static void showModal(QWidget* parent = nullptr);

private:
    void newPasswordChanged();
    void accept() override;

    QLabel* m_server;
    QLabel* m_login;
    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QLineEdit* m_rating;
    QLabel* m_advice;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::unique_ptr<LineEditRatingBox> m_ratingView;
    std::unique_ptr<LabelAdvice> m_adviceView;
};
