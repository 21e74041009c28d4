#include "common/ciphers/clscrypblowfish.h"
#include "common/ediv.h"
#include "common/session/installation_settings.h"

QString EDiv::OLD_Encrypt(const QString& Frase) const
{
    QByteArray bytes = clsCrypBlowfish::toAnsi(Frase);
    for (char& ch : bytes) {
        const uchar c = uchar(ch);
        ch = char(((c & 15) ^ 15) << 4 | ((c >> 4) ^ 15));
    }
    return clsCrypBlowfish::fromAnsi(bytes);
}

QString EDiv::OLD_Decrypt(const QString& Frase) const { return OLD_Encrypt(Frase); }

QString EDiv::OLD_BlowFishEncrypt(const QString& ToCrypt) const
{
    if (ToCrypt.trimmed().isEmpty())
        return QString();
    clsCrypBlowfish cipher;
    return cipher.EncryptString(ToCrypt, installation::legacyBlowfishKey(), true);
}

QString EDiv::OLD_BlowFishDecrypt(const QString& toDecrypt, bool* ok) const
{
    if (ok)
        *ok = true;
    if (toDecrypt.trimmed().isEmpty())
        return QString();
    clsCrypBlowfish cipher;
    return cipher.DecryptString(toDecrypt, installation::legacyBlowfishKey(), true, ok);
}
