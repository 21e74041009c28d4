#pragma once

#include "controls/input_control.h"

#include <QVariant>

class QLineEdit;

// What the money and decimal fields share: the right-aligned box, the length
// the user may type, the decimals, the separator texts a window keeps on
// them, their key events and the reset after a number too large.
class NumberField : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QVariant Comprimento READ Comprimento WRITE setComprimento)
    Q_PROPERTY(QVariant Decimais READ Decimais WRITE setDecimais)
    Q_PROPERTY(QVariant Separador READ Separador WRITE setSeparador)
    Q_PROPERTY(QString SepMilhares READ SepMilhares WRITE setSepMilhares)

public:
    // Taken from any whole number.
    QVariant Comprimento() const { return m_comprimento; }
    void setComprimento(const QVariant& length);
    // A value that is not a number counts as 0; the field shows it anew.
    QVariant Decimais() const { return int(m_decimais); }
    void setDecimais(const QVariant& places);
    // Kept for the window; the field shows it anew, without using it.
    QVariant Separador() const { return m_separador; }
    void setSeparador(const QVariant& separator);
    QString SepMilhares() const { return m_sepMilhares; }
    void setSepMilhares(const QString& separator) { m_sepMilhares = separator; }

    QLineEdit* Text1() const { return m_text1; }

signals:
    void Enter();
    void KeyUp(int& KeyCode, int& Shift);
    void KeyDown(int& KeyCode, int& Shift);

protected:
    explicit NumberField(QWidget* parent = nullptr);

    // Shows the value in the form for a field the user is not editing.
    virtual void reformat() = 0;
    // After a number too large: the message, "0" in the box, and the field
    // left and entered again. The caller has set its value to 0.
    void resetAfterOverflow(const QString& message);
    qint16 decimais() const { return m_decimais; }
    int comprimento() const { return m_comprimento; }

private:
    QLineEdit* m_text1;
    qint16 m_decimais = 2;
    QVariant m_separador = QStringLiteral(".");
    QString m_sepMilhares = QStringLiteral(",");
    int m_comprimento = 10;
};
