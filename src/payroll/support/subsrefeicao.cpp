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
#include "payroll/support/periods.h"

#include <algorithm>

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

namespace {

// A read of CalcDeducaoSubsRefFerias that failed.
struct LeituraFalhou {
    db::DbError error;
};

class DeducaoFerias {
public:
    DeducaoFerias(db::Connection& c, const QString& empregado) : m_c(c), m_empregado(empregado) {}

    // The sum of one column over the employee's rows that meet the condition.
    Currency soma(const QString& coluna, const QString& condicao, QVariantList params)
    {
        params.prepend(m_empregado);
        db::Recordset rs = m_c.query(QStringLiteral("SELECT %1 FROM MovRec WHERE %2 AND %3").arg(coluna, empregadoIgual(m_c), condicao),
                                     params);
        if (!rs.ok())
            throw LeituraFalhou{rs.error()};
        Currency total;
        for (; !rs.eof(); rs.moveNext())
            total += currencyOrZero(rs.field(0));
        return total;
    }
    Currency dias(const QString& coluna, const QString& condicao, const QVariantList& params)
    {
        return Currency(diasInteiros(soma(coluna, condicao, params)));
    }
    db::Recordset linhas(const QString& colunas, const QString& condicao, QVariantList params)
    {
        params.prepend(m_empregado);
        db::Recordset rs = m_c.query(QStringLiteral("SELECT %1 FROM MovRec WHERE %2 AND %3 ORDER BY NumRegisto")
                                         .arg(colunas, empregadoIgual(m_c), condicao),
                                     params);
        if (!rs.ok())
            throw LeituraFalhou{rs.error()};
        return rs;
    }
    Currency diasUteis(const QString& ini, const QString& fim) const
    {
        return Currency(GetNumDiasUteis(m_empregado, ini, fim, QString()));
    }

private:
    db::Connection& m_c;
    QString m_empregado;
};

const QString kFeriasSubsRef = QStringLiteral("Proveniencia = 5 AND SubsRef_NumDias > 0 AND IntegraSubsRefeicao = 1");
const QString kSemEfeito = QStringLiteral("COALESCE(TRIM(DataEfeitoDescontos), '') = ''");

void limitesOuFalha(const Mes& m, QString& ini, QString& fim)
{
    if (!m.limites(ini, fim))
        throw LeituraFalhou{db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(m.ano).arg(m.mes))};
}

void periodoOuFalha(const Mes& m, QString& ini, QString& fim)
{
    if (!GetPeriodoDiasUteisRemune(QString::number(m.ano), qint16(m.mes), ini, fim) && (ini.isEmpty() || fim.isEmpty()))
        throw LeituraFalhou{db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(m.ano).arg(m.mes))};
}

}  // namespace

qint16 CalcDeducaoSubsRefFerias(db::Connection& c, const QString& empregado, const QString& ano, qint16 mes, bool* ok)
{
    if (ok)
        *ok = true;
    DeducaoFerias d(c, empregado);
    const SessionValues& s = gSession();
    try {
        bool anoNumero = false;
        const Mes m{ano.toInt(&anoNumero), mes};
        if (!anoNumero)
            throw LeituraFalhou{db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(ano).arg(mes))};
        const Mes p = m.anterior();
        QString cIni, cFim, pcIni, pcFim, w0Ini, w0Fim;
        limitesOuFalha(m, cIni, cFim);
        limitesOuFalha(p, pcIni, pcFim);
        periodoOuFalha(m, w0Ini, w0Fim);
        const Currency w = d.diasUteis(w0Ini, w0Fim);

        db::Recordset cfg = c.query(QStringLiteral("SELECT COALESCE(DeduzSubsRefMesFerias, 0), COALESCE(DedSubsRefRepartida, 0) "
                                                   "FROM Configura ORDER BY NumRegisto LIMIT 1"));
        if (!cfg.ok())
            throw LeituraFalhou{cfg.error()};
        const int deduzMes = cfg.eof() ? 0 : cfg.field(0).toInt();
        const int repartida = cfg.eof() ? 0 : cfg.field(1).toInt();
        cfg.close();

        Currency resultado;
        if (deduzMes == 0) {
            db::Recordset cadastro = d.linhas(QStringLiteral("COALESCE(Cadastro_Quantidade, 0), COALESCE(Quantidade, 0), "
                                                             "COALESCE(ValRemunDesconto, 0), COALESCE(IncidenciaRemunDesconto, 0), "
                                                             "COALESCE(Cadastro_TipoVal, 0), COALESCE(NumDiasTrabalhoMensal, 0), "
                                                             "COALESCE(Dias, 0)"),
                                              QStringLiteral("TrataRemunDesconto = '05' AND Proveniencia = 13 AND Ano = ? AND Mes = ?"),
                                              {QString::number(p.ano), p.mes});
            Currency x;
            for (; !cadastro.eof(); cadastro.moveNext()) {
                if (currencyOrZero(cadastro.field(0)) == currencyOrZero(cadastro.field(1))
                    && currencyOrZero(cadastro.field(2)) == currencyOrZero(cadastro.field(3)))
                    continue;
                const Currency base = cadastro.field(4).toInt() == 0 ? currencyOrZero(cadastro.field(5)) : currencyOrZero(cadastro.field(0));
                x = base - currencyOrZero(cadastro.field(6));
                break;
            }
            cadastro.close();
            const Currency h = d.dias(QStringLiteral("SubsRef_NumDias"),
                                      QStringLiteral("Proveniencia = 5 AND Ano = ? AND Mes = ? AND IntegraSubsRefeicao = 1 AND ") + kSemEfeito,
                                      {s.AnoTrabalho, s.MesTrabalho.toInt()});
            resultado = h - x;
            if (resultado > Currency()) {
                const Currency subsFerias = d.soma(QStringLiteral("1"), QStringLiteral("IDRemunDesconto = 'R' AND TrataRemunDesconto = '06' AND DataMov >= ?"),
                                                   {pcIni});
                if (subsFerias == Currency())
                    resultado = Currency();
            }
        } else if (repartida == 0) {
            resultado = d.dias(QStringLiteral("SubsRef_NumDias"), kFeriasSubsRef + QStringLiteral(" AND DataIni >= ? AND DataIni <= ? AND ") + kSemEfeito,
                               {cIni, cFim});
            const Currency sAnterior = d.dias(QStringLiteral("SubsRef_NumDias"),
                                              kFeriasSubsRef + QStringLiteral(" AND DataIni >= ? AND DataIni <= ? "
                                                                              "AND COALESCE(TRIM(DataIni), '') <> '' AND COALESCE(TRIM(DataFim), '') <> ''"),
                                              {pcIni, pcFim});
            const Currency k = d.diasUteis(pcIni, pcFim);
            if (sAnterior > k)
                resultado += sAnterior - k;
        } else if (repartida == 1) {
            db::DbError e;
            const std::optional<PeriodosSobrepostos> sobre =
                BuildWherePeriodosSobrepostos(c, QStringLiteral("MovRec"), QStringLiteral("DataIni"), QStringLiteral("DataFim"), w0Ini, w0Fim,
                                              QStringLiteral("and"), db::Filter(), &e);
            if (!sobre)
                throw LeituraFalhou{e};
            QVariantList params;
            const QString cond = QStringLiteral("Proveniencia = 5 AND COALESCE(FeriasAntesConfDed, 0) <> 1 AND IntegraSubsRefeicao = 1 AND ")
                                 + kSemEfeito + QLatin1Char(' ') + sobre->sql(c.dialect(), &params);
            db::Recordset ferias = d.linhas(QStringLiteral("DataIni, DataFim, SubsRef_NumDias"), cond, params);
            for (; !ferias.eof(); ferias.moveNext()) {
                const QString ini = ferias.field(0).toString().left(10);
                const QString fim = ferias.field(1).toString().left(10);
                if (ini >= w0Ini && fim <= w0Fim) {
                    resultado += currencyOrZero(ferias.field(2));
                } else {
                    // Only the days inside the period count.
                    const QString primeiro = std::max(ini, w0Ini);
                    const QString ultimo = std::min(fim, w0Fim);
                    if (primeiro <= ultimo)
                        resultado += d.diasUteis(primeiro, ultimo);
                }
            }
        }

        resultado += d.dias(QStringLiteral("SubsRef_NumDias"), kFeriasSubsRef + QStringLiteral(" AND DataEfeitoDescontos >= ? AND DataEfeitoDescontos <= ?"),
                            {cIni, cFim});
        const Currency s2 = d.dias(QStringLiteral("SubsRef_NumDias"), kFeriasSubsRef + QStringLiteral(" AND DataEfeitoDescontos >= ? AND DataEfeitoDescontos <= ?"),
                                   {pcIni, pcFim});
        QString wpIni, wpFim;
        periodoOuFalha(p, wpIni, wpFim);
        const Currency k2 = d.diasUteis(wpIni, wpFim);
        if (s2 > k2)
            resultado += s2 - k2;

        const Currency faltasMes = d.soma(QStringLiteral("Quantidade"),
                                          QStringLiteral("(Proveniencia = 7 OR Proveniencia = 10) AND Ano = ? AND Mes = ? "
                                                         "AND TrataRemunDesconto = '05' AND Faltas_Unidade = 'D' AND TrataRemunDesconto < '50'"),
                                          {s.AnoTrabalho, s.MesTrabalho.toInt()});
        if (resultado == w)
            resultado -= faltasMes;

        Currency excesso;
        db::Recordset anteriores = d.linhas(QStringLiteral("COALESCE(Dias, 0), Faltas_Unidade, DataIni, DataFim"),
                                            QStringLiteral("Faltas_TipoLinha = 1 AND (Proveniencia = 7 OR Proveniencia = 10) AND Ano = ? AND Mes = ? "
                                                           "AND TrataRemunDesconto = '05' AND COALESCE(Faltas_Paga, 0) = 0"),
                                            {QString::number(p.ano), p.mes});
        for (; !anteriores.eof(); anteriores.moveNext()) {
            const Currency q = currencyOrZero(anteriores.field(0));
            if (anteriores.field(1).toString().trimmed().toUpper() != QLatin1String("D") || q <= Currency(1))
                continue;
            const Currency uteis = d.diasUteis(anteriores.field(2).toString().left(10), anteriores.field(3).toString().left(10));
            if (uteis > q)
                excesso += uteis - q;
        }
        resultado += excesso;
        return diasInteiros(resultado);
    } catch (const LeituraFalhou& f) {
        UserPrompt::current().message(QString::number(f.error.number) + QStringLiteral(" - ") + f.error.description, QString(),
                                      UserPrompt::Icon::Critical);
    } catch (const CurrencyOverflow& e) {
        UserPrompt::current().message(QStringLiteral("6 - ") + QString::fromLatin1(e.what()), QString(), UserPrompt::Icon::Critical);
    }
    if (ok)
        *ok = false;
    return 0;
}
