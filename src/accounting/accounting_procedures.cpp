#include "accounting/accounting_procedures.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"

#include <QDateTime>
#include <mutex>
#include <optional>

namespace {

using db::DbError;
using db::ProcedureResult;

enum class Kind { Text, Amount, Small, Stamp };

// One parameter of an insert procedure and the column it fills; size is
// the declared length of a text (-1 unbounded). A parameter without a
// default must be given.
struct Param {
    const char* name;
    const char* column;
    Kind kind;
    int size;
    std::optional<int> defaultValue;
};

const Param kMovDiario[] = {
    {"@TipoTabela", "TipoTabela", Kind::Small, 0, {}},
    {"@Contacp", "Contacp", Kind::Text, 20, {}},
    {"@Contasp", "Contasp", Kind::Text, 20, {}},
    {"@numero", "Numero", Kind::Text, 12, {}},
    {"@descricao", "Descricao", Kind::Text, 40, {}},
    {"@valor", "Valor", Kind::Amount, 0, {}},
    {"@afecta", "Afecta", Kind::Text, 1, {}},
    {"@data", "Data", Kind::Text, 10, {}},
    {"@diario", "Diario", Kind::Text, 5, {}},
    {"@ccusto", "CCusto", Kind::Text, 3, {}},
    {"@codiva", "CodIva", Kind::Text, 4, {}},
    {"@valiva", "ValIva", Kind::Amount, 0, {}},
    {"@taxaiva", "TaxaIva", Kind::Amount, 0, {}},
    {"@valrecap", "ValRecap", Kind::Amount, 0, {}},
    {"@sinalrecap", "SinalRecap", Kind::Small, 0, {}},
    {"@sinal", "Sinal", Kind::Small, 0, {}},
    {"@integracao", "Integracao", Kind::Small, 0, {}},
    {"@dataintegracao", "DataIntegracao", Kind::Text, 10, {}},
    {"@reflete", "Reflete", Kind::Small, 0, {}},
    {"@ligacao", "Ligacao", Kind::Text, 25, {}},
    {"@utilizador", "Utilizador", Kind::Text, 128, {}},
    {"@datasys", "DataSys", Kind::Stamp, 0, {}},
    {"@ObservacaoGeral", "ObservacaoGeral", Kind::Text, -1, {}},
    {"@Contribuinte", "Contribuinte", Kind::Text, 15, {}},
    {"@ContaQueGerouIva", "ContaQueGerouIva", Kind::Text, 20, {}},
    {"@ChaveIntegracaoMovReq", "ChaveIntegracaoMovReq", Kind::Text, 80, {}},
};

// @TipoTabela is accepted and not stored; Contribuinte is always empty.
const Param kTempMovDiario[] = {
    {"@TipoTabela", nullptr, Kind::Small, 0, {}},
    {"@Contacp", "Contacp", Kind::Text, 20, {}},
    {"@Contasp", "Contasp", Kind::Text, 20, {}},
    {"@numero", "Numero", Kind::Text, 12, {}},
    {"@descricao", "Descricao", Kind::Text, 40, {}},
    {"@valor", "Valor", Kind::Amount, 0, 0},
    {"@afecta", "Afecta", Kind::Text, 1, {}},
    {"@data", "Data", Kind::Text, 10, {}},
    {"@diario", "Diario", Kind::Text, 5, {}},
    {"@ccusto", "CCusto", Kind::Text, 3, {}},
    {"@codiva", "CodIva", Kind::Text, 4, {}},
    {"@valiva", "ValIva", Kind::Amount, 0, 0},
    {"@taxaiva", "TaxaIva", Kind::Amount, 0, 0},
    {"@valrecap", "ValRecap", Kind::Amount, 0, 0},
    {"@sinalrecap", "SinalRecap", Kind::Small, 0, 0},
    {"@sinal", "Sinal", Kind::Small, 0, 1},
    {"@integracao", "Integracao", Kind::Small, 0, 0},
    {"@dataintegracao", "DataIntegracao", Kind::Text, 10, {}},
    {"@reflete", "Reflete", Kind::Small, 0, 0},
    {"@ligacao", "Ligacao", Kind::Text, 25, {}},
    {"@utilizador", "Utilizador", Kind::Text, 20, {}},
    {"@datasys", "DataSys", Kind::Stamp, 0, {}},
    {"@Empregado", "Empregado", Kind::Text, 5, {}},
    {"@NomeEmpregado", "NomeEmpregado", Kind::Text, 80, {}},
};

// The value of one parameter in the column's form; false with the error
// for a missing parameter, a text too long or a number out of range.
bool columnValue(const QString& procedure, const Param& p, const QVariantMap& params, QVariant* out, DbError* error)
{
    const QString name = QLatin1String(p.name);
    if (!params.contains(name)) {
        if (!p.defaultValue) {
            *error = DbError::other(201, QStringLiteral("O procedimento %1 espera o parâmetro %2, que não foi dado.")
                                             .arg(procedure, name));
            return false;
        }
        *out = p.kind == Kind::Amount ? toVariant(Currency::fromRaw(qint64(*p.defaultValue) * Currency::Scale))
                                      : QVariant(*p.defaultValue);
        return true;
    }
    const QVariant v = params.value(name);
    switch (p.kind) {
    case Kind::Text: {
        QString text;
        if (!db::textParam(params, name, p.size, &text, error))
            return false;
        // An empty text is stored as such, never as Null.
        *out = text.isNull() ? QStringLiteral("") : text;
        return true;
    }
    case Kind::Amount: {
        bool ok = true;
        const Currency c = currencyOrZero(v, &ok);
        if (!ok) {
            *error = DbError::other(8114, QStringLiteral("O parâmetro %1 não é um valor.").arg(name));
            return false;
        }
        *out = toVariant(c);
        return true;
    }
    case Kind::Small: {
        bool ok = v.isNull();
        const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
        if (!ok || n < -32768 || n > 32767) {
            *error = DbError::other(220, QStringLiteral("O parâmetro %1 não cabe num inteiro pequeno.").arg(name));
            return false;
        }
        *out = v.isNull() ? QVariant() : QVariant(int(n));
        return true;
    }
    case Kind::Stamp:
        *out = v.toDateTime().isValid() ? QVariant(v.toDateTime()) : QVariant();
        return true;
    }
    return false;
}

template <std::size_t N>
ProcedureResult insertRow(db::Connection& c, const QString& procedure, const QString& table, const Param (&spec)[N],
                          const QVariantMap& params, QStringList columns = {}, QVariantList values = {})
{
    for (const Param& p : spec) {
        QVariant v;
        DbError e;
        if (!columnValue(procedure, p, params, &v, &e))
            return ProcedureResult::failure(e);
        if (!p.column)
            continue;
        columns << QLatin1String(p.column);
        values << v;
    }
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // A savepoint inside the caller's transaction, else one of its own: the
    // key is handed back only for a row that stays.
    db::Transaction tx(c);
    if (!tx.active())
        return ProcedureResult::failure(c.lastError());
    c.clearError();
    const qint64 key = c.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(table, columns.join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", "))),
                                           values);
    if (key <= 0 || c.lastError())
        return ProcedureResult::failure(c.lastError() ? c.lastError()
                                                      : DbError::other(50000, QStringLiteral("A linha não foi escrita.")));
    if (!tx.commit())
        return ProcedureResult::failure(c.lastError());
    ProcedureResult r;
    r.returnValue = int(key);
    r.outputs.insert(QStringLiteral("@NumRegisto"), key);
    return r;
}

ProcedureResult insertMovDiario(db::Connection& c, const QVariantMap& p)
{
    ProcedureResult r = insertRow(c, QStringLiteral("InsertMovDiario"), QStringLiteral("MovDiario"), kMovDiario, p);
    r.returnValue = 0;  // the key travels in @NumRegisto only
    return r;
}

ProcedureResult insertTempMovDiario(db::Connection& c, const QVariantMap& p)
{
    ProcedureResult r = insertRow(c, QLatin1String(kTemporaryInsertMovDiarioProcedure),
                                  c.dialect().tempTableName(QStringLiteral("MovDiario")), kTempMovDiario, p,
                                  {QStringLiteral("Contribuinte")}, {QStringLiteral("")});
    r.outputs.clear();
    return r;
}

ProcedureResult checkReflex(db::Connection& c, const QVariantMap& p)
{
    QString conta;
    DbError e;
    if (!db::textParam(p, QStringLiteral("@ContaSP"), 20, &conta, &e))
        return ProcedureResult::failure(e);
    bool found = false;
    c.scalar(QStringLiteral("SELECT 1 FROM templatesreflexaoramos WHERE ")
                 + c.dialect().textEquals(QStringLiteral("contaprincipalsp"), QStringLiteral("?")) + c.dialect().limit(1),
             {conta}, &found);
    if (c.lastError())
        return ProcedureResult::failure(c.lastError());
    ProcedureResult r;
    r.returnValue = found ? 1 : 0;
    return r;
}

}  // namespace

void RegisterAccountingProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerProcedure(QStringLiteral("InsertMovDiario"), insertMovDiario);
        db::registerProcedure(QStringLiteral("CheckReflex"), checkReflex);
        db::registerProcedure(QLatin1String(kTemporaryInsertMovDiarioProcedure), insertTempMovDiario);
    });
}
