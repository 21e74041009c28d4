#include "payroll/engine/worktables.h"

#include <QTextStream>

namespace {

std::vector<std::shared_ptr<WorkTables>>& runs()
{
    static std::vector<std::shared_ptr<WorkTables>> stack{std::make_shared<WorkTables>()};
    return stack;
}

QString amount(Currency c) { return c.toString(); }
QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

void WorkTables::clear()
{
    gmvRemuneracoesPenhora.clear();
    gmvDescontosFixos.clear();
    gmvMovRecFaltas.clear();
    gmvRemuneracoesVE.clear();
    gmvRemuneracoesSF.clear();
    gmvRemuneracoesSN.clear();
    gmvDescontosTrata.clear();
}

QString WorkTables::dump() const
{
    QString out;
    QTextStream s(&out);
    s << "gmvMovRecFaltas\n";
    for (const LinhaFalta& f : gmvMovRecFaltas)
        s << QStringList{f.Codigo, f.DescricaoFalta, QString::number(f.TrataRemune), f.CodigoRemuneracao,
                         f.DescricaoRemuneracao, f.DataMov, f.Processamento, amount(f.Dias), amount(f.Horas),
                         amount(f.Quantidade), amount(f.ValorUnitario), f.Unidade, amount(f.Incidencia),
                         amount(f.Valor), flag(f.TemIRS), f.IncideFaltaIRS, QString::number(f.Paga),
                         flag(f.Processada), flag(f.TempProcessada), QString::number(f.MesRefere), f.AnoRefere,
                         f.ChaveRectro, QString::number(f.NumeroMov), QString::number(f.IndiceMov),
                         f.ListaTrataDescontoIgnorar, QString::number(f.TipoLinhaFaltas), f.Estabelecimento,
                         f.InstSegSocial, flag(f.NaoAfectaTaxaIRS), f.Departamento, f.Seccao, f.SubDivisao,
                         QString::number(f.AfectaOutras), amount(f.PerAplic), QString::number(f.TipoPer),
                         f.Cortes_ChaveMovOrigem}
                 .join(QLatin1Char('|'))
          << '\n';
    s << "gmvRemuneracoesVE\n";
    for (const LinhaRemuneracaoValor& r : gmvRemuneracoesVE)
        s << QStringList{QString::number(r.TrataRemune), r.Remuneracao, r.Descricao, amount(r.Valor),
                         QString::number(r.Proveniencia), r.Processamento, QString::number(r.NumeroMov),
                         QString::number(r.TrataAutonomo), QString::number(r.JuntaAutonomos)}
                 .join(QLatin1Char('|'))
          << '\n';
    return out;
}

std::shared_ptr<WorkTables> WorkTables::current() { return runs().back(); }

WorkTables::NestedRun::NestedRun() : m_tables(std::make_shared<WorkTables>()) { runs().push_back(m_tables); }

WorkTables::NestedRun::~NestedRun()
{
    auto& stack = runs();
    for (auto it = stack.end(); it != stack.begin() + 1;) {
        --it;
        if (*it == m_tables) {
            stack.erase(it);
            break;
        }
    }
}
