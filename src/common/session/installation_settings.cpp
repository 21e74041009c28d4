#include "common/session/installation_settings.h"

#include <QSettings>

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

QString serverAdministrationRole()
{
    return read("PapelAdministracao", QStringLiteral("quorvath_admin"), kInstallationGroup);
}

QString defaultSmtpServer() { return read("ServidorSMTP", QStringLiteral("localhost"), kInstallationGroup); }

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

}  // namespace installation
