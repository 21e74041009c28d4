#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

// A processing list as whole trimmed codes; the piece after a closing ";"
// is the blank code, so lines without a processing always count.
QStringList codigosLista(const QString& lista)
{
    QVariantList parts;
    gEDiv().StripString(lista, QStringLiteral(";"), parts);
    QStringList out;
    for (const QVariant& p : parts)
        out << p.toString().trimmed();
    if (!out.contains(QString()))
        out << QString();
    return out;
}

QString chaveLinha(const LinhaRemuneracaoValor& r) { return r.Remuneracao + QString::number(r.NumeroMov); }

}  // namespace

qint32 CMovRec::CarregaRemuneracoesEmpregado()
{
    if (!DefinicoesLidas(QStringLiteral("CarregaRemuneracoesEmpregado"), true, false))
        return 0;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return 0;
    // The lines come from the computation's one read of them.
    if (!LinhasRemuneracaoValidas() && !LeLinhasRemuneracao(*c, QStringLiteral("CarregaRemuneracoesEmpregado")))
        return 0;
    struct Lida {
        LinhaRemuneracaoValor linha;
        qint64 numRegisto;
    };
    std::vector<Lida> lidas;
    for (const LinhaValorLida& m : LinhasValorGuardadas) {
        LinhaRemuneracaoValor r;
        const std::optional<Currency> v = Currency::checkedMul(m.Quantidade, m.ValRemunDesconto);
        if (!v) {
            UserPrompt::current().message(QStringLiteral("6 - Overflow"), QStringLiteral("CarregaRemuneracoesEmpregado"),
                                          UserPrompt::Icon::Critical);
            return 0;
        }
        r.Remuneracao = m.Remuneracao;
        r.Valor = *v;
        r.Proveniencia = m.Proveniencia;
        r.Descricao = m.Descricao;
        r.TrataRemune = valorNumerico(m.TrataRemune);
        r.Processamento = m.Processamento;
        r.NumeroMov = m.NumeroMov;
        r.TrataAutonomo = qint16(m.TrataAutonomo);
        r.JuntaAutonomos = qint16(m.JuntaAutonomos);
        lidas.push_back({r, m.NumRegisto});
    }
    // Highest value first, by the exact product; ties by the row number.
    std::stable_sort(lidas.begin(), lidas.end(), [](const Lida& a, const Lida& b) {
        if (a.linha.Valor != b.linha.Valor)
            return a.linha.Valor > b.linha.Valor;
        return a.numRegisto < b.numRegisto;
    });
    WorkTable<LinhaRemuneracaoValor>& tabela = m_run->gmvRemuneracoesVE;
    tabela.clear();
    // A treatment without a rule keeps the previous line's rounding.
    qint32 tipoArred = 0;
    bool primeiro = true;
    for (Lida& l : lidas) {
        LinhaRemuneracaoValor& r = tabela.next(primeiro);
        primeiro = false;
        r = l.linha;
        qint32 parcTot = 0;
        FindTipoArredTrataRemune(r.TrataRemune, tipoArred, parcTot);
        r.Valor = gEDiv().ArredondaVal(r.Valor, gSession().NumDecRemune, tipoArred);
    }
    return 0;
}

Currency CMovRec::GetValoresRemuneracoesEmpregado(qint32 TipoRemun, const QString& Processamento,
                                                  const QString& ListaProcessamentosIncluir) const
{
    Currency total;
    if (CodigoEmpregado.trimmed().isEmpty())
        return total;
    const bool comLista = !ListaProcessamentosIncluir.isEmpty();
    const QStringList codigos = codigosLista(ListaProcessamentosIncluir);
    for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE) {
        if (TipoRemun != -1 && r.TrataRemune != TipoRemun)
            continue;
        if (comLista ? !codigos.contains(r.Processamento.trimmed())
                     : (!Processamento.isEmpty() && r.Processamento != Processamento))
            continue;
        total += r.Valor;
    }
    return total;
}

Currency CMovRec::GetValoresRemuneracoesEmpregadoComFiltProc(qint32 TipoRemun, qint16 DescParciais,
                                                             qint16 ControlaAutonomos, qint16 TrataAutonomo)
{
    Currency total;
    if (CodigoEmpregado.trimmed().isEmpty())
        return total;
    const bool comLista = !ListaProcessamentos.trimmed().isEmpty();
    const QStringList codigos = codigosLista(ListaProcessamentos);
    if (DescParciais != 0 && !clsTotalizador)
        clsTotalizador = std::make_shared<CCTotalizador>();
    for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE) {
        if (comLista && !codigos.contains(r.Processamento.trimmed()))
            continue;
        if (ControlaAutonomos != 0 && r.TrataAutonomo != TrataAutonomo)
            continue;
        if (DescParciais != 0 && clsTotalizador->Find(chaveLinha(r)) > 0)
            continue;
        if (TipoRemun != -1 && r.TrataRemune != TipoRemun)
            continue;
        total += r.Valor;
        if (DescParciais != 0)
            clsTotalizador->add(chaveLinha(r), QString(), QString(), Currency(), Currency(), Currency(), Currency(),
                                Currency(), Currency(), QString());
    }
    return total;
}

Currency CMovRec::GetValoresRemuneracoesEmpregadoProveniencia(qint32 Proveniencia, const QString& Processamento,
                                                              qint16 TiraFaltas) const
{
    Currency total;
    if (!CodigoEmpregado.trimmed().isEmpty()) {
        for (const LinhaRemuneracaoValor& r : m_run->gmvRemuneracoesVE)
            if ((Processamento.isEmpty() || r.Processamento == Processamento) && r.Proveniencia == Proveniencia
                && r.TrataRemune < 50)
                total += r.Valor;
    }
    if (TiraFaltas != 0) {
        for (const LinhaFalta& f : m_run->gmvMovRecFaltas)
            if (f.Processamento == Processamento && f.TrataRemune < 50 && f.TipoLinhaFaltas == 1)
                total -= f.Valor;
    }
    return total;
}
