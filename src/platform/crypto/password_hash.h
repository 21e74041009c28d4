#pragma once

#include <QString>

namespace crypto {

// Argon2id hash of the password in libsodium's self-describing text form
// (algorithm, cost and salt included). Empty when hashing failed (out of memory).
QString hashPassword(const QString& password);

// True when the password matches a hash made by hashPassword. A malformed
// hash is a mismatch, never an error.
bool verifyPassword(const QString& hash, const QString& password);

}  // namespace crypto
