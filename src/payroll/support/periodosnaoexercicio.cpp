#include "payroll/support/periodosnaoexercicio.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDate>

bool GetPeriodosNaoExercicio(db::Connection& conn, const QString& Empregado, const QString& DataIni,
                             const QString& DataFim, QList<PeriodoNaoExercicio>& Periodos, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    QList<PeriodoNaoExercicio> periodos;
    db::Recordset rs = conn.query(
        QStringLiteral("SELECT h.Data, m.CodigoOficialIntegracao FROM HistSaidasPessoal h INNER JOIN TovranaConfig.MotivosNaoExercicio m "
                       "ON %1 WHERE %2 AND h.Data >= ? AND h.Data <= ? ORDER BY h.Data, h.NumRegisto")
            .arg(d.textEquals(QStringLiteral("m.Codigo"), QStringLiteral("h.MotivoNaoExercicio")),
                 d.textEquals(QStringLiteral("h.Empregado"), QStringLiteral("?"))),
        {Empregado, DataIni, DataFim});
    if (!rs.ok())
        return db::fail(error, rs.error());
    for (; !rs.eof(); rs.moveNext())
        periodos << PeriodoNaoExercicio{rs.field(0).toString(), QString(), rs.field(1).toString()};
    rs.close();
    if (periodos.isEmpty())
        periodos << PeriodoNaoExercicio{};

    // From the last exit back: each one ends at the first return after it
    // and before the return that ended the next one.
    const QString porEmpregado = d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    QString regresso;
    for (qsizetype i = periodos.size() - 1; i >= 0; --i) {
        PeriodoNaoExercicio& p = periodos[i];
        if (p.Inicio.isEmpty())
            continue;
        QString sql = QStringLiteral("SELECT Data FROM HistAdmitidosRegressados WHERE Data >= ? AND Ocorrencia >= 5 AND Ocorrencia <= 7 "
                                     "AND %1")
                          .arg(porEmpregado);
        QVariantList params{p.Inicio, Empregado};
        if (!regresso.isEmpty()) {
            sql += QStringLiteral(" AND Data < ?");
            params << regresso;
        }
        db::Recordset r = conn.query(sql + QStringLiteral(" ORDER BY Data, NumRegisto LIMIT 1"), params);
        if (!r.ok())
            return db::fail(error, r.error());
        if (!r.eof()) {
            p.Fim = r.field(0).toString();
            regresso = p.Fim;
        }
    }
    for (qsizetype i = periodos.size() - 2; i >= 0; --i) {
        PeriodoNaoExercicio& p = periodos[i];
        if (p.Inicio.isEmpty() || !p.Fim.isEmpty())
            continue;
        const QDate seguinte = QDate::fromString(periodos[i + 1].Inicio.left(10), Qt::ISODate);
        if (seguinte.isValid())
            p.Fim = seguinte.addDays(-1).toString(Qt::ISODate);
    }
    Periodos = periodos;
    return true;
}
