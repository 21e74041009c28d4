#include "payroll/engine/cmovrec.h"

#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

bool CMovRec::LoadRetencoesFixas(const QString& Mes, const QString& Ano)
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    const QString sql = QStringLiteral("SELECT GrupoDesconto, Dinamico, Percentagem, Valor, Desconto FROM ")
                        + TabelaEmpregadoRetencoes + QStringLiteral(" WHERE ")
                        + c->dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                        + QStringLiteral(" AND Retem = 1 AND EmpregadoInstituicao = 'E' AND Mes = ? AND Ano = ? "
                                         "ORDER BY GrupoDesconto, EmpregadoInstituicao, NumRegisto");
    db::Recordset rs = c->query(sql, {CodigoEmpregado, Mes, Ano});
    RetencoesEmpregado.assign(1, LinhaRetencaoFixa{});
    RetencoesInstituicao.assign(1, LinhaRetencaoFixa{});
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), QStringLiteral("LoadRetencoesFixas"),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    struct Lida {
        qint32 grupo;
        qint16 dinamico;
        Currency percentagem;
        Currency valor;
        QString desconto;
    };
    std::vector<Lida> lidas;
    for (; !rs.eof(); rs.moveNext())
        lidas.push_back({valorNumerico(texto(rs, "GrupoDesconto")), qint16(inteiro(rs, "Dinamico")),
                         valor(rs, "Percentagem"), valor(rs, "Valor"), texto(rs, "Desconto")});
    rs.close();
    // Each row's base is computed while the table is being built: the rows
    // before it are complete, its own entry is active with group 0.
    for (std::size_t i = 0; i < lidas.size(); ++i) {
        const Lida& l = lidas[i];
        if (i > 0)
            RetencoesEmpregado.emplace_back();
        RetencoesEmpregado[i].Activa = true;
        PedidoBaseIncid pedido;
        pedido.TrataDesconto = l.grupo;
        pedido.Sujeito = 1;
        BaseIncid base;
        if (!GetBaseIncidTrataDesconto(pedido, base))
            base = BaseIncid{};
        Currency taxa;
        Currency montante;
        if (l.dinamico == 1) {
            taxa = l.percentagem;
            montante = produtoDividido(base.Incidencia, taxa, 100);
        } else {
            montante = l.valor;
            taxa = base.Incidencia > Currency() ? produtoDividido(Currency(100), montante, base.Incidencia.toDouble())
                                                : Currency();
        }
        LinhaRetencaoFixa& r = RetencoesEmpregado[i];
        r.Incidencia = base.Incidencia;
        r.Taxa = taxa;
        r.Valor = montante;
        r.TipoDesconto = l.grupo;
        r.Dinamico = l.dinamico == 1 ? 1 : 0;
        r.Desconto = l.desconto;
    }
    return true;
}

qint32 CMovRec::GetRetencaoFixa(qint32 TipoDesconto, qint32 Sujeito, Currency& Taxa, Currency& Valor,
                                Currency& Incidencia, qint16& Dinamico) const
{
    if (Sujeito != 0 && Sujeito != 1)
        return -1;
    const std::vector<LinhaRetencaoFixa>& tabela = Sujeito == 1 ? RetencoesEmpregado : RetencoesInstituicao;
    for (const LinhaRetencaoFixa& r : tabela) {
        if (r.Activa && r.TipoDesconto == TipoDesconto) {
            Incidencia = r.Incidencia;
            Taxa = r.Taxa;
            Valor = r.Valor;
            Dinamico = r.Dinamico;
            return 1;
        }
    }
    return -1;
}
