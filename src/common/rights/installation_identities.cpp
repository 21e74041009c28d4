#include "common/rights/installation_identities.h"

#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "platform/crypto/password_hash.h"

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
    ids.maintenancePasswordHashes = settings.value(QStringLiteral("SenhasManutencao")).toStringList();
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
    const QString lower = password.toLower();
    for (const QString& h : maintenancePasswordHashes)
        if (crypto::verifyPassword(h, lower))
            return true;
    const QString digest = passwordDigest(lower);
    for (const QString& d : maintenancePasswordDigests)
        if (d.compare(digest, Qt::CaseInsensitive) == 0) {
            const QString found = d;  // the list may change under it
            upgradeDigest(found, lower);
            return true;
        }
    return false;
}

void InstallationIdentities::upgradeDigest(const QString& digest, const QString& lowerPassword)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Instalacao"));
    QStringList digests = settings.value(QStringLiteral("SenhasManutencaoSHA256")).toStringList();
    if (!digests.removeOne(digest))
        return;
    const QString hash = passwordHash(lowerPassword);
    if (hash.isEmpty())
        return;
    QStringList hashes = settings.value(QStringLiteral("SenhasManutencao")).toStringList();
    hashes << hash;
    settings.setValue(QStringLiteral("SenhasManutencao"), hashes);
    if (digests.isEmpty())
        settings.remove(QStringLiteral("SenhasManutencaoSHA256"));
    else
        settings.setValue(QStringLiteral("SenhasManutencaoSHA256"), digests);
    if (cached()) {
        cached()->maintenancePasswordDigests.removeOne(digest);
        cached()->maintenancePasswordHashes << hash;
    }
}

QString InstallationIdentities::passwordHash(const QString& password) { return crypto::hashPassword(password); }

QString InstallationIdentities::passwordDigest(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsUtilizadorManutencao()
{
    return InstallationIdentities::current().isMaintenance(gSession().UserLogin, gSession().UserPassword);
}
