#include "common/db/tabelas.h"

#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/rights/installation_identities.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"

#include <QTime>
#include <optional>

namespace {

qint64 numberingFloor(const QString& tabela)
{
    if (IsUtilizadorManutencao())
        return 0;
    const QString upper = tabela.trimmed().toUpper();
    if (upper == QLatin1String("PRINTMAPAS"))
        return 50;
    if (upper == QLatin1String("PRINTOBJS"))
        return 10000;
    if (upper == QLatin1String("PRINTFORMAT"))
        return 1000;
    return 0;
}

// A whole number written in digits (codes are text columns); nullopt for
// anything else.
std::optional<qint64> wholeNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    const QString text = v.toString().trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    // PostgreSQL NUMERIC and SQLite REAL columns: "12.0000", 12.0.
    const std::optional<Currency> c = currencyFromDb(v);
    if (c && c->truncatedTo(0) == *c)
        return c->toInteger();
    return std::nullopt;
}

bool tableAndColumnsExist(db::Connection& conn, const QString& table, const QStringList& columns)
{
    const db::Dialect& d = conn.dialect();
    if (!d.tableExists(conn, table))
        return false;
    for (const QString& c : columns)
        if (!db::Dialect::isValidIdentifier(c) || !d.columnExists(conn, table, c))
            return false;
    return true;
}

void showError(const db::DbError& e)
{
    UserPrompt::current().message(e.text(), QString(), UserPrompt::Icon::Critical);
}

}  // namespace

QString GetNextNumero(db::Connection& conn, const QString& tabela, const QString& campo, const db::Filter& condicao,
                      db::DbError* error)
{
    const auto failed = [&](const db::DbError& e) {
        if (error)
            *error = e;
        return QString();
    };
    const QString table = tabela.trimmed();
    conn.clearError();
    if (!conn.isOpen())
        return failed(conn.lastError().isError() ? conn.lastError()
                                                 : db::DbError::other(db::kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    if (!tableAndColumnsExist(conn, table, QStringList{campo} + condicao.columns()))
        return failed(conn.lastError().isError()
                          ? conn.lastError()
                          : db::DbError::other(208, QStringLiteral("A tabela \"%1\" ou uma das suas colunas não existe.").arg(tabela)));
    QString where;
    QVariantList params;
    if (!condicao.toSql(&where, &params))
        return failed(db::DbError::other(208, QStringLiteral("Condição inválida para a tabela \"%1\".").arg(tabela)));
    // The highest number is taken in C++: codes live in text columns, whose
    // own maximum would put "9" above "10".
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(campo, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    db::Recordset rs = conn.query(sql, params);
    if (!rs.ok())
        return failed(rs.error());
    std::optional<qint64> maximo;
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<qint64> n = wholeNumber(rs.field(0).value());
        if (n && (!maximo || *n > *maximo))
            maximo = n;
    }
    if (!rs.ok())
        return failed(rs.error());
    const qint64 floor = numberingFloor(table);
    if (!maximo)
        return QString::number(floor + 1);
    if (*maximo == std::numeric_limits<qint64>::max())
        return failed(db::DbError::other(220, QStringLiteral("A numeração da tabela \"%1\" chegou ao fim.").arg(tabela)));
    const qint64 next = *maximo + 1;
    return QString::number(next >= floor ? next : floor + 1);
}

NumberReservation::NumberReservation(NumberReservation&&) noexcept = default;
NumberReservation::~NumberReservation() = default;

bool NumberReservation::commit()
{
    if (!m_tx || !ok())
        return false;
    const bool done = m_tx->commit();
    m_tx.reset();
    return done;
}

NumberReservation ReserveNextNumero(db::Connection& conn, const QString& tabela, const QString& campo,
                                    const db::Filter& condicao)
{
    NumberReservation r;
    r.m_tx = std::make_unique<db::Transaction>(conn, QStringLiteral("numero:") + tabela.trimmed().toLower());
    if (!r.m_tx->active()) {
        r.m_error = conn.lastError().isError() ? conn.lastError()
                                               : db::DbError::other(db::kOpenFailedNumber, QStringLiteral("A ligação não está aberta"));
        r.m_tx.reset();
        return r;
    }
    r.m_numero = GetNextNumero(conn, tabela, campo, condicao, &r.m_error);
    if (!r.ok())
        r.m_tx.reset();
    return r;
}

bool DeleteRegisto(const QString& tabela, qint32 numRegisto, db::Connection& conn, const QString& formCaption,
                   const QString& modulo, const QString& registo, Currency valor, const QString& dataMov,
                   bool useTransaction)
{
    const QString table = tabela.trimmed();
    if (!tableAndColumnsExist(conn, table, {QStringLiteral("NumRegisto")})) {
        showError(db::DbError::other(208, QStringLiteral("Invalid object name '%1'.").arg(tabela)));
        return false;
    }
    // The delete and its audit entry stand or fall together, also when the
    // caller asked for no transaction of its own.
    Q_UNUSED(useTransaction);
    db::Transaction tx(conn);
    if (!tx.active()) {
        showError(conn.lastError());
        return false;
    }
    qint64 contagem = 0;
    if (!conn.execute(QStringLiteral("DELETE FROM %1 WHERE NumRegisto = ?").arg(table), {numRegisto}, &contagem)) {
        const db::DbError e = conn.lastError();
        tx.rollback();
        showError(e);
        return false;
    }
    if (contagem > 0) {
        const QVariantMap params{
            {QStringLiteral("@CodEmpresa"), gSession().CodEmpresa},
            {QStringLiteral("@Modulo"), modulo},
            {QStringLiteral("@Accao"), QStringLiteral("E")},
            {QStringLiteral("@Registo"), registo},
            {QStringLiteral("@FormCaption"), formCaption},
            {QStringLiteral("@Valor"), toVariant(valor)},
            {QStringLiteral("@UID"), gSession().UserLogin},
            {QStringLiteral("@DataMov"), dataMov},
            {QStringLiteral("@Hora"), QTime::currentTime().toString(QStringLiteral("hh:mm"))},
        };
        const db::ProcedureResult r = db::callProcedure(conn, QStringLiteral("InsertLog"), params);
        if (!r.ok) {
            tx.rollback();
            showError(r.error);
            return false;
        }
    }
    if (!tx.commit()) {
        showError(conn.lastError());
        return false;
    }
    return true;
}

bool SaveObsFolha(db::Connection& conn, const QString& ano, qint16 mes, qint32 folhaNumero, qint32 folhaTipo,
                  const QString& folhaModeloCod, const QString& declaraContraCapa, const QString& obsGeral,
                  const QString& obsContraCapa, const QString& dataEmissao)
{
    const QVariantList key{ano, int(mes), folhaNumero, folhaTipo, folhaModeloCod};
    db::Recordset rs = conn.query(QStringLiteral("SELECT COUNT(*) AS Contagem FROM HistObsFolhas "
                                                 "WHERE Ano = ? AND Mes = ? AND Folha_Numero = ? AND Folha_Tipo = ? "
                                                 "AND Folha_ModeloCOD = ?"),
                                  key);
    if (!rs.ok() || rs.eof())
        return false;
    bool ok = false;
    const qint64 contagem = rs.field(QStringLiteral("Contagem")).toLongLong(&ok);
    rs.close();
    if (!ok)
        return false;
    const QVariantList notes{declaraContraCapa, obsGeral, obsContraCapa, dataEmissao};
    if (contagem != 0)
        return gEDiv().RunSQL(conn,
                              QStringLiteral("UPDATE HistObsFolhas SET Folha_DeclaraContraCapa = ?, Folha_ObsGeral = ?, "
                                             "Folha_ObsContraCapa = ?, DataEmissao = ? "
                                             "WHERE Ano = ? AND Mes = ? AND Folha_Numero = ? AND Folha_Tipo = ? "
                                             "AND Folha_ModeloCOD = ?"),
                              notes + key);
    return gEDiv().RunSQL(conn,
                          QStringLiteral("INSERT INTO HistObsFolhas (Ano, Mes, Folha_Numero, Folha_Tipo, Folha_ModeloCOD, "
                                         "Folha_DeclaraContraCapa, Folha_ObsGeral, Folha_ObsContraCapa, DataEmissao) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          key + notes);
}
