#include "accounting/tempjournal.h"

#include "accounting/accounting_procedures.h"
#include "common/lists/code_fields.h"
#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"

#include <QDateTime>

namespace {

// Columns in the journal's order; NumRegisto counts from 1.
const char* const kColumns[] = {
    "NumRegisto {IDENTITY}",
    "Contacp {TEXT} NOT NULL",
    "Contasp {TEXT} NOT NULL",
    "Numero {TEXT} NULL",
    "Descricao {TEXT} NULL",
    "Valor {MONEY} NOT NULL",
    "Afecta {TEXT} NOT NULL",
    "Data {TEXT} NULL",
    "Diario {TEXT} NULL",
    "CCusto {TEXT} NULL",
    "CodIva {TEXT} NULL",
    "ValIva {MONEY} NOT NULL",
    "TaxaIva {MONEY} NULL",
    "ValRecap {MONEY} NOT NULL",
    "SinalRecap {SMALLINT} NOT NULL",
    "Sinal {SMALLINT} NOT NULL",
    "Integracao {SMALLINT} NOT NULL",
    "DataIntegracao {TEXT} NULL",
    "Reflete {SMALLINT} NOT NULL",
    "Ligacao {TEXT} NULL",
    "Utilizador {TEXT} NOT NULL",
    "DataSys {DATETIME} NULL",
    "DescricaoContra {TEXT} NULL",
    "Contribuinte {TEXT} NULL",
    "Conferido {SMALLINT} NULL",
    "Empregado {TEXT} NULL",
    "NomeEmpregado {TEXT} NULL",
};

QString tableName(const db::Connection& conn) { return conn.dialect().tempTableName(QStringLiteral("MovDiario")); }

db::DbError noWindow()
{
    return db::DbError::other(50000, QStringLiteral("A janela de reflexões não está disponível."));
}

// The account's reflection window, prepared silently; nullptr (and 0 for the
// caller) when the account has no template or a step failed.
std::unique_ptr<ReflectionWindow> prepareReflection(db::Connection& conn, const QString& conta,
                                                    const QString& numero, const QString& descricao, Currency valor,
                                                    const QString& diario, const QString& data, const QString& afecta,
                                                    qint16 integracao, db::DbError* error)
{
    db::DbError e;
    if (CheckReflexConta(conn, conta, &e) != 1) {
        if (e)
            db::fail(error, e);
        return nullptr;
    }
    std::unique_ptr<ReflectionWindow> w = CreateReflectionWindow();
    if (!w) {
        db::fail(error, noWindow());
        return nullptr;
    }
    if (!w->ShowIns(conn, 0, QString(), conta, afecta, valor, data, diario, descricao, numero, true, integracao,
                    QString(), QString(), QString(), 0, 0, &e)) {
        db::fail(error, e);
        return nullptr;
    }
    return w;
}

}  // namespace

bool CreateTempMovDiario(db::Connection& conn)
{
    DropTempMovDiario(conn);
    QStringList lines;
    for (const char* c : kColumns)
        lines << QLatin1String(c);
    const QString ddl = QStringLiteral("%1 %2 (\n    %3\n)")
                            .arg(conn.dialect().createTempTable(), tableName(conn), lines.join(QStringLiteral(",\n    ")));
    return conn.execute(conn.dialect().expandDdl(ddl));
}

bool DropTempMovDiario(db::Connection& conn)
{
    // The temporary schema comes first on both engines, so this never
    // reaches a table of the database.
    if (conn.isOpen() && conn.dialect().tableExists(conn, tableName(conn)))
        conn.execute(QStringLiteral("DROP TABLE ") + tableName(conn));
    conn.clearError();
    return true;
}

qint32 InsertTempMovDiario(db::Connection& conn, const JournalLine& line, db::DbError* error)
{
    RegisterAccountingProcedures();
    db::DbError e;
    db::ProcedureResult r;
    if (CheckCasasDecVal(&e)) {
        QVariantMap params = JournalLineParams(line);
        params.insert(QStringLiteral("@Empregado"), line.Empregado);
        params.insert(QStringLiteral("@NomeEmpregado"), line.NomeEmpregado);
        r = db::callProcedure(conn, QLatin1String(kTemporaryInsertMovDiarioProcedure), params);
        if (r.ok)
            return r.returnValue;
        e = r.error;
    }
    ShowJournalError(e);
    db::fail(error, e);
    return 0;
}

bool InsertLancamentoDiario(db::Connection& conn, const QString& empregado, const QString& nomeEmpregado,
                            const QString& conta, const QString& diario, const QString& afecta, const QString& codIva,
                            const QString& descricao, Currency valor, qint16 reflexaoAutomatica, const QString& data,
                            const QString& numero, db::DbError* error)
{
    // The line and the lines reflected for it stand or fall together.
    db::Transaction tx(conn);
    if (!tx.active())
        return db::fail(error, conn.lastError());
    qint16 reflete = 0;
    if (reflexaoAutomatica == 1) {
        db::DbError e;
        reflete = ProcessReflexaoLancamento(conn, conta, numero, descricao, valor, diario, data, afecta, 3, true, &e);
        if (e)
            return db::fail(error, e);
    }
    JournalLine line;
    line.Empregado = empregado;
    line.NomeEmpregado = nomeEmpregado;
    line.Conta = conta;
    line.Numero = numero;
    line.Descricao = descricao;
    line.Valor = valor;
    line.Afecta = afecta;
    line.Data = data;
    line.Diario = diario;
    line.CodIva = codIva;
    line.Sinal = afecta == QLatin1String("D") ? 1 : afecta == QLatin1String("C") ? -1 : 0;
    line.Integracao = 3;
    line.DataIntegracao = data;
    line.Reflete = reflete;
    line.Utilizador = gSession().UserLogin;
    line.DataSys = QDateTime::currentDateTime();
    if (InsertTempMovDiario(conn, line, error) == 0)
        return false;
    if (!tx.commit())
        return db::fail(error, conn.lastError());
    return true;
}

qint16 ProcessReflexaoLancamento(db::Connection& conn, const QString& conta, const QString& numero,
                                 const QString& descricao, Currency valor, const QString& diario, const QString& data,
                                 const QString& afecta, qint16 integracao, bool diarioTemporario, db::DbError* error)
{
    const std::unique_ptr<ReflectionWindow> w =
        prepareReflection(conn, conta, numero, descricao, valor, diario, data, afecta, integracao, error);
    if (!w)
        return 0;
    db::DbError e;
    if (!w->GravaLancamentosRefletidos(conn, diarioTemporario, QString(), QString(), QString(), &e)) {
        db::fail(error, e);
        return 0;
    }
    return w->Refletiu();
}

qint16 ProcessReflexaoConta(db::Connection& conn, const QString& conta, const QString& numero,
                            const QString& descricao, Currency valor, const QString& diario, const QString& data,
                            const QString& afecta, qint16 integracao, cIntPocLancaCOL& linhas, cIntPocLanca& linha,
                            db::DbError* error)
{
    const std::unique_ptr<ReflectionWindow> w =
        prepareReflection(conn, conta, numero, descricao, valor, diario, data, afecta, integracao, error);
    if (!w)
        return 0;
    db::DbError e;
    if (!w->PoeLancamentosReflectidosNoTempIntegra(linha, linhas, &e)) {
        db::fail(error, e);
        return 0;
    }
    linha.Refletiu = w->Refletiu();
    return linha.Refletiu;
}

qint16 CheckReflexConta(db::Connection& conn, const QString& conta, db::DbError* error)
{
    RegisterAccountingProcedures();
    const db::ProcedureResult r =
        db::callProcedure(conn, QStringLiteral("CheckReflex"), {{QStringLiteral("@ContaSP"), RemovePontos(conta)}});
    if (!r.ok) {
        db::fail(error, r.error);
        return 0;
    }
    return qint16(r.returnValue);
}
