#include "payroll/support/tempmovrec.h"

#include "payroll/support/company_procedures.h"
#include "payroll/support/tempcopy.h"
#include "platform/db/dialect.h"

namespace {

using db::DbError;

struct Copia {
    QString origem;
    QString destino;
};

bool falha(QString* error, const DbError& e)
{
    if (error)
        *error = e.isError() ? e.text() : QStringLiteral("Não foi possível criar as cópias dos movimentos.");
    return false;
}

// The copy's table from the real one's column model; the key keeps its
// values and new rows of a simulation are numbered after every real row.
bool criaTabela(db::Connection& c, Copia& t, DbError* e)
{
    const db::Dialect& d = c.dialect();
    const QList<db::Dialect::ColumnModel> model = d.columnModel(c, t.origem, e);
    if (model.isEmpty())
        return db::fail(e, e->isError() ? *e : DbError::other(208, QStringLiteral("A tabela %1 não existe.").arg(t.origem)));
    QStringList linhas;
    for (const db::Dialect::ColumnModel& m : model) {
        if (!db::Dialect::isValidIdentifier(m.name))
            return db::fail(e, DbError::other(208, QStringLiteral("Coluna inválida em %1: %2").arg(t.origem, m.name)));
        qint64 seguinte = 1;
        if (m.identity) {
            const QVariant ultimo = c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(m.name, t.origem));
            if (c.lastError())
                return db::fail(e, c.lastError());
            seguinte = ultimo.toLongLong() + 1;
        }
        linhas << m.name + QLatin1Char(' ') + d.copiedColumnType(m, seguinte);
    }
    return c.execute(d.createTempTable() + QLatin1Char(' ') + t.destino + QStringLiteral(" (\n    ")
                     + linhas.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)"))
           || db::fail(e, c.lastError());
}

// The condition on MovRec of the filter, with its values; false when the
// filter can match no movement.
bool condicao(db::Connection& c, const TempMovRecFilter& f, QString* sql, QVariantList* valores, DbError* e, bool* algum)
{
    *algum = true;
    if (f.Empregados) {
        if (f.Empregados->isEmpty()) {
            *algum = false;
            return true;
        }
        if (!CreateTempEmployeeSet(c, *f.Empregados, e))
            return false;
        *sql += QStringLiteral(" AND ") + TempEmployeeSetHas(c, QStringLiteral("MovRec.Empregado"));
    }
    if (f.Proveniencias) {
        if (f.Proveniencias->isEmpty()) {
            *algum = false;
            return true;
        }
        QStringList marcas;
        for (const qint32 p : *f.Proveniencias) {
            marcas << QStringLiteral("?");
            *valores << p;
        }
        *sql += QStringLiteral(" AND MovRec.Proveniencia IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return true;
}

void dropSeExistir(db::Connection& c, const QString& tabela)
{
    if (c.dialect().tableExists(c, tabela))
        c.execute(QStringLiteral("DROP TABLE ") + tabela);
}

bool constroi(db::Connection& c, const TempMovRecFilter& filter, DbError* e)
{
    const MovementTables tmp = MovementTables::temporary();
    Copia mov{QStringLiteral("MovRec"), tmp.movRec};
    Copia desc{QStringLiteral("MovRec_Descontos"), tmp.descontos};
    if (!criaTabela(c, mov, e) || !criaTabela(c, desc, e))
        return false;
    QString onde;
    QVariantList valores;
    bool algum = true;
    if (!condicao(c, filter, &onde, &valores, e, &algum))
        return false;
    // The copies have the real tables' columns in their order, so whole rows
    // travel (SQLite then copies its records as they are stored).
    const bool tudo = !filter.Empregados && !filter.Proveniencias;
    const QStringList indicesMov = {
        QStringLiteral("CREATE INDEX Ix_%1_EmpAnoMes ON %1 (Empregado, Ano, Mes)").arg(mov.destino),
        QStringLiteral("CREATE INDEX Ix_%1_NumeroMov ON %1 (NumeroMov, IndiceMov)").arg(mov.destino),
    };
    struct Passo {
        QString sql;
        QVariantList valores;
    };
    QList<Passo> passos;
    const auto indices = [&] {
        for (const QString& sql : indicesMov)
            passos << Passo{sql, {}};
    };
    if (tudo) {
        passos << Passo{QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(mov.destino, mov.origem), {}}
               << Passo{QStringLiteral("DELETE FROM %1 WHERE NumRegisto <= 0").arg(mov.destino), {}};
        indices();
        passos << Passo{QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(desc.destino, desc.origem), {}}
               << Passo{QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 m WHERE m.NumeroMov = %1.NumeroMov)")
                            .arg(desc.destino, mov.destino),
                        {}};
    } else if (algum) {
        passos << Passo{QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE MovRec.NumRegisto > 0").arg(mov.destino, mov.origem)
                            + onde,
                        valores};
        indices();
        passos << Passo{QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE NumeroMov IN (SELECT NumeroMov FROM %3)")
                            .arg(desc.destino, desc.origem, mov.destino),
                        {}};
    } else {
        indices();
    }
    passos << Passo{QStringLiteral("CREATE INDEX Ix_%1_Mov ON %1 (NumeroMov, Remuneracao, Desconto)").arg(desc.destino), {}};
    for (const Passo& p : passos)
        if (!c.execute(p.sql, p.valores))
            return db::fail(e, c.lastError());
    DropTempEmployeeSet(c);
    return !c.lastError() || db::fail(e, c.lastError());
}

}  // namespace

bool CreateTempMovRec(db::Connection& company, const TempMovRecFilter& filter, QString* error)
{
    if (error)
        error->clear();
    if (!company.isOpen())
        return falha(error, DbError::other(db::kOpenFailedNumber, QStringLiteral("A ligação não está aberta")));
    DbError e;
    {
        db::Transaction tx(company);
        if (!tx.active())
            return falha(error, company.lastError());
        DropTempMovRec(company);
        DropTempEmployeeSet(company);
        if (!company.lastError() && constroi(company, filter, &e) && tx.commit())
            return true;
        if (!e.isError())
            e = company.lastError();
    }
    // The rollback has put back the copies of an earlier build: none are left.
    DropTempMovRec(company);
    DropTempEmployeeSet(company);
    company.clearError();
    return falha(error, e);
}

void DropTempMovRec(db::Connection& company)
{
    if (!company.isOpen())
        return;
    const MovementTables tmp = MovementTables::temporary();
    dropSeExistir(company, tmp.descontos);
    dropSeExistir(company, tmp.movRec);
    company.clearError();
}
