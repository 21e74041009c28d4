#include "payroll/engine/cmovrec.h"

#include "common/numbers/currency_db.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/folhas.h"
#include "platform/db/dialect.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("LoadHistFolhas");

struct Folha {
    qint32 Numero = 0;
    qint32 Tipo = 0;
    QString Modelo;
};

// The number a field starts with, as the sheet selector writes it ("7",
// "7.0"); a field without one is 0. Rounded to a whole number.
qint32 numeroCampo(const QString& campo)
{
    const QString t = campo.trimmed();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+'))
        ++fim;
    bool ponto = false;
    while (fim < t.size() && (t[fim].isDigit() || (t[fim] == u'.' && !ponto))) {
        ponto = ponto || t[fim] == u'.';
        ++fim;
    }
    bool ok = false;
    const double v = t.left(fim).toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return 0;
    return qint32(std::nearbyint(v));
}

// The values of a saved row, each kept only when it reads: a Null or a
// value of another kind leaves the property as it was created.
class Valores {
public:
    explicit Valores(const db::Recordset& rs) : m_col(rs) {}
    void linha() { m_col.linha(); }

    template <typename Set>
    void texto(const char* nome, Set set)
    {
        const db::Field f = m_col(nome);
        if (!f.isNull())
            set(f.toString());
    }
    template <typename Set>
    void dinheiro(const char* nome, Set set)
    {
        const db::Field f = m_col(nome);
        if (f.isNull())
            return;
        if (const std::optional<Currency> c = currencyFromDb(f.value()))
            set(*c);
    }
    // 16-bit and 32-bit whole numbers, rounded as the columns are read.
    template <typename T, typename Set>
    void inteiro(const char* nome, Set set)
    {
        const db::Field f = m_col(nome);
        if (f.isNull())
            return;
        const std::optional<Currency> c = currencyFromDb(f.value());
        if (!c)
            return;
        const qint64 v = c->roundedTo(0).raw() / Currency::Scale;
        if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
            set(T(v));
    }
    template <typename Set>
    void booleano(const char* nome, Set set)
    {
        const db::Field f = m_col(nome);
        if (!f.isNull())
            set(f.toBool());
    }
    db::Field campo(const char* nome) { return m_col(nome); }

private:
    ColunasLidas m_col;
};

}  // namespace

bool CMovRec::LoadHistFolhas(const QString& ListaFolhas, bool blnCarregaFaltas)
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    BusyCursor ocupado;
    const db::Dialect& d = c->dialect();
    WorkTables& t = *m_run;
    // A load that fails leaves the work tables as they were before it.
    const WorkTable<LinhaDescontoFixo> fixosAntes = t.gmvDescontosFixos;
    const WorkTable<LinhaFalta> faltasAntes = t.gmvMovRecFaltas;
    db::DbError erro;
    bool mostrado = false;
    bool leuAlgo = false;

    const auto corre = [&]() -> bool {
        QList<Folha> aceites;
        const QString lista = ListaFolhas.trimmed();
        if (!lista.isEmpty()) {
            for (const QString& peca : lista.split(QLatin1Char(';'))) {
                const QString entrada = peca.trimmed();
                if (entrada.isEmpty())
                    continue;
                const QStringList campos = entrada.split(QLatin1Char(':'));
                Folha f;
                f.Numero = numeroCampo(campos.value(0));
                f.Tipo = numeroCampo(campos.value(1));
                f.Modelo = campos.value(2).trimmed();
                // A sheet without a model or number is never loaded.
                if (f.Modelo.isEmpty() || f.Numero == 0)
                    continue;
                db::DbError e;
                if (CheckEmpregadoFolha(*c, CodigoEmpregado, AnoProc, qint16(MesProc), f.Numero, f.Tipo, f.Modelo, &e))
                    aceites << f;
                else if (e.isError()) {
                    // The check has shown its error already.
                    erro = e;
                    mostrado = true;
                    return false;
                }
            }
        }

        m_clsRemuneracoes = std::make_shared<CCRemuneracoes>();
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
        bool primeiroFixo = true;

        const QString filtro = QStringLiteral(" WHERE NumRegisto > 0 AND ")
                               + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                               + QStringLiteral(" AND Ano = ? AND Mes = ?");
        const QString filtroFolha = filtro + QStringLiteral(" AND Folha_Numero = ? AND Folha_Tipo = ? AND ")
                                    + d.textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?"));
        const QString ordem = QStringLiteral(" ORDER BY NumRegisto");
        const QString sqlLinhas =
            QStringLiteral("SELECT AnoRefere, Beneficiario, ChaveRectro, DataMov, DescricaoRemune, DescricaoTrataRemune, "
                           "Estabelecimento, IndiceMov, InstSegSocial, IRSProporcional, JuntaAutonomos, MesRefere, "
                           "NumDias, NumeroMov, NumHoras, ObsPrev, Processamento, Proveniencia, Quantidade, "
                           "Remuneracao, TipoGratificacaoCGA, TrataAutonomo, TrataRemune, UnidadeMov, Valor, "
                           "ValRemunDesconto, Departamento, Seccao, SubDivisao, RemAuxSegSocial, Cortes_ChaveMovOrigem "
                           "FROM HistCCRemuneracoes")
            + filtroFolha + ordem;
        // The deductions of a line are matched by movement and code only,
        // whatever sheet of the month they were saved under.
        const QString sqlDescontos =
            QStringLiteral("SELECT ChaveRectro, Codigo, DescricaoDesconto, DescricaoTrataDesconto, IncidenciaEmpregado, "
                           "IncidenciaEmpresa, RetencaoEmpregado, RetencaoEmpresa, RetTaxaEmpregado, RetTaxaEmpresa, "
                           "RetTipoEmpregado, RetTipoEmpresa, RetValorEmpregado, RetValorEmpresa, TaxaEmpregado, "
                           "TaxaEmpresa, TipoDesconto, TrataDesconto, ValorEmpregado, ValorEmpresa, CategRendim "
                           "FROM HistCCDescontos")
            + filtro + QStringLiteral(" AND NumeroMov = ? AND IndiceMov = ? AND ")
            + d.textEquals(QStringLiteral("Remuneracao"), QStringLiteral("?")) + ordem;
        const QString sqlGrupos =
            QStringLiteral("SELECT AnoRefere, CGATipoGratificacao, Descricao, Incidencia, IncidenciaAutonomo, MesRefere, "
                           "RetFixada, Taxa, TrataAutonomo, TrataDesconto, TrataRemOrigem, Valor, ValorAutonomo, "
                           "CategRendim FROM HistCCDescontosAgrupados")
            + filtroFolha + QStringLiteral(" AND Sujeito = ?") + ordem;
        const QString sqlFixos =
            QStringLiteral("SELECT Codigo, TrataDesconto, TipoDesconto, DescricaoTrataDesconto, DescricaoDesconto, Taxa, "
                           "TaxaEmpresa, Incidencia, Quantidade, Valor, ValorNaoArred, IncidenciaEmpresa, ValorEmpresa, "
                           "ValorEmpresaNaoArred, Processamento, DataMov, Observacao, ChaveRectro, Proveniencia, "
                           "NumeroMov, IndiceMov, Reservado, MesRefere, AnoRefere, Estabelecimento, Departamento, "
                           "Seccao, SubDivisao, CategRendim FROM HistgmvDescontosFixos")
            + filtroFolha + ordem;
        const QString sqlFaltas =
            QStringLiteral("SELECT Codigo, DescricaoFalta, TrataRemune, CodigoRemuneracao, DescricaoRemuneracao, DataMov, "
                           "Processamento, Dias, Horas, Quantidade, ValorUnitario, Unidade, Incidencia, Valor, TemIRS, "
                           "IncideFaltaIRS, DescontaSubsNatal, DescontaSubsFerias, DescontaSubsRefeicao, Paga, "
                           "Justificada, Processada, TempProcessada, MesRefere, AnoRefere, ChaveRectro, NumeroMov, "
                           "IndiceMov, ListaTrataDescontoIgnorar, TipoLinhaFaltas, Estabelecimento, Departamento, "
                           "Seccao, SubDivisao, InstSegSocial, Cortes_ChaveMovOrigem FROM HistgmvMovRecFaltas")
            + filtroFolha + ordem;

        const auto abre = [&](const QString& sql, const QVariantList& valores, db::Recordset& rs) {
            rs = c->query(sql, valores);
            if (!rs.ok()) {
                erro = rs.error();
                return false;
            }
            return true;
        };

        for (const Folha& f : aceites) {
            const QVariantList chave{CodigoEmpregado, AnoProc, MesProc, f.Numero, f.Tipo, f.Modelo};

            db::Recordset linhas;
            if (!abre(sqlLinhas, chave, linhas))
                return false;
            Valores v(linhas);
            const int colProv = linhas.indexOf(QStringLiteral("Proveniencia"));
            const int colQuant = linhas.indexOf(QStringLiteral("Quantidade"));
            const int colValUnit = linhas.indexOf(QStringLiteral("ValRemunDesconto"));
            for (; !linhas.eof(); linhas.moveNext()) {
                leuAlgo = true;
                // A line of origin 0 worth nothing is not loaded; a Null in
                // any of the three makes it worth something.
                const std::optional<Currency> p = currencyFromDb(linhas.field(colProv).value());
                const std::optional<Currency> q = currencyFromDb(linhas.field(colQuant).value());
                const std::optional<Currency> u = currencyFromDb(linhas.field(colValUnit).value());
                if (p && q && u && *p == Currency()) {
                    const std::optional<Currency> produto = Currency::checkedMul(*q, *u);
                    if (produto && *produto == Currency())
                        continue;
                }
                v.linha();
                auto descontos = std::make_shared<CCDescontos>();
                auto r = std::make_shared<CRemuneracao>();
                r->setDescontos(descontos);
                v.texto("AnoRefere", [&](const QString& x) { r->setAnoRefere(x); });
                v.texto("Beneficiario", [&](const QString& x) { r->setBeneficiario(x); });
                v.texto("ChaveRectro", [&](const QString& x) { r->setChaveRectro(x); });
                v.texto("DataMov", [&](const QString& x) { r->setDataMov(x); });
                v.texto("DescricaoRemune", [&](const QString& x) { r->setDescricaoRemune(x); });
                v.texto("DescricaoTrataRemune", [&](const QString& x) { r->setDescricaoTrataRemune(x); });
                v.texto("Estabelecimento", [&](const QString& x) { r->setEstabelecimento(x); });
                v.inteiro<qint16>("IndiceMov", [&](qint16 x) { r->setIndiceMov(x); });
                v.texto("InstSegSocial", [&](const QString& x) { r->setInstSegSocial(x); });
                v.inteiro<qint16>("IRSProporcional", [&](qint16 x) { r->setIRSProporcional(x); });
                v.inteiro<qint16>("JuntaAutonomos", [&](qint16 x) { r->setJuntaAutonomos(x); });
                v.inteiro<qint16>("MesRefere", [&](qint16 x) { r->setMesRefere(x); });
                v.dinheiro("NumDias", [&](Currency x) { r->setNumDias(x); });
                v.inteiro<qint32>("NumeroMov", [&](qint32 x) { r->setNumeroMov(x); });
                v.dinheiro("NumHoras", [&](Currency x) { r->setNumHoras(x); });
                v.texto("ObsPrev", [&](const QString& x) { r->setObsPrev(x); });
                v.texto("Processamento", [&](const QString& x) { r->setProcessamento(x); });
                v.inteiro<qint16>("Proveniencia", [&](qint16 x) { r->setProveniencia(x); });
                v.dinheiro("Quantidade", [&](Currency x) { r->setQuantidade(x); });
                v.texto("Remuneracao", [&](const QString& x) { r->setRemuneracao(x); });
                v.inteiro<qint16>("TipoGratificacaoCGA", [&](qint16 x) { r->setTipoGratificacaoCGA(x); });
                v.inteiro<qint16>("TrataAutonomo", [&](qint16 x) { r->setTrataAutonomo(x); });
                v.inteiro<qint32>("TrataRemune", [&](qint32 x) { r->setTrataRemune(x); });
                v.texto("UnidadeMov", [&](const QString& x) { r->setUnidadeMov(x); });
                v.dinheiro("Valor", [&](Currency x) { r->setValor(x); });
                v.dinheiro("ValRemunDesconto", [&](Currency x) { r->setValRemunDesconto(x); });
                v.texto("Departamento", [&](const QString& x) { r->setDepartamento(x); });
                v.texto("Seccao", [&](const QString& x) { r->setSeccao(x); });
                v.texto("SubDivisao", [&](const QString& x) { r->setSubDivisao(x); });
                v.inteiro<qint16>("RemAuxSegSocial", [&](qint16 x) { r->setRemAuxSegSocial(x); });
                v.texto("Cortes_ChaveMovOrigem", [&](const QString& x) { r->setCortes_ChaveMovOrigem(x); });
                m_clsRemuneracoes->AddObject(r);

                const db::Field numeroMov = v.campo("NumeroMov");
                const db::Field indiceMov = v.campo("IndiceMov");
                const db::Field remuneracao = v.campo("Remuneracao");
                db::Recordset rs;
                if (!abre(sqlDescontos,
                          {CodigoEmpregado, AnoProc, MesProc, numeroMov.value(), indiceMov.value(), remuneracao.value()},
                          rs))
                    return false;
                Valores w(rs);
                for (; !rs.eof(); rs.moveNext()) {
                    w.linha();
                    auto ds = std::make_shared<CDesconto>();
                    w.texto("ChaveRectro", [&](const QString& x) { ds->setChaveRectro(x); });
                    w.texto("Codigo", [&](const QString& x) { ds->setCodigo(x); });
                    w.texto("DescricaoDesconto", [&](const QString& x) { ds->setDescricaoDesconto(x); });
                    w.texto("DescricaoTrataDesconto", [&](const QString& x) { ds->setDescricaoTrataDesconto(x); });
                    w.dinheiro("IncidenciaEmpregado", [&](Currency x) { ds->setIncidenciaEmpregado(x); });
                    w.dinheiro("IncidenciaEmpresa", [&](Currency x) { ds->setIncidenciaEmpresa(x); });
                    w.inteiro<qint16>("RetencaoEmpregado", [&](qint16 x) { ds->setRetencaoEmpregado(x); });
                    w.dinheiro("RetencaoEmpresa", [&](Currency x) { ds->setRetencaoEmpresa(x); });
                    w.dinheiro("RetTaxaEmpregado", [&](Currency x) { ds->setRetTaxaEmpregado(x); });
                    w.dinheiro("RetTaxaEmpresa", [&](Currency x) { ds->setRetTaxaEmpresa(x); });
                    w.texto("RetTipoEmpregado", [&](const QString& x) { ds->setRetTipoEmpregado(x); });
                    w.dinheiro("RetTipoEmpresa", [&](Currency x) { ds->setRetTipoEmpresa(x); });
                    w.dinheiro("RetValorEmpregado", [&](Currency x) { ds->setRetValorEmpregado(x); });
                    w.dinheiro("RetValorEmpresa", [&](Currency x) { ds->setRetValorEmpresa(x); });
                    w.dinheiro("TaxaEmpregado", [&](Currency x) { ds->setTaxaEmpregado(x); });
                    w.dinheiro("TaxaEmpresa", [&](Currency x) { ds->setTaxaEmpresa(x); });
                    w.texto("TipoDesconto", [&](const QString& x) { ds->setTipoDesconto(x); });
                    w.inteiro<qint32>("TrataDesconto", [&](qint32 x) { ds->setTrataDesconto(x); });
                    w.dinheiro("ValorEmpregado", [&](Currency x) { ds->setValorEmpregado(x); });
                    w.dinheiro("ValorEmpresa", [&](Currency x) { ds->setValorEmpresa(x); });
                    w.texto("CategRendim", [&](const QString& x) { ds->setCategRendim(x); });
                    descontos->AddObject(ds);
                }
                if (!rs.ok()) {
                    erro = rs.error();
                    return false;
                }
            }
            if (!linhas.ok()) {
                erro = linhas.error();
                return false;
            }

            for (const auto& [sujeito, grupos] : {std::pair{1, m_clsDescontosAgrupadosEmpregado},
                                                  std::pair{0, m_clsDescontosAgrupadosEmpresa}}) {
                QVariantList valores = chave;
                valores << sujeito;
                db::Recordset rs;
                if (!abre(sqlGrupos, valores, rs))
                    return false;
                Valores w(rs);
                for (; !rs.eof(); rs.moveNext()) {
                    leuAlgo = true;
                    w.linha();
                    auto g = std::make_shared<CDescontosAgrupados>();
                    w.texto("AnoRefere", [&](const QString& x) { g->setAnoRefere(x); });
                    w.inteiro<qint16>("CGATipoGratificacao", [&](qint16 x) { g->setCGATipoGratificacao(x); });
                    w.texto("Descricao", [&](const QString& x) { g->setDescricao(x); });
                    w.dinheiro("Incidencia", [&](Currency x) { g->setIncidencia(x); });
                    w.dinheiro("IncidenciaAutonomo", [&](Currency x) { g->setIncidenciaAutonomo(x); });
                    w.inteiro<qint16>("MesRefere", [&](qint16 x) { g->setMesRefere(x); });
                    w.booleano("RetFixada", [&](bool x) { g->setRetFixada(qint16(x ? 1 : 0)); });
                    w.dinheiro("Taxa", [&](Currency x) { g->setTaxa(x); });
                    w.inteiro<qint16>("TrataAutonomo", [&](qint16 x) { g->setTrataAutonomo(x); });
                    w.inteiro<qint32>("TrataDesconto", [&](qint32 x) { g->setTrataDesconto(x); });
                    w.inteiro<qint32>("TrataRemOrigem", [&](qint32 x) { g->setTrataRemOrigem(x); });
                    w.dinheiro("Valor", [&](Currency x) { g->setValor(x); });
                    w.dinheiro("ValorAutonomo", [&](Currency x) { g->setValorAutonomo(x); });
                    w.texto("CategRendim", [&](const QString& x) { g->setCategRendim(x); });
                    grupos->AddObject(g);
                }
                if (!rs.ok()) {
                    erro = rs.error();
                    return false;
                }
            }

            {
                db::Recordset rs;
                if (!abre(sqlFixos, chave, rs))
                    return false;
                Valores w(rs);
                for (; !rs.eof(); rs.moveNext()) {
                    leuAlgo = true;
                    w.linha();
                    // The rows of all sheets follow one another from record 0.
                    if (primeiroFixo)
                        t.gmvDescontosFixos.clear();
                    LinhaDescontoFixo& x = t.gmvDescontosFixos.next(primeiroFixo);
                    primeiroFixo = false;
                    w.texto("Codigo", [&](const QString& s) { x.Desconto = s; });
                    w.inteiro<qint32>("TrataDesconto", [&](qint32 n) { x.TrataDesconto = n; });
                    w.texto("TipoDesconto", [&](const QString& s) { x.TipoDesconto = s; });
                    w.texto("DescricaoTrataDesconto", [&](const QString& s) { x.DescricaoTrataDesconto = s; });
                    w.texto("DescricaoDesconto", [&](const QString& s) { x.DescricaoDesconto = s; });
                    w.dinheiro("Taxa", [&](Currency n) { x.Taxa = n; });
                    w.dinheiro("TaxaEmpresa", [&](Currency n) { x.TaxaEmpresa = n; });
                    w.dinheiro("Incidencia", [&](Currency n) { x.Incidencia = n; });
                    w.dinheiro("Quantidade", [&](Currency n) { x.Quantidade = n; });
                    w.dinheiro("Valor", [&](Currency n) { x.Valor = n; });
                    w.dinheiro("ValorNaoArred", [&](Currency n) { x.ValorNaoArred = n; });
                    w.dinheiro("IncidenciaEmpresa", [&](Currency n) { x.IncidenciaEmpresa = n; });
                    w.dinheiro("ValorEmpresa", [&](Currency n) { x.ValorEmpresa = n; });
                    w.dinheiro("ValorEmpresaNaoArred", [&](Currency n) { x.ValorEmpresaNaoArred = n; });
                    w.texto("Processamento", [&](const QString& s) { x.Processamento = s; });
                    w.texto("DataMov", [&](const QString& s) { x.DataMov = s; });
                    w.texto("Observacao", [&](const QString& s) { x.Observacao = s; });
                    w.texto("ChaveRectro", [&](const QString& s) { x.ChaveRectro = s; });
                    w.inteiro<qint32>("Proveniencia", [&](qint32 n) { x.Proveniencia = n; });
                    w.inteiro<qint32>("NumeroMov", [&](qint32 n) { x.NumeroMov = n; });
                    w.inteiro<qint32>("IndiceMov", [&](qint32 n) { x.IndiceMov = n; });
                    w.inteiro<qint16>("Reservado", [&](qint16 n) { x.Reservado = n; });
                    w.inteiro<qint16>("MesRefere", [&](qint16 n) { x.MesRefere = n; });
                    w.texto("AnoRefere", [&](const QString& s) { x.AnoRefere = s; });
                    w.texto("Estabelecimento", [&](const QString& s) { x.Estabelecimento = s; });
                    w.texto("Departamento", [&](const QString& s) { x.Departamento = s; });
                    w.texto("Seccao", [&](const QString& s) { x.Seccao = s; });
                    w.texto("SubDivisao", [&](const QString& s) { x.SubDivisao = s; });
                    w.texto("CategRendim", [&](const QString& s) { x.CategRendim = s; });
                }
                if (!rs.ok()) {
                    erro = rs.error();
                    return false;
                }
            }

            if (!blnCarregaFaltas)
                continue;
            db::Recordset rs;
            if (!abre(sqlFaltas, chave, rs))
                return false;
            // Each sheet with absences replaces what the sheets before it gave.
            bool primeiraFalta = true;
            Valores w(rs);
            for (; !rs.eof(); rs.moveNext()) {
                leuAlgo = true;
                w.linha();
                if (primeiraFalta)
                    t.gmvMovRecFaltas.clear();
                LinhaFalta& x = t.gmvMovRecFaltas.next(primeiraFalta);
                primeiraFalta = false;
                w.texto("Codigo", [&](const QString& s) { x.Codigo = s; });
                w.texto("DescricaoFalta", [&](const QString& s) { x.DescricaoFalta = s; });
                w.inteiro<qint32>("TrataRemune", [&](qint32 n) { x.TrataRemune = n; });
                w.texto("CodigoRemuneracao", [&](const QString& s) { x.CodigoRemuneracao = s; });
                w.texto("DescricaoRemuneracao", [&](const QString& s) { x.DescricaoRemuneracao = s; });
                w.texto("DataMov", [&](const QString& s) { x.DataMov = s; });
                w.texto("Processamento", [&](const QString& s) { x.Processamento = s; });
                w.dinheiro("Dias", [&](Currency n) { x.Dias = n; });
                w.dinheiro("Horas", [&](Currency n) { x.Horas = n; });
                w.dinheiro("Quantidade", [&](Currency n) { x.Quantidade = n; });
                w.dinheiro("ValorUnitario", [&](Currency n) { x.ValorUnitario = n; });
                w.texto("Unidade", [&](const QString& s) { x.Unidade = s; });
                w.dinheiro("Incidencia", [&](Currency n) { x.Incidencia = n; });
                w.dinheiro("Valor", [&](Currency n) { x.Valor = n; });
                w.booleano("TemIRS", [&](bool b) { x.TemIRS = b; });
                w.texto("IncideFaltaIRS", [&](const QString& s) { x.IncideFaltaIRS = s; });
                w.inteiro<qint16>("DescontaSubsNatal", [&](qint16 n) { x.DescontaSubsNatal = n; });
                w.inteiro<qint16>("DescontaSubsFerias", [&](qint16 n) { x.DescontaSubsFerias = n; });
                w.inteiro<qint16>("DescontaSubsRefeicao", [&](qint16 n) { x.DescontaSubsRefeicao = n; });
                w.inteiro<qint16>("Paga", [&](qint16 n) { x.Paga = n; });
                w.inteiro<qint16>("Justificada", [&](qint16 n) { x.Justificada = n; });
                w.booleano("Processada", [&](bool b) { x.Processada = b; });
                w.booleano("TempProcessada", [&](bool b) { x.TempProcessada = b; });
                w.inteiro<qint16>("MesRefere", [&](qint16 n) { x.MesRefere = n; });
                w.texto("AnoRefere", [&](const QString& s) { x.AnoRefere = s; });
                w.texto("ChaveRectro", [&](const QString& s) { x.ChaveRectro = s; });
                w.inteiro<qint32>("NumeroMov", [&](qint32 n) { x.NumeroMov = n; });
                w.inteiro<qint32>("IndiceMov", [&](qint32 n) { x.IndiceMov = n; });
                w.texto("ListaTrataDescontoIgnorar", [&](const QString& s) { x.ListaTrataDescontoIgnorar = s; });
                w.inteiro<qint16>("TipoLinhaFaltas", [&](qint16 n) { x.TipoLinhaFaltas = n; });
                w.texto("Estabelecimento", [&](const QString& s) { x.Estabelecimento = s; });
                w.texto("Departamento", [&](const QString& s) { x.Departamento = s; });
                w.texto("Seccao", [&](const QString& s) { x.Seccao = s; });
                w.texto("SubDivisao", [&](const QString& s) { x.SubDivisao = s; });
                w.texto("InstSegSocial", [&](const QString& s) { x.InstSegSocial = s; });
                w.texto("Cortes_ChaveMovOrigem", [&](const QString& s) { x.Cortes_ChaveMovOrigem = s; });
            }
            if (!rs.ok()) {
                erro = rs.error();
                return false;
            }
        }

        RemoveDescontosAgrupadosVazios();
        if (!AcertaIncidenciaRectroIRS()) {
            mostrado = true;
            return false;
        }
        return true;
    };

    bool ok = false;
    try {
        ok = corre();
    } catch (const std::exception& e) {
        erro = db::DbError::other(-1, QString::fromUtf8(e.what()));
    }
    if (!ok) {
        // Never a part of the sheets' results as if it were all of them.
        m_clsRemuneracoes = std::make_shared<CCRemuneracoes>();
        m_clsDescontosAgrupadosEmpregado = std::make_shared<CCDescontosAgrupados>();
        m_clsDescontosAgrupadosEmpresa = std::make_shared<CCDescontosAgrupados>();
        t.gmvDescontosFixos = fixosAntes;
        t.gmvMovRecFaltas = faltasAntes;
        if (!mostrado)
            UserPrompt::current().message(erro.text(), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    return leuAlgo;
}
