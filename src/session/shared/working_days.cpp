#include "session/shared/working_days.h"

#include "common/userprompt.h"
#include "common/db/connections.h"

#include <QDate>
#include <QSet>

namespace {

struct Place {
    QString distrito;
    QString concelho;
    bool found = false;
};

Place establishmentPlace(db::Connection& c, const QString& code)
{
    Place p;
    db::Recordset rs = c.query(QStringLiteral("SELECT Distrito, Concelho FROM EstabDir WHERE Codigo = ? ORDER BY NumRegisto"),
                               {code});
    if (!rs.ok() || rs.eof())
        return p;
    p.distrito = rs.field(0).toString().trimmed();
    p.concelho = rs.field(1).toString().trimmed();
    p.found = true;
    return p;
}

// Holidays of a place between two dates, as days of the range.
QSet<QDate> holidays(db::Connection& c, const Place& place, const QDate& from, const QDate& to)
{
    QSet<QDate> out;
    db::Recordset rs = c.query(QStringLiteral("SELECT Dia, Mes, Ano FROM TovranaConfig.Calendario "
                                              "WHERE (COALESCE(TRIM(Distrito), '') = '' OR TRIM(Distrito) = ?) "
                                              "AND (COALESCE(TRIM(Concelho), '') = '' OR TRIM(Concelho) = ?) "
                                              "ORDER BY NumRegisto"),
                               {place.distrito, place.concelho});
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const int day = rs.field(0).toString().trimmed().toInt();
        const int month = rs.field(1).toString().trimmed().toInt();
        const int year = rs.field(2).toString().trimmed().toInt();
        for (int y = from.year(); y <= to.year(); ++y) {
            if (year != 0 && year != y)
                continue;
            const QDate d(y, month, day);
            if (d.isValid() && d >= from && d <= to)
                out.insert(d);
        }
    }
    return out;
}

}  // namespace

qint16 CountDiasUteisMes(const QString& empregado, const QString& dataIni, const QString& dataFim,
                         const QString& estabelecimento)
{
    const QString employee = empregado.trimmed();
    const QString establishment = estabelecimento.trimmed();
    if ((employee.isEmpty() && establishment.isEmpty()) || dataIni.trimmed().isEmpty() || dataFim.trimmed().isEmpty())
        return 0;
    const QDate from = QDate::fromString(dataIni.trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(dataFim.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;

    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return 0;
    }
    // Rest days by day of the week, Monday first.
    bool rest[8] = {false, false, false, false, false, false, true, true};
    Place place;
    if (!establishment.isEmpty()) {
        place = establishmentPlace(c, establishment);
        if (!place.found || place.distrito.isEmpty() || place.concelho.isEmpty())
            return 0;
    } else {
        db::Recordset rs = c.query(QStringLiteral("SELECT Estabelec, DescSegunda, DescTerca, DescQuarta, DescQuinta, "
                                                  "DescSexta, DescSabado, DescDomingo FROM Empregados WHERE Codigo = ? "
                                                  "ORDER BY NumRegisto"),
                                   {employee});
        if (!rs.ok() || rs.eof())
            return 0;
        for (int day = 1; day <= 7; ++day)
            rest[day] = rs.field(day).toInt() == 1;
        place = establishmentPlace(c, rs.field(0).toString().trimmed());
    }
    const QSet<QDate> off = holidays(c, place, from, to);
    qint32 count = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (!rest[d.dayOfWeek()] && !off.contains(d))
            ++count;
    return qint16(qMin<qint32>(count, 32767));
}
