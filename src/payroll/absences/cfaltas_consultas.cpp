#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "payroll/support/subsrefeicao.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/shared/working_days.h"

#include <QDate>

namespace {

struct Falha {
    bool* ok;
    db::DbError* error;
    void operator()(const db::DbError& e) const
    {
        if (ok)
            *ok = false;
        if (error)
            *error = e;
    }
};

const QString kD = QStringLiteral("D");
const QString kH = QStringLiteral("H");
const QString kM = QStringLiteral("M");

Currency inteiro(Currency c) { return gEDiv().ArredondaVal(c, 0, 1); }

QString eq(const db::Connection& c, const char* column)
{
    return c.dialect().textEquals(QLatin1String(column), QStringLiteral("?"));
}

}  // namespace

QString cFaltas::GetFaltasDataFinal(const QString& empregado, const QString& falta, const QString& dataIni, Currency& dias,
                                    Currency& horas, Currency& minutos, bool* ok, db::DbError* error)
{
    const Falha falhou{ok, error};
    if (ok)
        *ok = true;
    if (empregado.isEmpty() || falta.isEmpty() || (dias == Currency() && horas == Currency() && minutos == Currency()))
        return QString();
    if (!m_config || !m_geral) {
        falhou(absencesql::semLigacoes());
        return QString();
    }
    db::Recordset rs = m_config->query(QStringLiteral("SELECT Unidade, COALESCE(TipoLancaDias, 0) FROM Faltas WHERE %1 "
                                                      "ORDER BY NumRegisto LIMIT 1")
                                           .arg(eq(*m_config, "Codigo")),
                                       {falta});
    if (!rs.ok()) {
        falhou(rs.error());
        return QString();
    }
    const QString unidade = rs.eof() ? QString() : rs.field(0).toString();
    const int tipoLancaDias = rs.eof() ? 0 : rs.field(1).toInt();
    rs.close();
    db::DbError e;
    if (!loadTempoTrabalho(empregado, &e)) {
        falhou(e);
        return QString();
    }

    Currency n;
    if (unidade == kD) {
        n = inteiro(dias);
        if (horas == Currency())
            horas = ConvertUnidades(dias, kD, kH);
        if (minutos == Currency())
            minutos = ConvertUnidades(dias, kD, kM);
    } else if (unidade == kH) {
        n = inteiro(ConvertUnidades(horas, kH, kD));
        if (dias == Currency())
            dias = n;
        if (minutos == Currency())
            minutos = ConvertUnidades(horas, kH, kM);
    } else if (unidade == kM) {
        n = inteiro(ConvertUnidades(minutos, kM, kD));
        if (dias == Currency())
            dias = n;
        if (horas == Currency())
            horas = ConvertUnidades(minutos, kM, kH);
    }

    const QDate inicio = QDate::fromString(dataIni.left(10), Qt::ISODate);
    if (n <= Currency::fromRaw(Currency::Scale) || !inicio.isValid())
        return dataIni;
    const bool diasUteis = unidade == kD ? (tipoLancaDias == 2 || (tipoLancaDias == 0 && m_tipoCalculoFaltas == 1))
                                         : m_tipoCalculoFaltas == 1;
    if (unidade == kD && n == m_tempo.NumDiasTrabalhoMensal)
        return inicio.addMonths(1).addDays(-1).toString(Qt::ISODate);
    if (diasUteis) {
        const QString fim = CalcDataFinalDiasUteis(empregado, dataIni, n);
        if (fim.isEmpty())
            falhou(db::DbError::other(-1, QStringLiteral("Não foi possível contar os dias úteis.")));
        return fim;
    }
    return inicio.addDays(n.toInteger() - 1).toString(Qt::ISODate);
}

bool cFaltas::GetFaltasEmpregado(const QString& empregado, const QString& dataIni, const QString& dataFim, Currency& dias,
                                 Currency& horas, Currency& minutos, const QString& falta, qint32 tipo, db::DbError* error)
{
    bool ok = true;
    const Falha falhou{&ok, error};
    if (!m_config || !m_geral) {
        falhou(absencesql::semLigacoes());
        return false;
    }
    db::DbError e;
    if (!loadTempoTrabalho(empregado, &e)) {
        falhou(e);
        return false;
    }
    Currency somas[3];
    qint64 linhas[3] = {0, 0, 0};
    const char* const colunas[] = {"Faltas_NumDias", "Faltas_NumHoras", "Faltas_NumMinutos"};
    const QString unidades[] = {kD, kH, kM};
    for (int u = 0; u < 3; ++u) {
        QVariantList params{empregado, dataIni, dataFim, unidades[u]};
        QString sql = QStringLiteral("SELECT DISTINCT NumeroMov, DataMov, Empregado, %1 FROM MovRec WHERE %2 AND DataMov >= ? "
                                     "AND DataMov <= ? AND %3 AND Faltas_Unidade = ?")
                          .arg(QLatin1String(colunas[u]), eq(*m_geral, "Empregado"), absencesql::kOrigens);
        if (!falta.isEmpty()) {
            sql += QStringLiteral(" AND ") + eq(*m_geral, "Faltas_Codigo");
            params << falta;
        }
        db::Recordset rs = m_geral->query(sql, params);
        if (!rs.ok()) {
            falhou(rs.error());
            return false;
        }
        for (; !rs.eof(); rs.moveNext()) {
            somas[u] += currencyOrZero(rs.field(3));
            ++linhas[u];
        }
        if (tipo == 2 && linhas[u] > 0)
            somas[u] = Currency::checkedDiv(somas[u], linhas[u]).value_or(somas[u]);
    }
    const Currency& d = somas[0];
    const Currency& h = somas[1];
    const Currency& m = somas[2];
    dias = d + ConvertUnidades(h, kH, kD) + ConvertUnidades(m, kM, kD);
    horas = h + ConvertUnidades(d, kD, kH) + ConvertUnidades(m, kM, kH);
    minutos = m + ConvertUnidades(d, kD, kM) + ConvertUnidades(h, kH, kM);
    return true;
}

Currency cFaltas::GetFaltasEmDias(const QString& empregado, const QString&, const QString&, qint32 tipo, bool* ok,
                                  db::DbError* error)
{
    const Falha falhou{ok, error};
    if (ok)
        *ok = true;
    if (!m_geral) {
        falhou(absencesql::semLigacoes());
        return Currency();
    }
    QString sql = QStringLiteral("SELECT DISTINCT NumeroMov, Empregado, Faltas_NumDias, DataMov, Proveniencia, Faltas_Justificada "
                                 "FROM MovRec WHERE %1 AND %2")
                      .arg(absencesql::kOrigens, eq(*m_geral, "Empregado"));
    if (tipo == 2)
        sql += QStringLiteral(" AND Faltas_Justificada = 1");
    else if (tipo == 1)
        sql += QStringLiteral(" AND Faltas_Justificada = 0");
    db::Recordset rs = m_geral->query(sql, {empregado});
    if (!rs.ok()) {
        falhou(rs.error());
        return Currency();
    }
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += currencyOrZero(rs.field(2));
    return total;
}

Currency cFaltas::GetTotalUnidadesFaltaAno(const QString& empregado, const QString& ano, const QString& falta, Currency& limite,
                                           QString& faltaLimite, QString& descricaoFaltaLimite, bool* ok, db::DbError* error)
{
    const Falha falhou{ok, error};
    if (ok)
        *ok = true;
    if (!m_config || !m_geral) {
        falhou(absencesql::semLigacoes());
        return Currency();
    }
    QString unidade;
    {
        db::Recordset rs = m_config->query(QStringLiteral("SELECT COALESCE(FaltaLimiteQuant, 0), COALESCE(FaltaLimiteCod, ''), Unidade "
                                                          "FROM Faltas WHERE %1 ORDER BY NumRegisto LIMIT 1")
                                               .arg(eq(*m_config, "Codigo")),
                                           {falta});
        if (!rs.ok()) {
            falhou(rs.error());
            return Currency();
        }
        if (!rs.eof()) {
            limite = currencyOrZero(rs.field(0));
            faltaLimite = rs.field(1).toString();
            unidade = rs.field(2).toString();
        }
    }
    {
        db::Recordset rs = m_config->query(
            QStringLiteral("SELECT Descricao FROM Faltas WHERE %1 ORDER BY NumRegisto LIMIT 1").arg(eq(*m_config, "Codigo")), {faltaLimite});
        if (!rs.ok()) {
            falhou(rs.error());
            return Currency();
        }
        descricaoFaltaLimite = rs.eof() ? QString() : rs.field(0).toString();
    }
    QString coluna;
    if (unidade == kD)
        coluna = QStringLiteral("Faltas_NumDias");
    else if (unidade == kH)
        coluna = QStringLiteral("Faltas_NumHoras");
    else if (unidade == kM)
        coluna = QStringLiteral("Faltas_NumMinutos");
    else
        return Currency();  // no unit, no quantity column
    db::Recordset rs = m_geral->query(QStringLiteral("SELECT DISTINCT NumeroMov, %1 AS FaltaQuantidade FROM MovRec WHERE %2 AND Ano = ? "
                                                     "AND %3 AND Faltas_TipoLinha = 1 AND %4")
                                          .arg(coluna, eq(*m_geral, "Faltas_Codigo"), eq(*m_geral, "Empregado"),
                                               absencesql::kNaoRetroactivo),
                                      {falta, ano, empregado});
    if (!rs.ok()) {
        falhou(rs.error());
        return Currency();
    }
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += currencyOrZero(rs.field(1));
    return total;
}

Currency cFaltas::GetDiasSubsRefDescontados(const QString& empregado, const QString& dataIni, const QString& dataFim,
                                            qint32 numeroMov, bool* ok, db::DbError* error)
{
    const Falha falhou{ok, error};
    if (ok)
        *ok = true;
    if (!m_geral) {
        falhou(absencesql::semLigacoes());
        return Currency();
    }
    const QString subsRefeicao = gEDiv().Zerar(QStringLiteral("5"), qint16(2), QStringLiteral("0"));
    db::Recordset rs = m_geral->query(QStringLiteral("SELECT Quantidade FROM MovRec WHERE %1 AND TrataRemunDesconto = ? AND %2 "
                                                     "AND DataMov >= ? AND DataMov <= ? AND NumeroMov <> ?")
                                          .arg(absencesql::kOrigens, eq(*m_geral, "Empregado")),
                                      {subsRefeicao, empregado, dataIni, dataFim, numeroMov});
    if (!rs.ok()) {
        falhou(rs.error());
        return Currency();
    }
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += currencyOrZero(rs.field(0));
    rs.close();
    bool feriasOk = true;
    const Currency ferias = CalcDiasSubsRefFeriasAtraso(empregado, dataIni.left(4), qint16(dataFim.mid(5, 2).toInt()), &feriasOk);
    if (!feriasOk) {
        falhou(db::DbError::other(-1, QStringLiteral("Não foi possível ler os dias de férias a descontar.")));
        return Currency();
    }
    return total + ferias;
}
