#include "payroll/support/contagemtempo.h"

#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/absences/cfaltas.h"
#include "payroll/support/support_errors.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/settings_readers.h"

#include <QDate>

namespace {

// Per kind: the column given to the absence object and the column of
// InterrupcaoContagens read here (they differ for kinds 0 and 3).
struct Regra {
    qint32 unidade;
    qint16 funcPub;
    const char* colunaFaltas;
    const char* colunaInterrupcao;
};

const Regra kRegras[] = {
    {4, 1, "ContaCarreira", "ContaFuncPub"},       {1, 0, "ContaPrivada", "ContaPrivada"},
    {1, 0, "ContaInstituicao", "ContaInstituicao"}, {1, 0, "ContaInstituicao", "ContaCarreira"},
    {1, 0, "ContaCategoria", "ContaCategoria"},     {1, 0, "ContaEscalao", "ContaEscalao"},
    {1, 0, "ContaIndice", "ContaIndice"},           {4, 0, "", "ContaCGA"},
};

Currency dias(qint64 n) { return Currency::fromInteger(n).value_or(Currency()); }

QDate data(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

}  // namespace

qint64 QuocienteInteiro(Currency a, Currency b) { return b.raw() == 0 ? 0 : a.raw() / b.raw(); }

bool CalcContagemTempo(db::Connection& conn, const QString& Empregado, const QString& DataInicio, const QString& DataRef,
                       qint32 Refere, Currency& Anos, Currency& Meses, Currency& Dias, bool DescontaFaltas,
                       bool SemContagemInicial, Currency& TotalDias, db::DbError* error)
{
    Anos = Meses = Dias = Currency();
    if (Refere < 0 || Refere > 7)
        return db::fail(error, db::DbError::other(-1, QStringLiteral("Tipo de contagem inválido: %1").arg(Refere)));
    const Regra& regra = kRegras[Refere];
    const db::Dialect& dialect = conn.dialect();
    const QString porEmpregado = dialect.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));

    db::Recordset rs = conn.query(QStringLiteral("SELECT Carreira, NumHorasDia FROM Empregados WHERE %1 ORDER BY NumRegisto LIMIT 1")
                                      .arg(dialect.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                  {Empregado});
    if (!rs.ok())
        return db::fail(error, rs.error());
    const QString carreira = rs.eof() ? QString() : rs.field(0).toString().trimmed();
    const Currency horasDia = rs.eof() ? Currency() : currencyOrZero(rs.field(1));
    rs.close();

    // The latest initial count up to the reference date gives the base.
    Currency anos, meses, diasBase;
    QString inicio = DataInicio;
    bool contagemInicial = false;
    if (!SemContagemInicial) {
        rs = conn.query(QStringLiteral("SELECT Data, Anos, Meses, Dias FROM HistContagensTempo WHERE %1 AND Data >= ? AND Data <= ? "
                                       "AND Tipo = 1 AND Refere = ? ORDER BY Data DESC, NumRegisto DESC LIMIT 1")
                            .arg(porEmpregado),
                        {Empregado, DataInicio, DataRef, Refere});
        if (!rs.ok())
            return db::fail(error, rs.error());
        if (!rs.eof()) {
            inicio = rs.field(0).toString();
            anos = currencyOrZero(rs.field(1));
            meses = currencyOrZero(rs.field(2));
            diasBase = currencyOrZero(rs.field(3));
            contagemInicial = true;
        }
        rs.close();
    }
    if (inicio.trimmed().isEmpty())
        return true;
    const QDate dInicio = data(inicio);
    const QDate dRef = data(DataRef);
    if (!dInicio.isValid() || !dRef.isValid())
        return db::fail(error, db::DbError::other(-1, QStringLiteral("Data inválida na contagem de tempo: %1 a %2").arg(inicio, DataRef)));

    Currency diasCorrer = diasBase + dias(dInicio.daysTo(dRef) + (contagemInicial ? 0 : 1));

    rs = conn.query(QStringLiteral("SELECT Anos, Meses, Dias FROM HistContagensTempo WHERE %1 AND Data <= ? AND Tipo <> 1 "
                                   "AND Refere = ? AND Data >= ? ORDER BY Data, NumRegisto")
                        .arg(porEmpregado),
                    {Empregado, DataRef, Refere, inicio});
    if (!rs.ok())
        return db::fail(error, rs.error());
    for (; !rs.eof(); rs.moveNext()) {
        anos += currencyOrZero(rs.field(0));
        meses += currencyOrZero(rs.field(1));
        diasCorrer += currencyOrZero(rs.field(2));
    }
    rs.close();

    db::Connection config;
    if (!OpenConfigConnection(config)) {
        MostraErroLigacao();
        return db::fail(error, db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
    }

    Currency diasFaltas;
    if (DescontaFaltas) {
        db::Connection empresa;
        if (!OpenEmpresaConnection(empresa)) {
            MostraErroLigacao();
            return db::fail(error, db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
        }
        qint32 unidade = regra.unidade;
        if (Refere == 0) {
            const QVariant v = GetConfiguraValue(QStringLiteral("FaltasCarreiraFuncPub"));
            if (!v.isValid())
                return db::fail(error, db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
            // No row or a Null setting counts as 0.
            const QString texto = v.toString().trimmed();
            bool numero = false;
            const double valor = texto.toDouble(&numero);
            unidade = (texto.isEmpty() || (numero && valor == 0)) ? 4 : 1;
        }
        Currency d, h, m;
        db::DbError e;
        {
            cFaltas faltas;
            faltas.SetConnections(config, empresa);
            if (!faltas.GetAntiguidade(Empregado, unidade, inicio, DataRef, d, h, m, regra.funcPub,
                                       QLatin1String(regra.colunaFaltas), &e))
                return db::fail(error, e);
        }
        // The fresh object holds no working time: the days are the day
        // absences, the hours the hour and minute ones. Whole days of those
        // hours are taken off once.
        diasFaltas = d;
        if (horasDia > Currency())
            diasFaltas += dias(QuocienteInteiro(h, horasDia));
    }

    Currency diasInterrupcao;
    if (!carreira.isEmpty()) {
        const QString coluna = QLatin1String(regra.colunaInterrupcao);
        rs = config.query(
            QStringLiteral("SELECT DataInicial, DataFinal FROM InterrupcaoContagens WHERE %1 AND %2 = 1 AND ("
                           "(DataInicial <= ? AND DataFinal >= ?) OR (DataInicial <= ? AND DataFinal >= ?) OR "
                           "(DataInicial >= ? AND DataFinal <= ?) OR (DataInicial <= ? AND DataFinal >= ?)) "
                           "ORDER BY DataInicial, NumRegisto")
                .arg(config.dialect().textEquals(QStringLiteral("Carreira"), QStringLiteral("?")), coluna),
            {carreira, inicio, inicio, inicio, DataRef, inicio, DataRef, DataRef, DataRef});
        if (!rs.ok())
            return db::fail(error, rs.error());
        for (; !rs.eof(); rs.moveNext()) {
            const QDate di = rs.field(0).toDate();
            const QDate df = rs.field(1).toDate();
            QDate de, ate;
            if (di <= dInicio && df >= dRef) {
                de = dInicio;
                ate = dRef;
            } else if (di >= dInicio && df <= dRef) {
                de = di;
                ate = df;
            } else if (di >= dInicio && di <= dRef) {
                de = di;
                ate = dRef;
            } else if (df >= dInicio && df <= dRef) {
                de = dInicio;
                ate = df;
            } else {
                continue;
            }
            // With an initial count its own day is not counted again.
            const bool maisUm = !contagemInicial || dInicio < di;
            diasInterrupcao += dias(de.daysTo(ate) + (maisUm ? 1 : 0));
        }
        rs.close();
    }
    config.close();

    const Currency doze = dias(12);
    if (meses > doze) {
        const qint64 n = QuocienteInteiro(meses, doze);
        anos += dias(n);
        meses -= dias(12 * n);
    }
    Currency bruto = diasCorrer + meses * 30;
    if (anos > Currency())
        bruto += anos * 365;
    if (diasInterrupcao > bruto)
        diasInterrupcao = bruto;
    const Currency liquido = bruto - diasFaltas - diasInterrupcao;
    TotalDias = liquido;

    Currency resto = liquido;
    Currency a, m;
    if (resto >= dias(365)) {
        a = dias(QuocienteInteiro(resto, dias(365)));
        resto -= a * 365;
    }
    if (resto >= dias(30)) {
        m = dias(QuocienteInteiro(resto, dias(30)));
        resto -= m * 30;
    }
    if (a < Currency() || m < Currency() || resto < Currency())
        return true;
    Anos = a;
    Meses = m;
    Dias = resto;
    return true;
}
