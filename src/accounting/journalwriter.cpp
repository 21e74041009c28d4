#include "accounting/journalwriter.h"

#include "accounting/accounting_procedures.h"
#include "common/db/accounting_connections.h"
#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "session/company/audit.h"

namespace {

constexpr qint32 kOwnConnectionTimeout = 600;

qint32 fail(const db::DbError& e)
{
    ShowJournalError(e);
    return 0;
}

}  // namespace

qint32 InsertMovDiarioContab(db::Connection& conn, const JournalLine& line, const QString& database)
{
    RegisterAccountingProcedures();
    db::DbError e;
    if (!CheckCasasDecVal(&e))
        return fail(e);
    db::Connection own;
    db::Connection* target = &conn;
    if (!database.isEmpty()) {
        SessionValues& s = gSession();
        // Only an accounting company is ever opened here.
        if (!IsContabDatabaseName(database)) {
            s.LastErrNumber = db::kOpenFailedNumber;
            s.LastErrDescription = QStringLiteral("Base de dados de contabilidade inválida: ") + database;
            return fail(db::DbError::other(s.LastErrNumber, s.LastErrDescription));
        }
        if (!OpenDBConnection(own, s.ServerName, database, s.SQLLogin, s.SQLPassword, kOwnConnectionTimeout,
                              s.LastErrNumber, s.LastErrDescription, 0))
            return fail(db::DbError::other(s.LastErrNumber, s.LastErrDescription));
        own.setStatementTimeout(conn.statementTimeout());
        target = &own;
    }
    QVariantMap params = JournalLineParams(line);
    params.insert(QStringLiteral("@ObservacaoGeral"), line.ObservacaoGeral);
    params.insert(QStringLiteral("@Contribuinte"), line.Contribuinte);
    params.insert(QStringLiteral("@ContaQueGerouIva"), line.ContaQueGerouIva);
    params.insert(QStringLiteral("@ChaveIntegracaoMovReq"), line.ChaveIntegracaoMovReq);
    const db::ProcedureResult r = db::callProcedure(*target, QStringLiteral("InsertMovDiario"), params);
    own.close();
    if (!r.ok)
        return fail(r.error);
    const qint32 key = r.outputs.value(QStringLiteral("@NumRegisto")).toInt();
    if (line.TipoTabela == 0) {
        const QString record = line.Conta + QStringLiteral(" - ") + line.Numero + QStringLiteral(" - ") + line.Diario
                               + QStringLiteral(" - ") + gEDiv().GData(line.Data);
        QString company;
        db::DbError auditError;
        // A connection that cannot be opened has shown its own message.
        if (!InsertLogEntry(QStringLiteral("M"), QStringLiteral("N"), record, QStringLiteral("Movimentos no Diário"),
                            QString(), line.Valor, company, &auditError)
            && auditError)
            ShowJournalError(auditError);
    }
    return key;
}

QVariant GetContabConfiguraValue(const QString& column, bool sncFlag)
{
    const QVariant empty = QStringLiteral("");
    db::Connection conn;
    SessionValues& s = gSession();
    bool usaSnc = sncFlag;
    if (!OpenContabConnection(conn, s.LastErrNumber, s.LastErrDescription, usaSnc, false)) {
        UserPrompt::current().message(QStringLiteral("Ligação ao Ostranel Não Disponível!"), QString(),
                                      UserPrompt::Icon::Critical);
        return empty;
    }
    // Only a column Configura has is read.
    QString name;
    const QStringList columns = conn.dialect().columnNames(conn, QStringLiteral("Configura"));
    for (const QString& c : columns)
        if (c.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            name = c;
    if (name.isEmpty() || !db::Dialect::isValidIdentifier(name))
        return empty;
    db::Recordset rs = conn.query(QStringLiteral("SELECT ") + name
                                  + QStringLiteral(" AS Campo FROM Configura ORDER BY NumRegisto") + conn.dialect().limit(1));
    if (!rs.ok() || rs.eof() || rs.field(QStringLiteral("Campo")).isNull())
        return empty;
    return rs.field(QStringLiteral("Campo")).value();
}
