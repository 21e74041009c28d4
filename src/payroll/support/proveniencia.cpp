#include "payroll/support/proveniencia.h"

namespace {

const QString kOrigin = QStringLiteral("MovRec.Proveniencia");
const QString kLineType = QStringLiteral("MovRec.Faltas_TipoLinha");

bool isOn(const db::Field& f)
{
    bool ok = false;
    return !f.isNull() && f.toDouble(&ok) == 1.0 && ok;
}

}  // namespace

std::optional<ProvenienciaFolha> BuildWhereProvenienciaFolha(const db::Recordset& modelo, bool comFaltas,
                                                             db::DbError* error)
{
    struct Switch {
        const char* column;
        QList<int> origins;
    };
    static const Switch switches[] = {
        {"ProvAjCusto", {0}},
        {"ProvHorasExtra", {1}},
        {"ProvTransportes", {2}},
        {"ProvSubsRefeicao", {3, 4}},
        {"ProvRecRemuneracoes", {8}},
        {"ProvRecDescontos", {9}},
        {"ProvRecVencimentoParcial", {11}},
        {"ProvRecDescontosParciais", {12}},
        {"ProvRecRemuneracoesDoCadastro", {13}},
        {"ProvRecDescontosDoCadastro", {14}},
        {"ProvRecSubNatalCadastro", {15}},
        {"ProvRecSubFeriasDoCadastro", {16}},
        {"ProvProcAcertosIRS", {17}},
        {"ProvProcRectroactivos", {19}},
    };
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
    for (const Switch& sw : switches) {
        if (!modelo.hasField(QLatin1String(sw.column)))
            return missing(QLatin1String(sw.column));
        if (isOn(modelo.field(QLatin1String(sw.column))))
            for (int origin : sw.origins)
                out.origens.where(kOrigin, db::Filter::Op::Equal, origin);
    }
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
