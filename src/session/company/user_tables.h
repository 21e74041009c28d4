#pragma once

// The open company's user tables kept in step with the users that exist
// elsewhere; the main window's load runs both.

// Users: a row for every suite user (UserManagement) that has none, and no
// row for a login that is no suite user any more (its agenda items lose
// their warned user). Logins compare trimmed and without regard to case.
void CheckUsers();

// UserAcessos: every login of the server gets a row allowing everything
// when it has none (the local administrators group left out). Rows of
// logins gone from the server stay.
bool CheckUserAcessos();
