#pragma once

#include "session/login/password_policy.h"

class QLabel;
class QLineEdit;

// The rating box and the advice label of the login and password windows.
class LineEditRatingBox final : public PasswordRatingBox {
public:
    explicit LineEditRatingBox(QLineEdit* box) : m_box(box) {}
    void makeDisplayOnly() override;
    void showStrength(const StrengthDisplay& display) override;

private:
    QLineEdit* m_box;
};

class LabelAdvice final : public PasswordAdviceLabel {
public:
    explicit LabelAdvice(QLabel* label) : m_label(label) {}
    QString caption() const override;
    void setCaption(const QString& caption) override;
    void setFontPointSize(int points) override;

private:
    QLabel* m_label;
};
