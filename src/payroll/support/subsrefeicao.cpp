#include "payroll/support/subsrefeicao.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/settings_readers.h"
#include "session/shared/text_helpers.h"

namespace {

void falhou(bool* ok, db::DbError* error, const db::DbError& e)
{
    if (ok)
        *ok = false;
    if (error)
        *error = e;
}

QString empregadoIgual(const db::Connection& c) { return c.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?")); }

// Day sums become whole numbers, halves to the even neighbour.
qint16 diasInteiros(Currency soma) { return qint16(soma.roundedTo(0).toInteger()); }

struct Mes {
    int ano;
    int mes;
    Mes anterior() const { return mes <= 1 ? Mes{ano - 1, 12} : Mes{ano, mes - 1}; }
    bool limites(QString& ini, QString& fim) const
    {
        return GetDataIniFimMes(QString::number(ano), gEDiv().Zerar(QString::number(mes), qint16(2), QStringLiteral("0")), ini, fim);
    }
};

// Meal-subsidy days of the holidays that begin within the month.
bool diasFerias(db::Connection& c, const QString& empregado, const Mes& m, Currency& soma, db::DbError* error)
{
    QString ini, fim;
    if (!m.limites(ini, fim)) {
        *error = db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(m.ano).arg(m.mes));
        return false;
    }
    db::Recordset rs = c.query(QStringLiteral("SELECT SubsRef_NumDias FROM MovRec WHERE %1 AND IntegraSubsRefeicao = 1 "
                                              "AND Proveniencia = 5 AND DataIni >= ? AND DataIni <= ?")
                                   .arg(empregadoIgual(c)),
                               {empregado, ini, fim});
    if (!rs.ok()) {
        *error = rs.error();
        return false;
    }
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += currencyOrZero(rs.field(0));
    soma = Currency::fromInteger(diasInteiros(total)).value_or(Currency());
    return true;
}

}  // namespace

qint16 CalcDiasSubsRefFaltas(db::Connection& c, const QString& empregado, const QString& ano, qint16 mes, bool* ok,
                             db::DbError* error)
{
    if (ok)
        *ok = true;
    const Mes examinado = Mes{ano.toInt(), mes}.anterior();
    db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT Quantidade, SubsRef_NumDias, DataIni, DataFim, Faltas_SubsRefeicao, "
                                              "NumeroMov, Faltas_SubsRefeicaoFormaDesconta FROM MovRec "
                                              "WHERE (Proveniencia = 7 OR Proveniencia = 10) AND Faltas_TipoLinha = 1 AND %1 "
                                              "AND Ano = ? AND Mes = ?")
                                   .arg(empregadoIgual(c)),
                               {empregado, QString::number(examinado.ano), examinado.mes});
    if (!rs.ok()) {
        falhou(ok, error, rs.error());
        return 0;
    }
    qint32 total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(4).toInt() != 1 || rs.field(6).toInt() != 1)
            continue;
        db::Recordset ja = c.query(QStringLiteral("SELECT SubsRef_NumDias FROM MovRec WHERE NumeroMov = ? AND Faltas_TipoLinha = 4"),
                                   {rs.field(5).value()});
        if (!ja.ok()) {
            falhou(ok, error, ja.error());
            return 0;
        }
        Currency soma;
        for (; !ja.eof(); ja.moveNext())
            soma += currencyOrZero(ja.field(0));
        total += GetNumDiasUteis(empregado, rs.field(2).toString().left(10), rs.field(3).toString().left(10), QString())
            - diasInteiros(soma);
    }
    return qint16(total);
}

Currency CalcDiasSubsRefFeriasAtraso(const QString& empregado, const QString& ano, qint16 mes, bool* ok)
{
    if (ok)
        *ok = true;
    const auto recusa = [&](const QString& text) {
        UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical);
        if (ok)
            *ok = false;
        return Currency();
    };
    db::Connection c;
    if (!OpenEmpresaConnection(c))
        return recusa(QString::number(gSession().LastErrNumber) + QLatin1Char('\r') + gSession().LastErrDescription);
    const QVariant setting = GetConfiguraValue(QStringLiteral("AtrasoSubsRefFerias"));
    if (!setting.isValid()) {
        if (ok)
            *ok = false;
        return Currency();
    }
    // Null, or no settings row, is no delay.
    int atraso = 0;
    if (!setting.toString().trimmed().isEmpty()) {
        bool numero = false;
        atraso = setting.toString().trimmed().toInt(&numero);
        if (!numero || atraso < 0 || atraso > 11)
            return recusa(QStringLiteral("O atraso do desconto do subsídio de refeição nas férias (%1 meses) não é válido.")
                              .arg(setting.toString().trimmed()));
    }
    const Mes pedido{ano.toInt(), mes};
    Mes atrasado{pedido.ano, pedido.mes - atraso};
    if (atrasado.mes < 1) {
        atrasado.mes += 12;
        atrasado.ano -= 1;
    }
    db::DbError error;
    Currency resultado;
    if (!diasFerias(c, empregado, atrasado, resultado, &error))
        return recusa(QString::number(error.number) + QLatin1Char('\r') + error.description);
    if (atraso > 0) {
        Currency s;
        if (!diasFerias(c, empregado, atrasado.anterior(), s, &error))
            return recusa(QString::number(error.number) + QLatin1Char('\r') + error.description);
        if (s > Currency()) {
            QString ini, fim;
            if (!pedido.anterior().limites(ini, fim))
                return recusa(QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(pedido.anterior().ano).arg(pedido.anterior().mes));
            const Currency n = Currency::fromInteger(GetNumDiasUteis(empregado, ini, fim, QString())).value_or(Currency());
            if (s > n)
                resultado += s - n;
        }
    }
    c.close();
    return resultado;
}

Currency CountMeiosDiasSubsRef(db::Connection& c, const QString& empregado, const QString& data, bool incluiFerias, bool* ok,
                               db::DbError* error)
{
    if (ok)
        *ok = true;
    qint64 conta = 0;
    db::Recordset faltas = c.query(QStringLiteral("SELECT DISTINCT NumeroMov, DataIni, DataFim FROM MovRec WHERE %1 "
                                                  "AND (Proveniencia = 7 OR Proveniencia = 10) AND DataFim < ? AND Quantidade = 0.5 "
                                                  "AND Faltas_SubsRefeicao = 1")
                                       .arg(empregadoIgual(c)),
                                   {empregado, data});
    if (!faltas.ok()) {
        falhou(ok, error, faltas.error());
        return Currency();
    }
    for (; !faltas.eof(); faltas.moveNext())
        ++conta;
    if (incluiFerias) {
        db::Recordset ferias = c.query(QStringLiteral("SELECT DISTINCT NumeroMov, DataIni FROM MovRec WHERE %1 AND Proveniencia = 5 "
                                                      "AND DataEfeitoDescontos <= ? AND Ferias_NumDias = 0.5 AND IntegraSubsRefeicao = 1")
                                           .arg(empregadoIgual(c)),
                                       {empregado, data});
        if (!ferias.ok()) {
            falhou(ok, error, ferias.error());
            return Currency();
        }
        for (; !ferias.eof(); ferias.moveNext())
            ++conta;
    }
    return conta % 2 == 1 ? Currency::fromRaw(Currency::Scale / 2) : Currency();
}
