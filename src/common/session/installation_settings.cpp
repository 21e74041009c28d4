#include "common/session/installation_settings.h"

#include "platform/crypto/aead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installation {

namespace {

QString read(const char* key, const QString& fallback, const char* group = kCipherGroup)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(group));
    return settings.value(QLatin1String(key), fallback).toString();
}

}  // namespace

QString legacyBlowfishKey() { return read("ChaveHistorico", QStringLiteral("8391kqzt")); }

QString serverPasswordKey() { return read("ChaveServidores", QStringLiteral("BikWunterOsa")); }

QString gostTextKey() { return read("ChaveGostTexto", QStringLiteral("trapezoidlamb")); }

QString gostHexKey() { return read("ChaveGostHex", QString()); }

QString storedPasswordPassPhrase() { return read("FraseSenhasGuardadas", QStringLiteral("Walrus.FencepostLadle;")); }

QString credentialKeyFile()
{
    const QString named = read("FicheiroChave", QString());
    if (!named.isEmpty())
        return named;
    return QFileInfo(QSettings().fileName()).absoluteDir().filePath(QStringLiteral("Quorvath.chave"));
}

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::optional<QString> readKeyFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível ler a chave da instalação (%1): %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    if (!crypto::isRandomKeyText(text)) {
        if (error)
            *error = QStringLiteral("O ficheiro da chave da instalação (%1) não contém uma chave.").arg(path);
        return std::nullopt;
    }
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        file.setPermissions(kOwnerOnly);
    return text;
}

}  // namespace

std::optional<QString> credentialKey(QString* error)
{
    const QString path = credentialKeyFile();
    if (QFileInfo::exists(path))
        return readKeyFile(path, error);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString key = crypto::newRandomKeyText();
    if (key.isEmpty()) {
        if (error)
            *error = QStringLiteral("Não foi possível gerar a chave da instalação.");
        return std::nullopt;
    }
    // Created with its final mode, so that the key is never readable by
    // others, not even for a moment; another process that made it first wins.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            return readKeyFile(path, error);
        if (error)
            *error = QStringLiteral("Não foi possível criar a chave da instalação (%1): %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    const QByteArray bytes = key.toLatin1() + '\n';
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("Não foi possível escrever a chave da instalação (%1).").arg(path);
        return std::nullopt;
    }
    return key;
}

bool protectSettingsFile()
{
    QSettings settings;
    settings.sync();
    const QString path = settings.fileName();
    if (!QFileInfo::exists(path)) {
        const QByteArray name = QFile::encodeName(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return QFile::setPermissions(path, kOwnerOnly);
}

QString serverAdministrationRole()
{
    return read("PapelAdministracao", QStringLiteral("quorvath_admin"), kInstallationGroup);
}

QString defaultSmtpServer() { return read("ServidorSMTP", QStringLiteral("localhost"), kInstallationGroup); }

qint64 storedFileLimitBytes()
{
    bool ok = false;
    const qint64 megabytes = read("LimiteFicheiroGuardadoMB", QStringLiteral("256"), kInstallationGroup).toLongLong(&ok);
    // Outside what a template can be, the default holds.
    return qint64(ok && megabytes > 0 && megabytes <= 1 << 20 ? megabytes : 256) * 1024 * 1024;
}

int smtpPort()
{
    bool ok = false;
    const int port = read("PortaSMTP", QStringLiteral("25"), kInstallationGroup).toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 25;
}

bool smtpRequiresTls()
{
    const QString v = read("SMTPExigeTLS", QStringLiteral("0"), kInstallationGroup).trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

double movementNumberLockSeconds()
{
    bool ok = false;
    const double seconds = read("EsperaNumeroMovimento", QStringLiteral("51"), kInstallationGroup).toDouble(&ok);
    return ok && seconds >= 0 ? seconds : 51.0;
}

QString statisticsDepartmentContact() { return read("ContactoDepartamentoEstatistica", QString(), kInstallationGroup); }

}  // namespace installation
