#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"

#include "common/numbers/currency_db.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDate>

namespace absencesql {

Currency mulDiv(Currency a, Currency b, Currency c)
{
    if (c.raw() == 0)
        return Currency();
    const __int128 num = __int128(a.raw()) * b.raw();
    const __int128 den = c.raw();
    __int128 q = num / den;
    __int128 r = num % den;
    // Half to even on the exact quotient.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const __int128 absDen = den < 0 ? -den : den;
    if (twice > absDen || (twice == absDen && (q % 2) != 0))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return Currency();
    return Currency::fromRaw(qint64(q));
}

bool somasAnteriores(db::Connection& company, const QString& stem, const QString& empregado, const QString& dataIni,
                     const QString& anoRefere, const std::function<Currency(Currency dias, const QString& unidade)>& emUnidade,
                     SomasAnteriores* somas, db::DbError* error)
{
    const QString k = QStringLiteral("Faltas_") + stem;
    db::Recordset rs = company.query(
        QStringLiteral("SELECT DISTINCT Empregado, NumeroMov, DataMov, Faltas_Codigo, DataIni, DataFim, "
                       "COALESCE(%1Unidade, 'D') AS Unidade, COALESCE(%1Desconto, 0) AS Desconto, "
                       "COALESCE(%1Descontou, 0) AS Descontou, COALESCE(%1, 0) AS Desconta, "
                       "COALESCE(%1SeguidasInterpoladas, '') AS SeguidasInterpoladas, COALESCE(%1TemLimite, 0) AS TemLimite, "
                       "COALESCE(%1TipoLimite, '') AS TipoLimite, COALESCE(%1FormaDesconta, 0) AS FormaDesconta, "
                       "COALESCE(%1ContaAntiguidade, 0) AS ContaAntiguidade, COALESCE(%1Limite, 0) AS Limite "
                       "FROM MovRec WHERE %2 AND %3 AND IDRemunDesconto = 'R' AND %4 AND Faltas_Justificada = 1 "
                       "AND DataIni < ? AND AnoRefere = ? AND %1SeguidasInterpoladas = 'I' ORDER BY DataIni, NumeroMov")
            .arg(k, company.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?")), kOrigens, kNaoRetroactivo),
        {empregado, dataIni.left(10), anoRefere});
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    Currency acc;
    Currency total;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(QStringLiteral("Desconta")).toInt() != 1)
            continue;
        if (rs.field(QStringLiteral("TemLimite")).toInt() == 0) {
            if (rs.field(QStringLiteral("ContaAntiguidade")).toInt() == 1) {
                acc += currencyOrZero(rs.field(QStringLiteral("Desconto")));
                // The running total takes the accumulated deduction, as it always has.
                total += acc;
            }
            continue;
        }
        const Currency q = emUnidade(Currency::fromInteger(diasCorridos(rs.field(QStringLiteral("DataIni")).toString(),
                                                                        rs.field(QStringLiteral("DataFim")).toString()))
                                         .value_or(Currency()),
                                     rs.field(QStringLiteral("TipoLimite")).toString());
        const Currency lr = currencyOrZero(rs.field(QStringLiteral("Limite")));
        if (q <= Currency())
            continue;
        switch (rs.field(QStringLiteral("FormaDesconta")).toInt()) {
        case 0: {
            const Currency contada = q + acc > lr ? lr : q;
            total += contada;
            acc += contada;
            break;
        }
        case 1:
            total += q;
            if (total > lr)
                acc = total - lr;
            break;
        case 2:
            if (q + acc > lr)
                acc += q;
            total += q;
            break;
        default:
            break;
        }
    }
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    somas->acumulado = acc;
    somas->total = total;
    return true;
}

qint64 diasCorridos(const QString& dataIni, const QString& dataFim)
{
    const QDate ini = QDate::fromString(dataIni.left(10), Qt::ISODate);
    const QDate fim = QDate::fromString(dataFim.left(10), Qt::ISODate);
    if (!ini.isValid() || !fim.isValid())
        return 0;
    return ini.daysTo(fim) + 1;
}

}  // namespace absencesql

using absencesql::mulDiv;

Currency cFaltas::ConvertUnidades(Currency q, const QString& de, const QString& para) const
{
    const Currency d = m_tempo.NumDiasTrabalhoMensal;
    const Currency mh = Currency::checkedDiv(m_tempo.NumHorasSemanais * 52, 12).value_or(Currency());
    const Currency sessenta = Currency::fromRaw(60 * Currency::Scale);
    if (de == QLatin1String("D")) {
        if (para == QLatin1String("D"))
            return q;
        const Currency horas = mulDiv(q, mh, d);
        return para == QLatin1String("M") ? Currency::checkedMul(horas, 60).value_or(Currency()) : horas;
    }
    if (de == QLatin1String("H")) {
        if (para == QLatin1String("D"))
            return mulDiv(d, q, mh);
        if (para == QLatin1String("H"))
            return q;
        if (para == QLatin1String("M"))
            return Currency::checkedMul(q, 60).value_or(Currency());
        return Currency();
    }
    if (de == QLatin1String("M")) {
        if (para == QLatin1String("D"))
            return mulDiv(q, d, Currency::checkedMul(mh, 60).value_or(Currency()));
        if (para == QLatin1String("H"))
            return Currency::checkedDiv(q, sessenta).value_or(Currency());
        if (para == QLatin1String("M"))
            return q;
        return Currency();
    }
    return Currency();
}

Currency cFaltas::CalcDescontoAntiguidade(const QString& entidade, const QString& dataIni, const QString& dataFim,
                                          const QString& unidade, const QString& seguidasInterpoladas, qint16 temLimite,
                                          Currency limite, const QString& /*tipoLimite*/, qint16 formaDesconta,
                                          qint16& descontou, qint16& contaAntiguidade, bool* ok, db::DbError* error)
{
    if (ok)
        *ok = true;
    const Currency quantidade =
        ConvertUnidades(Currency::fromInteger(absencesql::diasCorridos(dataIni, dataFim)).value_or(Currency()), QStringLiteral("D"), unidade);
    Currency acc;
    Currency total;

    if (seguidasInterpoladas == QLatin1String("I")) {
        QString nome;
        if (entidade == QLatin1String("C"))
            nome = QStringLiteral("Carreira");
        else if (entidade == QLatin1String("A"))
            nome = QStringLiteral("Aposentacao");
        else if (entidade == QLatin1String("S"))
            nome = QStringLiteral("Sobrevivencia");
        else if (entidade == QLatin1String("G"))
            nome = QStringLiteral("CGA");
        if (!nome.isEmpty()) {
            if (!m_geral) {
                if (ok)
                    *ok = false;
                return Currency();
            }
            absencesql::SomasAnteriores somas;
            db::DbError e;
            const bool lidas = absencesql::somasAnteriores(
                *m_geral, nome, m_contexto.strEmpregado, dataIni, dataIni.left(4),
                [this](Currency dias, const QString& unidade) { return ConvertUnidades(dias, QStringLiteral("D"), unidade); }, &somas,
                &e);
            if (!lidas) {
                if (ok)
                    *ok = false;
                if (error)
                    *error = e;
                return Currency();
            }
            acc = somas.acumulado;
            total = somas.total;
        }
    }

    Currency d;
    if (temLimite == 0) {
        d = quantidade;
        const qint16 flag = quantidade > Currency() ? 1 : 0;
        descontou = flag;
        contaAntiguidade = flag;
        return d;
    }
    switch (formaDesconta) {
    case 0:
        d = quantidade + acc > limite ? limite : quantidade;
        break;
    case 1:
        if (quantidade + acc + total <= limite)
            d = Currency();
        else if (total > limite)
            d = quantidade;
        else
            d = quantidade + total - limite;
        break;
    case 2:
        d = quantidade + acc > limite ? quantidade : Currency();
        break;
    default:
        d = Currency();
        break;
    }
    if (d > Currency()) {
        descontou = 1;
        contaAntiguidade = 1;
    }
    return d;
}
