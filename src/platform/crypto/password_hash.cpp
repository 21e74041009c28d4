#include "platform/crypto/password_hash.h"

#include <QByteArray>
#include <mutex>
#include <sodium.h>

namespace crypto {

namespace {

bool ensureSodium()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

// The UTF-8 copy of a password, wiped when it goes out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes()
    {
        if (!m_bytes.isEmpty())
            sodium_memzero(m_bytes.data(), size_t(m_bytes.size()));
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

}  // namespace

QString hashPassword(const QString& password)
{
    if (!ensureSodium())
        return QString();
    SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    if (!ensureSodium())
        return false;
    const QByteArray stored = hash.toLatin1();
    // The verifier reads a NUL-terminated string of at most STRBYTES.
    if (stored.isEmpty() || stored.size() >= qsizetype(crypto_pwhash_STRBYTES) || stored.contains('\0'))
        return false;
    SecretBytes secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

}  // namespace crypto
