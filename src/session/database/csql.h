#pragma once

#include "common/db/connections.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTreeWidget;

// The generation text kept in SQLServerVersion: the engine and its major
// version, "sqlite-3" or "postgresql-15". It is informational: the engine
// itself follows from the server text.
QString ServerGeneration(db::Connection& openConnection);

// The generation of a server as seen with these credentials and the
// session's WindowsAuth (see ServerGeneration); empty when it cannot be
// reached. Each attempt may take up to 30 seconds.
QString DetectSQLServerVersion(const QString& server, const QString& login, const QString& password);

// Whether the report windows must refuse changes to dbName.
bool IsDBReadOnly(db::Connection& conn, const QString& dbName);

// The database object: one instance for the run, holding no state.
class CSql {
public:
    // Opens connServer on database dDataBase of Server. lngTimeOut (seconds,
    // 0 = no limit) is both the open and the statement time-out. On failure
    // errCode and ErrDescription receive the error and nothing is shown.
    bool CreateDBConnection(db::Connection& connServer, const QString& Server, const QString& dDataBase,
                            const QString& Uid, const QString& Pwd, qint32 lngTimeOut, qint32& errCode,
                            QString& ErrDescription, qint16 TipoAut = 0);

    // True when the user may not change DBName on the server of connActiva
    // (SQLite: its file is read-only; PostgreSQL: the role lacks INSERT or
    // UPDATE on its tables). False whenever it cannot be told.
    bool CheckForReadOnly(db::Connection& connActiva, const QString& DBName);

    // The major version of the engine behind connActiva; 0 when unknown.
    qint16 GetSQLServerVersion(db::Connection& connActiva);

    // --- logins, database users and roles (csql_logins.cpp) ---
    // Database names must be a suite database of the server (checked against
    // its catalogue) and logins a login of the server; a name that is not
    // gets the answer of a failed step. SQLite has no logins: the members
    // that give, take or change them fail there with an error that says so.

    // Whether the session's SQL login administers the server (the server
    // connection opens with the session's credentials; a failed open leaves
    // its error in LastErrNumber and LastErrDescription).
    bool ValidarLoginSysAdmin(const QString& Uid_NaoUsado = QString(), const QString& Pwd_NaoUsado = QString());
    bool SQL_CheckLoginSysAdmin(db::Connection& connActiva);
    // The connection's login; ByRefAccountName receives the account it runs
    // under (the same login: the engines keep no separate Windows accounts).
    QString SQL_GetLoginName(db::Connection& connActiva, QString& ByRefAccountName);
    // Whether a connection with this login and password opens on DBName.
    bool ValidateLogin(const QString& Uid, const QString& Pwd, const QString& DBName, bool ShowMsg);
    // Whether DBName exists, in any letter case. An unreachable server gives
    // false with ByRefNaoSeSabe true; a missing database false with it false.
    bool CheckDatabase(const QString& DBName, bool& ByRefNaoSeSabe);
    // More than two client sessions of the login on the server.
    bool isLoggedOn(const QString& Uid, QString& RetInfo);
    // A blank oldPWD sets the login's password; otherwise oldPWD must open a
    // connection as that login (UseLoginName) or as the session's own login.
    bool ChangePassword(const QString& Uid, const QString& oldPWD, const QString& newPWD, bool UseLoginName);
    // One row per suite user: (login in lower case, AllDatabases).
    struct UserRow {
        QString login;
        qint16 allDatabases = 0;
    };
    // False, with the message shown, when the configuration database fails.
    bool LoadUsers(QList<UserRow>& users);
    // The users in a list view (csql_logins_widgets.cpp).
    bool LoadUsersToListView(QTreeWidget* lvwList);
    // True only when every step was done.
    bool GrantAcess(const QString& DBName, const QString& Uid);
    bool RevokeAccess(const QString& DBName, const QString& Uid);
    bool DropUserFromDB(const QString& DBName, const QString& Uid);
    bool CheckUserInDB(const QString& DBName, const QString& Uid);
    // Takes the login out of every suite database, handing the databases it
    // owns to the session's administrator login; Info receives each name.
    bool DeleteUserFromAllDatabases(const QString& Uid, const std::function<void(const QString&)>& Info = {});
    // Runs a statement written by the calling code on DBName; false, with the
    // error shown, when it fails. Rows it gives are not kept.
    bool ExecutaSQL(const QString& DBName, const QString& strSQL);
    // The role names of the original server, by index; empty for any other.
    static QString DatabaseRoleName(qint32 index);
    static QString ServerRoleName(qint32 index);
    // --- end logins, database users and roles ---

    // --- table locks (csql_locks.cpp) ---
    // A lock on a table of the open company that every workstation sees. It
    // lasts until DesActivaLock or the end of the program.
    bool ActivaLock(const QString& strTabela);
    void DesActivaLock(const QString& strTabela);
    // True when nobody holds the lock.
    bool SQLCheckLock(const QString& strTable);
    // --- end table locks ---

    // --- database creation, backup, restore and maintenance (csql_admin.cpp) ---
    // rtfScript: the script's text, run batch by batch; empty runs none.
    bool CreateDatabase(const QString& DBName, const QString& rtfScript, const QString& Codigo,
                        const QString& Descricao, qint16 AcessoPrincipal, qint16 AcessoIndependente);
    bool DeleteDatabase(const QString& DBName, const QString& Codigo);
    void VerificaBaseDados(const QString& DBName);
    // Raised before each table of VerificaBaseDados is maintained.
    std::function<void(QString& tableName)> VerificaBaseDadosTableName;
    // The copy goes to BackupFolder + "Back" + the database name + ".dat".
    void BackUpDatabase(const QString& strServer, const QString& strDatabase, const QString& strUid,
                        const QString& strPwd);
    // Reads strPath + "Back" + the database name + ".dat".
    void RestoreSQLDatabase(const QString& strServer, const QString& strDatabase, const QString& strUid,
                            const QString& strPwd, const QString& strPath);
    // The folder of a database's copies, ending with the separator.
    static QString BackupFolder(const db::ServerSpec& server, const QString& database);
    bool ChangeDatabaseOwner(db::Connection& connToDataBase, const QString& strDbName, const QString& LoginName,
                             const QString& NewOwner);
    bool TrySingleUserMode(db::Connection& connConnection, const QString& DBName, qint32& ErrorCode,
                           QString& ErrorDescription);
    bool SetSingleUserMode(db::Connection& connConnection, const QString& DBName, bool Setting, qint32& ErrorCode,
                           QString& ErrorDescription);
    void KillAllProcessesInCurrentMachine(const QString& DatabaseName);
    void SetInfoInSelEmpresas(const QString& strMessage);
    // --- end database creation, backup, restore and maintenance ---

    // --- schema checks and changes (csql_schema.cpp) ---
    // Names come from the calling code and are checked before use; type texts
    // are written in the original server's terms ("nvarchar (10) NULL ").
    bool SQLCheckField(db::Connection& conn, const QString& strTable, const QString& strField);
    bool SQLCheckTable(db::Connection& conn, const QString& strTable);
    bool SQLCheckIndex(db::Connection& conn, const QString& strTable, const QString& strIndexName);
    bool SQLCreateTable(db::Connection& conn, const QString& strTable);
    bool SQLAddField(db::Connection& conn, const QString& strTable, const QString& strField, const QString& strTypes);
    bool SQLChangeField(db::Connection& conn, const QString& strTable, const QString& strField,
                        const QString& strTypes);
    bool SQLDropField(db::Connection& connActiva, const QString& Table, const QString& Column, qint32& ErrC,
                      QString& ErrD);
    bool SQLCreateIndex(db::Connection& conn, const QString& strName, const QString& strTable,
                        const QString& strFields, bool blnUnique);
    // --- end schema checks and changes ---

    // --- structure duplication, scripts and stored procedures (csql_scripts.cpp) ---
    // The statement that creates strDestinTable with strTable's columns; a
    // name beginning "#" gives a temporary table of the connection that runs
    // it. Empty when the connection or the table fails.
    QString DuplicateStructure(const QString& strServer, const QString& strLogin, const QString& strPwd,
                               const QString& strDatabase, const QString& strTable, const QString& strDestinTable);
    // The field names joined by strFieldSep, leaving out the names listed
    // (as whole words, any case) in ExcludeFields.
    QString CreateFieldList(const db::Recordset& rstRecordset, const QString& strFieldSep,
                            const QString& ExcludeFields);
    // Runs the script on DBName in one transaction, batch by batch.
    bool RunScript(const QString& DBName, const QString& rtfScript);
    // Replaces the objects the script creates (each piece from its "create"),
    // all in one transaction: false, with the error and nothing changed, when
    // any drop or create fails.
    bool CreateStoredProcedures(db::Connection& connActiva, const QString& strToCreate, db::DbError* error = nullptr);
    bool OLD_CreateStoredProcedures(const QString& DBName, const QString& rtfScript);
    // --- end structure duplication, scripts and stored procedures ---
};

// The batches of a script: the text between lines that hold only "GO" (any
// case, blanks around it allowed), each without blank batches.
QStringList SplitScriptBatches(const QString& script);
// The statements of one batch, split at ";" outside texts, quoted names,
// comments and bodies.
QStringList SplitScriptStatements(const QString& batch);
// Runs a script's statements on conn in one transaction: all or nothing.
bool RunScriptBatches(db::Connection& conn, const QString& script, db::DbError* error = nullptr);

// What the company selection window shows for the long database operations:
// its message line and its progress bar. The window installs them; until
// then nothing is shown.
struct SelEmpresasFeedback {
    std::function<void(const QString& text, bool visible)> message;
    std::function<void(int value, int minimum, int maximum, bool visible)> progress;
    static SelEmpresasFeedback& current();
};

CSql& gCSql();
