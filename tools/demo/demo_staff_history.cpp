#include "demo/demo_staff_history.h"

#include "common/numbers/currency_db.h"

#include <QDate>
#include <QRandomGenerator>

namespace demo {

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Contract types; the permanent staff's situation in the company is "001".
const char* const kPermanente = "01";
const char* const kTermoCerto = "02";
const char* const kTermoIncerto = "03";
const char* const kOutro = "04";

struct CodeDesc {
    const char* code;
    const char* desc;
};

const CodeDesc kContracts[] = {
    {"01", "Sem termo"}, {"02", "A termo certo"}, {"03", "A termo incerto"}, {"04", "Estágio / outro"}};

const CodeDesc kSchooling[] = {
    {"01", "Inferior ao 1º ciclo do ensino básico"}, {"02", "1º ciclo do ensino básico"},
    {"03", "2º ciclo do ensino básico"},             {"04", "3º ciclo do ensino básico"},
    {"05", "Ensino secundário"},                     {"06", "Ensino superior de índole profissional"},
    {"07", "Ensino superior politécnico"},           {"08", "Ensino superior universitário"},
    {"09", "Outros"},
};

// The social balance level of each professional category of the demo.
QString levelOf(const QString& category)
{
    static const QHash<QString, QString> levels = {
        {"0001", "01"}, {"0002", "01"}, {"0003", "04"}, {"0004", "02"}, {"0005", "03"}, {"0006", "05"},
        {"0007", "06"}, {"0008", "05"}, {"0009", "07"}, {"0010", "06"}, {"0011", "08"}, {"0012", "08"},
    };
    return levels.value(category, QStringLiteral("07"));
}

}  // namespace

bool writeStaffCodes(db::Connection& config, QString* error)
{
    for (const CodeDesc& c : kContracts) {
        if (!config.execute(QStringLiteral("INSERT INTO TipoContratos (Codigo, Descricao) VALUES (?, ?)"), {u(c.code), u(c.desc)})) {
            *error = config.lastError().text();
            return false;
        }
    }
    for (const CodeDesc& h : kSchooling) {
        if (!config.execute(QStringLiteral("INSERT INTO Habilitacoes (Codigo, Descricao, TipoHabilit) VALUES (?, ?, ?)"),
                            {u(h.code), u(h.desc), u(h.code)})) {
            *error = config.lastError().text();
            return false;
        }
    }
    return true;
}

bool writeStaffHistory(db::Connection& c, int firstYear, int lastYear, quint64 seed, QString* error)
{
    const auto fail = [&](const db::DbError& e) {
        *error = e.text();
        return false;
    };
    if (!c.execute(QStringLiteral("UPDATE ConfiguraBalancoSocial SET ContratoPermanente = ?, ContratoTermoCerto = ?, "
                                  "contratoTermoIncerto = ?, ContratoOutros = ?, situacaoQuadro = '001', "
                                  "HorarioNormalFixo = '01', HorarioNormalFlexivel = '02', HorarioTurno = '03', "
                                  "HorarioIrregular = '04', HorarioReduzido = '05', HorarioIsento = '06', HorarioOutro = '07'"),
                   {u(kPermanente), u(kTermoCerto), u(kTermoIncerto), u(kOutro)}))
        return fail(c.lastError());

    struct Person {
        QString code;
        QString category;
        QString situation;
        QDate admission;
        QDate exit;
    };
    QList<Person> people;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT Codigo, CategProfis, SituaEmpresa, AdmiEmpresa, SaidaEmpresa "
                                                  "FROM Empregados ORDER BY Codigo, NumRegisto"));
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            people.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toDate(),
                           rs.field(4).toDate()});
        if (!rs.ok())
            return fail(rs.error());
    }

    db::Statement employee = c.prepare(QStringLiteral(
        "UPDATE Empregados SET NivelQualifBS = ?, TipoContrato = ?, FimContrato = ?, HabilitLiter = ?, InicioSituacao = ?, "
        "DescansoObrigatorio = 1, DescansoComplementar = 7, Horario = ?, SocioEmpresa = ? WHERE Codigo = ?"));
    db::Statement step = c.prepare(QStringLiteral("INSERT INTO HistPromocoes (Empregado, Ano, Tipo, Data, TipoContrato, "
                                                  "DataFimContrato) VALUES (?, ?, ?, ?, ?, ?)"));
    db::Statement situation = c.prepare(QStringLiteral("INSERT INTO HistSitEmpresa (Empregado, DataIni, Situacao) VALUES (?, ?, ?)"));
    db::Statement schooling = c.prepare(QStringLiteral("INSERT INTO HistHabilitLiter (Empregado, Habilitacao) VALUES (?, ?)"));
    for (db::Statement* st : {&employee, &step, &situation, &schooling})
        if (!st->isValid())
            return fail(st->error());
    const auto run = [&](db::Statement& st, const QVariantList& values) { return st.exec(values) || fail(st.error()); };

    const QDate periodEnd(lastYear, 12, 31);
    const QVariant none;
    QRandomGenerator random(quint32(seed ^ (seed >> 32) ^ 0x2545f491u));
    for (const Person& p : people) {
        if (!p.admission.isValid())
            continue;
        const QString admissionYear = QString::number(p.admission.year());
        const QDate lastDay = p.exit.isValid() ? qMin(p.exit, periodEnd) : periodEnd;
        QString contract = u(kPermanente);
        QDate contractEnd;
        QString situationCode = p.situation;
        if (p.situation == QLatin1String("002")) {
            // A fixed term of a year, renewed or turned permanent at its end.
            contract = random.bounded(5) == 0 ? u(kTermoIncerto) : u(kTermoCerto);
            contractEnd = p.admission.addYears(1).addDays(-1);
        } else if (p.situation == QLatin1String("003")) {
            contract = u(kOutro);
        }
        if (!run(step, {p.code, admissionYear, QStringLiteral("D"), p.admission, contract,
                        contractEnd.isValid() ? QVariant(contractEnd) : none})
            || !run(situation, {p.code, p.admission, p.situation}))
            return false;
        while (contractEnd.isValid() && contractEnd < lastDay) {
            const QDate next = contractEnd.addDays(1);
            if (random.bounded(3) == 0) {
                contract = u(kPermanente);
                contractEnd = QDate();
                situationCode = QStringLiteral("001");
                if (!run(situation, {p.code, next, situationCode}))
                    return false;
            } else {
                contractEnd = next.addYears(1).addDays(-1);
            }
            if (!run(step, {p.code, QString::number(next.year()), QStringLiteral("A"), next, contract,
                            contractEnd.isValid() ? QVariant(contractEnd) : none}))
                return false;
        }

        const QString school = u(kSchooling[random.bounded(int(std::size(kSchooling)))].code);
        if (!run(schooling, {p.code, school}))
            return false;
        // Most work a fixed schedule; the first employee is the managing partner.
        static const char* const kSchedules[] = {"01", "01", "01", "01", "01", "01", "02", "03", "03", "04", "05", "06", "07"};
        const QString schedule = QLatin1String(kSchedules[random.bounded(int(std::size(kSchedules)))]);
        if (!run(employee, {levelOf(p.category), contract, contractEnd.isValid() ? QVariant(contractEnd) : none, school,
                            p.admission, schedule, &p == &people.first() ? 1 : 0, p.code}))
            return false;

        // Career steps of the years worked.
        static const char* const kSteps[] = {"G", "G", "G", "X", "P", "V", "R", "C"};
        for (int year = firstYear; year <= lastYear; ++year) {
            if (p.admission.year() > year || (p.exit.isValid() && p.exit.year() < year) || random.bounded(8) != 0)
                continue;
            const QDate day(year, 1 + int(random.bounded(12)), 1);
            if (!run(step, {p.code, QString::number(year), QLatin1String(kSteps[random.bounded(int(std::size(kSteps)))]),
                            day, none, none}))
                return false;
        }
    }

    // The saved payroll result of every month: the remuneration lines of the movements.
    db::Recordset lines = c.query(QStringLiteral(
        "SELECT Processamento_Numero, Folha_Numero, Folha_Tipo, Folha_ModeloCOD, FolhaChave, Mes, Ano, Empregado, AnoRefere, "
        "DescricaoRemunDesconto, Estabelec, IndiceMov, MesRefere, NumeroMov, Processamento, Proveniencia, Quantidade, "
        "RemunDesconto, TrataRemunDesconto, Unidade, ValRemunDesconto, Departamento, Seccao, Utilizador, DataSys, "
        "DataMov, Horas, Dias FROM MovRec WHERE IDRemunDesconto = 'R' AND Ano >= ? ORDER BY NumRegisto"),
        {QString::number(firstYear)});
    db::Statement saved = c.prepare(QStringLiteral(
        "INSERT INTO HistCCRemuneracoes (vSave, Processamento_Numero, Folha_Numero, Folha_Tipo, Folha_ModeloCOD, FolhaChave, "
        "Mes, Ano, Empregado, AnoRefere, DescricaoRemune, Estabelecimento, IndiceMov, MesRefere, NumeroMov, Processamento, "
        "Proveniencia, Quantidade, Remuneracao, TrataRemune, UnidadeMov, ValRemunDesconto, Valor, Departamento, Seccao, "
        "Utilizador, DataSys, DataMov, NumHoras, NumDias) "
        "VALUES ('000400010000', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!saved.isValid())
        return fail(saved.error());
    QVariantList row;
    for (; lines.ok() && !lines.eof(); lines.moveNext()) {
        row.clear();
        for (int i = 0; i < 28; ++i)
            row << lines.field(i).value();
        const QDate day = lines.field(25).toDate();
        row[25] = day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant();  // the line's day as the saved text
        const Currency quantity = currencyOrZero(lines.field(16));
        const Currency unit = currencyOrZero(lines.field(20));
        row[16] = toVariant(quantity);
        row[18] = lines.field(18).toInt();  // the treatment is a number here
        row[20] = toVariant(unit);
        row.insert(21, toVariant(quantity * unit));
        if (!run(saved, row))
            return false;
    }
    if (!lines.ok())
        return fail(lines.error());
    return true;
}

}  // namespace demo
