#include "payroll/engine/cmovrec.h"

#include "common/db/connections.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/engine/ligacao_falhada.h"
#include "platform/db/dialect.h"
#include "session/company/company_access.h"

using namespace engine;

namespace {

// Texts are written as held: an empty one stays empty, never Null.
QVariant t(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant m(Currency c) { return toVariant(c); }
QVariant b(bool v) { return qint16(v ? 1 : 0); }

const QStringList kComuns{QStringLiteral("Processamento_Numero"), QStringLiteral("Folha_Numero"),
                          QStringLiteral("Folha_Tipo"), QStringLiteral("Mes"), QStringLiteral("Ano"),
                          QStringLiteral("Empregado")};

const QStringList kRemuneracoes{
    QStringLiteral("AnoRefere"), QStringLiteral("Beneficiario"), QStringLiteral("ChaveRectro"),
    QStringLiteral("DataMov"), QStringLiteral("DescricaoRemune"), QStringLiteral("DescricaoTrataRemune"),
    QStringLiteral("Estabelecimento"), QStringLiteral("IndiceMov"), QStringLiteral("InstSegSocial"),
    QStringLiteral("IRSProporcional"), QStringLiteral("JuntaAutonomos"), QStringLiteral("MesRefere"),
    QStringLiteral("NumDias"), QStringLiteral("NumeroMov"), QStringLiteral("NumHoras"), QStringLiteral("ObsPrev"),
    QStringLiteral("Processamento"), QStringLiteral("Proveniencia"), QStringLiteral("Quantidade"),
    QStringLiteral("Remuneracao"), QStringLiteral("TipoGratificacaoCGA"), QStringLiteral("TrataAutonomo"),
    QStringLiteral("TrataRemune"), QStringLiteral("UnidadeMov"), QStringLiteral("Valor"),
    QStringLiteral("ValRemunDesconto"), QStringLiteral("Departamento"), QStringLiteral("Seccao"),
    QStringLiteral("SubDivisao"), QStringLiteral("IncidenciaRemunDesconto"), QStringLiteral("RemAuxSegSocial")};

const QStringList kDescontos{
    QStringLiteral("NumeroMov"), QStringLiteral("IndiceMov"), QStringLiteral("Remuneracao"),
    QStringLiteral("ChaveRectro"), QStringLiteral("Codigo"), QStringLiteral("DescricaoDesconto"),
    QStringLiteral("DescricaoTrataDesconto"), QStringLiteral("IncidenciaEmpregado"),
    QStringLiteral("IncidenciaEmpresa"), QStringLiteral("RetencaoEmpregado"), QStringLiteral("RetencaoEmpresa"),
    QStringLiteral("RetTaxaEmpregado"), QStringLiteral("RetTaxaEmpresa"), QStringLiteral("RetTipoEmpregado"),
    QStringLiteral("RetTipoEmpresa"), QStringLiteral("RetValorEmpregado"), QStringLiteral("RetValorEmpresa"),
    QStringLiteral("TaxaEmpregado"), QStringLiteral("TaxaEmpresa"), QStringLiteral("TipoDesconto"),
    QStringLiteral("TrataDesconto"), QStringLiteral("ValorEmpregado"), QStringLiteral("ValorEmpresa")};

const QStringList kAgrupados{
    QStringLiteral("Sujeito"), QStringLiteral("AnoRefere"), QStringLiteral("CGATipoGratificacao"),
    QStringLiteral("Descricao"), QStringLiteral("Incidencia"), QStringLiteral("IncidenciaAutonomo"),
    QStringLiteral("MesRefere"), QStringLiteral("RetFixada"), QStringLiteral("Taxa"), QStringLiteral("TrataAutonomo"),
    QStringLiteral("TrataDesconto"), QStringLiteral("TrataRemOrigem"), QStringLiteral("Valor"),
    QStringLiteral("ValorAutonomo"), QStringLiteral("Incidencia_Save")};

const QStringList kFixos{
    QStringLiteral("Codigo"), QStringLiteral("TrataDesconto"), QStringLiteral("TipoDesconto"),
    QStringLiteral("DescricaoTrataDesconto"), QStringLiteral("DescricaoDesconto"), QStringLiteral("Taxa"),
    QStringLiteral("TaxaEmpresa"), QStringLiteral("Incidencia"), QStringLiteral("Quantidade"), QStringLiteral("Valor"),
    QStringLiteral("ValorNaoArred"), QStringLiteral("IncidenciaEmpresa"), QStringLiteral("ValorEmpresa"),
    QStringLiteral("ValorEmpresaNaoArred"), QStringLiteral("Processamento"), QStringLiteral("DataMov"),
    QStringLiteral("Observacao"), QStringLiteral("ChaveRectro"), QStringLiteral("Proveniencia"),
    QStringLiteral("NumeroMov"), QStringLiteral("IndiceMov"), QStringLiteral("Reservado"), QStringLiteral("MesRefere"),
    QStringLiteral("AnoRefere"), QStringLiteral("Estabelecimento"), QStringLiteral("Departamento"),
    QStringLiteral("Seccao"), QStringLiteral("SubDivisao")};

const QStringList kFaltas{
    QStringLiteral("Codigo"), QStringLiteral("DescricaoFalta"), QStringLiteral("TrataRemune"),
    QStringLiteral("CodigoRemuneracao"), QStringLiteral("DescricaoRemuneracao"), QStringLiteral("DataMov"),
    QStringLiteral("Processamento"), QStringLiteral("Dias"), QStringLiteral("Horas"), QStringLiteral("Quantidade"),
    QStringLiteral("ValorUnitario"), QStringLiteral("Unidade"), QStringLiteral("Incidencia"), QStringLiteral("Valor"),
    QStringLiteral("TemIRS"), QStringLiteral("IncideFaltaIRS"), QStringLiteral("DescontaSubsNatal"),
    QStringLiteral("DescontaSubsFerias"), QStringLiteral("DescontaSubsRefeicao"), QStringLiteral("Paga"),
    QStringLiteral("Justificada"), QStringLiteral("Processada"), QStringLiteral("TempProcessada"),
    QStringLiteral("MesRefere"), QStringLiteral("AnoRefere"), QStringLiteral("ChaveRectro"), QStringLiteral("NumeroMov"),
    QStringLiteral("IndiceMov"), QStringLiteral("ListaTrataDescontoIgnorar"), QStringLiteral("TipoLinhaFaltas"),
    QStringLiteral("Estabelecimento"), QStringLiteral("Departamento"), QStringLiteral("Seccao"),
    QStringLiteral("SubDivisao"), QStringLiteral("InstSegSocial")};

// One prepared insert of a check table: the run's columns, the table's,
// then the moment and the user.
QString insercao(const db::Dialect& d, const QString& tabela, const QStringList& colunas)
{
    const QStringList todas = kComuns + colunas;
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + todas.join(QStringLiteral(", "))
           + QStringLiteral(", DataSys, Utilizador) VALUES (")
           + QStringList(todas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(", ")
           + d.now() + QStringLiteral(", ?)");
}

}  // namespace

bool CMovRec::Save_Check(const QString& CodigoEmpresa)
{
    qint32 numero = 0;
    QString descricao;
    return Save_Check(CodigoEmpresa, numero, descricao);
}

bool CMovRec::Save_Check(const QString& CodigoEmpresa, qint32& ErrNumber, QString& ErrDescription)
{
    SessionValues& s = gSession();
    const auto recusa = [&](qint32 numero, const QString& descricao) {
        s.LastErrNumber = numero;
        s.LastErrDescription = descricao;
        ErrNumber = numero;
        ErrDescription = descricao;
        MostraLigacaoFalhada(numero, descricao);
        return false;
    };
    // Only a registered company that the user may open.
    db::Connection* config = LigacaoConfig();
    if (!config) {
        ErrNumber = s.LastErrNumber;
        ErrDescription = s.LastErrDescription;
        return false;
    }
    const QString codigo = CodigoEmpresa.trimmed();
    if (codigo.isEmpty() || !UserMayOpenCompany(*config, s.UserLogin, codigo))
        return recusa(-1, QStringLiteral("A empresa ") + CodigoEmpresa
                              + QStringLiteral(" não está registada ou o utilizador não a pode abrir."));
    db::Connection c;
    qint32 numero = 0;
    QString descricao;
    if (!OpenDBConnection(c, s.ServerName, QStringLiteral("Tovrana") + codigo, s.SQLLogin,
                          s.SQLPassword, 600, numero, descricao))
        return recusa(numero, descricao);

    const auto erro = [&](const db::DbError& e) {
        ErrNumber = e.number;
        ErrDescription = e.description;
        m_UltimoErro = QStringLiteral("Save_Check: ") + e.text();
        return false;
    };
    db::Transaction tx(c);
    if (!tx.active())
        return erro(c.lastError());
    const db::Dialect& d = c.dialect();
    db::Statement remuneracoes = c.prepare(insercao(d, QStringLiteral("HistCCRemuneracoes_Check_Proc"), kRemuneracoes));
    if (!remuneracoes.isValid())
        return erro(remuneracoes.error());
    db::Statement descontos = c.prepare(insercao(d, QStringLiteral("HistCCDescontos_Check_Proc"), kDescontos));
    if (!descontos.isValid())
        return erro(descontos.error());
    db::Statement agrupados =
        c.prepare(insercao(d, QStringLiteral("HistCCDescontosAgrupados_Check_Proc"), kAgrupados));
    if (!agrupados.isValid())
        return erro(agrupados.error());
    db::Statement fixos = c.prepare(insercao(d, QStringLiteral("HistgmvDescontosFixos_Check_Proc"), kFixos));
    if (!fixos.isValid())
        return erro(fixos.error());
    db::Statement faltas = c.prepare(insercao(d, QStringLiteral("HistgmvMovRecFaltas_Check_Proc"), kFaltas));
    if (!faltas.isValid())
        return erro(faltas.error());

    // A check row stands for the whole recomputed month: no run, no sheet.
    const QVariantList comuns{0, 0, 0, MesProc, t(AnoProc), t(CodigoEmpregado)};
    const auto grava = [&](db::Statement& st, QVariantList valores) {
        valores.prepend(comuns);
        valores << t(s.UserLogin);
        return st.exec(valores);
    };
    if (m_clsRemuneracoes)
        for (const auto& r : *m_clsRemuneracoes) {
            if (!grava(remuneracoes,
                       {t(r->AnoRefere()), t(r->Beneficiario()), t(r->ChaveRectro()), t(r->DataMov()),
                        t(r->DescricaoRemune()), t(r->DescricaoTrataRemune()), t(r->Estabelecimento()), r->IndiceMov(),
                        t(r->InstSegSocial()), r->IRSProporcional(), r->JuntaAutonomos(), r->MesRefere(),
                        m(r->NumDias()), r->NumeroMov(), m(r->NumHoras()), t(r->ObsPrev()), t(r->Processamento()),
                        r->Proveniencia(), m(r->Quantidade()), t(r->Remuneracao()), r->TipoGratificacaoCGA(),
                        r->TrataAutonomo(), r->TrataRemune(), t(r->UnidadeMov()), m(r->Valor()),
                        m(r->ValRemunDesconto()), t(r->Departamento()), t(r->Seccao()), t(r->SubDivisao()),
                        m(r->IncidenciaRemunDesconto()), r->RemAuxSegSocial()}))
                return erro(remuneracoes.error());
            if (!r->Descontos())
                continue;
            for (const auto& x : *r->Descontos())
                if (!grava(descontos,
                           {r->NumeroMov(), r->IndiceMov(), t(r->Remuneracao()), t(x->ChaveRectro()), t(x->Codigo()),
                            t(x->DescricaoDesconto()), t(x->DescricaoTrataDesconto()), m(x->IncidenciaEmpregado()),
                            m(x->IncidenciaEmpresa()), x->RetencaoEmpregado(), m(x->RetencaoEmpresa()),
                            m(x->RetTaxaEmpregado()), m(x->RetTaxaEmpresa()), t(x->RetTipoEmpregado()),
                            m(x->RetTipoEmpresa()), m(x->RetValorEmpregado()), m(x->RetValorEmpresa()),
                            m(x->TaxaEmpregado()), m(x->TaxaEmpresa()), t(x->TipoDesconto()), x->TrataDesconto(),
                            m(x->ValorEmpregado()), m(x->ValorEmpresa())}))
                    return erro(descontos.error());
        }
    for (const auto& [grupos, sujeito] : {std::pair{m_clsDescontosAgrupadosEmpregado, 1},
                                          std::pair{m_clsDescontosAgrupadosEmpresa, 0}}) {
        if (!grupos)
            continue;
        for (const auto& g : *grupos)
            if (!grava(agrupados,
                       {sujeito, t(g->AnoRefere()), g->CGATipoGratificacao(), t(g->Descricao()), m(g->Incidencia()),
                        m(g->IncidenciaAutonomo()), g->MesRefere(), b(g->RetFixada() != 0), m(g->Taxa()),
                        g->TrataAutonomo(), g->TrataDesconto(), g->TrataRemOrigem(), m(g->Valor()),
                        m(g->ValorAutonomo()), m(g->Incidencia())}))
                return erro(agrupados.error());
    }
    for (const LinhaDescontoFixo& f : Tabelas().gmvDescontosFixos) {
        if (f.Desconto.trimmed().isEmpty())
            continue;
        if (!grava(fixos, {t(f.Desconto), f.TrataDesconto, t(f.TipoDesconto), t(f.DescricaoTrataDesconto),
                           t(f.DescricaoDesconto), m(f.Taxa), m(f.TaxaEmpresa), m(f.Incidencia), m(f.Quantidade),
                           m(f.Valor), m(f.ValorNaoArred), m(f.IncidenciaEmpresa), m(f.ValorEmpresa),
                           m(f.ValorEmpresaNaoArred), t(f.Processamento), t(f.DataMov), t(f.Observacao),
                           t(f.ChaveRectro), f.Proveniencia, f.NumeroMov, f.IndiceMov, f.Reservado, f.MesRefere,
                           t(f.AnoRefere), t(f.Estabelecimento), t(f.Departamento), t(f.Seccao), t(f.SubDivisao)}))
            return erro(fixos.error());
    }
    for (const LinhaFalta& f : Tabelas().gmvMovRecFaltas) {
        if (f.Codigo.trimmed().isEmpty())
            continue;
        if (!grava(faltas, {t(f.Codigo), t(f.DescricaoFalta), f.TrataRemune, t(f.CodigoRemuneracao),
                            t(f.DescricaoRemuneracao), t(f.DataMov), t(f.Processamento), m(f.Dias), m(f.Horas),
                            m(f.Quantidade), m(f.ValorUnitario), t(f.Unidade), m(f.Incidencia), m(f.Valor),
                            b(f.TemIRS), t(f.IncideFaltaIRS), f.DescontaSubsNatal, f.DescontaSubsFerias,
                            f.DescontaSubsRefeicao, f.Paga, f.Justificada, b(f.Processada), b(f.TempProcessada),
                            f.MesRefere, t(f.AnoRefere), t(f.ChaveRectro), f.NumeroMov, f.IndiceMov,
                            t(f.ListaTrataDescontoIgnorar), f.TipoLinhaFaltas, t(f.Estabelecimento),
                            t(f.Departamento), t(f.Seccao), t(f.SubDivisao), t(f.InstSegSocial)}))
            return erro(faltas.error());
    }
    if (!tx.commit())
        return erro(c.lastError());
    return true;
}
