#pragma once

#include <QString>

namespace db {
class Connection;
}

// One value fetched for a caller.

// The employee's name on the caller's company connection; empty when there
// is no such employee or the read fails.
QString GetNomeEmpregado(db::Connection& connEmpresa, const QString& codigo);

// The official code (column strColuna, such as "CodigoOficialQP") of item
// codigo of a code table: of the open company's database when
// baseEmpresa is set, else of the configuration database. The table and
// column must exist there; empty when they do not, when the item has none or
// when the read fails. A database that cannot be opened is shown.
QString GetCodigoOficial(const QString& tabela, const QString& codigo, const QString& coluna, bool baseEmpresa);

// The picture of an official form (a column of ImagensOficiais, such as
// "Modelo10"); empty when there is none. A configuration database that
// cannot be opened is shown and ok is false.
QByteArray ImagemOficial(const QString& nomeImagem, bool* ok = nullptr);
