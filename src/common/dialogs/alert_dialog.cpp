#include "common/dialogs/alert_dialog.h"

#include "common/ediv_system.h"
#include "common/widgets/ediv_widgets.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

using EDivWidgets::TwipsToPixels;

namespace {
// Caption and borders of the suite's fixed dialog: its height counts them,
// Qt sizes the client area.
constexpr int kFrameTwips = 405;
}  // namespace

WAlert1::WAlert1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_list(new QTreeWidget(this)),
      m_select(new QPushButton(QStringLiteral("&Selecionar"), this)),
      m_cancel(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("WAlert1"));
    setWindowIcon(A_NaoApagar::Icon());
    setModal(true);
    m_list->setObjectName(QStringLiteral("List1"));
    m_select->setObjectName(QStringLiteral("GravarG"));
    m_cancel->setObjectName(QStringLiteral("CancelarG"));
    m_list->setFont(QFont(QStringLiteral("MS Sans Serif")));
    EDivWidgets::CreateListViewCol(m_list, {QString(), 3600, 0});
    m_list->setHeaderHidden(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    // Enter belongs to the list; the buttons are pressed by click or mnemonic.
    m_select->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    setTabOrder(m_list, m_cancel);
    setTabOrder(m_cancel, m_select);

    connect(m_select, &QPushButton::clicked, this, &WAlert1::choose);
    connect(m_cancel, &QPushButton::clicked, this, &WAlert1::cancelChoice);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_list->setCurrentItem(item);
        choose();
    });
    prepare(QString(), {});
}

void WAlert1::prepare(const QString& Titulo, const QStringList& Opcoes)
{
    setWindowTitle(Titulo);
    m_result = 0;
    m_list->clear();
    for (const QString& option : Opcoes)
        new QTreeWidgetItem(m_list, {option});

    m_listHeight = int(Opcoes.size()) * 300;
    const int buttonsTop = 120 + m_listHeight + 100;
    m_list->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(3735), TwipsToPixels(m_listHeight));
    m_select->setGeometry(TwipsToPixels(120), TwipsToPixels(buttonsTop), TwipsToPixels(1815), TwipsToPixels(375));
    m_cancel->setGeometry(TwipsToPixels(2040), TwipsToPixels(buttonsTop), TwipsToPixels(1815), TwipsToPixels(375));
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(dialogHeightTwips() - kFrameTwips));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const int height = TwipsToPixels(dialogHeightTwips());
        const int width = TwipsToPixels(kWidthTwips);
        move(s.left() + (s.width() - width) / 2, s.top() + (s.height() - height) / 2);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void WAlert1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->setFocus(Qt::ActiveWindowFocusReason);
}

bool WAlert1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WAlert1::choose()
{
    QTreeWidgetItem* current = m_list->currentItem();
    m_result = current ? m_list->indexOfTopLevelItem(current) + 1 : 0;
    done(m_result > 0 ? QDialog::Accepted : QDialog::Rejected);
}

void WAlert1::cancelChoice()
{
    m_result = 0;
    done(QDialog::Rejected);
}

int WAlert1::ask(const QString& Titulo, const QStringList& Opcoes, QWidget* parent)
{
    WAlert1 dialog(parent);
    dialog.prepare(Titulo, Opcoes);
    dialog.exec();
    const int chosen = dialog.choice();
    QCoreApplication::processEvents();
    return chosen;
}
