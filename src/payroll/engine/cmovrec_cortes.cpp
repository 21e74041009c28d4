#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

#include <cmath>
#include <map>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("AplicaCortesRemuneratorios");

// One cut-liable line of the month, as both passes read it.
struct LinhaCorte {
    QString RemunDesconto;
    Currency Quantidade;
    Currency ValRemunDesconto;
    qint16 RemuneTrataAutonomo = 0;
    Currency IncidenciaRemunDesconto;
    qint16 IrsProporcional = 0;
    QString TrataRemunDesconto;
    qint32 Proveniencia = 0;
    QString Processamento;
    qint32 Processamento_Numero = 0;
    QString RemLancarCortes;
    qint16 Faltas_Paga = 0;
    QString DataMov;
    qint16 Rec_SF_SN_Parc = 0;
    QString ChaveMov;
};

struct GrupoCorte {
    qint32 Chave = 0;
    Currency Base;
    Currency Taxa;
};

// A percentage column as the fraction it stands for, to four places.
Currency fraccao(Currency percentagem) { return Currency::checkedDiv(percentagem, 100).value_or(Currency()); }

Currency emMoeda(double v)
{
    const std::optional<Currency> c = Currency::fromDouble(v);
    if (!c)
        throw CurrencyOverflow("Valor fora dos limites no cálculo dos cortes.");
    return *c;
}

}  // namespace

bool CMovRec::AplicaCortesRemuneratorios(const QString& empregado, const QString& ano, qint16 mes,
                                         const QString& processamentos, qint32 tipoSelect)
{
    if (tipoSelect != 0)
        return true;
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const auto falha = [&](const QString& texto) {
        UserPrompt::current().message(texto, kTitulo, UserPrompt::Icon::Critical);
        return false;
    };

    // The cut table is read before anything is deleted, once per run.
    if (!CortesRemLidos) {
        db::Recordset rs = c->query(QStringLiteral("SELECT LimVarIni, LimVarFim, PerVarIni, PerVarFim, LimFixo, PerFixa, "
                                                   "ControlaLimInf FROM CortesRem ORDER BY NumRegisto")
                                    + d.limit(1));
        if (!rs.ok())
            return falha(rs.error().text());
        CortesRem = ParametrosCortes{};
        if (!rs.eof()) {
            CortesRem.Existe = true;
            CortesRem.LimVarIni = valor(rs, "LimVarIni");
            CortesRem.LimVarFim = valor(rs, "LimVarFim");
            CortesRem.PerVarIni = fraccao(valor(rs, "PerVarIni"));
            CortesRem.PerVarFim = fraccao(valor(rs, "PerVarFim"));
            CortesRem.LimFixo = valor(rs, "LimFixo");
            CortesRem.PerFixa = fraccao(valor(rs, "PerFixa"));
            CortesRem.ControlaLimInf = qint16(inteiro(rs, "ControlaLimInf"));
        }
        CortesRemLidos = true;
    }

    const QString T = TabelaMovRec;
    const QString D = TabelaMovRecDescontos;
    const QString doMes = d.textEquals(QStringLiteral("%1.Empregado"), QStringLiteral("?"))
                          + QStringLiteral(" AND %1.Ano = ? AND %1.Mes = ?");
    const QString corteAberto = QStringLiteral(" AND COALESCE(%1.Processamento_Numero, 0) = 0 "
                                               "AND COALESCE(TRIM(%1.Cortes_ChaveMovOrigem), '') <> ''");
    const QVariantList chaveMes{empregado, ano, qint32(mes)};

    // The month's unprocessed cut lines go, with the deduction lines of
    // their movements, so that no later movement inherits them.
    const QString apagar = doMes.arg(QStringLiteral("X")) + corteAberto.arg(QStringLiteral("X"));
    bool found = false;
    c->scalar(QStringLiteral("SELECT 1 FROM ") + T + QStringLiteral(" X WHERE ") + apagar + d.limit(1), chaveMes, &found);
    if (c->lastError())
        return falha(c->lastError().text());
    // Without a cut table and without lines to remove nothing changes.
    if (!CortesRem.Existe && !found)
        return true;
    MovimentosAlterados();
    db::Transaction tx(*c);
    if (!tx.active())
        return falha(c->lastError().text());
    if (found
        && (!c->execute(QStringLiteral("DELETE FROM ") + D + QStringLiteral(" WHERE NumeroMov IN (SELECT X.NumeroMov FROM ")
                            + T + QStringLiteral(" X WHERE ") + apagar + QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM ")
                            + T + QStringLiteral(" Y WHERE Y.NumeroMov = ") + D
                            + QStringLiteral(".NumeroMov AND (COALESCE(Y.Processamento_Numero, 0) <> 0 "
                                             "OR COALESCE(TRIM(Y.Cortes_ChaveMovOrigem), '') = ''))"),
                        chaveMes)
            || !c->execute(QStringLiteral("DELETE FROM ") + T
                               + QStringLiteral(" WHERE NumRegisto IN (SELECT X.NumRegisto FROM ") + T
                               + QStringLiteral(" X WHERE ") + apagar + QLatin1Char(')'),
                           chaveMes)))
        return falha(c->lastError().text());
    if (!CortesRem.Existe)
        return tx.commit() || falha(c->lastError().text());

    const QVariant isento = c->scalar(QStringLiteral("SELECT COALESCE(NaoAplicaCortes, 0) FROM Empregados WHERE ")
                                          + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                          + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                                      {empregado}, &found);
    if (c->lastError())
        return falha(c->lastError().text());
    if (db::Field(isento, found).toInt() == 1)
        return tx.commit() || falha(c->lastError().text());
    const QVariant aplica = c->scalar(QStringLiteral("SELECT COALESCE(X.Cortes_Aplica, 0) FROM ") + T
                                          + QStringLiteral(" X WHERE ") + doMes.arg(QStringLiteral("X"))
                                          + QStringLiteral(" ORDER BY X.NumRegisto") + d.limit(1),
                                      chaveMes, &found);
    if (c->lastError())
        return falha(c->lastError().text());
    if (!found || db::Field(aplica, found).toInt() == 0)
        return tx.commit() || falha(c->lastError().text());

    // Listed processings are whole codes: "1" is not in "11;".
    const QStringList lista = codigosDaLista(processamentos);
    QString omissao = lista.isEmpty() ? QString() : lista.first();

    db::Recordset rs = c->query(
        QStringLiteral("SELECT M.RemunDesconto, M.Quantidade, M.ValRemunDesconto, "
                       "COALESCE(M.RemuneTrataAutonomo, 0) AS RemuneTrataAutonomo, M.IncidenciaRemunDesconto, "
                       "COALESCE(M.IrsProporcional, 0) AS IrsProporcional, M.TrataRemunDesconto, M.Proveniencia, "
                       "M.Processamento, COALESCE(M.Processamento_Numero, 0) AS Processamento_Numero, "
                       "COALESCE(R.RemCortes, '') AS RemLancarCortes, COALESCE(M.Faltas_Paga, 0) AS Faltas_Paga, "
                       "M.DataMov, COALESCE(M.Rec_SF_SN_Parc, 0) AS Rec_SF_SN_Parc, M.ChaveMov FROM ")
            + T + QStringLiteral(" M LEFT OUTER JOIN TovranaConfig.Remuneracoes R ON ")
            + d.textEquals(QStringLiteral("R.Codigo"), QStringLiteral("M.RemunDesconto")) + QStringLiteral(" WHERE ")
            + doMes.arg(QStringLiteral("M"))
            + QStringLiteral(" AND M.IDRemunDesconto = 'R' AND COALESCE(TRIM(M.Cortes_ChaveMovOrigem), '') = '' "
                             "AND COALESCE(TRIM(R.RemCortes), '') <> '' ORDER BY M.NumRegisto"),
        chaveMes);
    if (!rs.ok())
        return falha(rs.error().text());
    std::vector<LinhaCorte> linhas;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaCorte l;
        l.RemunDesconto = texto(rs, "RemunDesconto");
        l.Quantidade = valor(rs, "Quantidade");
        l.ValRemunDesconto = valor(rs, "ValRemunDesconto");
        l.RemuneTrataAutonomo = qint16(inteiro(rs, "RemuneTrataAutonomo"));
        l.IncidenciaRemunDesconto = valor(rs, "IncidenciaRemunDesconto");
        l.IrsProporcional = qint16(inteiro(rs, "IrsProporcional"));
        l.TrataRemunDesconto = texto(rs, "TrataRemunDesconto");
        l.Proveniencia = inteiro(rs, "Proveniencia");
        l.Processamento = texto(rs, "Processamento");
        l.Processamento_Numero = inteiro(rs, "Processamento_Numero");
        l.RemLancarCortes = texto(rs, "RemLancarCortes").trimmed();
        l.Faltas_Paga = qint16(inteiro(rs, "Faltas_Paga"));
        l.DataMov = textoData(rs.field(QStringLiteral("DataMov")));
        l.Rec_SF_SN_Parc = qint16(inteiro(rs, "Rec_SF_SN_Parc"));
        l.ChaveMov = texto(rs, "ChaveMov");
        const bool foraDaLista = !lista.isEmpty() && l.Processamento_Numero == 0
                                 && !lista.contains(l.Processamento.trimmed());
        const bool faltaPaga = (l.Proveniencia == 7 || l.Proveniencia == 10) && l.Faltas_Paga == 1;
        if (!foraDaLista && !faltaPaga)
            linhas.push_back(l);
    }
    rs.close();

    const auto chaveDe = [](const LinhaCorte& l) {
        return l.RemuneTrataAutonomo == 0 ? -1 : valorNumerico(l.TrataRemunDesconto);
    };
    std::vector<GrupoCorte> grupos;
    const auto grupo = [&](qint32 chave) -> GrupoCorte* {
        for (GrupoCorte& g : grupos)
            if (g.Chave == chave)
                return &g;
        return nullptr;
    };
    qint32 tipoArred = 0;
    for (const LinhaCorte& l : linhas) {
        if (omissao.trimmed().isEmpty() && l.Processamento_Numero == 0)
            omissao = l.Processamento;
        const bool falta = l.Proveniencia == 7 || l.Proveniencia == 10;
        Currency contributo = l.RemuneTrataAutonomo == 0 ? l.Quantidade * l.ValRemunDesconto : l.IncidenciaRemunDesconto;
        if (falta)
            contributo = -contributo;
        qint32 parcTot = 0;
        FindTipoArredTrataRemune(valorNumerico(l.TrataRemunDesconto), tipoArred, parcTot);
        if (tipoArred != 0)
            contributo = gEDiv().ArredondaVal(contributo, gSession().NumDecRemune, tipoArred);
        if (GrupoCorte* g = grupo(chaveDe(l)))
            g->Base = g->Base + contributo;
        else
            grupos.push_back({chaveDe(l), contributo, Currency()});
    }

    const ParametrosCortes& p = CortesRem;
    bool algumCorte = false;
    for (GrupoCorte& g : grupos) {
        Currency taxa;
        if (p.LimVarIni <= g.Base && g.Base <= p.LimVarFim) {
            if (p.LimFixo == p.LimVarIni) {
                tx.rollback();
                return falha(QStringLiteral("Os limites dos cortes estão mal definidos: o limite fixo é igual ao limite "
                                            "inferior da banda variável."));
            }
            const double quociente = (g.Base - p.LimVarIni).toDouble() / (p.LimFixo - p.LimVarIni).toDouble();
            taxa = p.PerVarIni + emMoeda((p.PerVarFim - p.PerVarIni).toDouble() * quociente);
        } else if (g.Base >= p.LimFixo) {
            taxa = p.PerFixa;
        }
        const Currency corte = g.Base * taxa;
        if (p.ControlaLimInf == 1 && g.Base > Currency() && g.Base - corte < p.LimVarIni) {
            const Currency limitado = g.Base - p.LimVarIni;
            taxa = emMoeda(limitado.toDouble() / g.Base.toDouble());
        }
        g.Taxa = taxa;
        algumCorte = algumCorte || taxa != Currency();
    }
    if (!algumCorte)
        return tx.commit() || falha(c->lastError().text());

    // What processed cut lines already took from each line.
    std::map<QString, Currency> jaCortado;
    db::Recordset anteriores = c->query(QStringLiteral("SELECT A.Cortes_ChaveMovOrigem, A.Quantidade, A.ValRemunDesconto FROM ")
                                            + T + QStringLiteral(" A WHERE ")
                                            + d.textEquals(QStringLiteral("A.Empregado"), QStringLiteral("?"))
                                            + QStringLiteral(" AND COALESCE(TRIM(A.Cortes_ChaveMovOrigem), '') <> '' "
                                                             "ORDER BY A.NumRegisto"),
                                        {empregado});
    if (!anteriores.ok())
        return falha(anteriores.error().text());
    for (; !anteriores.eof(); anteriores.moveNext()) {
        Currency& soma = jaCortado[texto(anteriores, "Cortes_ChaveMovOrigem")];
        soma = soma + valor(anteriores, "Quantidade") * valor(anteriores, "ValRemunDesconto");
    }
    anteriores.close();

    for (const LinhaCorte& l : linhas) {
        const Currency montante = l.Quantidade * l.ValRemunDesconto;
        const GrupoCorte* g = grupo(chaveDe(l));
        Currency corte;
        if (g) {
            Currency anterior = jaCortado.count(l.ChaveMov) ? jaCortado[l.ChaveMov] : Currency();
            if (anterior < Currency())
                anterior = -anterior;
            corte = montante * g->Taxa - anterior;
        }
        if (corte <= Currency())
            continue;
        Currency valorCorte = -corte;
        Currency incidencia = valorCorte;
        qint32 origem = l.Proveniencia;
        if (origem == 7 || origem == 10) {
            origem = 8;
            valorCorte = -valorCorte;
        } else if (origem == 13) {
            origem = 8;
        }
        if (l.IrsProporcional == 1) {
            const Currency razao = emMoeda(l.IncidenciaRemunDesconto.toDouble() / montante.toDouble());
            incidencia = valorCorte * razao;
        }
        CreateMovRecArgs a;
        a.Proveniencia = origem;
        a.Empregado = empregado;
        a.DataMov = l.DataMov;
        a.Processamento = l.Processamento_Numero == 0 ? l.Processamento : omissao;
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = l.RemLancarCortes;
        a.Quantidade = Currency::fromRaw(Currency::Scale);
        a.ValRemunDesconto = valorCorte;
        a.IncidenciaRemunDesconto = incidencia;
        a.Unidade = QStringLiteral("D");
        a.IntegraRecibo = 1;
        a.IrsProporcional = l.IrsProporcional;
        a.Rec_SF_SN_Parc = l.Rec_SF_SN_Parc;
        a.Temporario = EmCopias();
        qint32 numeroMov = 0;
        const qint32 numRegisto = CreateMovRec(*c, a, numeroMov);
        if (numRegisto == kMovRecMesProcessado || numRegisto == kMovRecSemCodigo)
            continue;  // refused, and said so: the other lines go on
        if (numRegisto <= 0) {
            tx.rollback();
            return falha(QStringLiteral("Não foi possível lançar o corte da remuneração ") + l.RemunDesconto);
        }
        if (!c->execute(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET Cortes_ChaveMovOrigem = ? WHERE NumRegisto = ?"),
                        {l.ChaveMov, numRegisto}))
            return falha(c->lastError().text());
    }
    return tx.commit() || falha(c->lastError().text());
}
