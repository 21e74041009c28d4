#pragma once

#include <QString>
#include <optional>

// Keys of the stored-value formats. They are settings of the installation, not
// constants of the code; each default is the value the suite's stored data was
// written with, so that it stays readable. None of them is ever logged or shown.
namespace installation {

// Settings group and key names, for the administrator who changes them.
inline constexpr auto kCipherGroup = "Cifras";

// Blowfish key of the protected history columns and of the older stored
// passwords ("8391kqzt").
QString legacyBlowfishKey();
// Default Blowfish key of the registered servers' passwords ("BikWunterOsa").
QString serverPasswordKey();
// GOST key of the older passwords stored as raw cipher text ("trapezoidlamb").
QString gostTextKey();
// One-character GOST key of the older passwords stored as hexadecimal text,
// and of a password an earlier version kept in the old settings location.
// No value is documented: empty until the installation sets it, and a reader
// that finds it empty must refuse rather than decipher with another key.
QString gostHexKey();
// Pass phrase of the stored passwords' earlier key ("Walrus.FencepostLadle;"),
// kept only to read values sealed under it.
QString storedPasswordPassPhrase();

// The installation's own key of stored credentials (the registered servers'
// passwords and every value EncryptPwd seals): random, kept in a file that
// only the user can read (0600), made at first use. The file is named by
// "Cifras/FicheiroChave" (by default "Quorvath.chave" beside the settings
// file); workstations that share databases must hold the same file.
QString credentialKeyFile();
// nullopt, with the reason, when the key can be neither read nor made; a
// file that holds no key is never replaced (values sealed under it would be
// lost).
std::optional<QString> credentialKey(QString* error = nullptr);
// Makes the settings file readable by its user only; it holds sealed values.
bool protectSettingsFile();

// Other installation settings (group "Instalacao").
inline constexpr auto kInstallationGroup = "Instalacao";
// PostgreSQL role whose members administer the suite's server ("quorvath_admin").
QString serverAdministrationRole();
// Mail server used when the settings table names none ("localhost").
QString defaultSmtpServer();
// Largest file, in bytes, that the file store writes back out of a stored
// archive (setting in megabytes, "LimiteFicheiroGuardadoMB", 256).
qint64 storedFileLimitBytes();
// Port of the mail server (25).
int smtpPort();
// True refuses a mail server that does not offer STARTTLS (false: TLS when
// offered).
bool smtpRequiresTls();
// Seconds a writer of new payroll movements waits for the movement-number
// lock before it gives up (51).
double movementNumberLockSeconds();
// The statistics department's postal address, telephone and fax, as one
// line, printed at the foot of the staff roster's agreement form (empty until
// the installation sets it).
QString statisticsDepartmentContact();

}  // namespace installation
