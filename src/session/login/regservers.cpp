#include "session/login/regservers.h"

#include "common/ciphers/clscrypblowfish.h"
#include "common/session/installation_settings.h"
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
    } else {
        bool readable = false;
        const QString clear = BlowFishDecryptPwd(stored, QString(), &readable);
        r.password = readable ? clear : QString();
    }
    return r;
}

void GetRegServer(qint16 n, QString& server, qint16& mode, QString& login, QString& password, bool decryptPassword)
{
    const RegServer r = GetRegServer(n, decryptPassword);
    server = r.server;
    mode = r.mode;
    login = r.login;
    password = r.password;
}

void SaveRegServer(qint16 n, const QString& server, qint16 mode, const QString& login, const QString& password,
                   bool passwordEncrypted)
{
    if (server.isEmpty()) {
        QSettings settings;
        settings.beginGroup(QLatin1String(kRegServersSection));
        for (const char* word : {"Server", "ModoAuth", "Login", "Pwd"})
            settings.remove(key(word, n));
        return;
    }
    write("Server", n, server);
    write("ModoAuth", n, QString::number(mode));
    write("Login", n, login);
    write("Pwd", n, passwordEncrypted ? password : BlowFishEncryptPwd(password));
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
