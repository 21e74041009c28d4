#pragma once

#include <QList>
#include <QString>
#include <optional>

// One company the session user may open, as the company selection lists it.
struct CompanyListRow {
    QString code;                // Empresas.Codigo
    QString name;                // Descricao
    QString numRegisto;
    QString acessoPrincipal;
    QString acessoIndependente;  // "0" when Null
    bool readOnly = false;       // its database cannot be changed
    int icon = 2;                // 1 to 4, see CompanyIcon
};

// 1 read-only, 2 writable, 3 read-only principal-rights company, 4 writable
// principal-rights company.
int CompanyIcon(bool readOnly, bool principal);

// The companies the session user may open, in code order: all registered
// ones (NumRegisto above 0) when the user's AllDatabases is 1, otherwise
// those that the user's UserDatabases rows grant (GrantNamesCompany).
// nullopt when the list must stay as it was (a message was shown).
// When the user's rows cannot be read nothing is listed.
std::optional<QList<CompanyListRow>> LoadEmpresas();

// The installation-wide transfer and mail settings of the first ConfProcessa
// row into the session (NomeInstalacao, FTPServer, SMTPServer, SMTPLogin,
// SMTPPassword, SMTPFrom); the mail values are emptied first, and an empty
// mail server becomes the installation's default.
void LoadConfProcessa();
