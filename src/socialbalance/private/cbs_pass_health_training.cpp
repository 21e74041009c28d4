#include "socialbalance/private/cbs.h"

// ---- Page form 8: occupational diseases and medicine ----

void CBS::ProcessaValores8(const QString&)
{
    PercorreEmpregados({.nome = QStringLiteral("ProcessaValores8"),
                        .testaMeses = false,
                        .classifica = [this](const db::Recordset& emp) { ProcessaDoencasMedicina(emp); }});
}

bool CBS::ProcessaDoencasMedicina(const db::Recordset& rs)
{
    ContaDoencasProfissionais(rs);
    ContaActividadesMedicina(rs);
    return false;
}

// ---- Page form 9: vocational training ----

void CBS::ProcessaValores9(const QString&)
{
    const QString nome = QStringLiteral("ProcessaValores9");
    PercorreEmpregados({.nome = nome,
                        .testaMeses = false,
                        .classifica = [this](const db::Recordset& emp) { ClassificaQuadro4_2(emp); }});
    // The year's actions, once, whoever attended them.
    Guarda(nome, [&] { ContaAccoesFormacao(); });
}

bool CBS::ClassificaQuadro4_2(const db::Recordset& rs)
{
    const QString nivel = rs.field(QStringLiteral("NivelQualifBS")).toString();
    const QVariant semSexo = QString();
    for (const auto& [tipo, chave] : {std::pair<qint16, const char*>{0, "4.2.1"}, {1, "4.2.2"}}) {
        const qint16 n = ContaFormacaoEmpregado(rs, tipo);
        for (qint16 i = 0; i < n; ++i)
            ContaCampo(nivel, semSexo, QLatin1String(chave), &rs);
    }
    for (const auto& [tipo, chave] : {std::pair<qint16, const char*>{0, "4.3.1"}, {1, "4.3.2"}})
        SomaValorCampo(semSexo, nivel, QLatin1String(chave), CellValue(SomaHorasFormacao(rs, tipo)), 1, nullptr);
    return false;
}
