#include "mainwindow/agenda/frmlembreteavisos_window.h"

#include "common/lists/coded_lists.h"
#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "search/clistviewmanager.h"
#include "controls/selopta.h"
#include "common/session/session_values.h"
#include "mainwindow/agenda/frmagendaavisos.h"
#include "mainwindow/workspace_child_window.h"
#include "session/company/due_items.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QPushButton>
#include <QTreeWidget>

using EDivWidgets::TwipsToPixels;

QPointer<FrmLembreteAvisos> FrmLembreteAvisos::s_instance;

FrmLembreteAvisos* FrmLembreteAvisos::instance() { return s_instance; }

FrmLembreteAvisos* FrmLembreteAvisos::LoadForm(QMdiArea* workspace)
{
    if (!s_instance) {
        s_instance = new FrmLembreteAvisos;
        AddWorkspaceChild(s_instance, workspace);
        s_instance->load();
    }
    return s_instance;
}

FrmLembreteAvisos* FrmLembreteAvisos::ShowForm(QMdiArea* workspace)
{
    LoadForm(workspace);
    QWidget* frame = s_instance->frameWindow();
    frame->show();
    frame->raise();
    return s_instance;
}

QWidget* FrmLembreteAvisos::frameWindow() { return WorkspaceFrameOf(this); }

FrmLembreteAvisos::FrmLembreteAvisos()
{
    setObjectName(QStringLiteral("frmLembreteAvisos"));
    setWindowTitle(QStringLiteral("Lembretes:"));
    setProperty("HelpContextID", 307);
    SetFormIcon(this);
    setFixedSize(TwipsToPixels(7335), TwipsToPixels(3045));

    buildControls(Twips(0, 0, 7455, 2415), Twips(0, 0, 7335, 2295), Twips(120, 2520, 1215, 255),
                  QStringLiteral("eselSituacao"), Twips(1440, 2520, 2415, 315), Twips(5520, 2520, 1695, 375));
}

void FrmLembreteAvisos::load()
{
    m_syncingSelector = true;
    m_selector->setLista(OpcSitAgenda);
    m_syncingSelector = false;

    m_manager->setListView(m_list);
    m_manager->setAllowSorting(false);
    using M = CListViewManager;
    m_manager->AppendColumns(QStringLiteral("Data Aviso"), 1500, 0, M::kDateColumn, 0, QString(),
                             QStringLiteral("DataAviso"));
    m_manager->AppendColumns(QStringLiteral("Situação"), 1500, 2, M::kCodedColumn, 0, OpcSitAgenda,
                             QStringLiteral("Situacao"));
    m_manager->AppendColumns(QStringLiteral("Assunto"), 2500, 0, 0, 0, QString(), QStringLiteral("Assunto"));
    m_manager->AppendColumns(QStringLiteral("Destinatário"), 2000, 0, 0, 0, QString(), QStringLiteral("UtilAviso"));
    loadItems(ReminderDueItems, true);
}

bool FrmLembreteAvisos::writeSituation(qint64 numRegisto, int situacao)
{
    return SetReminderSituation(numRegisto, situacao);
}
