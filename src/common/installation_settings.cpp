#include "common/installation_settings.h"

#include <QSettings>

namespace installation {

namespace {

QString read(const char* key, const QString& fallback)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kCipherGroup));
    return settings.value(QLatin1String(key), fallback).toString();
}

}  // namespace

QString legacyBlowfishKey() { return read("ChaveHistorico", QStringLiteral("8391kqzt")); }

QString serverPasswordKey() { return read("ChaveServidores", QStringLiteral("BikWunterOsa")); }

QString gostTextKey() { return read("ChaveGostTexto", QStringLiteral("trapezoidlamb")); }

QString gostHexKey() { return read("ChaveGostHex", QString()); }

}  // namespace installation
