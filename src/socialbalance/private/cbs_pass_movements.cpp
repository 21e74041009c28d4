#include "socialbalance/private/cbs.h"

namespace {

const QString kNivel = QStringLiteral("NivelQualifBS");
const QString kSexo = QStringLiteral("Sexo");

}  // namespace

void CBS::ProcessaValores3(const QString&)
{
    PercorreEmpregados({.nome = QStringLiteral("ProcessaValores3"),
                        .classifica = [this](const db::Recordset& emp) { ClassificaQuadro1_10(emp); }});
}

bool CBS::ClassificaQuadro1_10(const db::Recordset& rs)
{
    QString D, T, TipoHabilit, Situacao, DataIniSituacao, F;
    PeriodosContrato periodos;
    GetHistoricoFimAno(rs, D, T, TipoHabilit, Situacao, DataIniSituacao, F, periodos);

    const QString nivel = rs.field(kNivel).toString();
    const QVariant sexo = rs.value(kSexo);
    const ConfiguraBalancoSocial& cfg = m_config;
    const bool temTipo = !T.trimmed().isEmpty();
    bool outraSaida = false;

    // Exits of the year by contract; a blank permanent-staff situation turns it off.
    if (!cfg.situacaoQuadro.trimmed().isEmpty() && temTipo && D.left(4) == m_ano) {
        if (T == cfg.ContratoPermanente) {
            ContaCampo(nivel, sexo, QStringLiteral("1.10.1"), &rs);
        } else if (T == cfg.ContratoTermoCerto || T == cfg.contratoTermoIncerto) {
            ContaCampo(nivel, sexo, QStringLiteral("1.10.2"), &rs);
        } else {
            ContaCampo(nivel, sexo, QStringLiteral("1.10.3"), &rs);
            outraSaida = true;
        }
    }

    // Permanent staff by the first exit reason found, in the form's order.
    if (temTipo && T == cfg.ContratoPermanente) {
        static const qint16 motivos[] = {3, 1, 4, 5, 6, 7, 8, 9, 10, 11};
        for (std::size_t i = 0; i < std::size(motivos); ++i) {
            if (TemSaidaAno(rs, motivos[i])) {
                ContaCampo(nivel, sexo, QStringLiteral("1.11.%1").arg(i + 1), &rs);
                break;
            }
        }
    }

    if (!D.isEmpty() && D <= janela().fimTexto) {
        if (temTipo) {
            QString chave;
            if (T == cfg.ContratoTermoCerto)
                chave = D == F ? QStringLiteral("1.12.1") : D < F ? QStringLiteral("1.12.3") : QString();
            else if (T == cfg.contratoTermoIncerto)
                chave = D == F ? QStringLiteral("1.12.2") : D < F ? QStringLiteral("1.12.4") : QString();
            if (!chave.isEmpty())
                ContaCampo(nivel, sexo, chave, &rs);
        }
        if (!outraSaida && TemSaidaAno(rs, 12))
            ContaCampo(nivel, sexo, QStringLiteral("1.13"), &rs);
    }
    return false;
}

void CBS::ProcessaValores4(const QString&)
{
    PercorreEmpregados({.nome = QStringLiteral("ProcessaValores4"),
                        .classifica = [this](const db::Recordset& emp) { ClassificaQuadro1_15(emp); }});
}

bool CBS::ClassificaQuadro1_15(const db::Recordset& rs)
{
    const QString nivel = rs.field(kNivel).toString();
    const QVariant sexo = rs.value(kSexo);

    QString chave;
    if (TemPromocaoAno(rs, QStringLiteral("G"))) {
        chave = QStringLiteral("1.15.1");
    } else if (TemPromocaoAno(rs, QStringLiteral("X"))) {
        chave = QStringLiteral("1.15.2");
    } else {
        // Both are asked, as the form's rule reads.
        const bool promocao = TemPromocaoAno(rs, QStringLiteral("P"));
        const bool mudanca = TemPromocaoAno(rs, QStringLiteral("V"));
        if (promocao || mudanca)
            chave = QStringLiteral("1.15.3");
    }
    if (!chave.isEmpty())
        ContaCampo(nivel, sexo, chave, &rs);

    const bool reconversao = TemPromocaoAno(rs, QStringLiteral("R"));
    const bool reclassificacao = TemPromocaoAno(rs, QStringLiteral("C"));
    if (reconversao || reclassificacao)
        ContaCampo(nivel, sexo, QStringLiteral("1.16"), &rs);
    return false;
}
