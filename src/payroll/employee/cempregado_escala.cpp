#include "payroll/employee/cempregado.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"

Currency CEmpregado::GetValorIndice100()
{
    db::Connection* c = config();
    if (!c)
        return Currency();
    // The most specific scale first: a row naming the category beats one
    // that names only the regime.
    const auto blank = [](const char* col) {
        return QStringLiteral("COALESCE(TRIM(%1), '') = ''").arg(QLatin1String(col));
    };
    const db::Dialect& d = c->dialect();
    const auto matches = [&](const char* col) {
        return QStringLiteral("(") + blank(col) + QStringLiteral(" OR ")
               + d.textEquals(QLatin1String(col), QStringLiteral("?")) + QStringLiteral(")");
    };
    db::Recordset rs = c->query(
        QStringLiteral("SELECT Valor FROM TovranaConfig.ValIndice WHERE ")
            + d.textEquals(QStringLiteral("Regime"), QStringLiteral("?")) + QStringLiteral(" AND ") + matches("Grupo")
            + QStringLiteral(" AND ") + matches("Carreira") + QStringLiteral(" AND ") + matches("Categoria")
            + QStringLiteral(" ORDER BY CASE WHEN ") + blank("Categoria") + QStringLiteral(" THEN 1 ELSE 0 END, CASE WHEN ")
            + blank("Carreira") + QStringLiteral(" THEN 1 ELSE 0 END, CASE WHEN ") + blank("Grupo")
            + QStringLiteral(" THEN 1 ELSE 0 END, NumRegisto") + d.limit(1),
        {m_RegimeFPub, m_GrupoPessoal, m_Carreira, m_CategProfis});
    if (!rs.ok()) {
        falhou(rs.error());
        return Currency();
    }
    return rs.eof() ? Currency() : currencyOrZero(rs.field(0));
}

QVariant CEmpregado::GetValorFPRemUnica(qint32 Nivel)
{
    db::Connection* c = config();
    if (!c)
        return QVariant();
    bool found = false;
    const QVariant v = c->scalar(QStringLiteral("SELECT ValRem FROM TovranaConfig.FPRemUnica WHERE NivelRem = ? "
                                                "ORDER BY NumRegisto")
                                     + c->dialect().limit(1),
                                 {Nivel}, &found);
    return toVariant(found ? currencyOrZero(v) : Currency());
}

Currency CEmpregado::GetVencimentoFPub()
{
    if (m_FPRemUnica) {
        const QVariant v = GetValorFPRemUnica(m_NivelRem);
        return v.isValid() ? currencyOrZero(v) : Currency();
    }
    return Currency::fromDouble(GetValorIndice100().toDouble() * (double(m_Indice) / 100.0)).value_or(Currency());
}
