#pragma once

#include <QString>
#include <QStringList>

// The identities an installation names in its settings (group "Instalacao"):
// the two administrator logins that pass every rights check, and the maker's
// maintenance login, which is off unless the installation names it. The
// maintenance passwords are kept only as Argon2id strings of the lower-cased
// password ("SenhasManutencao"); SHA-256 digests that an earlier version
// kept ("SenhasManutencaoSHA256") still match, and a match replaces the
// digest by an Argon2id string in the settings.
struct InstallationIdentities {
    QString serverAdministrator = QStringLiteral("sa");
    QString builtInAdministrator = QStringLiteral("ADMIN");
    QString maintenanceLogin;
    QStringList maintenancePasswordHashes;
    QStringList maintenancePasswordDigests;

    // Read from the settings on first use.
    static const InstallationIdentities& current();
    // Replaces what current() gives (start-up after a settings change, tests).
    static void set(const InstallationIdentities& identities);
    static InstallationIdentities fromSettings();

    // The one rule of the same login (SameLogin).
    bool isAdministrator(const QString& login) const;
    bool isMaintenance(const QString& login, const QString& password) const;

    static QString passwordDigest(const QString& password);
    // The stored form of a maintenance password.
    static QString passwordHash(const QString& password);

private:
    static void upgradeDigest(const QString& digest, const QString& lowerPassword);
};

// True when the session belongs to the maker's maintenance login.
bool IsUtilizadorManutencao();
