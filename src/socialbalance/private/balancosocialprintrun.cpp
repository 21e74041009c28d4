#include "socialbalance/private/balancosocialprintrun.h"

#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "printing/cprinter.h"
#include "printing/print_services.h"
#include "reportpages/listingframe.h"
#include "reportpages/printrenderer.h"

namespace {

const QString kFamily = QStringLiteral("private");

void showError(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + QLatin1Char('\r') + e.description, QString(),
                                  UserPrompt::Icon::Critical);
}

}  // namespace

bool BalancoSocialPrintChoices::any() const
{
    for (bool p : pages)
        if (p)
            return true;
    return false;
}

BalancoSocialPrintRun::Outcome BalancoSocialPrintRun::run(db::Connection& config, db::Connection& company,
                                                          const BalancoSocialPrintChoices& choices,
                                                          const Report& report, printing::cPrinter& printer,
                                                          printing::PageDocument* target)
{
    UserPrompt& prompt = UserPrompt::current();
    if (!choices.any()) {
        prompt.message(QStringLiteral("Não seleccionou nada para Imprimir!"), QString(), UserPrompt::Icon::Critical);
        return Outcome::NothingChosen;
    }
    const QString destination = printing::AskPrintDestination(QStringLiteral("Para Onde Pretende Imprimir?"));
    if (destination.isEmpty())
        return Outcome::NoDestination;
    if (printer.Init(target, report.caption, 1, destination, {}, {}, false) < 0) {
        printer.Abort();
        prompt.message(printing::PrinterErrorText(), QString(), UserPrompt::Icon::Critical);
        return Outcome::PrinterRefused;
    }

    QString reason;
    const QList<ListingDef> listings = PrintDefs::listings(kFamily, &reason);
    {
        BusyCursor busy;
        PrintRenderer renderer(kFamily, printer);
        ListingFrame listing(kFamily, printer, company);
        listing.setCompanyName(report.companyName);
        listing.setYear(report.year);
        bool printed = false;
        for (int n = 1; n <= int(choices.pages.size()); ++n) {
            if (!choices.pages[n - 1])
                continue;
            if (printed)
                printer.PNP();
            db::DbError error;
            // A page whose overlay is not there yet keeps its page blank.
            if (const std::optional<OverlayPageDef> page = PrintDefs::overlay(kFamily, n, &reason)) {
                PrintRenderer::Options o;
                o.numRegisto = report.numRegisto;
                o.dx = choices.dx;
                o.dy = choices.dy;
                o.image = choices.image;
                o.year = report.year;
                if (!renderer.printOverlay(*page, config, company, o, &error)) {
                    showError(error);
                    return Outcome::Failed;
                }
            } else if (!reason.isEmpty()) {
                showError(db::DbError::other(-1, reason));
                return Outcome::Failed;
            }
            printed = true;
            if (n >= 2 && choices.employees) {
                printer.PNP();
                for (const ListingDef& def : listings)
                    if (def.page == n && !listing.print(def, report.numRegisto, &error)) {
                        showError(error);
                        return Outcome::Failed;
                    }
            }
        }
    }
    printer.Show(true, 4, true);
    return Outcome::Printed;
}
