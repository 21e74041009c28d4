#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The stored form of the credentials the suite keeps for outside services
// (mail, FTP, accounting connections, ...): authenticated encryption under
// the installation's random key (installation::credentialKey). A value is never compared in its stored
// form; nullopt is a failure, which a caller tells apart from an empty text
// and never stores or accepts in place of a password.

// A Null value is taken as the empty text; nullopt when there is no key.
std::optional<QString> EncryptPwd(const QVariant& value);
// Null or an empty stored text (no password kept) gives the empty text. A
// value sealed under the earlier pass phrase still opens, with oldKey set,
// so that the caller seals it again under the installation's key.
std::optional<QString> DecryptPwd(const QVariant& stored, bool* oldKey = nullptr);

// Older values, read only by the one-time conversion. GOST under the
// installation's text key; an empty text gives the empty text, nullopt a
// text that cannot be deciphered.
std::optional<QString> GostDecryptPwd(const QString& stored);
// GOST hexadecimal text under the installation's one-character key; a blank
// text gives the empty text. nullopt when the text cannot be deciphered or
// no key is set.
std::optional<QString> GostDecryptHexPwd(const QString& stored);
