#include "session/login/regservers.h"

#include "common/ciphers/clscrypblowfish.h"
#include "common/session/installation_settings.h"
#include "platform/crypto/aead.h"
#include "platform/db/connection.h"
#include "common/session/settings_store.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString key(const char* word, qint16 n) { return QLatin1String(word) + QString::number(n); }

QString read(const char* word, qint16 n)
{
    return GetSettingApp(QString(), QLatin1String(kRegServersSection), key(word, n), QString());
}

void write(const char* word, qint16 n, const QString& value)
{
    SaveSettingApp(QString(), QLatin1String(kRegServersSection), key(word, n), value);
}

}  // namespace

RegServer GetRegServer(qint16 n, bool decryptPassword)
{
    RegServer r;
    r.server = read("Server", n);
    bool ok = false;
    const int mode = read("ModoAuth", n).trimmed().toInt(&ok);
    r.mode = ok ? qint16(mode) : qint16(0);
    r.login = read("Login", n);
    const QString stored = read("Pwd", n);
    if (!decryptPassword) {
        r.password = stored;
        return r;
    }
    bool old = false;
    const std::optional<QString> clear = OpenServerPassword(stored, &old);
    r.password = clear.value_or(QString());
    // A password kept under an earlier key is kept again under the
    // installation's own.
    if (clear && old && !r.server.isEmpty())
        if (const std::optional<QString> sealed = SealServerPassword(*clear))
            write("Pwd", n, *sealed);
    return r;
}

std::optional<QString> SealServerPassword(const QString& clear)
{
    if (clear.trimmed().isEmpty())
        return QString();
    const std::optional<QString> key = installation::credentialKey();
    if (!key || !installation::protectSettingsFile())
        return std::nullopt;
    return crypto::sealText(clear, *key);
}

std::optional<QString> OpenServerPassword(const QString& stored, bool* oldKey)
{
    if (oldKey)
        *oldKey = false;
    if (stored.isEmpty())
        return QString();
    if (crypto::isSealedText(stored)) {
        const std::optional<QString> key = installation::credentialKey();
        if (!key)
            return std::nullopt;
        return crypto::openText(stored, *key);
    }
    bool readable = false;
    const QString clear = BlowFishDecryptPwd(stored, QString(), &readable);
    if (!readable)
        return std::nullopt;
    if (oldKey)
        *oldKey = true;
    return clear;
}

void GetRegServer(qint16 n, QString& server, qint16& mode, QString& login, QString& password, bool decryptPassword)
{
    const RegServer r = GetRegServer(n, decryptPassword);
    server = r.server;
    mode = r.mode;
    login = r.login;
    password = r.password;
}

bool SaveRegServer(qint16 n, const QString& server, qint16 mode, const QString& login, const QString& password,
                   bool passwordEncrypted)
{
    if (server.isEmpty()) {
        QSettings settings;
        settings.beginGroup(QLatin1String(kRegServersSection));
        for (const char* word : {"Server", "ModoAuth", "Login", "Pwd"})
            settings.remove(key(word, n));
        return true;
    }
    std::optional<QString> stored = passwordEncrypted ? std::optional<QString>(password) : SealServerPassword(password);
    if (!stored)
        return false;
    // The file holds a sealed password from now on.
    if (!stored->isEmpty() && !installation::protectSettingsFile())
        return false;
    write("Server", n, server);
    write("ModoAuth", n, QString::number(mode));
    write("Login", n, login);
    write("Pwd", n, *stored);
    return true;
}

QString BlowFishEncryptPwd(const QString& text, const QString& key)
{
    if (text.trimmed().isEmpty())
        return QString();
    clsCrypBlowfish blowfish;
    return blowfish.EncryptString(text, key.isEmpty() ? installation::serverPasswordKey() : key, true);
}

QString BlowFishDecryptPwd(const QString& text, const QString& key, bool* ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return QString();
    const QString k = key.isEmpty() ? installation::serverPasswordKey() : key;
    if (k.isEmpty()) {
        if (ok)
            *ok = false;
        return QString();
    }
    clsCrypBlowfish blowfish;
    bool sound = false;
    const QString clear = blowfish.DecryptString(text, k, true, &sound);
    if (ok)
        *ok = sound;
    return sound ? clear : QString();
}

bool RegisterDataFolderAsServer(const QString& folder)
{
    const db::ServerSpec spec = db::ServerSpec::sqlite(folder);
    if (folder.isEmpty() || !QFileInfo::exists(db::Connection::sqliteFile(spec, QLatin1String(db::kConfigDatabase))))
        return false;
    for (qint16 n = 1; n <= kMaxRegServers; ++n)
        if (!GetRegServer(n, false).server.isEmpty())
            return false;
    SaveRegServer(1, spec.toString(), 1, QString(), QString(), false);
    return true;
}
