#include "common/ciphers/stored_passwords.h"

#include "common/ciphers/clscrypgost.h"
#include "common/session/installation_settings.h"
#include "platform/crypto/aead.h"

std::optional<QString> EncryptPwd(const QVariant& value)
{
    const QString clear = value.isNull() ? QString() : value.toString();
    return crypto::sealText(clear, installation::storedPasswordPassPhrase());
}

std::optional<QString> DecryptPwd(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return QString();
    const QString text = stored.toString();
    if (text.isEmpty())
        return QString();
    return crypto::openText(text, installation::storedPasswordPassPhrase());
}

QString GostDecryptPwd(const QString& stored)
{
    clsCrypGost gost;
    bool ok = false;
    const QString clear = gost.DecryptString(stored, installation::gostTextKey(), false, &ok);
    return ok ? clear : QString();
}

std::optional<QString> GostDecryptHexPwd(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QString();
    const QString key = installation::gostHexKey();
    if (key.isEmpty())
        return std::nullopt;
    clsCrypGost gost;
    bool ok = false;
    const QString clear = gost.DecryptString(stored, key, true, &ok);
    if (!ok)
        return std::nullopt;
    return clear;
}
