#pragma once

#include "common/numbers/currency.h"
#include "controls/number_field.h"

// The money field: a right-aligned box that shows the amount with the
// regional separators while the user is elsewhere, and as plain digits with
// "." for the decimal point while the user edits it. The amount follows
// every key release and is kept as Currency.
class Valor : public NumberField {
    Q_OBJECT
    Q_PROPERTY(QString Tag2 READ Tag2 WRITE setTag2)
    Q_PROPERTY(Currency Valor READ valor WRITE setValor)
    Q_PROPERTY(QVariant Texto READ Texto)

public:
    explicit Valor(QWidget* parent = nullptr);

    QString Tag2() const { return m_tag2; }
    void setTag2(const QString& text) { m_tag2 = text; }
    // The amount rounded to the decimals. (A member cannot carry the class's
    // own name, so the property Valor reads through valor().)
    Currency valor() const;
    void setValor(Currency amount);
    QVariant Texto() const { return QString(); }
    // Focus to the box, all its text selected.
    void SelCtrl();

signals:
    void evalLostFocus();
    void ShowCalculadora();

protected:
    void reformat() override;
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;
    int typingLimit() const override { return comprimento(); }

private:
    QString textoParaEdicao() const;

    Currency m_amount;
    QString m_tag2;
};
