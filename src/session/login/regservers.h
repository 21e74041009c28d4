#pragma once

#include <QString>
#include <optional>

// The workstation's registered servers, entries 1 to kMaxRegServers of the
// settings section "RegServers": "Server"+n (the entry exists when not
// empty), "ModoAuth"+n (0 the server's own login, 1 integrated), "Login"+n
// and "Pwd"+n (the server password sealed under the installation's key;
// older entries hold hexadecimal Blowfish text, read and sealed again).
inline constexpr qint16 kMaxRegServers = 100;

struct RegServer {
    QString server;
    qint16 mode = 0;
    QString login;
    QString password;
};

// Reads entry n; the password is deciphered when asked, else the stored
// text. A value that cannot be read keeps its default; a password that
// cannot be deciphered reads as empty; one kept in the older form is
// written back sealed.
RegServer GetRegServer(qint16 n, bool decryptPassword);
void GetRegServer(qint16 n, QString& server, qint16& mode, QString& login, QString& password, bool decryptPassword);

// Writes entry n, or deletes it when the server is empty. The password is
// written as given when already sealed, else sealed first; false, writing
// nothing, when it cannot be sealed. The settings file becomes 0600.
bool SaveRegServer(qint16 n, const QString& server, qint16 mode, const QString& login, const QString& password,
                   bool passwordEncrypted);

// The stored form of a registered server's password: sealed under the
// installation's key (installation::credentialKey); an empty password is
// kept empty. nullopt when there is no key.
std::optional<QString> SealServerPassword(const QString& clear);
// The clear password of a stored one, sealed or in the older Blowfish form
// (then oldKey is set); nullopt when it cannot be read.
std::optional<QString> OpenServerPassword(const QString& stored, bool* oldKey = nullptr);

// The older stored form, kept to read what earlier versions wrote: Blowfish
// hexadecimal text under the key, or the installation's default
// key for an empty key. A blank text gives an empty result.
QString BlowFishEncryptPwd(const QString& text, const QString& key = QString());
// An empty text gives an empty result; ok is false when the text is not such
// a value (or there is no key to read it with).
QString BlowFishDecryptPwd(const QString& text, const QString& key = QString(), bool* ok = nullptr);

// A workstation without registered servers gets the SQLite data folder
// (one that holds a configuration database) as its entry 1, with the
// workstation's own account; true when it was registered.
bool RegisterDataFolderAsServer(const QString& folder);

// The section and the workstation values the login keeps beside the entries.
inline constexpr auto kRegServersSection = "RegServers";
inline constexpr auto kServersSection = "Servers";
