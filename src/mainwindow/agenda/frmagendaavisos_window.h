#pragma once

#include "mainwindow/agenda/dueitems_window.h"

#include <QPointer>

class QMdiArea;

// The agenda window "Eventos Agendados :": the company's agenda items due for
// the session user, whose situation he changes. One at a time; closing it
// releases it, so the next opening reads the list again.
class FrmAgendaAvisos : public DueItemsWindow {
    Q_OBJECT
public:
    // Shows the window, created and loaded on first use, at the top left of
    // the workspace (a window of its own without one).
    static FrmAgendaAvisos* ShowForm(QMdiArea* workspace);
    static FrmAgendaAvisos* instance();
    // The window's frame in the workspace (the window itself without one).
    QWidget* frameWindow();

    QPushButton* historyButton() const { return m_history; }

    // The history button follows the selected item too.
    void itemClicked() override;
    void callHistory();

private:
    FrmAgendaAvisos();
    void load();
    bool writeSituation(qint64 numRegisto, int situacao) override;

    QPushButton* m_history = nullptr;

    static QPointer<FrmAgendaAvisos> s_instance;
};
