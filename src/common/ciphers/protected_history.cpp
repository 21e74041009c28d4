#include "common/ciphers/protected_history.h"

#include "common/ciphers/clscrypblowfish.h"
#include "common/session/installation_settings.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"

#include <QStringList>
#include <cmath>
#include <span>

namespace {

enum class Kind { AsStored, Protected, ProtectedWhole };

struct Column {
    const char* name;
    const char* type;
    Kind kind;
};

struct HistTable {
    const char* name;
    std::span<const Column> columns;
};

constexpr Column kIncapacidades[] = {
    {"NumRegisto", "{BIGINT}", Kind::AsStored},
    {"Empregado", "{TEXT}", Kind::AsStored},
    {"Data", "{TEXT}", Kind::AsStored},
    {"Tipo", "{SMALLINT}", Kind::ProtectedWhole},
    {"RegCadastro", "{SMALLINT}", Kind::AsStored},
    {"Observacoes", "{TEXT}", Kind::Protected},
    {"DataSys", "{DATETIME}", Kind::AsStored},
    {"Utilizador", "{TEXT}", Kind::AsStored},
};

constexpr Column kDoencas[] = {
    {"NumRegisto", "{BIGINT}", Kind::AsStored},
    {"Empregado", "{TEXT}", Kind::AsStored},
    {"Data", "{TEXT}", Kind::AsStored},
    {"Doenca", "{TEXT}", Kind::Protected},
    {"NumDiasAusencia", "{MONEY}", Kind::AsStored},
    {"RegCadastro", "{SMALLINT}", Kind::AsStored},
    {"Observacoes", "{TEXT}", Kind::Protected},
    {"DataSys", "{DATETIME}", Kind::AsStored},
    {"Utilizador", "{TEXT}", Kind::AsStored},
    {"Confirmada", "{SMALLINT}", Kind::AsStored},
    {"FacRisco", "{TEXT}", Kind::Protected},
};

constexpr Column kActividadesMedicina[] = {
    {"NumRegisto", "{BIGINT}", Kind::AsStored},
    {"Empregado", "{TEXT}", Kind::AsStored},
    {"Data", "{TEXT}", Kind::AsStored},
    {"Tipo", "{SMALLINT}", Kind::ProtectedWhole},
    {"Valor", "{MONEY}", Kind::AsStored},
    {"RegCadastro", "{SMALLINT}", Kind::AsStored},
    {"Observacoes", "{TEXT}", Kind::Protected},
    {"DataSys", "{DATETIME}", Kind::AsStored},
    {"Utilizador", "{TEXT}", Kind::AsStored},
    {"MotivoExameOcasional", "{SMALLINT}", Kind::ProtectedWhole},
    {"OutrosCustos", "{MONEY}", Kind::AsStored},
    {"Exame", "{TEXT}", Kind::Protected},
    {"FacRisco", "{TEXT}", Kind::Protected},
    {"Vacina", "{TEXT}", Kind::Protected},
    {"AccoesPromoSau", "{TEXT}", Kind::Protected},
};

constexpr Column kAccoesDisciplinares[] = {
    {"NumRegisto", "{BIGINT}", Kind::AsStored},
    {"Empregado", "{TEXT}", Kind::AsStored},
    {"Data", "{TEXT}", Kind::AsStored},
    {"Situacao", "{SMALLINT}", Kind::ProtectedWhole},
    {"Decidido", "{SMALLINT}", Kind::ProtectedWhole},
    {"DataResolucao", "{TEXT}", Kind::Protected},
    {"Consequencia", "{TEXT}", Kind::Protected},
    {"Observacoes", "{TEXT}", Kind::Protected},
    {"DataSys", "{DATETIME}", Kind::AsStored},
    {"Utilizador", "{TEXT}", Kind::AsStored},
};

constexpr HistTable kTables[] = {
    {"HistIncapacidades", kIncapacidades},
    {"HistDoencas", kDoencas},
    {"HistActividadesMedicina", kActividadesMedicina},
    {"HistAccoesDisciplinares", kAccoesDisciplinares},
};

const HistTable* findTable(const QString& name)
{
    for (const HistTable& t : kTables)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const Column* findColumn(const QString& key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return nullptr;
    const HistTable* t = findTable(key.left(dot));
    if (!t)
        return nullptr;
    const QString column = key.mid(dot + 1);
    for (const Column& c : t->columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A decimal text as a 16-bit whole number, halves to the even one.
QVariant toWhole(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = t.toLongLong(&ok);
    if (!ok) {
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 1e6)
            return QVariant();
        v = qint64(std::nearbyint(d));
    }
    if (v < -32768 || v > 32767)
        return QVariant();
    return QVariant(int(v));
}

// Rows per INSERT: well under the engines' limits on bound values.
constexpr int kRowsPerInsert = 50;

}  // namespace

QString TempHistTable(const db::Dialect& dialect, const QString& table)
{
    const HistTable* t = findTable(table);
    return t ? dialect.tempTableName(QLatin1String(t->name)) : QString();
}

bool CreateTempHist(db::Connection& c, const QString& table)
{
    const HistTable* t = findTable(table);
    if (!t)
        return false;
    QStringList lines;
    for (const Column& col : t->columns)
        lines << QStringLiteral("%1 %2").arg(QLatin1String(col.name), QLatin1String(col.type));
    lines << QStringLiteral("PRIMARY KEY (NumRegisto)");
    const QString ddl = QStringLiteral("%1 %2 (\n%3\n)")
                            .arg(c.dialect().createTempTable(), TempHistTable(c.dialect(), table),
                                 lines.join(QStringLiteral(",\n")));
    return c.execute(c.dialect().expandDdl(ddl));
}

void DropTempTable(db::Connection& c, const QString& table)
{
    if (!db::Dialect::isValidIdentifier(table) || !c.isOpen())
        return;
    const QString name = c.dialect().tempTableName(table);
    if (c.dialect().tableExists(c, name))
        c.execute(QStringLiteral("DROP TABLE ") + name);
    c.clearError();
}

namespace {

// One keyed cipher serves a whole copy: the key schedule runs once.
QVariant decryptField(const QVariant& value, const Column* col, clsCrypBlowfish& cipher, const QString& key)
{
    if (!col || col->kind == Kind::AsStored || value.isNull())
        return value;
    const QString text = value.toString();
    bool ok = true;
    const QString plain = text.trimmed().isEmpty() ? QString() : cipher.DecryptString(text, key, true, &ok);
    if (col->kind == Kind::Protected)
        return ok ? QVariant(plain) : value;
    return ok ? toWhole(plain) : QVariant();
}

}  // namespace

QVariant DecryptHistField(const QVariant& value, const QString& key)
{
    clsCrypBlowfish cipher;
    return decryptField(value, findColumn(key), cipher, installation::legacyBlowfishKey());
}

bool CopyEncryptedHist(db::Connection& source, db::Connection& temp, const QString& table, qint32 numRegisto,
                       const QString& empregado, const db::Filter& filter, db::DbError* error)
{
    const HistTable* t = findTable(table);
    if (!t)
        return false;
    BusyCursor busy;
    const auto fail = [error](const db::DbError& e) {
        if (error)
            *error = e;
        else
            UserPrompt::current().message(e.text(), QStringLiteral("CopyEncryptedHist"), UserPrompt::Icon::Critical);
        return false;
    };

    QStringList names;
    for (const Column& col : t->columns)
        names << QLatin1String(col.name);
    QString select = QStringLiteral("SELECT %1 FROM %2 WHERE NumRegisto >= 0")
                         .arg(names.join(QStringLiteral(", ")), QLatin1String(t->name));
    QVariantList params;
    if (numRegisto > 0) {
        select += QStringLiteral(" AND NumRegisto = ?");
        params << numRegisto;
    }
    if (!empregado.isEmpty()) {
        select += QStringLiteral(" AND Empregado = ?");
        params << empregado;
    }
    if (!filter.isEmpty()) {
        QStringList plain;
        for (const Column& col : t->columns)
            if (col.kind == Kind::AsStored)
                plain << QLatin1String(col.name);
        QString terms;
        if (!filter.toSql(&terms, &params, plain))
            return fail(db::DbError::other(-1, QStringLiteral("Filtro inválido para ") + QLatin1String(t->name)));
        select += QStringLiteral(" AND (") + terms + QLatin1Char(')');
    }
    select += QStringLiteral(" ORDER BY NumRegisto");

    // Read everything first: the copy may be written on the same connection.
    QList<QVariantList> rows;
    clsCrypBlowfish cipher;
    const QString key = installation::legacyBlowfishKey();
    QList<const Column*> columns;
    for (const QString& name : names)
        columns << findColumn(table + QLatin1Char('.') + name);
    {
        db::Recordset rs = source.query(select, params);
        if (!rs.ok())
            return fail(rs.error());
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            row.reserve(names.size());
            for (int i = 0; i < names.size(); ++i)
                row << decryptField(rs.field(i).value(), columns[i], cipher, key);
            rows << row;
        }
        if (!rs.ok())
            return fail(rs.error());
    }
    if (rows.isEmpty())
        return true;

    const QString target = TempHistTable(temp.dialect(), table);
    QStringList marks(names.size(), QStringLiteral("?"));
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    db::Transaction tx(temp);
    if (!tx.active())
        return fail(temp.lastError());
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
        const qsizetype count = qMin<qsizetype>(kRowsPerInsert, rows.size() - first);
        QStringList tuples(count, tuple);
        QVariantList values;
        values.reserve(count * names.size());
        for (qsizetype r = first; r < first + count; ++r)
            values << rows[r];
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(target, names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
        if (!temp.execute(insert, values))
            return fail(temp.lastError());
    }
    if (!tx.commit())
        return fail(temp.lastError());
    return true;
}
