#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class CListViewManager;
class QTreeWidget;

// The employees counted in one cell of a page window: code and name, in code
// order, limited to the user's data scope. One window per name (the family's
// viewer), placed where the user left it (twips, in the settings group named
// after it).
class EmployeeViewerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 4365;   // twips
    static constexpr int kDesignHeight = 5475;
    static constexpr int kMinHeight = 2500;

    explicit EmployeeViewerWindow(const QString& name, QWidget* parent = nullptr);
    ~EmployeeViewerWindow() override;

    // Shows the codes of the cell named cellName (";"-separated, as the cell
    // holds them), loading the window when needed.
    static void ShowVerEmpregados(const QString& name, const QString& cellName, const QString& lista);
    static EmployeeViewerWindow* instance(const QString& name);
    static void unload(const QString& name);

    QTreeWidget* lvwEmpregados() const { return m_list; }
    CListViewManager* manager() const { return m_manager; }
    // How many times the list was read from the database.
    int loads() const { return m_loads; }

    // The distinct codes of a list, trimmed, blanks left out, in code order.
    static QStringList codesOf(const QString& lista);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const QString& cellName, const QString& lista);
    void placeFromSettings();
    void keepOnScreen();
    void savePlacement();
    bool reload(const QStringList& codes);

    QString m_name;
    QTreeWidget* m_list = nullptr;
    CListViewManager* m_manager = nullptr;
    QStringList m_lastCodes;
    bool m_loaded = false;
    bool m_saved = false;
    int m_loads = 0;
};
