#pragma once

#include <QString>

// The workstation's printers as the start-up needs them. The program uses
// the system's (QPrinterInfo); tests install their own.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // False when no printer is installed at all.
    virtual bool hasPrinters() const = 0;
    // The default printer, or the first one when none is marked default.
    virtual QString defaultPrinterName() const = 0;
    // The paper-size code (the platform's numbering, 9 = A4) and orientation
    // (1 portrait, 2 landscape) of a printer; false, with both 0, when the
    // printer cannot be read.
    virtual bool printerSettings(const QString& name, int& paperSize, int& orientation) const = 0;

    static const PrinterProvider& current();
    // Does not take ownership; nullptr restores the system's.
    static void install(const PrinterProvider* provider);
};
