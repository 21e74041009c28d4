#include "accounting/journalline.h"

#include "common/ediv.h"
#include "common/lists/code_fields.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "session/database/csql_support.h"

QVariantMap JournalLineParams(const JournalLine& l)
{
    const qint16 casas = gSession().CasasDecVal;
    return {
        {QStringLiteral("@TipoTabela"), l.TipoTabela},
        {QStringLiteral("@Contacp"), l.Conta},
        {QStringLiteral("@Contasp"), RemovePontos(l.Conta)},
        {QStringLiteral("@numero"), l.Numero},
        {QStringLiteral("@descricao"), l.Descricao.left(40)},
        {QStringLiteral("@valor"), toVariant(gEDiv().ArredondaVal(l.Valor, casas, 1))},
        {QStringLiteral("@afecta"), l.Afecta},
        {QStringLiteral("@data"), l.Data},
        {QStringLiteral("@diario"), l.Diario},
        {QStringLiteral("@ccusto"), l.CCusto},
        {QStringLiteral("@codiva"), l.CodIva},
        {QStringLiteral("@valiva"), toVariant(l.ValIva)},
        {QStringLiteral("@taxaiva"), toVariant(l.TaxaIva)},
        {QStringLiteral("@valrecap"), toVariant(gEDiv().ArredondaVal(l.ValRecap, casas, 1))},
        {QStringLiteral("@sinalrecap"), l.SinalRecap},
        {QStringLiteral("@sinal"), l.Sinal},
        {QStringLiteral("@integracao"), l.Integracao},
        {QStringLiteral("@dataintegracao"), l.DataIntegracao},
        {QStringLiteral("@reflete"), l.Reflete},
        {QStringLiteral("@ligacao"), l.Ligacao},
        {QStringLiteral("@utilizador"), l.Utilizador},
        {QStringLiteral("@datasys"), l.DataSys},
    };
}

bool CheckCasasDecVal(db::DbError* error)
{
    if (gSession().CasasDecValLido)
        return true;
    return db::fail(error, db::DbError::other(
                               50000, QStringLiteral("As casas decimais dos valores da contabilidade não foram lidas.")));
}

void ShowJournalError(const db::DbError& error) { csqlsupport::showError(error); }
