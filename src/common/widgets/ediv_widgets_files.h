#pragma once

#include "common/db/rowcondition.h"

class QLabel;

namespace db {
class Connection;
}

// Shows the picture stored in a binary column (the first row the condition
// picks) in a picture control. The control is cleared first and stays without
// picture when there is no row, the column is empty or its bytes are no
// picture the loader reads; nothing is shown to the user in any case.
void GetImagemFromTable(QLabel* ctrlPicture, db::Connection& connDb, const QString& strTable, const QString& strField,
                        const RowFilter& sqlWHERE);
