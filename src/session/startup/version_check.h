#pragma once

#include <QString>

// Result codes of CheckVersaoBD.
inline constexpr qint16 kVersionEqual = 1;
inline constexpr qint16 kVersionMissing = 0;
inline constexpr qint16 kVersionDatabaseOlder = -1;
inline constexpr qint16 kVersionProgramOlder = -2;

// Compares the program's version text with the one stored in the company
// database "Tovrana" + company (Actualiza), or in the configuration
// database when the company is empty (Actualiza, else ConfProcessa), as
// texts. True only when they are equal; `code` receives 1, 0 (nothing
// stored), -1 (the database must be updated) or -2 (the program is
// outdated), and is left alone when the database cannot be opened (whose
// error is always shown). The other messages only when not silent.
bool CheckVersaoBD(const QString& company, bool mainModuleWording, bool silent, qint16& code);

// Asks the suite's updater whether an update of this program (programUpdate),
// of the updater's client (clientUpdate) or, with neither, of the support
// tool is waiting, and lets it start; ends the program when the started
// update requires it. Without an updater nothing happens.
void CheckActualizacoes(bool programUpdate, bool clientUpdate);
