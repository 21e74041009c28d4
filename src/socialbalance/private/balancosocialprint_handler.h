#pragma once

class frmBalancoSocial0;

namespace printing {
class cPrinter;
}

// "&Imprimir" of the record list window: the selected report through the
// print options dialog onto a new printer object, which the window keeps
// until the next print.
void cmdImprimir_Click(frmBalancoSocial0* window);
// The printer object of the last print run, or nullptr.
printing::cPrinter* BalancoSocialCurrentPrinter();
// Makes cmdImprimir_Click the window's "&Imprimir".
void RegisterBalancoSocialPrint();
