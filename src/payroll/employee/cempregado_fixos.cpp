#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

#include <cmath>

namespace {

using cempregado::toCurrency;
using cempregado::wholeNumber;

using cempregado::condicao;
using cempregado::Lado;
using cempregado::percentOf;

}  // namespace

void CEmpregado::LoadRemuneracoesFixas()
{
    db::Connection* c = empresa();
    if (!c)
        return;
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(
        QStringLiteral("SELECT er.TipoRemune, er.Remuneracao, r.Descricao, r.TrataRemune, er.Valor, er.TipoVal, "
                       "er.TipoQuantidade, er.Quantidade FROM ")
            + m_TabelaEmpregadoRemuneracoes
            + QStringLiteral(" er LEFT OUTER JOIN TovranaConfig.Remuneracoes r ON r.Codigo = er.Remuneracao WHERE ")
            + d.textEquals(QStringLiteral("er.Empregado"), QStringLiteral("?"))
            + QStringLiteral(" ORDER BY er.Valor DESC, er.NumRegisto"),
        {m_Empregado});
    WorkTables& w = *m_run;
    w.gmvRemuneracoesVE.clear();
    w.gmvRemuneracoesSF.clear();
    w.gmvRemuneracoesSN.clear();
    if (!rs.ok()) {
        falhou(rs.error());
        return;
    }
    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    bool primeiroVE = true, primeiroSF = true, primeiroSN = true;
    qint32 tipoArred = 0;
    Currency q;
    for (; !rs.eof(); rs.moveNext()) {
        const QString tipo = rs.field("TipoRemune").toString().trimmed().toUpper();
        WorkTable<LinhaRemuneracaoValor>* tabela = nullptr;
        bool* primeiro = nullptr;
        if (tipo == QLatin1String("VE")) {
            tabela = &w.gmvRemuneracoesVE;
            primeiro = &primeiroVE;
        } else if (tipo == QLatin1String("SF")) {
            tabela = &w.gmvRemuneracoesSF;
            primeiro = &primeiroSF;
        } else if (tipo == QLatin1String("SN")) {
            tabela = &w.gmvRemuneracoesSN;
            primeiro = &primeiroSN;
        } else {
            continue;
        }
        LinhaRemuneracaoValor& l = tabela->next(*primeiro);
        *primeiro = false;
        l.Remuneracao = rs.field("Remuneracao").toString();
        l.Descricao = rs.field("Descricao").toString();
        l.TrataRemune = wholeNumber(rs.field("TrataRemune"));
        qint32 parcTot = 0;
        FindTipoArredTrataRemune(l.TrataRemune, tipoArred, parcTot);
        const qint32 tipoVal = wholeNumber(rs.field("TipoVal"));
        const qint32 tipoQuantidade = wholeNumber(rs.field("TipoQuantidade"));
        if (tipoVal == 0) {
            q = Currency(1);
        } else {
            switch (tipoQuantidade) {
            case 0: q = m_NumDiasUteisMes; break;
            case 1: q = m_NumDiasTrabalhoMensal; break;
            case 2: q = currencyOrZero(rs.field("Quantidade")); break;
            default: break;
            }
        }
        q = ediv.ArredondaVal(q, s.NumDecQuant, s.TipoArredQuant);
        const Currency valor = currencyOrZero(rs.field("Valor"));
        l.Valor = ediv.ArredondaVal(valor * q, s.NumDecRemune, tipoArred);
        l.TipoVal = tipoVal;
        l.TipoQuantidade = tipoQuantidade;
        l.Quantidade = q;
        l.ValorUnitario = valor;
    }
    falhou(rs.error());
}

void CEmpregado::LoadDescontosFixos()
{
    db::Connection* c = empresa();
    if (!c)
        return;
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(
        QStringLiteral("SELECT ed.Desconto, dc.Descricao, dc.TrataDesconto, dc.TipoDesconto, dc.TipoLimite, "
                       "dc.AplicLimite, dc.CondicoesDesconto, dc.Penhora_TipoLim, dc.Natureza, ed.TipoIncidencia, "
                       "ed.TrataIncidencia, ed.PercEmpregado, ed.ValorEmpregado, ed.PercEmpresa, ed.ValorEmpresa, "
                       "ed.LimiteEmpresa, ed.LimiteEmpregado, ed.NumRegisto FROM ")
            + m_TabelaEmpregadoDescontos
            + QStringLiteral(" ed INNER JOIN TovranaConfig.Descontos dc ON dc.Codigo = ed.Desconto WHERE ")
            + d.textEquals(QStringLiteral("ed.Empregado"), QStringLiteral("?")) + QStringLiteral(" ORDER BY ed.NumRegisto"),
        {m_Empregado});
    const Currency R = GetValoresRemuneracoesEmpregado(-1);
    const Currency B = GetValoresRemuneracoesEmpregado(0);
    WorkTable<LinhaDescontoFixo>& fixos = m_run->gmvDescontosFixos;
    fixos.clear();
    if (!rs.ok()) {
        falhou(rs.error());
        return;
    }
    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    bool primeiro = true;
    QString k;
    Currency L;
    for (; !rs.eof(); rs.moveNext()) {
        const QString tipoIncidencia = rs.field("TipoIncidencia").toString();
        Currency I;
        if (tipoIncidencia == QLatin1String("C") || tipoIncidencia == QLatin1String("T"))
            I = R;
        else if (tipoIncidencia == QLatin1String("U"))
            I = SomaRemuneracoesTrata(rs.field("TrataIncidencia").toString());
        else
            I = GetTotalRemuneracoes();
        const QString tipoLimite = rs.field("TipoLimite").toString();
        const QString aplicLimite = rs.field("AplicLimite").toString().trimmed();
        const QString cond = rs.field("CondicoesDesconto").toString().trimmed();
        const auto lado = [&](const char* colV, const char* colP, const char* colM) {
            const Currency V = currencyOrZero(rs.field(colV));
            const Currency P = currencyOrZero(rs.field(colP));
            const Currency M = currencyOrZero(rs.field(colM));
            if (V != Currency())
                k = QStringLiteral("V");
            else if (P != Currency())
                k = QStringLiteral("P");
            if (tipoLimite == QLatin1String("P")) {
                if (aplicLimite == QLatin1String("0") || aplicLimite == QLatin1String("1"))
                    L = percentOf(R, M);
                else if (aplicLimite == QLatin1String("2"))
                    L = percentOf(B, M);
            } else if (aplicLimite == QLatin1String("0")) {
                L = M;
            } else if (aplicLimite == QLatin1String("1")) {
                L = R;
            } else if (aplicLimite == QLatin1String("2")) {
                L = B;
            }
            return condicao(cond, k, I, L, V, P);
        };
        const Lado empregado = lado("ValorEmpregado", "PercEmpregado", "LimiteEmpregado");
        const Lado empresa = lado("ValorEmpresa", "PercEmpresa", "LimiteEmpresa");
        const QString tipoDesconto = rs.field("TipoDesconto").toString().trimmed();
        if (empregado.X == Currency() && empresa.X == Currency()
            && !(tipoDesconto == QLatin1String("P") && tipoIncidencia == QLatin1String("U")))
            continue;
        LinhaDescontoFixo& l = fixos.next(primeiro);
        primeiro = false;
        l.Desconto = rs.field("Desconto").toString();
        l.TrataDesconto = wholeNumber(rs.field("TrataDesconto"));
        l.TipoDesconto = tipoDesconto;
        l.DescricaoTrataDesconto = ediv.eselChave(rs.field("TrataDesconto").toString(), OpcTrataDescontos);
        l.DescricaoDesconto = rs.field("Descricao").toString();
        l.Incidencia = empregado.N;
        l.IncidenciaEmpresa = empresa.N;
        l.Penhora_TipoLim = rs.field("Penhora_TipoLim").toSmallInt().value_or(0);
        l.Natureza = rs.field("Natureza").toSmallInt().value_or(0);
        if (tipoDesconto == QLatin1String("P")) {
            l.Taxa = currencyOrZero(rs.field("PercEmpregado"));
            l.Valor = empregado.X;
            l.TaxaEmpresa = currencyOrZero(rs.field("PercEmpresa"));
            l.ValorEmpresa = empresa.X;
        } else if (tipoDesconto == QLatin1String("V")) {
            l.Valor = empregado.X;
            l.ValorEmpresa = empresa.X;
            if (l.Incidencia != Currency())
                l.Taxa = toCurrency((l.Valor * 100).toDouble() / l.Incidencia.toDouble());
            if (l.IncidenciaEmpresa != Currency())
                l.TaxaEmpresa = toCurrency((l.ValorEmpresa * 100).toDouble() / l.IncidenciaEmpresa.toDouble());
        }
        l.ValorNaoArred = l.Valor;
        l.ValorEmpresaNaoArred = l.ValorEmpresa;
        qint32 tipoArred = 0, parcTot = 0;
        regraArred(l.TrataDesconto, tipoArred, parcTot);
        l.ValorEmpresa = ediv.ArredondaVal(l.ValorEmpresa, s.NumDecDescontos, tipoArred);
        l.Valor = ediv.ArredondaVal(l.Valor, s.NumDecDescontos, tipoArred);
    }
    if (rs.error().isError()) {
        falhou(rs.error());
        return;
    }

    for (const LinhaDescontoFixo& l : fixos)
        if (l.TrataDesconto == 31 && !l.Desconto.isEmpty())
            return;
    const QString tipo = m_TipoRemune.trimmed().toUpper();
    const bool aplica = (tipo == QLatin1String("VE") && m_STIRSMes_AplicaVE != 0)
                        || (tipo == QLatin1String("SF") && m_STIRSMes_AplicaSF != 0)
                        || (tipo == QLatin1String("SN") && m_STIRSMes_AplicaSN != 0)
                        || (tipo != QLatin1String("VE") && tipo != QLatin1String("SF") && tipo != QLatin1String("SN"));
    if (!aplica || s.STIRSMes_Desconto.trimmed().isEmpty())
        return;
    db::Recordset sr = c->query(QStringLiteral("SELECT Codigo, Descricao, TrataDesconto, TipoDesconto, Natureza "
                                               "FROM TovranaConfig.Descontos WHERE ")
                                    + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                    + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                                {s.STIRSMes_Desconto});
    if (!sr.ok()) {
        falhou(sr.error());
        return;
    }
    if (sr.eof())
        return;
    LinhaDescontoFixo& l = fixos[fixos.upperBound()].Desconto.isEmpty() ? fixos[fixos.upperBound()] : fixos.append();
    l = LinhaDescontoFixo{};
    l.AnoRefere = s.AnoTrabalho;
    l.MesRefere = qint16(s.MesTrabalho.toInt());
    l.Desconto = sr.field("Codigo").toString();
    l.TrataDesconto = wholeNumber(sr.field("TrataDesconto"));
    l.TipoDesconto = sr.field("TipoDesconto").toString().trimmed();
    l.DescricaoTrataDesconto = ediv.eselChave(sr.field("TrataDesconto").toString(), OpcTrataDescontos);
    l.DescricaoDesconto = sr.field("Descricao").toString();
    l.Natureza = sr.field("Natureza").toSmallInt().value_or(0);
    l.Automatico = -1;
}
