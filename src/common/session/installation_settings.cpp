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

double movementNumberLockSeconds()
{
    bool ok = false;
    const double seconds = read("EsperaNumeroMovimento", QStringLiteral("51"), kInstallationGroup).toDouble(&ok);
    return ok && seconds >= 0 ? seconds : 51.0;
}

QString statisticsDepartmentContact() { return read("ContactoDepartamentoEstatistica", QString(), kInstallationGroup); }

}  // namespace installation
