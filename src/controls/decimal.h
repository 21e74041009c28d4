#pragma once

#include "controls/input_control.h"

#include <QVariant>

class FieldFocus;
class QLineEdit;

// The number field for values that are not money: it keeps a double, shows
// it as the plain regional number (no grouping, as many decimals as it has)
// and reads the typed text with the regional separators.
class Decimal : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QVariant Comprimento READ Comprimento WRITE setComprimento)
    Q_PROPERTY(QVariant Decimais READ Decimais WRITE setDecimais)
    Q_PROPERTY(double Valor READ Valor WRITE setValor)
    Q_PROPERTY(QVariant Texto READ Texto WRITE setTexto)
    Q_PROPERTY(QVariant Separador READ Separador WRITE setSeparador)
    Q_PROPERTY(qint32 ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(qint32 BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString SepMilhares READ SepMilhares WRITE setSepMilhares)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledState)

public:
    explicit Decimal(QWidget* parent = nullptr);
    ~Decimal() override;

    QVariant Comprimento() const { return m_comprimento; }
    void setComprimento(const QVariant& length);
    QVariant Decimais() const { return int(m_decimais); }
    void setDecimais(const QVariant& places);
    // The value rounded to the decimals; the field shows it unrounded.
    double Valor() const;
    void setValor(double value);
    // The text shown after the last formatting.
    QVariant Texto() const { return m_texto; }
    void setTexto(const QVariant&) {}
    QVariant Separador() const { return m_separador; }
    void setSeparador(const QVariant& separator);
    bool Locked() const;
    void setLocked(bool locked);
    QString SepMilhares() const { return m_sepMilhares; }
    void setSepMilhares(const QString& separator) { m_sepMilhares = separator; }

    using InputControl::Acesso;
    using InputControl::BackCor;
    using InputControl::Enabled;
    using InputControl::Fonte;
    using InputControl::ForeCor;
    using InputControl::Refresh;
    using InputControl::setAcesso;
    using InputControl::setBackCor;
    using InputControl::setEnabledState;
    using InputControl::setFonte;
    using InputControl::setForeCor;

    // Selects the whole text without moving the focus.
    void SelCtrl();
    QLineEdit* Text1() const { return m_text1; }

signals:
    void Enter();
    void KeyUp(int& KeyCode, int& Shift);
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formataDecimal();
    void toEditForm();

    QLineEdit* m_text1;
    FieldFocus* m_focus;
    double m_value = 0;
    qint16 m_decimais = 2;
    QString m_texto;
    QVariant m_separador = QStringLiteral(".");
    QString m_sepMilhares = QStringLiteral(",");
    int m_comprimento = 10;
};
