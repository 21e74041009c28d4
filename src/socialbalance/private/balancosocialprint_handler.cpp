#include "socialbalance/private/balancosocialprint_handler.h"

#include "common/db/connections.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "controls/inteiro.h"
#include "platform/db/connection.h"
#include "printing/cprinter.h"
#include "search/clistviewmanager.h"
#include "socialbalance/private/balancosocialprintrun.h"
#include "socialbalance/private/frmbalancosocial0_window.h"
#include "socialbalance/private/frmbalancosocialimprimir_dialog.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>

namespace {

std::unique_ptr<printing::cPrinter>& currentPrinter()
{
    static std::unique_ptr<printing::cPrinter> p;
    return p;
}

BalancoSocialPrintChoices choicesOf(const frmBalancoSocialImprimir& d)
{
    BalancoSocialPrintChoices c;
    for (int i = 1; i <= frmBalancoSocialImprimir::kPages; ++i)
        c.pages[i - 1] = d.chkPag(i)->isChecked();
    c.employees = d.chkImpFuncionarios()->isChecked();
    c.image = d.optResumo()->isChecked();
    c.dx = qint16(d.eintDesvioX()->Valor());
    c.dy = qint16(d.eintDesvioY()->Valor());
    return c;
}

}  // namespace

printing::cPrinter* BalancoSocialCurrentPrinter()
{
    return currentPrinter().get();
}

void cmdImprimir_Click(frmBalancoSocial0* window)
{
    UserPrompt& prompt = UserPrompt::current();
    // With no report to print, nothing runs.
    if (window->manager()->ItemCount() == 0) {
        window->lvwTabela()->setFocus();
        return;
    }
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        config.close();
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (!frmBalancoSocialImprimir::ShowForm()) {
        frmBalancoSocialImprimir::unload();
        return;
    }
    frmBalancoSocialImprimir* dialog = frmBalancoSocialImprimir::instance();
    if (!dialog)
        return;
    CListViewManager* m = window->manager();
    BalancoSocialPrintRun::Report report;
    report.numRegisto = m->GetColumnValue(QStringLiteral("numregisto"), 0, false).toInt();
    report.year = m->GetColumnValue(QStringLiteral("Ano"), 0, false).toString();
    report.companyName = gSession().NomeEmpresa;
    report.caption = window->windowTitle();
    currentPrinter() = std::make_unique<printing::cPrinter>();
    const BalancoSocialPrintRun::Outcome outcome =
        BalancoSocialPrintRun::run(config, company, choicesOf(*dialog), report, *currentPrinter());
    using O = BalancoSocialPrintRun::Outcome;
    // The dialog stays as the user left it when no destination was given
    // or the printer refused.
    if (outcome != O::NoDestination && outcome != O::PrinterRefused)
        frmBalancoSocialImprimir::unload();
}

void RegisterBalancoSocialPrint()
{
    frmBalancoSocial0::setAction(QStringLiteral("cmdImprimir"), cmdImprimir_Click);
}
