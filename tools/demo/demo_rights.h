#pragma once

#include "platform/db/serverspec.h"

#include <QString>

namespace demo {

// The base access rights of the installation, made as the administrator makes
// them with "Criação de Acessos Base", when there are none yet: the first
// company opened copies them to its user and the main window opens.
bool createBaseRights(const db::ServerSpec& server, const QString& login, const QString& password,
                      const QString& adminLogin, QString* error);

}  // namespace demo
