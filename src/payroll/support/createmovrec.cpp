#include "payroll/support/createmovrec.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/support/company_procedures.h"
#include "payroll/support/movementnumbers.h"
#include "payroll/support/movrecinstsegsoc.h"
#include "payroll/support/penhoras.h"
#include "payroll/support/proveniencia.h"
#include "platform/db/dialect.h"
#include "session/company/audit.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <optional>

namespace {

using db::DbError;

constexpr int kIntegrityRetries = 10;
constexpr int kBusyRetries = 50;

// Empty texts are written as such, never as Null.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QString eq(const db::Connection& c, const QString& column) { return c.dialect().textEquals(column, QStringLiteral("?")); }

// The first row of a read, or the read's error.
bool firstRow(db::Connection& c, const QString& sql, const QVariantList& params, db::Recordset* rs, DbError* error)
{
    *rs = c.query(sql, params);
    if (!rs->ok())
        return db::fail(error, rs->error());
    return true;
}

bool run(db::Connection& c, const QString& sql, const QVariantList& params, DbError* error)
{
    return c.execute(sql, params) || db::fail(error, c.lastError());
}

// A 16-bit column where a Null, like a missing row, counts as 0.
bool smallIntOrZero(const db::Recordset& rs, const QString& column, qint16* out, DbError* error)
{
    if (rs.eof()) {
        *out = 0;
        return true;
    }
    const db::Field f = rs.field(column);
    if (f.isNull()) {
        *out = 0;
        return true;
    }
    const std::optional<qint16> v = f.toSmallInt();
    if (!v)
        return db::fail(error, DbError::other(13, QStringLiteral("Tipo incompatível na coluna ") + column));
    *out = *v;
    return true;
}

struct YearMonth {
    QString ano;
    int mes = 0;
};

std::optional<YearMonth> yearMonth(const QString& dataMov, DbError* error)
{
    const QDate d = QDate::fromString(dataMov, Qt::ISODate);
    if (!d.isValid()) {
        db::fail(error, DbError::other(13, QStringLiteral("Data do movimento inválida: ") + dataMov));
        return std::nullopt;
    }
    return YearMonth{QString::number(d.year()), d.month()};
}

// The completion of a new row: the employee's situation of the moment, the
// social-security rates of its deduction lines and the settings of its code.
// On the copies the garnishment re-check stays out: it computes the balances
// from the stored movements and may remove a standing deduction.
class Completion {
public:
    Completion(db::Connection& c, const CreateMovRecArgs& a, const MovementTables& t, PenhorasMovimento& penhoras,
               qint32 numRegisto, qint32 numeroMov)
        : m_c(c), m_a(a), m_t(t), m_penhoras(penhoras), m_key(numRegisto), m_numeroMov(numeroMov)
    {
    }

    bool run(DbError* e)
    {
        return institution(e) && flags(e) && ratesOrGarnishmentSettings(e)
               && (m_a.Temporario || m_penhoras.Reverifica(m_key, e)) && surcharges(e) && taxData(e)
               && codeSettings(e) && managementPost(e) && staffGroup(e) && placement(e);
    }

private:
    bool ratesOrGarnishmentSettings(DbError* e)
    {
        if (m_a.IdRemunDesconto == QLatin1String("R"))
            return rates(e);
        if (m_a.IdRemunDesconto == QLatin1String("D"))
            return m_penhoras.CopiaDefinicoes(m_key, e);
        return true;
    }

    bool institution(DbError* e)
    {
        if (m_a.InstSegSocial.isEmpty())
            return true;
        return UpdateMovRecInstSegSoc(m_c, m_a.InstSegSocial, 0, m_key, e, m_a.Temporario).has_value();
    }

    bool flags(DbError* e)
    {
        QString sql = QStringLiteral("UPDATE ") + m_t.movRec + QStringLiteral(" SET CalculaProporcionaisAutonomos = 1, IRSOldReg = 0");
        QVariantList params;
        if (m_a.DefineRemuneJuntaAutonomos) {
            sql += QStringLiteral(", RemuneJuntaAutonomos = ?");
            params << m_a.RemuneJuntaAutonomos;
        }
        if (m_a.DefineSubDivisao) {
            sql += QStringLiteral(", SubDivisao = ?");
            params << text(m_a.SubDivisao);
        }
        params << m_key;
        return ::run(m_c, sql + QStringLiteral(" WHERE NumRegisto = ?"), params, e);
    }

    // Lines of social security ("01", percentage) that carry no rate yet take
    // the rates of the line's institution.
    bool rates(DbError* e)
    {
        db::Recordset rs;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT COALESCE(InstSegSocial, '') AS InstSegSocial FROM ") + m_t.movRec
                          + QStringLiteral(" WHERE NumRegisto = ?"),
                      {m_key}, &rs, e))
            return false;
        const QString inst = rs.eof() ? QString() : rs.field(0).toString();
        rs.close();
        if (inst.isEmpty())
            return true;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT COALESCE(r.Taxa, 0) AS Taxa, COALESCE(r.TaxaEmpregado, 0) AS TaxaEmpregado "
                                     "FROM InstSegSocial i JOIN TovranaConfig.RegSegSocial r ON ")
                          + m_c.dialect().textEquals(QStringLiteral("r.Codigo"), QStringLiteral("i.RegimeSegSoc"))
                          + QStringLiteral(" WHERE ") + eq(m_c, QStringLiteral("i.Codigo"))
                          + QStringLiteral(" ORDER BY i.NumRegisto, r.NumRegisto LIMIT 1"),
                      {inst}, &rs, e))
            return false;
        Currency total, employee;
        if (!rs.eof()) {
            total = currencyOrZero(rs.field(QStringLiteral("Taxa")));
            employee = currencyOrZero(rs.field(QStringLiteral("TaxaEmpregado")));
        }
        rs.close();
        return ::run(m_c,
                     QStringLiteral("UPDATE ") + m_t.descontos
                         + QStringLiteral(" SET PerEmpregado = ?, PerEmpresa = ? WHERE NumeroMov = ? AND ")
                         + eq(m_c, QStringLiteral("Remuneracao")) + QStringLiteral(" AND ")
                         + eq(m_c, QStringLiteral("TrataDesconto")) + QStringLiteral(" AND ")
                         + eq(m_c, QStringLiteral("TipoDesconto"))
                         + QStringLiteral(" AND COALESCE(PerEmpregado, 0) = 0 AND COALESCE(PerEmpresa, 0) = 0"),
                     {toVariant(employee), toVariant(total - employee), m_numeroMov, m_a.RemunDesconto,
                      gEDiv().Zerar(QStringLiteral("1"), qint16(2)), QStringLiteral("P")},
                     e);
    }

    bool surcharges(DbError* e)
    {
        db::Recordset rs;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT STIRSMes_AplicaVE, STIRSMes_AplicaSF, STIRSMes_AplicaSN FROM Empregados WHERE ")
                          + eq(m_c, QStringLiteral("Codigo")) + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                      {m_a.Empregado}, &rs, e))
            return false;
        const SessionValues& s = gSession();
        const struct {
            const char* column;
            qint16 fallback;
        } switches[] = {{"STIRSMes_AplicaVE", s.STIRSMEs_AplicaVE},
                        {"STIRSMes_AplicaSF", s.STIRSMEs_AplicaSF},
                        {"STIRSMes_AplicaSN", s.STIRSMEs_AplicaSN}};
        QVariantList params;
        for (const auto& sw : switches) {
            qint16 v = 0;
            if (!smallIntOrZero(rs, QLatin1String(sw.column), &v, e))
                return false;
            params << (v == -1 ? sw.fallback : v);
        }
        rs.close();
        params << m_a.Rec_SF_SN_Parc << s.STIRSMes_IncIRS << m_key;
        return ::run(m_c,
                     QStringLiteral("UPDATE ") + m_t.movRec
                         + QStringLiteral(" SET STIRSMes_AplicaVE = ?, STIRSMes_AplicaSF = ?, STIRSMes_AplicaSN = ?, "
                                          "Rec_SF_SN_Parc = ?, STIRSMes_IncIRS = ? WHERE NumRegisto = ?"),
                     params, e);
    }

    // Every movement of the employee's month carries the tax data of the
    // month's first movement that is no holiday or credit entry.
    bool taxData(DbError* e)
    {
        if (m_a.DataMov.isEmpty())
            return true;
        const std::optional<YearMonth> ym = yearMonth(m_a.DataMov, e);
        if (!ym)
            return false;
        const QString month = QStringLiteral(" FROM ") + m_t.movRec + QStringLiteral(" WHERE Ano = ? AND Mes = ? AND ")
                              + eq(m_c, QStringLiteral("Empregado"));
        db::Recordset rs;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT Pensionista, OptaTabelaIRSPens, EstadoCivil, Deficiente, TitulRendim, TabelaIRS, "
                                     "MediaRendimentosAnuais, NumeroDepend, TipoMapaIRS, STIRSMes_AplicaVE, "
                                     "STIRSMes_AplicaSF, STIRSMes_AplicaSN, STIRSMes_IncIRS")
                          + month + QStringLiteral(" AND Proveniencia NOT IN (5, 6) ORDER BY NumeroMov, NumRegisto LIMIT 1"),
                      {ym->ano, ym->mes, m_a.Empregado}, &rs, e))
            return false;
        if (rs.eof())
            return true;
        bool ok = true;
        const Currency pensionista = gEDiv().StrToCurr(rs.field(QStringLiteral("Pensionista")).toString(),
                                                       QString(), QStringLiteral("."), &ok);
        const qint64 pens = pensionista.toInteger();
        if (!ok || pens < -32768 || pens > 32767)
            return db::fail(e, DbError::other(6, QStringLiteral("Pensionista fora dos limites")));
        QVariantList params{QString::number(pens)};
        const auto textColumn = [&](const char* column) { params << text(rs.field(QLatin1String(column)).toString()); };
        const auto small = [&](const char* column) {
            qint16 v = 0;
            if (!smallIntOrZero(rs, QLatin1String(column), &v, e))
                return false;
            params << v;
            return true;
        };
        if (!small("OptaTabelaIRSPens"))
            return false;
        textColumn("EstadoCivil");
        if (!small("Deficiente"))
            return false;
        textColumn("TitulRendim");
        textColumn("TabelaIRS");
        bool amountOk = true;
        params << toVariant(currencyOrZero(rs.field(QStringLiteral("MediaRendimentosAnuais")), &amountOk));
        if (!amountOk)
            return db::fail(e, DbError::other(13, QStringLiteral("Tipo incompatível na coluna MediaRendimentosAnuais")));
        if (!small("NumeroDepend"))
            return false;
        textColumn("TipoMapaIRS");
        for (const char* column : {"STIRSMes_AplicaVE", "STIRSMes_AplicaSF", "STIRSMes_AplicaSN", "STIRSMes_IncIRS"})
            if (!small(column))
                return false;
        rs.close();
        params << ym->ano << ym->mes << m_a.Empregado;
        return ::run(m_c,
                     QStringLiteral("UPDATE ") + m_t.movRec
                         + QStringLiteral(" SET Pensionista = ?, OptaTabelaIRSPens = ?, EstadoCivil = ?, Deficiente = ?, "
                                          "TitulRendim = ?, TabelaIRS = ?, MediaRendimentosAnuais = ?, NumeroDepend = ?, "
                                          "TipoMapaIRS = ?, STIRSMes_AplicaVE = ?, STIRSMes_AplicaSF = ?, "
                                          "STIRSMes_AplicaSN = ?, STIRSMes_IncIRS = ? WHERE Ano = ? AND Mes = ? AND ")
                         + eq(m_c, QStringLiteral("Empregado")),
                     params, e);
    }

    bool codeSettings(DbError* e)
    {
        const bool remuneration = m_a.IdRemunDesconto == QLatin1String("R");
        if (!remuneration && m_a.IdRemunDesconto != QLatin1String("D"))
            return true;
        db::Recordset rs;
        const QString sql = remuneration
                                ? QStringLiteral("SELECT CGAGratificacao, RemuneNaoPagaFolha FROM TovranaConfig.Remuneracoes WHERE ")
                                : QStringLiteral("SELECT Reposicao FROM TovranaConfig.Descontos WHERE ");
        if (!firstRow(m_c, sql + eq(m_c, QStringLiteral("Codigo")) + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                      {m_a.RemunDesconto}, &rs, e))
            return false;
        qint16 first = 0, second = 0;
        if (remuneration) {
            if (!smallIntOrZero(rs, QStringLiteral("CGAGratificacao"), &first, e)
                || !smallIntOrZero(rs, QStringLiteral("RemuneNaoPagaFolha"), &second, e))
                return false;
            rs.close();
            return ::run(m_c, QStringLiteral("UPDATE ") + m_t.movRec
                                  + QStringLiteral(" SET TipoGratificacaoCGA = ?, Reposicao = ? WHERE NumRegisto = ?"),
                         {first, second, m_key}, e);
        }
        if (!smallIntOrZero(rs, QStringLiteral("Reposicao"), &first, e))
            return false;
        rs.close();
        return ::run(m_c, QStringLiteral("UPDATE ") + m_t.movRec + QStringLiteral(" SET Reposicao = ? WHERE NumRegisto = ?"),
                     {first, m_key}, e);
    }

    bool employeeText(const char* column, QString* out, DbError* e)
    {
        db::Recordset rs;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT COALESCE(%1, '') FROM Empregados WHERE ").arg(QLatin1String(column))
                          + eq(m_c, QStringLiteral("Codigo")) + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                      {m_a.Empregado}, &rs, e))
            return false;
        *out = text(rs.eof() ? QString() : rs.field(0).toString());
        return true;
    }

    bool managementPost(DbError* e)
    {
        QString v;
        return employeeText("CargoChefia", &v, e)
               && ::run(m_c, QStringLiteral("UPDATE ") + m_t.movRec + QStringLiteral(" SET CargoChefia = ? WHERE NumRegisto = ?"),
                        {v, m_key}, e);
    }

    bool staffGroup(DbError* e)
    {
        QString v;
        return employeeText("Quadro", &v, e)
               && ::run(m_c, QStringLiteral("UPDATE ") + m_t.movRec + QStringLiteral(" SET Quadro = ? WHERE NumRegisto = ?"),
                        {v, m_key}, e);
    }

    // Secondment, pay position and second bank account of the employee.
    bool placement(DbError* e)
    {
        static const QStringList columns = {
            QStringLiteral("EstabelecDestaque"), QStringLiteral("DepartamentoDestaque"), QStringLiteral("SeccaoDestaque"),
            QStringLiteral("RegimeDestaque"), QStringLiteral("GrupoProfDestaque"), QStringLiteral("CarreiraDestaque"),
            QStringLiteral("CategoriaDestaque"), QStringLiteral("EscalaoDestaque"), QStringLiteral("IndiceDestaque"),
            QStringLiteral("DestacadoInstituicao"), QStringLiteral("Carreira"), QStringLiteral("NifEmpregadoSufixo"),
            QStringLiteral("PosicaoRem"), QStringLiteral("NivelRem"), QStringLiteral("PosicaoRemDestaque"),
            QStringLiteral("NivelRemDestaque"), QStringLiteral("ImprimeNivelRem"), QStringLiteral("Banco2"),
            QStringLiteral("AgenciaBanc2"), QStringLiteral("Nib2")};
        static const QStringList numbers = {QStringLiteral("IndiceDestaque"), QStringLiteral("DestacadoInstituicao"),
                                            QStringLiteral("ImprimeNivelRem")};
        db::Recordset rs;
        if (!firstRow(m_c,
                      QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                          + QStringLiteral(" FROM Empregados WHERE ") + eq(m_c, QStringLiteral("Codigo"))
                          + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                      {m_a.Empregado}, &rs, e))
            return false;
        QVariantList params;
        QStringList sets;
        for (const QString& column : columns) {
            sets << column + QStringLiteral(" = ?");
            if (numbers.contains(column)) {
                qint16 v = 0;
                if (!smallIntOrZero(rs, column, &v, e))
                    return false;
                params << v;
            } else if (column == QLatin1String("PosicaoRem")) {
                params << (rs.eof() || rs.field(column).isNull() ? QStringLiteral("0") : rs.field(column).toString());
            } else {
                params << text(rs.eof() ? QString() : rs.field(column).toString());
            }
        }
        rs.close();
        params << m_key;
        return ::run(m_c, QStringLiteral("UPDATE ") + m_t.movRec + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                              + QStringLiteral(" WHERE NumRegisto = ?"),
                     params, e);
    }

    db::Connection& m_c;
    const CreateMovRecArgs& m_a;
    const MovementTables& m_t;
    PenhorasMovimento& m_penhoras;
    qint32 m_key;
    qint32 m_numeroMov;
};

QVariantMap insertParams(const CreateMovRecArgs& a, qint32 numeroMov, qint32 numSeqPenhora)
{
    return {
        {QStringLiteral("@Empregado"), a.Empregado},
        {QStringLiteral("@Proveniencia"), a.Proveniencia},
        {QStringLiteral("@Processamento"), a.Processamento},
        {QStringLiteral("@IdRemunDesconto"), a.IdRemunDesconto},
        {QStringLiteral("@RemunDesconto"), a.RemunDesconto},
        {QStringLiteral("@TrataRemunDesconto"), a.TrataRemunDesconto},
        {QStringLiteral("@DescricaoRemunDesconto"), a.DescricaoRemunDesconto},
        {QStringLiteral("@Quantidade"), toVariant(a.Quantidade)},
        {QStringLiteral("@ValRemunDesconto"), toVariant(a.ValRemunDesconto)},
        {QStringLiteral("@IncidenciaRemunDesconto"), toVariant(a.IncidenciaRemunDesconto)},
        {QStringLiteral("@ValDescontoEmpresa"), toVariant(a.ValDescontoEmpresa)},
        {QStringLiteral("@IncidenciaDescontoEmpresa"), toVariant(a.IncidenciaDescontoEmpresa)},
        {QStringLiteral("@Unidade"), a.Unidade},
        {QStringLiteral("@Dias"), toVariant(a.Dias)},
        {QStringLiteral("@Horas"), toVariant(a.Horas)},
        {QStringLiteral("@DataMov"), a.DataMov},
        {QStringLiteral("@CategEmpregado"), a.CategEmpregado},
        {QStringLiteral("@IndiceEmpregado"), a.IndiceEmpregado},
        {QStringLiteral("@Observacoes"), a.Observacoes},
        {QStringLiteral("@Processado"), a.Processado},
        {QStringLiteral("@Utilizador"), gSession().UserLogin},
        {QStringLiteral("@NumeroMov"), numeroMov},
        {QStringLiteral("@IntegraSubsRefeicao"), a.IntegraSubsRefeicao},
        {QStringLiteral("@IntegraCreditos"), a.IntegraCreditos},
        {QStringLiteral("@IntegraFerias"), a.IntegraFerias},
        {QStringLiteral("@IntegraRecibo"), a.IntegraRecibo},
        {QStringLiteral("@IrsProporcional"), a.IrsProporcional},
        {QStringLiteral("@RegularizaDescontos"), a.RegularizaDescontos},
        {QStringLiteral("@AnoRefere"), a.AnoRefere},
        {QStringLiteral("@MesRefere"), a.MesRefere},
        // The calculation month is the reference month, whatever the caller says.
        {QStringLiteral("@AnoCalculo"), a.AnoRefere},
        {QStringLiteral("@MesCalculo"), a.MesRefere},
        {QStringLiteral("@IncidenciaCalculo"), toVariant(a.IncidenciaCalculo)},
        {QStringLiteral("@HistPenhorasNumSeq"), numSeqPenhora},
        {QStringLiteral("@ChaveRectro"), a.ChaveRectro},
        {QStringLiteral("@Falta"), a.Falta},
        {QStringLiteral("@ForceAutonomo"), a.ForceAutonomo},
    };
}

QString insertProcedure(const CreateMovRecArgs& a)
{
    if (!a.Temporario)
        return QStringLiteral("InsertMovRec_CreateRecord");
    if (a.InfixoProcedimento.isEmpty())
        return QLatin1String(kTemporaryInsertMovRecProcedure);
    return QStringLiteral("Insert") + a.InfixoProcedimento + QStringLiteral("_CreateRecord");
}

QString timeOutText(const QString& empregado)
{
    return QStringLiteral("Não foi possível concretizar o pedido para o funcionário ") + empregado
           + QStringLiteral(" num tempo adequado. Confirme a Recolha");
}

void showError(const DbError& e)
{
    UserPrompt::current().message(e.text(), QString(), UserPrompt::Icon::Critical);
}

// Written through the company connection, so that on an engine where the
// creation's lock covers the configuration database too, the entry does not
// wait on it, and it shares the fate of a caller's transaction.
void writeAudit(db::Connection& c, const CreateMovRecArgs& a)
{
    const QString word = gEDiv().eselChave(a.IdRemunDesconto, QStringLiteral("R:Remuneracao;D:Desconto;"));
    const Currency value = Currency::checkedMul(a.Quantidade, a.ValRemunDesconto).value_or(Currency());
    QString company;
    db::Transaction tx(c);
    if (tx.active()
        && InsertLogEntry(c, QString::number(a.Proveniencia), QStringLiteral("N"),
                          word + QStringLiteral(" - ") + a.RemunDesconto, gSession().FormCaptionActiva, a.DataMov, value,
                          company))
        tx.commit();
}

// How one attempt ended.
struct Attempt {
    enum class Outcome { Created, Answered, Retry, Failed } outcome = Outcome::Failed;
    qint32 result = kMovRecFalhou;
    qint32 numeroMov = 0;
    DbError error;
};

Attempt attempt(db::Connection& c, const CreateMovRecArgs& a, qint32 numeroMov)
{
    Attempt out;
    const auto failed = [&](const DbError& e) {
        out.outcome = e.kind == DbError::Kind::Integrity || e.kind == DbError::Kind::Busy ? Attempt::Outcome::Retry
                                                                                          : Attempt::Outcome::Failed;
        out.error = e;
        return out;
    };
    // On the copies the same steps run on the connection's own tables: no
    // other writer gives out their numbers, so a transaction takes the
    // lock's place.
    const MovementTables tables = a.Temporario ? MovementTables::temporary() : MovementTables::stored();
    std::optional<MovementNumberLock> lock;
    std::optional<db::Transaction> tx;
    const auto rollback = [&] {
        if (lock)
            lock->rollback();
        if (tx)
            tx->rollback();
    };
    PenhorasMovimento penhoras(c, a.Empregado, a.IdRemunDesconto, a.RemunDesconto, a.Proveniencia, tables.movRec);
    if (a.Temporario) {
        tx.emplace(c);
        if (!tx->active())
            return failed(c.lastError());
    } else {
        lock.emplace(c);
        if (!lock->taken()) {
            // The lock is never done without: its time-out ends the call.
            out.error = lock->error();
            if (out.error.kind == DbError::Kind::Busy) {
                UserPrompt::current().message(timeOutText(a.Empregado), QStringLiteral("Atenção:"),
                                              UserPrompt::Icon::Critical);
                out.outcome = Attempt::Outcome::Answered;
                return out;
            }
            return failed(out.error);
        }
    }
    const bool codeOptional = a.Proveniencia == proveniencia::HorasExtra || a.Proveniencia == proveniencia::Ferias
                              || a.Proveniencia == proveniencia::Creditos || a.IntegraCreditos != 0;
    if (!codeOptional && a.RemunDesconto.isEmpty()) {
        out.outcome = Attempt::Outcome::Answered;
        out.result = kMovRecSemCodigo;
        return out;
    }
    if (!gSession().gblnFuncPublica && !a.DataMov.isEmpty()) {
        DbError e;
        const std::optional<YearMonth> ym = yearMonth(a.DataMov, &e);
        if (!ym)
            return failed(e);
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tables.movRec
                                        + QStringLiteral(" WHERE Ano = ? AND Mes = ? AND ") + eq(c, QStringLiteral("Empregado"))
                                        + QStringLiteral(" AND ") + eq(c, QStringLiteral("Processamento"))
                                        + QStringLiteral(" AND COALESCE(Processamento_Numero, 0) <> 0"),
                                    {ym->ano, ym->mes, a.Empregado, a.Processamento});
        if (c.lastError())
            return failed(c.lastError());
        if (n.toLongLong() > 0) {
            UserPrompt::current().message(QStringLiteral("Já Existem Recolhas Processadas com o Processamento Seleccionado!"),
                                          QStringLiteral("Não Pode Continuar:"), UserPrompt::Icon::Warning);
            out.outcome = Attempt::Outcome::Answered;
            out.result = kMovRecMesProcessado;
            return out;
        }
    }
    qint32 numSeqPenhora = 0;
    {
        DbError e;
        const std::optional<qint32> n = penhoras.Liga(&e);
        if (!n) {
            rollback();
            out.outcome = Attempt::Outcome::Failed;
            out.error = e;
            return out;
        }
        numSeqPenhora = *n;
    }
    const db::ProcedureResult r = db::callProcedure(c, insertProcedure(a), insertParams(a, numeroMov, numSeqPenhora));
    if (!r.ok) {
        rollback();
        return failed(r.error);
    }
    const qint32 key = r.returnValue;
    const qint32 number = r.outputs.value(QStringLiteral("@NumeroRegistado")).toInt();
    {
        DbError e;
        if (!Completion(c, a, tables, penhoras, key, number).run(&e)) {
            rollback();
            out.outcome = Attempt::Outcome::Failed;
            out.error = e;
            return out;
        }
        if (lock ? !lock->commit() : !tx->commit()) {
            out.outcome = Attempt::Outcome::Failed;
            out.error = lock ? lock->error() : c.lastError();
            return out;
        }
    }
    out.outcome = Attempt::Outcome::Created;
    out.result = key;
    out.numeroMov = number;
    return out;
}

}  // namespace

qint32 CreateMovRec(db::Connection& company, const CreateMovRecArgs& args, qint32& NumeroMov)
{
    RegisterCompanyProcedures();
    int integrityRetries = 0;
    int busyRetries = 0;
    for (;;) {
        QCoreApplication::processEvents();
        const Attempt at = attempt(company, args, NumeroMov);
        switch (at.outcome) {
        case Attempt::Outcome::Created:
            NumeroMov = at.numeroMov;
            // What is written on the copies is no one's entry: it goes with them.
            if (!args.Temporario)
                writeAudit(company, args);
            return at.result;
        case Attempt::Outcome::Answered:
            return at.result;
        case Attempt::Outcome::Retry: {
            const bool integrity = at.error.kind == DbError::Kind::Integrity;
            int& tries = integrity ? integrityRetries : busyRetries;
            if (tries < (integrity ? kIntegrityRetries : kBusyRetries)) {
                ++tries;
                gEDiv().Espera(qint16(QRandomGenerator::global()->bounded(1, 11)));
                continue;
            }
            UserPrompt::current().message(
                integrity ? timeOutText(args.Empregado)
                          : QStringLiteral("O Movimento para o funcionário ") + args.Empregado
                                + QStringLiteral(" não foi correctamente efectuado. Confirme a Recolha"),
                QStringLiteral("Atenção:"), UserPrompt::Icon::Critical);
            return kMovRecFalhou;
        }
        case Attempt::Outcome::Failed:
            showError(at.error);
            return kMovRecFalhou;
        }
    }
}
