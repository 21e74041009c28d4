#include "demo/demo_holidays.h"

namespace demo {

namespace {

struct Holiday {
    int day;
    int month;
    const char* name;
};

constexpr Holiday kNational[] = {
    {1, 1, "Ano Novo"},
    {25, 4, "Dia da Liberdade"},
    {1, 5, "Dia do Trabalhador"},
    {10, 6, "Dia de Portugal, de Camões e das Comunidades Portuguesas"},
    {15, 8, "Assunção de Nossa Senhora"},
    {5, 10, "Implantação da República"},
    {1, 11, "Dia de Todos os Santos"},
    {1, 12, "Restauração da Independência"},
    {8, 12, "Imaculada Conceição"},
    {25, 12, "Natal"},
};

struct Municipal {
    const char* district;
    const char* municipality;
    int day;
    int month;
    const char* name;
};

// The municipalities of the demo establishments (Lisboa, Porto, Braga).
constexpr Municipal kMunicipal[] = {
    {"11", "06", 13, 6, "Santo António"},
    {"13", "12", 24, 6, "São João"},
    {"03", "03", 24, 6, "São João"},
};

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

struct Row {
    QString day;
    QString month;
    QString year;
    QString district;
    QString municipality;
    QString name;
};

bool addRow(db::Connection& c, const Row& r, const QDateTime& stamp, const QString& user, QString* error)
{
    bool found = false;
    c.scalar(QStringLiteral("SELECT 1 FROM TovranaConfig.Calendario WHERE Dia = ? AND Mes = ? AND Ano = ? "
                            "AND Distrito = ? AND Concelho = ?"),
             {r.day, r.month, r.year, r.district, r.municipality}, &found);
    if (!c.lastError().isError() && !found)
        c.execute(QStringLiteral("INSERT INTO TovranaConfig.Calendario (Dia, Mes, Ano, Distrito, Concelho, Descricao, "
                                 "DataSys, Utilizador) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r.day, r.month, r.year, r.district, r.municipality, r.name, stamp, user});
    if (c.lastError().isError()) {
        if (error)
            *error = c.lastError().text();
        return false;
    }
    return true;
}

}  // namespace

QDate easterSunday(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

bool writeHolidays(db::Connection& config, int firstYear, int lastYear, const QDateTime& stamp, const QString& user,
                   QString* error)
{
    const QString every = QStringLiteral("0");
    for (const Holiday& h : kNational)
        if (!addRow(config, {two(h.day), two(h.month), every, QString(""), QString(""), QString::fromUtf8(h.name)}, stamp,
                    user, error))
            return false;
    for (const Municipal& m : kMunicipal)
        if (!addRow(config,
                    {two(m.day), two(m.month), every, QString::fromLatin1(m.district), QString::fromLatin1(m.municipality),
                     QString::fromUtf8(m.name)},
                    stamp, user, error))
            return false;
    for (int year = firstYear; year <= lastYear; ++year) {
        const QDate easter = easterSunday(year);
        const std::pair<QDate, const char*> moving[] = {
            {easter.addDays(-2), "Sexta-Feira Santa"},
            {easter, "Páscoa"},
            {easter.addDays(60), "Corpo de Deus"},
        };
        for (const auto& [date, name] : moving)
            if (!addRow(config,
                        {two(date.day()), two(date.month()), QString::number(year), QString(""), QString(""),
                         QString::fromUtf8(name)},
                        stamp, user, error))
                return false;
    }
    return true;
}

bool writeRestDays(db::Connection& company, QString* error)
{
    for (const char* table : {"Configura", "Empregados"})
        if (!company.execute(QStringLiteral("UPDATE %1 SET DescSegunda = 0, DescTerca = 0, DescQuarta = 0, DescQuinta = 0, "
                                            "DescSexta = 0, DescSabado = 1, DescDomingo = 1")
                                 .arg(QLatin1String(table)))) {
            if (error)
                *error = company.lastError().text();
            return false;
        }
    return true;
}

}  // namespace demo
