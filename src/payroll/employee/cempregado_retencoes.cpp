#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/employee/modempregado.h"
#include "platform/db/dialect.h"

#include <algorithm>

namespace {

using cempregado::percentOf;
using cempregado::toCurrency;

qint32 numero(const QVariant& v) { return cempregado::wholeNumber(v.toString()); }


}  // namespace

void CEmpregado::LoadRetencoesFixas()
{
    Carga carga(*this, QStringLiteral("LoadRetencoesFixas"));
    db::Connection* c = empresa();
    if (!c)
        return;
    const SessionValues& s = gSession();
    // The month's rows, or those a carry would bring into it: a report
    // must not write the carry itself.
    RetencoesMes mes;
    db::DbError e;
    if (!RetencoesDoMes(*c, m_TabelaEmpregadoRetencoes, m_Empregado, s.MesTrabalho, s.AnoTrabalho, mes, &e)) {
        falhou(e);
        return;
    }
    // EmpregadoInstituicao, Empregado, GrupoDesconto, Desconto, Retem,
    // Percentagem, Valor, Dinamico
    QList<QVariantList> linhas;
    for (const QVariantList& l : mes.linhas)
        if (numero(l.at(4)) == 1 && l.at(0).toString().trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
            linhas << l;
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList& a, const QVariantList& b) {
        return a.at(2).toString() < b.at(2).toString();
    });

    m_RetencoesEmpregado.assign(1, RetencaoFixa{});
    m_RetencoesEmpresa.assign(1, RetencaoFixa{});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QVariantList& l = linhas.at(i);
        const qint32 grupo = numero(l.at(2));
        // The incidence before the entry is in use, or a retention would
        // meet its own half-filled entry.
        Currency X, taxa, valor;
        FiltroDescontos f;
        f.TipoRem = QStringLiteral("VE");
        GetValoresTrataDescontoRemuneracoes(grupo, 1, X, taxa, valor, nullptr, f);
        RetencaoFixa r;
        r.EmUso = -1;
        r.GrupoDesconto = grupo;
        r.Desconto = l.at(3).toString();
        r.Incidencia = X;
        if (numero(l.at(7)) == 1) {
            r.Taxa = currencyOrZero(l.at(5));
            r.Valor = percentOf(X, r.Taxa);
            r.Dinamico = 1;
        } else {
            r.Valor = currencyOrZero(l.at(6));
            r.Taxa = X > Currency() ? toCurrency((Currency(100) * r.Valor).toDouble() / X.toDouble()) : Currency();
            r.Dinamico = 0;
        }
        if (i == 0)
            m_RetencoesEmpregado[0] = r;
        else
            m_RetencoesEmpregado.push_back(r);
    }
}

qint32 CEmpregado::GetRetencaoFixa(qint32 TipoDesconto, qint32 Sujeito, Currency& Taxa, Currency& Valor,
                                   Currency* Incidencia, qint16* Dinamico) const
{
    if (Sujeito != 0 && Sujeito != 1)
        return -1;
    for (const RetencaoFixa& r : Sujeito == 1 ? m_RetencoesEmpregado : m_RetencoesEmpresa) {
        if (r.EmUso != 0 && r.GrupoDesconto == TipoDesconto) {
            Taxa = r.Taxa;
            Valor = r.Valor;
            if (Incidencia)
                *Incidencia = r.Incidencia;
            if (Dinamico)
                *Dinamico = r.Dinamico;
            return 1;
        }
    }
    return -1;
}

Currency CEmpregado::GetValoresTrataDescontoCadastro(qint32 TipoDesconto, qint32 Sujeito, Currency& Incidencia,
                                                     Currency& Taxa, Currency& ValorDesconto)
{
    Carga carga(*this, QStringLiteral("GetValoresTrataDescontoCadastro"));
    db::Connection* c = empresa();
    if (!c)
        return Currency();
    const Currency B = GetValoresRemuneracoesEmpregado(-1);
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(QStringLiteral("SELECT ed.PercEmpregado, ed.ValorEmpregado, ed.PercEmpresa, "
                                               "ed.ValorEmpresa, dc.TipoDesconto FROM ")
                                    + m_TabelaEmpregadoDescontos
                                    + QStringLiteral(" ed INNER JOIN TovranaConfig.Descontos dc ON dc.Codigo = "
                                                     "ed.Desconto WHERE ")
                                    + d.textEquals(QStringLiteral("ed.Empregado"), QStringLiteral("?"))
                                    + QStringLiteral(" AND dc.TrataDesconto = ? ORDER BY ed.NumRegisto, dc.NumRegisto"),
                                {m_Empregado, cempregado::dois(TipoDesconto)});
    Currency V;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const Currency perc = currencyOrZero(rs.field(Sujeito == 1 ? 0 : 2));
        const Currency valor = currencyOrZero(rs.field(Sujeito == 1 ? 1 : 3));
        if (rs.field(4).toString().trimmed() == QLatin1String("P"))
            V += perc > Currency() ? percentOf(B, perc) : Currency();
        else
            V += valor > Currency() ? valor : Currency();
    }
    if (!rs.ok()) {
        falhou(rs.error());
        return Currency();
    }
    ValorDesconto = V;
    Incidencia = B;
    Taxa = B != Currency() ? toCurrency((Currency(100) * V).toDouble() / B.toDouble()) : Currency();
    return Currency();
}
