#pragma once

#include "mainwindow/agenda/dueitems_window.h"

#include <QPointer>

class QMdiArea;

// The reminder window "Lembretes:": the reminders due for the session user,
// kept in the configuration database for every company, whose situation he
// changes. One at a time; closing it releases it.
class FrmLembreteAvisos : public DueItemsWindow {
    Q_OBJECT
public:
    // Creates and loads the window on first use, without showing it.
    static FrmLembreteAvisos* LoadForm(QMdiArea* workspace);
    // Shows the window, loading it first when needed.
    static FrmLembreteAvisos* ShowForm(QMdiArea* workspace);
    static FrmLembreteAvisos* instance();
    QWidget* frameWindow();

private:
    FrmLembreteAvisos();
    void load();
    bool writeSituation(qint64 numRegisto, int situacao) override;

    static QPointer<FrmLembreteAvisos> s_instance;
};
