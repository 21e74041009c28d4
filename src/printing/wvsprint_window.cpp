#include "printing/wvsprint_window.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "printing/page_document.h"
#include "printing/page_render.h"
#include "printing/paper_output.h"
#include "printing/preview_host.h"
#include "printing/spreadsheet_save_dialog.h"
#include "printing/wvsexportpdf_dialog.h"
#include "printing/wvsfind_dialog.h"
#include "printing/wvsprint_export.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace printing {

namespace {

SaveFileChooser* g_chooser = nullptr;

std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> f;
    return f;
}

// Zoom list entries and the zoom modes they stand for.
struct ZoomEntry {
    const char* text;
    int mode;
};
constexpr ZoomEntry kZoom[] = {
    {"Página Inteira", 3},
    {"Duas Páginas", 2},
    {"Red. Várias Pags.", 1},
    {"Tamanho Real!", 4},
};
constexpr int kActualSizeEntry = 3;

int entryOfMode(int mode)
{
    for (int i = 0; i < kActualSizeEntry; ++i)
        if (kZoom[i].mode == mode)
            return i;
    return kActualSizeEntry;
}

// --- toolbar icons, drawn so that they need no theme ---

QPixmap canvas()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    return p;
}

void drawSheet(QPainter& g, const QColor& band, const QString& label)
{
    QPainterPath sheet;
    sheet.moveTo(7, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    sheet.lineTo(7, 30);
    sheet.closeSubpath();
    g.setPen(QPen(QColor(90, 90, 90), 1.2));
    g.setBrush(Qt::white);
    g.drawPath(sheet);
    g.drawLine(QPointF(20, 2), QPointF(20, 8));
    g.drawLine(QPointF(20, 8), QPointF(26, 8));
    g.setPen(Qt::NoPen);
    g.setBrush(band);
    g.drawRoundedRect(QRectF(2, 15, 24, 11), 2, 2);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(8);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(2, 15, 24, 11), Qt::AlignCenter, label);
}

void drawPrinter(QPainter& g)
{
    g.setPen(QPen(QColor(70, 70, 70), 1.2));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 3, 14, 10));
    g.setBrush(QColor(150, 155, 165));
    g.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 19, 14, 10));
    g.setPen(QPen(QColor(120, 120, 120), 1));
    g.drawLine(QPointF(11, 23), QPointF(21, 23));
    g.drawLine(QPointF(11, 26), QPointF(19, 26));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 180, 75));
    g.drawEllipse(QPointF(25, 15), 1.5, 1.5);
}

QIcon toolIcon(int position)
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (position) {
    case 2: {  // leave
        g.setPen(QPen(QColor(90, 90, 90), 1.5));
        g.setBrush(QColor(235, 220, 190));
        g.drawRect(QRectF(4, 3, 14, 26));
        g.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawLine(QPointF(13, 16), QPointF(28, 16));
        g.drawLine(QPointF(23, 11), QPointF(28, 16));
        g.drawLine(QPointF(23, 21), QPointF(28, 16));
        break;
    }
    case 4:  // print options
        drawPrinter(g);
        g.setPen(QPen(QColor(40, 90, 170), 1));
        g.setBrush(QColor(40, 90, 170));
        for (int i = 0; i < 3; ++i)
            g.drawEllipse(QPointF(12 + 4 * i, 8), 1.3, 1.3);
        break;
    case 6:
        drawPrinter(g);
        break;
    case 8:  // find
        g.setPen(QPen(QColor(70, 70, 70), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(19, 19), QPointF(28, 28));
        g.setPen(QPen(QColor(70, 70, 70), 2));
        g.setBrush(QColor(200, 225, 250));
        g.drawEllipse(QPointF(12, 12), 8, 8);
        break;
    case 10:
        drawSheet(g, QColor(200, 40, 40), QStringLiteral("PDF"));
        break;
    case 12:
        drawSheet(g, QColor(30, 120, 60), QStringLiteral("XLS"));
        break;
    case 14:
        drawSheet(g, QColor(30, 120, 60), QStringLiteral("XLS"));
        // header and footer struck out
        g.setPen(QPen(QColor(200, 40, 40), 1.5));
        g.drawLine(QPointF(9, 6), QPointF(18, 6));
        g.drawLine(QPointF(9, 28), QPointF(24, 28));
        break;
    default:
        break;
    }
    return QIcon(p);
}

struct ToolEntry {
    int position;
    const char* tip;
};
constexpr ToolEntry kTools[] = {
    {2, "Sair (Esc.)"},
    {4, "Opções de Impressão (Ctrl + S)"},
    {6, "Imprimir (Ctrl + I)"},
    {8, "Procurar (Ctrl + P)"},
    {10, "Exportar para PDF"},
    {12, "Exportar para Excel"},
    {14, "Exportar para Excel - Remover Cabeçalho / Rodapé"},
};

QPushButton* pageButton(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(40);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

WVSPrint::WVSPrint(std::shared_ptr<PageDocument> doc, PreviewHost* host)
    : QDialog(nullptr, Qt::Window), m_doc(std::move(doc)), m_host(host)
{
    setObjectName(QStringLiteral("WVSPrint"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setProperty("HelpContextID", 522);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(32, 32));
    m_positions.resize(15, nullptr);
    for (int position = 1; position <= 14; ++position) {
        if (position % 2 == 1) {
            m_positions[position] = m_toolBar->addSeparator();
            continue;
        }
        QString tip;
        for (const ToolEntry& t : kTools)
            if (t.position == position)
                tip = QString::fromUtf8(t.tip);
        QAction* a = m_toolBar->addAction(toolIcon(position), QString());
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, position] { toolbarClick(position); });
        m_positions[position] = a;
    }

    m_fraButPag = new QGroupBox(this);
    m_fraButPag->setObjectName(QStringLiteral("fraButPag"));
    m_cmdFirst = pageButton("<<", "cmdFirst", m_fraButPag);
    m_cmdPrev = pageButton("<", "cmdPrev", m_fraButPag);
    m_cmdNext = pageButton(">", "cmdNext", m_fraButPag);
    m_cmdLast = pageButton(">>", "cmdLast", m_fraButPag);
    auto* pages = new QHBoxLayout(m_fraButPag);
    pages->addWidget(m_cmdFirst);
    pages->addWidget(m_cmdPrev);
    pages->addWidget(m_cmdNext);
    pages->addWidget(m_cmdLast);

    auto* fraZoom = new QGroupBox(QStringLiteral("Zoom"), this);
    fraZoom->setObjectName(QStringLiteral("fraZoom"));
    m_cmbZoom = new QComboBox(fraZoom);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    for (const ZoomEntry& z : kZoom)
        m_cmbZoom->addItem(QString::fromUtf8(z.text));
    m_cmbZoom->setMinimumContentsLength(16);
    auto* zoom = new QHBoxLayout(fraZoom);
    zoom->addWidget(m_cmbZoom);

    m_screen = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_screen->setFullPage(true);
    m_vp = new QPrintPreviewWidget(m_screen.get(), this);
    m_vp->setObjectName(QStringLiteral("VP"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_fraButPag);
    bar->addWidget(fraZoom);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setMenuBar(m_toolBar);
    layout->addLayout(bar);
    layout->addWidget(m_vp, 1);
    resize(900, 700);

    connect(m_vp, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_doc && m_doc->pageCount() > 0)
            printDocument(*m_doc, *printer);
    });
    connect(m_vp, &QPrintPreviewWidget::previewChanged, this, &WVSPrint::controlChanged);
    connect(m_cmdFirst, &QPushButton::clicked, this, [this] { goToPage(1); });
    connect(m_cmdPrev, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(m_cmdLast, &QPushButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(m_cmbZoom, &QComboBox::currentIndexChanged, this, &WVSPrint::zoomChosen);

    // Typed characters reach the window before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    setZoomMode(3);
    ActLabelPag();
}

WVSPrint::~WVSPrint() = default;

void WVSPrint::setSaveChooser(SaveFileChooser* chooser) { g_chooser = chooser; }

void WVSPrint::setFileOpener(std::function<void(const QString&)> f) { opener() = std::move(f); }

int WVSPrint::currentPage() const { return qMax(1, m_vp->currentPage()); }

int WVSPrint::pageCount() const { return m_doc ? m_doc->pageCount() : 0; }

int WVSPrint::zoomMode() const
{
    switch (m_vp->viewMode()) {
    case QPrintPreviewWidget::AllPagesView: return 1;
    case QPrintPreviewWidget::FacingPagesView: return 2;
    case QPrintPreviewWidget::SinglePageView: break;
    }
    if (m_vp->zoomMode() == QPrintPreviewWidget::FitInView)
        return 3;
    if (m_vp->zoomMode() == QPrintPreviewWidget::CustomZoom && qFuzzyCompare(m_vp->zoomFactor(), 1.0))
        return 4;
    return 0;
}

void WVSPrint::setZoomMode(int mode)
{
    switch (mode) {
    case 1:
        m_vp->setViewMode(QPrintPreviewWidget::AllPagesView);
        break;
    case 2:
        m_vp->setViewMode(QPrintPreviewWidget::FacingPagesView);
        m_vp->fitInView();
        break;
    case 3:
        m_vp->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_vp->fitInView();
        break;
    case 0:
        m_vp->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_vp->setZoomMode(QPrintPreviewWidget::CustomZoom);
        break;
    default:
        m_vp->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_vp->setZoomFactor(1.0);
        break;
    }
    if (m_doc)
        m_doc->zoomMode = mode;
    controlChanged();
}

double WVSPrint::zoomFactor() const { return m_vp->zoomFactor(); }

void WVSPrint::setZoomFactor(double factor)
{
    m_vp->setZoomFactor(factor);
    controlChanged();
}

void WVSPrint::controlChanged()
{
    followControl();
    ActLabelPag();
}

void WVSPrint::refreshPages()
{
    m_vp->updatePreview();
    controlChanged();
}

void WVSPrint::showPage(int page, const QRectF& area)
{
    const double zoom = zoomFactor();
    // The find window may have framed the hit on the page.
    m_vp->updatePreview();
    m_vp->setCurrentPage(page);
    if (!qFuzzyCompare(zoomFactor(), zoom))
        setZoomFactor(zoom);
    bringIntoView(page, area);
    ActLabelPag();
}

void WVSPrint::bringIntoView(int page, const QRectF& area)
{
    // The preview shows its pages as the items of a scene, in page order.
    auto* view = m_vp->findChild<QGraphicsView*>();
    if (!view || !view->scene() || area.isEmpty() || page < 1 || page > pageCount())
        return;
    const QList<QGraphicsItem*> items = view->scene()->items(Qt::AscendingOrder);
    if (items.size() != pageCount())
        return;
    QGraphicsItem* item = items.at(page - 1);
    const Page& paper = m_doc->page(page);
    const QRectF box = item->boundingRect();
    if (paper.width <= 0 || paper.height <= 0)
        return;
    const double sx = box.width() / paper.width;
    const double sy = box.height() / paper.height;
    const QRectF onPage(box.left() + area.left() * sx, box.top() + area.top() * sy, area.width() * sx,
                        area.height() * sy);
    view->ensureVisible(item->mapRectToScene(onPage));
}

void WVSPrint::ActLabelPag()
{
    const int current = currentPage();
    const int count = pageCount();
    m_fraButPag->setTitle(QStringLiteral("Página ") + QString::number(current) + QStringLiteral(" de ")
                          + QString::number(count));
    m_cmdFirst->setEnabled(current != 1);
    m_cmdPrev->setEnabled(current != 1);
    m_cmdNext->setEnabled(current != count);
    m_cmdLast->setEnabled(current != count);
}

void WVSPrint::goToPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    const double zoom = zoomFactor();
    m_vp->setCurrentPage(page);
    // Writing the factor back would turn a fitted page into a fixed zoom.
    if (!qFuzzyCompare(zoomFactor(), zoom))
        setZoomFactor(zoom);
    ActLabelPag();
}

void WVSPrint::activated()
{
    m_ready = false;
    m_cmbZoom->setCurrentIndex(entryOfMode(zoomMode()));
    m_ready = true;
}

void WVSPrint::followControl()
{
    m_aligning = true;
    m_cmbZoom->setCurrentIndex(entryOfMode(zoomMode()));
    m_aligning = false;
}

void WVSPrint::zoomChosen(int entry)
{
    if (!m_ready || m_aligning || entry < 0 || entry >= int(std::size(kZoom)))
        return;
    setZoomMode(kZoom[entry].mode);
}

bool WVSPrint::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        activated();
    return QDialog::event(e);
}

bool WVSPrint::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers().testFlag(Qt::ControlModifier);
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (ctrl && k->key() == Qt::Key_S) {
        toolbarClick(4);
        return true;
    }
    if (ctrl && k->key() == Qt::Key_I) {
        toolbarClick(6);
        return true;
    }
    if (ctrl && k->key() == Qt::Key_P) {
        toolbarClick(8);
        return true;
    }
    // Tab moves the focus; it is not a typed character.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    // Every other typed character is discarded; keys without one (arrows,
    // page keys) still move the preview.
    return !k->text().isEmpty();
}

void WVSPrint::toolbarClick(int position)
{
    switch (position) {
    case 2:
        close();
        break;
    case 4:
    case 6: {
        const double zoom = zoomFactor();
        if (position == 4)
            printWithOptions(*m_doc, m_doc->docName, this);
        else
            printOnDefaultPrinter(*m_doc, m_doc->docName);
        if (!qFuzzyCompare(zoomFactor(), zoom))
            setZoomFactor(zoom);
        break;
    }
    case 8:
        WVSFind::instance().ShowProcurar(*m_doc, qint16(currentPage()), qint16(pageCount()), m_host, QString());
        break;
    case 10:
        WVSExportPDF::instance().ShowExport(*m_doc);
        WVSExportPDF::unload();
        break;
    case 12:
        ExportExcel();
        break;
    case 14:
        ExportExcelClean();
        break;
    default:
        break;
    }
}

bool WVSPrint::conversionFailed(qint32 number, const QString& message)
{
    if (number == 0)
        return false;
    UserPrompt::current().message(QStringLiteral("Ocorreu um erro ao tentar converter a listagem!") + QLatin1Char('\n')
                                      + QString::number(number) + QStringLiteral(" - ") + message,
                                  QString(), UserPrompt::Icon::Critical);
    return true;
}

void WVSPrint::offerToOpen(const QString& fileName)
{
    if (gEDiv().Alert(QStringLiteral("Pretende abrir o ficheiro exportado?"),
                      {QStringLiteral("Não"), QStringLiteral("Sim")})
        != 2)
        return;
    if (opener())
        opener()(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void WVSPrint::ExportExcel()
{
    // The chosen file is replaced without asking, as the export always did.
    SpreadsheetSaveDialog dialog(this, false);
    SaveFileChooser& chooser = g_chooser ? *g_chooser : dialog;
    const QString proposed = CleanFileName(m_doc->docName).trimmed();
    const QString chosen =
        chooser.chooseSaveFile(QStringLiteral("Indique a Localização do Ficheiro a Exportar:"),
                               QStringLiteral("Ficheiros Excel (*.xlsx)"),
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                               proposed.isEmpty() ? QString() : proposed + QStringLiteral(".xlsx"));
    if (chosen.trimmed().isEmpty())
        return;
    repaint();
    CPrinter2XLS converter;
    {
        BusyCursor busy;
        converter.Converte(m_fileNameExcel, chosen);
    }
    if (conversionFailed(converter.LastErrorNum(), converter.LastErrorMessage()))
        return;
    UserPrompt::current().message(QStringLiteral("Exportação Terminada!") + QLatin1Char('\n')
                                      + converter.writtenFile(),
                                  QString(), UserPrompt::Icon::Information);
    offerToOpen(converter.writtenFile());
}

void WVSPrint::ExportExcelClean()
{
    CPrinter2XLS converter;
    QString written;
    {
        BusyCursor busy;
        written = converter.ConverteClean(m_fileNameExcel, m_doc->docName, footerBandTops(*m_doc));
    }
    if (conversionFailed(converter.LastErrorNum(), converter.LastErrorMessage()))
        return;
    if (!written.trimmed().isEmpty() && QFile::exists(written))
        offerToOpen(written);
}

void WVSPrint::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        WVSFind::unloadInstance();
        if (m_doc)
            m_doc->clear();
        if (m_shownModal)
            gSession().PreviewModalOpen = false;
    }
    QDialog::done(result);
}

namespace {

// The window behind the printer object's interface. A modeless window keeps
// itself alive until the user closes it.
class WVSPrintHost final : public PreviewHost {
public:
    WVSPrintHost() : m_doc(std::make_shared<PageDocument>())
    {
        m_window = new WVSPrint(m_doc, this);
        QObject::connect(m_window, &QDialog::finished, m_window, [this] { closed(); });
    }

    ~WVSPrintHost() override
    {
        m_window->disconnect();
        m_window->hide();
        m_window->deleteLater();
    }

    void setCaption(const QString& caption) override { m_window->setWindowTitle(caption); }
    PageDocument& document() override { return *m_doc; }
    void setFileNameExcel(const QString& path) override { m_window->setFileNameExcel(path); }
    void keepFolder(std::shared_ptr<QTemporaryDir> folder) override { m_folder = std::move(folder); }
    void maximise(int zoomMode) override
    {
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        m_window->setZoomMode(zoomMode);
    }
    void show(bool modal) override
    {
        m_window->refreshPages();
        m_window->setShownModal(modal);
        if (modal) {
            m_window->exec();
        } else {
            m_self = weakSelf.lock();
            m_window->show();
        }
    }
    void close() override
    {
        if (m_window->isVisible())
            m_window->close();
        closed();
    }
    void showPage(int page, const QRectF& area) override
    {
        m_window->showPage(page, area);
    }

    std::weak_ptr<WVSPrintHost> weakSelf;

private:
    void closed()
    {
        m_folder.reset();
        // Dropping the last owner deletes this object; do it after the
        // window's signal has returned.
        if (m_self) {
            std::shared_ptr<PreviewHost> self = std::move(m_self);
            QMetaObject::invokeMethod(m_window, [self]() mutable { self.reset(); }, Qt::QueuedConnection);
        }
    }

    std::shared_ptr<PageDocument> m_doc;
    WVSPrint* m_window = nullptr;
    std::shared_ptr<QTemporaryDir> m_folder;
    std::shared_ptr<PreviewHost> m_self;
};

}  // namespace

std::shared_ptr<PreviewHost> createWVSPrint()
{
    auto host = std::make_shared<WVSPrintHost>();
    host->weakSelf = host;
    return host;
}

}  // namespace printing
