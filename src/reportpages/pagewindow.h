#pragma once

#include "reportpages/pagemodel.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CListViewManager;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Valor;

// One engine for every report page window: its definition gives the tabs,
// cells, stored columns and totals; a storage adapter loads and saves it; a
// calc adapter fills its cells. Opened by a record list in mode "N" (new
// report), "A" (alter) or "V" (view); one window per page at a time.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    using CalcFactory = std::function<std::unique_ptr<CalcAdapter>(const PageDef&)>;

    PageWindow(PageDef page, FamilyProfile profile, QWidget* parent = nullptr);
    ~PageWindow() override;

    // The page's one window, made on first use; nullptr, after a message,
    // when its definition cannot be read.
    static PageWindow* open(const QString& pageId);
    static PageWindow* instance(const QString& pageId);
    // A window of the page that is not the page's one window (nullptr when
    // its definition cannot be read).
    static PageWindow* create(const QString& pageId);
    // The computation a family's pages use for "&Calcular".
    static void setCalcFactory(const QString& family, CalcFactory factory);

    // Opens the window for the report; false when it could not (the message
    // shown, the window gone).
    bool ShowIns(QWidget* parentForm, CListViewManager* lista, const QString& modo, qint32 numRegisto,
                 qint32 numeroMov);

    void cmdCalcular_Click();
    // True when the report was saved (the window then closes).
    bool cmdGravar_Click();

    const PageDef& page() const { return m_model.page(); }
    const QString& modo() const { return m_modo; }
    qint32 numRegisto() const { return m_numRegisto; }
    qint32 numeroMov() const { return m_numeroMov; }
    PageModel& model();
    QWidget* field(const QString& key) const { return m_fields.value(key.toLower()); }
    QTabWidget* ssTabMain() const { return m_tabs; }
    QPushButton* cmdCalcular() const { return m_calcular; }
    QPushButton* cmdGravar() const { return m_gravar; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    QWidget* fraPag(int i) const { return m_frames.value(i); }
    void setStorage(std::unique_ptr<StorageAdapter> storage) { m_storage = std::move(storage); }
    void setCalc(std::unique_ptr<CalcAdapter> calc) { m_calc = std::move(calc); }

    // The cell a focused widget belongs to; nullptr outside the cells.
    QWidget* cellOf(QWidget* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void tabChanged(int shown);
    bool dropKey(QWidget* focus, int key, Qt::KeyboardModifiers mods);
    void feedViewer(QWidget* cell);
    void toModel();
    void fromModel();
    void showTotals();
    void refreshList(db::Connection& c);
    void focusField(const QString& key, Qt::FocusReason reason);

    PageModel m_model;
    std::unique_ptr<StorageAdapter> m_storage;
    std::unique_ptr<CalcAdapter> m_calc;
    QHash<QString, QWidget*> m_fields;  // by lower-case key
    QList<QWidget*> m_frames;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_calcular = nullptr;
    QPushButton* m_gravar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPointer<QWidget> m_parentForm;
    QPointer<CListViewManager> m_lista;
    QString m_modo;
    qint32 m_numRegisto = 0;
    qint32 m_numeroMov = 0;
    int m_shown = 0;
    bool m_tabFocus = true;
    bool m_feeding = false;
    bool m_closed = false;
};
