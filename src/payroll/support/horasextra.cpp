#include "payroll/support/horasextra.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/employee/modempregado.h"
#include "payroll/support/configura_row.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <QList>

namespace {

constexpr int kProvHorasExtra = 1;
constexpr int kLinhaSubsRefeicao = 5;

// The condition as SQL for a statement on MovRec; false for a column that is
// not one of MovRec's (a dropped term would widen the selection).
bool movRecCondition(const db::Dialect& d, const db::Filter& condicao, QString* sql, QVariantList* params,
                     db::DbError* error)
{
    for (const QString& column : condicao.columns()) {
        const QStringList parts = column.split(QLatin1Char('.'));
        if (!db::Filter::isValidColumn(column)
            || (parts.size() == 2 && parts[0].compare(QLatin1String("MovRec"), Qt::CaseInsensitive) != 0))
            return db::fail(error, QStringLiteral("Condição inválida sobre os movimentos: ") + column);
    }
    *sql = condicao.sql(d, params);
    return true;
}

struct Linha {
    qint64 numRegisto = 0;
    Currency quantidade;
    Currency valor;
    Currency valHora;
    Currency numHoras;
    std::optional<qint16> tipoLinha;
};

struct Grupo {
    Currency valHora;
    qint16 tipoLinha = 0;
    Currency horas;
    QList<Linha> linhas;
};

bool setLinha(db::Connection& conn, qint64 numRegisto, const QString& set, const QVariantList& values, db::DbError* error)
{
    if (!conn.execute(QStringLiteral("UPDATE MovRec SET ") + set + QStringLiteral(" WHERE NumRegisto = ?"),
                      QVariantList(values) << numRegisto))
        return db::fail(error, conn.lastError());
    return true;
}

bool overflow(db::DbError* error)
{
    return db::fail(error, db::DbError::other(6, QStringLiteral("Valor das horas extraordinárias fora dos limites.")));
}

}  // namespace

bool RoundHorasExtra(db::Connection& conn, const QString& empregado, const db::Filter& condicao, bool soRepor,
                     db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    QString cond;
    QVariantList condParams;
    if (!movRecCondition(d, condicao, &cond, &condParams, error))
        return false;
    const QString where = QStringLiteral(" WHERE ") + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                          + QStringLiteral(" AND Proveniencia = ? AND HorasEx_TipoLinha <> ?") + cond;
    const QVariantList whereParams = QVariantList{empregado, kProvHorasExtra, kLinhaSubsRefeicao} + condParams;

    db::Transaction t(conn);
    if (!t.active())
        return db::fail(error, conn.lastError());
    if (!conn.execute(QStringLiteral("UPDATE MovRec SET Quantidade = HorasEx_NumHoras, "
                                     "ValRemunDesconto = HorasEx_ValHoraOriginal")
                          + where,
                      whereParams))
        return db::fail(error, conn.lastError());
    if (soRepor)
        return t.commit() || db::fail(error, conn.lastError());

    QVariantMap settings;
    bool found = false;
    if (!ReadConfiguraRow(conn, {QStringLiteral("TipoArredHorasExtra"), QStringLiteral("NumDecHorasExtra")}, &settings,
                          &found, error))
        return false;
    qint32 tipoArred = 0, casasDec = 0;
    if (found) {
        const QVariant tipo = settings.value(QStringLiteral("TipoArredHorasExtra"));
        const QVariant casas = settings.value(QStringLiteral("NumDecHorasExtra"));
        tipoArred = tipo.isValid() ? tipo.toInt() : 1;
        casasDec = casas.isValid() ? casas.toInt() : 2;
    }

    db::Recordset rs = conn.query(QStringLiteral("SELECT NumRegisto, Quantidade, ValRemunDesconto, HorasEx_ValHora, "
                                                 "HorasEx_NumHoras, HorasEx_TipoLinha FROM MovRec")
                                      + where + QStringLiteral(" ORDER BY NumRegisto"),
                                  whereParams);
    QList<Grupo> grupos;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        Linha l{rs.field(0).toLongLong(), currencyOrZero(rs.field(1)), currencyOrZero(rs.field(2)),
                currencyOrZero(rs.field(3)), currencyOrZero(rs.field(4)), rs.field(5).toSmallInt()};
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) {
            return x.valHora == l.valHora && x.tipoLinha == l.tipoLinha.value_or(0);
        });
        if (g == grupos.end()) {
            grupos.append(Grupo{l.valHora, l.tipoLinha.value_or(0), Currency(), {}});
            g = grupos.end() - 1;
        }
        g->horas += l.numHoras;
        g->linhas.append(l);
    }
    if (!rs.ok())
        return db::fail(error, rs.error());

    try {
        for (Grupo& g : grupos) {
            const Currency total = gEDiv().ArredondaVal(g.horas * g.valHora, casasDec, tipoArred);
            std::stable_sort(g.linhas.begin(), g.linhas.end(),
                             [](const Linha& a, const Linha& b) { return a.quantidade < b.quantidade; });
            Currency soma;
            for (qsizetype i = 0; i + 1 < g.linhas.size(); ++i)
                soma += gEDiv().ArredondaVal(g.linhas[i].quantidade * g.linhas[i].valor, casasDec, tipoArred);
            const Linha& ultima = g.linhas.last();
            const Currency propria = gEDiv().ArredondaVal(ultima.quantidade * ultima.valor, casasDec, tipoArred);
            if (soma + propria != total
                && !setLinha(conn, ultima.numRegisto, QStringLiteral("Quantidade = ?, ValRemunDesconto = ?"),
                             {toVariant(Currency(1)), toVariant(total - soma)}, error))
                return false;
        }
    } catch (const CurrencyOverflow&) {
        return overflow(error);
    }
    return t.commit() || db::fail(error, conn.lastError());
}

bool ApplyLimiteHorasExtra(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                           const db::Filter& condicao, qint16 tipoCalculo, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    QString cond;
    QVariantList condParams;
    if (!movRecCondition(d, condicao, &cond, &condParams, error))
        return false;

    db::Recordset emp = conn.query(QStringLiteral("SELECT HorasExNaoRespeitaLimites, LimiteHorasExtra FROM Empregados WHERE ")
                                       + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                       + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                                   {empregado});
    if (!emp.ok())
        return db::fail(error, emp.error());
    if (emp.eof() || emp.field(0).toSmallInt().value_or(0) == 1)
        return true;
    const std::optional<Currency> percentagem = currencyFromDb(emp.field(1).value());
    emp.close();
    if (!percentagem || *percentagem == Currency())
        return true;

    qint16 indice = 0;
    qint16 incluiRectroactivos = 1;
    db::DbError baseError;
    const Currency base =
        GetHorasExValVencimento(conn, empregado, ano, mes, indice, incluiRectroactivos, tipoCalculo, &baseError);
    if (baseError)
        return db::fail(error, baseError);
    const qint16 casas = gSession().NumDecRemune;

    try {
        bool calculado = false;
        const Currency limite = CalcValorPercentagem(base, *percentagem, casas, 1, &calculado);
        if (!calculado)
            return overflow(error);
        if (limite == Currency())
            return true;

        db::Recordset rs = conn.query(
            QStringLiteral("SELECT NumRegisto, Quantidade, ValRemunDesconto, HorasEx_TipoLinha FROM MovRec WHERE ")
                + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?")) + QStringLiteral(" AND Ano = ? AND Mes = ?")
                + cond
                + QStringLiteral(" ORDER BY CASE WHEN DataOcorre IS NULL THEN 0 ELSE 1 END, DataOcorre, "
                                 "CASE WHEN HoraIni IS NULL THEN 0 ELSE 1 END, HoraIni, NumRegisto"),
            QVariantList{empregado, ano, mes} + condParams);
        QList<Linha> linhas;
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            const std::optional<qint16> tipo = rs.field(3).toSmallInt();
            if (tipo && *tipo >= 0 && *tipo <= 3)
                linhas.append(Linha{rs.field(0).toLongLong(), currencyOrZero(rs.field(1)), currencyOrZero(rs.field(2)),
                                    {}, {}, tipo});
        }
        if (!rs.ok())
            return db::fail(error, rs.error());

        db::Transaction t(conn);
        if (!t.active())
            return db::fail(error, conn.lastError());
        Currency total;
        for (const Linha& l : linhas) {
            if (total >= limite) {
                if (!setLinha(conn, l.numRegisto, QStringLiteral("ValRemunDesconto = ?"), {toVariant(Currency())}, error))
                    return false;
                continue;
            }
            const Currency antes = total;
            total += gEDiv().ArredondaVal(l.quantidade * l.valor, casas, 1);
            if (total >= limite) {
                if (!setLinha(conn, l.numRegisto, QStringLiteral("Quantidade = ?, ValRemunDesconto = ?"),
                              {toVariant(Currency(1)), toVariant(limite - antes)}, error))
                    return false;
                total = limite;
            }
        }
        return t.commit() || db::fail(error, conn.lastError());
    } catch (const CurrencyOverflow&) {
        return overflow(error);
    }
}
