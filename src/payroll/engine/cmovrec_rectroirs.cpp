#include "payroll/engine/cmovrec.h"

#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("ProcessaEmpregadinho");

// The source movement a retroactive key names: movement number in its
// first ten characters, index in the next ten.
struct Origem {
    qint32 NumeroMov = 0;
    qint32 IndiceMov = 0;
};

Origem origemDaChave(const QString& chave)
{
    return {valorNumerico(chave.left(10)), valorNumerico(chave.mid(10, 10))};
}

}  // namespace

void CMovRec::RemoveLinhaAuxiliar(bool EncavaRectroRamo)
{
    // The row itself is deleted, from the run's own tables, as the call ends.
    if (NumRegistoAuxiliar > 0 && m_clsRemuneracoes) {
        const qint32 pos = m_clsRemuneracoes->Find(QStringLiteral("XXXX"), NumeroMovAuxiliar, 1);
        if (pos > 0)
            m_clsRemuneracoes->Remove(pos);
    }
    if (m_clsDescontosAgrupadosEmpregado) {
        for (const auto& g : *m_clsDescontosAgrupadosEmpregado) {
            if (g->TrataDesconto() != 50)
                continue;
            if (!EncavaRectroRamo)
                EncavaRectroactivosnoRamo();
            g->setIncidencia(GetIncidenciaRectroIRS(g->TrataAutonomo(), g->TrataRemOrigem()));
            break;
        }
    }
    MarcaFaltasDescontoIRS();
}

bool CMovRec::RectroIRSRemuneracoes()
{
    if (!m_clsRemuneracoes)
        return true;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const QString M = TabelaMovRec;
    const QString D = TabelaMovRecDescontos;
    WorkTable<LinhaFalta>& faltas = m_run->gmvMovRecFaltas;
    std::vector<bool> lidaRectro(std::size_t(faltas.size()), false);
    Currency acumulador;

    const auto falha = [&](const db::DbError& e) {
        UserPrompt::current().message(e.text(), kTitulo, UserPrompt::Icon::Critical);
        return false;
    };
    db::Statement comIRS, jaFeito, condicoes;
    bool descontoLido = false;
    QString codigo50, descricao50, tipo50;
    bool existe50 = false;

    for (const auto& r : *m_clsRemuneracoes) {
        if (r->TrataRemune() < 50)
            continue;
        bool conta = false;
        if (r->Proveniencia() == 19) {
            const Origem o = origemDaChave(r->ChaveRectro());
            if (!comIRS.isValid()) {
                comIRS = c->prepare(QStringLiteral("SELECT D.TrataDesconto FROM ") + M + QStringLiteral(" M INNER JOIN ") + D
                                    + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.Remuneracao = M.RemunDesconto "
                                                     "WHERE M.NumeroMov = ? AND M.IndiceMov = ? AND D.TrataDesconto = '00' "
                                                     "ORDER BY M.NumRegisto, D.NumRegisto")
                                    + d.limit(1));
                if (!comIRS.isValid())
                    return falha(comIRS.error());
            }
            db::Recordset rs = comIRS.query({o.NumeroMov, o.IndiceMov});
            if (!rs.ok())
                return falha(rs.error());
            conta = !rs.eof();
            rs.close();
            if (conta) {
                if (!jaFeito.isValid()) {
                    QVariantList extra;
                    const QString sql = QStringLiteral("SELECT M.TrataRemunDesconto FROM ") + M
                                        + QStringLiteral(" M WHERE SUBSTR(M.ChaveRectro, 1, 20) = ? "
                                                         "AND M.TrataRemunDesconto = '50' AND M.IDRemunDesconto = 'D' "
                                                         "AND M.Ano = ? AND M.Mes = ?")
                                        + CondicaoMovimento(FiltroExtra, *c, &extra)
                                        + QStringLiteral(" ORDER BY M.NumRegisto") + d.limit(1);
                    jaFeito = c->prepare(sql);
                    if (!jaFeito.isValid())
                        return falha(jaFeito.error());
                }
                // Both keys name the source movement by their first 20 characters.
                QVariantList params{r->ChaveRectro().left(20), AnoProc, MesProc};
                CondicaoMovimento(FiltroExtra, *c, &params);
                db::Recordset feito = jaFeito.query(params);
                if (!feito.ok())
                    return falha(feito.error());
                conta = feito.eof();
            }
            if (conta) {
                if (!condicoes.isValid()) {
                    condicoes = c->prepare(QStringLiteral("SELECT D.CondicoesDesconto FROM ") + D
                                           + QStringLiteral(" D WHERE D.NumeroMov = ? ORDER BY D.NumRegisto") + d.limit(1));
                    if (!condicoes.isValid())
                        return falha(condicoes.error());
                }
                db::Recordset cd = condicoes.query({o.NumeroMov});
                if (!cd.ok())
                    return falha(cd.error());
                if (!cd.eof() && !cd.field(QStringLiteral("CondicoesDesconto")).isNull()
                    && texto(cd, "CondicoesDesconto").trimmed() != QLatin1String("SL"))
                    conta = false;
            }
            if (!conta)
                continue;
            acumulador = acumulador + r->Valor();
            if (!r->Descontos() || r->Descontos()->FindTrataDesconto(50) <= 0) {
                if (!descontoLido) {
                    db::Connection* config = LigacaoConfig();
                    if (!config)
                        return false;
                    db::Recordset rs50 = config->query(
                        QStringLiteral("SELECT Codigo, Descricao, TipoDesconto FROM Descontos WHERE TrataDesconto = '50' "
                                       "ORDER BY NumRegisto")
                        + config->dialect().limit(1));
                    if (!rs50.ok())
                        return falha(rs50.error());
                    existe50 = !rs50.eof();
                    if (existe50) {
                        codigo50 = texto(rs50, "Codigo");
                        descricao50 = texto(rs50, "Descricao");
                        tipo50 = texto(rs50, "TipoDesconto");
                    }
                    descontoLido = true;
                }
                if (existe50) {
                    Currency incidencia = r->Valor();
                    for (qsizetype i = 0; i < faltas.size(); ++i) {
                        const LinhaFalta& f = faltas[i];
                        if (f.TemIRS && f.Paga == 0 && !lidaRectro[std::size_t(i)]
                            && f.CodigoRemuneracao == r->Remuneracao() && f.AnoRefere == r->AnoRefere()
                            && f.MesRefere == r->MesRefere()) {
                            incidencia = incidencia - f.Valor;
                            lidaRectro[std::size_t(i)] = true;
                        }
                    }
                    if (!r->Descontos())
                        r->setDescontos(std::make_shared<CCDescontos>());
                    r->Descontos()->add(50, codigo50, descricao50, nomeTratamento(QStringLiteral("50"), OpcTrataDescontos),
                                        tipo50, incidencia, {}, {}, 0, QString(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                        0, QString(), 0, 0, QString(), 0, 0, QString(), QString());
                }
            }
        } else {
            conta = false;
            if (r->Descontos())
                for (const auto& x : *r->Descontos())
                    if (x->TrataDesconto() == 50 && x->ValorEmpregado() == Currency()) {
                        conta = true;
                        break;
                    }
            if (!conta)
                continue;
        }
        for (LinhaFalta& f : faltas) {
            if (f.CodigoRemuneracao == r->Remuneracao() && f.AnoRefere == r->AnoRefere()
                && f.MesRefere == r->MesRefere() && f.Paga == 0 && f.TemIRS && !f.Processada) {
                acumulador = acumulador - f.Valor;
                f.Processada = true;
            }
        }
    }
    ResetFaltas(false);
    if (acumulador == Currency())
        return true;
    if (!m_clsDescontosAgrupadosEmpregado)
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
    for (const auto& g : *m_clsDescontosAgrupadosEmpregado)
        if (g->TrataDesconto() == 50) {
            g->setIncidencia(g->Incidencia() + acumulador);
            return true;
        }
    m_clsDescontosAgrupadosEmpregado->add(50, -1, nomeTratamento(QStringLiteral("50"), OpcTrataDescontos), acumulador,
                                          {}, {});
    return true;
}

void CMovRec::ZeraDescontosSemIncidencia()
{
    if (m_clsRemuneracoes)
        for (const auto& r : *m_clsRemuneracoes) {
            if (!r->Descontos())
                continue;
            for (const auto& x : *r->Descontos()) {
                if (x->TrataDesconto() >= 50)
                    continue;
                if (x->IncidenciaEmpregado() == Currency() && x->ValorEmpregado() != Currency())
                    x->setValorEmpregado(Currency());
                if (x->IncidenciaEmpresa() == Currency() && x->ValorEmpresa() != Currency())
                    x->setValorEmpresa(Currency());
            }
        }
    if (!gSession().gblnMantemRemOrigem || !m_clsDescontosAgrupadosEmpregado)
        return;
    for (const auto& g : *m_clsDescontosAgrupadosEmpregado)
        if (g->TrataAutonomo() == 1 && g->TrataRemOrigem() != -1)
            g->setDescricao(g->Descricao() + QStringLiteral(" (")
                            + nomeTratamento(QString::number(g->TrataRemOrigem()), OpcTrataRemuneracoes)
                            + QLatin1Char(')'));
}
