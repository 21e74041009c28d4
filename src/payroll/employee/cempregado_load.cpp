#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/support/stirsrate.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

#include <stdexcept>

namespace {

using cempregado::mesmoCodigo;
using cempregado::percentOf;
using cempregado::toCurrency;

}  // namespace

void CEmpregado::SetEmpregado(const QString& empregado, const QString& tipoRemune, const QString& anoTabelaIRS)
{
    Carga carga(*this, QString());
    ResetEmpregado();
    m_Empregado = empregado;
    m_TipoRemune = tipoRemune;
    m_AnoTabelaIRS = anoTabelaIRS;
    const SessionValues& s = gSession();
    // Each step runs whatever the one before did; a step that failed on the
    // database, or on an amount out of range, is listed, so that a report
    // can refuse.
    const auto passo = [this](const char* nome, const std::function<void()>& f) {
        m_passo = QLatin1String(nome);
        try {
            f();
        } catch (const std::exception& e) {
            falhou(QString::fromUtf8(e.what()));
        }
        m_passo.clear();
    };

    passo("IRSAnoMes", [&] {
        if (!m_AnoTabelaIRS.isEmpty())
            return;
        db::Connection* c = empresa();
        if (!c)
            return;
        db::Recordset rs = c->query( QStringLiteral("SELECT Mes, AnoIRS FROM IRSAnoMes WHERE Ano = ? ORDER BY NumRegisto"),
                                    {s.AnoTrabalho});
        const qint32 mes = s.MesTrabalho.trimmed().toInt();
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            if (rs.field(0).toString().trimmed().toInt() != mes)
                continue;
            const QString ano = rs.field(1).toString().trimmed();
            if (!ano.isEmpty())
                m_AnoTabelaIRS = ano;
            break;
        }
        falhou(rs.error());
    });
    passo("IRS", [&] {
        if (!m_AnoTabelaIRS.isEmpty())
            return;
        std::optional<QString>& ultimo = fixos().ultimoAnoIRS;
        if (!ultimo) {
            db::Connection* c = config();
            if (!c)
                return;
            db::Recordset rs = c->query(QStringLiteral("SELECT MAX(Ano) FROM IRS"));
            if (!rs.ok()) {
                falhou(rs.error());
                return;
            }
            ultimo = !rs.eof() && !rs.field(0).isNull() ? rs.field(0).toString().trimmed() : QString();
        }
        if (!ultimo->isEmpty())
            m_AnoTabelaIRS = *ultimo;
    });
    passo("GetInputsBaseEmpregado", [&] { GetInputsBaseEmpregado(false); });
    passo("CalcNumDiasUteisMes", [&] { CalcNumDiasUteisMes(); });
    passo("LoadRemuneracoesFixas", [&] { LoadRemuneracoesFixas(); });
    passo("LoadRetencoesFixas", [&] { LoadRetencoesFixas(); });
    passo("LoadDescontosFixos", [&] { LoadDescontosFixos(); });
    passo("LoadTrataDescontosResumo", [&] { LoadTrataDescontosResumo(m_TipoRemune); });
    passo("CalcSobretaxaIRS", [&] { CalcSobretaxaIRS(); });
    passo("AplicaLimitesPenhora", [&] { AplicaLimitesPenhora(); });
    passo("GetTaxaIRS", [&] {
        m_TaxaIRSEmpregado = GetTaxaIRS(m_AnoTabelaIRS, 1, std::nullopt, std::nullopt, m_TipoRemune);
        m_TaxaIRSEmpresa = GetTaxaIRS(m_AnoTabelaIRS, 0, std::nullopt, std::nullopt, m_TipoRemune);
    });
}

namespace {

// The fixed remunerations of a kind of processing; none for another kind.
const WorkTable<LinhaRemuneracaoValor>* remuneracoesDoTipo(const WorkTables& w, const QString& tipo)
{
    if (mesmoCodigo(tipo, QStringLiteral("VE")))
        return &w.gmvRemuneracoesVE;
    if (mesmoCodigo(tipo, QStringLiteral("SF")))
        return &w.gmvRemuneracoesSF;
    if (mesmoCodigo(tipo, QStringLiteral("SN")))
        return &w.gmvRemuneracoesSN;
    return nullptr;
}

Currency soma(const WorkTable<LinhaRemuneracaoValor>* lista)
{
    Currency total;
    if (lista)
        for (const LinhaRemuneracaoValor& l : *lista)
            total += l.Valor;
    return total;
}

}  // namespace

void CEmpregado::CalcSobretaxaIRS()
{
    WorkTables& w = *m_run;
    for (LinhaDescontoFixo& l : w.gmvDescontosFixos)
        if (l.TrataDesconto == 31)
            l.Valor = l.Incidencia = l.ValorEmpresa = l.IncidenciaEmpresa = Currency();

    const WorkTable<LinhaRemuneracaoValor>* lista = remuneracoesDoTipo(w, m_TipoRemune);
    Currency taxaFixa;
    if (lista) {
        qint16 aplica = m_STIRSMes_AplicaVE, ficha = m_STIRSMes_AplicaVEFicha;
        Currency cadastro = m_STIRSMes_TxCadastroVE;
        if (lista == &w.gmvRemuneracoesSF) {
            aplica = m_STIRSMes_AplicaSF;
            ficha = m_STIRSMes_AplicaSFFicha;
            cadastro = m_STIRSMes_TxCadastroSF;
        } else if (lista == &w.gmvRemuneracoesSN) {
            aplica = m_STIRSMes_AplicaSN;
            ficha = m_STIRSMes_AplicaSNFicha;
            cadastro = m_STIRSMes_TxCadastroSN;
        }
        if (aplica == 0)
            return;
        if (aplica == 1 && ficha == 1 && cadastro > Currency())
            taxaFixa = cadastro;
    }

    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    Currency base;
    if (s.STIRSMes_IncIRS == 0) {
        base = soma(lista);
    } else {
        for (const LinhaDescontoTrata& l : w.gmvDescontosTrata)
            if (l.TrataDesconto == 0)
                base += l.Incidencia;
    }
    base = ediv.ArredondaVal(base, s.NumDecRemune, 1);

    Currency D1, D2, D7;
    for (const LinhaDescontoTrata& l : w.gmvDescontosTrata) {
        if (l.Natureza == 1 && l.Penhora_TipoLim == 0) {
            D1 += l.Valor;
            if (l.TrataDesconto != 0 && l.TrataDesconto != 7)
                D2 += l.Valor;
        }
        if (l.TrataDesconto == 7)
            D7 += l.Valor;
    }
    for (const LinhaDescontoFixo& l : w.gmvDescontosFixos)
        if (l.TrataDesconto == 7)
            D7 += l.Valor;

    Currency liquido = ediv.ArredondaVal(base - D1, s.NumDecTotRecibo, s.TipoArredTotRecibo);
    const qint16 mes = qint16(s.MesTrabalho.trimmed().toInt());
    for (LinhaDescontoFixo& l : w.gmvDescontosFixos) {
        if (l.TrataDesconto != 31)
            continue;
        l.Incidencia = liquido - s.SalMinimoSTIRS;
        if (l.Incidencia < Currency()) {
            l.Incidencia = Currency();
            liquido = Currency();
        }
        if (taxaFixa != Currency()) {
            l.Taxa = taxaFixa;
        } else {
            std::optional<Currency> montante;
            switch (s.STIRSMes_IncideTx) {
            case 0: montante = liquido; break;
            case 1: montante = base; break;
            case 2: montante = liquido - s.SalMinimoSTIRS; break;
            default: break;
            }
            if (montante) {
                bool ok = true;
                l.Taxa = GetSTIRS_TaxaFromTabela(*montante, s.AnoTrabalho, mes, m_STIRSMes_Tabela,
                                                 qint16(std::clamp<qint32>(m_NumeroDepend, -32768, 32767)),
                                                 s.STIRSMes_LimInfRend, D2, D7, s.STIRSMes_ParteAbateContaSind,
                                                 Currency(), &ok);
                if (!ok) {
                    falhou(QStringLiteral("A taxa da sobretaxa de IRS não foi lida"));
                    return;
                }
            }
        }
        qint32 tipoArred = 0, parcTot = 0;
        regraArred(31, tipoArred, parcTot, true);
        l.Valor = ediv.ArredondaVal(toCurrency(l.Taxa.toDouble() / 100.0 * l.Incidencia.toDouble()),
                                    s.NumDecDescontos, tipoArred);
        l.TaxaEmpresa = l.IncidenciaEmpresa = l.ValorEmpresa = Currency();
    }
}

void CEmpregado::AplicaLimitesPenhora()
{
    std::optional<std::array<Currency, 3>>& limites = fixos().penhora;
    if (!limites) {
        db::Connection* c = empresa();
        if (!c)
            return;
        db::Recordset rs = c->query(QStringLiteral("SELECT Penhora_IliqLimInf, Penhora_IliqLimSup, "
                                                   "Penhora_PerImpenhoravel FROM Configura ORDER BY NumRegisto")
                                    + c->dialect().limit(1));
        if (!rs.ok()) {
            falhou(rs.error());
            return;
        }
        limites.emplace();
        if (!rs.eof())
            *limites = {currencyOrZero(rs.field(0)), currencyOrZero(rs.field(1)), currencyOrZero(rs.field(2))};
    }
    const Currency L = (*limites)[0], U = (*limites)[1], P = (*limites)[2];
    WorkTables& w = *m_run;
    const Currency G = soma(remuneracoesDoTipo(w, m_TipoRemune));
    Currency T, R;
    for (const LinhaDescontoTrata& l : w.gmvDescontosTrata) {
        if (l.Natureza != 1)
            continue;
        if (l.Penhora_TipoLim == 0)
            T += l.Valor;
        if (l.TrataDesconto == 1 || l.TrataDesconto == 4 || l.TrataDesconto == 5)
            R += l.Taxa;
    }
    for (const LinhaDescontoFixo& l : w.gmvDescontosFixos)
        if (l.Natureza == 1 && l.Penhora_TipoLim == 0)
            T += l.Valor;
    const Currency Ll = L - percentOf(L, R);
    const Currency Ul = U - percentOf(U, R);
    const SessionValues& s = gSession();
    const Currency N = gEDiv().ArredondaVal(G - T, s.NumDecTotRecibo, s.TipoArredTotRecibo);

    // What may be seized of a base, so that the unseizable part stays.
    const auto maximo = [&](Currency B, Currency a, Currency b) {
        const Currency S = percentOf(B, P);
        if (B > b)
            return B - std::min(S, b);
        if (B - a > a)
            return B - S;
        if (B > a)
            return B - a;
        return Currency();
    };
    const auto limita = [&](qint16 tipoLim, Currency& valor) {
        if (tipoLim != 1 && tipoLim != 2)
            return;
        const Currency m = tipoLim == 1 ? maximo(G, L, U) : maximo(N, Ll, Ul);
        if (valor > m)
            valor = m;
        if (valor < Currency())
            valor = Currency();
    };
    for (LinhaDescontoTrata& l : w.gmvDescontosTrata)
        limita(l.Penhora_TipoLim, l.Valor);
    for (LinhaDescontoFixo& l : w.gmvDescontosFixos)
        limita(l.Penhora_TipoLim, l.Valor);
}
