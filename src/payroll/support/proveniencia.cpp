#include "payroll/support/proveniencia.h"

#include "session/shared/company_settings.h"

namespace {

const QString kOrigin = QStringLiteral("MovRec.Proveniencia");
const QString kLineType = QStringLiteral("MovRec.Faltas_TipoLinha");

}  // namespace

std::optional<ProvenienciaFolha> BuildWhereProvenienciaFolha(const db::Recordset& modelo, bool comFaltas,
                                                             db::DbError* error)
{
    const auto missing = [&](const QString& column) {
        db::fail(error, db::DbError::other(207, QStringLiteral("Nome de coluna inválido: ") + column));
        return std::nullopt;
    };
    if (!modelo.ok() || !modelo.isOpen() || modelo.eof()) {
        db::fail(error, modelo.ok() ? db::DbError::other(3021, QStringLiteral("Não há modelo de folha.")) : modelo.error());
        return std::nullopt;
    }
    if (!modelo.hasField(QStringLiteral("Tipo")))
        return missing(QStringLiteral("Tipo"));
    const db::Field tipoField = modelo.field(QStringLiteral("Tipo"));
    bool tipoOk = true;
    const int tipo = tipoField.isNull() ? 0 : tipoField.toInt(&tipoOk);
    if (!tipoOk) {
        db::fail(error, db::DbError::other(13, QStringLiteral("Tipo de folha inválido: ") + tipoField.toString()));
        return std::nullopt;
    }

    ProvenienciaFolha out;
    if (!AddSwitchedOrigins(modelo, QStringLiteral("Prov"), true, kOrigin, &out.origens, error))
        return std::nullopt;
    if (comFaltas) {
        out.origens.where(kOrigin, db::Filter::Op::Equal, proveniencia::FaltasMovimento);
        out.origens.where(kOrigin, db::Filter::Op::Equal, proveniencia::FaltasRecolha);
    }
    if (out.origens.isEmpty())
        out.origens.where(kOrigin, db::Filter::Op::Equal, proveniencia::SemOrigem);
    if (!comFaltas)
        return out;
    // Salary sheets take the absence lines of types 1 and 4, holiday-subsidy
    // sheets type 2, Christmas-subsidy sheets type 3; retroactive sheets all.
    QList<int> types;
    switch (tipo) {
    case 3: types = {1, 4}; break;
    case 4: types = {2}; break;
    case 5: types = {3}; break;
    default: return out;
    }
    out.tiposLinha.where(kLineType, db::Filter::Op::IsNull);
    for (int t : types)
        out.tiposLinha.where(kLineType, db::Filter::Op::Equal, t);
    return out;
}
