#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What the rights editor does to the rights table (acessos), apart from the
// window: the tree of one login's rights in one company, and its save.

// One row of the rights table, as the editor reads it.
struct AccessRow {
    QString chave;
    QString form;
    QString caption;
    QString ctrlcap;
    QVariant value;
};

// A node of the rights tree, in the order the rows add them.
struct AccessNode {
    enum class Kind { Application, OtherApplication, Window, Button };
    Kind kind = Kind::Application;
    QString key;      // the row's chave
    QString text;
    bool checked = false;
    int parent = -1;  // position of the parent node; -1 for a root
};

// A button whose caption, trimmed and in upper case, begins with "FECHA",
// "CANCEL", "VOLTA" or "SAI" closes its window and has no right of its own.
bool IsCloseTypeCaption(const QString& ctrlcap);

// The tree of rows read in the order of form, then chave: the first row is
// the application (its box is `applicationAllowed`), a row whose key does
// not begin with the current application's starts another application, a
// row with another form and caption is a window under the current
// application, and the rest are buttons of the current window. Close-type
// rows, rows whose key is already in the tree and buttons of a window that
// is not shown are left out.
QList<AccessNode> BuildAccessTree(const QList<AccessRow>& rows, bool applicationAllowed);

// Reads the login's rows in the company; when it has none, gives it the
// base rights first (AccCopiaAcessosBase, only when none exist). False
// when there are still no rows. A read that fails ends with the rows read.
bool ReadAccessRows(db::Connection& config, const QString& login, const QString& company, QList<AccessRow>& rows);

// The tree as the editor shows it on loading: the rows read, the
// application's box from AccCheckUtilizApp.
bool LoadAccessTree(db::Connection& config, const QString& login, const QString& company, QList<AccessNode>& nodes);

// Writes 1 or 0 into Value of every node's row of the login and company,
// all or nothing; the login "00" is never written. False with the error
// when a statement fails (nothing is then written).
bool SaveAccessValues(db::Connection& config, const QString& login, const QString& company,
                      const QList<QPair<QString, bool>>& states, db::DbError* error);

// "Actualizar Opções de Acesso": the base rights the login lacks are added
// and the captions of those it has brought up to date, then the audit entry.
void RefreshAccessesFromBase(db::Connection& config, const QString& login, const QString& company,
                             const QString& windowCaption);

// Rights are edited, and the base rights created, only by the installation's
// administrators (the logins every rights check admits).
bool SessionUserIsAdministrator();
