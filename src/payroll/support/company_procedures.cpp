#include "payroll/support/company_procedures.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"

#include <QDate>
#include <QDateTime>
#include <mutex>

namespace {

using db::DbError;
using db::ProcedureResult;

// Texts in the sizes the procedures declare; a longer value is refused.
class Params {
public:
    explicit Params(const QVariantMap& p) : m_p(p) {}

    QString text(const char* name, int size)
    {
        QString v;
        if (!m_error && !db::textParam(m_p, QLatin1String(name), size, &v, &m_error))
            return QString();
        // An empty text is stored as such, never as Null.
        return v.isNull() ? QStringLiteral("") : v;
    }
    qint64 number(const char* name) const { return m_p.value(QLatin1String(name)).toLongLong(); }
    QVariant amount(const char* name) const { return toVariant(currencyOrZero(m_p.value(QLatin1String(name)))); }
    const DbError& error() const { return m_error; }

private:
    const QVariantMap& m_p;
    DbError m_error;
};

QString eq(const db::Connection& c, const QString& lhs, const QString& rhs) { return c.dialect().textEquals(lhs, rhs); }

// The year and month the row is filed under: those of its date, else its
// reference year and month.
bool movementMonth(const QString& dataMov, const QString& anoRefere, qint64 mesRefere, QString* ano, int* mes,
                   DbError* error)
{
    if (!dataMov.isEmpty()) {
        const QDate d = QDate::fromString(dataMov, Qt::ISODate);
        if (!d.isValid()) {
            *error = DbError::other(241, QStringLiteral("Data do movimento inválida: ") + dataMov);
            return false;
        }
        *ano = QString::number(d.year());
        *mes = d.month();
        return true;
    }
    if (anoRefere.trimmed().size() != 4 || mesRefere < 1 || mesRefere > 12) {
        *error = DbError::other(515, QStringLiteral("O movimento não tem data nem mês de referência."));
        return false;
    }
    *ano = anoRefere.trimmed();
    *mes = int(mesRefere);
    return true;
}

bool nextNumbers(db::Connection& c, const MovementTables& t, qint64 requested, qint64* numeroMov, qint64* indiceMov)
{
    bool found = false;
    if (requested == 0) {
        const QVariant v = c.scalar(QStringLiteral("SELECT COALESCE(MAX(NumeroMov), 0) + 1 FROM ") + t.movRec, {}, &found);
        *numeroMov = v.toLongLong();
        *indiceMov = 1;
    } else {
        const QVariant v = c.scalar(QStringLiteral("SELECT COALESCE(MAX(IndiceMov), 0) + 1 FROM ") + t.movRec
                                        + QStringLiteral(" WHERE NumeroMov = ?"),
                                    {requested}, &found);
        *numeroMov = requested;
        *indiceMov = v.toLongLong();
    }
    return found && !c.lastError();
}

// The deductions a remuneration carries come from the configuration's
// links; a deduction movement gets the line of its own settings. Lines the
// movement already holds are not written twice.
bool writeDeductionLines(db::Connection& c, const MovementTables& t, qint64 numeroMov, const QString& kind,
                         const QString& code, const QString& treatment, const QString& description)
{
    struct Line {
        QString desconto, descricao;
        QVariant trata, tipo, natureza;
    };
    QList<Line> lines;
    const QString columns = QStringLiteral("d.Codigo, d.Descricao, d.TrataDesconto, d.TipoDesconto, d.Natureza");
    const QString remuneracao = kind == QLatin1String("R") ? code : QStringLiteral("");
    db::Recordset rs;
    if (kind == QLatin1String("R"))
        rs = c.query(QStringLiteral("SELECT ") + columns
                         + QStringLiteral(" FROM TovranaConfig.RemunDescontos rd JOIN TovranaConfig.Descontos d ON ")
                         + eq(c, QStringLiteral("d.Codigo"), QStringLiteral("rd.Desconto")) + QStringLiteral(" WHERE ")
                         + eq(c, QStringLiteral("rd.Remuneracao"), QStringLiteral("?"))
                         + QStringLiteral(" ORDER BY rd.NumRegisto"),
                     {code});
    else if (kind == QLatin1String("D"))
        rs = c.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM TovranaConfig.Descontos d WHERE ")
                         + eq(c, QStringLiteral("d.Codigo"), QStringLiteral("?"))
                         + QStringLiteral(" ORDER BY d.NumRegisto LIMIT 1"),
                     {code});
    else
        return true;
    if (!rs.ok())
        return false;
    for (; !rs.eof(); rs.moveNext())
        lines << Line{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).value(), rs.field(3).value(),
                      rs.field(4).value()};
    rs.close();
    if (kind == QLatin1String("D")) {
        if (lines.isEmpty())
            lines << Line{code, description, treatment, QVariant(), QVariant()};
        lines.first().desconto = code;
        if (!description.isEmpty())
            lines.first().descricao = description;
    }
    for (const Line& l : lines) {
        bool there = false;
        c.scalar(QStringLiteral("SELECT 1 FROM ") + t.descontos + QStringLiteral(" WHERE NumeroMov = ? AND ")
                     + eq(c, QStringLiteral("COALESCE(Remuneracao, '')"), QStringLiteral("?")) + QStringLiteral(" AND ")
                     + eq(c, QStringLiteral("Desconto"), QStringLiteral("?")),
                 {numeroMov, remuneracao, l.desconto}, &there);
        if (c.lastError())
            return false;
        if (there)
            continue;
        if (!c.execute(QStringLiteral("INSERT INTO ") + t.descontos
                           + QStringLiteral(" (NumeroMov, Remuneracao, Desconto, DescricaoDesconto, TrataDesconto, "
                                            "TipoDesconto, Natureza) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {numeroMov, remuneracao, l.desconto, l.descricao, l.trata, l.tipo, l.natureza}))
            return false;
    }
    return true;
}

ProcedureResult insertStored(db::Connection& c, const QVariantMap& p)
{
    return InsertMovRecCreateRecord(c, MovementTables::stored(), p);
}

ProcedureResult insertTemporary(db::Connection& c, const QVariantMap& p)
{
    return InsertMovRecCreateRecord(c, MovementTables::temporary(), p);
}

// UpdateMovRec_InstSegSoc: one row by its key, or every row of a movement.
ProcedureResult updateInstSegSocOn(db::Connection& c, const MovementTables& t, const QVariantMap& p)
{
    Params in(p);
    const QString inst = in.text("@InstSegSoc", 3);
    if (in.error())
        return ProcedureResult::failure(in.error());
    const qint64 numRegisto = in.number("@NumRegisto");
    const bool ok = numRegisto != 0
                        ? c.execute(QStringLiteral("UPDATE ") + t.movRec + QStringLiteral(" SET InstSegSocial = ? WHERE NumRegisto = ?"),
                                    {inst, numRegisto})
                        : c.execute(QStringLiteral("UPDATE ") + t.movRec + QStringLiteral(" SET InstSegSocial = ? WHERE NumeroMov = ?"),
                                    {inst, in.number("@NumeroMov")});
    return ok ? ProcedureResult() : ProcedureResult::failure(c.lastError());
}

ProcedureResult updateInstSegSoc(db::Connection& c, const QVariantMap& p)
{
    return updateInstSegSocOn(c, MovementTables::stored(), p);
}

ProcedureResult updateInstSegSocTemporary(db::Connection& c, const QVariantMap& p)
{
    return updateInstSegSocOn(c, MovementTables::temporary(), p);
}

// InsertMovRec_SubsRefeicao: the meal-subsidy change that a movement row
// carries, in the row's own columns.
ProcedureResult insertSubsRefeicao(db::Connection& c, const QVariantMap& p)
{
    Params in(p);
    in.text("@Ano", 4);
    if (in.error())
        return ProcedureResult::failure(in.error());
    const Currency days = currencyOrZero(p.value(QStringLiteral("@NumDiasSubsRefeicao")));
    if (days.raw() % Currency::Scale != 0)
        return ProcedureResult::failure(
            DbError::other(8114, QStringLiteral("O número de dias do subsídio de refeição deve ser inteiro.")));
    qint64 rows = 0;
    if (!c.execute(QStringLiteral("UPDATE MovRec SET SubsRef_NumDias = ?, SubsRef_ValDia = ?, SubsRef_Sinal = ? "
                                  "WHERE NumRegisto = ?"),
                   {days.raw() / Currency::Scale, in.amount("@ValDiaSubsRefeicao"), in.number("@SinalSubsRefeicao"),
                    in.number("@NumRegisto")},
                   &rows))
        return ProcedureResult::failure(c.lastError());
    if (rows == 0)
        return ProcedureResult::failure(DbError::other(
            50000, QStringLiteral("O movimento %1 não existe.").arg(in.number("@NumRegisto"))));
    return ProcedureResult();
}

// --- garnishment records, document history and promotion numbers ---

// The session user as the procedures record him.
QString utilizador(Params& in) { return in.text("@Utilizador", 20); }

// GetNumHistPenhora: the employee's active garnishment taken through a
// deduction code, the highest NumSeq when there are several; 0 when none.
ProcedureResult getNumHistPenhora(db::Connection& c, const QVariantMap& p)
{
    Params in(p);
    const QString empregado = in.text("@Empregado", 5);
    const QString desconto = in.text("@Desconto", 4);
    if (in.error())
        return ProcedureResult::failure(in.error());
    db::Recordset rs = c.query(QStringLiteral("SELECT NumSeq, Valor, RetiraNoFim FROM HistPenhoras WHERE ")
                                   + eq(c, QStringLiteral("Empregado"), QStringLiteral("?")) + QStringLiteral(" AND ")
                                   + eq(c, QStringLiteral("CodDesconto"), QStringLiteral("?"))
                                   + QStringLiteral(" AND Activo = 1 ORDER BY NumSeq DESC, NumRegisto DESC LIMIT 1"),
                               {empregado, desconto});
    if (!rs.ok())
        return ProcedureResult::failure(rs.error());
    ProcedureResult r;
    r.outputs.insert(QStringLiteral("@ValorPenhora"), toVariant(Currency()));
    r.outputs.insert(QStringLiteral("@RetiraNoFim"), 0);
    if (rs.eof())
        return r;
    r.returnValue = rs.field(0).toInt();
    r.outputs.insert(QStringLiteral("@ValorPenhora"), toVariant(currencyOrZero(rs.field(1))));
    r.outputs.insert(QStringLiteral("@RetiraNoFim"), rs.field(2).toInt());
    return r;
}

// InsertHistPenhoras: mode "N" adds the record under the employee's next
// NumSeq and returns its NumRegisto; any other mode rewrites the record
// @NumRegisto. -1: nothing written.
ProcedureResult insertHistPenhoras(db::Connection& c, const QVariantMap& p)
{
    Params in(p);
    struct Text {
        const char* column;
        int size;
    };
    static const Text texts[] = {{"Empregado", 5},     {"CodDesconto", 4}, {"Observacoes", 1073741823},
                                 {"Data", 10},         {"Depositante", 120}, {"Banco", 120},
                                 {"DescontoPer", 10},  {"Juiz", 120},      {"Processo", 120},
                                 {"Oficio", 120},      {"Tribunal", 120},  {"Localidade", 120},
                                 {"Assinante", 120},   {"NomeAssinante", 120}, {"Cab1", 90},
                                 {"Cab2", 90},         {"Cab3", 90},       {"Cab4", 90},
                                 {"Cab5", 90},         {"Cab6", 90},       {"Nib", 21},
                                 {"NumConta", 21}};
    static const char* const smalls[] = {"Activo", "RetiraNoFim", "ImpAutorizacao", "ImpNumDeposito",
                                         "ImpValEuros", "ImpNumBi", "ImpNumContrib"};
    const QString modo = in.text("@Modo", 1);
    QStringList columns;
    QVariantList values;
    for (const Text& t : texts) {
        columns << QLatin1String(t.column);
        values << in.text(QByteArray("@").append(t.column).constData(), t.size);
    }
    columns << QStringLiteral("Utilizador");
    values << utilizador(in);
    if (in.error())
        return ProcedureResult::failure(in.error());
    for (const char* s : smalls) {
        columns << QLatin1String(s);
        values << in.number(QByteArray("@").append(s).constData());
    }
    columns << QStringLiteral("Valor") << QStringLiteral("NumPagamentosIni") << QStringLiteral("ValPagoIni");
    values << in.amount("@Valor") << in.number("@NumPagamentosIni") << in.amount("@ValPagoIni");

    ProcedureResult r;
    r.returnValue = -1;
    if (modo.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0) {
        QStringList sets;
        for (const QString& col : columns)
            sets << col + QStringLiteral(" = ?");
        qint64 rows = 0;
        values << in.number("@NumRegisto");
        if (!c.execute(QStringLiteral("UPDATE HistPenhoras SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE NumRegisto = ?"),
                       values, &rows))
            return ProcedureResult::failure(c.lastError());
        if (rows > 0)
            r.returnValue = int(in.number("@NumRegisto"));
        return r;
    }
    // Numbers within the employee are given out one at a time.
    db::Transaction tx(c, c.databaseName().toLower() + QStringLiteral(".HistPenhoras.NumSeq"));
    if (!tx.active())
        return ProcedureResult::failure(c.lastError());
    bool found = false;
    const QVariant last = c.scalar(QStringLiteral("SELECT COALESCE(MAX(NumSeq), 0) FROM HistPenhoras WHERE ")
                                       + eq(c, QStringLiteral("Empregado"), QStringLiteral("?")),
                                   {values.first()}, &found);
    if (c.lastError())
        return ProcedureResult::failure(c.lastError());
    columns << QStringLiteral("NumSeq");
    values << last.toLongLong() + 1;
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const qint64 key = c.insertReturningId(QStringLiteral("INSERT INTO HistPenhoras (") + columns.join(QStringLiteral(", "))
                                               + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                                               + QLatin1Char(')'),
                                           values);
    if (key <= 0 || c.lastError() || !tx.commit())
        return ProcedureResult::failure(c.lastError());
    r.returnValue = int(key);
    return r;
}

// InsertUpdateHistDocEmpregado: mode "N" adds a record numbered the highest
// NumeroMov + 1, handed back in @NumeroMov; any other mode rewrites the
// record @NumRegisto. Returns the record's NumRegisto, -1 when nothing was
// written.
ProcedureResult insertUpdateHistDocEmpregado(db::Connection& c, const QVariantMap& p)
{
    Params in(p);
    const QString modo = in.text("@Modo", 1);
    QVariantList values = {in.text("@Empregado", 5), in.text("@Data", 10), in.text("@Assunto", 70),
                           in.text("@Observacoes", 2147483647), utilizador(in)};
    if (in.error())
        return ProcedureResult::failure(in.error());
    ProcedureResult r;
    r.returnValue = -1;
    if (modo.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0) {
        qint64 rows = 0;
        values << in.number("@NumRegisto");
        if (!c.execute(QStringLiteral("UPDATE HistDocEmpregado SET Empregado = ?, Data = ?, Assunto = ?, Observacoes = ?, "
                                      "Utilizador = ? WHERE NumRegisto = ?"),
                       values, &rows))
            return ProcedureResult::failure(c.lastError());
        if (rows > 0)
            r.returnValue = int(in.number("@NumRegisto"));
        r.outputs.insert(QStringLiteral("@NumeroMov"), in.number("@NumeroMov"));
        return r;
    }
    db::Transaction tx(c, c.databaseName().toLower() + QStringLiteral(".HistDocEmpregado.NumeroMov"));
    if (!tx.active())
        return ProcedureResult::failure(c.lastError());
    const QVariant last = c.scalar(QStringLiteral("SELECT COALESCE(MAX(NumeroMov), 0) FROM HistDocEmpregado"));
    if (c.lastError())
        return ProcedureResult::failure(c.lastError());
    const qint64 numeroMov = last.toLongLong() + 1;
    values << numeroMov;
    const qint64 key = c.insertReturningId(QStringLiteral("INSERT INTO HistDocEmpregado (Empregado, Data, Assunto, "
                                                          "Observacoes, Utilizador, NumeroMov) VALUES (?, ?, ?, ?, ?, ?)"),
                                           values);
    if (key <= 0 || c.lastError() || !tx.commit())
        return ProcedureResult::failure(c.lastError());
    r.returnValue = int(key);
    r.outputs.insert(QStringLiteral("@NumeroMov"), numeroMov);
    return r;
}

// GetNextNumHistPromo: the highest NumeroSeq of HistPromocoes + 1.
ProcedureResult getNextNumHistPromo(db::Connection& c, const QVariantMap&)
{
    const QVariant last = c.scalar(QStringLiteral("SELECT COALESCE(MAX(NumeroSeq), 0) FROM HistPromocoes"));
    if (c.lastError())
        return ProcedureResult::failure(c.lastError());
    ProcedureResult r;
    r.returnValue = int(last.toLongLong() + 1);
    return r;
}

// --- end garnishment records, document history and promotion numbers ---

}  // namespace

MovementTables MovementTables::stored() { return {QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos")}; }

MovementTables MovementTables::temporary()
{
    return {QStringLiteral("tmp_MovRec"), QStringLiteral("tmp_MovRec_Descontos")};
}

db::ProcedureResult InsertMovRecCreateRecord(db::Connection& c, const MovementTables& tables, const QVariantMap& p)
{
    if (!db::Dialect::isValidIdentifier(tables.movRec) || !db::Dialect::isValidIdentifier(tables.descontos))
        return ProcedureResult::failure(DbError::other(208, QStringLiteral("Tabela de movimentos inválida.")));
    Params in(p);
    const QString empregado = in.text("@Empregado", 5);
    const QString processamento = in.text("@Processamento", 2);
    const QString kind = in.text("@IdRemunDesconto", 1);
    const QString code = in.text("@RemunDesconto", 4);
    const QString treatment = in.text("@TrataRemunDesconto", 2);
    const QString description = in.text("@DescricaoRemunDesconto", 50);
    const QString unidade = in.text("@Unidade", 1);
    const QString dataMov = in.text("@DataMov", 10);
    const QString categoria = in.text("@CategEmpregado", 4);
    const QString observacoes = in.text("@Observacoes", 1073741823);
    const QString utilizador = in.text("@Utilizador", 128);
    const QString anoRefere = in.text("@AnoRefere", 4);
    const QString anoCalculo = in.text("@AnoCalculo", 4);
    const QString chaveRectro = in.text("@ChaveRectro", 50);
    if (in.error())
        return ProcedureResult::failure(in.error());
    QString ano;
    int mes = 0;
    DbError e;
    if (!movementMonth(dataMov, anoRefere, in.number("@MesRefere"), &ano, &mes, &e))
        return ProcedureResult::failure(e);

    db::Transaction tx(c);
    if (!tx.active())
        return ProcedureResult::failure(c.lastError());
    qint64 numeroMov = 0;
    qint64 indiceMov = 0;
    if (!nextNumbers(c, tables, in.number("@NumeroMov"), &numeroMov, &indiceMov))
        return ProcedureResult::failure(c.lastError());
    // The employee's tax data of the moment travel with the row.
    static const QStringList taxColumns = {QStringLiteral("Pensionista"), QStringLiteral("EstadoCivil"),
                                           QStringLiteral("Deficiente"),  QStringLiteral("TitulRendim"),
                                           QStringLiteral("TabelaIRS"),   QStringLiteral("NumeroDepend"),
                                           QStringLiteral("TipoMapaIRS")};
    QVariantList taxData;
    {
        db::Recordset emp = c.query(QStringLiteral("SELECT ") + taxColumns.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM Empregados WHERE ")
                                        + eq(c, QStringLiteral("Codigo"), QStringLiteral("?"))
                                        + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                    {empregado});
        if (!emp.ok())
            return ProcedureResult::failure(emp.error());
        for (int i = 0; i < taxColumns.size(); ++i)
            taxData << (emp.eof() ? QVariant() : emp.field(i).value());
    }
    const QString chaveMov = gEDiv().Zerar(QString::number(numeroMov), qint16(10))
                             + gEDiv().Zerar(QString::number(indiceMov), qint16(10));
    QVariantList values = {
        numeroMov, indiceMov, chaveMov, empregado, ano, mes, anoRefere, in.number("@MesRefere"), anoCalculo,
        in.number("@MesCalculo"), dataMov.isEmpty() ? QVariant() : QVariant(dataMov), in.number("@Proveniencia"),
        processamento, in.number("@Processado"), kind, code, treatment, description, in.amount("@Quantidade"),
        in.amount("@ValRemunDesconto"), in.amount("@IncidenciaRemunDesconto"), in.amount("@ValDescontoEmpresa"),
        in.amount("@IncidenciaDescontoEmpresa"), unidade, in.amount("@Dias"), in.amount("@Horas"), categoria,
        in.number("@IndiceEmpregado"), observacoes, in.number("@IntegraSubsRefeicao"), in.number("@IntegraCreditos"),
        in.number("@IntegraFerias"), in.number("@IntegraRecibo"), in.number("@IrsProporcional"),
        in.number("@RegularizaDescontos"), in.amount("@IncidenciaCalculo"), in.number("@HistPenhorasNumSeq"),
        chaveRectro, in.number("@Falta"), in.number("@ForceAutonomo"), utilizador, QDateTime::currentDateTime()};
    values += taxData;
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const qint64 numRegisto = c.insertReturningId(
        QStringLiteral("INSERT INTO ") + tables.movRec
            + QStringLiteral(" (NumeroMov, IndiceMov, ChaveMov, Empregado, Ano, Mes, AnoRefere, MesRefere, AnoCalculo, "
                             "MesCalculo, DataMov, Proveniencia, Processamento, Processado, IDRemunDesconto, "
                             "RemunDesconto, TrataRemunDesconto, DescricaoRemunDesconto, Quantidade, "
                             "ValRemunDesconto, IncidenciaRemunDesconto, ValDescontoEmpresa, "
                             "IncidenciaDescontoEmpresa, Unidade, Dias, Horas, CategEmpregado, IndiceEmpregado, "
                             "Observacoes, IntegraSubsRefeicao, IntegraCreditos, IntegraFerias, IntegraRecibo, "
                             "IrsProporcional, RegularizaDescontos, IncidenciaCalculo, HistPenhorasNumSeq, "
                             "ChaveRectro, Falta, ForceAutonomo, Utilizador, DataSys, ")
            + taxColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
        values);
    if (numRegisto <= 0 || c.lastError())
        return ProcedureResult::failure(c.lastError());
    if (!writeDeductionLines(c, tables, numeroMov, kind, code, treatment, description))
        return ProcedureResult::failure(c.lastError());
    if (!tx.commit())
        return ProcedureResult::failure(c.lastError());
    ProcedureResult r;
    r.returnValue = int(numRegisto);
    r.outputs.insert(QStringLiteral("@NumeroRegistado"), numeroMov);
    return r;
}

void RegisterCompanyProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("InsertMovRec_CreateRecord"), insertStored);
        db::registerProcedure(QLatin1String(kTemporaryInsertMovRecProcedure), insertTemporary);
        db::registerProcedure(QStringLiteral("UpdateMovRec_InstSegSoc"), updateInstSegSoc);
        db::registerProcedure(QLatin1String(kTemporaryUpdateInstSegSocProcedure), updateInstSegSocTemporary);
        db::registerProcedure(QStringLiteral("InsertMovRec_SubsRefeicao"), insertSubsRefeicao);
        db::registerProcedure(QStringLiteral("GetNumHistPenhora"), getNumHistPenhora);
        db::registerProcedure(QStringLiteral("InsertHistPenhoras"), insertHistPenhoras);
        db::registerProcedure(QStringLiteral("InsertUpdateHistDocEmpregado"), insertUpdateHistDocEmpregado);
        db::registerProcedure(QStringLiteral("GetNextNumHistPromo"), getNextNumHistPromo);
    });
}
