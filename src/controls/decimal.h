#pragma once

#include "controls/number_field.h"

// The number field for values that are not money: it keeps a double, shows
// it as the plain regional number (no grouping, as many decimals as it has)
// and reads the typed text with the regional separators.
class Decimal : public NumberField {
    Q_OBJECT
    Q_PROPERTY(double Valor READ Valor WRITE setValor)
    Q_PROPERTY(QVariant Texto READ Texto WRITE setTexto)

public:
    explicit Decimal(QWidget* parent = nullptr);

    // The value rounded to the decimals; the field shows it unrounded.
    double Valor() const;
    void setValor(double value);
    // The text shown after the last formatting.
    QVariant Texto() const { return m_texto; }
    void setTexto(const QVariant&) {}
    // Selects the whole text without moving the focus.
    void SelCtrl();

protected:
    void reformat() override;
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toEditForm();

    double m_value = 0;
    QString m_texto;
};
