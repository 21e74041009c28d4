#include "payroll/support/periods.h"

#include "common/numbers/currency_db.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/settings_readers.h"
#include "session/shared/text_helpers.h"

#include <QDate>

namespace {

QString isoText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A four-digit year; 0 for anything else.
int yearOf(const QString& ano)
{
    if (ano.size() != 4)
        return 0;
    for (QChar ch : ano)
        if (!ch.isDigit())
            return 0;
    return ano.toInt();
}

QDate closingDate(int year, int month, int day)
{
    if (year <= 0 || month < 1 || month > 12 || day < 1)
        return QDate();
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(day, first.daysInMonth()));
}

// A setting as a number: nullopt for an empty or Null value (no row, no
// setting); failed is set when the value could not be read at all.
std::optional<int> settingOf(const QVariant& v, bool* failed)
{
    if (!v.isValid()) {
        *failed = true;
        return std::nullopt;
    }
    bool ok = false;
    const int n = v.isNull() ? 0 : v.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// The period of a month under the switch and closing day that read() gives.
bool periodOf(const QString& ano, qint16 mes, QVariant (*read)(const QString&), const QString& tipoColumn,
              const QString& diaColumn, QString& dataIni, QString& dataFim)
{
    const int year = yearOf(ano);
    if (year == 0 || mes < 1 || mes > 12)
        return false;
    bool failed = false;
    const std::optional<int> sw = settingOf(read(tipoColumn), &failed);
    const std::optional<int> day = sw && *sw != 0 ? settingOf(read(diaColumn), &failed) : std::nullopt;
    if (!sw || *sw == 0 || !day || *day < 1) {
        return GetDataIniFimMes(ano, QString::number(mes), dataIni, dataFim) && !failed;
    }
    const QDate end = closingDate(year, mes, *day);
    const QDate previous = mes == 1 ? closingDate(year - 1, 12, *day) : closingDate(year, mes - 1, *day);
    QDate start = end.addMonths(-1).addDays(1);
    while (start <= previous)
        start = start.addDays(1);
    dataIni = isoText(start);
    dataFim = isoText(end);
    return true;
}

}  // namespace

QString GetDataEncerraDiasUteis(const QString& ano, qint16 mes, qint16 dia)
{
    return isoText(closingDate(yearOf(ano), mes, dia));
}

QString GetDataEncerraMes(const QString& ano, qint16 mes, qint16 dia) { return GetDataEncerraDiasUteis(ano, mes, dia); }

bool GetPeriodoDiasUteisRemune(const QString& ano, qint16 mes, QString& dataIni, QString& dataFim)
{
    return periodOf(ano, mes, GetConfiguraValue, QStringLiteral("TipoEncerraDiasUteisRemune"),
                    QStringLiteral("DiaEncerraDiasUteisRemune"), dataIni, dataFim);
}

bool GetPeriodoEncerramentoMes(const QString& ano, qint16 mes, QString& dataIni, QString& dataFim)
{
    return periodOf(ano, mes, GetRPConfiguraValue, QStringLiteral("TipoEncerramentoMes"), QStringLiteral("DiaEncerraMes"),
                    dataIni, dataFim);
}

bool CheckPeriodosSobrepostos(const QString& ini1, const QString& fim1, const QString& ini2, const QString& fim2)
{
    auto within = [](const QString& d, const QString& from, const QString& to) { return from <= d && d <= to; };
    return (ini2 <= ini1 && fim1 <= fim2) || (ini1 <= ini2 && fim2 <= fim1) || within(ini1, ini2, fim2)
           || within(fim1, ini2, fim2);
}

QString PeriodosSobrepostos::sql(const db::Dialect& dialect, QVariantList* params) const
{
    auto test = [this](const char* startOp, const char* endOp) {
        return QLatin1Char('(') + m_colIni + QLatin1String(startOp) + QStringLiteral(" ? AND ") + m_colFim
               + QLatin1String(endOp) + QStringLiteral(" ?)");
    };
    const QStringList tests{test(" <=", " >="), test(" >=", " <="), test(" <=", " >="), test(" <=", " >=")};
    *params << m_ini << m_fim << m_ini << m_fim << m_ini << m_ini << m_fim << m_fim;
    return QLatin1Char(' ') + m_join + QStringLiteral(" ((") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')')
           + m_extra.sql(dialect, params) + QLatin1Char(')');
}

std::optional<PeriodosSobrepostos> BuildWherePeriodosSobrepostos(db::Connection& c, const QString& table,
                                                                 const QString& colIni, const QString& colFim,
                                                                 const QString& ini, const QString& fim,
                                                                 const QString& prefixo, const db::Filter& extra,
                                                                 db::DbError* error)
{
    auto refuse = [error](const QString& why) -> std::optional<PeriodosSobrepostos> {
        if (error)
            *error = db::DbError::other(-1, why);
        return std::nullopt;
    };
    const QString join = prefixo.trimmed().toLower();
    if (join != QLatin1String("and") && join != QLatin1String("or"))
        return refuse(QStringLiteral("Ligação inválida: ") + prefixo);
    for (const QString& column : {colIni, colFim})
        if (!db::Dialect::isValidIdentifier(column) || !c.dialect().columnExists(c, table, column))
            return refuse(QStringLiteral("Coluna desconhecida: ") + table + QLatin1Char('.') + column);
    if (!extra.columnsExistIn(c, table))
        return refuse(QStringLiteral("Condição com colunas desconhecidas em ") + table);
    for (const QString& date : {ini, fim})
        if (date.size() != 10 || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
            return refuse(QStringLiteral("Data inválida: ") + date);
    PeriodosSobrepostos p;
    p.m_colIni = colIni;
    p.m_colFim = colFim;
    p.m_ini = ini;
    p.m_fim = fim;
    p.m_join = join;
    p.m_extra = extra;
    return p;
}

qint16 CalcDiasUteisFeriasPeriodo(db::Connection& company, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, bool& found, db::DbError* error)
{
    found = false;
    db::DbError e;
    const std::optional<PeriodosSobrepostos> overlap =
        BuildWherePeriodosSobrepostos(company, QStringLiteral("MovRec"), QStringLiteral("DataIni"),
                                      QStringLiteral("DataFim"), dataIni, dataFim, QStringLiteral("and"), {}, &e);
    if (!overlap) {
        if (error)
            *error = e;
        return 0;
    }
    QVariantList params{empregado.trimmed()};
    db::Recordset rs = company.query(QStringLiteral("SELECT DataIni, DataFim FROM MovRec WHERE ")
                                         + company.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                                         + QStringLiteral(" AND Proveniencia = 5") + overlap->sql(company.dialect(), &params)
                                         + QStringLiteral(" ORDER BY NumRegisto"),
                                     params);
    qint32 days = 0;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        found = true;
        const QString rowIni = rs.field(0).toString();
        const QString rowFim = rs.field(1).toString();
        days += GetNumDiasUteis(empregado, qMax(rowIni, dataIni), qMin(rowFim, dataFim), QString());
    }
    if (!rs.ok()) {
        found = false;
        if (error)
            *error = rs.error();
        return 0;
    }
    return qint16(qBound<qint32>(-32768, days, 32767));
}

Currency CalcHorasTrabalhoMes(const QString& ano, qint16 mes, const QString& empregado)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return Currency();
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT NumHorasDia FROM Empregados WHERE ")
                                   + c.dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                   + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                               {empregado.trimmed()});
    auto failed = [](const db::DbError& e) {
        UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(),
                                      UserPrompt::Icon::Critical);
        return Currency();
    };
    if (!rs.ok())
        return failed(rs.error());
    if (rs.eof())
        return Currency();
    const Currency perDay = currencyOrZero(rs.field(0));
    rs.close();
    QString ini;
    QString fim;
    if (!GetPeriodoDiasUteisRemune(ano, mes, ini, fim) && ini.isEmpty())
        return Currency();
    const qint16 days = GetNumDiasUteis(empregado, ini, fim, QString());
    bool found = false;
    db::DbError e;
    const qint16 holidays = CalcDiasUteisFeriasPeriodo(c, empregado, ini, fim, found, &e);
    if (e.isError())
        return failed(e);
    return Currency(qint32(days) - holidays) * perDay;
}
