#pragma once

#include <QList>
#include <QString>

// The one set of program-wide session values: which server, who, which
// company, the last connection error, the workstation's formats and the
// company's settings. Every window and routine reads them directly. They sit
// with the common utilities because the utility object reads them too.
//
// Each block names where its values come from; later loaders add their own
// blocks below. Every value starts empty, 0 or false unless said otherwise.
struct SessionValues {
    // --- connection and identity (login window, hand-over, updater orders) ---
    QString ServerName;           // a registered server's text (db::ServerSpec)
    bool WindowsAuth = false;
    QString SQLLogin;
    QString SQLPassword;          // held for the run only; never logged or shown
    QString SQLServerVersion;     // engine generation found at login
    QString UserLogin;
    QString UserPassword;         // received on the command line only
    // --- end connection and identity ---

    // --- company (company selection, hand-over) ---
    QString CodEmpresa;
    QString NomeEmpresa;
    QString BaseDadosEmpresa;     // "Tovrana" + CodEmpresa
    // --- end company ---

    // --- last connection error (the open routines) ---
    qint32 LastErrNumber = 0;
    QString LastErrDescription;
    // --- end last connection error ---

    // --- modes ---
    bool HandOverMode = false;
    bool ModoAcessosBase = false;
    qint32 ContaAcessosBase = 0;
    // --- end modes ---

    // --- workstation formats and fixed values (start-up, regional settings) ---
    QString SepDecimal;
    QString SepMilhares;
    QString GrupoDigitos;
    QString FormatoData;
    QString SepData;
    QString SepDataLocal;
    QString SepHora;
    QString SQLWildcard;
    qint16 NumDecPrecisao = 0;
    qint16 NumDecTaxas = 0;
    // --- end workstation formats and fixed values ---

    // --- working period and company labels (main window's load) ---
    QString AnoTrabalho;
    QString MesTrabalho;
    QString CambNac;
    QString CambEuro;
    QString DescTabQuadros;
    QString DescTabQuadrosSing;
    // --- end working period and company labels ---

    // --- installation settings (company selection, from ConfProcessa) ---
    QString NomeInstalacao;
    QString SMTPServer;
    QString SMTPLogin;
    QString SMTPPassword;
    QString SMTPFrom;
    QString FTPServer;
    // --- end installation settings ---

    // --- company settings loaded with the main window ---
    // --- end company settings loaded with the main window ---

    // --- currency units and formula time types (main window's load) ---
    // One record per row of the configuration database's Cambios, in Codigo
    // order; never empty: with no rows it holds one record of empty texts.
    struct UnidadeMoeda {
        QString Codigo;
        QString Abreviatura;
        QString UnidadeSingular;
        QString UnidadePlural;
        QString SubMultiploSingular;
        QString SubMultiploPlural;
    };
    QList<UnidadeMoeda> TabelaUnidades{UnidadeMoeda{}};
    // Time-type letters of the collection formulas, from Configura.
    QString TipoTempR0;
    QString TipoTempRA;
    QString TipoTempR19;
    QString TipoTempR20;
    QString TipoTempR1;
    QString TipoTempR9;
    QString TipoTempR11;
    QString TipoTempR14;
    QString TipoTempR2;
    QString TipoTempR21;
    QString TipoTempR22;
    // --- end currency units and formula time types ---
};

// The run's one set. Tests reset it with `gSession() = SessionValues();`.
SessionValues& gSession();
