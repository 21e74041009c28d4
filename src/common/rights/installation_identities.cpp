#include "common/rights/installation_identities.h"

#include "common/rights/same_identity.h"
#include "common/session/session_values.h"

#include <QCryptographicHash>
#include <QSettings>
#include <optional>

namespace {

std::optional<InstallationIdentities>& cached()
{
    static std::optional<InstallationIdentities> value;
    return value;
}

}  // namespace

InstallationIdentities InstallationIdentities::fromSettings()
{
    InstallationIdentities ids;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Instalacao"));
    ids.serverAdministrator = settings.value(QStringLiteral("AdministradorServidor"), ids.serverAdministrator).toString();
    ids.builtInAdministrator = settings.value(QStringLiteral("AdministradorInterno"), ids.builtInAdministrator).toString();
    ids.maintenanceLogin = settings.value(QStringLiteral("UtilizadorManutencao")).toString();
    ids.maintenancePasswordDigests = settings.value(QStringLiteral("SenhasManutencaoSHA256")).toStringList();
    return ids;
}

const InstallationIdentities& InstallationIdentities::current()
{
    if (!cached())
        cached() = fromSettings();
    return *cached();
}

void InstallationIdentities::set(const InstallationIdentities& identities) { cached() = identities; }

bool InstallationIdentities::isAdministrator(const QString& login) const
{
    return (!serverAdministrator.isEmpty() && SameLogin(login, serverAdministrator))
           || (!builtInAdministrator.isEmpty() && SameLogin(login, builtInAdministrator));
}

bool InstallationIdentities::isMaintenance(const QString& login, const QString& password) const
{
    if (maintenanceLogin.isEmpty() || !SameLogin(login, maintenanceLogin))
        return false;
    const QString digest = passwordDigest(password.toLower());
    for (const QString& d : maintenancePasswordDigests)
        if (d.compare(digest, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString InstallationIdentities::passwordDigest(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsUtilizadorManutencao()
{
    return InstallationIdentities::current().isMaintenance(gSession().UserLogin, gSession().UserPassword);
}
