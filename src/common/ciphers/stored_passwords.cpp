#include "common/ciphers/stored_passwords.h"

#include "common/ciphers/clscrypgost.h"
#include "common/session/installation_settings.h"
#include "platform/crypto/aead.h"

std::optional<QString> EncryptPwd(const QVariant& value)
{
    const std::optional<QString> key = installation::credentialKey();
    if (!key)
        return std::nullopt;
    const QString clear = value.isNull() ? QString() : value.toString();
    return crypto::sealText(clear, *key);
}

std::optional<QString> DecryptPwd(const QVariant& stored, bool* oldKey)
{
    if (oldKey)
        *oldKey = false;
    if (stored.isNull() || !stored.isValid())
        return QString();
    const QString text = stored.toString();
    if (text.isEmpty())
        return QString();
    if (const std::optional<QString> key = installation::credentialKey())
        if (std::optional<QString> clear = crypto::openText(text, *key))
            return clear;
    std::optional<QString> clear = crypto::openText(text, installation::storedPasswordPassPhrase());
    if (clear && oldKey)
        *oldKey = true;
    return clear;
}

std::optional<QString> GostDecryptPwd(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    clsCrypGost gost;
    bool ok = false;
    const QString clear = gost.DecryptString(stored, installation::gostTextKey(), false, &ok);
    if (!ok)
        return std::nullopt;
    return clear;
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
