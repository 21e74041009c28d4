#pragma once

#include "payroll/absences/rectificacaocontagens.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class SelOpta;

// "Rectificação das Contagens de Tempo por Faltas": an employee and a year,
// and the button that values the employee's absences of the year again.
class frmMovFaltasRectifica : public QWidget {
    Q_OBJECT
public:
    explicit frmMovFaltasRectifica(QWidget* parent = nullptr);

    QLineEdit* txtEmpregado() const { return m_empregado; }
    QLabel* lblEmpregado() const { return m_nome; }
    SelOpta* eselAno() const { return m_ano; }
    QPushButton* cmdProcessar() const { return m_processar; }

    // The employee lookup: browse opens the search window, otherwise the typed
    // code is checked. False keeps the focus in the box.
    bool PesqEmpregado(bool browse);
    RectificacaoContagens::Fim cmdProcessar_Click();

    // Registers the window with the program's windows.
    static void Register();

private:
    QLineEdit* m_empregado = nullptr;
    QLabel* m_nome = nullptr;
    SelOpta* m_ano = nullptr;
    QPushButton* m_processar = nullptr;
    RectificacaoContagens m_rectificacao;
};
