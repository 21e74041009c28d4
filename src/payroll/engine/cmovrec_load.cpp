#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <QHash>
#include <limits>
#include <optional>

using namespace engine;

namespace {

// A 16-bit field from an integer column: Null or a value that does not fit
// leaves the field at 0, as a value the property refuses would.
qint16 curto(const db::Field& f)
{
    if (f.isNull())
        return 0;
    const qint32 n = inteiroPar(currencyOrZero(f));
    return n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max() ? qint16(0) : qint16(n);
}
qint32 longo(const db::Field& f) { return f.isNull() ? 0 : inteiroPar(currencyOrZero(f)); }
Currency montante(const db::Field& f) { return currencyOrZero(f); }
QString textoDe(const db::Field& f) { return f.toString(); }
bool sinal(const db::Field& f) { return !f.isNull() && currencyOrZero(f) != Currency(); }

// The processing numbers of a list: ";"-separated, each item trimmed,
// blanks left out. An item that is not a whole number selects nothing; a
// list whose every item was such an item selects no row at all.
db::Filter filtroProcessamentos(const QString& lista)
{
    db::Filter f(db::Filter::Join::Any);
    if (lista.trimmed().isEmpty())
        return db::Filter();
    bool algum = false;
    for (const QString& parte : lista.split(QLatin1Char(';'))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        algum = true;
        bool ok = false;
        const qint32 n = item.toInt(&ok);
        if (ok)
            f.where(QStringLiteral("Processamento_Numero"), db::Filter::Op::Equal, n);
    }
    if (!algum)
        return db::Filter();
    return f.terms().isEmpty() ? db::Filter::none() : f;
}

// Adds a processing number to the list of those met, once, in the order met.
void notaProcessamento(QString& lista, QStringList& vistos, const db::Field& f)
{
    const QString n = QString::number(longo(f));
    if (vistos.contains(n))
        return;
    vistos << n;
    lista += n + QLatin1Char(';');
}

// The key that ties a stored deduction to its line: NumeroMov, IndiceMov
// and Remuneracao, compared as the statement's equalities would compare
// them (a Null in any of them ties nothing).
struct ChaveLinha {
    qint64 numeroMov = 0;
    qint64 indiceMov = 0;
    QString remuneracao;
    bool operator==(const ChaveLinha&) const = default;
};
size_t qHash(const ChaveLinha& k, size_t seed = 0) { return qHashMulti(seed, k.numeroMov, k.indiceMov, k.remuneracao); }

std::optional<ChaveLinha> chaveLinha(ColunasLidas& col)
{
    const db::Field numero = col("NumeroMov");
    const db::Field indice = col("IndiceMov");
    const db::Field remuneracao = col("Remuneracao");
    if (numero.isNull() || indice.isNull() || remuneracao.isNull())
        return std::nullopt;
    return ChaveLinha{numero.toLongLong(), indice.toLongLong(), db::Dialect::textKey(remuneracao.toString())};
}

// One stored deduction of a line, as read.
struct DescontoLido {
    QString ChaveRectro, Codigo, DescricaoDesconto, DescricaoTrataDesconto, RetTipoEmpregado, TipoDesconto,
        CategRendim, vSave;
    Currency IncidenciaEmpregado, IncidenciaEmpresa, RetencaoEmpresa, RetTaxaEmpregado, RetTaxaEmpresa,
        RetTipoEmpresa, RetValorEmpregado, RetValorEmpresa, TaxaEmpregado, TaxaEmpresa, ValorEmpregado, ValorEmpresa;
    qint16 RetencaoEmpregado = 0;
    qint32 TrataDesconto = 0;
};

DescontoLido descontoLido(ColunasLidas& col)
{
    DescontoLido d;
    d.ChaveRectro = textoDe(col("ChaveRectro"));
    d.Codigo = textoDe(col("Codigo"));
    d.DescricaoDesconto = textoDe(col("DescricaoDesconto"));
    d.DescricaoTrataDesconto = textoDe(col("DescricaoTrataDesconto"));
    d.IncidenciaEmpregado = montante(col("IncidenciaEmpregado"));
    d.IncidenciaEmpresa = montante(col("IncidenciaEmpresa"));
    d.RetencaoEmpregado = curto(col("RetencaoEmpregado"));
    d.RetencaoEmpresa = montante(col("RetencaoEmpresa"));
    d.RetTaxaEmpregado = montante(col("RetTaxaEmpregado"));
    d.RetTaxaEmpresa = montante(col("RetTaxaEmpresa"));
    d.RetTipoEmpregado = textoDe(col("RetTipoEmpregado"));
    d.RetTipoEmpresa = montante(col("RetTipoEmpresa"));
    d.RetValorEmpregado = montante(col("RetValorEmpregado"));
    d.RetValorEmpresa = montante(col("RetValorEmpresa"));
    d.TaxaEmpregado = montante(col("TaxaEmpregado"));
    d.TaxaEmpresa = montante(col("TaxaEmpresa"));
    d.TipoDesconto = textoDe(col("TipoDesconto"));
    d.TrataDesconto = longo(col("TrataDesconto"));
    d.ValorEmpregado = montante(col("ValorEmpregado"));
    d.ValorEmpresa = montante(col("ValorEmpresa"));
    d.CategRendim = textoDe(col("CategRendim"));
    d.vSave = textoDe(col("vSave"));
    return d;
}

void copiaDesconto(const DescontoLido& d, CDesconto& x)
{
    x.setChaveRectro(d.ChaveRectro);
    x.setCodigo(d.Codigo);
    x.setDescricaoDesconto(d.DescricaoDesconto);
    x.setDescricaoTrataDesconto(d.DescricaoTrataDesconto);
    x.setIncidenciaEmpregado(d.IncidenciaEmpregado);
    x.setIncidenciaEmpresa(d.IncidenciaEmpresa);
    x.setRetencaoEmpregado(d.RetencaoEmpregado);
    x.setRetencaoEmpresa(d.RetencaoEmpresa);
    x.setRetTaxaEmpregado(d.RetTaxaEmpregado);
    x.setRetTaxaEmpresa(d.RetTaxaEmpresa);
    x.setRetTipoEmpregado(d.RetTipoEmpregado);
    x.setRetTipoEmpresa(d.RetTipoEmpresa);
    x.setRetValorEmpregado(d.RetValorEmpregado);
    x.setRetValorEmpresa(d.RetValorEmpresa);
    x.setTaxaEmpregado(d.TaxaEmpregado);
    x.setTaxaEmpresa(d.TaxaEmpresa);
    x.setTipoDesconto(d.TipoDesconto);
    x.setTrataDesconto(d.TrataDesconto);
    x.setValorEmpregado(d.ValorEmpregado);
    x.setValorEmpresa(d.ValorEmpresa);
    x.setCategRendim(d.CategRendim);
    x.setvSave(d.vSave);
}

void copiaLinha(ColunasLidas& col, CRemuneracao& r)
{
    r.setTrataRemune(longo(col("TrataRemune")));
    r.setAnoRefere(textoDe(col("AnoRefere")));
    r.setBeneficiario(textoDe(col("Beneficiario")));
    r.setChaveRectro(textoDe(col("ChaveRectro")));
    r.setDataMov(textoDe(col("DataMov")));
    r.setDescricaoRemune(textoDe(col("DescricaoRemune")));
    r.setDescricaoTrataRemune(textoDe(col("DescricaoTrataRemune")));
    r.setEstabelecimento(textoDe(col("Estabelecimento")));
    r.setIndiceMov(curto(col("IndiceMov")));
    r.setInstSegSocial(textoDe(col("InstSegSocial")));
    r.setIRSProporcional(curto(col("IRSProporcional")));
    r.setJuntaAutonomos(curto(col("JuntaAutonomos")));
    r.setMesRefere(curto(col("MesRefere")));
    r.setNumDias(montante(col("NumDias")));
    r.setNumeroMov(longo(col("NumeroMov")));
    r.setNumHoras(montante(col("NumHoras")));
    r.setObsPrev(textoDe(col("ObsPrev")));
    r.setProcessamento(textoDe(col("Processamento")));
    r.setProveniencia(curto(col("Proveniencia")));
    r.setQuantidade(montante(col("Quantidade")));
    r.setRemuneracao(textoDe(col("Remuneracao")));
    r.setTipoGratificacaoCGA(curto(col("TipoGratificacaoCGA")));
    r.setTrataAutonomo(curto(col("TrataAutonomo")));
    r.setUnidadeMov(textoDe(col("UnidadeMov")));
    r.setValor(montante(col("Valor")));
    r.setValRemunDesconto(montante(col("ValRemunDesconto")));
    r.setDepartamento(textoDe(col("Departamento")));
    r.setSeccao(textoDe(col("Seccao")));
    r.setSubDivisao(textoDe(col("SubDivisao")));
    r.setRemAuxSegSocial(curto(col("RemAuxSegSocial")));
    r.setProcessamentoNumero(longo(col("Processamento_Numero")));
    r.setCortes_ChaveMovOrigem(textoDe(col("Cortes_ChaveMovOrigem")));
    r.setvSave(textoDe(col("vSave")));
}

void copiaGrupo(ColunasLidas& col, CDescontosAgrupados& g)
{
    g.setAnoRefere(textoDe(col("AnoRefere")));
    g.setCGATipoGratificacao(curto(col("CGATipoGratificacao")));
    g.setDescricao(textoDe(col("Descricao")));
    g.setIncidencia(montante(col("Incidencia")));
    g.setIncidenciaAutonomo(montante(col("IncidenciaAutonomo")));
    g.setMesRefere(curto(col("MesRefere")));
    g.setRetFixada(sinal(col("RetFixada")) ? qint16(1) : qint16(0));
    g.setTaxa(montante(col("Taxa")));
    g.setTrataAutonomo(curto(col("TrataAutonomo")));
    g.setTrataDesconto(longo(col("TrataDesconto")));
    g.setTrataRemOrigem(longo(col("TrataRemOrigem")));
    g.setValor(montante(col("Valor")));
    g.setValorAutonomo(montante(col("ValorAutonomo")));
    g.setCategRendim(textoDe(col("CategRendim")));
    g.setProcessamento_Numero(longo(col("Processamento_Numero")));
    g.setvSave(textoDe(col("vSave")));
}

void copiaDescontoFixo(ColunasLidas& col, LinhaDescontoFixo& d)
{
    d.Desconto = textoDe(col("Codigo"));
    d.TrataDesconto = longo(col("TrataDesconto"));
    d.TipoDesconto = textoDe(col("TipoDesconto"));
    d.DescricaoTrataDesconto = textoDe(col("DescricaoTrataDesconto"));
    d.DescricaoDesconto = textoDe(col("DescricaoDesconto"));
    d.Taxa = montante(col("Taxa"));
    d.TaxaEmpresa = montante(col("TaxaEmpresa"));
    d.Incidencia = montante(col("Incidencia"));
    d.Quantidade = montante(col("Quantidade"));
    d.Valor = montante(col("Valor"));
    d.ValorNaoArred = montante(col("ValorNaoArred"));
    d.IncidenciaEmpresa = montante(col("IncidenciaEmpresa"));
    d.ValorEmpresa = montante(col("ValorEmpresa"));
    d.ValorEmpresaNaoArred = montante(col("ValorEmpresaNaoArred"));
    d.Processamento = textoDe(col("Processamento"));
    d.DataMov = textoDe(col("DataMov"));
    d.Observacao = textoDe(col("Observacao"));
    d.ChaveRectro = textoDe(col("ChaveRectro"));
    d.Proveniencia = longo(col("Proveniencia"));
    d.NumeroMov = longo(col("NumeroMov"));
    d.IndiceMov = longo(col("IndiceMov"));
    d.Reservado = curto(col("Reservado"));
    d.MesRefere = curto(col("MesRefere"));
    d.AnoRefere = textoDe(col("AnoRefere"));
    d.Estabelecimento = textoDe(col("Estabelecimento"));
    d.Departamento = textoDe(col("Departamento"));
    d.Seccao = textoDe(col("Seccao"));
    d.SubDivisao = textoDe(col("SubDivisao"));
    d.CategRendim = textoDe(col("CategRendim"));
    d.Processamento_Numero = longo(col("Processamento_Numero"));
    d.vSave = textoDe(col("vSave"));
    d.RetroTrataAutonomo = curto(col("RetroTrataAutonomo"));
    d.RetroTrataRemOrigem = longo(col("RetroTrataRemOrigem"));
}

void copiaFalta(ColunasLidas& col, LinhaFalta& f)
{
    f.Codigo = textoDe(col("Codigo"));
    f.DescricaoFalta = textoDe(col("DescricaoFalta"));
    f.TrataRemune = longo(col("TrataRemune"));
    f.CodigoRemuneracao = textoDe(col("CodigoRemuneracao"));
    f.DescricaoRemuneracao = textoDe(col("DescricaoRemuneracao"));
    f.DataMov = textoDe(col("DataMov"));
    f.Processamento = textoDe(col("Processamento"));
    f.Dias = montante(col("Dias"));
    f.Horas = montante(col("Horas"));
    f.Quantidade = montante(col("Quantidade"));
    f.ValorUnitario = montante(col("ValorUnitario"));
    f.Unidade = textoDe(col("Unidade"));
    f.Incidencia = montante(col("Incidencia"));
    f.Valor = montante(col("Valor"));
    f.TemIRS = sinal(col("TemIRS"));
    f.IncideFaltaIRS = textoDe(col("IncideFaltaIRS"));
    f.DescontaSubsNatal = curto(col("DescontaSubsNatal"));
    f.DescontaSubsFerias = curto(col("DescontaSubsFerias"));
    f.DescontaSubsRefeicao = curto(col("DescontaSubsRefeicao"));
    f.Paga = curto(col("Paga"));
    f.Justificada = curto(col("Justificada"));
    f.Processada = sinal(col("Processada"));
    f.TempProcessada = sinal(col("TempProcessada"));
    f.MesRefere = curto(col("MesRefere"));
    f.AnoRefere = textoDe(col("AnoRefere"));
    f.ChaveRectro = textoDe(col("ChaveRectro"));
    f.NumeroMov = longo(col("NumeroMov"));
    f.IndiceMov = curto(col("IndiceMov"));
    f.ListaTrataDescontoIgnorar = textoDe(col("ListaTrataDescontoIgnorar"));
    f.TipoLinhaFaltas = curto(col("TipoLinhaFaltas"));
    f.Estabelecimento = textoDe(col("Estabelecimento"));
    f.InstSegSocial = textoDe(col("InstSegSocial"));
    f.Departamento = textoDe(col("Departamento"));
    f.Seccao = textoDe(col("Seccao"));
    f.SubDivisao = textoDe(col("SubDivisao"));
    f.Cortes_ChaveMovOrigem = textoDe(col("Cortes_ChaveMovOrigem"));
    f.vFaltas = curto(col("vFaltas"));
    f.vSave = textoDe(col("vSave"));
}

}  // namespace

bool CMovRec::Load(const QString& ListaFolhasSeleccionadas, bool blnCarregaFaltas)
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    CarregadoDoHistorico = true;
    if (gSession().gblnFuncPublica && !ListaFolhasSeleccionadas.isEmpty())
        return CarregaPorFolhas(ListaFolhasSeleccionadas, blnCarregaFaltas);

    BusyCursor ampulheta;
    const db::Dialect& d = c->dialect();
    const db::Filter processamentos = filtroProcessamentos(ListaFolhasSeleccionadas);
    // The rows of the engine's employee and month, the list's processings
    // or, for the line deductions, every processing.
    const auto seleccao = [&](const QString& tabela, bool comProcessamentos, QVariantList& params,
                              const QString& extra = QString()) {
        params = {MesProc, AnoProc, CodigoEmpregado};
        QString sql = QStringLiteral("SELECT * FROM ") + tabela
                      + QStringLiteral(" WHERE NumRegisto > 0 AND Mes = ? AND Ano = ? AND ")
                      + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?")) + extra;
        if (comProcessamentos)
            sql += processamentos.sql(d, &params);
        return sql;
    };

    QString erro;
    const auto falhou = [&](const db::DbError& e, const char* tabela) {
        erro = QStringLiteral("Load (") + QLatin1String(tabela) + QStringLiteral("): ") + e.text();
        return false;
    };

    bool carregou = false;
    QString listaProcs;
    QStringList vistos;
    auto remuneracoes = std::make_shared<CCRemuneracoes>();
    auto empregado = std::make_shared<CCDescontosAgrupados>();
    auto empresa = std::make_shared<CCDescontosAgrupados>();
    std::vector<LinhaDescontoFixo> fixos;
    std::vector<LinhaFalta> faltasLidas;

    const auto le = [&]() -> bool {
        // The line deductions of the month, whatever their processing, by
        // the line they belong to, in NumRegisto order.
        QHash<ChaveLinha, std::vector<DescontoLido>> descontos;
        {
            QVariantList params;
            db::Recordset rs = c->query(seleccao(QStringLiteral("HistCCDescontos"), false, params)
                                            + QStringLiteral(" ORDER BY NumRegisto"),
                                        params);
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontos");
            ColunasLidas col(rs);
            for (; !rs.eof(); rs.moveNext()) {
                col.linha();
                const std::optional<ChaveLinha> k = chaveLinha(col);
                const DescontoLido lido = descontoLido(col);
                if (k)
                    descontos[*k].push_back(lido);
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontos");
        }
        {
            QVariantList params;
            db::Recordset rs = c->query(seleccao(QStringLiteral("HistCCRemuneracoes"), true, params)
                                            + QStringLiteral(" ORDER BY NumRegisto"),
                                        params);
            if (!rs.ok())
                return falhou(rs.error(), "HistCCRemuneracoes");
            ColunasLidas col(rs);
            for (; !rs.eof(); rs.moveNext()) {
                col.linha();
                notaProcessamento(listaProcs, vistos, col("Processamento_Numero"));
                // An origin-0 row whose quantity times value is 0 makes no line.
                const db::Field proveniencia = col("Proveniencia");
                const db::Field quantidade = col("Quantidade");
                const db::Field valRemun = col("ValRemunDesconto");
                if (!proveniencia.isNull() && !quantidade.isNull() && !valRemun.isNull()
                    && longo(proveniencia) == 0) {
                    const std::optional<Currency> produto =
                        Currency::checkedMul(montante(quantidade), montante(valRemun));
                    if (produto && *produto == Currency())
                        continue;
                }
                auto linhaDescontos = std::make_shared<CCDescontos>();
                auto r = remuneracoes->add(0, {}, {}, {}, {}, {}, linhaDescontos, 0, 0, {}, {}, {}, {}, {}, {}, 0, 0,
                                           0, 0, {}, {}, 0, {}, 0, {}, {}, {}, 0, {}, {}, {}, {}, 0, {}, {});
                carregou = true;
                copiaLinha(col, *r);
                const std::optional<ChaveLinha> k = chaveLinha(col);
                if (!k)
                    continue;
                const auto it = descontos.constFind(*k);
                if (it == descontos.constEnd())
                    continue;
                for (const DescontoLido& lido : it.value()) {
                    auto x = linhaDescontos->add(0, {}, {}, {}, {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                 {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
                    copiaDesconto(lido, *x);
                }
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistCCRemuneracoes");
        }
        {
            QVariantList params;
            db::Recordset rs = c->query(seleccao(QStringLiteral("HistCCDescontosAgrupados"), true, params,
                                                 QStringLiteral(" AND (Sujeito = 1 OR Sujeito = 0)"))
                                            + QStringLiteral(" ORDER BY NumRegisto"),
                                        params);
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontosAgrupados");
            // The employee's side is read first: its processings come first.
            QStringList procsEmpresa;
            ColunasLidas col(rs);
            for (; !rs.eof(); rs.moveNext()) {
                col.linha();
                const db::Field proc = col("Processamento_Numero");
                const bool doEmpregado = longo(col("Sujeito")) == 1;
                if (doEmpregado)
                    notaProcessamento(listaProcs, vistos, proc);
                else
                    procsEmpresa << QString::number(longo(proc));
                auto g = (doEmpregado ? empregado : empresa)->add(0, 0, {}, {}, {}, {});
                carregou = true;
                copiaGrupo(col, *g);
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontosAgrupados");
            for (const QString& p : procsEmpresa)
                if (!vistos.contains(p)) {
                    vistos << p;
                    listaProcs += p + QLatin1Char(';');
                }
        }
        {
            QVariantList params;
            db::Recordset rs = c->query(seleccao(QStringLiteral("HistgmvDescontosFixos"), true, params)
                                            + QStringLiteral(" ORDER BY NumeroMov, NumRegisto"),
                                        params);
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvDescontosFixos");
            ColunasLidas col(rs);
            for (; !rs.eof(); rs.moveNext()) {
                col.linha();
                carregou = true;
                notaProcessamento(listaProcs, vistos, col("Processamento_Numero"));
                copiaDescontoFixo(col, fixos.emplace_back());
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvDescontosFixos");
        }
        if (blnCarregaFaltas) {
            QVariantList params;
            db::Recordset rs = c->query(seleccao(QStringLiteral("HistgmvMovRecFaltas"), true, params)
                                            + QStringLiteral(" ORDER BY NumRegisto"),
                                        params);
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvMovRecFaltas");
            ColunasLidas col(rs);
            for (; !rs.eof(); rs.moveNext()) {
                col.linha();
                carregou = true;
                notaProcessamento(listaProcs, vistos, col("Processamento_Numero"));
                copiaFalta(col, faltasLidas.emplace_back());
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvMovRecFaltas");
        }
        return true;
    };

    WorkTables& t = Tabelas();
    // Never a part of a result: on a failure what was read is dropped.
    const auto esvazia = [&]() {
        m_clsRemuneracoes = std::make_shared<CCRemuneracoes>();
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
        m_ListaProcsEmpregado.clear();
        t.gmvDescontosFixos.clear();
        if (blnCarregaFaltas)
            t.gmvMovRecFaltas.clear();
    };
    if (!le()) {
        esvazia();
        m_UltimoErro = erro;
        return false;
    }

    m_ListaProcsEmpregado = listaProcs;
    m_clsRemuneracoes = remuneracoes;
    m_clsDescontosAgrupadosEmpregado = empregado;
    m_clsDescontosAgrupadosEmpresa = empresa;
    // A table with stored rows holds exactly those; one without keeps what it held.
    if (!fixos.empty()) {
        t.gmvDescontosFixos.clear();
        for (std::size_t i = 0; i < fixos.size(); ++i)
            t.gmvDescontosFixos.next(i == 0) = std::move(fixos[i]);
    }
    if (!faltasLidas.empty()) {
        t.gmvMovRecFaltas.clear();
        for (std::size_t i = 0; i < faltasLidas.size(); ++i)
            t.gmvMovRecFaltas.next(i == 0) = std::move(faltasLidas[i]);
    }

    RemoveDescontosAgrupadosVazios();
    if (!AcertaIncidenciaRectroIRS()) {
        esvazia();
        return false;
    }
    return carregou;
}

bool CMovRec::CarregaPorFolhas(const QString& ListaFolhasSeleccionadas, bool blnCarregaFaltas)
{
    Q_UNUSED(ListaFolhasSeleccionadas);
    Q_UNUSED(blnCarregaFaltas);
    UserPrompt::current().message(QStringLiteral("A leitura de resultados gravados por folhas não está disponível."),
                                  QStringLiteral("Load"), UserPrompt::Icon::Critical);
    return false;
}
