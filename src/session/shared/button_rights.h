#pragma once

#include <QString>

// A button that changes the company's data may run only under its own right
// (window and button as the window names them) and on a company that is not
// read-only. Shows why when it refuses.
bool MayChangeCompany(const QString& window, const QString& button);
