#include "payroll/support/contagensdias.h"

#include "common/numbers/currency_db.h"
#include "payroll/absences/absence_sql.h"
#include "payroll/support/support_errors.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "session/shared/text_helpers.h"

#include <QDate>
#include <mutex>
#include <stdexcept>

namespace {

// A posting's days inside the range: all of them when its period lies
// inside, else its calendar days inside, at most its days.
Currency diasNoPeriodo(const QString& ini, const QString& fim, Currency numDias, const QDate& de, const QDate& ate)
{
    const QDate i = QDate::fromString(ini.left(10), Qt::ISODate);
    const QDate f = QDate::fromString(fim.left(10), Qt::ISODate);
    if (!i.isValid() || !f.isValid())
        return Currency();
    if (i >= de && f <= ate)
        return numDias;
    const QDate a = std::max(i, de);
    const QDate b = std::min(f, ate);
    if (a > b)
        return Currency();
    const Currency corridos = Currency::fromInteger(a.daysTo(b) + 1).value_or(Currency());
    return std::min(corridos, numDias);
}

struct Periodo {
    QString empregado;
    QString ini;
    QString fim;
    QDate de;
    QDate ate;
};

bool lerPeriodo(const QVariantMap& p, Periodo* out, db::DbError* e)
{
    if (!db::textParam(p, QStringLiteral("@Empregado"), 5, &out->empregado, e)
        || !db::textParam(p, QStringLiteral("@DataIni"), 10, &out->ini, e)
        || !db::textParam(p, QStringLiteral("@DataFim"), 10, &out->fim, e))
        return false;
    out->de = QDate::fromString(out->ini, Qt::ISODate);
    out->ate = QDate::fromString(out->fim, Qt::ISODate);
    if (!out->de.isValid() || !out->ate.isValid()) {
        *e = db::DbError::other(-1, QStringLiteral("Período inválido: %1 a %2").arg(out->ini, out->fim));
        return false;
    }
    return true;
}

// @Empregado, @AcumFaltas, @DataIni, @DataFim in; @NumDiasFaltas out.
db::ProcedureResult getNumDiasFaltasAcum(db::Connection& c, const QVariantMap& p)
{
    Periodo per;
    QString acum;
    db::DbError e;
    if (!lerPeriodo(p, &per, &e) || !db::textParam(p, QStringLiteral("@AcumFaltas"), 2, &acum, &e))
        return db::ProcedureResult::failure(e);
    const db::Dialect& d = c.dialect();
    db::Recordset rs = c.query(
        QStringLiteral("SELECT NumeroMov, DataIni, DataFim, Faltas_NumDias FROM MovRec WHERE %1 AND %2 AND %3 "
                       "AND Faltas_TipoLinha = 1 AND DataIni <= ? AND DataFim >= ? AND EXISTS (SELECT 1 FROM "
                       "TovranaConfig.LigaAcumFaltas l WHERE %4 AND %5) ORDER BY NumeroMov, NumRegisto")
            .arg(d.textEquals(QStringLiteral("MovRec.Empregado"), QStringLiteral("?")), absencesql::kOrigens,
                 absencesql::kNaoRetroactivo, d.textEquals(QStringLiteral("l.AcumFaltas"), QStringLiteral("?")),
                 d.textEquals(QStringLiteral("l.Falta"), QStringLiteral("MovRec.Faltas_Codigo"))),
        {per.empregado, per.fim, per.ini, acum});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    Currency total;
    bool primeiro = true;
    qint64 anterior = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 mov = rs.field(0).toLongLong();
        if (!primeiro && mov == anterior)
            continue;
        primeiro = false;
        anterior = mov;
        total += diasNoPeriodo(rs.field(1).toString(), rs.field(2).toString(), currencyOrZero(rs.field(3)), per.de, per.ate);
    }
    db::ProcedureResult r;
    r.outputs.insert(QStringLiteral("@NumDiasFaltas"), toVariant(total));
    return r;
}

// @Empregado, @Ano, @DataIni, @DataFim in; @NumDias out.
db::ProcedureResult getNumDiasFerias(db::Connection& c, const QVariantMap& p)
{
    Periodo per;
    QString ano;
    db::DbError e;
    if (!lerPeriodo(p, &per, &e) || !db::textParam(p, QStringLiteral("@Ano"), 4, &ano, &e))
        return db::ProcedureResult::failure(e);
    db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT DataIni, DataFim, Ferias_NumDias FROM MovRec WHERE Proveniencia = 5 "
                                              "AND %1 AND Ano = ? AND DataIni <= ? AND DataFim >= ? ORDER BY DataIni, DataFim, Ferias_NumDias")
                                   .arg(c.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))),
                               {per.empregado, ano, per.fim, per.ini});
    if (!rs.ok())
        return db::ProcedureResult::failure(rs.error());
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += diasNoPeriodo(rs.field(0).toString(), rs.field(1).toString(), currencyOrZero(rs.field(2)), per.de, per.ate);
    db::ProcedureResult r;
    r.outputs.insert(QStringLiteral("@NumDias"), toVariant(total));
    return r;
}

Currency chama(db::Connection& conn, const QString& nome, const QVariantMap& params, const QString& saida, bool* ok,
               db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    RegisterDayCountProcedures();
    const db::ProcedureResult r = db::callProcedure(conn, nome, params);
    if (!r.ok) {
        falha(r.error);
        return Currency();
    }
    const std::optional<Currency> v = currencyFromDb(r.outputs.value(saida));
    if (!v) {
        falha(db::DbError::other(-1, QStringLiteral("O procedimento %1 não devolveu %2.").arg(nome, saida)));
        return Currency();
    }
    return *v;
}

}  // namespace

void RegisterDayCountProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("GetNumDiasFaltasAcum"), getNumDiasFaltasAcum);
        db::registerProcedure(QStringLiteral("GetNumDiasFerias"), getNumDiasFerias);
    });
}

Currency CalcNumDiasFaltasAcum(db::Connection& conn, const QString& Empregado, const QString& AcumFaltas,
                               const QString& DataIni, const QString& DataFim, bool* ok, db::DbError* error)
{
    return chama(conn, QStringLiteral("GetNumDiasFaltasAcum"),
                 {{QStringLiteral("@Empregado"), Empregado},
                  {QStringLiteral("@AcumFaltas"), AcumFaltas},
                  {QStringLiteral("@DataIni"), DataIni},
                  {QStringLiteral("@DataFim"), DataFim}},
                 QStringLiteral("@NumDiasFaltas"), ok, error);
}

Currency CalcNumDiasFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, const QString& DataIni,
                           const QString& DataFim, bool* ok, db::DbError* error)
{
    return chama(conn, QStringLiteral("GetNumDiasFerias"),
                 {{QStringLiteral("@Empregado"), Empregado},
                  {QStringLiteral("@Ano"), Ano},
                  {QStringLiteral("@DataIni"), DataIni},
                  {QStringLiteral("@DataFim"), DataFim}},
                 QStringLiteral("@NumDias"), ok, error);
}

Currency GetNumDiasFeriasGozados(db::Connection& conn, const QString& Empregado, const QString& Ano, qint16 Mes,
                                 bool DesdeInicioAno, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    QString ini;
    QString fim;
    if (!GetDataIniFimMes(Ano, QString::number(Mes), ini, fim)) {
        falha(db::DbError::other(-1, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(Ano).arg(Mes)));
        return Currency();
    }
    if (DesdeInicioAno)
        ini = Ano.trimmed() + QStringLiteral("-01-01");
    QString sql = QStringLiteral("SELECT Ferias_NumDias FROM MovRec WHERE Proveniencia = 5 AND %1 AND Ano = ? AND DataFim <= ?")
                      .arg(conn.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?")));
    QVariantList params{Empregado, Ano.trimmed(), fim};
    if (!ini.isEmpty()) {
        sql += QStringLiteral(" AND DataFim >= ?");
        params << ini;
    }
    db::Recordset rs = conn.query(sql, params);
    if (!rs.ok()) {
        falha(rs.error());
        return Currency();
    }
    Currency soma;
    for (; !rs.eof(); rs.moveNext())
        soma += currencyOrZero(rs.field(0));
    return soma;
}
