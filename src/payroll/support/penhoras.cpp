#include "payroll/support/penhoras.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/numbers/amount_text.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/support/company_procedures.h"
#include "payroll/support/proveniencia.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "session/company/audit.h"
#include "session/shared/text_helpers.h"

#include <QMap>
#include <QSet>

namespace {

using db::DbError;

// Garnishment deductions carry this treatment.
const QString kTrataPenhora = QStringLiteral("15");

FabricaMotorPenhora& fabrica()
{
    static FabricaMotorPenhora f;
    return f;
}

QString eq(const db::Connection& c, const QString& column) { return c.dialect().textEquals(column, QStringLiteral("?")); }

// Codes compare as the database compares them: trailing blanks and case ignored.
bool mesmoCodigo(const QString& a, const QString& b) { return db::Dialect::sameText(a, b); }

bool falha(DbError* error, const DbError& e) { return db::fail(error, e); }

DbError erro(const QString& texto) { return DbError::other(50000, texto); }

// A garnishment number as the movement rows hold it.
std::optional<qint16> numeroPequeno(qint64 n, DbError* error)
{
    if (n < -32768 || n > 32767) {
        falha(error, DbError::other(6, QStringLiteral("Número de penhora fora dos limites: %1").arg(n)));
        return std::nullopt;
    }
    return qint16(n);
}

struct Mes {
    int ano = 0;
    int mes = 0;
};

// An engine over the company connection and a configuration connection of
// its own, for one balance or correction.
class Motor {
public:
    bool abre(db::Connection& company, DbError* error)
    {
        if (!fabrica())
            return falha(error, erro(QStringLiteral("O saldo da penhora não pode ser calculado: o motor de processamento "
                                                    "não está disponível.")));
        qint32 numero = 0;
        QString descricao;
        if (!OpenConfigConnection(m_config, numero, descricao))
            return falha(error, DbError::other(numero, descricao));
        m_motor = fabrica()(company, m_config);
        if (!m_motor)
            return falha(error, erro(QStringLiteral("O saldo da penhora não pode ser calculado: o motor de processamento "
                                                    "não está disponível.")));
        return true;
    }

    MotorPenhora::Resposta mes(const MesPenhora& m, QList<LinhaDescontoPenhora>* linhas, DbError* error)
    {
        linhas->clear();
        DbError e;
        const MotorPenhora::Resposta r = m_motor->ProcessaMes(m, linhas, &e);
        if (r == MotorPenhora::Resposta::Falhou)
            falha(error, e.isError() ? e : erro(QStringLiteral("O processamento do mês falhou.")));
        return r;
    }

    ~Motor()
    {
        m_motor.reset();
        m_config.close();
    }

private:
    db::Connection m_config;
    std::unique_ptr<MotorPenhora> m_motor;
};

// The rounding of garnishment deductions in a month.
qint32 arredondamento(int ano, int mes)
{
    qint32 tipo = 1, parcTot = 1;
    GetTipoArredDesconto(15, tipo, parcTot, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), QString::number(ano),
                         QString(), false);
    return tipo;
}

bool casasDecimais(DbError* error)
{
    if (gSession().NumDecLidos)
        return true;
    return falha(error, erro(QStringLiteral("As casas decimais dos descontos não foram lidas da configuração.")));
}

}  // namespace

void SetFabricaMotorPenhora(FabricaMotorPenhora f) { fabrica() = std::move(f); }

const FabricaMotorPenhora& FabricaMotorPenhoraActual() { return fabrica(); }

qint32 InsertHistPenhora(db::Connection& company, const HistPenhora& r, DbError* error)
{
    RegisterCompanyProcedures();
    const QVariantMap params = {
        {QStringLiteral("@Modo"), r.Modo},
        {QStringLiteral("@Empregado"), r.Empregado},
        {QStringLiteral("@Valor"), toVariant(r.Valor)},
        {QStringLiteral("@CodDesconto"), r.CodDesconto},
        {QStringLiteral("@Observacoes"), r.Observacoes},
        {QStringLiteral("@Utilizador"), gSession().UserLogin},
        {QStringLiteral("@NumRegisto"), r.NumRegisto},
        {QStringLiteral("@Activo"), r.Activo},
        {QStringLiteral("@Data"), r.Data},
        {QStringLiteral("@RetiraNoFim"), r.RetiraNoFim},
        {QStringLiteral("@Depositante"), r.Depositante},
        {QStringLiteral("@Banco"), r.Banco},
        {QStringLiteral("@DescontoPer"), r.DescontoPer},
        {QStringLiteral("@Juiz"), r.Juiz},
        {QStringLiteral("@Processo"), r.Processo},
        {QStringLiteral("@Oficio"), r.Oficio},
        {QStringLiteral("@Tribunal"), r.Tribunal},
        {QStringLiteral("@Localidade"), r.Localidade},
        {QStringLiteral("@Assinante"), r.Assinante},
        {QStringLiteral("@NomeAssinante"), r.NomeAssinante},
        {QStringLiteral("@NumPagamentosIni"), r.NumPagamentosIni},
        {QStringLiteral("@ValPagoIni"), toVariant(r.ValPagoIni)},
        {QStringLiteral("@Cab1"), r.Cab1},
        {QStringLiteral("@Cab2"), r.Cab2},
        {QStringLiteral("@Cab3"), r.Cab3},
        {QStringLiteral("@Cab4"), r.Cab4},
        {QStringLiteral("@Cab5"), r.Cab5},
        {QStringLiteral("@Cab6"), r.Cab6},
        {QStringLiteral("@ImpAutorizacao"), r.ImpAutorizacao},
        {QStringLiteral("@ImpNumDeposito"), r.ImpNumDeposito},
        {QStringLiteral("@ImpValEuros"), r.ImpValEuros},
        {QStringLiteral("@ImpNumBi"), r.ImpNumBi},
        {QStringLiteral("@ImpNumContrib"), r.ImpNumContrib},
        {QStringLiteral("@Nib"), r.Nib},
        {QStringLiteral("@NumConta"), r.NumConta},
    };
    db::Transaction tx(company);
    if (!tx.active()) {
        falha(error, company.lastError());
        return -1;
    }
    const db::ProcedureResult p = db::callProcedure(company, QStringLiteral("InsertHistPenhoras"), params);
    if (!p.ok) {
        falha(error, p.error);
        return -1;
    }
    if (p.returnValue == -1) {
        tx.commit();
        return -1;
    }
    // A new record's key is the procedure's answer; the given one names no row.
    const qint32 key = r.Modo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ? p.returnValue : r.NumRegisto;
    if (!company.execute(QStringLiteral("UPDATE HistPenhoras SET OrdemReferencia = ? WHERE NumRegisto = ?"),
                         {r.OrdemReferencia.isNull() ? QStringLiteral("") : r.OrdemReferencia, key})) {
        falha(error, company.lastError());
        return -1;
    }
    QString empresa;
    DbError e;
    if (!InsertLogEntry(company, QStringLiteral("HN"), r.Modo,
                        r.Empregado + QStringLiteral(" - ") + r.CodDesconto + QStringLiteral(" - ") + FormatValorSQL(r.Valor),
                        QStringLiteral("Histórico de Penhoras"), QString(), Currency(), empresa, &e)) {
        falha(error, e);
        return -1;
    }
    if (!tx.commit()) {
        falha(error, company.lastError());
        return -1;
    }
    return p.returnValue;
}

std::optional<qint32> GetNumSeqPenhora(db::Connection& company, const QString& empregado, const QString& desconto,
                                       Currency& valorPenhora, qint16& retiraNoFim, DbError* error)
{
    RegisterCompanyProcedures();
    const db::ProcedureResult p =
        db::callProcedure(company, QStringLiteral("GetNumHistPenhora"),
                          {{QStringLiteral("@Empregado"), empregado},
                           {QStringLiteral("@Desconto"), desconto},
                           {QStringLiteral("@ValorPenhora"), toVariant(Currency())},
                           {QStringLiteral("@RetiraNoFim"), 0}});
    if (!p.ok) {
        falha(error, p.error);
        return std::nullopt;
    }
    valorPenhora = currencyOrZero(p.outputs.value(QStringLiteral("@ValorPenhora")));
    retiraNoFim = qint16(p.outputs.value(QStringLiteral("@RetiraNoFim")).toInt());
    return p.returnValue;
}

std::optional<Currency> CalcSaldoPenhora(db::Connection& c, const QString& empregado, qint16 numSeq, qint16 anoAte,
                                         qint16 mesAte, Currency& valorMes, bool ateAoFim, DbError* error)
{
    // The first and the last month with a linked movement.
    db::Recordset rs = c.query(QStringLiteral("SELECT Ano, Mes FROM MovRec WHERE ") + eq(c, QStringLiteral("Empregado"))
                                   + QStringLiteral(" AND HistPenhorasNumSeq = ? GROUP BY Ano, Mes"),
                               {empregado, numSeq});
    if (!rs.ok()) {
        falha(error, rs.error());
        return std::nullopt;
    }
    Mes ini, fim;
    for (; !rs.eof(); rs.moveNext()) {
        const Mes m{rs.field(0).toString().trimmed().toInt(), rs.field(1).toInt()};
        if (m.ano <= 0 || m.mes < 1 || m.mes > 12)
            continue;
        if (ini.ano == 0 || std::pair(m.ano, m.mes) < std::pair(ini.ano, ini.mes))
            ini = m;
        if (std::pair(m.ano, m.mes) > std::pair(fim.ano, fim.mes))
            fim = m;
    }
    rs.close();

    rs = c.query(QStringLiteral("SELECT Valor, CodDesconto FROM HistPenhoras WHERE ") + eq(c, QStringLiteral("Empregado"))
                     + QStringLiteral(" AND NumSeq = ? ORDER BY NumRegisto LIMIT 1"),
                 {empregado, numSeq});
    if (!rs.ok()) {
        falha(error, rs.error());
        return std::nullopt;
    }
    // Without a record nothing is owed, and no line can be its code's.
    if (rs.eof())
        return Currency();
    const Currency valor = currencyOrZero(rs.field(0));
    const QString codigo = rs.field(1).toString();
    rs.close();
    if (ini.ano == 0)
        return valor;

    // Every linked month counts, however late.
    int anoLimite = fim.ano;
    if (!ateAoFim && anoAte > 0 && anoAte < anoLimite)
        anoLimite = anoAte;
    if (!casasDecimais(error))
        return std::nullopt;
    Motor motor;
    if (!motor.abre(c, error))
        return std::nullopt;

    const SessionValues& s = gSession();
    const int anoTrabalho = s.AnoTrabalho.trimmed().toInt();
    const int mesTrabalho = s.MesTrabalho.trimmed().toInt();
    bool gravados = false;
    bool carrega = true;
    Currency total;
    QList<LinhaDescontoPenhora> linhas;
    for (int ano = ini.ano; ano <= anoLimite; ++ano) {
        const int primeiro = ano == ini.ano ? ini.mes : 1;
        const int ultimo = ano == anoLimite ? (mesAte != 0 ? int(mesAte) : (ano == fim.ano ? fim.mes : 12)) : 12;
        for (int mes = primeiro; mes <= ultimo; ++mes) {
            MesPenhora m;
            m.Empregado = empregado;
            GetDataIniFimMes(QString::number(ano), QString::number(mes), m.DataIni, m.DataFim);
            valorMes = Currency();
            if (ano == anoTrabalho) {
                if (mes == mesTrabalho)
                    gravados = false;
            } else if (s.gblnFuncPublica) {
                gravados = true;
                carrega = false;
            } else if (s.gblnNaoRegistaProcMensais) {
                gravados = false;
                carrega = true;
            } else {
                gravados = true;
                carrega = true;
            }
            m.ResultadosGravados = gravados;
            m.CarregaGravados = carrega;
            const MotorPenhora::Resposta r = motor.mes(m, &linhas, error);
            if (r == MotorPenhora::Resposta::Falhou)
                return std::nullopt;
            if (r == MotorPenhora::Resposta::Calculado) {
                const qint32 tipo = arredondamento(ano, mes);
                for (const LinhaDescontoPenhora& l : linhas) {
                    if (!mesmoCodigo(l.Desconto, codigo))
                        continue;
                    const Currency v = gEDiv().ArredondaVal(l.ValEmpregado, s.NumDecDescontos, tipo);
                    valorMes += v;
                    total += v;
                }
            }
            if (!ateAoFim && anoAte != 0 && mesAte != 0 && ano == anoAte && mes == mesAte)
                return valor - total;
        }
    }
    return valor - total;
}

PenhorasMovimento::PenhorasMovimento(db::Connection& company, const QString& empregado, const QString& idRemunDesconto,
                                     const QString& remunDesconto, qint32 proveniencia, const QString& movRec)
    : m_c(company), m_empregado(empregado), m_id(idRemunDesconto), m_codigo(remunDesconto), m_proveniencia(proveniencia),
      m_movRec(movRec)
{
}

std::optional<qint32> PenhorasMovimento::Liga(DbError* error)
{
    if (m_id != QLatin1String("D"))
        return 0;
    qint16 retira = 0;
    const std::optional<qint32> n = GetNumSeqPenhora(m_c, m_empregado, m_codigo, m_valorPenhora, retira, error);
    if (!n || !numeroPequeno(*n, error))
        return std::nullopt;
    return n;
}

bool PenhorasMovimento::CopiaDefinicoes(qint32 numRegisto, DbError* error)
{
    db::Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(Penhora_TipoLim, 0), COALESCE(Penhora_TrataAutonomo, 0), "
                                                "COALESCE(Penhora_ProcParc, 0) FROM TovranaConfig.Descontos WHERE ")
                                     + eq(m_c, QStringLiteral("Codigo")) + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                 {m_codigo});
    if (!rs.ok())
        return falha(error, rs.error());
    QVariantList valores;
    for (int i = 0; i < 3; ++i) {
        const std::optional<qint16> v = numeroPequeno(rs.eof() ? 0 : rs.field(i).toLongLong(), error);
        if (!v)
            return false;
        valores << *v;
    }
    rs.close();
    valores << numRegisto;
    return m_c.execute(QStringLiteral("UPDATE ") + m_movRec
                           + QStringLiteral(" SET Penhora_TipoLim = ?, Penhora_TrataAutonomo = ?, Penhora_ProcParc = ? "
                                            "WHERE NumRegisto = ?"),
                       valores)
           || falha(error, m_c.lastError());
}

bool PenhorasMovimento::Reverifica(qint32 numRegisto, DbError* error)
{
    if (m_proveniencia == proveniencia::Ferias || m_proveniencia == proveniencia::Creditos
        || m_proveniencia == proveniencia::FaltasMovimento || m_proveniencia == proveniencia::FaltasRecolha)
        return true;
    const bool remuneracao = m_id == QLatin1String("R");
    const SessionValues& s = gSession();
    struct Linha {
        QString desconto;
        qint64 numSeq = 0;
        QString tipoIncidencia;
        QString trataIncidencia;
    };
    QList<Linha> linhas;
    {
        db::Recordset rs = m_c.query(
            QStringLiteral("SELECT M.RemunDesconto, COALESCE(M.HistPenhorasNumSeq, 0), COALESCE(D.TipoIncidencia, ''), "
                           "COALESCE(D.TrataIncidencia, '') FROM MovRec M JOIN MovRec_Descontos D ON D.NumeroMov = M.NumeroMov "
                           "AND ")
                + m_c.dialect().textEquals(QStringLiteral("D.Desconto"), QStringLiteral("M.RemunDesconto"))
                + QStringLiteral(" WHERE ") + eq(m_c, QStringLiteral("M.Empregado"))
                + QStringLiteral(" AND M.Ano = ? AND M.Mes = ? AND ") + eq(m_c, QStringLiteral("M.IDRemunDesconto"))
                + QStringLiteral(" AND ") + eq(m_c, QStringLiteral("M.TrataRemunDesconto"))
                + QStringLiteral(" ORDER BY M.NumRegisto, D.NumRegisto"),
            {m_empregado, s.AnoTrabalho.trimmed(), s.MesTrabalho.trimmed().toInt(), QStringLiteral("D"), kTrataPenhora});
        if (!rs.ok())
            return falha(error, rs.error());
        for (; !rs.eof(); rs.moveNext())
            linhas << Linha{rs.field(0).toString(), rs.field(1).toLongLong(), rs.field(2).toString().trimmed(),
                            rs.field(3).toString()};
    }
    QString trataNova;
    bool trataLida = false;
    QSet<QString> feitas;
    for (const Linha& l : linhas) {
        if (l.numSeq == 0)
            continue;
        bool concerne = false;
        if (remuneracao) {
            if (l.tipoIncidencia.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) {
                concerne = true;
            } else if (l.tipoIncidencia.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0) {
                if (!trataLida) {
                    bool found = false;
                    trataNova = m_c.scalar(QStringLiteral("SELECT COALESCE(TrataRemunDesconto, '') FROM MovRec WHERE NumRegisto = ?"),
                                           {numRegisto}, &found)
                                    .toString();
                    if (m_c.lastError())
                        return falha(error, m_c.lastError());
                    trataLida = true;
                }
                concerne = l.trataIncidencia.contains(trataNova);
            }
        } else if (m_id == QLatin1String("D")) {
            concerne = mesmoCodigo(l.desconto, m_codigo);
        }
        if (!concerne)
            continue;
        // A garnishment with several lines in the month has one balance.
        const QString chave = QString::number(l.numSeq) + u'|' + l.desconto.trimmed().toUpper();
        if (feitas.contains(chave))
            continue;
        feitas.insert(chave);
        const std::optional<qint16> numSeq = numeroPequeno(l.numSeq, error);
        if (!numSeq)
            return false;
        Currency valorMes;
        const std::optional<Currency> saldo = CalcSaldoPenhora(m_c, m_empregado, *numSeq, 0, 0, valorMes, true, error);
        if (!saldo)
            return false;
        if (*saldo > Currency())
            continue;
        if (*saldo < Currency() && !Corrige(l.desconto, -*saldo, error))
            return false;
        if (m_valorPenhora != Currency())
            continue;
        bool found = false;
        const QVariant retira = m_c.scalar(QStringLiteral("SELECT RetiraNoFim FROM HistPenhoras WHERE ")
                                               + eq(m_c, QStringLiteral("Empregado"))
                                               + QStringLiteral(" AND NumSeq = ? ORDER BY NumRegisto LIMIT 1"),
                                           {m_empregado, *numSeq}, &found);
        if (m_c.lastError())
            return falha(error, m_c.lastError());
        if (found && !retira.isNull() && retira.toLongLong() == 1
            && !m_c.execute(QStringLiteral("DELETE FROM EmpregadoDescontos WHERE ") + eq(m_c, QStringLiteral("Empregado"))
                                + QStringLiteral(" AND ") + eq(m_c, QStringLiteral("Desconto")),
                            {m_empregado, l.desconto}))
            return falha(error, m_c.lastError());
    }
    return true;
}

// The excess is taken from the working month's lines of the code, in the
// engine's order, down to 0 at most; ValorPenhora becomes what the month
// still takes.
bool PenhorasMovimento::Corrige(const QString& desconto, Currency excesso, DbError* error)
{
    if (!casasDecimais(error))
        return false;
    Motor motor;
    if (!motor.abre(m_c, error))
        return false;
    MesPenhora m;
    m.Empregado = m_empregado;
    GetDataIniFimMes(QString(), QString(), m.DataIni, m.DataFim);
    m.ResultadosGravados = false;
    m.CarregaGravados = false;
    QList<LinhaDescontoPenhora> linhas;
    const MotorPenhora::Resposta r = motor.mes(m, &linhas, error);
    if (r == MotorPenhora::Resposta::Falhou)
        return false;
    const SessionValues& s = gSession();
    QList<LinhaDescontoPenhora> doCodigo;
    if (r == MotorPenhora::Resposta::Calculado) {
        const qint32 tipo = arredondamento(s.AnoTrabalho.trimmed().toInt(), s.MesTrabalho.trimmed().toInt());
        for (LinhaDescontoPenhora l : linhas) {
            if (!mesmoCodigo(l.Desconto, desconto))
                continue;
            l.ValEmpregado = gEDiv().ArredondaVal(l.ValEmpregado, s.NumDecDescontos, tipo);
            doCodigo << l;
        }
    }
    if (doCodigo.isEmpty())
        return falha(error, erro(QStringLiteral("A penhora do desconto %1 do funcionário %2 excede o valor em dívida, mas "
                                                "o mês de trabalho não tem linha desse desconto a corrigir.")
                                     .arg(desconto, m_empregado)));
    // Lines of one movement are written as one value.
    QMap<qint32, Currency> porMovimento;
    QList<qint32> ordem;
    for (const LinhaDescontoPenhora& l : doCodigo) {
        const Currency tirado = std::min(excesso, std::max(l.ValEmpregado, Currency()));
        excesso -= tirado;
        if (!porMovimento.contains(l.NumeroMov))
            ordem << l.NumeroMov;
        porMovimento[l.NumeroMov] += l.ValEmpregado - tirado;
    }
    m_valorPenhora = Currency();
    for (const qint32 numeroMov : ordem) {
        const Currency v = porMovimento.value(numeroMov);
        m_valorPenhora += v;
        if (!m_c.execute(QStringLiteral("UPDATE MovRec_Descontos SET TipoDesconto = ?, ValEmpregado = ? WHERE NumeroMov = ? AND ")
                             + eq(m_c, QStringLiteral("Desconto")),
                         {QStringLiteral("V"), toVariant(v), numeroMov, desconto})
            || !m_c.execute(QStringLiteral("UPDATE MovRec SET ValRemunDesconto = ? WHERE ") + eq(m_c, QStringLiteral("Empregado"))
                                + QStringLiteral(" AND NumeroMov = ? AND ") + eq(m_c, QStringLiteral("RemunDesconto"))
                                + QStringLiteral(" AND ") + eq(m_c, QStringLiteral("IDRemunDesconto")),
                            {toVariant(v), m_empregado, numeroMov, desconto, QStringLiteral("D")}))
            return falha(error, m_c.lastError());
    }
    if (excesso > Currency())
        UserPrompt::current().message(QStringLiteral("A penhora do desconto %1 do funcionário %2 excede o valor em dívida em "
                                                     "%3, que não foi possível retirar no mês de trabalho.")
                                          .arg(desconto, m_empregado, FormatValorSQL(excesso)),
                                      QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
    return true;
}
