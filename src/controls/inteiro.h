#pragma once

#include "controls/input_control.h"

class QLineEdit;

// The whole-number field: a right-aligned box with up and down buttons,
// holding a 16-bit number between Minimo and Maximo. A number above
// Maximo is caught as its last digit is typed, one below Minimo when the
// user leaves the field.
class Inteiro : public InputControl {
    Q_OBJECT
    Q_PROPERTY(int Valor READ Valor WRITE setValor)
    Q_PROPERTY(QString Tag2 READ Tag2 WRITE setTag2)
    Q_PROPERTY(int Maximo READ Maximo WRITE setMaximo)
    Q_PROPERTY(int Minimo READ Minimo WRITE setMinimo)

public:
    explicit Inteiro(QWidget* parent = nullptr);

    // The number the box starts with; 0 for none or one beyond 16 bits.
    int Valor() const;
    // Kept within the bounds (Minimo wins over a lower Maximo).
    void setValor(int value);
    QString Tag2() const { return m_tag2; }
    void setTag2(const QString& text) { m_tag2 = text; }
    int Maximo() const { return m_max; }
    void setMaximo(int bound);
    int Minimo() const { return m_min; }
    void setMinimo(int bound);


    QLineEdit* Text1() const { return m_text1; }

signals:
    void Change();
    void ShowCalculadora();

protected:
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;

private:
    double numberInText() const;
    void setButtonsValue(int value);
    void takeOverTyped();
    bool step(int by);

    QLineEdit* m_text1;
    // The buttons' value; the text shows it except while the user types.
    qint16 m_value = 0;
    qint16 m_min = -32000;
    qint16 m_max = 32000;
    QString m_tag2;
};
