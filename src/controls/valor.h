#pragma once

#include "common/numbers/currency.h"
#include "controls/input_control.h"

#include <QVariant>

class FieldFocus;
class QLineEdit;

// The money field: a right-aligned box that shows the amount with the
// regional separators while the user is elsewhere, and as plain digits with
// "." for the decimal point while the user edits it. The amount follows
// every key release and is kept as Currency.
class Valor : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QString Tag2 READ Tag2 WRITE setTag2)
    Q_PROPERTY(QVariant Comprimento READ Comprimento WRITE setComprimento)
    Q_PROPERTY(QVariant Decimais READ Decimais WRITE setDecimais)
    Q_PROPERTY(Currency Valor READ valor WRITE setValor)
    Q_PROPERTY(QVariant Texto READ Texto)
    Q_PROPERTY(QVariant Separador READ Separador WRITE setSeparador)
    Q_PROPERTY(qint32 ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(qint32 BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString SepMilhares READ SepMilhares WRITE setSepMilhares)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledState)

public:
    explicit Valor(QWidget* parent = nullptr);
    ~Valor() override;

    QString Tag2() const { return m_tag2; }
    void setTag2(const QString& text) { m_tag2 = text; }
    // Most characters the user may type; 0 no limit.
    QVariant Comprimento() const { return m_comprimento; }
    void setComprimento(const QVariant& length);
    QVariant Decimais() const { return int(m_decimais); }
    void setDecimais(const QVariant& places);
    // The amount rounded to the decimals. (A member cannot carry the class's
    // own name, so the property Valor reads through valor().)
    Currency valor() const;
    void setValor(Currency amount);
    QVariant Texto() const { return QString(); }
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

    // Focus to the box, all its text selected.
    void SelCtrl();
    QLineEdit* Text1() const { return m_text1; }

signals:
    void evalLostFocus();
    void Enter();  // kept for hosts that connect it; never raised
    void ShowCalculadora();
    void KeyUp(int& KeyCode, int& Shift);
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;
    int typingLimit() const override { return m_comprimento; }

private:
    void formataValor();
    QString textoParaEdicao() const;

    QLineEdit* m_text1;
    FieldFocus* m_focus;
    Currency m_amount;
    qint16 m_decimais = 2;
    QVariant m_separador = QStringLiteral(".");
    QString m_sepMilhares = QStringLiteral(",");
    QString m_tag2;
    int m_comprimento = 10;
};
