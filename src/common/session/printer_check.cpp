#include "common/session/printer_check.h"

#include <QPageSize>
#include <QPrinterInfo>

namespace {

class SystemPrinters final : public PrinterProvider {
public:
    bool hasPrinters() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    QString defaultPrinterName() const override
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            return name;
        return QPrinterInfo::availablePrinterNames().value(0);
    }

    bool printerSettings(const QString& name, int& paperSize, int& orientation) const override
    {
        paperSize = 0;
        orientation = 0;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return false;
        const QPageSize page = info.defaultPageSize();
        if (!page.isValid() || page.windowsId() <= 0)
            return false;
        paperSize = page.windowsId();
        orientation = 1;
        return true;
    }
};

const SystemPrinters g_system;
const PrinterProvider* g_current = nullptr;

}  // namespace

const PrinterProvider& PrinterProvider::current() { return g_current ? *g_current : g_system; }

void PrinterProvider::install(const PrinterProvider* provider) { g_current = provider; }
