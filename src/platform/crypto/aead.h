#pragma once

#include <QString>
#include <optional>

namespace crypto {

// Authenticated encryption of short secrets kept in tables and settings
// (credentials of outside services): XChaCha20-Poly1305 under a key derived
// from a pass phrase, a fresh random nonce per value, written as printable
// text. The pass phrase comes from the installation's settings; an empty one
// is refused. nullopt means failure, never an empty secret.
std::optional<QString> sealText(const QString& clear, const QString& passPhrase);

// The clear text of a value sealText made under the same pass phrase;
// nullopt for anything else (other pass phrase, damaged or foreign text).
std::optional<QString> openText(const QString& sealed, const QString& passPhrase);

// Whether a text has sealText's form (it may still not open).
bool isSealedText(const QString& text);

// A fresh random key (256 bits) written as printable text, to be kept in a
// private file and handed to sealText/openText as their pass phrase;
// empty when no random source is available.
QString newRandomKeyText();
// Whether a text has the form newRandomKeyText gives.
bool isRandomKeyText(const QString& text);

}  // namespace crypto
