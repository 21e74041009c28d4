#include "payroll/support/folhas_numeracao.h"

#include "common/userprompt.h"
#include "payroll/support/configura_row.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"

namespace {

constexpr qint16 kNumeracaoIndefinida = -1000;

// A stored setting as a 16-bit number; Null takes the default.
qint16 setting(const QVariantMap& row, const QString& column, qint16 nullValue)
{
    const QVariant v = row.value(column);
    return v.isValid() ? db::Field::parseSmallInt(v).value_or(nullValue) : nullValue;
}

}  // namespace

bool CheckNumeroFolhaLivre(qint32 tipo, qint32 numero, const QString& ano, const QString& modelo,
                           db::Connection& conn, db::DbError* error)
{
    QVariantMap row;
    bool found = false;
    if (!ReadConfiguraRow(conn, {QStringLiteral("FuncPubTipoNumeroFolhas"), QStringLiteral("PodeRepetirNumFolhas")}, &row,
                          &found, error))
        return false;
    const qint16 tipoNumeracao = found ? setting(row, QStringLiteral("FuncPubTipoNumeroFolhas"), kNumeracaoIndefinida) : 0;
    const qint16 podeRepetir = found ? setting(row, QStringLiteral("PodeRepetirNumFolhas"), 0) : 0;
    if (tipoNumeracao == kNumeracaoIndefinida) {
        UserPrompt::current().message(QStringLiteral("Ainda Não Definiu o Tipo de Numeração das Folhas!"),
                                      QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        return false;
    }
    // Another kind finds every number taken without looking.
    if (tipoNumeracao != 0 && tipoNumeracao != 1)
        return false;
    QString sql = QStringLiteral("SELECT 1 FROM MovRec WHERE Folha_Numero = ? AND Ano = ?");
    QVariantList params{numero, ano};
    if (tipoNumeracao == 1) {
        sql += QStringLiteral(" AND Folha_Tipo = ?");
        params << tipo;
    }
    if (podeRepetir == 1) {
        sql += QStringLiteral(" AND ") + conn.dialect().textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?"));
        params << modelo;
    }
    bool taken = false;
    conn.scalar(sql + conn.dialect().limit(1), params, &taken);
    if (conn.lastError())
        return db::fail(error, conn.lastError());
    return !taken;
}

bool SaveUltNumeroFolha(db::Connection& conn, qint32 tipo, qint32 numero, db::DbError* error)
{
    QVariantMap row;
    bool found = false;
    if (!ReadConfiguraRow(conn, {QStringLiteral("FuncPubTipoNumeroFolhas")}, &row, &found, error))
        return false;
    if (!found)
        return true;
    const qint16 tipoNumeracao = setting(row, QStringLiteral("FuncPubTipoNumeroFolhas"), 0);
    QString column;
    if (tipoNumeracao == 0)
        column = QStringLiteral("FuncPubUltNumeroUnico");
    else if (tipo == 1)
        column = QStringLiteral("FuncPubUltNumeroAjCusto");
    else if (tipo == 2)
        column = QStringLiteral("FuncPubUltNumeroHorasExtra");
    else if (tipo == 3)
        column = QStringLiteral("FuncPubUltNumeroOrdenados");
    else
        return true;
    if (!conn.execute(QStringLiteral("UPDATE Configura SET ") + column + QStringLiteral(" = ? WHERE NumRegisto = ?"),
                      {numero, row.value(QStringLiteral("NumRegisto"))}))
        return db::fail(error, conn.lastError());
    return true;
}
