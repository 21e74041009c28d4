#pragma once

// The open company's per-user tables kept in step, at each load of the main
// window. Connection failures are shown; any other failure ends the routine
// where it happens, rows already written staying.

// Users: a row (Msg 0, Recepcao 1, DataSys now) for every suite user of
// UserManagement without one; the rows of logins that are no longer users
// are deleted and the agenda items addressed to them become addressed to
// everyone. Logins compare trimmed and without regard to case, for the
// match and for the deletion alike.
void CheckUsers();

// UserAcessos: a row allowing every establishment, department, section and
// employee (the four lists empty, Utilizador the session login) for every
// server login without one. The local administrators groups are left out;
// rows of logins that no longer exist stay.
void CheckUserAcessos();
