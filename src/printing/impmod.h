#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace printing {

class cPrinter;

// The common page footer of reports and the company's logos.
namespace ImpMod {

// Rule, footer logo, issue date and time, and the identification line.
void PrintRodape(cPrinter& Printer, bool blnLinha, const QString& strDataEmissao, bool blnLogotipo);
// The header logo centred at Linha; the first free line below it, Linha
// when there is none.
qint16 PrintLogoCabecalho(cPrinter& Printer, qint16 Linha);
// The footer logo at the left edge; the column where footer text may
// start, 0 when there is none.
qint16 PrintLogoRodape(cPrinter& Printer, qint16 Linha);
// "C" the header logo, anything else the footer logo. nullopt when the
// company database cannot be opened; a null image when there is no logo.
std::optional<QImage> LoadLogotipo(const QString& Tipo);

}  // namespace ImpMod

}  // namespace printing
