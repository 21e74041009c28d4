#include "session/shared/working_days.h"

#include "common/ediv.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "common/db/connections.h"

#include <mutex>

namespace {

// A failed read is told like a failed connection: number, line break, text.
void showReadError(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(),
                                  UserPrompt::Icon::Critical);
}

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString isoText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString byCode(db::Connection& c, const char* column)
{
    return c.dialect().textEquals(QLatin1String(column), QStringLiteral("?"));
}

// The first row of a table with the code, by its number: a statement
// prepared once still finds it through the code's index.
QString firstByCode(db::Connection& c, const char* table)
{
    return QStringLiteral("NumRegisto = (SELECT MIN(NumRegisto) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ")
           + byCode(c, "Codigo") + QLatin1Char(')');
}

struct Place {
    QString distrito;
    QString concelho;
    bool complete() const { return !distrito.isEmpty() && !concelho.isEmpty(); }
};

// The establishment's district and municipality, Null read as empty; false on
// a failed read.
bool establishmentPlace(db::Connection& c, const QString& code, Place* place, db::DbError* error)
{
    *place = Place();
    db::Recordset rs =
        c.query(QStringLiteral("SELECT Distrito, Concelho FROM EstabDir WHERE ") + firstByCode(c, "EstabDir"), {code});
    if (!rs.ok()) {
        *error = rs.error();
        return false;
    }
    if (!rs.eof()) {
        place->distrito = rs.field(0).toString();
        place->concelho = rs.field(1).toString();
    }
    return true;
}

const char* const kFlagColumns = "DescDomingo, DescSegunda, DescTerca, DescQuarta, DescQuinta, DescSexta, DescSabado";

// The seven flags from columns first .. first + 6 of the row, Sunday first.
DiasDescanso flagsOf(const db::Recordset& rs, int first)
{
    DiasDescanso d;
    for (int day = 1; day <= 7; ++day)
        d.dia[day] = rs.field(first + day - 1).toInt() == 1;
    return d;
}

// The employee's establishment and rest days (none when there is no row).
bool employeeRestDays(db::Connection& c, const QString& employee, QString* establishment, DiasDescanso* rest,
                      db::DbError* error)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Estabelec, ") + QLatin1String(kFlagColumns)
                                   + QStringLiteral(" FROM Empregados WHERE ") + firstByCode(c, "Empregados"),
                               {employee});
    if (!rs.ok()) {
        *error = rs.error();
        return false;
    }
    *rest = DiasDescanso();
    establishment->clear();
    if (!rs.eof()) {
        *establishment = rs.field(0).toString().trimmed();
        *rest = flagsOf(rs, 1);
    }
    return true;
}

// The rest days and place that a count for an employee or an establishment
// uses, read on a company connection of its own. False after a message when
// a read fails; place left incomplete when there is nothing to count.
bool countBasis(const QString& employee, const QString& establishment, DiasDescanso* rest, Place* place)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return false;
    }
    db::DbError e;
    *place = Place();
    if (establishment.isEmpty()) {
        BaseDiasUteis base;
        if (!LerBaseDiasUteis(c, employee, &base, &e)) {
            showReadError(e);
            return false;
        }
        *rest = base.descanso;
        *place = Place{base.distrito, base.concelho};
        return true;
    }
    *rest = DiasDescanso::fimDeSemana();
    if (!establishmentPlace(c, establishment, place, &e)) {
        showReadError(e);
        return false;
    }
    return true;
}

// The holiday rows of a place from the configuration database; false after a
// message.
bool loadHolidays(const Place& place, CalendarioFeriados* calendar)
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionError();
        return false;
    }
    db::DbError e;
    if (!calendar->load(c, place.distrito, place.concelho, &e)) {
        showReadError(e);
        return false;
    }
    return true;
}

// @Empregado, @Data, @SoTabelaFeriados: 1 when the date is a holiday at the
// place of the employee's establishment, else 0. The holidays-only switch
// changes nothing: the calendar is the only source of holidays.
db::ProcedureResult checkFeriado(db::Connection& c, const QVariantMap& p)
{
    QString employee;
    QString date;
    db::DbError e;
    if (!db::textParam(p, QStringLiteral("@Empregado"), 5, &employee, &e)
        || !db::textParam(p, QStringLiteral("@Data"), 10, &date, &e))
        return db::ProcedureResult::failure(e);
    db::ProcedureResult r;
    r.returnValue = 0;
    const QDate d = ReadDataDiaUtil(date);
    if (!d.isValid())
        return r;
    BaseDiasUteis base;
    if (!LerBaseDiasUteis(c, employee.trimmed(), &base, &e))
        return db::ProcedureResult::failure(e);
    if (!base.temLocal())
        return r;
    CalendarioFeriados calendar;
    if (!calendar.load(c, base.distrito, base.concelho, &e))
        return db::ProcedureResult::failure(e);
    r.returnValue = calendar.isFeriado(d) ? 1 : 0;
    return r;
}

}  // namespace

QDate ReadDataDiaUtil(const QString& text)
{
    if (text.size() < 10)
        return QDate();
    if (text.size() > 10 && text.at(10) != u' ' && text.at(10) != u'T')
        return QDate();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

qint16 NumDiaSemana(const QDate& date)
{
    return date.isValid() ? qint16(date.dayOfWeek() % 7 + 1) : qint16(0);
}

DiasDescanso DiasDescanso::fimDeSemana()
{
    DiasDescanso d;
    d.dia[1] = true;
    d.dia[7] = true;
    return d;
}

bool CalendarioFeriados::load(db::Connection& c, const QString& distrito, const QString& concelho, db::DbError* error)
{
    m_linhas.clear();
    db::Recordset rs = c.query(QStringLiteral("SELECT Dia, Mes, Ano FROM TovranaConfig.Calendario "
                                              "WHERE (Distrito = '' OR Distrito = ?) AND (Concelho = '' OR Concelho = ?) "
                                              "AND Dia IS NOT NULL AND Mes IS NOT NULL AND Ano IS NOT NULL "
                                              "ORDER BY NumRegisto"),
                               {distrito, concelho});
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        m_linhas.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), distrito, concelho});
    if (!rs.ok()) {
        m_linhas.clear();
        if (error)
            *error = rs.error();
        return false;
    }
    return true;
}

bool CalendarioFeriados::loadAll(db::Connection& c, db::DbError* error)
{
    m_linhas.clear();
    db::Recordset rs = c.query(QStringLiteral("SELECT Dia, Mes, Ano, Distrito, Concelho FROM TovranaConfig.Calendario "
                                              "WHERE Dia IS NOT NULL AND Mes IS NOT NULL AND Ano IS NOT NULL "
                                              "AND Distrito IS NOT NULL AND Concelho IS NOT NULL ORDER BY NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        m_linhas.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                         rs.field(3).toString(), rs.field(4).toString()});
    if (!rs.ok()) {
        m_linhas.clear();
        if (error)
            *error = rs.error();
        return false;
    }
    return true;
}

CalendarioFeriados CalendarioFeriados::forPlace(const QString& distrito, const QString& concelho) const
{
    CalendarioFeriados local;
    for (const Linha& l : m_linhas)
        if ((l.distrito.isEmpty() || l.distrito == distrito) && (l.concelho.isEmpty() || l.concelho == concelho))
            local.m_linhas.append(l);
    return local;
}

bool LerBaseDiasUteis(db::Connection& c, const QString& empregado, BaseDiasUteis* base, db::DbError* error)
{
    *base = BaseDiasUteis();
    QString estab;
    Place place;
    if (!employeeRestDays(c, empregado, &estab, &base->descanso, error)
        || (!estab.isEmpty() && !establishmentPlace(c, estab, &place, error)))
        return false;
    base->distrito = place.distrito;
    base->concelho = place.concelho;
    return true;
}

bool LerBasesDiasUteis(db::Connection& c, QHash<QString, BaseDiasUteis>* bases, db::DbError* error)
{
    bases->clear();
    // The first row of each establishment and of each employee, as the
    // one-by-one reads take it.
    QHash<QString, Place> places;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, Distrito, Concelho FROM EstabDir ORDER BY NumRegisto"));
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            const QString key = db::Dialect::textKey(rs.field(0).toString());
            if (!places.contains(key))
                places.insert(key, Place{rs.field(1).toString(), rs.field(2).toString()});
        }
        if (!rs.ok()) {
            *error = rs.error();
            return false;
        }
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT Estabelec, ") + QLatin1String(kFlagColumns)
                               + QStringLiteral(", Codigo FROM Empregados ORDER BY NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const QString key = db::Dialect::textKey(rs.field(8).toString());
        if (bases->contains(key))
            continue;
        BaseDiasUteis base;
        base.descanso = flagsOf(rs, 1);
        const QString estab = rs.field(0).toString().trimmed();
        if (!estab.isEmpty()) {
            const Place place = places.value(db::Dialect::textKey(estab));
            base.distrito = place.distrito;
            base.concelho = place.concelho;
        }
        bases->insert(key, base);
    }
    if (!rs.ok()) {
        *error = rs.error();
        return false;
    }
    return true;
}

qint32 ContaDiasUteis(const DiasDescanso& descanso, const CalendarioFeriados& feriados, const QDate& de,
                      const QDate& ate)
{
    qint32 count = 0;
    if (!de.isValid() || !ate.isValid())
        return 0;
    for (QDate d = de; d <= ate; d = d.addDays(1))
        if (!descanso.isDescanso(d) && !feriados.isFeriado(d))
            ++count;
    return count;
}

bool CalendarioFeriados::isFeriado(const QDate& date, bool anoVazioConta) const
{
    if (!date.isValid())
        return false;
    const QString dia = twoDigits(date.day());
    const QString mes = twoDigits(date.month());
    const QString ano = QString::number(date.year());
    for (const Linha& l : m_linhas) {
        if (l.dia != dia || l.mes != mes)
            continue;
        if (l.ano == QLatin1String("0") || l.ano == ano || (anoVazioConta && l.ano.isEmpty()))
            return true;
    }
    return false;
}

qint16 CountDiasUteisMes(const QString& empregado, const QString& dataIni, const QString& dataFim,
                         const QString& estabelecimento)
{
    const QString employee = empregado.trimmed();
    const QString establishment = estabelecimento.trimmed();
    if ((employee.isEmpty() && establishment.isEmpty()) || dataIni.isEmpty() || dataFim.isEmpty())
        return 0;
    const QDate from = ReadDataDiaUtil(dataIni);
    const QDate to = ReadDataDiaUtil(dataFim);
    if (!from.isValid() || !to.isValid())
        return 0;

    DiasDescanso rest;
    Place place;
    if (!countBasis(employee, establishment, &rest, &place) || !place.complete())
        return 0;
    CalendarioFeriados calendar;
    if (!loadHolidays(place, &calendar))
        return 0;
    return qint16(qMin<qint32>(ContaDiasUteis(rest, calendar, from, to), 32767));
}

QString CalcDataFinalDiasUteis(const QString& empregado, const QString& dataIni, Currency numDias)
{
    const qint64 n = numDias.raw() / Currency::Scale;
    const QString employee = empregado.trimmed();
    if (employee.isEmpty() || dataIni.isEmpty())
        return QString();
    if (n == 0)
        return dataIni;
    const QDate start = ReadDataDiaUtil(dataIni);
    if (!start.isValid() || n < 0)
        return QString();

    DiasDescanso rest;
    Place place;
    if (!countBasis(employee, QString(), &rest, &place) || !place.complete())
        return QString();
    CalendarioFeriados calendar;
    if (!loadHolidays(place, &calendar))
        return QString();
    if (n == 1)
        return isoText(start);
    qint64 count = 0;
    for (int offset = 0; offset <= 32767; ++offset) {
        const QDate d = start.addDays(offset);
        if (!rest.isDescanso(d) && !calendar.isFeriado(d, true) && ++count == n)
            return isoText(d);
    }
    return QString();
}

bool IsDiaDescansoEmpresa(const QString& data, bool soFeriados)
{
    const QDate d = ReadDataDiaUtil(data);
    if (!d.isValid())
        return false;
    if (!soFeriados) {
        db::Connection c;
        if (!OpenEmpresaConnection(c)) {
            showConnectionError();
            return false;
        }
        db::Recordset rs = c.query(QStringLiteral("SELECT ") + QLatin1String(kFlagColumns)
                                   + QStringLiteral(" FROM Configura ORDER BY NumRegisto LIMIT 1"));
        if (!rs.ok()) {
            showReadError(rs.error());
            return false;
        }
        if (!rs.eof() && flagsOf(rs, 0).isDescanso(d))
            return true;
    }
    CalendarioFeriados calendar;
    return loadHolidays(Place(), &calendar) && calendar.isFeriado(d);
}

bool IsDiaDescansoEmpregado(const QString& empregado, const QString& data, qint16& diaSemana)
{
    const QDate d = ReadDataDiaUtil(data);
    diaSemana = NumDiaSemana(d);
    if (!d.isValid())
        return false;
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return false;
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT Distrito, Concelho, ") + QLatin1String(kFlagColumns)
                                   + QStringLiteral(" FROM Empregados WHERE ") + byCode(c, "Codigo")
                                   + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                               {empregado.trimmed()});
    if (!rs.ok()) {
        showReadError(rs.error());
        return false;
    }
    Place place;
    if (!rs.eof()) {
        place.distrito = rs.field(0).toString();
        place.concelho = rs.field(1).toString();
        if (flagsOf(rs, 2).isDescanso(d))
            return true;
    }
    c.close();
    CalendarioFeriados calendar;
    return loadHolidays(place, &calendar) && calendar.isFeriado(d);
}

bool CheckFeriadoEmpregado(db::Connection& c, const QString& empregado, const QString& data, bool soTabelaFeriados,
                           db::DbError* error)
{
    RegisterWorkingDaysProcedures();
    const db::ProcedureResult r =
        db::callProcedure(c, QStringLiteral("CheckFeriado"),
                          {{QStringLiteral("@Empregado"), empregado},
                           {QStringLiteral("@Data"), data},
                           {QStringLiteral("@SoTabelaFeriados"), gEDiv().BoolToInt(soTabelaFeriados)}});
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    return gEDiv().IntToBool(qint16(r.returnValue));
}

void RegisterWorkingDaysProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] { db::registerProcedure(QStringLiteral("CheckFeriado"), checkFeriado); });
}
