#include "common/ciphers/protected_history.h"
#include "common/numbers/currency_db.h"
#include "demo/demo_company.h"
#include "platform/crypto/password_hash.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "support/scratch_server.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::EngineTest;
using testsupport::ScratchServer;

// Money in failure messages as decimal text.
[[maybe_unused]] static void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }

namespace {

demo::Options demoOptions(int employees = 12, int years = 2, quint64 seed = 7)
{
    demo::Options o;
    o.employees = employees;
    o.years = years;
    o.lastYear = 2025;
    o.seed = seed;
    o.adminPassword = QStringLiteral("Demo#2025");
    return o;
}

demo::Outcome generateInto(const ScratchServer& s, const demo::Options& o, QString* error = nullptr,
                           const demo::Progress& progress = {})
{
    return demo::generate(s.spec(), s.login(), s.password(), o, error, progress);
}

QStringList tablesOf(db::DatabaseKind kind)
{
    QStringList out;
    static const QRegularExpression re(QStringLiteral("CREATE TABLE (\\w+)"));
    for (auto it = re.globalMatch(db::schemaText(kind)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Every row of a table, ordered by all its columns.
QStringList dump(db::Connection& c, const QString& table)
{
    QStringList order;
    for (int i = 1; i <= int(c.dialect().columnNames(c, table).size()); ++i)
        order << QString::number(i);
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(QLatin1Char(','))));
    if (!rs.ok())
        return {QStringLiteral("error: ") + rs.error().text()};
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // Protected columns as read: their sealed text changes with every sealing.
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = DecryptHistField(rs.field(i).value(), table + QLatin1Char('.') + rs.fieldName(i));
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QMap<QString, QStringList> dumpAll(const ScratchServer& s, const QString& database, db::DatabaseKind kind)
{
    db::Connection c;
    QMap<QString, QStringList> out;
    if (!s.open(c, database))
        return out;
    for (const QString& t : tablesOf(kind))
        out.insert(t, dump(c, t));
    return out;
}

QMap<QString, QStringList> dumpCompany(const ScratchServer& s, const QString& code = QStringLiteral("0001"))
{
    return dumpAll(s, demo::companyDatabase(code), db::DatabaseKind::Company);
}

bool exists(const ScratchServer& s, const QString& database)
{
    db::Connection c;
    return s.open(c, database);
}

int count(db::Connection& c, const QString& sql, const QVariantList& params = {})
{
    return c.scalar(sql, params).toInt();
}

Currency money(const db::Field& f) { return currencyFromDb(f.value()).value_or(Currency::max()); }

bool validNif(const QString& nif)
{
    if (nif.size() != 9)
        return false;
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += nif.at(i).digitValue() * (9 - i);
    const int check = sum % 11 < 2 ? 0 : 11 - sum % 11;
    return nif.at(8).digitValue() == check;
}

class DemoTest : public EngineTest {};

TEST_P(DemoTest, SameOptionsGiveTheSameRowsAndAnotherSeedOtherRows)
{
    ScratchServer second(GetParam());
    ScratchServer third(GetParam());
    ASSERT_TRUE(second.ok() && third.ok());
    QString error;
    ASSERT_EQ(generateInto(server(), demoOptions(), &error), demo::Outcome::Created) << error.toStdString();
    ASSERT_EQ(generateInto(second, demoOptions(), &error), demo::Outcome::Created) << error.toStdString();
    ASSERT_EQ(generateInto(third, demoOptions(12, 2, 8), &error), demo::Outcome::Created) << error.toStdString();

    const auto a = dumpCompany(server());
    const auto b = dumpCompany(second);
    ASSERT_EQ(a.size(), tablesOf(db::DatabaseKind::Company).size());
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        EXPECT_EQ(it.value(), b.value(it.key())) << it.key().toStdString();
    }
    // The tables the generator fills (others belong to later work).
    for (const char* table : {"Empresa", "Configura", "EstabDir", "Departamento", "Seccao", "Quadros", "Empregados",
                              "MovRec", "MovRec_Descontos", "MovRec_Folhas", "ConfiguraBalancoSocial",
                              "HistHabilitProf", "HistActividadesMedicina"})
        EXPECT_FALSE(a.value(QLatin1String(table)).isEmpty()) << table << " was left empty";
    // The configuration too, but for the password hash, whose salt is random.
    const QString configDb = QLatin1String(db::kConfigDatabase);
    auto configA = dumpAll(server(), configDb, db::DatabaseKind::Config);
    auto configB = dumpAll(second, configDb, db::DatabaseKind::Config);
    configA.remove(QStringLiteral("UserManagement"));
    configB.remove(QStringLiteral("UserManagement"));
    EXPECT_EQ(configA, configB);

    const auto c = dumpCompany(third);
    EXPECT_NE(a.value(QStringLiteral("Empregados")), c.value(QStringLiteral("Empregados")));
    EXPECT_NE(a.value(QStringLiteral("MovRec")), c.value(QStringLiteral("MovRec")));
}

TEST_P(DemoTest, CompanyHasTheAskedSizePeriodSettingsAndAdministrator)
{
    QList<std::pair<int, int>> calls;
    QString error;
    ASSERT_EQ(generateInto(server(), demoOptions(15, 2), &error, [&](int done, int total) { calls.append({done, total}); }),
              demo::Outcome::Created)
        << error.toStdString();
    db::DbError e;
    ASSERT_TRUE(server().open(config, QLatin1String(db::kConfigDatabase), &e)) << e.text().toStdString();
    ASSERT_TRUE(server().open(company, QStringLiteral("Tovrana0001"), &e)) << e.text().toStdString();
    db::Connection& c = company;

    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Empregados")), 15);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(DISTINCT Ano) FROM MovRec")), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MIN(Ano) FROM MovRec")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(Ano) FROM MovRec")).toString(), QStringLiteral("2025"));
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM MovRec_Folhas")), 24);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(DISTINCT Processamento_Numero) FROM MovRec")), 24);
    db::Recordset settings = c.query(QStringLiteral("SELECT Ano, Mes, MultiMes FROM Configura"));
    ASSERT_FALSE(settings.eof());
    EXPECT_EQ(settings.field(QStringLiteral("Ano")).toString(), QStringLiteral("2025"));
    EXPECT_EQ(settings.field(QStringLiteral("Mes")).toString(), QStringLiteral("12"));
    EXPECT_EQ(settings.field(QStringLiteral("MultiMes")).toInt(), 0);
    // The processing configuration reads the surcharge settings without a Null.
    for (const char* column : {"STIRSMes_Desconto", "STIRSMes_Per", "SalMinimoSTIRS", "STIRSMEs_AplicaVE",
                               "STIRSMEs_AplicaSF", "STIRSMEs_AplicaSN", "STIRSMes_IncIRS", "STIRSMes_IncideTx",
                               "STIRSMes_LimInfRend", "STIRSMes_ParteAbateContaSind"})
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Configura WHERE %1 IS NULL").arg(QLatin1String(column))), 0)
            << column;
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Versao FROM Actualiza")).toString(), QStringLiteral("000400010000"));

    EXPECT_EQ(config.scalar(QStringLiteral("SELECT Descricao FROM Empresas WHERE Codigo = '0001'")).toString(),
              QStringLiteral("Empresa de Demonstração, Lda."));
    db::Recordset admin = config.query(
        QStringLiteral("SELECT Password, AllDatabases, AdminTasks FROM UserManagement WHERE LoginName = 'admin'"));
    ASSERT_FALSE(admin.eof());
    const QString hash = admin.field(QStringLiteral("Password")).toString();
    EXPECT_TRUE(crypto::verifyPassword(hash, QStringLiteral("Demo#2025")));
    EXPECT_FALSE(crypto::verifyPassword(hash, QStringLiteral("demo#2025")));
    EXPECT_EQ(admin.field(QStringLiteral("AllDatabases")).toInt(), 1);
    EXPECT_EQ(count(config, QStringLiteral("SELECT Value FROM acessos "
                                           "WHERE Empresa = '0001' AND Utilizador = 'admin' AND Chave = 'Quorvath'")),
              1);
    // The base rights are there, and the administrator holds them in the company.
    const int baseRights = count(config, QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'XX' "
                                                        "AND Empresa = 'XXXX' AND COALESCE(Form, '') <> ''"));
    EXPECT_GT(baseRights, 0);
    EXPECT_EQ(count(config, QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'admin' AND Empresa = '0001' "
                                           "AND COALESCE(Form, '') <> '' AND Value = 1")),
              baseRights);

    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last().first, calls.last().second);
    for (int i = 1; i < calls.size(); ++i)
        EXPECT_GT(calls[i].first, calls[i - 1].first);
}

TEST_P(DemoTest, PayrollFollowsItsRules)
{
    QString error;
    ASSERT_EQ(generateInto(server(), demoOptions(40, 2), &error), demo::Outcome::Created) << error.toStdString();
    db::DbError e;
    ASSERT_TRUE(server().open(company, QStringLiteral("Tovrana0001"), &e)) << e.text().toStdString();

    EXPECT_EQ(count(company, QStringLiteral("SELECT COUNT(*) FROM MovRec m LEFT JOIN Empregados e ON e.Codigo = m.Empregado "
                                            "WHERE e.Codigo IS NULL")),
              0);

    // Staff: valid and distinct tax numbers; some enter and some leave within the period.
    struct Person {
        QDate admission;
        QDate exit;
    };
    QMap<QString, Person> staff;
    QSet<QString> nifs;
    db::Recordset emp = company.query(
        QStringLiteral("SELECT Codigo, NifEmpregado, AdmiEmpresa, SaidaEmpresa FROM Empregados ORDER BY Codigo, NumRegisto"));
    for (; !emp.eof(); emp.moveNext()) {
        const QString nif = emp.field(QStringLiteral("NifEmpregado")).toString();
        EXPECT_TRUE(validNif(nif)) << nif.toStdString();
        nifs.insert(nif);
        staff.insert(emp.field(QStringLiteral("Codigo")).toString(),
                     {emp.field(QStringLiteral("AdmiEmpresa")).toDate(), emp.field(QStringLiteral("SaidaEmpresa")).toDate()});
    }
    EXPECT_EQ(nifs.size(), 40);
    const QDate first(2024, 1, 1), last(2025, 12, 31);
    int entered = 0, left = 0;
    for (const Person& p : staff) {
        entered += p.admission >= first ? 1 : 0;
        left += p.exit.isValid() ? 1 : 0;
    }
    EXPECT_GT(entered, 0);
    EXPECT_GT(left, 0);

    // Lines of each movement (one movement per employee and month).
    struct Month {
        QString employee;
        int year = 0;
        int month = 0;
        Currency subject;
        QSet<QString> subjectCodes;
        QMap<QString, int> byTreatment;
        int absences = 0;
    };
    QMap<int, Month> moves;
    db::Recordset mov = company.query(QStringLiteral(
        "SELECT NumeroMov, Empregado, Ano, Mes, IDRemunDesconto, RemunDesconto, TrataRemunDesconto, Quantidade, ValRemunDesconto, "
        "Falta FROM MovRec ORDER BY NumeroMov, IndiceMov, NumRegisto"));
    ASSERT_TRUE(mov.ok());
    for (; !mov.eof(); mov.moveNext()) {
        Month& m = moves[mov.field(QStringLiteral("NumeroMov")).toInt()];
        m.employee = mov.field(QStringLiteral("Empregado")).toString();
        m.year = mov.field(QStringLiteral("Ano")).toString().toInt();
        m.month = mov.field(QStringLiteral("Mes")).toInt();
        const QString treatment = mov.field(QStringLiteral("TrataRemunDesconto")).toString();
        if (mov.field(QStringLiteral("IDRemunDesconto")).toString() != QLatin1String("R"))
            continue;
        if (mov.field(QStringLiteral("Falta")).toInt() == 1) {
            // Absence days come off the base pay, and off the subject amount.
            ++m.absences;
            EXPECT_EQ(treatment, QStringLiteral("00"));
            EXPECT_GT(money(mov.field(QStringLiteral("Quantidade"))), Currency());
            EXPECT_LT(money(mov.field(QStringLiteral("ValRemunDesconto"))), Currency());
            m.subject += money(mov.field(QStringLiteral("Quantidade"))) * money(mov.field(QStringLiteral("ValRemunDesconto")));
            continue;
        }
        m.byTreatment[treatment] += 1;
        // Subject: base salary, holiday and Christmas subsidies, overtime; not the meal allowance.
        if (QStringList{"00", "06", "07", "08"}.contains(treatment)) {
            m.subject += money(mov.field(QStringLiteral("Quantidade"))) * money(mov.field(QStringLiteral("ValRemunDesconto")));
            m.subjectCodes.insert(mov.field(QStringLiteral("RemunDesconto")).toString());
        }
    }
    ASSERT_FALSE(moves.isEmpty());
    int absences = 0;
    for (const Month& m : moves)
        absences += m.absences;
    EXPECT_GT(absences, 0) << "a real payroll year has some absences";

    QMap<int, Currency> socialSecurity;
    QMap<int, QSet<QString>> linesWithSocialSecurity;
    db::Recordset ded = company.query(QStringLiteral(
        "SELECT NumeroMov, Remuneracao, IncidenciaEmpregado, ValEmpregado FROM MovRec_Descontos "
        "WHERE TrataDesconto = '01' ORDER BY NumeroMov, NumRegisto"));
    ASSERT_TRUE(ded.ok());
    for (; !ded.eof(); ded.moveNext()) {
        const int n = ded.field(QStringLiteral("NumeroMov")).toInt();
        const QString line = ded.field(QStringLiteral("Remuneracao")).toString();
        if (line.isEmpty()) {
            EXPECT_FALSE(socialSecurity.contains(n)) << "two social-security rows in movement " << n;
            socialSecurity.insert(n, money(ded.field(QStringLiteral("ValEmpregado"))));
            EXPECT_EQ(money(ded.field(QStringLiteral("IncidenciaEmpregado"))), moves.value(n).subject) << "movement " << n;
        } else {
            linesWithSocialSecurity[n].insert(line);
        }
    }
    for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
        const Month& m = it.value();
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(m.employee).arg(m.year).arg(m.month).toStdString());
        ASSERT_TRUE(socialSecurity.contains(it.key()));
        EXPECT_EQ(socialSecurity.value(it.key()), (m.subject * Currency::fromRaw(1100)).roundedHalfAwayFromZero(2));
        EXPECT_EQ(linesWithSocialSecurity.value(it.key()), m.subjectCodes);
        EXPECT_EQ(m.byTreatment.value(QStringLiteral("06")), m.month == 6 ? 1 : 0);
        EXPECT_EQ(m.byTreatment.value(QStringLiteral("07")), m.month == 11 ? 1 : 0);
        EXPECT_LE(m.byTreatment.value(QStringLiteral("05")), 1);
    }

    // Exactly one base-salary line for each employee and month of activity, none otherwise.
    QMap<QString, int> baseLines;
    for (const Month& m : moves)
        baseLines[QStringLiteral("%1 %2 %3").arg(m.employee).arg(m.year).arg(m.month)] += m.byTreatment.value(QStringLiteral("00"));
    for (auto it = staff.cbegin(); it != staff.cend(); ++it) {
        for (QDate month = first; month <= last; month = month.addMonths(1)) {
            const QDate monthEnd(month.year(), month.month(), month.daysInMonth());
            const bool active = it->admission <= monthEnd && (!it->exit.isValid() || it->exit >= month);
            EXPECT_EQ(baseLines.value(QStringLiteral("%1 %2 %3").arg(it.key()).arg(month.year()).arg(month.month())), active ? 1 : 0)
                << it.key().toStdString() << " " << month.toString(Qt::ISODate).toStdString();
        }
    }

    // The employee file's fixed base salary is what the last December paid
    // for a whole month.
    QMap<QString, Currency> fixedBase;
    db::Recordset fixed = company.query(QStringLiteral(
        "SELECT Empregado, Valor FROM EmpregadoRemuneracoes WHERE TipoRemune = 'VE' AND Remuneracao = '0001' "
        "ORDER BY NumRegisto"));
    for (; fixed.ok() && !fixed.eof(); fixed.moveNext())
        fixedBase.insert(fixed.field(QStringLiteral("Empregado")).toString(), money(fixed.field(QStringLiteral("Valor"))));
    EXPECT_EQ(fixedBase.size(), staff.size());
    db::Recordset december = company.query(QStringLiteral(
        "SELECT Empregado, ValRemunDesconto FROM MovRec WHERE Ano = '2025' AND Mes = 12 AND Proveniencia = 13 "
        "AND TrataRemunDesconto = '00' ORDER BY NumRegisto"));
    int compared = 0;
    for (; december.ok() && !december.eof(); december.moveNext()) {
        const QString code = december.field(QStringLiteral("Empregado")).toString();
        const Person& p = staff[code];
        if (p.admission > QDate(2025, 12, 1) || p.exit.isValid())
            continue;
        ++compared;
        EXPECT_EQ(fixedBase.value(code), money(december.field(QStringLiteral("ValRemunDesconto")))) << code.toStdString();
    }
    EXPECT_GT(compared, 0);
}

TEST_P(DemoTest, ExistingCompanyIsLeftUntouched)
{
    QString error;
    ASSERT_EQ(generateInto(server(), demoOptions(), &error), demo::Outcome::Created) << error.toStdString();
    const auto before = dumpCompany(server());
    EXPECT_EQ(generateInto(server(), demoOptions(30, 1, 99), &error), demo::Outcome::CompanyExists);
    EXPECT_EQ(dumpCompany(server()), before);
}

TEST_P(DemoTest, SecondCompanyReusesTheConfiguration)
{
    QString error;
    demo::Options second = demoOptions(5, 1);
    second.companyCode = QStringLiteral("0002");
    second.adminPassword = QStringLiteral("another");
    ASSERT_EQ(generateInto(server(), demoOptions(), &error), demo::Outcome::Created) << error.toStdString();
    const auto configBefore = dumpAll(server(), QLatin1String(db::kConfigDatabase), db::DatabaseKind::Config);
    ASSERT_EQ(generateInto(server(), second, &error), demo::Outcome::Created) << error.toStdString();
    db::DbError e;
    ASSERT_TRUE(server().open(config, QLatin1String(db::kConfigDatabase), &e)) << e.text().toStdString();

    EXPECT_EQ(dump(config, QStringLiteral("Empresas")).size(), 2);
    EXPECT_EQ(dump(config, QStringLiteral("Categorias")), configBefore.value(QStringLiteral("Categorias")));
    EXPECT_EQ(dump(config, QStringLiteral("UserManagement")), configBefore.value(QStringLiteral("UserManagement")))
        << "an existing administrator keeps the password it has";
    EXPECT_EQ(count(config, QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'admin' AND Chave = 'Quorvath'")), 2);
    EXPECT_EQ(dumpCompany(server(), QStringLiteral("0002")).value(QStringLiteral("Empregados")).size(), 5);
}

TEST_P(DemoTest, RefusedOptionsCreateNothing)
{
    struct Case {
        const char* what;
        std::function<void(demo::Options&)> change;
    };
    const Case cases[] = {
        {"no administrator password", [](demo::Options& o) { o.adminPassword.clear(); }},
        {"company code of two characters", [](demo::Options& o) { o.companyCode = QStringLiteral("01"); }},
        {"company code with a blank", [](demo::Options& o) { o.companyCode = QStringLiteral("00 1"); }},
        {"no employees", [](demo::Options& o) { o.employees = 0; }},
        {"no years", [](demo::Options& o) { o.years = 0; }},
        {"no administrator login", [](demo::Options& o) { o.adminLogin = QStringLiteral("  "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        demo::Options o = demoOptions();
        c.change(o);
        QString error;
        EXPECT_EQ(generateInto(server(), o, &error), demo::Outcome::Failed);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(exists(server(), QLatin1String(db::kConfigDatabase)));
        EXPECT_FALSE(exists(server(), demo::companyDatabase(o.companyCode)));
    }
}

QUORVATH_INSTANTIATE_ENGINES(DemoTest);

// Payroll data and password hashes: nobody but the owner reads them, however
// open the umask is.
TEST(DemoFolder, ANewDataFolderAndItsFilesAreTheOwnersAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("dados/quorvath"));
    const mode_t saved = ::umask(022);
    QString error;
    const demo::Outcome outcome =
        demo::generate(db::ServerSpec::sqlite(folder), QStringLiteral("tester"), QString(), demoOptions(3, 1), &error);
    ::umask(saved);
    ASSERT_EQ(outcome, demo::Outcome::Created) << error.toStdString();
    auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 01000u;
    };
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("dados"))), 0700u);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_GE(files.size(), 2);
    for (const QString& f : files)
        EXPECT_EQ(mode(QDir(folder).filePath(f)), 0600u) << f.toStdString();
}

}  // namespace
