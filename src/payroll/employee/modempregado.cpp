#include "payroll/employee/modempregado.h"

#include "common/db/connections.h"
#include "common/numbers/currency_db.h"
#include "common/processing_progress.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <QDateTime>

#include <stdexcept>

namespace {

constexpr int kProvHorasExtra = 1;
constexpr int kProvCadastro = 13;

// Adds a column of every row in Currency; false on a failed read or a value
// that is not a number.
bool sumColumn(db::Connection& conn, const QString& sql, const QVariantList& params, Currency* total, db::DbError* error)
{
    db::Recordset rs = conn.query(sql, params);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        bool ok = true;
        const Currency v = currencyOrZero(rs.field(0), &ok);
        if (!ok)
            return db::fail(error, QStringLiteral("Valor inválido em ") + rs.fieldName(0));
        *total += v;
    }
    if (!rs.ok())
        return db::fail(error, rs.error());
    return true;
}

Currency failed(db::DbError* error, const db::DbError& e)
{
    db::fail(error, e);
    return Currency();
}

}  // namespace

Currency ValorVencimentoBaseFicha(db::Connection& conn, const QString& empregado, const QString& dataIni,
                                  const QString& dataFim, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    db::Recordset rs = conn.query(
        QStringLiteral("SELECT er.Valor, er.TipoVal, er.TipoQuantidade, er.Quantidade, e.NumDiasTrabalhoMensal "
                       "FROM EmpregadoRemuneracoes er "
                       "INNER JOIN TovranaConfig.Remuneracoes r ON r.Codigo = er.Remuneracao "
                       "INNER JOIN Empregados e ON e.Codigo = er.Empregado WHERE ")
            + d.textEquals(QStringLiteral("er.Empregado"), QStringLiteral("?")) + QStringLiteral(" AND ")
            + d.textEquals(QStringLiteral("er.TipoRemune"), QStringLiteral("'VE'")) + QStringLiteral(" AND ")
            + d.textEquals(QStringLiteral("r.TrataRemune"), QStringLiteral("'00'"))
            + QStringLiteral(" ORDER BY er.NumRegisto"),
        {empregado});
    Currency total;
    std::optional<qint16> diasUteis;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const Currency valor = currencyOrZero(rs.field(0));
        const qint16 tipoVal = rs.field(1).toSmallInt().value_or(0);
        if (tipoVal == 0) {
            total += valor;
            continue;
        }
        switch (rs.field(2).toSmallInt().value_or(-1)) {
        case 0:
            if (!diasUteis)
                diasUteis = GetNumDiasUteis(empregado, dataIni, dataFim, QString());
            total += valor * *diasUteis;
            break;
        case 1:
            total += valor * currencyOrZero(rs.field(4));
            break;
        case 2:
            total += valor * currencyOrZero(rs.field(3));
            break;
        default:
            break;
        }
    }
    if (!rs.ok())
        return failed(error, rs.error());
    return total;
}

Currency GetHorasExValVencimento(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                                 qint16& indice, qint16& incluiRectroactivos, qint16 tipoCalculo, db::DbError* error)
{
    const db::Dialect& d = conn.dialect();
    const QString doEmpregado = d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    const QString linhaR = d.textEquals(QStringLiteral("IDRemunDesconto"), QStringLiteral("'R'"));
    const QString trata = d.textEquals(QStringLiteral("TrataRemunDesconto"), QStringLiteral("?"));
    Currency result;

    if (tipoCalculo == 1) {
        QString y = ano;
        qint32 m = mes;
        if (indice != 0) {
            bool found = false;
            const QVariant proprio = conn.scalar(QStringLiteral("SELECT Indice FROM Empregados WHERE ")
                                                     + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")),
                                                 {empregado}, &found);
            if (conn.lastError())
                return failed(error, conn.lastError());
            if (!found || proprio.isNull() || proprio.toInt() != indice) {
                db::Recordset rs = conn.query(
                    QStringLiteral("SELECT Ano, Mes FROM MovRec WHERE IndiceEmpregado = ? AND Proveniencia = ? AND ")
                        + linhaR + QStringLiteral(" AND ") + trata + QStringLiteral(" AND ") + doEmpregado
                        + QStringLiteral(" ORDER BY Ano DESC, Mes DESC, NumRegisto DESC") + d.limit(1),
                    {indice, kProvCadastro, QStringLiteral("00"), empregado});
                if (!rs.ok())
                    return failed(error, rs.error());
                if (!rs.eof()) {
                    y = rs.field(0).toString();
                    m = rs.field(1).toInt();
                }
            }
        }
        if (!sumColumn(conn,
                       QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE ") + linhaR + QStringLiteral(" AND ") + trata
                           + QStringLiteral(" AND ") + doEmpregado
                           + QStringLiteral(" AND Proveniencia = ? AND Ano = ? AND Mes = ? ORDER BY NumRegisto"),
                       {QStringLiteral("00"), empregado, kProvCadastro, y, m}, &result, error))
            return Currency();
        if (incluiRectroactivos != 0
            && !sumColumn(conn,
                          QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE ") + linhaR + QStringLiteral(" AND ")
                              + trata + QStringLiteral(" AND ") + doEmpregado
                              + QStringLiteral(" AND AnoRefere = ? AND MesRefere = ? ORDER BY NumRegisto"),
                          {QStringLiteral("50"), empregado, ano, mes}, &result, error))
            return Currency();
        return result;
    }

    if (tipoCalculo != 2 && tipoCalculo != 3)
        return Currency();
    QString dataIni, dataFim;
    if (!GetDataIniFimMes(ano, QString::number(mes), dataIni, dataFim))
        return failed(error, db::DbError::other(13, QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(ano).arg(mes)));
    if (tipoCalculo == 2)
        return ValorVencimentoBaseFicha(conn, empregado, dataIni, dataFim, error);

    db::Recordset rs = conn.query(QStringLiteral("SELECT HorasEx_ValVencimento FROM MovRec WHERE ") + doEmpregado
                                      + QStringLiteral(" AND DataOcorre >= ? AND DataOcorre <= ? AND Proveniencia = ? "
                                                       "AND COALESCE(HorasEx_ValVencimento, 0) <> 0 ORDER BY NumRegisto")
                                      + d.limit(1),
                                  {empregado, dataIni, dataFim, kProvHorasExtra});
    if (!rs.ok())
        return failed(error, rs.error());
    if (!rs.eof())
        result = currencyOrZero(rs.field(0));
    if (result == Currency()) {
        const QVariant v = conn.scalar(QStringLiteral("SELECT HExtraValorCalculo FROM Empregados WHERE ")
                                           + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")),
                                       {empregado});
        if (conn.lastError())
            return failed(error, conn.lastError());
        result = currencyOrZero(v);
    }
    return result;
}

const QStringList& ColunasEmpregadoRetencoes()
{
    static const QStringList c{"EmpregadoInstituicao", "Empregado", "Mes", "Ano", "GrupoDesconto", "Desconto",
                               "Retem", "Percentagem", "Valor", "Dinamico", "DataSys", "Utilizador", "Rectificado"};
    return c;
}

namespace {

// RetencoesDoMes; with fichaExiste, no rows at all unless the employee has a
// record in Empregados.
bool retencoesDoMes(db::Connection& conn, const QString& tabela, const QString& empregado, const QString& mes,
                    const QString& ano, RetencoesMes& out, db::DbError* error, bool fichaExiste)
{
    out = RetencoesMes{};
    const db::Dialect& d = conn.dialect();
    const qint32 y = ano.trimmed().toInt();
    const qint32 m = mes.trimmed().toInt();
    QVariantList params{empregado};
    QString ficha;
    if (fichaExiste) {
        ficha = QStringLiteral(" AND EXISTS (SELECT 1 FROM Empregados WHERE NumRegisto > 0 AND ")
                + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?")) + QLatin1Char(')');
        params << empregado;
    }
    db::Recordset rs = conn.query(QStringLiteral("SELECT Ano, Mes, EmpregadoInstituicao, Empregado, GrupoDesconto, "
                                                 "Desconto, Retem, Percentagem, Valor, Dinamico FROM ")
                                      + tabela + QStringLiteral(" WHERE ")
                                      + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?")) + ficha
                                      + QStringLiteral(" ORDER BY NumRegisto"),
                                  params);
    struct Anterior {
        qint32 ano = 0;
        qint32 mes = 0;
        QVariantList valores;
    };
    QList<Anterior> anteriores;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        Anterior r;
        r.ano = rs.field(0).toString().trimmed().toInt();
        r.mes = rs.field(1).toString().trimmed().toInt();
        if (r.ano > y || (r.ano == y && r.mes > m))
            continue;
        for (int i = 2; i < 10; ++i)
            r.valores << rs.field(i).value();
        if (r.ano == y && r.mes == m) {
            if (!out.doMes)
                out.linhas.clear();
            out.doMes = true;
            out.linhas << r.valores;
        } else if (!out.doMes) {
            anteriores << r;
        }
    }
    if (!rs.ok()) {
        out = RetencoesMes{};
        return db::fail(error, rs.error());
    }
    if (out.doMes)
        return true;
    qint32 ay = 0, am = 0;
    for (const Anterior& r : anteriores)
        if (r.ano > ay || (r.ano == ay && r.mes > am)) {
            ay = r.ano;
            am = r.mes;
        }
    for (const Anterior& r : anteriores)
        if (r.ano == ay && r.mes == am)
            out.linhas << r.valores;
    return true;
}

}  // namespace

bool RetencoesDoMes(db::Connection& conn, const QString& tabela, const QString& empregado, const QString& mes,
                    const QString& ano, RetencoesMes& out, db::DbError* error)
{
    return retencoesDoMes(conn, tabela, empregado, mes, ano, out, error, false);
}

namespace {

bool copiaEmpregado(db::Connection& conn, const QString& tabela, const QString& c, const QString& mes,
                    const QString& ano, db::DbError* error, bool fichaExiste = false)
{
    RetencoesMes r;
    if (!retencoesDoMes(conn, tabela, c, mes, ano, r, error, fichaExiste))
        return false;
    if (r.doMes || r.linhas.isEmpty())
        return true;
    db::Transaction tx(conn);
    if (!tx.active())
        return db::fail(error, conn.lastError());
    const QDateTime agora = QDateTime::currentDateTime();
    for (const QVariantList& valores : r.linhas) {
        QVariantList p = valores;
        p << mes << ano << agora << gSession().UserLogin << 1;
        if (!conn.execute(QStringLiteral("INSERT INTO ") + tabela
                              + QStringLiteral(" (EmpregadoInstituicao, Empregado, GrupoDesconto, Desconto, Retem, "
                                               "Percentagem, Valor, Dinamico, Mes, Ano, DataSys, Utilizador, "
                                               "Rectificado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          p))
            return db::fail(error, conn.lastError());
    }
    if (!tx.commit())
        return db::fail(error, conn.lastError());
    return true;
}

}  // namespace

bool CopyEmpregadoRetencoes(db::Connection& conn, const QString& mes, const QString& ano, const QString& empregado,
                            const QString& tabela, db::DbError* error)
{
    const SessionValues& s = gSession();
    const QString m = mes.isEmpty() ? s.MesTrabalho : mes;
    const QString y = ano.isEmpty() ? s.AnoTrabalho : ano;
    const bool copia = tabela.compare(QLatin1String("tmp_EmpregadoRetencoes"), Qt::CaseInsensitive) == 0;
    if (!copia && tabela.compare(QLatin1String("EmpregadoRetencoes"), Qt::CaseInsensitive) != 0)
        return db::fail(error, db::DbError::other(13, QStringLiteral("Tabela de retenções inválida: ") + tabela));
    const db::Dialect& d = conn.dialect();
    // A read-only company keeps its stored rows; its runs carry into their copies.
    if (!copia && d.isReadOnly(conn, conn.databaseName()))
        return true;

    // One employee: his rows are read only when he has a record, in the same
    // statement (records of the same code would all read the same rows).
    if (!empregado.trimmed().isEmpty())
        return copiaEmpregado(conn, tabela, empregado, m, y, error, true);
    QString sql = QStringLiteral("SELECT Codigo FROM Empregados WHERE NumRegisto > 0");
    QVariantList params;
    db::Recordset rs = conn.query(sql + QStringLiteral(" ORDER BY Codigo, NumRegisto"), params);
    QStringList codigos;
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        codigos << rs.field(0).toString();
    if (!rs.ok())
        return db::fail(error, rs.error());
    if (codigos.isEmpty())
        return true;
    const bool todos = empregado.trimmed().isEmpty();
    ProcessingProgress& progress = ProcessingProgress::current();
    if (todos)
        progress.ShowForm(0, qint32(codigos.size()));
    bool ok = true;
    for (qint32 i = 0; i < codigos.size() && ok; ++i) {
        const QString& c = codigos.at(i);
        if (todos)
            progress.SetValor(i + 1, QStringLiteral("Processando Empregado (") + c + QStringLiteral(") ") + m
                                         + QStringLiteral("/") + y);
        ok = copiaEmpregado(conn, tabela, c, m, y, error);
    }
    if (todos)
        progress.UnloadForm();
    return ok;
}

bool FindPerRemuneComplementar(qint32 indice, Currency& perc, const QString& nivelRem, const QString& empregado)
{
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    const auto band = [&](const QString& de, const QString& ate, const QVariant& v) {
        bool found = false;
        const QVariant p = config.scalar(QStringLiteral("SELECT Perc FROM RemuneComplementar WHERE ") + de
                                             + QStringLiteral(" <= ? AND ") + ate
                                             + QStringLiteral(" >= ? ORDER BY NumRegisto") + config.dialect().limit(1),
                                         {v, v}, &found);
        if (found && !config.lastError())
            perc = currencyOrZero(p);
        return found && !config.lastError();
    };
    if (nivelRem.trimmed().isEmpty()) {
        if (band(QStringLiteral("IndiceIni"), QStringLiteral("IndiceFim"), indice))
            return true;
        perc = Currency();
        return false;
    }
    const QString t = nivelRem.trimmed();
    qsizetype i = t.size();
    while (i > 0 && t.at(i - 1).isDigit())
        --i;
    bool fits = false;
    qint32 n = t.mid(i).toInt(&fits);
    if (!fits)
        n = 0;
    if (band(QStringLiteral("NivelRemIni"), QStringLiteral("NivelRemFim"), n))
        return true;
    perc = Currency();
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    QString ini, fim;
    GetDataIniFimMes(QString(), QString(), ini, fim);
    db::DbError e;
    const Currency base = ValorVencimentoBaseFicha(company, empregado, ini, fim, &e);
    if (e.isError())
        return false;
    if (band(QStringLiteral("ValRemIni"), QStringLiteral("ValRemFim"), toVariant(base)))
        return true;
    perc = Currency();
    return false;
}

QString GetProcessamentosEmpregado(const QString& ano, qint16 mes, const QString& empregado,
                                   const QString& processamentos, const QString& quadro, const QString& estabelec,
                                   const QString& departamento, const QString& seccao)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return QString();
    }
    const db::Dialect& d = c.dialect();
    QString sql = QStringLiteral("SELECT NumRegisto FROM MovRec WHERE Ano = ? AND Mes = ? AND ")
                  + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    QVariantList base{ano, qint32(mes), empregado};
    const std::pair<const char*, QString> filtros[] = {
        {"Quadro", quadro}, {"Estabelec", estabelec}, {"Departamento", departamento}, {"Seccao", seccao}};
    for (const auto& [col, v] : filtros)
        if (!v.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND ") + d.textEquals(QLatin1String(col), QStringLiteral("?"));
            base << v;
        }
    sql += QStringLiteral(" AND Processamento_Numero = ? ORDER BY NumRegisto") + d.limit(1);
    QString result;
    for (const QString& item : processamentos.split(u';')) {
        if (item.trimmed().isEmpty())
            continue;
        QVariantList p = base;
        p << item.trimmed().toInt();
        bool found = false;
        c.scalar(sql, p, &found);
        if (found)
            result += item + QStringLiteral(";");
    }
    return result;
}
