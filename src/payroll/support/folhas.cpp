#include "payroll/support/folhas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "platform/db/procedures.h"
#include "common/db/connections.h"

#include <QDate>
#include <QDateTime>

namespace {

constexpr int kObservacoesMax = 50;

void keepError(const db::DbError& e)
{
    gSession().LastErrNumber = e.number;
    gSession().LastErrDescription = e.description;
}

QString padded(qint64 n, qint16 width) { return gEDiv().Zerar(QString::number(n), width); }

// --- procedure parameters: checked against the sizes the procedures declare ---

struct Params {
    const QVariantMap& p;
    db::DbError error;

    bool text(const char* name, int maxLength, QString* out)
    {
        return error.isError() ? false : db::textParam(p, QLatin1String(name), maxLength, out, &error);
    }
    bool integer(const char* name, qint64 lo, qint64 hi, qint64* out)
    {
        if (error.isError())
            return false;
        const QVariant v = p.value(QLatin1String(name));
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok || n < lo || n > hi) {
            error = db::DbError::other(8114, QStringLiteral("Valor inválido no parâmetro %1.").arg(QLatin1String(name)));
            return false;
        }
        *out = n;
        return true;
    }
    bool smallint(const char* name, qint64* out) { return integer(name, -32768, 32767, out); }
    bool tinyint(const char* name, qint64* out) { return integer(name, 0, 255, out); }
    bool int32(const char* name, qint64* out) { return integer(name, INT32_MIN, INT32_MAX, out); }
    // A date given as text: empty is no date; anything else must be one.
    bool date(const char* name, QVariant* out)
    {
        QString t;
        if (!text(name, 10, &t))
            return false;
        if (t.trimmed().isEmpty()) {
            *out = QVariant();
            return true;
        }
        const QDate d = QDate::fromString(t.trimmed(), Qt::ISODate);
        if (!d.isValid()) {
            error = db::DbError::other(241, QStringLiteral("Data inválida no parâmetro %1: %2").arg(QLatin1String(name), t));
            return false;
        }
        *out = d;
        return true;
    }
};

// VerEmpregadoFolha: 1 when the employee has a movement line of the year
// and month on the sheet of that number, type and model, else 0.
db::ProcedureResult verEmpregadoFolha(db::Connection& c, const QVariantMap& p)
{
    Params in{p, {}};
    QString ano, empregado, modelo;
    qint64 mes = 0, numero = 0, tipo = 0;
    in.text("@Ano", 4, &ano);
    in.int32("@Mes", &mes);
    in.text("@Empregado", 5, &empregado);
    in.integer("@Folha_Numero", -999999999999999999LL, 999999999999999999LL, &numero);
    in.text("@Folha_Modelo", 4, &modelo);
    in.int32("@Folha_Tipo", &tipo);
    if (in.error)
        return db::ProcedureResult::failure(in.error);
    const db::Dialect& d = c.dialect();
    bool found = false;
    c.scalar(QStringLiteral("SELECT 1 FROM MovRec WHERE ") + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                 + QStringLiteral(" AND Ano = ? AND Mes = ? AND Folha_Numero = ? AND Folha_Tipo = ? AND ")
                 + d.textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?")) + d.limit(1),
             {empregado, ano, mes, numero, tipo, modelo}, &found);
    if (c.lastError())
        return db::ProcedureResult::failure(c.lastError());
    db::ProcedureResult r;
    r.returnValue = found ? 1 : 0;
    return r;
}

// InsertMovRec_Folhas: one MovRec_Folhas row with every value in the column
// of its name; the return value is the row's key.
db::ProcedureResult insertMovRecFolhas(db::Connection& c, const QVariantMap& p)
{
    Params in{p, {}};
    QStringList columns;
    QVariantList values;
    auto text = [&](const char* param, int size, const char* column) {
        QString v;
        if (in.text(param, size, &v)) {
            columns << QLatin1String(column);
            values << v;
        }
    };
    auto number = [&](const char* param, bool (Params::*check)(const char*, qint64*), const char* column) {
        qint64 v = 0;
        if ((in.*check)(param, &v)) {
            columns << QLatin1String(column);
            values << v;
        }
    };
    auto date = [&](const char* param, const char* column) {
        QVariant v;
        if (in.date(param, &v)) {
            columns << QLatin1String(column);
            values << v;
        }
    };
    qint64 numero = 0;
    if (in.integer("@Numero", -999999999999999999LL, 999999999999999999LL, &numero)) {
        columns << QStringLiteral("Folha_Numero");
        values << numero;
    }
    text("@Ano", 4, "Ano");
    number("@Mes", &Params::smallint, "Mes");
    number("@Tipo", &Params::smallint, "Folha_Tipo");
    date("@DataEmissao", "Folha_DataEmissao");
    date("@DataConferencia", "Folha_DataConferencia");
    text("@NumAutorizacao", 10, "Folha_NumAutorizacao");
    text("@ObsContraCapa", (1 << 30) - 1, "Folha_ObsContraCapa");
    number("@IndiceColuna", &Params::int32, "Folha_IndiceColuna");
    text("@TipoColuna", 2, "Folha_TipoColuna");
    text("@TrataColuna", 2, "Folha_TrataColuna");
    number("@AfectaTotalColuna", &Params::smallint, "Folha_AfectaTotalColuna");
    number("@ImpTotalizadorColuna", &Params::smallint, "Folha_ImpTotalizadorColuna");
    text("@TrataAdicColuna", 50, "Folha_TrataAdicColuna");
    text("@Utilizador", 20, "Utilizador");
    if (!in.error) {
        const std::optional<Currency> largura = currencyFromDb(p.value(QStringLiteral("@ComprimentoColuna")));
        if (!largura)
            in.error = db::DbError::other(8114, QStringLiteral("Valor inválido no parâmetro @ComprimentoColuna."));
        columns << QStringLiteral("Folha_ComprimentoColuna");
        values << toVariant(largura.value_or(Currency()));
    }
    text("@DescricaoColuna", -1, "Folha_DescricaoColuna");
    text("@Modelo", 4, "Folha_Modelo");
    text("@ModeloDesc", 40, "Folha_ModeloDesc");
    text("@DescOrient", 1, "Folha_DescOrient");
    number("@DescSize", &Params::int32, "Folha_DescSize");
    text("@AcumRemune", 2, "AcumRemune");
    for (const char* side : {"Empregado", "Empresa"}) {
        for (const char* piece : {"Capitulo", "Divisao", "SubDivisao", "Codigo", "Alinea", "AlOrganica"}) {
            const QByteArray name = QByteArray(piece) + side;
            text(("@" + name).constData(), qstrcmp(piece, "Codigo") == 0 ? 6 : 2, name.constData());
        }
    }
    number("@AcumulaDescEmpregado", &Params::smallint, "AcumulaDescEmpregado");
    number("@AcumulaDescEmpresa", &Params::smallint, "AcumulaDescEmpresa");
    number("@TipoCalculoEntidade", &Params::smallint, "TipoCalculoEntidade");
    text("@AcumFaltas", 2, "AcumFaltas");
    number("@TipoCalculoFaltas", &Params::smallint, "TipoCalculoFaltas");
    text("@CenCustoEmpregado", 5, "CenCustoEmpregado");
    text("@CenCustoEmpresa", 5, "CenCustoEmpresa");
    number("@DestaquesInstituicao", &Params::tinyint, "DestaquesInstituicao");
    number("@TipoCalculoRemDoenca", &Params::tinyint, "TipoCalculoRemDoenca");
    number("@TipoCalculoRemune", &Params::tinyint, "TipoCalculoRemune");
    number("@GuiaReceitaTipo", &Params::tinyint, "GuiaReceitaTipo");
    if (in.error)
        return db::ProcedureResult::failure(in.error);
    columns << QStringLiteral("DataSys");
    values << QDateTime::currentDateTime();
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const qint64 id = c.insertReturningId(
        QStringLiteral("INSERT INTO MovRec_Folhas (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks), values);
    if (c.lastError())
        return db::ProcedureResult::failure(c.lastError());
    if (id <= 0 || id > INT32_MAX)
        return db::ProcedureResult::failure(db::DbError::other(8115, QStringLiteral("A chave da coluna da folha não cabe no resultado.")));
    db::ProcedureResult r;
    r.returnValue = int(id);
    return r;
}

QVariantMap columnParams(const MovRecFolhaColuna& k)
{
    return {
        {QStringLiteral("@Numero"), k.Numero},
        {QStringLiteral("@Ano"), k.Ano},
        {QStringLiteral("@Mes"), k.Mes},
        {QStringLiteral("@Tipo"), k.Tipo},
        {QStringLiteral("@DataEmissao"), k.DataEmissao},
        {QStringLiteral("@DataConferencia"), k.DataConferencia},
        {QStringLiteral("@NumAutorizacao"), k.NumAutorizacao},
        {QStringLiteral("@ObsContraCapa"), k.ObsContraCapa},
        {QStringLiteral("@IndiceColuna"), k.IndiceColuna},
        {QStringLiteral("@TipoColuna"), k.TipoColuna},
        {QStringLiteral("@TrataColuna"), k.TrataColuna},
        {QStringLiteral("@AfectaTotalColuna"), k.AfectaTotalColuna},
        {QStringLiteral("@ImpTotalizadorColuna"), k.ImpTotalizadorColuna},
        {QStringLiteral("@TrataAdicColuna"), k.TrataAdicColuna},
        {QStringLiteral("@Utilizador"), gSession().UserLogin},
        {QStringLiteral("@ComprimentoColuna"), toVariant(k.ComprimentoColuna)},
        {QStringLiteral("@DescricaoColuna"), k.DescricaoColuna},
        {QStringLiteral("@Modelo"), k.Modelo},
        {QStringLiteral("@ModeloDesc"), k.ModeloDesc},
        {QStringLiteral("@DescOrient"), k.DescOrient},
        {QStringLiteral("@DescSize"), k.DescSize},
        {QStringLiteral("@AcumRemune"), k.AcumRemune},
        {QStringLiteral("@CapituloEmpregado"), k.CapituloEmpregado},
        {QStringLiteral("@DivisaoEmpregado"), k.DivisaoEmpregado},
        {QStringLiteral("@SubDivisaoEmpregado"), k.SubDivisaoEmpregado},
        {QStringLiteral("@CodigoEmpregado"), k.CodigoEmpregado},
        {QStringLiteral("@AlineaEmpregado"), k.AlineaEmpregado},
        {QStringLiteral("@AlOrganicaEmpregado"), k.AlOrganicaEmpregado},
        {QStringLiteral("@CapituloEmpresa"), k.CapituloEmpresa},
        {QStringLiteral("@DivisaoEmpresa"), k.DivisaoEmpresa},
        {QStringLiteral("@SubDivisaoEmpresa"), k.SubDivisaoEmpresa},
        {QStringLiteral("@CodigoEmpresa"), k.CodigoEmpresa},
        {QStringLiteral("@AlineaEmpresa"), k.AlineaEmpresa},
        {QStringLiteral("@AlOrganicaEmpresa"), k.AlOrganicaEmpresa},
        {QStringLiteral("@AcumulaDescEmpregado"), k.AcumulaDescEmpregado},
        {QStringLiteral("@AcumulaDescEmpresa"), k.AcumulaDescEmpresa},
        {QStringLiteral("@TipoCalculoEntidade"), k.TipoCalculoEntidade},
        {QStringLiteral("@AcumFaltas"), k.AcumFaltas},
        {QStringLiteral("@TipoCalculoFaltas"), k.TipoCalculoFaltas},
        {QStringLiteral("@CenCustoEmpregado"), k.CenCustoEmpregado},
        {QStringLiteral("@CenCustoEmpresa"), k.CenCustoEmpresa},
        {QStringLiteral("@DestaquesInstituicao"), k.DestaquesInstituicao},
        {QStringLiteral("@TipoCalculoRemDoenca"), k.TipoCalculoRemDoenca},
        {QStringLiteral("@TipoCalculoRemune"), k.TipoCalculoRemune},
        {QStringLiteral("@GuiaReceitaTipo"), k.GuiaReceitaTipo},
    };
}

// What the start-up registered stays (a test may stand in for a procedure).
void ensureProcedures()
{
    if (!db::hasProcedure(QStringLiteral("VerEmpregadoFolha")) || !db::hasProcedure(QStringLiteral("InsertMovRec_Folhas")))
        RegisterFolhasProcedures();
}

}  // namespace

void RegisterFolhasProcedures()
{
    db::registerProcedure(QStringLiteral("VerEmpregadoFolha"), verEmpregadoFolha);
    db::registerProcedure(QStringLiteral("InsertMovRec_Folhas"), insertMovRecFolhas);
}

QString GetFolhaChave(const QString& ano, qint16 mes, qint32 numero, qint32 tipo, const QString& modelo)
{
    return ano + padded(mes, 2) + padded(numero, 18) + padded(tipo, 2) + modelo;
}

bool InsertSelFolhas(db::Connection& conn, const QString& ano, qint16 mes, qint32 tipo, qint32 numero,
                     const QString& modelo, const QString& modeloDesc, const QString& contribuinte,
                     const QString& observacoes, const QString& dataEmissao, const QString& dataIntegracao)
{
    const QString obs = observacoes.left(kObservacoesMax);
    const QString chave = GetFolhaChave(ano, mes, numero, tipo, modelo);
    if (!conn.execute(QStringLiteral("INSERT INTO SelFolhas (Ano, Mes, Folha_Tipo, Folha_Numero, Folha_ModeloCOD, "
                                     "Folha_ModeloDesc, Contribuinte, Observacoes, FolhaChave, Folha_DataEmissao, "
                                     "DataIntegracao, Ano_Mes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {ano, mes, tipo, numero, modelo, modeloDesc, contribuinte, obs, chave, dataEmissao,
                       dataIntegracao, ano + padded(mes, 2)})) {
        keepError(conn.lastError());
        return false;
    }
    return true;
}

bool UpdateSelFolhas(db::Connection& conn, const QString& chave, const QString& dataEmissao,
                     const QString& observacoes)
{
    if (!conn.execute(QStringLiteral("UPDATE SelFolhas SET Folha_DataEmissao = ?, Observacoes = ? WHERE FolhaChave = ?"),
                      {dataEmissao, observacoes.left(kObservacoesMax), chave})) {
        keepError(conn.lastError());
        return false;
    }
    return true;
}

bool CheckEmpregadoFolha(db::Connection& conn, const QString& empregado, const QString& ano, qint16 mes,
                         qint32 numero, qint32 tipo, const QString& modelo, db::DbError* error)
{
    ensureProcedures();
    const db::ProcedureResult r = db::callProcedure(conn, QStringLiteral("VerEmpregadoFolha"),
                                                    {{QStringLiteral("@Ano"), ano},
                                                     {QStringLiteral("@Mes"), mes},
                                                     {QStringLiteral("@Empregado"), empregado},
                                                     {QStringLiteral("@Folha_Numero"), numero},
                                                     {QStringLiteral("@Folha_Modelo"), modelo},
                                                     {QStringLiteral("@Folha_Tipo"), tipo}});
    if (!r.ok) {
        UserPrompt::current().message(r.error.text(), QString(), UserPrompt::Icon::Critical);
        if (error)
            *error = r.error;
        return false;
    }
    // Answers beyond 16 bits are as wrong as 2: IntToBool shows its message.
    return gEDiv().IntToBool(qint16(qBound(-32768, r.returnValue, 32767)));
}

qint32 InsertMovRecFolha(db::Connection& conn, const MovRecFolhaColuna& coluna, db::DbError* error)
{
    ensureProcedures();
    const db::ProcedureResult r = db::callProcedure(conn, QStringLiteral("InsertMovRec_Folhas"), columnParams(coluna));
    if (!r.ok) {
        if (error)
            *error = r.error;
        return 0;
    }
    return r.returnValue;
}

bool SaveHistLiquidosFolha(db::Connection& conn, qint32 numero, qint32 tipo, const QString& modelo,
                           const QString& empregado, qint16 mes, const QString& ano, Currency liquido,
                           std::optional<Currency> adiantado, std::optional<Currency> irsHorasExtra,
                           db::DbError* error)
{
    if (empregado.trimmed().isEmpty())
        return true;
    const db::Dialect& d = conn.dialect();
    const QString where = QStringLiteral(" WHERE NumRegisto > 0 AND Folha_numero = ? AND Folha_Tipo = ? AND ")
                          + d.textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?")) + QStringLiteral(" AND ")
                          + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                          + QStringLiteral(" AND Mes = ? AND Ano = ?");
    const QVariantList key{numero, tipo, modelo, empregado, mes, ano};

    QString set = QStringLiteral("ValorLiquido = ?");
    QVariantList values{toVariant(liquido)};
    if (adiantado) {
        set += QStringLiteral(", ValorAdiantadoAJCusto = ?");
        values << toVariant(*adiantado);
    }
    if (irsHorasExtra) {
        set += QStringLiteral(", ValorIRSHorasExtra = ?");
        values << toVariant(*irsHorasExtra);
    }
    qint64 updated = 0;
    if (!conn.execute(QStringLiteral("UPDATE HistLiquidosFolha SET ") + set + where, values + key, &updated))
        return db::fail(error, conn.lastError());
    if (updated > 0 || liquido == Currency())
        return true;
    if (!conn.execute(QStringLiteral("INSERT INTO HistLiquidosFolha (Folha_numero, Folha_Tipo, Folha_ModeloCOD, Empregado, "
                                     "Mes, Ano, ValorLiquido, ValorAdiantadoAJCusto, ValorIRSHorasExtra, FolhaChave) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {numero, tipo, modelo, empregado, mes, ano, toVariant(liquido),
                       adiantado ? toVariant(*adiantado) : QVariant(), irsHorasExtra ? toVariant(*irsHorasExtra) : QVariant(),
                       GetFolhaChave(ano, mes, numero, tipo, modelo)}))
        return db::fail(error, conn.lastError());
    return true;
}

bool SaveHistLiquidosFolha(qint32 numero, qint32 tipo, const QString& modelo, const QString& empregado, qint16 mes,
                           const QString& ano, Currency liquido, std::optional<Currency> adiantado,
                           std::optional<Currency> irsHorasExtra, db::DbError* error)
{
    if (empregado.trimmed().isEmpty())
        return true;
    db::Connection conn;
    if (!OpenEmpresaConnection(conn)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return db::fail(error, db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
    }
    return SaveHistLiquidosFolha(conn, numero, tipo, modelo, empregado, mes, ano, liquido, adiantado, irsHorasExtra,
                                 error);
}

db::Filter BuildWhereNumeroMovFolha(db::Connection& conn, const QString& ano, qint16 mes, qint32 numero, qint32 tipo,
                                    const QString& modelo, db::DbError* error)
{
    QString sql = QStringLiteral("SELECT DISTINCT NumeroMov FROM MovRec WHERE Ano = ? AND Mes = ? AND Folha_Numero = ? "
                                 "AND Folha_Tipo = ? AND NumeroMov IS NOT NULL");
    QVariantList params{ano, mes, numero, tipo};
    if (!modelo.isEmpty()) {
        sql += QStringLiteral(" AND ") + conn.dialect().textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?"));
        params << modelo;
    }
    db::Recordset rs = conn.query(sql + QStringLiteral(" ORDER BY NumeroMov"), params);
    db::Filter movimentos(db::Filter::Join::Any);
    if (!rs.ok()) {
        db::fail(error, rs.error());
        return movimentos;
    }
    for (; !rs.eof(); rs.moveNext())
        movimentos.where(QStringLiteral("MovRec.NumeroMov"), db::Filter::Op::Equal, rs.field(0).toLongLong());
    if (!rs.ok()) {
        db::fail(error, rs.error());
        return db::Filter(db::Filter::Join::Any);
    }
    return movimentos;
}
