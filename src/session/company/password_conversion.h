#pragma once

// Rewrites, once per database, the passwords that older versions stored in
// older forms (plain text, the old scrambling, the old Blowfish and GOST
// forms) in the configuration database and in the open company's database
// (BaseDadosEmpresa) into the current stored form. Each database's marker
// (Actualiza.ConvPwd) goes from 0 to 1 in the same transaction as its
// conversion, and only the run that changes it converts. Any failure shows
// its error and rolls both databases back; the caller goes on regardless.
void ConvertStoredPasswords();
