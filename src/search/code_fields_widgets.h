#pragma once

#include "common/lists/code_fields.h"

class QLabel;
class QLineEdit;

// Checks the code typed in a code field against its table when the field is
// left: the row's code into the field and its description into the label
// (which may be null); a "\" in the field opens the search with the text
// after it. A code that does not exist empties the field and the label (with
// a message when the table asks for one) and gives the field the focus back.
void ValidateCodigoTabela(CodigoTabela& tabela, db::Connection& conn, QLineEdit* campo, QLabel* descricao);
