#pragma once

#include "controls/input_control.h"

class QLineEdit;

// The date field: the user types a date in the regional order, with or
// without separators; the field completes it with today's parts, checks it
// and shows it in the regional form, and keeps it as "yyyy-mm-dd" too. The
// buttons and the arrow keys move it a day at a time.
class Edatas : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QString Conteudo READ Conteudo WRITE setConteudo)
    Q_PROPERTY(QString ConteudoAMD READ ConteudoAMD WRITE setConteudoAMD)

public:
    explicit Edatas(QWidget* parent = nullptr);

    // The date as shown; "" when none.
    QString Conteudo() const { return m_conteudo; }
    // Checked as if the user had typed it.
    void setConteudo(const QString& text);
    // "yyyy-mm-dd"; "" when none.
    QString ConteudoAMD() const { return m_conteudoAMD; }
    // Takes "yyyymmdd" or "yyyy-mm-dd"; "" empties the field.
    void setConteudoAMD(const QString& text);
    // The date box's own state.
    bool Enabled() const override;
    void setEnabledState(bool on) override;

    QLineEdit* txtData() const { return m_txtData; }

signals:
    void UpClick();
    void DownClick();

protected:
    void keyDown(int& KeyCode, int& Shift) override;
    void keyPress(int& KeyAscii) override;
    void keyUp(int& KeyCode, int& Shift) override;

private:
    // Checks a date text, keeps and shows it; false when it was refused.
    // With cancel the caller keeps the focus in the field; without, the
    // field takes the focus itself.
    bool validaData(const QString& text, bool* cancel = nullptr);
    void stepDays(int days);

    QLineEdit* m_txtData;
    QString m_conteudo;
    QString m_conteudoAMD;
};
