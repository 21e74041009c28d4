#include "payroll/support/tempmovrec.h"

#include "payroll/support/tempcopy.h"
#include "platform/db/dialect.h"

bool CreateTempMovRec(db::Connection& company, const TempMovRecFilter& filter, QString* error)
{
    DropTempMovRec(company);
    db::DbError e;
    const auto fail = [&] {
        DropTempMovRec(company);
        DropTempEmployeeSet(company);
        if (error)
            *error = e.text();
        return false;
    };
    QString tail;
    QVariantList params;
    if (filter.Empregados) {
        if (!CreateTempEmployeeSet(company, *filter.Empregados, &e))
            return fail();
        tail += TempEmployeeSetJoin(company);
    }
    tail += QStringLiteral(" WHERE 1 = 1");
    if (filter.Proveniencias) {
        if (filter.Proveniencias->isEmpty()) {
            tail += QStringLiteral(" AND 1 = 0");
        } else {
            QStringList marks;
            for (qint32 p : *filter.Proveniencias) {
                marks << QStringLiteral("?");
                params << p;
            }
            tail += QStringLiteral(" AND M.Proveniencia IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    // The loaders compare the employee through the dialect's text equality.
    const QString empregado = company.dialect().textKey(QStringLiteral("Empregado"));
    if (!CreateTempCopy(company, QStringLiteral("MovRec"), tail, params,
                        {empregado + QStringLiteral(", Ano, Mes"), QStringLiteral("Empregado, Ano, Mes"),
                         QStringLiteral("NumeroMov, IndiceMov"),
                         empregado + QStringLiteral(", DataMov")},
                        &e))
        return fail();
    const QString movs = company.dialect().tempTableName(QStringLiteral("MovRec"));
    if (!CreateTempCopy(company, QStringLiteral("MovRec_Descontos"),
                        QStringLiteral(" WHERE M.NumeroMov IN (SELECT NumeroMov FROM ") + movs + QLatin1Char(')'), {},
                        {QStringLiteral("NumeroMov, Remuneracao, Desconto")}, &e))
        return fail();
    DropTempEmployeeSet(company);
    return true;
}

void DropTempMovRec(db::Connection& company)
{
    DropTempCopy(company, QStringLiteral("MovRec_Descontos"));
    DropTempCopy(company, QStringLiteral("MovRec"));
}
