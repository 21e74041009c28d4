#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "platform/db/dialect.h"

#include <exception>
#include <map>

namespace {

// The days of an absence counted in hours, through the employee's hours a
// day; no weekly hours or no working days a month give no days.
Currency DiasDeHoras(Currency horas, Currency horasSemanais, qint32 diasTrabalhoMensal)
{
    if (horasSemanais == Currency() || diasTrabalhoMensal == 0)
        return Currency();
    const Currency horasMes = horasSemanais * 52 / 12;
    const Currency horasDia = horasMes / diasTrabalhoMensal;
    if (horasDia == Currency())
        return Currency();
    const Currency dias = horas / horasDia;
    const SessionValues& s = gSession();
    return gEDiv().ArredondaVal(dias, s.NumDecQuant, s.TipoArredQuant);
}

}  // namespace

void CMovRec::RemoveRemAuxFromCol()
{
    if (!m_clsRemuneracoes)
        return;
    for (qint32 i = m_clsRemuneracoes->Count(); i >= 1; --i)
        if (m_clsRemuneracoes->Item(i)->RemAuxSegSocial() == 1)
            m_clsRemuneracoes->Remove(i);
}

void CMovRec::ProcessaAgrupamentosFaltasRecibos()
{
    WorkTable<LinhaFalta>& faltas = Tabelas().gmvMovRecFaltas;
    db::Connection* config = nullptr;
    // The list of an absence type is the same for all its entries of the call.
    std::map<QString, QString> listas;
    bool juntou = false;
    const qint16 casasRemune = gSession().NumDecRemune;

    for (qsizetype i = 0; i < faltas.size(); ++i) {
        LinhaFalta& f = faltas[i];
        if (f.Codigo.isEmpty() || f.Paga != 0)
            continue;
        auto lida = listas.find(f.Codigo);
        if (lida == listas.end()) {
            if (!config) {
                if (!DefinicoesLidas(QStringLiteral("ProcessaAgrupamentosFaltasRecibos"), true, false))
                    return;
                config = LigacaoConfig();
                if (!config)
                    return;
            }
            QString lista;
            db::Recordset rs = config->query(QStringLiteral("SELECT ListaRemNaoDiscriminaRecibo FROM Faltas WHERE ")
                                                 + config->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                                                 + QStringLiteral(" ORDER BY NumRegisto"),
                                             {f.Codigo});
            // No row, a null list or a failed read leave the absence itemised.
            if (rs.ok() && !rs.eof())
                lista = rs.field(QStringLiteral("ListaRemNaoDiscriminaRecibo")).toString();
            lida = listas.emplace(f.Codigo, lista).first;
        }
        const QString& lista = lida->second;
        if (lista.isEmpty())
            continue;
        const QString procura = gEDiv().Zerar(QString::number(f.TrataRemune), qint16(2), QStringLiteral("0"))
                                + QLatin1Char(';');
        if (!lista.contains(procura))
            continue;
        if (!m_clsRemuneracoes)
            continue;
        const qint32 n = m_clsRemuneracoes->Count();
        // A step that fails (an amount out of range) leaves the entry and goes on.
        try {
            for (qint32 j = 1; j <= n; ++j) {
                const auto r = m_clsRemuneracoes->Item(j);
                if (r->TrataRemune() != f.TrataRemune || r->Proveniencia() != 13)
                    continue;
                // A second matching line meets the entry already zeroed.
                r->setValor(r->Valor() - gEDiv().ArredondaVal(f.Valor, casasRemune, 1));
                if (f.Unidade == QLatin1String("H"))
                    f.Dias = DiasDeHoras(f.Horas, m_NumHorasSemanais, m_NumDiasTrabalhoMensal);
                r->setNumDias(r->NumDias() - (f.Unidade == QLatin1String("D") ? f.Quantidade : f.Dias));
                r->setNumHoras(r->NumHoras() - f.Horas);
                f.Codigo.clear();
                f.Valor = Currency();
                f.Dias = Currency();
                f.Horas = Currency();
                f.Quantidade = Currency();
                juntou = true;
            }
        } catch (const std::exception&) {
        }
    }
    if (!juntou)
        return;
    std::vector<LinhaFalta> ficam;
    for (const LinhaFalta& f : faltas)
        if (!f.Codigo.isEmpty())
            ficam.push_back(f);
    faltas.clear();
    for (std::size_t k = 0; k < ficam.size(); ++k)
        faltas.next(k == 0) = ficam[k];
}

void CMovRec::Faltas_PreenchePrevDataRef()
{
    for (LinhaFalta& f : Tabelas().gmvMovRecFaltas)
        f.PrevDataRef = f.AnoRefere + gEDiv().Zerar(QString::number(f.MesRefere), qint16(2), QStringLiteral("0"));
}
