#include "reportpages/pagewindow.h"

#include "common/db/connections.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"
#include "common/widgets/key_preview.h"
#include "controls/valor.h"
#include "platform/db/connection.h"
#include "reportpages/employeeviewer_window.h"
#include "reportpages/sharedrowstorage.h"
#include "search/clistviewmanager.h"
#include "session/shared/button_rights.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QHash<QString, QPointer<PageWindow>>& windows()
{
    static QHash<QString, QPointer<PageWindow>> w;
    return w;
}

QHash<QString, PageWindow::CalcFactory>& calcFactories()
{
    static QHash<QString, PageWindow::CalcFactory> f;
    return f;
}

// Rows of label and field per column of a tab before the next column starts.
constexpr int kRowsPerColumn = 14;

QString errorText(const db::DbError& e)
{
    return QString::number(e.number) + QStringLiteral("\r") + e.description;
}

}  // namespace

PageWindow::PageWindow(PageDef page, FamilyProfile profile, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(std::move(page), std::move(profile)),
      m_storage(std::make_unique<SharedRowStorage>())
{
    setObjectName(m_model.page().id);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Balanço Social"));
    setProperty("HelpContextID", m_model.page().helpContext);
    build();
}

PageWindow::~PageWindow()
{
    qApp->removeEventFilter(this);
}

void PageWindow::build()
{
    const PageDef& def = m_model.page();
    auto* top = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ssTabMain"));
    top->addWidget(m_tabs, 1);
    QList<QGridLayout*> grids;
    QList<int> placed;
    for (int i = 0; i < def.tabs.size(); ++i) {
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("fraPag%1").arg(i));
        frame->setProperty("Index", i);
        m_frames << frame;
        m_tabs->addTab(frame, def.tabs[i].caption);
        auto* grid = new QGridLayout(frame);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        grids << grid;
        placed << 0;
    }
    QList<QWidget*> entries;
    QList<QWidget*> totals;
    for (const CellDef& c : def.cells) {
        QWidget* frame = m_frames[c.tab];
        QWidget* w = nullptr;
        if (c.isValue()) {
            auto* v = new Valor(frame);
            v->setDecimais(m_model.decimals(c));
            v->setComprimento(m_model.profile().defaultLength);
            w = v;
        } else {
            auto* t = new QLineEdit(frame);
            t->setMinimumWidth(EDivWidgets::TwipsToPixels(2500));
            w = t;
        }
        w->setObjectName(c.key);
        w->setProperty("Tag", QStringLiteral("1"));
        auto* label = new QLabel(c.caption, frame);
        label->setObjectName(QStringLiteral("lbl") + c.key);
        label->setBuddy(w);
        const int n = placed[c.tab]++;
        grids[c.tab]->addWidget(label, n % kRowsPerColumn, (n / kRowsPerColumn) * 2);
        grids[c.tab]->addWidget(w, n % kRowsPerColumn, (n / kRowsPerColumn) * 2 + 1);
        m_fields.insert(c.key.toLower(), w);
        (c.total ? totals : entries) << w;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto makeButton = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setProperty("Tag", QStringLiteral("1"));
        b->setAutoDefault(false);
        b->setFixedSize(EDivWidgets::TwipsToPixels(1215), EDivWidgets::TwipsToPixels(375));
        buttons->addWidget(b);
        return b;
    };
    m_calcular = makeButton("cmdCalcular", "&Calcular");
    m_gravar = makeButton("cmdGravar", "&Gravar");
    m_cancelar = makeButton("cmdCancelar", "&Cancelar");
    top->addLayout(buttons);
    connect(m_calcular, &QPushButton::clicked, this, &PageWindow::cmdCalcular_Click);
    connect(m_gravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QWidget::close);

    // Focus order: the entry fields tab by tab, the buttons that end the
    // page, then the totals and the calculation.
    QList<QWidget*> chain = entries;
    chain << m_gravar << m_cancelar << m_tabs << totals << m_calcular;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(m_tabs, &QTabWidget::currentChanged, this, &PageWindow::tabChanged);
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        return dropKey(focus, key, QApplication::keyboardModifiers());
    });
    qApp->installEventFilter(this);
    const QSize design(EDivWidgets::TwipsToPixels(def.width), EDivWidgets::TwipsToPixels(def.height));
    setFixedSize(sizeHint().expandedTo(design));
}

PageWindow* PageWindow::instance(const QString& pageId)
{
    return windows().value(pageId.toLower());
}

PageWindow* PageWindow::open(const QString& pageId)
{
    if (PageWindow* w = instance(pageId))
        return w;
    QString error;
    const std::optional<PageDefs::Loaded> loaded = PageDefs::load(pageId, &error);
    if (!loaded) {
        UserPrompt::current().message(QStringLiteral("Não é possível abrir a página ") + pageId + QStringLiteral(":\r") + error,
                                      QString(), UserPrompt::Icon::Critical);
        return nullptr;
    }
    auto* w = new PageWindow(loaded->page, loaded->profile);
    windows().insert(pageId.toLower(), w);
    return w;
}

PageWindow* PageWindow::create(const QString& pageId)
{
    const std::optional<PageDefs::Loaded> loaded = PageDefs::load(pageId, nullptr);
    return loaded ? new PageWindow(loaded->page, loaded->profile) : nullptr;
}

void PageWindow::setCalcFactory(const QString& family, CalcFactory factory)
{
    calcFactories().insert(family, std::move(factory));
}

PageModel& PageWindow::model()
{
    toModel();
    return m_model;
}

QWidget* PageWindow::cellOf(QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget()) {
        const auto it = m_fields.constFind(w->objectName().toLower());
        if (it != m_fields.constEnd() && it.value() == w)
            return w;
    }
    return nullptr;
}

void PageWindow::toModel()
{
    for (const CellDef& c : m_model.page().cells) {
        QWidget* w = field(c.key);
        if (auto* v = qobject_cast<Valor*>(w)) {
            m_model.setValor(c.key, v->valor());
            m_model.setLista(c.key, v->Tag2());
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            m_model.setTexto(c.key, t->text());
        }
    }
}

void PageWindow::fromModel()
{
    for (const CellDef& c : m_model.page().cells) {
        QWidget* w = field(c.key);
        if (auto* v = qobject_cast<Valor*>(w)) {
            v->setValor(m_model.valor(c.key));
            v->setTag2(m_model.lista(c.key));
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            t->setText(m_model.texto(c.key));
        }
    }
}

void PageWindow::showTotals()
{
    for (const TotalRule& r : m_model.page().totals)
        if (auto* v = qobject_cast<Valor*>(field(r.target)))
            v->setValor(m_model.valor(r.target));
}

void PageWindow::focusField(const QString& key, Qt::FocusReason reason)
{
    if (QWidget* w = field(key))
        w->setFocus(reason);
}

bool PageWindow::ShowIns(QWidget* parentForm, CListViewManager* lista, const QString& modo, qint32 numRegisto,
                         qint32 numeroMov)
{
    m_parentForm = parentForm;
    m_lista = lista;
    m_modo = modo;
    m_numRegisto = numRegisto;
    m_numeroMov = numeroMov;
    if (m_parentForm)
        SetFormControlsEnabled(m_parentForm, false);
    SetFormIcon(this);
    const FamilyProfile& p = m_model.profile();
    setWindowTitle(p.captionPrefix + m_model.page().label + QStringLiteral(" - ") + p.modeCaptions.value(modo));
    EDivWidgets::CenterForm(this, m_parentForm ? m_parentForm->window() : nullptr);

    if (modo == QLatin1String("A") || modo == QLatin1String("V")) {
        BusyCursor busy;
        db::Connection c;
        if (!OpenEmpresaConnection(c)) {
            UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
            close();
            return false;
        }
        bool found = false;
        db::DbError error;
        qint32 numero = 0;
        if (!m_storage->load(c, m_model, numRegisto, &numero, &found, &error)) {
            UserPrompt::current().message(errorText(error), QString(), UserPrompt::Icon::Critical);
            close();
            return false;
        }
        if (!found) {
            UserPrompt::current().message(p.deletedMessage, QString(), UserPrompt::Icon::Critical);
            close();
            return false;
        }
        m_numeroMov = numero;
        m_model.runTotals();
        fromModel();
    }
    show();
    raise();
    activateWindow();
    if (modo == QLatin1String("V")) {
        SetFormControlsEnabled(this, false);
        m_cancelar->setEnabled(true);
        m_tabs->setEnabled(true);
        m_gravar->setEnabled(false);
        m_calcular->setEnabled(false);
        m_cancelar->setFocus();
        return true;
    }
    if (modo == QLatin1String("N") && !m_model.page().yearField.isEmpty())
        if (auto* t = qobject_cast<QLineEdit*>(field(m_model.page().yearField)))
            t->setText(gSession().AnoTrabalho);
    const QString first = m_model.page().firstField();
    if (first.isEmpty())
        m_gravar->setFocus();
    else
        focusField(first, Qt::OtherFocusReason);
    return true;
}

void PageWindow::tabChanged(int shown)
{
    SwitchTabFrame(m_frames, m_shown, shown);
    if (!m_tabFocus)
        return;
    const QList<const CellDef*> cells = m_model.page().entryCells(shown);
    if (!cells.isEmpty())
        focusField(cells.first()->key, Qt::TabFocusReason);
}

bool PageWindow::dropKey(QWidget* focus, int key, Qt::KeyboardModifiers mods)
{
    QWidget* cell = cellOf(focus);
    if (!cell)
        return false;
    const PageDef& def = m_model.page();
    const CellDef* c = def.cell(cell->objectName());
    if (key == Qt::Key_Escape && c->key == def.firstField())
        return true;
    if (key == Qt::Key_Backslash) {
        if (c->isValue())
            feedViewer(cell);
        return false;
    }
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter
                         || (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
    const bool back = key == Qt::Key_Escape || key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier));
    const QList<const CellDef*> here = def.entryCells(c->tab);
    if (forward && !here.isEmpty() && here.last() == c && c->tab + 1 < def.tabs.size()) {
        m_tabs->setCurrentIndex(c->tab + 1);
        if (def.entryCells(c->tab + 1).isEmpty())
            m_gravar->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (back && !here.isEmpty() && here.first() == c && c->tab > 0) {
        m_tabFocus = false;
        m_tabs->setCurrentIndex(c->tab - 1);
        m_tabFocus = true;
        const QList<const CellDef*> before = def.entryCells(c->tab - 1);
        if (!before.isEmpty())
            focusField(before.last()->key, Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void PageWindow::feedViewer(QWidget* cell)
{
    auto* v = qobject_cast<Valor*>(cell);
    if (!v)
        return;
    m_feeding = true;
    EmployeeViewerWindow::ShowVerEmpregados(m_model.profile().viewer, v->objectName(), v->Tag2());
    // The page keeps the focus; taking it back is no new cell to show.
    activateWindow();
    v->setFocus(Qt::OtherFocusReason);
    m_feeding = false;
}

bool PageWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    if (type == QEvent::KeyRelease) {
        // After the cell itself has taken the key.
        if (m_modo != QLatin1String("V") && !m_model.page().totals.isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    toModel();
                    if (m_model.runTotals())
                        showTotals();
                },
                Qt::QueuedConnection);
        return false;
    }
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (m_feeding || reason == Qt::ActiveWindowFocusReason || !EmployeeViewerWindow::instance(m_model.profile().viewer))
        return false;
    QWidget* cell = cellOf(w);
    if (!cell)
        return false;
    const CellDef* c = m_model.page().cell(cell->objectName());
    if (c && c->isValue() && c->follow)
        feedViewer(cell);
    return false;
}

void PageWindow::cmdCalcular_Click()
{
    if (m_modo == QLatin1String("V"))
        return;
    if (!m_calc) {
        const CalcFactory factory = calcFactories().value(m_model.page().family);
        if (factory)
            m_calc = factory(m_model.page());
        if (!m_calc)
            return;
    }
    toModel();
    PageModel filled = m_model;
    const QString yearField = m_model.page().yearField;
    const QString ano = yearField.isEmpty() ? m_model.ano() : m_model.texto(yearField).trimmed();
    QString error;
    bool ok = false;
    {
        BusyCursor busy;
        ok = m_calc->fill(filled, ano, &error);
    }
    if (!ok) {
        UserPrompt::current().message(error, QString(), UserPrompt::Icon::Critical);
        return;
    }
    filled.runTotals();
    m_model = filled;
    fromModel();
}

bool PageWindow::cmdGravar_Click()
{
    if (m_modo != QLatin1String("N") && m_modo != QLatin1String("A"))
        return false;
    if (!MayChangeCompany(m_model.page().id, QStringLiteral("cmdGravar")))
        return false;
    toModel();
    m_model.runTotals();
    showTotals();
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    bool found = true;
    db::DbError error;
    qint32 numRegisto = m_numRegisto;
    qint32 numeroMov = m_numeroMov;
    bool saved = false;
    {
        BusyCursor busy;
        saved = m_storage->save(c, m_model, m_modo, &numRegisto, &numeroMov, &found, &error);
    }
    if (!saved) {
        UserPrompt::current().message(errorText(error), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    if (!found) {
        UserPrompt::current().message(m_model.profile().deletedMessage, QString(), UserPrompt::Icon::Critical);
        return false;
    }
    m_numRegisto = numRegisto;
    m_numeroMov = numeroMov;
    refreshList(c);
    c.close();
    close();
    return true;
}

void PageWindow::refreshList(db::Connection& c)
{
    if (!m_lista)
        return;
    const QString sql = m_lista->FirstSQL() + QStringLiteral(" and ") + m_model.profile().keyColumn + QStringLiteral(" = ?");
    if (m_modo == QLatin1String("N")) {
        m_lista->AddItem(c, sql, {m_numRegisto});
        return;
    }
    // The item of this report, whichever item the list has selected now.
    const int own = m_lista->FindItem(m_model.profile().keyColumn, m_numRegisto, 1);
    if (own <= 0)
        return;
    const int selected = m_lista->SelectedIndex();
    m_lista->SetSelectedItem(own);
    m_lista->UpdateSelectedItem(c, sql, {m_numRegisto});
    if (selected > 0 && selected != own)
        m_lista->SetSelectedItem(selected);
}

void PageWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        const QString id = m_model.page().id.toLower();
        if (windows().value(id) == this)
            windows().remove(id);
        if (m_parentForm)
            SetFormControlsEnabled(m_parentForm, true);
        if (m_lista && m_lista->ListView())
            m_lista->ListView()->setFocus();
        EmployeeViewerWindow::unload(m_model.profile().viewer);
    }
    QWidget::closeEvent(event);
}
