#include "printing/paper_output.h"

#include "common/session/printer_check.h"
#include "common/userprompt.h"
#include "printing/page_document.h"
#include "printing/page_render.h"

#include <QPrintDialog>
#include <QPrinter>

namespace printing {

namespace {

class SystemPaper final : public PaperOutput {
public:
    std::unique_ptr<QPrinter> printer(const QString& name) override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!name.isEmpty())
            p->setPrinterName(name);
        return p;
    }
    bool askOptions(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        if (printer.toPage() > 0)
            dialog.setMinMax(1, printer.toPage());
        return dialog.exec() == QDialog::Accepted;
    }
};

PaperOutput* g_installed = nullptr;

void refuse()
{
    UserPrompt::current().message(QStringLiteral("Não foi possível imprimir o documento."), QString(),
                                  UserPrompt::Icon::Critical);
}

std::unique_ptr<QPrinter> defaultPrinter(const QString& docName)
{
    const PrinterProvider& printers = PrinterProvider::current();
    if (!printers.hasPrinters())
        return nullptr;
    std::unique_ptr<QPrinter> p = PaperOutput::current().printer(printers.defaultPrinterName());
    if (p)
        p->setDocName(docName);
    return p;
}

}  // namespace

PaperOutput& PaperOutput::current()
{
    static SystemPaper system;
    return g_installed ? *g_installed : system;
}

void PaperOutput::install(PaperOutput* output) { g_installed = output; }

bool printOnDefaultPrinter(const PageDocument& doc, const QString& docName)
{
    std::unique_ptr<QPrinter> printer = defaultPrinter(docName);
    if (!printer || !printDocument(doc, *printer)) {
        refuse();
        return false;
    }
    return true;
}

bool printWithOptions(const PageDocument& doc, const QString& docName, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = defaultPrinter(docName);
    if (!printer) {
        refuse();
        return false;
    }
    printer->setFromTo(1, doc.pageCount());
    if (!PaperOutput::current().askOptions(*printer, parent))
        return false;
    if (!printDocument(doc, *printer)) {
        refuse();
        return false;
    }
    return true;
}

}  // namespace printing
