#include "session/shared/month_lock.h"

#include "common/ediv.h"
#include "platform/db/procedures.h"

#include <QDate>
#include <mutex>
#include <optional>

namespace {

using db::DbError;
using db::ProcedureResult;

// Origins that post holidays taken (5) and credits (6): posting them after a
// month does not tie the month's history.
const QString kLaterPosting = QStringLiteral(" AND Proveniencia <> 6 AND Proveniencia <> 5");

// The month as IRShist keys it ("03"), and as MovRec does (3).
struct Month {
    QString ano;
    QString mm;
    int mes = 0;
    QString nextFirstDay;  // "yyyy-mm-dd" of the following month
};

std::optional<Month> month(const QString& ano, const QString& mes)
{
    bool okAno = false, okMes = false;
    const int y = ano.trimmed().toInt(&okAno);
    const int m = mes.trimmed().toInt(&okMes);
    const QDate first(y, okMes ? m : 0, 1);
    if (!okAno || !okMes || !first.isValid())
        return std::nullopt;
    return Month{ano.trimmed(), gEDiv().Zerar(QString::number(m), qint16(2)), m,
                 first.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"))};
}

DbError badMonth(const QString& ano, const QString& mes)
{
    return DbError::other(241, QStringLiteral("Mês inválido: ") + ano + QLatin1Char('-') + mes);
}

std::optional<qint64> count(db::Connection& c, const QString& sql, const QVariantList& params)
{
    bool found = false;
    const QVariant n = c.scalar(sql, params, &found);
    if (c.lastError() || !found)
        return std::nullopt;
    return n.toLongLong();
}

std::optional<qint64> processedRows(db::Connection& c, const Month& m)
{
    return count(c, QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Ano = ? AND Mes = ? AND COALESCE(Processamento_Numero, 0) > 0"),
                 {m.ano, m.mes});
}

std::optional<qint64> laterRows(db::Connection& c, const Month& m)
{
    return count(c, QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE DataMov >= ?") + kLaterPosting, {m.nextFirstDay});
}

std::optional<qint64> historyRows(db::Connection& c, const Month& m, const QString& table)
{
    return count(c, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE AnoEmpresa = ? AND Mes = ?"),
                 {m.ano, m.mm});
}

// The history a call works on: the stored table, or a run's copy of it.
bool historyTable(const QVariantMap& p, QString* table, DbError* e)
{
    const QString t = p.value(QStringLiteral("@Tabela")).toString();
    if (t.isEmpty() || t.compare(QLatin1String(kTaxHistoryTable), Qt::CaseInsensitive) == 0) {
        *table = QLatin1String(kTaxHistoryTable);
        return true;
    }
    if (t.compare(QLatin1String(kTaxHistoryCopy), Qt::CaseInsensitive) == 0) {
        *table = QLatin1String(kTaxHistoryCopy);
        return true;
    }
    return db::fail(e, DbError::other(242, QStringLiteral("Tabela de histórico inválida: ") + t));
}

bool monthParams(const QVariantMap& p, std::optional<Month>* m, DbError* e)
{
    QString ano, mes;
    if (!db::textParam(p, QStringLiteral("@Ano"), 4, &ano, e) || !db::textParam(p, QStringLiteral("@Mes"), 2, &mes, e))
        return false;
    *m = month(ano, mes);
    if (!*m)
        return db::fail(e, badMonth(ano, mes));
    return true;
}

// PodeMexer: a month may be changed while it has no tax history (a month
// that is no month has none).
ProcedureResult podeMexer(db::Connection& c, const QVariantMap& p)
{
    std::optional<Month> m;
    DbError e;
    QString table;
    if (!historyTable(p, &table, &e))
        return ProcedureResult::failure(e);
    if (!monthParams(p, &m, &e)) {
        if (e.number != badMonth(QString(), QString()).number)
            return ProcedureResult::failure(e);
        ProcedureResult open;
        open.returnValue = 1;
        return open;
    }
    const std::optional<qint64> n = historyRows(c, *m, table);
    if (!n)
        return ProcedureResult::failure(c.lastError());
    ProcedureResult r;
    r.returnValue = *n == 0 ? 1 : 0;
    return r;
}

// CheckIRSHist: a month that has been processed, or that later postings tie,
// keeps the withholding brackets in force as its history.
ProcedureResult checkIRSHist(db::Connection& c, const QVariantMap& p)
{
    std::optional<Month> m;
    DbError e;
    QString table;
    if (!historyTable(p, &table, &e) || !monthParams(p, &m, &e))
        return ProcedureResult::failure(e);
    std::optional<qint64> history = historyRows(c, *m, table);
    if (!history)
        return ProcedureResult::failure(c.lastError());
    if (*history == 0) {
        const std::optional<qint64> processed = processedRows(c, *m);
        const std::optional<qint64> later = processed && *processed == 0 ? laterRows(c, *m) : processed;
        if (!processed || !later)
            return ProcedureResult::failure(c.lastError());
        if (*processed > 0 || *later > 0) {
            static const QString columns = QStringLiteral(
                "Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, Nivel0, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, "
                "NaoCasado, Casado1Tit, Casado2Tit, ValRendNaoFixo");
            db::Transaction tx(c);
            if (!tx.active()
                || !c.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (AnoEmpresa, Mes, ") + columns
                                  + QStringLiteral(") SELECT CAST(? AS VARCHAR(4)), CAST(? AS VARCHAR(2)), ") + columns
                                  + QStringLiteral(" FROM TovranaConfig.IRS ORDER BY NumRegisto"),
                              {m->ano, m->mm})
                || !tx.commit())
                return ProcedureResult::failure(c.lastError());
            history = historyRows(c, *m, table);
            if (!history)
                return ProcedureResult::failure(c.lastError());
        }
    }
    ProcedureResult r;
    r.returnValue = *history > 0 ? 1 : 0;
    return r;
}

// Only the two names a statement may be given; anything else is the stored table.
QString historyName(const QString& tabela)
{
    return tabela.compare(QLatin1String(kTaxHistoryCopy), Qt::CaseInsensitive) == 0 ? QString::fromLatin1(kTaxHistoryCopy)
                                                                                    : QString::fromLatin1(kTaxHistoryTable);
}

}  // namespace

void RegisterMonthLockProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("PodeMexer"), podeMexer);
        db::registerProcedure(QStringLiteral("CheckIRSHist"), checkIRSHist);
    });
}

bool RefreshIRSHist(db::Connection& ligacao, const QString& ano, const QString& mes, bool soVerificar,
                    const QString& tabela)
{
    RegisterMonthLockProcedures();
    if (!soVerificar) {
        const std::optional<Month> m = month(ano, mes);
        // A count that cannot be read counts as not 0: nothing is discarded.
        const std::optional<qint64> processed = m ? processedRows(ligacao, *m) : std::nullopt;
        if (processed && *processed == 0) {
            const std::optional<qint64> later = laterRows(ligacao, *m);
            if (later && *later == 0)
                ligacao.execute(QStringLiteral("DELETE FROM ") + historyName(tabela)
                                    + QStringLiteral(" WHERE AnoEmpresa = ? AND Mes = ?"),
                                {m->ano, m->mm});
        }
        ligacao.clearError();
    }
    const db::ProcedureResult r = db::callProcedure(ligacao, QStringLiteral("CheckIRSHist"),
                                                    {{QStringLiteral("@Ano"), ano},
                                                     {QStringLiteral("@Mes"), mes},
                                                     {QStringLiteral("@Tabela"), historyName(tabela)}});
    if (!r.ok)
        return false;
    return gEDiv().IntToBool(qint16(qBound(-32768, r.returnValue, 32767)));
}

bool CheckPodeMexer(db::Connection& ligacao, const QString& mes, const QString& ano, db::DbError* error,
                    const QString& tabela)
{
    RegisterMonthLockProcedures();
    const db::ProcedureResult r =
        db::callProcedure(ligacao, QStringLiteral("PodeMexer"),
                          {{QStringLiteral("@Mes"), mes}, {QStringLiteral("@Ano"), ano},
                           {QStringLiteral("@Tabela"), historyName(tabela)}});
    if (!r.ok)
        return db::fail(error, r.error);
    return r.returnValue > 0;
}
