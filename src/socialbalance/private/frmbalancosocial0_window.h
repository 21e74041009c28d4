#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class CListViewManager;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The private social balance's yearly reports: the list, the page windows
// that add, alter and view a report page by page, its delete, and the
// configuration. One window for the program, in the main window's workspace.
class frmBalancoSocial0 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPages = 10;

    explicit frmBalancoSocial0(QWidget* parent = nullptr);
    ~frmBalancoSocial0() override;

    static frmBalancoSocial0* instance();
    // What a button of a neighbouring part does once that part is there
    // ("cmdFicheiro", "cmdImprimir"); until then the button says so.
    static void setAction(const QString& button, std::function<void(frmBalancoSocial0*)> action);

    QTreeWidget* lvwTabela() const { return m_list; }
    CListViewManager* manager() const { return m_manager; }
    QRadioButton* optPagina(int i) const { return m_options.value(i); }
    QPushButton* button(const QString& name) const;

    void cmdAdicionar_Click();
    void cmdAlterar_Click();
    void cmdVer_Click();
    void cmdRefresh_Click();
    void cmdEliminar_Click();
    void cmdConfigurar_Click();

    // The window name of the page an option opens.
    static QString pageWindow(int option);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AbrePagina(const QString& modo);
    void load();
    void neighbour(const QString& button);
    void activated();

    QTreeWidget* m_list = nullptr;
    CListViewManager* m_manager = nullptr;
    QGroupBox* m_frame = nullptr;
    QList<QRadioButton*> m_options;
    QList<QPushButton*> m_buttons;
    bool m_placed = false;
};

// Registers the record list window.
void RegisterBalancoSocial0Window();
