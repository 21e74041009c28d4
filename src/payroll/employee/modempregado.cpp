#include "payroll/employee/modempregado.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <stdexcept>

namespace {

constexpr int kProvHorasExtra = 1;
constexpr int kProvCadastro = 13;

// Adds a column of every row in Currency; false on a failed read or a value
// that is not a number.
bool sumColumn(db::Connection& conn, const QString& sql, const QVariantList& params, Currency* total, db::DbError* error)
{
    db::Recordset rs = conn.query(sql, params);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        bool ok = true;
        const Currency v = currencyOrZero(rs.field(0), &ok);
        if (!ok)
            return db::fail(error, QStringLiteral("Valor inválido em ") + rs.fieldName(0));
        *total += v;
    }
    if (!rs.ok())
        return db::fail(error, rs.error());
    return true;
}

Currency failed(db::DbError* error, const db::DbError& e)
{
    db::fail(error, e);
    return Currency();
}

}  // namespace

Currency ValorVencimentoBaseFicha(db::Connection& conn, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    db::Recordset rs = conn.query(
        QStringLiteral("SELECT er.Valor, er.TipoVal, er.TipoQuantidade, er.Quantidade, e.NumDiasTrabalhoMensal "
                       "FROM EmpregadoRemuneracoes er "
                       "INNER JOIN TovranaConfig.Remuneracoes r ON r.Codigo = er.Remuneracao "
                       "INNER JOIN Empregados e ON e.Codigo = er.Empregado WHERE ")
            + d.textEquals(QStringLiteral("er.Empregado"), QStringLiteral("?")) + QStringLiteral(" AND ")
            + d.textEquals(QStringLiteral("er.TipoRemune"), QStringLiteral("'VE'")) + QStringLiteral(" AND ")
            + d.textEquals(QStringLiteral("r.TrataRemune"), QStringLiteral("'00'"))
            + QStringLiteral(" ORDER BY er.NumRegisto"),
        {empregado});
    Currency total;
    std::optional<qint16> diasUteis;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const Currency valor = currencyOrZero(rs.field(0));
        const qint16 tipoVal = rs.field(1).toSmallInt().value_or(0);
        if (tipoVal == 0) {
            total += valor;
            continue;
        }
        switch (rs.field(2).toSmallInt().value_or(-1)) {
        case 0:
            if (!diasUteis)
                diasUteis = GetNumDiasUteis(empregado, dataIni, dataFim, QString());
            total += valor * *diasUteis;
            break;
        case 1:
            total += valor * currencyOrZero(rs.field(4));
            break;
        case 2:
            total += valor * currencyOrZero(rs.field(3));
            break;
        default:
            break;
        }
    }
    if (!rs.ok())
        return failed(error, rs.error());
    return total;
}

Currency GetHorasExValVencimento(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                                 qint16& indice, qint16& incluiRectroactivos, qint16 tipoCalculo, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    const QString doEmpregado = d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    const QString linhaR = d.textEquals(QStringLiteral("IDRemunDesconto"), QStringLiteral("'R'"));
    const QString trata = d.textEquals(QStringLiteral("TrataRemunDesconto"), QStringLiteral("?"));
    Currency result;

    if (tipoCalculo == 1) {
        QString y = ano;
        qint32 m = mes;
        if (indice != 0) {
            bool found = false;
            const QVariant proprio = conn.scalar(QStringLiteral("SELECT Indice FROM Empregados WHERE ")
                                                     + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")),
                                                 {empregado}, &found);
            if (conn.lastError())
                return failed(error, conn.lastError());
            if (!found || proprio.isNull() || proprio.toInt() != indice) {
                db::Recordset rs = conn.query(
                    QStringLiteral("SELECT Ano, Mes FROM MovRec WHERE IndiceEmpregado = ? AND Proveniencia = ? AND ")
                        + linhaR + QStringLiteral(" AND ") + trata + QStringLiteral(" AND ") + doEmpregado
                        + QStringLiteral(" ORDER BY Ano DESC, Mes DESC, NumRegisto DESC") + d.limit(1),
                    {indice, kProvCadastro, QStringLiteral("00"), empregado});
                if (!rs.ok())
                    return failed(error, rs.error());
                if (!rs.eof()) {
                    y = rs.field(0).toString();
                    m = rs.field(1).toInt();
                }
            }
        }
        if (!sumColumn(conn,
                       QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE ") + linhaR + QStringLiteral(" AND ") + trata
                           + QStringLiteral(" AND ") + doEmpregado
                           + QStringLiteral(" AND Proveniencia = ? AND Ano = ? AND Mes = ? ORDER BY NumRegisto"),
                       {QStringLiteral("00"), empregado, kProvCadastro, y, m}, &result, error))
            return Currency();
        if (incluiRectroactivos != 0
            && !sumColumn(conn,
                          QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE ") + linhaR + QStringLiteral(" AND ")
                              + trata + QStringLiteral(" AND ") + doEmpregado
                              + QStringLiteral(" AND AnoRefere = ? AND MesRefere = ? ORDER BY NumRegisto"),
                          {QStringLiteral("50"), empregado, ano, mes}, &result, error))
            return Currency();
        return result;
    }

    if (tipoCalculo != 2 && tipoCalculo != 3)
        return Currency();
    QString dataIni, dataFim;
    if (!GetDataIniFimMes(ano, QString::number(mes), dataIni, dataFim))
        return failed(error, db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(ano).arg(mes)));
    if (tipoCalculo == 2)
        return ValorVencimentoBaseFicha(conn, empregado, dataIni, dataFim, error);

    db::Recordset rs = conn.query(QStringLiteral("SELECT HorasEx_ValVencimento FROM MovRec WHERE ") + doEmpregado
                                      + QStringLiteral(" AND DataOcorre >= ? AND DataOcorre <= ? AND Proveniencia = ? "
                                                       "AND COALESCE(HorasEx_ValVencimento, 0) <> 0 ORDER BY NumRegisto")
                                      + d.limit(1),
                                  {empregado, dataIni, dataFim, kProvHorasExtra});
    if (!rs.ok())
        return failed(error, rs.error());
    if (!rs.eof())
        result = currencyOrZero(rs.field(0));
    if (result == Currency()) {
        const QVariant v = conn.scalar(QStringLiteral("SELECT HExtraValorCalculo FROM Empregados WHERE ")
                                           + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")),
                                       {empregado});
        if (conn.lastError())
            return failed(error, conn.lastError());
        result = currencyOrZero(v);
    }
    return result;
}
