#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace printing {

class PageDocument;

// Where printing to paper goes: the system's printers and print dialog;
// tests install their own.
class PaperOutput {
public:
    virtual ~PaperOutput() = default;
    // A printer set up for the named device (empty: the system's default).
    virtual std::unique_ptr<QPrinter> printer(const QString& name) = 0;
    // The print dialog over printer; false when the user cancelled.
    virtual bool askOptions(QPrinter& printer, QWidget* parent) = 0;

    static PaperOutput& current();
    // Does not take ownership; nullptr restores the system's.
    static void install(PaperOutput* output);
};

// Every page on the default printer. Without a printer, or when printing
// fails, the printer object's message is shown and the result is false.
bool printOnDefaultPrinter(const PageDocument& doc, const QString& docName);
// The print dialog first, then the pages chosen in it. Cancelling is
// silent; no printer or a failure shows the printer object's message.
bool printWithOptions(const PageDocument& doc, const QString& docName, QWidget* parent);

}  // namespace printing
