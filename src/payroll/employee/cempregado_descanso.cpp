#include "payroll/employee/cempregado.h"

#include "platform/db/dialect.h"
#include "session/shared/working_days.h"

#include <stdexcept>

bool CEmpregado::CheckDescansoFeriados(const QString& strData, bool* EmptyFields, bool* ByRefDescanso)
{
    db::Connection* cfg = config();
    if (!cfg)
        return false;
    db::Connection* c = empresa();
    if (!c)
        return false;
    const QDate data = ReadDataDiaUtil(strData);
    if (!data.isValid())
        throw std::invalid_argument("data inválida: " + strData.toStdString());
    static const char* const colunas[] = {"", "DescDomingo", "DescSegunda", "DescTerca", "DescQuarta",
                                          "DescQuinta", "DescSexta", "DescSabado"};
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(QStringLiteral("SELECT %1, Estabelec FROM ").arg(QLatin1String(colunas[NumDiaSemana(data)]))
                                    + m_TabelaEmpregados + QStringLiteral(" WHERE ")
                                    + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                    + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                                {m_Empregado});
    if (!rs.ok())
        throw std::runtime_error(rs.error().text().toStdString());
    QString estabelec;
    if (!rs.eof()) {
        if (rs.field(0).toSmallInt().value_or(0) == 1) {
            if (ByRefDescanso)
                *ByRefDescanso = true;
            return true;
        }
        estabelec = rs.field(1).toString().trimmed();
    }
    QString distrito, concelho;
    if (estabelec.isEmpty()) {
        if (EmptyFields)
            *EmptyFields = true;
    } else {
        db::Recordset er = c->query(QStringLiteral("SELECT Distrito, Concelho FROM EstabDir WHERE ")
                                        + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                        + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                                    {estabelec});
        if (!er.ok())
            throw std::runtime_error(er.error().text().toStdString());
        if (!er.eof()) {
            distrito = er.field(0).toString();
            concelho = er.field(1).toString();
        }
    }
    CalendarioFeriados feriados;
    db::DbError e;
    if (!feriados.load(*cfg, distrito, concelho, &e))
        throw std::runtime_error(e.text().toStdString());
    return feriados.isFeriado(data);
}
