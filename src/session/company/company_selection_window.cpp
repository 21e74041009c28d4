#include "session/company/company_selection_window.h"

#include "common/numbers/currency.h"
#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "search/wprocura_dialog.h"
#include "session/company/audit.h"
#include "session/company/company_access.h"
#include "session/company/company_selection.h"
#include "session/company/password_conversion.h"
#include "common/db/connections.h"
#include "session/database/csql.h"
#include "session/road/window_road.h"
#include "session/shared/listview_helpers_widgets.h"
#include "session/startup/version_check.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr qint32 kTestTimeout = 600;
constexpr int kIconRole = Qt::UserRole + 1;

QPointer<CompanySelectionWindow>& current()
{
    static QPointer<CompanySelectionWindow> w;
    return w;
}

std::function<void()>& opener()
{
    static std::function<void()> f;
    return f;
}

// The four row pictures: a database, grey when read-only, with a gold mark
// for the principal-rights company.
QIcon rowIcon(int icon)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool readOnly = icon == 1 || icon == 3;
    painter.setBrush(readOnly ? QColor(150, 150, 150) : QColor(40, 110, 200));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, 12, 12), 3, 3);
    if (icon >= 3) {
        painter.setBrush(QColor(230, 180, 20));
        painter.drawEllipse(QRectF(9, 9, 6, 6));
    }
    return QIcon(p);
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setProperty("Tag", QStringLiteral("1"));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CompanySelectionWindow::CompanySelectionWindow() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmSelEmpresas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvath2000 - Selecção de Empresas"));

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo1"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwEmpresas"));
    m_list->setRootIsDecorated(false);
    m_list->setProperty("SmallIcons", true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsClickable(true);
    m_list->installEventFilter(this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMsg"));
    m_message->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pgBar"));
    m_progress->hide();
    m_version = new QLabel(QStringLiteral("Versão 3.0.560"), this);
    m_version->setObjectName(QStringLiteral("lblVersao"));
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraBotoes"));
    m_select = button(frame, QStringLiteral("&Seleccionar"), "cmdSelecionar");
    m_cancel = button(frame, QStringLiteral("&Cancelar"), "cmdCancelar");
    m_find = button(frame, QStringLiteral("&Procurar"), "cmdProcurar");
    auto* buttons = new QHBoxLayout(frame);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_find);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    layout->addWidget(m_list);
    layout->addWidget(m_message);
    layout->addWidget(m_progress);
    layout->addWidget(frame);
    layout->addWidget(m_version);

    connect(m_select, &QPushButton::clicked, this, &CompanySelectionWindow::select);
    connect(m_cancel, &QPushButton::clicked, this, &CompanySelectionWindow::cancel);
    connect(m_find, &QPushButton::clicked, this, &CompanySelectionWindow::find);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { select(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CompanySelectionWindow::sortByColumn);
    InstallKeyPreview(this);

    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    config.close();
    SetFormIcon(this);
    resize(EDivWidgets::TwipsToPixels(7000), EDivWidgets::TwipsToPixels(6180));
    EDivWidgets::CenterForm(this);
    {
        BusyCursor busy;
        EDivWidgets::CreateListViewCol(m_list, {QStringLiteral("    Codigo"), 1000, 0, QStringLiteral("Nome da Empresa"), 5400,
                                                0, QStringLiteral("R"), 0, 0, QStringLiteral("AP"), 0, 0,
                                                QStringLiteral("AI"), 0, 0});
        m_list->setSortingEnabled(false);
        loadEmpresas();
    }
    const SessionValues& s = gSession();
    m_info->setText(QStringLiteral("Empresas permitidas ao utilizador (") + s.UserLogin + QStringLiteral(") no Server (")
                    + s.ServerName + QLatin1Char(')'));
}

CompanySelectionWindow::~CompanySelectionWindow() = default;

CompanySelectionWindow* CompanySelectionWindow::instance()
{
    if (!current())
        current() = new CompanySelectionWindow;
    return current();
}

CompanySelectionWindow* CompanySelectionWindow::existing() { return current(); }

void CompanySelectionWindow::showSelection()
{
    CompanySelectionWindow* w = instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void CompanySelectionWindow::setMainWindowOpener(std::function<void()> f) { opener() = std::move(f); }

void CompanySelectionWindow::loadEmpresas()
{
    const std::optional<QList<CompanyListRow>> rows = LoadEmpresas();
    if (!rows)
        return;
    m_list->clear();
    for (const CompanyListRow& r : *rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, r.code);
        item->setText(1, r.name);
        item->setText(2, r.numRegisto);
        item->setText(3, r.acessoPrincipal);
        item->setText(4, r.acessoIndependente);
        item->setData(0, kIconRole, r.icon);
        item->setIcon(0, rowIcon(r.icon));
    }
    m_list->sortItems(0, Qt::AscendingOrder);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void CompanySelectionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LoadConfProcessa();
    m_list->setFocus();
}

bool CompanySelectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            select();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompanySelectionWindow::sortByColumn(int column)
{
    m_sortToggle = qint16(1 - m_sortToggle);
    m_list->sortItems(column, m_sortToggle == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_list->setFocus();
}

void CompanySelectionWindow::finishOpening()
{
    m_busy = false;
    setEnabled(true);
}

void CompanySelectionWindow::select()
{
    if (m_busy)
        return;
    QCoreApplication::processEvents();
    SessionValues& s = gSession();
    s.AnoTrabalho.clear();
    s.MesTrabalho.clear();
    QTreeWidgetItem* row = m_list->currentItem();
    if (m_list->topLevelItemCount() == 0 || !row)
        return;
    const QString code = row->text(0).trimmed();
    const QString name = row->text(1);
    m_busy = true;
    setEnabled(false);
    UserPrompt& prompt = UserPrompt::current();

    CheckActualizacoes(false, false);
    qint16 version = 0;
    if (!CheckVersaoBD(code, false, true, version))
        CheckActualizacoes(true, false);
    CheckActualizacoes(false, true);

    s.BaseDadosEmpresa = QStringLiteral("Tovrana") + code;
    {
        db::Connection test;
        if (!gCSql().CreateDBConnection(test, s.ServerName, s.BaseDadosEmpresa, s.SQLLogin, s.SQLPassword, kTestTimeout,
                                        s.LastErrNumber, s.LastErrDescription, 0)) {
            prompt.message(QStringLiteral("Não foi possivel abrir a Empresa seleccionada!\n") + QString::number(s.LastErrNumber)
                               + QStringLiteral(" - ") + s.LastErrDescription,
                           QString(), UserPrompt::Icon::Critical);
            finishOpening();
            return;
        }
    }
    version = 0;
    if (!CheckVersaoBD(code, false, false, version) && version != kVersionProgramOlder) {
        finishOpening();
        return;
    }
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::None);
        finishOpening();
        return;
    }
    s.CodEmpresa = code;
    s.NomeEmpresa = name;

    if (!ApplyCompanyRights(config, s.UserLogin, code)) {
        prompt.message(QStringLiteral("Acesso negado à Empresa !"), QString(), UserPrompt::Icon::Critical);
        finishOpening();
        return;
    }
    QCoreApplication::processEvents();
    QString company;
    InsertLogEntry(QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Entrou na Empresa ") + code,
                   QStringLiteral("Log In"), QString(), Currency(), company);
    config.close();
    QCoreApplication::processEvents();
    lower();
    ConvertStoredPasswords();
    hide();
    QCoreApplication::processEvents();
    if (opener())
        opener()();
    finishOpening();
}

void CompanySelectionWindow::cancel()
{
    // The login window shows first, so that the program does not end with
    // its last window.
    WindowRoad::showLogin();
    close();
}

void CompanySelectionWindow::find()
{
    WProcura::ShowWprocura(m_list, 2, this);
    m_list->setFocus();
}

void CompanySelectionWindow::setInfoMessage(const QString& text)
{
    m_message->setVisible(!text.trimmed().isEmpty());
    m_message->setText(text);
    repaint();
}
