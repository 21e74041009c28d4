#pragma once

#include <QDialog>
#include <QString>

class CListViewManager;
class QPushButton;
class QTreeWidget;

// "Selecção de Estab. Dep. ou Secção": the user ticks the codes of one kind
// of subdivision that his data scope lets him see. Only "&Ok" and
// "&Cancelar" end it.
class FrmSelEstDepartSec : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelEstDepartSec(QWidget* parent = nullptr);

    // Kinds "E", "D", "S", "Q" (company) and "V", "I" (configuration),
    // upper case only. After "&Ok" strFiltros holds "Todos"/"Todas" when
    // every row is ticked and the user's scope of the kind is whole, else
    // the ticked codes, each followed by ";"; after "&Cancelar" it is empty.
    // An unknown kind or a failed connection leave it as it was and give
    // false.
    static bool ShowSel(const QString& strEstabDepSec, QString& strFiltros, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok();

    QString m_kind;
    QString m_noun;
    QString m_all;
    bool m_scopeWhole = true;
    bool m_cancelled = false;
    bool m_finished = false;
    QString m_result;
    CListViewManager* m_manager = nullptr;
    QTreeWidget* lvwEstabDepSec = nullptr;
    QPushButton* cmdInverteSel = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
