#include "mainwindow/agenda/frmagendaavisos_window.h"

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

QPointer<FrmAgendaAvisos> FrmAgendaAvisos::s_instance;

FrmAgendaAvisos* FrmAgendaAvisos::instance() { return s_instance; }

FrmAgendaAvisos* FrmAgendaAvisos::ShowForm(QMdiArea* workspace)
{
    if (!s_instance) {
        s_instance = new FrmAgendaAvisos;
        AddWorkspaceChild(s_instance, workspace);
        s_instance->load();
    }
    QWidget* frame = s_instance->frameWindow();
    frame->show();
    frame->raise();
    return s_instance;
}

QWidget* FrmAgendaAvisos::frameWindow() { return WorkspaceFrameOf(this); }

FrmAgendaAvisos::FrmAgendaAvisos()
{
    setObjectName(QStringLiteral("frmAgendaAvisos"));
    setWindowTitle(QStringLiteral("Eventos Agendados :"));
    setProperty("HelpContextID", 3);
    SetFormIcon(this);
    setFixedSize(TwipsToPixels(7335), TwipsToPixels(3855));

    buildControls(Twips(0, 0, 7455, 2775), Twips(0, 0, 7335, 2655), Twips(120, 2880, 855, 255),
                  QStringLiteral("eselSitAgenda"), Twips(1200, 2880, 2295, 315), Twips(5520, 3360, 1695, 375));
    m_list->setProperty("Tag", QStringLiteral("1"));
    m_history = new QPushButton(QStringLiteral("Chamar &Histórico"), this);
    m_history->setObjectName(QStringLiteral("cmdCallHistorico"));
    m_history->setGeometry(Twips(3720, 2880, 3495, 375));
    m_history->setAutoDefault(false);
    setTabOrder(m_close, m_history);
    connect(m_history, &QPushButton::clicked, this, &FrmAgendaAvisos::callHistory);
}

void FrmAgendaAvisos::load()
{
    m_selector->setLista(OpcSitAgenda);

    m_manager->setListView(m_list);
    m_manager->setAllowSorting(false);
    using M = CListViewManager;
    m_manager->AppendColumns(QStringLiteral("Data Aviso"), 1500, 0, M::kDateColumn, 0, QString(),
                             QStringLiteral("DataAviso"));
    m_manager->AppendColumns(QStringLiteral("Situação"), 1500, 2, M::kCodedColumn, 0, OpcSitAgenda,
                             QStringLiteral("Situacao"));
    m_manager->AppendColumns(QStringLiteral("Empregado"), 1000, 0, 0, 0, QString(), QStringLiteral("Empregado"));
    m_manager->AppendColumns(QStringLiteral("Nome"), 2500, 0, 0, 0, QString(), QStringLiteral("Nome"));
    m_manager->AppendColumns(QStringLiteral("Assunto"), 2500, 0, 0, 0, QString(), QStringLiteral("Assunto"));
    m_manager->AppendColumns(QStringLiteral("Respeitante a"), 1500, 0, M::kCodedColumn, 0, OpcTipoAgenda,
                             QStringLiteral("TipoAgenda"));
    m_manager->AppendColumns(QStringLiteral("Destinatário"), 2000, 0, 0, 0, QString(), QStringLiteral("UtilAviso"));
    loadItems(AgendaDueItems, false);
}

void FrmAgendaAvisos::itemClicked()
{
    DueItemsWindow::itemClicked();
    m_syncingSelector = true;
    bool enabled = false;
    m_history->setText(HistoryButtonCaption(m_manager->GetColumnValue(QStringLiteral("TipoAgenda")), &enabled));
    m_history->setEnabled(enabled);
    m_syncingSelector = false;
}

bool FrmAgendaAvisos::writeSituation(qint64 numRegisto, int situacao)
{
    return SetAgendaSituation(numRegisto, situacao);
}

void FrmAgendaAvisos::callHistory()
{
    const bool hasItems = m_manager->ItemCount() > 0;
    CallAgendaHistory(hasItems, m_manager->GetColumnValue(QStringLiteral("TipoAgenda")),
                      m_manager->GetColumnValue(QStringLiteral("Empregado")).toString());
}
