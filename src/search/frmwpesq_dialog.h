#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariantList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class SelOpta;
class cPesqTabelas;
namespace db {
class Connection;
}

// "Pesquisa de Registos": the browse window of a table lookup. It lists the
// rows through its lookup object, searches a chosen column as the user asks
// (or as the user types), lets a long load be stopped and hands back the
// picked row.
class frmWPesq : public QDialog {
    Q_OBJECT
public:
    explicit frmWPesq(QWidget* parent = nullptr);
    ~frmWPesq() override;

    // True when the user left without a row (a close by the frame included).
    bool Cancel() const { return m_cancel; }
    bool CanceledPesq() const { return m_canceledPesq; }
    // True once the opening load has ended and no load runs.
    bool listReady() const { return m_loaded && !m_loading; }
    void setCPesqTab(cPesqTabelas* lookup) { m_lookup = lookup; }
    void setConnActiva(db::Connection* conn) { m_conn = conn; }
    void setStrSelect(const QString& s) { m_select = s; }
    // The base condition and the opening key condition, with their values.
    void setStrWhereIni(const QString& s, const QVariantList& params = {})
    {
        m_whereIni = s;
        m_whereIniParams = params;
    }
    void setStrWhereKey(const QString& s, const QVariantList& params = {})
    {
        m_whereKey = s;
        m_whereKeyParams = params;
    }
    void setStrOrder(const QString& s) { m_order = s; }
    void setStrTable(const QString& s) { m_table = s; }
    void LimpaTudo();

    QTreeWidget* lvwTabela() const { return m_list; }
    QLineEdit* txtKey() const { return m_key; }
    SelOpta* eselColuna() const { return m_column; }
    QCheckBox* chkSoPrincipio() const { return m_soPrincipio; }
    QCheckBox* chkPesqChange() const { return m_pesqChange; }
    QProgressBar* prgEvo() const { return m_progress; }
    QLabel* rowCountPanel() const { return m_count; }
    QPushButton* cmdCancelPesq() const { return m_cancelPesq; }
    QPushButton* cmdSelecionar() const { return m_select_; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    QPushButton* cmdPesq() const { return m_pesq; }

    // "...": searches with the text and column chosen.
    void search();
    void Selecionar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void loadList(const QString& sql, const QVariantList& params);
    void firstLoad();
    void readSettings();
    void saveSettings();
    QString settingsSection() const;

    QLineEdit* m_key;
    SelOpta* m_column;
    QPushButton* m_pesq;
    QCheckBox* m_soPrincipio;
    QCheckBox* m_pesqChange;
    QTreeWidget* m_list;
    QProgressBar* m_progress;
    QLabel* m_count;
    QPushButton* m_cancelPesq;
    QPushButton* m_select_;
    QPushButton* m_cancelar;

    bool m_cancel = false;
    bool m_canceledPesq = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_settingsSaved = false;
    QPointer<cPesqTabelas> m_lookup;
    db::Connection* m_conn = nullptr;
    QString m_select, m_whereIni, m_whereKey, m_order, m_table;
    QVariantList m_whereIniParams, m_whereKeyParams;

    friend class cPesqTabelas;
};
