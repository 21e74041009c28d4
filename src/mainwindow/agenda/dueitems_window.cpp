#include "mainwindow/agenda/dueitems_window.h"

#include "search/clistviewmanager.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "controls/selopta.h"
#include "common/userprompt.h"
#include "mainwindow/workspace_child_window.h"
#include "session/company/due_items.h"
#include "common/db/connections.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

QRect Twips(int left, int top, int width, int height)
{
    using EDivWidgets::TwipsToPixels;
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void DueItemsWindow::buildControls(const QRect& frameRect, const QRect& listRect, const QRect& labelRect,
                                   const QString& selectorName, const QRect& selectorRect, const QRect& closeRect)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraList"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(frameRect);
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("lvwAvisos"));
    m_list->setGeometry(listRect);

    auto* label = new QLabel(QStringLiteral("Situação :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(labelRect);
    m_selector = new SelOpta(this);
    m_selector->setObjectName(selectorName);
    m_selector->setProperty("Tag", QStringLiteral("1"));
    m_selector->setGeometry(selectorRect);
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdFechar"));
    m_close->setProperty("Tag", QStringLiteral("1"));
    m_close->setAutoDefault(false);
    m_close->setGeometry(closeRect);
    setTabOrder(m_list, m_selector);
    setTabOrder(m_selector, m_close);

    m_manager = new CListViewManager(this);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] { itemClicked(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { itemClicked(); });
    connect(m_selector, &SelOpta::SelClick, this, &DueItemsWindow::situationChosen);
    connect(m_close, &QPushButton::clicked, this, [this] { WorkspaceFrameOf(this)->close(); });

    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) { return focus == m_list && key == Qt::Key_Escape; });
}

void DueItemsWindow::loadItems(DueQuery query, bool configDatabase)
{
    db::Connection c;
    if (!(configDatabase ? OpenConfigConnection(c) : OpenEmpresaConnection(c))) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const DueItemsQuery q = query(c.dialect(), gSession().UserLogin, gEDiv().Hoje());
    m_manager->setFirstSQL(q.sql, q.params);
    {
        BusyCursor busy;
        m_manager->LoadFirst(c, true);
    }
    c.close();
    itemClicked();
}

void DueItemsWindow::itemClicked()
{
    m_syncingSelector = true;
    m_selector->setChave(m_manager->GetColumnValue(QStringLiteral("Situacao")).toString());
    m_syncingSelector = false;
}

void DueItemsWindow::situationChosen()
{
    if (m_syncingSelector || m_manager->ItemCount() == 0)
        return;
    const QVariant id = m_manager->GetColumnValue(QStringLiteral("NumRegisto"));
    bool ok = false;
    const int situacao = m_selector->Chave().toInt(&ok);
    if (ok && !id.isNull() && writeSituation(id.toLongLong(), situacao)) {
        m_manager->SetColumnValue(QStringLiteral("Situacao"), situacao);
        m_list->setFocus();
        return;
    }
    // Not written: the selector shows the stored situation again.
    itemClicked();
}
