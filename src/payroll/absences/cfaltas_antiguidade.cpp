#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/shared/settings_readers.h"

#include <QDate>

namespace {

// The InterrupcaoContagens columns a caller may name.
const QStringList kColunasInterrupcao{QStringLiteral("ContaCarreira"),   QStringLiteral("ContaPrivada"),
                                      QStringLiteral("ContaInstituicao"), QStringLiteral("ContaCategoria"),
                                      QStringLiteral("ContaEscalao"),     QStringLiteral("ContaIndice")};

struct Interrupcao {
    QDate inicio;
    QDate fim;
};

// The period touches the interruption: covers it, lies inside it, or
// overlaps its first or last day.
bool toca(const Interrupcao& i, const QDate& ini, const QDate& fim)
{
    // Null dates meet no condition.
    if (!i.inicio.isValid() || !i.fim.isValid() || !ini.isValid() || !fim.isValid())
        return false;
    return (i.inicio <= ini && i.fim >= fim) || (i.inicio >= ini && i.fim <= fim) || (i.inicio <= ini && i.fim >= ini)
        || (i.inicio <= fim && i.fim >= fim);
}

}  // namespace

bool cFaltas::GetAntiguidade(const QString& empregado, qint32 tipo, const QString& inicio, const QString& fim, Currency& dias,
                             Currency& horas, Currency& minutos, qint16 funcPub, const QString& interrupcao, db::DbError* error)
{
    dias = horas = minutos = Currency();
    const auto fail = [&](const db::DbError& e) {
        dias = horas = minutos = Currency();
        if (error)
            *error = e;
        return false;
    };
    if (!m_config || !m_geral)
        return fail(absencesql::semLigacoes());
    QString nome;
    switch (tipo) {
    case 1:
        nome = QStringLiteral("Carreira");
        break;
    case 2:
        nome = QStringLiteral("Sobrevivencia");
        break;
    case 3:
        nome = QStringLiteral("Aposentacao");
        break;
    case 4:
        nome = QStringLiteral("CGA");
        break;
    default:
        return true;
    }
    const QString coluna = interrupcao.trimmed();
    if (!coluna.isEmpty()
        && (!kColunasInterrupcao.contains(coluna, Qt::CaseInsensitive)
            || !m_config->dialect().columnExists(*m_config, QStringLiteral("InterrupcaoContagens"), coluna)))
        return fail(db::DbError::other(-1, QStringLiteral("A coluna \"%1\" não é uma contagem de InterrupcaoContagens.").arg(coluna)));

    const db::Dialect& dialect = m_geral->dialect();
    db::Recordset carreiraRs = m_geral->query(
        QStringLiteral("SELECT Carreira FROM Empregados WHERE %1 ORDER BY NumRegisto LIMIT 1")
            .arg(dialect.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
        {empregado});
    if (!carreiraRs.ok())
        return fail(carreiraRs.error());
    const QString carreira = carreiraRs.eof() ? QString() : carreiraRs.field(0).toString();
    carreiraRs.close();

    const QVariant calc = GetConfiguraValue(QStringLiteral("CalcAntiguidade"));
    if (!calc.isValid())
        return fail(db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
    bool numero = false;
    const double calcAntiguidade = calc.toString().trimmed().toDouble(&numero);
    const QString periodo = (!numero || calcAntiguidade == 0)
        ? QStringLiteral(" AND MovRec.DataMov >= ? AND MovRec.DataMov <= ?")
        : QStringLiteral(" AND MovRec.DataIni >= ? AND MovRec.DataFim <= ?");

    // Interruptions of the employee's career that stop this count, read once.
    QList<Interrupcao> interrupcoes;
    if (!coluna.isEmpty()) {
        db::Recordset rs = m_config->query(QStringLiteral("SELECT DataInicial, DataFinal FROM InterrupcaoContagens WHERE %1 = 1 AND %2 "
                                                          "ORDER BY NumRegisto")
                                               .arg(coluna, m_config->dialect().textEquals(QStringLiteral("Carreira"), QStringLiteral("?"))),
                                           {carreira});
        if (!rs.ok())
            return fail(rs.error());
        for (; !rs.eof(); rs.moveNext())
            interrupcoes << Interrupcao{rs.field(0).toDate(), rs.field(1).toDate()};
    }

    const QString k = QStringLiteral("MovRec.Faltas_") + nome;
    Currency totais[3];
    const char* const unidades[] = {"D", "H", "M"};
    for (int u = 0; u < 3; ++u) {
        const QString sql =
            QStringLiteral("SELECT DISTINCT MovRec.NumeroMov, MovRec.Faltas_Codigo, %1Desconto AS Desconto, MovRec.DataIni, "
                           "MovRec.DataFim FROM MovRec INNER JOIN TovranaConfig.Faltas ON TovranaConfig.Faltas.Codigo = MovRec.Faltas_Codigo "
                           "WHERE %2 AND %1ContaAntiguidade = 1%3 AND COALESCE(MovRec.RegCadastro, 1) = 1 AND %1Unidade = ?%4")
                .arg(k, dialect.textEquals(QStringLiteral("MovRec.Empregado"), QStringLiteral("?")), periodo,
                     funcPub == 1 ? QStringLiteral(" AND TovranaConfig.Faltas.CGADescontaPub = 1") : QString());
        db::Recordset rs = m_geral->query(sql, {empregado, inicio, fim, QLatin1String(unidades[u])});
        if (!rs.ok())
            return fail(rs.error());
        for (; !rs.eof(); rs.moveNext()) {
            if (u == 0 && !interrupcoes.isEmpty()) {
                const QDate ini = db::Field::parseDate(rs.field(3).value());
                const QDate fimAusencia = db::Field::parseDate(rs.field(4).value());
                bool parada = false;
                for (const Interrupcao& i : interrupcoes)
                    parada = parada || toca(i, ini, fimAusencia);
                if (parada)
                    continue;
            }
            totais[u] += currencyOrZero(rs.field(2));
        }
    }
    const Currency& d = totais[0];
    const Currency& h = totais[1];
    const Currency& m = totais[2];
    dias = d + ConvertUnidades(h, QStringLiteral("H"), QStringLiteral("D")) + ConvertUnidades(m, QStringLiteral("M"), QStringLiteral("D"));
    horas = h + ConvertUnidades(m, QStringLiteral("M"), QStringLiteral("H")) + ConvertUnidades(d, QStringLiteral("D"), QStringLiteral("H"));
    minutos = m + ConvertUnidades(h, QStringLiteral("H"), QStringLiteral("M")) + ConvertUnidades(d, QStringLiteral("D"), QStringLiteral("M"));
    return true;
}
