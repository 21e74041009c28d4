#include "demo/demo_socialbalance.h"

#include "common/ediv.h"

#include <QDate>
#include <QRandomGenerator>

namespace demo {

namespace {

struct Disease {
    const char* code;
    const char* description;
    const char* official;
};

const Disease kDiseases[] = {
    {"D01", "Surdez profissional", "21.01"},
    {"D02", "Dermatose de contacto", "33.02"},
    {"D03", "Tendinite do punho", "45.01"},
    {"D04", "Asma ocupacional", "31.05"},
};

struct Action {
    const char* name;
    const char* provider;
    int hours;
    int type;  // 0 internal, 1 external
    int month;
};

const Action kActions[] = {
    {"Segurança no trabalho", "Interna", 16, 0, 2},
    {"Excel avançado", "Centro de Formação Lisboa", 35, 1, 4},
    {"Gestão de projectos", "Interna", 120, 0, 6},
    {"Primeiros socorros", "Cruz Vermelha", 8, 1, 9},
    {"Pós-graduação em gestão", "Universidade", 300, 1, 10},
};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Accumulators of the money rows: the ConfiguraBalancoSocial column, its
// accumulator and the remuneration codes linked to it.
struct Accumulator {
    const char* column;
    const char* code;
    std::initializer_list<const char*> remunerations;
};

const Accumulator kAccumulators[] = {
    {"Acum211", "BS211", {"0001"}},         // base pay
    {"Acum212", "BS212", {"0002", "0004", "0005"}},  // regular allowances
    {"Acum22", "BS22", {"0006", "0008"}},   // overtime and bonuses
    {"Acum27", "BS27", {"0007"}},           // travel allowances
    {"Acum542", "BS542", {"0003"}},         // meals
    {"Acum549", "BS549", {"0007"}},
};

bool run(db::Statement& st, const QVariantList& values, QString* error)
{
    if (st.exec(values))
        return true;
    *error = st.error().text();
    return false;
}

}  // namespace

bool writeDiseases(db::Connection& config, QString* error)
{
    for (const Disease& d : kDiseases) {
        if (!config.execute(QStringLiteral("INSERT INTO Doencas (Codigo, Descricao, CodOficial) VALUES (?, ?, ?)"),
                            {u(d.code), u(d.description), u(d.official)})) {
            *error = config.lastError().text();
            return false;
        }
    }
    return true;
}

bool writeAccumulators(db::Connection& config, QString* error)
{
    for (const Accumulator& a : kAccumulators) {
        for (const char* r : a.remunerations) {
            if (!config.execute(QStringLiteral("INSERT INTO LigaAcumRemuneracoes (AcumRemune, Remuneracao) VALUES (?, ?)"),
                                {QLatin1String(a.code), QLatin1String(r)})) {
                *error = config.lastError().text();
                return false;
            }
        }
    }
    return true;
}

bool writeSocialBalance(db::Connection& c, int firstYear, int lastYear, quint64 seed, QString* error)
{
    const auto fail = [&](const db::DbError& e) {
        *error = e.text();
        return false;
    };
    QStringList cols{QStringLiteral("ConverteFaltas")};
    QVariantList values{1};
    for (int i = 1; i <= 8; ++i) {
        cols << QStringLiteral("categoria%1").arg(i);
        values << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    for (const Accumulator& a : kAccumulators) {
        cols << QLatin1String(a.column);
        values << QLatin1String(a.code);
    }
    if (!c.execute(QStringLiteral("INSERT INTO ConfiguraBalancoSocial (%1) VALUES (%2)")
                       .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   values)
        || !c.execute(QStringLiteral("UPDATE Empresa SET NatJuridica = '10'")))
        return fail(c.lastError());

    struct Person {
        QString code;
        QDate admission;
        QDate exit;
    };
    QList<Person> people;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, AdmiEmpresa, SaidaEmpresa FROM Empregados ORDER BY Codigo"));
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            people.append({rs.field(0).toString(), rs.field(1).toDate(), rs.field(2).toDate()});
        if (!rs.ok())
            return fail(rs.error());
    }

    db::Statement exit = c.prepare(QStringLiteral("INSERT INTO HistSaidasPessoal (Empregado, Data, Tipo) VALUES (?, ?, ?)"));
    db::Statement step = c.prepare(QStringLiteral("INSERT INTO HistPromocoes (Empregado, Ano, Tipo, Data) VALUES (?, ?, ?, ?)"));
    db::Statement accident = c.prepare(QStringLiteral("INSERT INTO HistAcidentesServico (Empregado, DataOcorrencia, Local, "
                                                      "Tipo, NumDiasBaixa) VALUES (?, ?, ?, ?, ?)"));
    db::Statement training = c.prepare(QStringLiteral("INSERT INTO HistHabilitProf (Empregado, Data, NumHoras, "
                                                      "TipoAccaoFormacao, EntidadeFormadora, NomeAccao) VALUES (?, ?, ?, ?, ?, ?)"));
    db::Statement incapacity = c.prepare(QStringLiteral("INSERT INTO HistIncapacidades (Empregado, Data, Tipo) VALUES (?, ?, ?)"));
    db::Statement disease = c.prepare(QStringLiteral("INSERT INTO HistDoencas (Empregado, Data, Doenca) VALUES (?, ?, ?)"));
    db::Statement medicine = c.prepare(QStringLiteral("INSERT INTO HistActividadesMedicina (Empregado, Data, Tipo, Valor) "
                                                      "VALUES (?, ?, ?, ?)"));
    for (db::Statement* st : {&exit, &step, &accident, &training, &incapacity, &disease, &medicine})
        if (!st->isValid())
            return fail(st->error());

    const EDiv& ediv = gEDiv();
    const auto sealed = [&](const QString& plain) { return ediv.OLD_BlowFishEncrypt(plain); };
    const auto text = [](const QDate& d) { return d.toString(Qt::ISODate); };
    QRandomGenerator random(quint32(seed ^ (seed >> 32) ^ 0x5bd1e995u));
    for (const Person& p : people) {
        if (p.exit.isValid() && p.exit.year() >= firstYear && p.exit.year() <= lastYear
            && !run(exit, {p.code, p.exit, 1 + int(random.bounded(4))}, error))
            return false;
        for (int year = firstYear; year <= lastYear; ++year) {
            const QDate from = qMax(QDate(year, 1, 1), p.admission.isValid() ? p.admission : QDate(year, 1, 1));
            const QDate to = qMin(QDate(year, 12, 31), p.exit.isValid() ? p.exit : QDate(year, 12, 31));
            if (from > to)
                continue;
            const auto dayIn = [&]() { return from.addDays(qint64(random.bounded(int(from.daysTo(to)) + 1))); };
            if (random.bounded(10) == 0 && !run(step, {p.code, QString::number(year), QStringLiteral("1"), dayIn()}, error))
                return false;
            if (random.bounded(20) == 0) {
                const int type = random.bounded(30) == 0 ? 2 : 1;
                if (!run(accident, {p.code, dayIn(), int(random.bounded(4) == 0), type, type == 2 ? 0 : 1 + int(random.bounded(45))},
                         error))
                    return false;
            }
            for (const Action& a : kActions) {
                const QDate day(year, a.month, 10);
                if (day >= from && day <= to && random.bounded(4) == 0
                    && !run(training, {p.code, day, a.hours, a.type, u(a.provider), u(a.name)}, error))
                    return false;
            }
            if (random.bounded(100) == 0 && !run(incapacity, {p.code, text(dayIn()), sealed(QString::number(random.bounded(3)))}, error))
                return false;
            if (random.bounded(50) == 0
                && !run(disease, {p.code, text(dayIn()), sealed(u(kDiseases[random.bounded(int(std::size(kDiseases)))].code))},
                        error))
                return false;
            // A periodic exam every year, the admission exam in the year of admission.
            const QString exam = p.admission.isValid() && p.admission.year() == year ? QStringLiteral("0") : QStringLiteral("1");
            if (!run(medicine, {p.code, text(dayIn()), sealed(exam), 35.0}, error))
                return false;
            if (random.bounded(10) == 0 && !run(medicine, {p.code, text(dayIn()), sealed(QStringLiteral("5")), 0.0}, error))
                return false;
        }
    }
    return true;
}

}  // namespace demo
