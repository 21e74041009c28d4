#pragma once

#include "platform/db/filter.h"

#include <QString>

class QLabel;
class QLineEdit;
namespace db {
class Connection;
}

// The code lookups of the report windows: each checks the typed code against
// its table within the user's data scope, fills the label with the
// description, opens the browse list when asked, and returns true when the
// box must keep the focus (code not found, browse closed without a choice).
// strAndWhere limits the rows further. With ShowAll an empty box reads
// "Todos". A connection that is not given is opened, and closed, here.

bool PesqQuadros(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                 bool ShowAll = false, db::Connection* conn = nullptr);
bool PesqAcumRemune(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                    bool ShowAll = false, db::Connection* conn = nullptr);
bool PesqEstabelecimentos(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                          bool ShowAll = false);
bool PesqDepartamentos(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                       bool ShowAll = false);
bool PesqSeccoes(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                 bool ShowAll = false);
bool PesqEmpregados(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere = {}, bool ForBrowse = false,
                    bool ShowAll = false);
// Journals and VAT codes of the accounting product; blnSNC chooses the new
// standard's connection settings when the connection is opened here.
bool PesqDiarios(QLineEdit* txt, QLabel* lbl, bool ForBrowse = false, bool blnSNC = false,
                 db::Connection* conn = nullptr);
bool PesqCodigosIva(QLineEdit* txt, QLabel* lbl, bool ForBrowse = false, bool blnSNC = false,
                    db::Connection* conn = nullptr);

// An account of the accounting company's chart: "\" + text searches by
// title, "/" + text by account in the search window; otherwise the code,
// dots ignored, must be an account of TipoConta ("T": any type). The box
// then shows the account with its dots and the label its title; an unknown
// account empties both.
void ValidateConta(db::Connection& connContab, QLineEdit* txt, QLabel* lbl, const QString& TipoConta,
                   const db::Filter& strClausulaSQL = {}, bool ShowMsg = true);
