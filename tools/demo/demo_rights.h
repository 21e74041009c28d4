#pragma once

#include "platform/db/serverspec.h"

#include <QString>

namespace demo {

// The base access rights of the installation, made as the administrator makes
// them with "Criação de Acessos Base" when there are none yet, and copied to
// the administrator in the demo company as the company selection copies them:
// the company opens straight to the main window, with its menus allowed.
bool createBaseRights(const db::ServerSpec& server, const QString& login, const QString& password,
                      const QString& adminLogin, const QString& companyCode, QString* error);

}  // namespace demo
