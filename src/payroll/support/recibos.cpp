#include "payroll/support/recibos.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <stdexcept>

namespace {

constexpr int kProvCreditos = 6;

}  // namespace

Currency GetNumDiasCreditos(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                            bool anoTodo, const QString& dataAplic, db::DbError* error)
{
    QString sql = QStringLiteral("SELECT Cred_Quantidade FROM MovRec WHERE Proveniencia = ? AND ")
                  + conn.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    QVariantList params{kProvCreditos, empregado};
    if (!dataAplic.isEmpty()) {
        sql += QStringLiteral(" AND Cred_DataAplic = ?");
        params << dataAplic;
    } else {
        QString dataIni, dataFim;
        if (!GetDataIniFimMes(ano, QString::number(mes), dataIni, dataFim)) {
            db::fail(error, db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(ano).arg(mes)));
            return Currency();
        }
        if (anoTodo)
            dataIni = ano + QStringLiteral("-01-01");
        if (!dataIni.isEmpty()) {
            sql += QStringLiteral(" AND Cred_DataAplic >= ?");
            params << dataIni;
        }
        sql += QStringLiteral(" AND Cred_DataAplic <= ?");
        params << dataFim;
    }
    db::Recordset rs = conn.query(sql + QStringLiteral(" ORDER BY NumRegisto"), params);
    Currency total;
    try {
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            total += currencyOrZero(rs.field(0));
    } catch (const CurrencyOverflow&) {
        db::fail(error, QStringLiteral("Dias de créditos fora dos limites."));
        return Currency();
    }
    if (!rs.ok()) {
        db::fail(error, rs.error());
        return Currency();
    }
    return total;
}
