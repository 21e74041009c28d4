#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Selecção de Empresas": the companies the session user may open on the
// session's server. Opening one checks updates, the database and its
// version, gives the user the company's base rights when its rights model
// asks for it, checks the user's right to the application there, records
// the log-in, converts the stored passwords once, hides this window and
// opens the main window. Cancel goes back to the login window.
class CompanySelectionWindow : public QWidget {
    Q_OBJECT
public:
    ~CompanySelectionWindow() override;

    // The one window of the run: created on first use.
    static CompanySelectionWindow* instance();
    static CompanySelectionWindow* existing();
    // Shows the window (again, after a log-off) with its list as it was.
    static void showSelection();

    // What opens the main window once a company is chosen (the program's
    // entry installs it).
    static void setMainWindowOpener(std::function<void()> opener);

    // The list's rows again (LoadEmpresas).
    void loadEmpresas();
    void select();
    void cancel();
    void find();
    // A progress text of the database object's maintenance; hidden when blank.
    void setInfoMessage(const QString& text);

    QTreeWidget* list() const { return m_list; }
    bool isBusy() const { return m_busy; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CompanySelectionWindow();
    void sortByColumn(int column);
    void finishOpening();

    QTreeWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
    QPushButton* m_find;
    QLabel* m_info;
    QLabel* m_message;
    QLabel* m_version;
    QProgressBar* m_progress;
    bool m_busy = false;
    qint16 m_sortToggle = 0;
};
