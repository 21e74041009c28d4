#include "payroll/support/tipoarred.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/numbers/variant_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "common/db/connections.h"
#include "session/shared/company_settings.h"

#include <mutex>

namespace {

void showError(const QString& text) { UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical); }

void showError(const db::DbError& e) { showError(QString::number(e.number) + u'\n' + e.description); }

QList<TipoArredRemune>& table()
{
    static QList<TipoArredRemune> rows;
    return rows;
}

// @Ano, @Mes, @TrataDesconto in; @TipoArred (0 for Null) and @ParcTot (1 for
// Null) out, both Null when the month has no rule for the treatment.
db::ProcedureResult getTipoArredondamentoDescontos(db::Connection& c, const QVariantMap& p)
{
    QString ano;
    QString mes;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Ano"), 4, &ano, &e) || !db::textParam(p, QStringLiteral("@Mes"), 2, &mes, &e))
        return db::ProcedureResult::failure(e);
    db::Recordset rs = c.query(QStringLiteral("SELECT TipoArred, ParcTot FROM TovranaConfig.TipoArredTrataDesc "
                                              "WHERE TrataDesconto = ? AND Ano = ? AND Mes = ? ORDER BY NumRegisto LIMIT 1"),
                               {p.value(QStringLiteral("@TrataDesconto")).toInt(), ano, mes});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    db::ProcedureResult r;
    if (rs.eof()) {
        r.outputs.insert(QStringLiteral("@TipoArred"), QVariant());
        r.outputs.insert(QStringLiteral("@ParcTot"), QVariant());
    } else {
        const db::Field tipo = rs.field(0);
        const db::Field parc = rs.field(1);
        r.outputs.insert(QStringLiteral("@TipoArred"), tipo.isNull() ? 0 : tipo.toInt());
        r.outputs.insert(QStringLiteral("@ParcTot"), parc.isNull() ? 1 : parc.toInt());
    }
    return r;
}

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("GetTipoArredondamentoDescontos"), getTipoArredondamentoDescontos);
    });
}

// The employee's own income-tax mode: -1 when it is Null, 0 without a row.
bool employeeMode(db::Connection& c, const QString& employee, bool fichaEmpregado, const QString& ano,
                  const QString& mes, const QString& movements, qint32* mode, db::DbError* error)
{
    const QString byEmployee = c.dialect().textEquals(fichaEmpregado ? QStringLiteral("Codigo") : QStringLiteral("Empregado"),
                                                      QStringLiteral("?"));
    db::Recordset rs = fichaEmpregado
        // The first row by its number: a plan prepared once still finds it through the code's index.
        ? c.query(QStringLiteral("SELECT TipoArredIRS FROM Empregados WHERE NumRegisto = "
                                      "(SELECT MIN(NumRegisto) FROM Empregados WHERE ")
                           + byEmployee + QLatin1Char(')'),
                       {employee})
        : c.query(QStringLiteral("SELECT TipoArredIRS FROM ") + movements + QStringLiteral(" WHERE ")
                                      + byEmployee + QStringLiteral(" AND Ano = ? AND Mes = ? ORDER BY NumRegisto LIMIT 1"),
                       {employee, ano, mes.trimmed().toInt()});
    if (!rs.ok()) {
        *error = rs.error();
        return false;
    }
    *mode = rs.eof() ? 0 : (rs.field(0).isNull() ? -1 : rs.field(0).toInt());
    return true;
}

// Only the stored movements or a run's copy of them.
QString movementTable(const QString& movimentos)
{
    return movimentos.compare(QLatin1String("tmp_MovRec"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tmp_MovRec")
                                                                                      : QStringLiteral("MovRec");
}

}  // namespace

bool LerRegrasArredDescontos(db::Connection& config, const QString& mes, const QString& ano,
                             std::map<qint32, std::pair<qint32, qint32>>& regras, db::DbError* error)
{
    regras.clear();
    db::Recordset rs = config.query(QStringLiteral("SELECT TrataDesconto, TipoArred, ParcTot FROM "
                                                   "TovranaConfig.TipoArredTrataDesc WHERE Ano = ? AND Mes = ? "
                                                   "ORDER BY NumRegisto"),
                                    {ano, gEDiv().Zerar(mes.trimmed(), qint16(2), QStringLiteral("0"))});
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).isNull())
            continue;
        const db::Field tipo = rs.field(1);
        const db::Field parc = rs.field(2);
        regras.emplace(rs.field(0).toInt(), std::pair(tipo.isNull() ? 0 : tipo.toInt(), parc.isNull() ? 1 : parc.toInt()));
    }
    if (!rs.ok()) {
        regras.clear();
        return db::fail(error, rs.error());
    }
    return true;
}

bool LerModoArredIRS(db::Connection& company, const QString& empregado, bool fichaEmpregado, const QString& mes,
                     const QString& ano, qint32* mode, db::DbError* error, const QString& movimentos)
{
    db::DbError e;
    if (employeeMode(company, empregado.trimmed(), fichaEmpregado, ano, mes, movementTable(movimentos), mode, &e))
        return true;
    return db::fail(error, e);
}

void GetTipoArredDesconto(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, const QString& mes,
                          const QString& ano, const QString& empregado, bool fichaEmpregado, db::Connection* ligacao,
                          const QString& movimentos)
{
    const QString movements = movementTable(movimentos);
    registerProcedures();
    tipoArred = 1;
    parcTot = 1;
    qint32 tipo = 1;
    qint32 parc = 1;
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showError(ConnectionErrorText());
            return;
        }
        const qint32 code = trataDesconto >= 50 ? trataDesconto - 50 : trataDesconto;
        const db::ProcedureResult r =
            db::callProcedure(config, QStringLiteral("GetTipoArredondamentoDescontos"),
                              {{QStringLiteral("@Ano"), ano},
                               {QStringLiteral("@Mes"), gEDiv().Zerar(mes.trimmed(), qint16(2), QStringLiteral("0"))},
                               {QStringLiteral("@TrataDesconto"), code}});
        if (!r.ok) {
            showError(r.error);
            return;
        }
        const QVariant t = r.outputs.value(QStringLiteral("@TipoArred"));
        const QVariant p = r.outputs.value(QStringLiteral("@ParcTot"));
        // No rule for the month: the general rule, without a message.
        if (t.isNull() || p.isNull())
            return;
        tipo = t.toInt();
        parc = p.toInt();
        if ((code != 0 && code != 50) || empregado.isEmpty()) {
            tipoArred = tipo;
            parcTot = parc;
            return;
        }
    }
    db::Connection own;
    db::Connection* company = ligacao;
    if (!company) {
        if (!OpenEmpresaConnection(own)) {
            showError(ConnectionErrorText());
            tipoArred = tipo;
            parcTot = parc;
            return;
        }
        company = &own;
    }
    qint32 mode = -1;
    db::DbError e;
    if (!employeeMode(*company, empregado.trimmed(), fichaEmpregado, ano, mes, movements, &mode, &e)) {
        showError(e);
        return;
    }
    tipoArred = mode != -1 ? mode : tipo;
    parcTot = parc;
}

const QList<TipoArredRemune>& TabArredRemune() { return table(); }

void LoadTipoArredTrataRemune(const QString&, const QString&)
{
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showError(ConnectionErrorText());
        return;
    }
    VariantTable entries;
    gEDiv().eselToArray(OpcTrataRemuneracoes, entries);
    QList<TipoArredRemune> rows;
    QStringList columns;
    for (int i = 0; i < entries.rowCount(); ++i) {
        TipoArredRemune row;
        row.TrataRemune = entries(i, 0).toString().toInt();
        if (row.TrataRemune < 50) {
            const int p = int(rows.size());
            columns << QStringLiteral("ArredRemune%1, ArredRemuneParcTot%1").arg(p);
        }
        rows << row;
    }
    if (columns.isEmpty()) {
        table() = rows;
        return;
    }
    db::Recordset rs = config.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                    + QStringLiteral(" FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok()) {
        showError(rs.error());
        return;
    }
    if (!rs.eof()) {
        // A retroactive row (code 50 up) takes the pair of its base's position.
        int j = 0;
        bool restarted = false;
        for (TipoArredRemune& row : rows) {
            if (!restarted && row.TrataRemune >= 50) {
                j = 0;
                restarted = true;
            }
            if (j < columns.size()) {
                row.TipoArred = rs.field(2 * j).toInt();
                const db::Field parc = rs.field(2 * j + 1);
                row.ParcTot = !parc.isNull() && parc.toInt() == 0 ? 0 : 1;
            }
            ++j;
        }
    }
    table() = rows;
}

void FindTipoArredTrataRemune(qint32 trataRemune, qint32& tipoArred, qint32& parcTot)
{
    for (const TipoArredRemune& row : table())
        if (row.TrataRemune == trataRemune) {
            tipoArred = row.TipoArred;
            parcTot = row.ParcTot;
            return;
        }
}

void InstallTipoArred()
{
    registerProcedures();
    SetTipoArredTrataDescLoader(LoadTipoArredTrataRemune);
}
