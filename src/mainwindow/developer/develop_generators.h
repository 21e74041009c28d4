#pragma once

#include <QList>
#include <QString>
#include <functional>

// The source-text generators of the developer tools window. Each takes the
// rows of the target window's controls (in the list's order) and returns the
// text to append to the clipboard; every line ends in CR LF.
namespace DevelopGenerators {

struct Row {
    QString name;
    bool ticked = false;
};

enum class Database { Config, Empresa };

// Shows a message the way the window does: text, critical icon or none.
using Notify = std::function<void(const QString& text, bool critical)>;

QString rstToCtrl(const QList<Row>& rows, const QString& recordset);   // Command10
QString limpaTudo(const QList<Row>& rows);                             // Command9
QString validateCalls(const QList<Row>& rows);                         // Command11
QString requiredChecks(const QList<Row>& rows);                        // Command12
QString selOnFocus(const QList<Row>& rows);                            // Command5
QString balancoSocialFocus(const QList<Row>& rows);                    // Command14
QString buttonRights(const QList<Row>& rows);                          // Command7
// Command6, on the selected control; empty when it is no button (after the
// message).
QString nextNumberButton(const QString& selected, Database database, const QString& table, const QString& focusControl,
                         const Notify& notify);
QString defaults();                                                    // Command8
QString cellFormulas(const QList<Row>& rows, const Notify& notify);    // Command13

// Command4: which rows a name prefix ticks (case counts; empty ticks all).
bool matchesRadical(const QString& name, const QString& radical);

}  // namespace DevelopGenerators
