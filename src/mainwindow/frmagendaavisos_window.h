#pragma once

#include <QPointer>
#include <QWidget>

class CListViewManager;
class QFrame;
class QLabel;
class QMdiArea;
class QPushButton;
class QTreeWidget;
class SelOpta;

// The agenda window "Eventos Agendados :": the company's agenda items due for
// the session user, whose situation he changes. One at a time; closing it
// releases it, so the next opening reads the list again.
class FrmAgendaAvisos : public QWidget {
    Q_OBJECT
public:
    // Shows the window, created and loaded on first use, at the top left of
    // the workspace (a window of its own without one).
    static FrmAgendaAvisos* ShowForm(QMdiArea* workspace);
    static FrmAgendaAvisos* instance();
    // The window's frame in the workspace (the window itself without one).
    QWidget* frameWindow();

    QTreeWidget* list() const { return m_list; }
    SelOpta* selector() const { return m_selector; }
    QPushButton* historyButton() const { return m_history; }
    QPushButton* closeButton() const { return m_close; }
    CListViewManager* manager() const { return m_manager; }

    // The list's item click: the selector and the history button follow
    // the selected item.
    void itemClicked();
    // A situation chosen in the selector.
    void situationChosen();
    void callHistory();

private:
    FrmAgendaAvisos();
    void load();

    QTreeWidget* m_list;
    SelOpta* m_selector;
    QPushButton* m_close;
    QPushButton* m_history;
    CListViewManager* m_manager;
    bool m_syncingSelector = false;

    static QPointer<FrmAgendaAvisos> s_instance;
};
