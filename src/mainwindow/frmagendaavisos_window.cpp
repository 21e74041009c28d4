#include "mainwindow/frmagendaavisos_window.h"

#include "common/coded_lists.h"
#include "common/ediv.h"
#include "common/ediv_widgets.h"
#include "common/key_preview.h"
#include "common/clistviewmanager.h"
#include "common/selopta.h"
#include "common/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/frmagendaavisos.h"
#include "mainwindow/workspace_child_window.h"
#include "session/company/due_items.h"
#include "session/database/connections.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using EDivWidgets::TwipsToPixels;

QPointer<FrmAgendaAvisos> FrmAgendaAvisos::s_instance;

namespace {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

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

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraList"));
    frame->setFrameShape(QFrame::NoFrame);
    place(frame, 0, 0, 7455, 2775);
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("lvwAvisos"));
    m_list->setProperty("Tag", QStringLiteral("1"));
    place(m_list, 0, 0, 7335, 2655);

    auto* label = new QLabel(QStringLiteral("Situação :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    place(label, 120, 2880, 855, 255);
    m_selector = new SelOpta(this);
    m_selector->setObjectName(QStringLiteral("eselSitAgenda"));
    m_selector->setProperty("Tag", QStringLiteral("1"));
    place(m_selector, 1200, 2880, 2295, 315);
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdFechar"));
    m_close->setProperty("Tag", QStringLiteral("1"));
    place(m_close, 5520, 3360, 1695, 375);
    m_history = new QPushButton(QStringLiteral("Chamar &Histórico"), this);
    m_history->setObjectName(QStringLiteral("cmdCallHistorico"));
    place(m_history, 3720, 2880, 3495, 375);
    for (QPushButton* b : {m_close, m_history})
        b->setAutoDefault(false);
    setTabOrder(m_list, m_selector);
    setTabOrder(m_selector, m_close);
    setTabOrder(m_close, m_history);

    m_manager = new CListViewManager(this);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] { itemClicked(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { itemClicked(); });
    connect(m_selector, &SelOpta::selectionChanged, this, &FrmAgendaAvisos::situationChosen);
    connect(m_close, &QPushButton::clicked, this, [this] { frameWindow()->close(); });
    connect(m_history, &QPushButton::clicked, this, &FrmAgendaAvisos::callHistory);

    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) { return focus == m_list && key == Qt::Key_Escape; });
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
    const DueItemsQuery q = AgendaDueItems(gSession().UserLogin, gEDiv().Hoje());
    m_manager->setFirstSQL(q.sql, q.params);

    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    {
        BusyCursor busy;
        m_manager->LoadFirst(company, true);
    }
    company.close();
    itemClicked();
}

void FrmAgendaAvisos::itemClicked()
{
    m_syncingSelector = true;
    m_selector->setChave(m_manager->GetColumnValue(QStringLiteral("Situacao")).toString());
    bool enabled = false;
    m_history->setText(HistoryButtonCaption(m_manager->GetColumnValue(QStringLiteral("TipoAgenda")), &enabled));
    m_history->setEnabled(enabled);
    m_syncingSelector = false;
}

void FrmAgendaAvisos::situationChosen()
{
    if (m_syncingSelector || m_manager->ItemCount() == 0)
        return;
    const QVariant id = m_manager->GetColumnValue(QStringLiteral("NumRegisto"));
    bool ok = false;
    const int situacao = m_selector->Chave().toInt(&ok);
    if (ok && !id.isNull() && SetAgendaSituation(id.toLongLong(), situacao)) {
        m_manager->SetColumnValue(QStringLiteral("Situacao"), situacao);
        m_list->setFocus();
        return;
    }
    // Not written: the selector shows the stored situation again.
    itemClicked();
}

void FrmAgendaAvisos::callHistory()
{
    const bool hasItems = m_manager->ItemCount() > 0;
    CallAgendaHistory(hasItems, m_manager->GetColumnValue(QStringLiteral("TipoAgenda")),
                      m_manager->GetColumnValue(QStringLiteral("Empregado")).toString());
}
