#include "mainwindow/frmlembreteavisos_window.h"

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

QPointer<FrmLembreteAvisos> FrmLembreteAvisos::s_instance;

namespace {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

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

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraList"));
    frame->setFrameShape(QFrame::NoFrame);
    place(frame, 0, 0, 7455, 2415);
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("lvwAvisos"));
    place(m_list, 0, 0, 7335, 2295);

    auto* label = new QLabel(QStringLiteral("Situação :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    place(label, 120, 2520, 1215, 255);
    m_selector = new SelOpta(this);
    m_selector->setObjectName(QStringLiteral("eselSituacao"));
    m_selector->setProperty("Tag", QStringLiteral("1"));
    place(m_selector, 1440, 2520, 2415, 315);
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdFechar"));
    m_close->setProperty("Tag", QStringLiteral("1"));
    m_close->setAutoDefault(false);
    place(m_close, 5520, 2520, 1695, 375);
    setTabOrder(m_list, m_selector);
    setTabOrder(m_selector, m_close);

    m_manager = new CListViewManager(this);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] { itemClicked(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { itemClicked(); });
    connect(m_selector, &SelOpta::selectionChanged, this, &FrmLembreteAvisos::situationChosen);
    connect(m_close, &QPushButton::clicked, this, [this] { frameWindow()->close(); });

    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) { return focus == m_list && key == Qt::Key_Escape; });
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
    const DueItemsQuery q = ReminderDueItems(gSession().UserLogin, gEDiv().Hoje());
    m_manager->setFirstSQL(q.sql, q.params);

    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    {
        BusyCursor busy;
        m_manager->LoadFirst(config, true);
    }
    config.close();
    itemClicked();
}

void FrmLembreteAvisos::itemClicked()
{
    m_syncingSelector = true;
    m_selector->setChave(m_manager->GetColumnValue(QStringLiteral("Situacao")).toString());
    m_syncingSelector = false;
}

void FrmLembreteAvisos::situationChosen()
{
    if (m_syncingSelector || m_manager->ItemCount() == 0)
        return;
    const QVariant id = m_manager->GetColumnValue(QStringLiteral("NumRegisto"));
    bool ok = false;
    const int situacao = m_selector->Chave().toInt(&ok);
    if (ok && !id.isNull() && SetReminderSituation(id.toLongLong(), situacao)) {
        m_manager->SetColumnValue(QStringLiteral("Situacao"), situacao);
        m_list->setFocus();
        return;
    }
    // Not written: the selector shows the stored situation again.
    itemClicked();
}
