#pragma once

// Registers the absence object's procedures: GetParametrosFalta
// (configuration database) and InsertMovRec_Faltas (company database).
void RegisterAbsenceProcedures();
