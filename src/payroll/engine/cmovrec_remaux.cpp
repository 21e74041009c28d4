#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/createmovrec.h"
#include "platform/db/dialect.h"
#include "session/shared/month_lock.h"

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("CriaRemAuxSegSocial");

struct Auxiliar {
    QString Processamento;
    QString RemunDesconto;
    QString InstSegSocial;
};

}  // namespace

bool CMovRec::CriaRemAuxSegSocial()
{
    // A period without a month (no dates, no calculation month) has no lines to mark.
    QString dataMov;
    if (TipoPeriodo == 0) {
        dataMov = DataIni.trimmed();
    } else if (TipoPeriodo == 1 && MesProc >= 1 && MesProc <= 12) {
        const QDate primeiro(AnoProc.toInt(), MesProc, 1);
        dataMov = primeiro.isValid() ? primeiro.toString(Qt::ISODate) : QString();
    }
    if (dataMov.isEmpty() || AnoProc.isEmpty() || MesProc == 0)
        return true;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const QString T = TabelaMovRec;
    const auto falha = [&](const QString& texto) {
        UserPrompt::current().message(texto, kTitulo, UserPrompt::Icon::Critical);
        return false;
    };
    // A period by calculation month files its lines, and the new ones, by
    // the calculation year and month.
    const bool porCalculo = TipoPeriodo == 1;
    const QString ano = porCalculo ? QStringLiteral("AnoCalculo") : QStringLiteral("Ano");
    const QString mes = porCalculo ? QStringLiteral("MesCalculo") : QStringLiteral("Mes");
    // Null processings and institutions read as empty text, also in the count.
    const QString sql =
        QStringLiteral("SELECT DISTINCT COALESCE(M.Processamento, '') AS Processamento, "
                       "COALESCE(M.RemunDesconto, '') AS RemunDesconto, COALESCE(M.InstSegSocial, '') AS InstSegSocial "
                       "FROM ")
        + T + QStringLiteral(" M WHERE ") + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
        + QStringLiteral(" AND M.%1 = ? AND M.%2 = ? AND M.IDRemunDesconto = 'R' AND (M.Proveniencia = 7 OR "
                         "M.Proveniencia = 10) AND EXISTS (SELECT 1 FROM ")
              .arg(ano, mes)
        + TabelaMovRecDescontos
        + QStringLiteral(" D WHERE D.NumeroMov = M.NumeroMov AND D.Remuneracao = M.RemunDesconto "
                         "AND D.TrataDesconto = ?) AND NOT EXISTS (SELECT 1 FROM ")
        + T + QStringLiteral(" O WHERE ") + d.textEquals(QStringLiteral("O.Empregado"), QStringLiteral("M.Empregado"))
        + QStringLiteral(" AND O.%1 = M.%1 AND O.%2 = M.%2 AND O.IDRemunDesconto = 'R' ").arg(ano, mes)
        + QStringLiteral("AND O.Proveniencia <> 7 AND O.Proveniencia <> 10 "
                         "AND COALESCE(O.RemunDesconto, '') = COALESCE(M.RemunDesconto, '') "
                         "AND COALESCE(O.InstSegSocial, '') = COALESCE(M.InstSegSocial, '')) "
                         "ORDER BY 1, 2, 3");
    db::Recordset rs = c->query(sql, {CodigoEmpregado, AnoProc, MesProc, QStringLiteral("01")});
    if (!rs.ok())
        return falha(rs.error().text());
    std::vector<Auxiliar> novas;
    for (; !rs.eof(); rs.moveNext())
        novas.push_back({texto(rs, "Processamento"), texto(rs, "RemunDesconto"), texto(rs, "InstSegSocial")});
    rs.close();
    if (novas.empty())
        return true;
    // A closed month takes no new line in a writing run: nothing is asked
    // of each employee then. A run on copies writes only its copies.
    if (!EmCopias()) {
        db::DbError erro;
        const bool aberto = CheckPodeMexer(*c, gEDiv().Zerar(QString::number(MesProc), qint16(2), QStringLiteral("0")),
                                           AnoProc, &erro, TabelaIRShist);
        if (erro)
            return falha(erro.text());
        if (!aberto)
            return true;
    }

    MovimentosAlterados();
    db::Transaction tx(*c);
    if (!tx.active())
        return falha(c->lastError().text());
    for (const Auxiliar& n : novas) {
        CreateMovRecArgs a;
        a.Proveniencia = 8;
        a.Empregado = CodigoEmpregado;
        a.DataMov = dataMov;
        if (porCalculo) {
            a.AnoRefere = AnoProc;
            a.MesRefere = qint16(MesProc);
        }
        a.Processamento = n.Processamento;
        a.IdRemunDesconto = QStringLiteral("R");
        a.RemunDesconto = n.RemunDesconto;
        a.Quantidade = Currency::fromRaw(Currency::Scale);
        a.Unidade = QStringLiteral("D");
        a.IntegraRecibo = 1;
        a.InstSegSocial = n.InstSegSocial;
        a.Temporario = EmCopias();
        qint32 numeroMov = 0;
        const qint32 numRegisto = CreateMovRec(*c, a, numeroMov);
        if (numRegisto == kMovRecMesProcessado || numRegisto == kMovRecSemCodigo)
            continue;
        if (numRegisto <= 0) {
            tx.rollback();
            return falha(QStringLiteral("Não foi possível criar a linha auxiliar da remuneração ") + n.RemunDesconto);
        }
        if (!c->execute(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET SegSocEliminar = 1 WHERE NumRegisto = ?"),
                        {numRegisto}))
            return falha(c->lastError().text());
    }
    return tx.commit() || falha(c->lastError().text());
}
