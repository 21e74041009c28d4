#pragma once

#include <QDialog>
#include <QList>

class Inteiro;
class QCheckBox;
class QRadioButton;

// How a saved private social balance is printed: which questionnaire pages,
// whether the employees behind their cells follow, draft or official, and
// two offsets. The choices are kept in the user's settings.
class frmBalancoSocialImprimir : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPages = 11;
    static constexpr auto kSection = "frmBalancoSocialImprimir";

    // Shows the one instance modally, loading it first when needed; true
    // when it was closed with "&Imprimir".
    static bool ShowForm();
    static frmBalancoSocialImprimir* instance();
    // Saves the choices and releases the instance.
    static void unload();

    QCheckBox* chkImpFuncionarios() const { return m_funcionarios; }
    QCheckBox* chkPag(int page) const { return m_pages.value(page - 1); }
    Inteiro* eintDesvioX() const { return m_dx; }
    Inteiro* eintDesvioY() const { return m_dy; }
    QRadioButton* optOficial() const { return m_oficial; }
    QRadioButton* optResumo() const { return m_resumo; }

    void cmdImprimir_Click();
    void cmdFechar_Click();
    void cmdInverteSel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmBalancoSocialImprimir(QWidget* parent = nullptr);
    void loadSettings();
    void saveSettings();

    QCheckBox* m_funcionarios = nullptr;
    QList<QCheckBox*> m_pages;
    Inteiro* m_dx = nullptr;
    Inteiro* m_dy = nullptr;
    QRadioButton* m_oficial = nullptr;
    QRadioButton* m_resumo = nullptr;
    bool m_result = false;
    bool m_saved = false;
};
