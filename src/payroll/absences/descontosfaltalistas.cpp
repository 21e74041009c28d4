#include "payroll/absences/descontosfaltalistas.h"

#include "common/numbers/currency_db.h"
#include "platform/db/recordset.h"

int ProvenienciaSubsidio(const QString& tipo)
{
    return tipo.trimmed().toUpper() == QLatin1String("SF") ? 16 : 15;
}

bool ListaUsaRemuneracoesFixas(const QString& mesChave, int mesTrabalho)
{
    const QString key = mesChave.trimmed();
    if (key.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int mes = key.toInt(&ok);
    return ok && mes == mesTrabalho;
}

bool LeRemuneracoesSubsidio(db::Connection& c, const QString& empregado, const QString& tipo, const QString& ano,
                            const QString& mesChave, int mesTrabalho, QList<RemuneracaoSubsidio>* rows,
                            db::DbError* error)
{
    rows->clear();
    const QString kind = tipo.trimmed().toUpper() == QLatin1String("SF") ? QStringLiteral("SF") : QStringLiteral("SN");
    db::Recordset rs;
    if (ListaUsaRemuneracoesFixas(mesChave, mesTrabalho)) {
        rs = c.query(QStringLiteral("SELECT EmpregadoRemuneracoes.Remuneracao AS Remuneracao, "
                                    "TovranaConfig.Remuneracoes.Descricao AS Descricao, "
                                    "TovranaConfig.Remuneracoes.TrataRemune AS TrataRemune, "
                                    "EmpregadoRemuneracoes.Valor AS Valor "
                                    "FROM EmpregadoRemuneracoes LEFT JOIN TovranaConfig.Remuneracoes "
                                    "ON TovranaConfig.Remuneracoes.Codigo = EmpregadoRemuneracoes.Remuneracao "
                                    "WHERE EmpregadoRemuneracoes.NumRegisto > 0 AND EmpregadoRemuneracoes.TipoRemune = ? "
                                    "AND EmpregadoRemuneracoes.Empregado = ? ORDER BY EmpregadoRemuneracoes.NumRegisto"),
                     {kind, empregado});
    } else {
        rs = c.query(QStringLiteral("SELECT RemunDesconto AS Remuneracao, DescricaoRemunDesconto AS Descricao, "
                                    "TrataRemunDesconto AS TrataRemune, ValRemunDesconto AS Valor FROM MovRec "
                                    "WHERE Empregado = ? AND Mes = ? AND Ano = ? AND Proveniencia = ? "
                                    "AND IdRemunDesconto = 'R' ORDER BY NumRegisto"),
                     {empregado, mesChave.trimmed().toInt(), ano, ProvenienciaSubsidio(kind)});
    }
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        RemuneracaoSubsidio r;
        r.Remuneracao = rs.field(QStringLiteral("Remuneracao")).toString();
        r.Descricao = rs.field(QStringLiteral("Descricao")).toString();
        r.TrataRemune = rs.field(QStringLiteral("TrataRemune")).toString();
        r.Incidencia = currencyOrZero(rs.field(QStringLiteral("Valor")));
        rows->append(r);
    }
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        rows->clear();
        return false;
    }
    return true;
}

namespace {

__extension__ typedef __int128 Wide;

// n / d rounded half to even; d > 0.
Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = r < 0 ? -2 * r : 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

}  // namespace

std::optional<Currency> ValorUnitarioSubsidio(Currency valor, const DivisoresSubsidio& d)
{
    // In ten-thousandths: valor / a = raw(v) * 10^4 / raw(a), and
    // valor / a / b = raw(v) * 10^8 / (raw(a) * raw(b)).
    Wide num, den;
    if (d.funcPublica) {
        num = Wide(valor.raw()) * Currency::Scale * Currency::Scale;
        den = Wide(d.factor1.raw()) * d.factor2.raw();
    } else {
        num = Wide(valor.raw()) * Currency::Scale;
        den = d.numDiasTrabMes.raw();
    }
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide q = divideHalfEven(num, den);
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Currency::fromRaw(qint64(q));
}

Currency DescontoRemuneracao(Currency valorUnitario, Currency dias, bool marcada)
{
    if (!marcada)
        return Currency();
    return Currency::checkedMul(valorUnitario, dias).value_or(Currency());
}
