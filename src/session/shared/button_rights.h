#pragma once

#include <QString>

// Whether the user may use a button of a window (its right, under the names
// the window gives them). Shows the refusal, or the connection's failure,
// when not.
bool MayUseButton(const QString& window, const QString& button,
                  const QString& refusal = QStringLiteral("Acesso Negado!"));

// Whether the company may be changed: false, with the locked-company
// message, on a read-only company (or the connection's failure).
bool CompanyNotLocked();

// A button that changes the company's data may run only under its own right
// (window and button as the window names them) and on a company that is not
// read-only. Shows why when it refuses.
bool MayChangeCompany(const QString& window, const QString& button,
                      const QString& refusal = QStringLiteral("Acesso Negado!"));
