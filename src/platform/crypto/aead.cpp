#include "platform/crypto/aead.h"

#include <QByteArray>
#include <array>
#include <mutex>
#include <sodium.h>

namespace crypto {

namespace {

constexpr auto kPrefix = "qv1:";
// Domain separation of the key derivation; not a secret.
constexpr char kPersonal[crypto_generichash_blake2b_PERSONALBYTES] = {'q', 'u', 'o', 'r', 'v', 'a', 't', 'h',
                                                                      '-', 'p', 'w', 'd', '-', 'v', '1', '\0'};

bool ensureSodium()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Wiped when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool deriveKey(const QString& passPhrase, KeyHolder& out)
{
    if (passPhrase.isEmpty() || !ensureSodium())
        return false;
    QByteArray bytes = passPhrase.toUtf8();
    const int rc = crypto_generichash_blake2b_salt_personal(
        out.key.data(), out.key.size(), reinterpret_cast<const unsigned char*>(bytes.constData()),
        static_cast<unsigned long long>(bytes.size()), nullptr, 0, nullptr,
        reinterpret_cast<const unsigned char*>(kPersonal));
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return rc == 0;
}

}  // namespace

std::optional<QString> sealText(const QString& clear, const QString& passPhrase)
{
    KeyHolder k;
    if (!deriveKey(passPhrase, k))
        return std::nullopt;
    QByteArray plain = clear.toUtf8();
    QByteArray out(qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + plain.size()
                             + crypto_aead_xchacha20poly1305_ietf_ABYTES),
                   '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long written = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &written,
        reinterpret_cast<const unsigned char*>(plain.constData()), static_cast<unsigned long long>(plain.size()),
        nullptr, 0, nullptr, nonce, k.key.data());
    if (!plain.isEmpty())
        sodium_memzero(plain.data(), size_t(plain.size()));
    if (rc != 0)
        return std::nullopt;
    out.resize(qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + written));
    return QLatin1String(kPrefix) + QString::fromLatin1(out.toBase64());
}

std::optional<QString> openText(const QString& sealed, const QString& passPhrase)
{
    if (!sealed.startsWith(QLatin1String(kPrefix)))
        return std::nullopt;
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        sealed.mid(int(qstrlen(kPrefix))).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& in = decoded.decoded;
    constexpr qsizetype overhead =
        qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    if (in.size() < overhead)
        return std::nullopt;
    KeyHolder k;
    if (!deriveKey(passPhrase, k))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(in.constData());
    const auto* cipher = nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    const auto cipherLength =
        static_cast<unsigned long long>(in.size() - qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES));
    QByteArray plain(in.size() - overhead, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr,
                                                   cipher, cipherLength, nullptr, 0, nonce, k.key.data())
        != 0)
        return std::nullopt;
    plain.resize(qsizetype(length));
    const QString text = QString::fromUtf8(plain);
    if (!plain.isEmpty())
        sodium_memzero(plain.data(), size_t(plain.size()));
    return text;
}

bool isSealedText(const QString& text) { return text.startsWith(QLatin1String(kPrefix)); }

QString newRandomKeyText()
{
    if (!ensureSodium())
        return QString();
    QByteArray key(qsizetype(crypto_aead_xchacha20poly1305_ietf_KEYBYTES), '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    const QString text = QString::fromLatin1(key.toBase64());
    sodium_memzero(key.data(), size_t(key.size()));
    return text;
}

bool isRandomKeyText(const QString& text)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == qsizetype(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
}

}  // namespace crypto
