#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <exception>
#include <optional>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("EncavaDescontosFixosNasRemuneracoes");

// Codes compare as the queries compare the movement columns.
bool mesmoCodigo(const QString& a, const QString& b) { return db::Dialect::sameText(a, b); }

// The movement number (from 0) or line index (from 10) a retroactive key
// points at: ten characters read as a whole number, 0 when they hold none.
qint32 numeroChave(const QString& chave, qsizetype inicio)
{
    bool ok = false;
    const qint32 n = chave.mid(inicio, 10).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString codigoChave(const QString& chave) { return chave.mid(20, 4); }

std::optional<QString> textoLido(const db::Recordset& rs, const char* nome)
{
    const db::Field f = rs.field(nomeColuna(nome));
    if (f.isNull())
        return std::nullopt;
    return f.toString();
}

std::optional<qint32> inteiroLido(const db::Recordset& rs, const char* nome)
{
    const db::Field f = rs.field(nomeColuna(nome));
    if (f.isNull())
        return std::nullopt;
    return inteiro(rs, nome);
}

std::optional<Currency> valorLido(const db::Recordset& rs, const char* nome)
{
    const db::Field f = rs.field(nomeColuna(nome));
    if (f.isNull())
        return std::nullopt;
    return valor(rs, nome);
}

// The employee's movements of the processed month: M is the movement table
// in `origem`; `condicao` narrows them.
db::Recordset movimentosDoMes(db::Connection& c, const QString& colunas, const QString& origem, const QString& condicao,
                              const QString& ordem, const QVariantList& mesEmpregado)
{
    return c.query(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + origem + QStringLiteral(" WHERE ")
                       + condicao + QStringLiteral(" AND M.Ano = ? AND M.Mes = ? AND ")
                       + c.dialect().textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
                       + QStringLiteral(" ORDER BY ") + ordem,
                   mesEmpregado);
}

// A retroactive movement (treatment 50 up) of the month and the key of the
// line it corrects.
struct MovRectro {
    qint32 NumeroMov = 0;
    qint32 IndiceMov = 0;
    QString Codigo;
    QString Chave;
};

// The month's retroactive movements of one kind ('D' deductions, 'R'
// remunerations); a row without what that kind's step needs is passed over.
std::optional<std::vector<MovRectro>> movimentosRectroactivos(db::Connection& c, const QString& tabela, char tipo,
                                                              const QVariantList& mesEmpregado, db::DbError& erro)
{
    db::Recordset rs = movimentosDoMes(c,
                                       QStringLiteral("M.NumeroMov AS NumeroMov, M.IndiceMov AS IndiceMov, "
                                                      "M.RemunDesconto AS RemunDesconto, M.ChaveRectro AS ChaveRectro, "
                                                      "M.TrataRemunDesconto AS TrataRemunDesconto"),
                                       tabela + QStringLiteral(" M"),
                                       QStringLiteral("M.IDRemunDesconto = '") + QLatin1Char(tipo) + QLatin1Char('\''),
                                       QStringLiteral("M.NumRegisto"), mesEmpregado);
    if (!rs.ok()) {
        erro = rs.error();
        return std::nullopt;
    }
    std::vector<MovRectro> rectros;
    for (; !rs.eof(); rs.moveNext()) {
        const auto numeroMov = inteiroLido(rs, "NumeroMov");
        const auto indiceMov = inteiroLido(rs, "IndiceMov");
        const auto codigo = textoLido(rs, "RemunDesconto");
        const auto chave = textoLido(rs, "ChaveRectro");
        const auto trata = textoLido(rs, "TrataRemunDesconto");
        if (!numeroMov || !chave || !trata || valorNumerico(*trata) < 50 || (tipo == 'D' ? !codigo : !indiceMov))
            continue;
        rectros.push_back({*numeroMov, indiceMov.value_or(0), codigo.value_or(QString()), *chave});
    }
    return rectros;
}

bool semMontantes(const CDesconto& d)
{
    return d.ValorEmpresa() == Currency() && d.IncidenciaEmpresa() == Currency() && d.ValorEmpregado() == Currency()
           && d.IncidenciaEmpregado() == Currency();
}

// The line's share of an entry, as the system forms shares: a percentage
// kept to four places, then divided by 100.
Currency parteDaLinha(Currency base, Currency incidencia)
{
    return produtoDividido(base, Currency(100), incidencia.toDouble()) / 100;
}

}  // namespace

db::Connection* CMovRec::LigacaoEncava()
{
    // A run on copies has them on its own connection only.
    if (ConnGeral && ConnGeral->isOpen())
        return ConnGeral;
    return EmCopias() ? nullptr : LigacaoEmpresa();
}

QString CMovRec::TabelaMovRecEncava() const { return EmCopias() ? TabelaMovRec : QStringLiteral("MovRec"); }

QString CMovRec::TabelaMovRecDescontosEncava() const
{
    return EmCopias() ? TabelaMovRecDescontos : QStringLiteral("MovRec_Descontos");
}

void CMovRec::FalhaEncava(const db::DbError& erro)
{
    if (m_UltimoErro.isEmpty())
        m_UltimoErro = kTitulo + QStringLiteral(": ") + erro.description;
}

void CMovRec::EncavaDescontosFixosNasRemuneracoes()
{
    if (ResultadoDeVersaoAntiga()) {
        EncavaDescontosFixosNasRemuneracoes_Ant();
        return;
    }
    m_UltimoErro.clear();
    // A step that fails leaves what it would have set and the next one runs.
    const auto passo = [this](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            if (m_UltimoErro.isEmpty())
                m_UltimoErro = kTitulo + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    };
    db::Connection* c = LigacaoEncava();
    if (c) {
        if (CarregadoDoHistorico)
            passo([&] { ReconciliaDescontosFixos(*c); });
        passo([&] { IncidenciaDescontosFixos(*c); });
        passo([&] { DescontosFixosRectroactivos(*c); });
        passo([&] { TrataAutonomoLinhasRectroactivas(*c); });
        passo([&] { OrigemDescontosRectroactivos(*c); });
    } else if (m_UltimoErro.isEmpty()) {
        m_UltimoErro = kTitulo + QStringLiteral(": sem ligação à empresa.");
    }
    passo([&] { ListasTrataRectroactivos(); });
    if (m_clsRemuneracoes)
        passo([&] { m_clsRemuneracoes->SortAnoMesTrata(); });
    passo([&] { EncavaIRSRectroactivo(); });
    passo([&] { EncavaDescontosPercentagem(); });
    passo([&] { AcertaDescontosEncavados(); });
    if (m_clsRemuneracoes)
        passo([&] { m_clsRemuneracoes->Sort(); });
}

void CMovRec::ReconciliaDescontosFixos(db::Connection& c)
{
    db::Recordset rs = movimentosDoMes(c,
                                       QStringLiteral("M.NumRegisto AS NumRegisto, M.RemunDesconto AS RemunDesconto, "
                                                      "M.NumeroMov AS NumeroMov, M.IndiceMov AS IndiceMov"),
                                       TabelaMovRecEncava() + QStringLiteral(" M"), QStringLiteral("M.IDRemunDesconto = 'D'"),
                                       QStringLiteral("M.NumRegisto"), {AnoProc, MesProc, CodigoEmpregado});
    if (!rs.ok()) {
        FalhaEncava(rs.error());
        return;
    }
    WorkTable<LinhaDescontoFixo>& tabela = m_run->gmvDescontosFixos;
    for (; !rs.eof(); rs.moveNext()) {
        const auto numeroMov = inteiroLido(rs, "NumeroMov");
        const auto indiceMov = inteiroLido(rs, "IndiceMov");
        const auto codigo = textoLido(rs, "RemunDesconto");
        if (!numeroMov || !indiceMov || !codigo)
            continue;
        for (LinhaDescontoFixo& e : tabela) {
            if (e.NumeroMov == *numeroMov && e.IndiceMov == *indiceMov && mesmoCodigo(e.Desconto, *codigo)) {
                e.NumRegistoMovRec = inteiro(rs, "NumRegisto");
                break;
            }
        }
    }
    if (!m_clsRemuneracoes)
        return;
    for (const auto& r : *m_clsRemuneracoes) {
        if (!r->Descontos())
            continue;
        CCDescontos& descontos = *r->Descontos();
        for (qint32 i = descontos.Count(); i >= 1; --i)
            if (semMontantes(*descontos.Item(i)))
                descontos.Remove(i);
    }
}

void CMovRec::IncidenciaDescontosFixos(db::Connection& c)
{
    db::Recordset rs = movimentosDoMes(
        c,
        QStringLiteral("M.NumeroMov AS NumeroMov, M.ChaveRectro AS ChaveRectro, M.RemunDesconto AS RemunDesconto, "
                       "M.AnoRefere AS AnoRefere, M.MesRefere AS MesRefere, D.TipoIncidencia AS TipoIncidencia, "
                       "D.TrataIncidencia AS TrataIncidencia"),
        TabelaMovRecEncava() + QStringLiteral(" M INNER JOIN ") + TabelaMovRecDescontosEncava()
            + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND COALESCE(TRIM(D.Remuneracao), '') = '' "
                             "AND D.Desconto = M.RemunDesconto"),
        QStringLiteral("M.IDRemunDesconto = 'D'"), QStringLiteral("M.NumRegisto, D.NumRegisto"),
        {AnoProc, MesProc, CodigoEmpregado});
    if (!rs.ok()) {
        FalhaEncava(rs.error());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const auto numeroMov = inteiroLido(rs, "NumeroMov");
        const auto codigo = textoLido(rs, "RemunDesconto");
        if (!numeroMov || !codigo)
            continue;
        const auto tipo = textoLido(rs, "TipoIncidencia");
        const auto lista = textoLido(rs, "TrataIncidencia");
        const auto chave = textoLido(rs, "ChaveRectro");
        const auto ano = textoLido(rs, "AnoRefere");
        const auto mes = inteiroLido(rs, "MesRefere");
        for (LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
            if (e.NumeroMov != *numeroMov || !mesmoCodigo(e.Desconto, *codigo))
                continue;
            if (tipo)
                e.TipoIncidencia = *tipo;
            if (lista)
                e.TrataIncidencia = *lista;
            if (chave)
                e.ChaveRectro = *chave;
            if (ano)
                e.AnoRefere = *ano;
            if (mes)
                e.MesRefere = qint16(*mes);
        }
    }
}

void CMovRec::DescontosFixosRectroactivos(db::Connection& c)
{
    const db::Dialect& d = c.dialect();
    db::DbError erro;
    const auto lidos = movimentosRectroactivos(c, TabelaMovRecEncava(), 'D', {AnoProc, MesProc, CodigoEmpregado}, erro);
    if (!lidos) {
        FalhaEncava(erro);
        return;
    }
    const std::vector<MovRectro>& rectros = *lidos;
    if (rectros.empty())
        return;

    // The settings of the line each one corrects: its origin line and that
    // line's own deduction row.
    db::Statement origem = c.prepare(
        QStringLiteral("SELECT O.Proveniencia AS Proveniencia, D.TipoIncidencia AS TipoIncidencia, "
                       "D.TrataIncidencia AS TrataIncidencia, D.PerEmpregado AS PerEmpregado, D.PerEmpresa AS PerEmpresa, "
                       "D.TipoDesconto AS TipoDesconto FROM ")
        + TabelaMovRecEncava() + QStringLiteral(" O INNER JOIN ") + TabelaMovRecDescontosEncava()
        + QStringLiteral(" D ON D.NumeroMov = O.NumeroMov AND TRIM(D.Remuneracao) = '' AND D.Desconto = O.RemunDesconto "
                         "WHERE O.NumeroMov = ? AND O.IndiceMov = ? AND ")
        + d.textEquals(QStringLiteral("O.RemunDesconto"), QStringLiteral("?"))
        + QStringLiteral(" ORDER BY O.NumRegisto, D.NumRegisto"));
    for (const MovRectro& r : rectros) {
        db::Recordset o = origem.query({numeroChave(r.Chave, 0), numeroChave(r.Chave, 10), codigoChave(r.Chave)});
        if (!o.ok()) {
            FalhaEncava(o.error());
            return;
        }
        for (; !o.eof(); o.moveNext()) {
            const auto tipoIncidencia = textoLido(o, "TipoIncidencia");
            const auto lista = textoLido(o, "TrataIncidencia");
            const auto tipoDesconto = textoLido(o, "TipoDesconto");
            const auto proveniencia = inteiroLido(o, "Proveniencia");
            const auto taxa = valorLido(o, "PerEmpregado");
            const auto taxaEmpresa = valorLido(o, "PerEmpresa");
            for (LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
                if (!mesmoCodigo(e.Desconto, r.Codigo) || e.NumeroMov != r.NumeroMov || e.ChaveRectro != r.Chave)
                    continue;
                if (tipoIncidencia)
                    e.TipoIncidencia = *tipoIncidencia;
                if (lista)
                    e.TrataIncidencia = *lista;
                if (tipoDesconto)
                    e.TipoDesconto = *tipoDesconto;
                if (proveniencia)
                    e.Proveniencia = *proveniencia;
                if (taxa)
                    e.Taxa = *taxa;
                if (taxaEmpresa)
                    e.TaxaEmpresa = *taxaEmpresa;
                // A value without its base: the base the rate gives.
                if (e.Incidencia == Currency() && e.Valor != Currency() && e.Taxa != Currency())
                    e.Incidencia = produtoDividido(e.Valor, Currency(100), e.Taxa.toDouble());
                if (e.IncidenciaEmpresa == Currency() && e.ValorEmpresa != Currency() && e.TaxaEmpresa != Currency())
                    e.IncidenciaEmpresa = produtoDividido(e.ValorEmpresa, Currency(100), e.TaxaEmpresa.toDouble());
            }
        }
    }
}

void CMovRec::TrataAutonomoLinhasRectroactivas(db::Connection& c)
{
    db::DbError erro;
    const auto lidos = movimentosRectroactivos(c, TabelaMovRecEncava(), 'R', {AnoProc, MesProc, CodigoEmpregado}, erro);
    if (!lidos) {
        FalhaEncava(erro);
        return;
    }
    const std::vector<MovRectro>& rectros = *lidos;
    if (rectros.empty() || !m_clsRemuneracoes)
        return;
    db::Statement origem = c.prepare(QStringLiteral("SELECT COALESCE(O.RemuneTrataAutonomo, 0) AS RemuneTrataAutonomo FROM ")
                                     + TabelaMovRecEncava()
                                     + QStringLiteral(" O WHERE O.NumeroMov = ? AND O.IndiceMov = ? ORDER BY O.NumRegisto"));
    for (const MovRectro& r : rectros) {
        db::Recordset o = origem.query({numeroChave(r.Chave, 0), numeroChave(r.Chave, 10)});
        if (!o.ok()) {
            FalhaEncava(o.error());
            return;
        }
        for (; !o.eof(); o.moveNext()) {
            for (const auto& l : *m_clsRemuneracoes) {
                if (l->NumeroMov() == r.NumeroMov && l->IndiceMov() == r.IndiceMov) {
                    l->setTrataAutonomo(qint16(inteiro(o, "RemuneTrataAutonomo")));
                    break;
                }
            }
        }
    }
}

void CMovRec::OrigemDescontosRectroactivos(db::Connection& c)
{
    db::Recordset rs = movimentosDoMes(c, QStringLiteral("M.NumRegisto AS NumRegisto, M.ChaveRectro AS ChaveRectro"),
                                       TabelaMovRecEncava() + QStringLiteral(" M"),
                                       QStringLiteral("M.IDRemunDesconto = 'D' AND COALESCE(TRIM(M.ChaveRectro), '') <> ''"),
                                       QStringLiteral("M.NumRegisto"), {AnoProc, MesProc, CodigoEmpregado});
    if (!rs.ok()) {
        FalhaEncava(rs.error());
        return;
    }
    std::vector<std::pair<qint32, QString>> rectros;
    for (; !rs.eof(); rs.moveNext())
        rectros.emplace_back(inteiro(rs, "NumRegisto"), texto(rs, "ChaveRectro"));
    rs.close();
    if (rectros.empty())
        return;
    db::Statement origem = c.prepare(QStringLiteral("SELECT O.TrataRemunDesconto AS TrataRemunDesconto FROM ")
                                     + TabelaMovRecEncava()
                                     + QStringLiteral(" O WHERE O.NumeroMov = ? AND O.IndiceMov = ? "
                                                      "AND O.IDRemunDesconto = 'R' ORDER BY O.NumRegisto"));
    for (const auto& [numRegisto, chave] : rectros) {
        db::Recordset o = origem.query({numeroChave(chave, 0), numeroChave(chave, 10)});
        if (!o.ok()) {
            FalhaEncava(o.error());
            return;
        }
        for (; !o.eof(); o.moveNext()) {
            const auto trata = textoLido(o, "TrataRemunDesconto");
            for (LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
                if (e.NumRegistoMovRec != numRegisto)
                    continue;
                // The entry keeps the independent-worker treatment its
                // loader gave it.
                if (e.RetroTrataAutonomo == 0)
                    e.RetroTrataRemOrigem = -1;
                else if (trata)
                    e.RetroTrataRemOrigem = valorNumerico(*trata);
                break;
            }
        }
    }
}

void CMovRec::ListasTrataRectroactivos()
{
    for (LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
        if (e.TrataDesconto < 50)
            continue;
        QString lista;
        for (const QString& t : e.TrataIncidencia.split(QLatin1Char(';'))) {
            if (t.trimmed().isEmpty())
                continue;
            const qint32 n = valorNumerico(t);
            lista += (n < 50 ? QString::number(n + 50) : t) + QLatin1Char(';');
        }
        e.TrataIncidencia = lista;
    }
}

void CMovRec::EncavaIRSRectroactivo()
{
    if (!m_clsRemuneracoes)
        return;
    for (LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
        if (e.TrataDesconto != 50)
            continue;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->AnoRefere() != e.AnoRefere || r->MesRefere() != e.MesRefere
                || r->TrataAutonomo() != e.RetroTrataAutonomo
                || (e.RetroTrataAutonomo != 0 && e.RetroTrataRemOrigem != r->TrataRemune()) || !r->Descontos())
                continue;
            const qint32 j = r->Descontos()->FindTrataDesconto(50);
            if (j < 1)
                continue;
            const auto d = r->Descontos()->Item(j);
            d->setValorEmpregado(d->ValorEmpregado() + e.Valor);
            e.Valor = Currency();
        }
    }
}

void CMovRec::EncavaDescontosPercentagem()
{
    ResetFaltas(false);
    if (!m_clsRemuneracoes)
        return;
    for (const LinhaDescontoFixo& e : m_run->gmvDescontosFixos) {
        if (e.TipoDesconto != QLatin1String("P") || (e.Proveniencia != 14 && e.Proveniencia != 12))
            continue;
        const bool porLista = e.TipoIncidencia == QLatin1String("U");
        if (!porLista && e.TipoIncidencia != QLatin1String("C") && e.TipoIncidencia != QLatin1String("T"))
            continue;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->TrataRemune() >= 50 && (r->AnoRefere() != e.AnoRefere || r->MesRefere() != e.MesRefere))
                continue;
            if (r->ProcessamentoNumero() != e.Processamento_Numero)
                continue;
            if (porLista
                && !e.TrataIncidencia.contains(gEDiv().Zerar(QString::number(r->TrataRemune()), qint16(2))
                                               + QLatin1Char(';')))
                continue;
            bool jaTem = false;
            if (r->Descontos())
                for (const auto& d : *r->Descontos())
                    jaTem = jaTem || (mesmoCodigo(d->Codigo(), e.Desconto) && d->EncavadoRectroRamo() != 0);
            if (jaTem)
                continue;

            // Absences are counted once: each call marks what it took.
            qint32 dias = 0;
            Currency base = r->Valor()
                            - GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false, false,
                                             e.TrataDesconto);
            const bool rectroLinha = r->TrataRemune() >= 50;
            const bool rectroEntrada = e.TrataDesconto >= 50;
            if (base == Currency() || e.Incidencia == Currency() || rectroLinha != rectroEntrada)
                continue;
            if (e.TrataDesconto == 31 || e.TrataDesconto == 81) {
                std::shared_ptr<CDesconto> irs;
                if (r->Descontos())
                    for (const auto& d : *r->Descontos())
                        if ((d->TrataDesconto() == 0 || d->TrataDesconto() == 50)
                            && d->IncidenciaEmpregado() != Currency()) {
                            irs = d;
                            break;
                        }
                if (!irs)
                    continue;
                base = irs->IncidenciaEmpregado();
            }
            const Currency parte = parteDaLinha(base, e.Incidencia);
            if (!r->Descontos())
                r->setDescontos(std::make_shared<CCDescontos>());
            const auto novo = r->Descontos()->add(e.TrataDesconto, e.Desconto, e.DescricaoDesconto, e.DescricaoTrataDesconto,
                                            e.TipoDesconto, e.Incidencia * parte, e.Taxa, e.Valor * parte, 0, QString(),
                                            {}, {}, e.IncidenciaEmpresa * parte, e.TaxaEmpresa, e.ValorEmpresa * parte,
                                            {}, {}, {}, {}, 0, QString(), -1, 0, QString(), 0, 0, QString(), QString());
            novo->setEncavadoN(QStringLiteral("True"));
        }
    }
}

void CMovRec::AcertaDescontosEncavados()
{
    if (!m_clsDescontosAgrupadosEmpregado || !m_clsRemuneracoes)
        return;
    const SessionValues& s = gSession();
    const CCRemuneracoes& linhas = *m_clsRemuneracoes;
    qint32 tipoArred = 1;
    for (const auto& g : *m_clsDescontosAgrupadosEmpregado) {
        qint32 parcTot = 1;
        TipoArredDescontoMes(g->TrataDesconto(), AnoProc, qint16(MesProc), QString(), tipoArred, parcTot);
        const Currency valorGrupo = g->Valor();
        const Currency incidenciaGrupo = g->Incidencia();
        const bool autonomo = g->TrataAutonomo() == 1;
        // An independent worker's group is its own origin's lines only.
        const auto conta = [&](const CRemuneracao& r) {
            return r.ProcessamentoNumero() == g->Processamento_Numero()
                   && (!autonomo || (r.TrataAutonomo() == 1 && r.TrataRemune() == g->TrataRemOrigem()));
        };
        Currency soma;
        qint32 contados = 0;
        for (const auto& r : linhas) {
            if (!conta(*r) || !r->Descontos())
                continue;
            for (const auto& d : *r->Descontos())
                if (d->TrataDesconto() == g->TrataDesconto()) {
                    soma += d->ValorEmpregado();
                    ++contados;
                }
        }
        for (const LinhaDescontoFixo& e : m_run->gmvDescontosFixos)
            if (e.TrataDesconto == g->TrataDesconto() && e.RetroTrataAutonomo == g->TrataAutonomo()
                && (!autonomo || e.RetroTrataRemOrigem == g->TrataRemOrigem()))
                soma += e.Valor;
        soma = gEDiv().ArredondaVal(soma, s.NumDecDescontos, tipoArred);
        if (soma > valorGrupo)
            soma = valorGrupo;
        if (soma == valorGrupo || contados == 0)
            continue;
        const Currency diferenca = valorGrupo - soma;
        for (qint32 i = linhas.Count(); i >= 1; --i) {
            const auto r = linhas.Item(i);
            if (!conta(*r) || !r->Descontos())
                continue;
            for (const auto& d : *r->Descontos()) {
                if (d->TrataDesconto() != g->TrataDesconto())
                    continue;
                Currency parte;
                if (incidenciaGrupo != Currency())
                    parte = gEDiv().ArredondaVal(parteDaLinha(d->IncidenciaEmpregado(), incidenciaGrupo), 2, 1);
                d->setValorEmpregado(d->ValorEmpregado()
                                     + gEDiv().ArredondaVal(diferenca * parte, s.NumDecDescontos, 1));
            }
        }
    }
}
