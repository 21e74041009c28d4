#pragma once

#include <QString>

// Check digits of Portuguese identification numbers. A character that is no
// digit counts as 0 in the weighted sums.

// Tax number (NIF): exactly nine characters, untrimmed; modulus 11.
bool CheckNIF(const QString& nif);

// Bank account number (NIB): digits only, between 10^17 and 10^21, of one
// of the banks 0007, 0010, 0012, 0018, 0032, 0033, 0035, 0036, 0043, with the
// modulus 97 check number in positions 20 and 21. Any other text is invalid.
bool CheckNIB(const QString& nib);

// Social-security number (NISS): 0 valid, -1 not eleven characters, -2 wrong
// check digit; 0 when either argument is empty. niss loses its surrounding
// spaces.
qint16 CheckNISS(const QString& marcador, QString& niss);
