#pragma once

#include <QString>

#include <array>

namespace db {
class Connection;
}
namespace printing {
class cPrinter;
class PageDocument;
}  // namespace printing

// What the print options dialog hands the run.
struct BalancoSocialPrintChoices {
    std::array<bool, 11> pages{};  // questionnaire pages 1..11
    bool employees = false;        // the employees behind each page's cells follow it
    bool image = true;             // values over the official page image
    qint16 dx = 0, dy = 0;         // offsets, mm

    bool any() const;
};

// One print of a saved private social balance: the destination question,
// the printer set-up, each chosen page in page order with its listing, and
// the preview or the printer. Talks to the user through UserPrompt and draws
// on the printer object it is handed.
class BalancoSocialPrintRun {
public:
    enum class Outcome {
        Printed,
        NothingChosen,  // said so; the dialog's choices are still stored
        NoDestination,  // the destination question closed: the dialog stays as left
        PrinterRefused, // said so; the dialog stays as left
        Failed,         // the error was shown, nothing was shown or printed
    };

    struct Report {
        qint32 numRegisto = 0;
        QString year;         // as the record list shows it
        QString companyName;
        QString caption;      // the document's name
    };

    // target: the document to draw on; none opens the printer object's own
    // preview.
    static Outcome run(db::Connection& config, db::Connection& company, const BalancoSocialPrintChoices& choices,
                       const Report& report, printing::cPrinter& printer, printing::PageDocument* target = nullptr);
};
