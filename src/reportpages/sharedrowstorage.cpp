#include "reportpages/sharedrowstorage.h"

#include "common/numbers/currency_db.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace {

bool failWith(db::DbError* out, const db::DbError& e)
{
    if (out)
        *out = e;
    return false;
}

QList<const CellDef*> storedCells(const PageDef& p)
{
    QList<const CellDef*> out;
    for (const CellDef& c : p.cells)
        if (!c.column.isEmpty())
            out << &c;
    return out;
}

QVariant bound(const PageModel& m, const CellDef& c)
{
    if (c.isValue())
        return toVariant(m.valor(c.key));
    return m.texto(c.key);
}

}  // namespace

bool SharedRowStorage::load(db::Connection& c, PageModel& m, qint32 numRegisto, qint32* numeroMov, bool* found,
                            db::DbError* error)
{
    const FamilyProfile& p = m.profile();
    *found = false;
    const QList<const CellDef*> cells = storedCells(m.page());
    QString sql = QStringLiteral("SELECT ") + p.numberColumn + QStringLiteral(", ")
                  + (p.yearColumn.isEmpty() ? QStringLiteral("NULL") : p.yearColumn);
    for (const CellDef* cell : cells)
        sql += QStringLiteral(", ") + cell->column;
    sql += QStringLiteral(" FROM ") + p.rowTable + QStringLiteral(" WHERE ") + p.keyColumn + QStringLiteral(" = ?");
    db::Recordset rs = c.query(sql, {numRegisto});
    if (!rs.ok())
        return failWith(error, rs.error());
    if (rs.eof())
        return true;
    PageModel loaded = m;
    loaded.clear();
    const qint32 numero = rs.field(0).toInt();
    loaded.setAno(rs.field(1).toString());
    for (int i = 0; i < cells.size(); ++i) {
        const db::Field f = rs.field(i + 2);
        if (cells[i]->isValue()) {
            bool ok = true;
            const Currency v = currencyOrZero(f, &ok);
            if (!ok)
                return failWith(error, db::DbError::other(db::kOpenFailedNumber,
                                                          QStringLiteral("Valor ilegível na coluna ") + cells[i]->column));
            loaded.setValor(cells[i]->key, v);
        } else {
            loaded.setTexto(cells[i]->key, f.toString());
        }
    }
    rs.close();
    db::Recordset lists = c.query(QStringLiteral("SELECT Chave, ListaEmpregados FROM ") + p.listTable
                                      + QStringLiteral(" WHERE ") + p.numberColumn
                                      + QStringLiteral(" = ? AND Pag = ? ORDER BY Chave, NumRegisto"),
                                  {numero, m.page().pag});
    if (!lists.ok())
        return failWith(error, lists.error());
    for (; !lists.eof(); lists.moveNext()) {
        const CellDef* cell = m.page().cell(lists.field(0).toString());
        if (cell && cell->isValue())
            loaded.setLista(cell->key, lists.field(1).toString());
    }
    if (!lists.ok())
        return failWith(error, lists.error());
    m = loaded;
    *numeroMov = numero;
    *found = true;
    return true;
}

std::optional<qint32> SharedRowStorage::NextNumber(db::Connection& c, const QString& table, const QString& column,
                                                   db::DbError* error)
{
    bool ok = false;
    const QString t = db::Dialect::identifier(table, &ok);
    bool okColumn = false;
    const QString col = db::Dialect::identifier(column, &okColumn);
    if (!ok || !okColumn) {
        failWith(error, db::DbError::other(db::kOpenFailedNumber, QStringLiteral("Nome inválido")));
        return std::nullopt;
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT MAX(") + col + QStringLiteral(")+1 AS M FROM ") + t);
    if (!rs.ok()) {
        failWith(error, rs.error());
        return std::nullopt;
    }
    if (rs.eof() || rs.field(0).isNull())
        return 0;
    bool isNumber = false;
    const qint64 n = rs.field(0).toLongLong(&isNumber);
    if (!isNumber || n > std::numeric_limits<qint32>::max()) {
        failWith(error, db::DbError::other(db::kOpenFailedNumber, QStringLiteral("Número do registo fora dos limites")));
        return std::nullopt;
    }
    return qint32(n);
}

bool SharedRowStorage::DeleteLists(db::Connection& c, const FamilyProfile& p, qint32 numeroMov, db::DbError* error)
{
    if (!c.execute(QStringLiteral("DELETE FROM ") + p.listTable + QStringLiteral(" WHERE ") + p.numberColumn
                       + QStringLiteral(" = ?"),
                   {numeroMov}))
        return failWith(error, c.lastError());
    return true;
}

bool SharedRowStorage::writeLists(db::Connection& c, const PageModel& m, qint32 numeroMov, db::DbError* error)
{
    const FamilyProfile& p = m.profile();
    if (!c.execute(QStringLiteral("DELETE FROM ") + p.listTable + QStringLiteral(" WHERE ") + p.numberColumn
                       + QStringLiteral(" = ? AND Pag = ?"),
                   {numeroMov, m.page().pag}))
        return failWith(error, c.lastError());
    const QString insert = QStringLiteral("INSERT INTO ") + p.listTable + QStringLiteral(" (") + p.numberColumn
                           + QStringLiteral(", Pag, Chave, ListaEmpregados) VALUES (?, ?, ?, ?)");
    for (const CellDef& cell : m.page().cells) {
        if (!cell.isValue())
            continue;
        const QString lista = m.lista(cell.key);
        if (lista.trimmed().isEmpty())
            continue;
        if (!c.execute(insert, {numeroMov, m.page().pag, cell.key, lista}))
            return failWith(error, c.lastError());
    }
    return true;
}

bool SharedRowStorage::save(db::Connection& c, const PageModel& m, const QString& mode, qint32* numRegisto,
                            qint32* numeroMov, bool* found, db::DbError* error)
{
    db::DbError e;
    if (saveOnce(c, m, mode, numRegisto, numeroMov, found, &e))
        return true;
    // Two workstations that took the same number: the later one numbers again.
    if (mode == QLatin1String("N") && e.kind == db::DbError::Kind::Integrity && saveOnce(c, m, mode, numRegisto, numeroMov, found, &e))
        return true;
    return failWith(error, e);
}

bool SharedRowStorage::saveOnce(db::Connection& c, const PageModel& m, const QString& mode, qint32* numRegisto,
                                qint32* numeroMov, bool* found, db::DbError* error)
{
    const FamilyProfile& p = m.profile();
    const QList<const CellDef*> cells = storedCells(m.page());
    *found = true;
    if (mode == QLatin1String("N")) {
        db::Transaction tx(c, NumberLockKey(p));
        if (!tx.active())
            return failWith(error, c.lastError());
        const std::optional<qint32> numero = NextNumber(c, p.rowTable, p.numberColumn, error);
        if (!numero)
            return false;
        QString columns = p.numberColumn;
        QString marks = QStringLiteral("?");
        QVariantList values{*numero};
        for (const CellDef* cell : cells) {
            columns += QStringLiteral(", ") + cell->column;
            marks += QStringLiteral(", ?");
            values << bound(m, *cell);
        }
        c.clearError();
        const qint64 id = c.insertReturningId(QStringLiteral("INSERT INTO ") + p.rowTable + QStringLiteral(" (") + columns
                                                  + QStringLiteral(") VALUES (") + marks + QStringLiteral(")"),
                                              values, p.keyColumn);
        if (c.lastError().isError())
            return failWith(error, c.lastError());
        if (!writeLists(c, m, *numero, error))
            return false;
        if (!tx.commit())
            return failWith(error, c.lastError());
        *numRegisto = qint32(id);
        *numeroMov = *numero;
        return true;
    }
    db::Transaction tx(c, p.rowTable + QStringLiteral(":") + QString::number(*numRegisto));
    if (!tx.active())
        return failWith(error, c.lastError());
    // The report's number comes from its row, whatever the caller was handed.
    db::Recordset rs = c.query(QStringLiteral("SELECT ") + p.numberColumn + QStringLiteral(" FROM ") + p.rowTable
                                   + QStringLiteral(" WHERE ") + p.keyColumn + QStringLiteral(" = ?"),
                               {*numRegisto});
    if (!rs.ok())
        return failWith(error, rs.error());
    if (rs.eof()) {
        *found = false;
        return true;
    }
    const qint32 numero = rs.field(0).toInt();
    rs.close();
    if (!cells.isEmpty()) {
        QString sets;
        QVariantList values;
        for (const CellDef* cell : cells) {
            sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + cell->column + QStringLiteral(" = ?");
            values << bound(m, *cell);
        }
        values << *numRegisto;
        if (!c.execute(QStringLiteral("UPDATE ") + p.rowTable + QStringLiteral(" SET ") + sets + QStringLiteral(" WHERE ")
                           + p.keyColumn + QStringLiteral(" = ?"),
                       values))
            return failWith(error, c.lastError());
    }
    if (!writeLists(c, m, numero, error))
        return false;
    if (!tx.commit())
        return failWith(error, c.lastError());
    *numeroMov = numero;
    return true;
}
