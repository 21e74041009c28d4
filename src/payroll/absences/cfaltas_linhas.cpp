#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"
#include "payroll/absences/movrecfaltas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/support/createmovrec.h"
#include "payroll/support/movrecinstsegsoc.h"
#include "payroll/support/subsrefeicao.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <QHash>
#include <QPair>

namespace {

[[noreturn]] void falha(const db::DbError& e) { throw absencesql::ErroLancamento{e}; }

}  // namespace

QString cFaltas::GetListaTrataDescontoIgnorar(const QString& tratamento) const
{
    const ParametrosFalta& p = m_parametros;
    if (p.ModoConfiguraTrataDescontos == 0)
        return p.ListaTrataDescontoIgnorar;
    for (const QString& e : p.aTrataDescontoIgnorar)
        if (e.left(2) == tratamento)
            return e.mid(3);
    return QString();
}

qint16 cFaltas::InsertLinhasFalta(qint32& numeroMovimento)
{
    ParametrosFalta& p = m_parametros;
    const Lancamento& l = m_lanc;
    const Contexto& c = m_contexto;
    db::Connection& conn = *m_geral;

    MovRecFaltasCommand cmd;
    cmd.set(QStringLiteral("@DataIni"), c.strDi);
    cmd.set(QStringLiteral("@DataFim"), c.strDf);
    cmd.set(QStringLiteral("@Falta"), l.strFalta);
    cmd.set(QStringLiteral("@Tipo"), p.Tipo);
    cmd.set(QStringLiteral("@Unidade"), p.Unidade);
    cmd.set(QStringLiteral("@Paga"), p.Pago);
    cmd.set(QStringLiteral("@Justificada"), p.Justificada);
    cmd.set(QStringLiteral("@NumDias"), toVariant(l.curNumDiasLinha));
    cmd.set(QStringLiteral("@NumHoras"), toVariant(l.curNumHoras));
    cmd.set(QStringLiteral("@NumMinutos"), toVariant(l.curNumMinutos));
    cmd.set(QStringLiteral("@RepeteMesSeguinte"), l.intRepeteMesSeguinte);
    cmd.set(QStringLiteral("@DescontaDiasTrabalho"), p.DescontaDiasTrabalho);
    cmd.set(QStringLiteral("@PeriodosFerias"), p.PeriodosFerias);
    cmd.set(QStringLiteral("@PeriodosFeriasTemLimite"), p.PeriodosFeriasTemLimite);
    cmd.set(QStringLiteral("@PeriodosFeriasAnoDesconta"), p.PeriodosFeriasAnoDesconta);
    cmd.set(QStringLiteral("@PeriodosFeriasLimite"), toVariant(p.PeriodosFeriasLimite));
    cmd.set(QStringLiteral("@PeriodosFeriasTipoLimite"), p.PeriodosFeriasTipoLimite);
    cmd.set(QStringLiteral("@PeriodosFeriasFormaDesconta"), p.PeriodosFeriasFormaDesconta);
    cmd.set(QStringLiteral("@PeriodosFeriasDesconto"), toVariant(p.PeriodosFeriasDesconto));
    QString stem = QStringLiteral("Ferias");
    cmd.SetParametrosSubsidio(stem, p.SubsFerias, p.SubsFeriasTemLimite, toVariant(p.SubsFeriasLimite), p.SubsFeriasTipoLimite,
                              p.SubsFeriasFormaDesconta, p.SubsNatalTipoCalculo);
    stem = QStringLiteral("Natal");
    cmd.SetParametrosSubsidio(stem, p.SubsNatal, p.SubsNatalTemLimite, toVariant(p.SubsNatalLimite), p.SubsNatalTipoLimite,
                              p.SubsNatalFormaDesconta, p.SubsNatalTipoCalculo);
    cmd.set(QStringLiteral("@SubsNatalDescontoAcum"), toVariant(p.SubsNatalTipoCalculo == 1 ? p.SubsNatalDescontoAcum : Currency()));
    cmd.set(QStringLiteral("@SubsRefeicao"), p.SubsRefeicao);
    cmd.set(QStringLiteral("@SubsRefeicaoTemLimite"), p.SubsRefeicaoTemLimite);
    cmd.set(QStringLiteral("@SubsRefeicaoLimite"), toVariant(p.SubsRefeicaoLimite));
    cmd.set(QStringLiteral("@SubsRefeicaoTipoLimite"), p.SubsRefeicaoTipoLimite);
    cmd.set(QStringLiteral("@SubsRefeicaoFormaDesconta"), p.SubsRefeicaoFormaDesconta);
    cmd.set(QStringLiteral("@NaoAfectaTaxaIRS"), p.NaoAfectaTaxaIRS);
    cmd.set(QStringLiteral("@Faltas_FeriasPeriodoSuplementar"), p.FeriasPeriodoSuplementar);
    cmd.set(QStringLiteral("@Faltas_FeriasPeriodoSuplementarFormaDesconta"), p.FeriasPeriodoSuplementarFormaDesconta);
    cmd.set(QStringLiteral("@Faltas_AfectaOutras"), p.FaltaAfectaOutras);
    const struct {
        const char* stem;
        GrupoAntiguidade* g;
    } grupos[] = {{"Carreira", &p.Carreira}, {"Aposentacao", &p.Aposentacao}, {"Sobrevivencia", &p.Sobrevivencia}, {"CGA", &p.CGA}};
    for (const auto& gr : grupos) {
        stem = QLatin1String(gr.stem);
        const GrupoAntiguidade& g = *gr.g;
        cmd.SetParametrosAntiguidade(stem, g.Desconta, g.Unidade, g.SeguidasInterpoladas, g.TemLimite, g.Limite, g.TipoLimite,
                                     g.FormaDesconta, g.Desconto, g.Descontou, g.ContaAntiguidade);
    }
    cmd.set(QStringLiteral("@TipoLinha"), 1);
    cmd.set(QStringLiteral("@HoraIni"), l.HoraIni);
    cmd.set(QStringLiteral("@HoraFim"), l.HoraFim);
    cmd.set(QStringLiteral("@ListaTrataDescontoIgnorar"), p.ListaTrataDescontoIgnorar);

    // The lines carry their remuneration's treatment and description: every
    // later count of absences (meal subsidy, retroactive codes) reads them.
    QHash<QString, QPair<QString, QString>> remuneracoes;
    const auto descreve = [&](const QString& codigo, const QString& tratamento) -> QPair<QString, QString> {
        if (!remuneracoes.contains(codigo)) {
            db::Recordset rs = m_config->query(QStringLiteral("SELECT COALESCE(TrataRemune, ''), COALESCE(Descricao, '') FROM Remuneracoes "
                                                              "WHERE %1 ORDER BY NumRegisto LIMIT 1")
                                                   .arg(m_config->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                               {codigo});
            if (!rs.ok())
                falha(rs.error());
            remuneracoes.insert(codigo, rs.eof() ? QPair<QString, QString>() : qMakePair(rs.field(0).toString(), rs.field(1).toString()));
        }
        QPair<QString, QString> r = remuneracoes.value(codigo);
        if (r.first.trimmed().isEmpty())
            r.first = tratamento;
        return r;
    };

    qint32 numeroMov = 0;
    // One line: 0 when it was skipped, -10000 when the posting must fail.
    const auto linha = [&](const QString& proc, const QString& remuneracao, const QString& tratamento, Currency quantidade, Currency valor, Currency incidencia,
                           const QString& unidade, Currency dias, Currency horas, qint16 subsRefeicao, const QString& anoRef,
                           qint16 mesRef, qint32* numRegisto) -> qint32 {
        CreateMovRecArgs a;
        a.Proveniencia = l.Proveniencia;
        a.Empregado = c.strEmpregado;
        a.DataMov = c.strDataMov;
        a.Processamento = proc;
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = remuneracao;
        if (!remuneracao.isEmpty()) {
            const QPair<QString, QString> d = descreve(remuneracao, tratamento);
            a.TrataRemunDesconto = d.first;
            a.DescricaoRemunDesconto = d.second;
        }
        a.Quantidade = quantidade;
        a.ValRemunDesconto = valor;
        a.IncidenciaRemunDesconto = incidencia;
        a.Unidade = unidade;
        a.Dias = dias;
        a.Horas = horas;
        a.Observacoes = l.strObservacoes;
        a.IntegraRecibo = 1;
        a.IntegraSubsRefeicao = subsRefeicao;
        a.AnoRefere = anoRef;
        a.MesRefere = mesRef;
        a.DefineSubDivisao = l.UpdateSubDivisao != 0;
        a.SubDivisao = l.SubDivisao;
        const qint32 r = CreateMovRec(conn, a, numeroMov);
        // A refused month, or a line that could not be made, fails the whole posting.
        if (r == kMovRecFalhou || r == kMovRecMesProcessado)
            return -10000;
        *numRegisto = r;
        return r < 0 ? 0 : r;
    };
    const auto executa = [&](qint32 numRegisto) {
        db::DbError e;
        if (!cmd.execute(conn, numRegisto, &e))
            falha(e);
    };
    const qint16 mesRef = qint16(l.MesRef.toInt());

    for (const RemuneracaoFalta& r : m_remPrincipais) {
        if (r.Codigo.isEmpty())
            continue;
        cmd.set(QStringLiteral("@Paga"), r.Paga);
        const QString tratamento = gEDiv().Zerar(QString::number(r.TrataRemune), qint16(2), QStringLiteral("0"));
        cmd.set(QStringLiteral("@ListaTrataDescontoIgnorar"), GetListaTrataDescontoIgnorar(tratamento));
        qint32 numRegisto = 0;
        const qint32 res = linha(l.strProcessamento, r.Codigo, tratamento, r.Quantidade, r.ValorUnitario, r.Incidencia, p.Unidade, l.curNumDiasLinha,
                                 l.curNumHoras, 0, l.AnoRef, mesRef, &numRegisto);
        if (res == -10000)
            return -10000;
        if (res > 0)
            executa(numRegisto);
    }
    numeroMovimento = numeroMov;

    cmd.set(QStringLiteral("@ListaTrataDescontoIgnorar"), p.ModoConfiguraTrataDescontos != 0 ? QString() : p.ListaTrataDescontoIgnorar);
    cmd.set(QStringLiteral("@Paga"), p.Pago);
    cmd.set(QStringLiteral("@TipoLinha"), 2);

    const auto subsidio = [&](const QList<RemuneracaoFalta>& lista, const QString& proc, Currency dias, const QString& ano,
                              qint16 mes) -> bool {
        for (const RemuneracaoFalta& r : lista) {
            if (r.Codigo.isEmpty())
                continue;
            qint32 numRegisto = 0;
            const qint32 res = linha(proc, r.Codigo, QString(), dias, r.ValorUnitario, r.Incidencia, QStringLiteral("D"), dias, Currency(), 0, ano,
                                     mes, &numRegisto);
            if (res == -10000)
                return false;
            if (res > 0)
                executa(numRegisto);
        }
        return true;
    };
    if (p.SubsFeriasDesconto > Currency()
        && !subsidio(m_remSubsFerias, l.ProcFaltasSubsFerias, p.SubsFeriasDesconto, l.AnoRefereSubsFerias, l.MesRefereSubsFerias))
        return -10000;
    if (m_tipoCalculoFaltas == 0) {
        cmd.set(QStringLiteral("@TipoLinha"), 3);
        if (p.SubsNatalDescontoAcum > Currency()
            && !subsidio(m_remSubsNatal, l.ProcFaltasSubsNatal, p.SubsNatalDescontoAcum, l.AnoRefereSubsNatal, l.MesRefereSubsNatal))
            return -10000;
    }

    cmd.set(QStringLiteral("@TipoLinha"), 4);
    if (p.SubsRefeicaoDesconto > Currency() && !p.SubsRefeicaoRemune.isEmpty()) {
        const QString anoMov = c.strDataMov.left(4);
        const qint16 mesMov = qint16(c.strDataMov.mid(5, 2).toInt());
        if (gSession().gblnFuncPublica) {
            if (p.SubsRefeicaoPedeDesconto == 0) {
                if (p.SubsRefeicaoFormaDesconta == 0)
                    p.SubsRefeicaoDesconto = Currency(GetNumDiasUteis(c.strEmpregado, c.strDi, c.strDf, QString()));
                QString ini, fim;
                GetDataIniFimMes(anoMov, gEDiv().Zerar(QString::number(mesMov), qint16(2), QStringLiteral("0")), ini, fim);
                bool ok = true;
                db::DbError e;
                const Currency descontados = GetDiasSubsRefDescontados(c.strEmpregado, ini, fim, numeroMov, &ok, &e);
                if (!ok)
                    falha(e);
                const qint16 seguinte = CalcDiasSubsRefFaltas(conn, c.strEmpregado, anoMov, mesMov, &ok, &e);
                if (!ok)
                    falha(e);
                Currency disponiveis = Currency(GetNumDiasUteis(c.strEmpregado, ini, fim, QString())) - descontados - Currency(seguinte);
                db::Recordset rs = conn.query(QStringLiteral("SELECT Quantidade FROM MovRec WHERE TrataRemunDesconto = '05' AND IDRemunDesconto = 'R' "
                                                             "AND COALESCE(Falta, 0) = 0 AND %1 AND Ano = ? AND Mes = ? "
                                                             "AND Proveniencia <> 7 AND Proveniencia <> 10")
                                                  .arg(conn.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))),
                                              {c.strEmpregado, anoMov, mesMov});
                if (!rs.ok())
                    falha(rs.error());
                Currency lancado;
                for (; !rs.eof(); rs.moveNext())
                    lancado += currencyOrZero(rs.field(0));
                rs.close();
                if (lancado > Currency() && lancado < disponiveis)
                    disponiveis = lancado;
                if (p.SubsRefeicaoDesconto > disponiveis)
                    p.SubsRefeicaoDesconto = disponiveis;
            }
            cmd.set(QStringLiteral("@Paga"), 0);
        }
        if (p.SubsRefeicaoDesconto > Currency()) {
            qint32 numRegisto = 0;
            const qint32 res = linha(l.strProcessamento, p.SubsRefeicaoRemune, QStringLiteral("05"), p.SubsRefeicaoDesconto, p.SubsRefeicaoValorDia,
                                     p.SubsRefeicaoValorDia, QStringLiteral("D"), p.SubsRefeicaoDesconto, Currency(), 1, l.AnoRef, mesRef,
                                     &numRegisto);
            if (res == -10000)
                return -10000;
            if (res > 0) {
                db::DbError e;
                if (!InsertMovRecSubsRefeicao(conn, numRegisto, anoMov, mesMov, p.SubsRefeicaoValorDia,
                                              qint16(p.SubsRefeicaoDesconto.roundedTo(0).toInteger()), -1, &e))
                    falha(e);
                executa(numRegisto);
            }
        }
    }
    numeroMovimento = numeroMov;

    // Movement 0 would name every line that has none.
    if (numeroMov != 0) {
        if (!l.SegSocial.isEmpty()) {
            db::DbError e;
            if (!UpdateMovRecInstSegSoc(conn, l.SegSocial, numeroMov, 0, &e))
                falha(e);
        }
        conn.execute(QStringLiteral("UPDATE MovRec SET FaltaRPIgnorada = ?, Faltas_NaoAfectaDiasPrev = ? WHERE NumeroMov = ?"),
                     {p.RPIgnorada, p.NaoAfectaDiasPrev, numeroMov});
    }
    return 0;
}
