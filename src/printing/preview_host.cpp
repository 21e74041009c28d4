#include "printing/preview_host.h"

#include "printing/page_document.h"
#include "printing/page_render.h"
#include "printing/wvsexportpdf_dialog.h"
#include "printing/wvsfind_dialog.h"

#include <QDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace printing {

namespace {

PreviewHost::Factory& factory()
{
    static PreviewHost::Factory f;
    return f;
}

// The stand-in preview: the pages in a QPrintPreviewWidget, a find button.
class PlainPreview final : public PreviewHost {
public:
    PlainPreview()
    {
        m_window = new QDialog(nullptr, Qt::Window);
        m_window->setObjectName(QStringLiteral("WVSPrint"));
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->setProperty("helpContext", 522);
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        m_printer->setFullPage(true);
        m_view = new QPrintPreviewWidget(m_printer.get(), m_window);
        auto* bar = new QToolBar(m_window);
        bar->addAction(QStringLiteral("Procurar"), [this] {
            WVSFind::instance().ShowProcurar(m_doc, qint16(m_view->currentPage()), qint16(m_doc.pageCount()), this);
        });
        bar->addAction(QStringLiteral("Ajustar"), [this] { m_view->fitToWidth(); });
        bar->addAction(QStringLiteral("Exportar PDF"), [this] {
            WVSExportPDF::instance().ShowExport(m_doc);
            WVSExportPDF::unload();
        });
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        layout->addWidget(m_view);
        m_window->resize(900, 700);
        QObject::connect(m_view, &QPrintPreviewWidget::paintRequested, m_window, [this](QPrinter* printer) {
            printDocument(m_doc, *printer);
        });
        QObject::connect(m_window, &QDialog::finished, m_window, [this] { closed(); });
    }

    ~PlainPreview() override
    {
        m_window->hide();
        m_window->deleteLater();
    }

    void setCaption(const QString& caption) override { m_window->setWindowTitle(caption); }
    PageDocument& document() override { return m_doc; }
    void setFileNameExcel(const QString& path) override { m_fileNameExcel = path; }
    void keepFolder(std::shared_ptr<QTemporaryDir> folder) override { m_folder = std::move(folder); }
    void maximise(int zoomMode) override
    {
        m_doc.zoomMode = zoomMode;
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    }
    void show(bool modal) override
    {
        m_view->updatePreview();
        if (modal) {
            m_window->exec();
        } else {
            m_self = shared();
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
        Q_UNUSED(area);
        m_doc.previewPage = page;
        m_view->updatePreview();
        m_view->setCurrentPage(page);
        m_window->setWindowTitle(m_window->windowTitle());
    }

    std::weak_ptr<PlainPreview> weakSelf;

private:
    std::shared_ptr<PreviewHost> shared() { return weakSelf.lock(); }
    void closed()
    {
        WVSFind::unloadInstance();
        m_folder.reset();
        m_doc.clear();
        // Dropping the last owner deletes this object; do it after the
        // window's signal has returned.
        if (m_self) {
            std::shared_ptr<PreviewHost> self = std::move(m_self);
            QObject* guard = m_window;
            QMetaObject::invokeMethod(guard, [self]() mutable { self.reset(); }, Qt::QueuedConnection);
        }
    }

    QDialog* m_window = nullptr;
    QPrintPreviewWidget* m_view = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    PageDocument m_doc;
    QString m_fileNameExcel;
    std::shared_ptr<QTemporaryDir> m_folder;
    std::shared_ptr<PreviewHost> m_self;
};

}  // namespace

std::shared_ptr<PreviewHost> PreviewHost::create()
{
    if (factory())
        return factory()();
    auto preview = std::make_shared<PlainPreview>();
    preview->weakSelf = preview;
    return preview;
}

void PreviewHost::installFactory(Factory f) { factory() = std::move(f); }

}  // namespace printing
