#pragma once

// Registers the configuration database's rights procedures
// (GetAcessoPrincipal, GetAcessoIndependente, VerSeExisteCopiaAcessosBase)
// with the procedure call point; safe to call more than once.
void registerRightsProcedures();
