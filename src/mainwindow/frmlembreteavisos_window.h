#pragma once

#include <QPointer>
#include <QWidget>

class CListViewManager;
class QMdiArea;
class QPushButton;
class QTreeWidget;
class SelOpta;

// The reminder window "Lembretes:": the reminders due for the session user,
// kept in the configuration database for every company, whose situation he
// changes. One at a time; closing it releases it.
class FrmLembreteAvisos : public QWidget {
    Q_OBJECT
public:
    // Creates and loads the window on first use, without showing it.
    static FrmLembreteAvisos* LoadForm(QMdiArea* workspace);
    // Shows the window, loading it first when needed.
    static FrmLembreteAvisos* ShowForm(QMdiArea* workspace);
    static FrmLembreteAvisos* instance();
    QWidget* frameWindow();

    QTreeWidget* list() const { return m_list; }
    SelOpta* selector() const { return m_selector; }
    QPushButton* closeButton() const { return m_close; }
    CListViewManager* manager() const { return m_manager; }

    void itemClicked();
    void situationChosen();

private:
    FrmLembreteAvisos();
    void load();

    QTreeWidget* m_list;
    SelOpta* m_selector;
    QPushButton* m_close;
    CListViewManager* m_manager;
    bool m_syncingSelector = false;

    static QPointer<FrmLembreteAvisos> s_instance;
};
