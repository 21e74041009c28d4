#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <limits>
#include <map>
#include <optional>
#include <string_view>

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

// One column a load reads and where its value goes. A table's columns are
// selected in the order of its list and read by position.
template <typename T>
struct Coluna {
    const char* nome;
    void (*copia)(const db::Field&, T&);
};

template <typename T, std::size_t N>
void copia(const db::Recordset& rs, int primeira, const Coluna<T> (&colunas)[N], T& destino)
{
    for (std::size_t i = 0; i < N; ++i)
        colunas[i].copia(rs.field(primeira + int(i)), destino);
}

template <typename T, std::size_t N>
QStringList nomes(const Coluna<T> (&colunas)[N])
{
    QStringList out;
    for (const Coluna<T>& c : colunas)
        out << QLatin1String(c.nome);
    return out;
}

constexpr Coluna<CRemuneracao> kLinha[] = {
    {"TrataRemune", [](const db::Field& f, CRemuneracao& r) { r.setTrataRemune(longo(f)); }},
    {"AnoRefere", [](const db::Field& f, CRemuneracao& r) { r.setAnoRefere(textoDe(f)); }},
    {"Beneficiario", [](const db::Field& f, CRemuneracao& r) { r.setBeneficiario(textoDe(f)); }},
    {"ChaveRectro", [](const db::Field& f, CRemuneracao& r) { r.setChaveRectro(textoDe(f)); }},
    {"DataMov", [](const db::Field& f, CRemuneracao& r) { r.setDataMov(textoDe(f)); }},
    {"DescricaoRemune", [](const db::Field& f, CRemuneracao& r) { r.setDescricaoRemune(textoDe(f)); }},
    {"DescricaoTrataRemune", [](const db::Field& f, CRemuneracao& r) { r.setDescricaoTrataRemune(textoDe(f)); }},
    {"Estabelecimento", [](const db::Field& f, CRemuneracao& r) { r.setEstabelecimento(textoDe(f)); }},
    {"IndiceMov", [](const db::Field& f, CRemuneracao& r) { r.setIndiceMov(curto(f)); }},
    {"InstSegSocial", [](const db::Field& f, CRemuneracao& r) { r.setInstSegSocial(textoDe(f)); }},
    {"IRSProporcional", [](const db::Field& f, CRemuneracao& r) { r.setIRSProporcional(curto(f)); }},
    {"JuntaAutonomos", [](const db::Field& f, CRemuneracao& r) { r.setJuntaAutonomos(curto(f)); }},
    {"MesRefere", [](const db::Field& f, CRemuneracao& r) { r.setMesRefere(curto(f)); }},
    {"NumDias", [](const db::Field& f, CRemuneracao& r) { r.setNumDias(montante(f)); }},
    {"NumeroMov", [](const db::Field& f, CRemuneracao& r) { r.setNumeroMov(longo(f)); }},
    {"NumHoras", [](const db::Field& f, CRemuneracao& r) { r.setNumHoras(montante(f)); }},
    {"ObsPrev", [](const db::Field& f, CRemuneracao& r) { r.setObsPrev(textoDe(f)); }},
    {"Processamento", [](const db::Field& f, CRemuneracao& r) { r.setProcessamento(textoDe(f)); }},
    {"Proveniencia", [](const db::Field& f, CRemuneracao& r) { r.setProveniencia(curto(f)); }},
    {"Quantidade", [](const db::Field& f, CRemuneracao& r) { r.setQuantidade(montante(f)); }},
    {"Remuneracao", [](const db::Field& f, CRemuneracao& r) { r.setRemuneracao(textoDe(f)); }},
    {"TipoGratificacaoCGA", [](const db::Field& f, CRemuneracao& r) { r.setTipoGratificacaoCGA(curto(f)); }},
    {"TrataAutonomo", [](const db::Field& f, CRemuneracao& r) { r.setTrataAutonomo(curto(f)); }},
    {"UnidadeMov", [](const db::Field& f, CRemuneracao& r) { r.setUnidadeMov(textoDe(f)); }},
    {"Valor", [](const db::Field& f, CRemuneracao& r) { r.setValor(montante(f)); }},
    {"ValRemunDesconto", [](const db::Field& f, CRemuneracao& r) { r.setValRemunDesconto(montante(f)); }},
    {"Departamento", [](const db::Field& f, CRemuneracao& r) { r.setDepartamento(textoDe(f)); }},
    {"Seccao", [](const db::Field& f, CRemuneracao& r) { r.setSeccao(textoDe(f)); }},
    {"SubDivisao", [](const db::Field& f, CRemuneracao& r) { r.setSubDivisao(textoDe(f)); }},
    {"RemAuxSegSocial", [](const db::Field& f, CRemuneracao& r) { r.setRemAuxSegSocial(curto(f)); }},
    {"Processamento_Numero", [](const db::Field& f, CRemuneracao& r) { r.setProcessamentoNumero(longo(f)); }},
    {"Cortes_ChaveMovOrigem", [](const db::Field& f, CRemuneracao& r) { r.setCortes_ChaveMovOrigem(textoDe(f)); }},
    {"vSave", [](const db::Field& f, CRemuneracao& r) { r.setvSave(textoDe(f)); }},
};
// Positions within kLinha of what the load itself looks at.
constexpr int kLinhaProveniencia = 18;
constexpr int kLinhaQuantidade = 19;
constexpr int kLinhaValRemunDesconto = 25;
constexpr int kLinhaProcessamento = 30;
static_assert(std::string_view(kLinha[kLinhaProveniencia].nome) == "Proveniencia"
              && std::string_view(kLinha[kLinhaQuantidade].nome) == "Quantidade"
              && std::string_view(kLinha[kLinhaValRemunDesconto].nome) == "ValRemunDesconto"
              && std::string_view(kLinha[kLinhaProcessamento].nome) == "Processamento_Numero");

constexpr Coluna<CDesconto> kDesconto[] = {
    {"ChaveRectro", [](const db::Field& f, CDesconto& x) { x.setChaveRectro(textoDe(f)); }},
    {"Codigo", [](const db::Field& f, CDesconto& x) { x.setCodigo(textoDe(f)); }},
    {"DescricaoDesconto", [](const db::Field& f, CDesconto& x) { x.setDescricaoDesconto(textoDe(f)); }},
    {"DescricaoTrataDesconto", [](const db::Field& f, CDesconto& x) { x.setDescricaoTrataDesconto(textoDe(f)); }},
    {"IncidenciaEmpregado", [](const db::Field& f, CDesconto& x) { x.setIncidenciaEmpregado(montante(f)); }},
    {"IncidenciaEmpresa", [](const db::Field& f, CDesconto& x) { x.setIncidenciaEmpresa(montante(f)); }},
    {"RetencaoEmpregado", [](const db::Field& f, CDesconto& x) { x.setRetencaoEmpregado(curto(f)); }},
    {"RetencaoEmpresa", [](const db::Field& f, CDesconto& x) { x.setRetencaoEmpresa(montante(f)); }},
    {"RetTaxaEmpregado", [](const db::Field& f, CDesconto& x) { x.setRetTaxaEmpregado(montante(f)); }},
    {"RetTaxaEmpresa", [](const db::Field& f, CDesconto& x) { x.setRetTaxaEmpresa(montante(f)); }},
    {"RetTipoEmpregado", [](const db::Field& f, CDesconto& x) { x.setRetTipoEmpregado(textoDe(f)); }},
    {"RetTipoEmpresa", [](const db::Field& f, CDesconto& x) { x.setRetTipoEmpresa(montante(f)); }},
    {"RetValorEmpregado", [](const db::Field& f, CDesconto& x) { x.setRetValorEmpregado(montante(f)); }},
    {"RetValorEmpresa", [](const db::Field& f, CDesconto& x) { x.setRetValorEmpresa(montante(f)); }},
    {"TaxaEmpregado", [](const db::Field& f, CDesconto& x) { x.setTaxaEmpregado(montante(f)); }},
    {"TaxaEmpresa", [](const db::Field& f, CDesconto& x) { x.setTaxaEmpresa(montante(f)); }},
    {"TipoDesconto", [](const db::Field& f, CDesconto& x) { x.setTipoDesconto(textoDe(f)); }},
    {"TrataDesconto", [](const db::Field& f, CDesconto& x) { x.setTrataDesconto(longo(f)); }},
    {"ValorEmpregado", [](const db::Field& f, CDesconto& x) { x.setValorEmpregado(montante(f)); }},
    {"ValorEmpresa", [](const db::Field& f, CDesconto& x) { x.setValorEmpresa(montante(f)); }},
    {"CategRendim", [](const db::Field& f, CDesconto& x) { x.setCategRendim(textoDe(f)); }},
    {"vSave", [](const db::Field& f, CDesconto& x) { x.setvSave(textoDe(f)); }},
};

constexpr Coluna<CDescontosAgrupados> kGrupo[] = {
    {"AnoRefere", [](const db::Field& f, CDescontosAgrupados& g) { g.setAnoRefere(textoDe(f)); }},
    {"CGATipoGratificacao", [](const db::Field& f, CDescontosAgrupados& g) { g.setCGATipoGratificacao(curto(f)); }},
    {"Descricao", [](const db::Field& f, CDescontosAgrupados& g) { g.setDescricao(textoDe(f)); }},
    {"Incidencia", [](const db::Field& f, CDescontosAgrupados& g) { g.setIncidencia(montante(f)); }},
    {"IncidenciaAutonomo", [](const db::Field& f, CDescontosAgrupados& g) { g.setIncidenciaAutonomo(montante(f)); }},
    {"MesRefere", [](const db::Field& f, CDescontosAgrupados& g) { g.setMesRefere(curto(f)); }},
    {"RetFixada", [](const db::Field& f, CDescontosAgrupados& g) { g.setRetFixada(sinal(f) ? 1 : 0); }},
    {"Taxa", [](const db::Field& f, CDescontosAgrupados& g) { g.setTaxa(montante(f)); }},
    {"TrataAutonomo", [](const db::Field& f, CDescontosAgrupados& g) { g.setTrataAutonomo(curto(f)); }},
    {"TrataDesconto", [](const db::Field& f, CDescontosAgrupados& g) { g.setTrataDesconto(longo(f)); }},
    {"TrataRemOrigem", [](const db::Field& f, CDescontosAgrupados& g) { g.setTrataRemOrigem(longo(f)); }},
    {"Valor", [](const db::Field& f, CDescontosAgrupados& g) { g.setValor(montante(f)); }},
    {"ValorAutonomo", [](const db::Field& f, CDescontosAgrupados& g) { g.setValorAutonomo(montante(f)); }},
    {"CategRendim", [](const db::Field& f, CDescontosAgrupados& g) { g.setCategRendim(textoDe(f)); }},
    {"Processamento_Numero", [](const db::Field& f, CDescontosAgrupados& g) { g.setProcessamento_Numero(longo(f)); }},
    {"vSave", [](const db::Field& f, CDescontosAgrupados& g) { g.setvSave(textoDe(f)); }},
};
constexpr int kGrupoProcessamento = 14;
static_assert(std::string_view(kGrupo[kGrupoProcessamento].nome) == "Processamento_Numero");

constexpr Coluna<LinhaDescontoFixo> kFixo[] = {
    {"Codigo", [](const db::Field& f, LinhaDescontoFixo& d) { d.Desconto = textoDe(f); }},
    {"TrataDesconto", [](const db::Field& f, LinhaDescontoFixo& d) { d.TrataDesconto = longo(f); }},
    {"TipoDesconto", [](const db::Field& f, LinhaDescontoFixo& d) { d.TipoDesconto = textoDe(f); }},
    {"DescricaoTrataDesconto", [](const db::Field& f, LinhaDescontoFixo& d) { d.DescricaoTrataDesconto = textoDe(f); }},
    {"DescricaoDesconto", [](const db::Field& f, LinhaDescontoFixo& d) { d.DescricaoDesconto = textoDe(f); }},
    {"Taxa", [](const db::Field& f, LinhaDescontoFixo& d) { d.Taxa = montante(f); }},
    {"TaxaEmpresa", [](const db::Field& f, LinhaDescontoFixo& d) { d.TaxaEmpresa = montante(f); }},
    {"Incidencia", [](const db::Field& f, LinhaDescontoFixo& d) { d.Incidencia = montante(f); }},
    {"Quantidade", [](const db::Field& f, LinhaDescontoFixo& d) { d.Quantidade = montante(f); }},
    {"Valor", [](const db::Field& f, LinhaDescontoFixo& d) { d.Valor = montante(f); }},
    {"ValorNaoArred", [](const db::Field& f, LinhaDescontoFixo& d) { d.ValorNaoArred = montante(f); }},
    {"IncidenciaEmpresa", [](const db::Field& f, LinhaDescontoFixo& d) { d.IncidenciaEmpresa = montante(f); }},
    {"ValorEmpresa", [](const db::Field& f, LinhaDescontoFixo& d) { d.ValorEmpresa = montante(f); }},
    {"ValorEmpresaNaoArred", [](const db::Field& f, LinhaDescontoFixo& d) { d.ValorEmpresaNaoArred = montante(f); }},
    {"Processamento", [](const db::Field& f, LinhaDescontoFixo& d) { d.Processamento = textoDe(f); }},
    {"DataMov", [](const db::Field& f, LinhaDescontoFixo& d) { d.DataMov = textoDe(f); }},
    {"Observacao", [](const db::Field& f, LinhaDescontoFixo& d) { d.Observacao = textoDe(f); }},
    {"ChaveRectro", [](const db::Field& f, LinhaDescontoFixo& d) { d.ChaveRectro = textoDe(f); }},
    {"Proveniencia", [](const db::Field& f, LinhaDescontoFixo& d) { d.Proveniencia = longo(f); }},
    {"NumeroMov", [](const db::Field& f, LinhaDescontoFixo& d) { d.NumeroMov = longo(f); }},
    {"IndiceMov", [](const db::Field& f, LinhaDescontoFixo& d) { d.IndiceMov = longo(f); }},
    {"Reservado", [](const db::Field& f, LinhaDescontoFixo& d) { d.Reservado = curto(f); }},
    {"MesRefere", [](const db::Field& f, LinhaDescontoFixo& d) { d.MesRefere = curto(f); }},
    {"AnoRefere", [](const db::Field& f, LinhaDescontoFixo& d) { d.AnoRefere = textoDe(f); }},
    {"Estabelecimento", [](const db::Field& f, LinhaDescontoFixo& d) { d.Estabelecimento = textoDe(f); }},
    {"Departamento", [](const db::Field& f, LinhaDescontoFixo& d) { d.Departamento = textoDe(f); }},
    {"Seccao", [](const db::Field& f, LinhaDescontoFixo& d) { d.Seccao = textoDe(f); }},
    {"SubDivisao", [](const db::Field& f, LinhaDescontoFixo& d) { d.SubDivisao = textoDe(f); }},
    {"CategRendim", [](const db::Field& f, LinhaDescontoFixo& d) { d.CategRendim = textoDe(f); }},
    {"Processamento_Numero", [](const db::Field& f, LinhaDescontoFixo& d) { d.Processamento_Numero = longo(f); }},
    {"vSave", [](const db::Field& f, LinhaDescontoFixo& d) { d.vSave = textoDe(f); }},
    {"RetroTrataAutonomo", [](const db::Field& f, LinhaDescontoFixo& d) { d.RetroTrataAutonomo = curto(f); }},
    {"RetroTrataRemOrigem", [](const db::Field& f, LinhaDescontoFixo& d) { d.RetroTrataRemOrigem = longo(f); }},
};
constexpr int kFixoProcessamento = 29;
static_assert(std::string_view(kFixo[kFixoProcessamento].nome) == "Processamento_Numero");

constexpr Coluna<LinhaFalta> kFalta[] = {
    {"Codigo", [](const db::Field& f, LinhaFalta& a) { a.Codigo = textoDe(f); }},
    {"DescricaoFalta", [](const db::Field& f, LinhaFalta& a) { a.DescricaoFalta = textoDe(f); }},
    {"TrataRemune", [](const db::Field& f, LinhaFalta& a) { a.TrataRemune = longo(f); }},
    {"CodigoRemuneracao", [](const db::Field& f, LinhaFalta& a) { a.CodigoRemuneracao = textoDe(f); }},
    {"DescricaoRemuneracao", [](const db::Field& f, LinhaFalta& a) { a.DescricaoRemuneracao = textoDe(f); }},
    {"DataMov", [](const db::Field& f, LinhaFalta& a) { a.DataMov = textoDe(f); }},
    {"Processamento", [](const db::Field& f, LinhaFalta& a) { a.Processamento = textoDe(f); }},
    {"Dias", [](const db::Field& f, LinhaFalta& a) { a.Dias = montante(f); }},
    {"Horas", [](const db::Field& f, LinhaFalta& a) { a.Horas = montante(f); }},
    {"Quantidade", [](const db::Field& f, LinhaFalta& a) { a.Quantidade = montante(f); }},
    {"ValorUnitario", [](const db::Field& f, LinhaFalta& a) { a.ValorUnitario = montante(f); }},
    {"Unidade", [](const db::Field& f, LinhaFalta& a) { a.Unidade = textoDe(f); }},
    {"Incidencia", [](const db::Field& f, LinhaFalta& a) { a.Incidencia = montante(f); }},
    {"Valor", [](const db::Field& f, LinhaFalta& a) { a.Valor = montante(f); }},
    {"TemIRS", [](const db::Field& f, LinhaFalta& a) { a.TemIRS = sinal(f); }},
    {"IncideFaltaIRS", [](const db::Field& f, LinhaFalta& a) { a.IncideFaltaIRS = textoDe(f); }},
    {"DescontaSubsNatal", [](const db::Field& f, LinhaFalta& a) { a.DescontaSubsNatal = curto(f); }},
    {"DescontaSubsFerias", [](const db::Field& f, LinhaFalta& a) { a.DescontaSubsFerias = curto(f); }},
    {"DescontaSubsRefeicao", [](const db::Field& f, LinhaFalta& a) { a.DescontaSubsRefeicao = curto(f); }},
    {"Paga", [](const db::Field& f, LinhaFalta& a) { a.Paga = curto(f); }},
    {"Justificada", [](const db::Field& f, LinhaFalta& a) { a.Justificada = curto(f); }},
    {"Processada", [](const db::Field& f, LinhaFalta& a) { a.Processada = sinal(f); }},
    {"TempProcessada", [](const db::Field& f, LinhaFalta& a) { a.TempProcessada = sinal(f); }},
    {"MesRefere", [](const db::Field& f, LinhaFalta& a) { a.MesRefere = curto(f); }},
    {"AnoRefere", [](const db::Field& f, LinhaFalta& a) { a.AnoRefere = textoDe(f); }},
    {"ChaveRectro", [](const db::Field& f, LinhaFalta& a) { a.ChaveRectro = textoDe(f); }},
    {"NumeroMov", [](const db::Field& f, LinhaFalta& a) { a.NumeroMov = longo(f); }},
    {"IndiceMov", [](const db::Field& f, LinhaFalta& a) { a.IndiceMov = curto(f); }},
    {"ListaTrataDescontoIgnorar", [](const db::Field& f, LinhaFalta& a) { a.ListaTrataDescontoIgnorar = textoDe(f); }},
    {"TipoLinhaFaltas", [](const db::Field& f, LinhaFalta& a) { a.TipoLinhaFaltas = curto(f); }},
    {"Estabelecimento", [](const db::Field& f, LinhaFalta& a) { a.Estabelecimento = textoDe(f); }},
    {"InstSegSocial", [](const db::Field& f, LinhaFalta& a) { a.InstSegSocial = textoDe(f); }},
    {"Departamento", [](const db::Field& f, LinhaFalta& a) { a.Departamento = textoDe(f); }},
    {"Seccao", [](const db::Field& f, LinhaFalta& a) { a.Seccao = textoDe(f); }},
    {"SubDivisao", [](const db::Field& f, LinhaFalta& a) { a.SubDivisao = textoDe(f); }},
    {"Cortes_ChaveMovOrigem", [](const db::Field& f, LinhaFalta& a) { a.Cortes_ChaveMovOrigem = textoDe(f); }},
    {"vFaltas", [](const db::Field& f, LinhaFalta& a) { a.vFaltas = curto(f); }},
    {"vSave", [](const db::Field& f, LinhaFalta& a) { a.vSave = textoDe(f); }},
    {"Processamento_Numero", [](const db::Field&, LinhaFalta&) {}},
};
constexpr int kFaltaProcessamento = 38;
static_assert(std::string_view(kFalta[kFaltaProcessamento].nome) == "Processamento_Numero");

// The processing numbers of a list: ";"-separated, each item trimmed,
// blanks left out. An item that is not a whole number selects nothing; a
// list whose every item was such an item selects no row at all (nullopt
// means no condition: every processing).
std::optional<QList<qint32>> processamentosDaLista(const QString& lista)
{
    if (lista.trimmed().isEmpty())
        return std::nullopt;
    QList<qint32> numeros;
    bool algum = false;
    for (const QString& parte : lista.split(QLatin1Char(';'))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        algum = true;
        bool ok = false;
        const qint32 n = item.toInt(&ok);
        if (ok)
            numeros << n;
    }
    if (!algum)
        return std::nullopt;
    return numeros;
}

// Adds a processing number to the list of those met, once, in the order met.
void notaProcessamento(QString& lista, QList<qint32>& vistos, qint32 n)
{
    if (vistos.contains(n))
        return;
    vistos << n;
    lista += QString::number(n) + QLatin1Char(';');
}

enum class Tabela { Remuneracoes, Agrupados, Fixos, Faltas };

// The statement of one table: its columns, the employee's month and, when
// given, that many processing numbers (-1: a list that selects nothing).
// Built once per engine, table and count.
const QString& instrucao(const db::Dialect& d, Tabela tabela, int processamentos)
{
    thread_local std::map<std::tuple<int, int, int>, QString> feitas;
    const auto chave = std::make_tuple(int(d.engine()), int(tabela), processamentos);
    const auto it = feitas.find(chave);
    if (it != feitas.end())
        return it->second;
    QString nome;
    QStringList colunas;
    QString extra;
    QString ordem = QStringLiteral(" ORDER BY NumRegisto");
    QString prefixo;
    switch (tabela) {
    case Tabela::Remuneracoes: {
        // Each line with its deductions of the month, whatever their
        // processing: the line's columns, then a deduction's (Null when none).
        nome = QStringLiteral("HistCCRemuneracoes L LEFT OUTER JOIN HistCCDescontos D ON D.NumRegisto > 0 AND "
                              "D.Mes = ? AND D.Ano = ? AND ")
               + d.textEquals(QStringLiteral("D.Empregado"), QStringLiteral("?"))
               + QStringLiteral(" AND D.NumeroMov = L.NumeroMov AND D.IndiceMov = L.IndiceMov AND ")
               + d.textEquals(QStringLiteral("D.Remuneracao"), QStringLiteral("L.Remuneracao"));
        colunas << QStringLiteral("L.NumRegisto");
        for (const QString& c : nomes(kLinha))
            colunas << QStringLiteral("L.") + c;
        colunas << QStringLiteral("D.NumRegisto");
        for (const QString& c : nomes(kDesconto))
            colunas << QStringLiteral("D.") + c;
        prefixo = QStringLiteral("L.");
        ordem = QStringLiteral(" ORDER BY L.NumRegisto, D.NumRegisto");
        break;
    }
    case Tabela::Agrupados:
        nome = QStringLiteral("HistCCDescontosAgrupados");
        colunas << QStringLiteral("Sujeito") << nomes(kGrupo);
        extra = QStringLiteral(" AND (Sujeito = 1 OR Sujeito = 0)");
        break;
    case Tabela::Fixos:
        nome = QStringLiteral("HistgmvDescontosFixos");
        colunas = nomes(kFixo);
        ordem = QStringLiteral(" ORDER BY NumeroMov, NumRegisto");
        break;
    case Tabela::Faltas:
        nome = QStringLiteral("HistgmvMovRecFaltas");
        colunas = nomes(kFalta);
        break;
    }
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + nome
                  + QStringLiteral(" WHERE ") + prefixo + QStringLiteral("NumRegisto > 0 AND ") + prefixo
                  + QStringLiteral("Mes = ? AND ") + prefixo + QStringLiteral("Ano = ? AND ")
                  + d.textEquals(prefixo + QStringLiteral("Empregado"), QStringLiteral("?")) + extra;
    if (processamentos < 0)
        sql += QStringLiteral(" AND (1 = 0)");
    else if (processamentos > 0)
        sql += QStringLiteral(" AND (")
               + QStringList(processamentos, prefixo + QStringLiteral("Processamento_Numero = ?"))
                     .join(QStringLiteral(" OR "))
               + QLatin1Char(')');
    return feitas.emplace(chave, sql + ordem).first->second;
}

}  // namespace

bool CMovRec::Load(const QString& ListaFolhasSeleccionadas, bool blnCarregaFaltas)
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    CarregadoDoHistorico = true;
    if (gSession().gblnFuncPublica && !ListaFolhasSeleccionadas.isEmpty())
        return LoadHistFolhas(ListaFolhasSeleccionadas, blnCarregaFaltas);

    BusyCursor ampulheta;
    const db::Dialect& d = c->dialect();
    const std::optional<QList<qint32>> lista = processamentosDaLista(ListaFolhasSeleccionadas);
    const int termos = !lista ? 0 : lista->isEmpty() ? -1 : int(lista->size());
    // The rows of the engine's employee and month, of the list's processings
    // or, for the line deductions, of every processing.
    const auto consulta = [&](Tabela tabela) {
        QVariantList params{MesProc, AnoProc, CodigoEmpregado};
        if (tabela == Tabela::Remuneracoes)
            params << MesProc << AnoProc << CodigoEmpregado;
        if (termos > 0)
            for (qint32 n : *lista)
                params << n;
        return c->query(instrucao(d, tabela, termos), params);
    };

    QString erro;
    const auto falhou = [&](const db::DbError& e, const char* tabela) {
        erro = QLatin1String(tabela) + QStringLiteral(": ") + e.text();
        return false;
    };

    bool carregou = false;
    QString listaProcs;
    QList<qint32> vistos;
    auto remuneracoes = std::make_shared<CCRemuneracoes>();
    auto empregado = std::make_shared<CCDescontosAgrupados>();
    auto empresa = std::make_shared<CCDescontosAgrupados>();
    std::vector<LinhaDescontoFixo> fixos;
    std::vector<LinhaFalta> faltasLidas;

    const auto le = [&]() -> bool {
        {
            db::Recordset rs = consulta(Tabela::Remuneracoes);
            if (!rs.ok())
                return falhou(rs.error(), "HistCCRemuneracoes, HistCCDescontos");
            constexpr int kPrimeiroDesconto = 2 + int(std::size(kLinha));
            qint64 linhaLida = -1;
            std::shared_ptr<CCDescontos> descontosDaLinha;
            for (; !rs.eof(); rs.moveNext()) {
                const qint64 numRegisto = rs.field(0).toLongLong();
                if (numRegisto != linhaLida) {
                    linhaLida = numRegisto;
                    descontosDaLinha.reset();
                    notaProcessamento(listaProcs, vistos, longo(rs.field(1 + kLinhaProcessamento)));
                    // An origin-0 row whose quantity times value is 0 makes no line.
                    const db::Field proveniencia = rs.field(1 + kLinhaProveniencia);
                    const db::Field quantidade = rs.field(1 + kLinhaQuantidade);
                    const db::Field valRemun = rs.field(1 + kLinhaValRemunDesconto);
                    if (!proveniencia.isNull() && !quantidade.isNull() && !valRemun.isNull()
                        && longo(proveniencia) == 0) {
                        const std::optional<Currency> produto =
                            Currency::checkedMul(montante(quantidade), montante(valRemun));
                        if (produto && *produto == Currency())
                            continue;
                    }
                    descontosDaLinha = std::make_shared<CCDescontos>();
                    auto r = remuneracoes->add(0, {}, {}, {}, {}, {}, descontosDaLinha, 0, 0, {}, {}, {}, {}, {}, {}, 0,
                                               0, 0, 0, {}, {}, 0, {}, 0, {}, {}, {}, 0, {}, {}, {}, {}, 0, {}, {});
                    carregou = true;
                    copia(rs, 1, kLinha, *r);
                }
                if (descontosDaLinha && !rs.field(kPrimeiroDesconto - 1).isNull()) {
                    auto x = std::make_shared<CDesconto>();
                    copia(rs, kPrimeiroDesconto, kDesconto, *x);
                    descontosDaLinha->AddObject(x);
                }
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistCCRemuneracoes, HistCCDescontos");
        }
        {
            db::Recordset rs = consulta(Tabela::Agrupados);
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontosAgrupados");
            // The employee's side is read first: its processings come first.
            QList<qint32> procsEmpresa;
            for (; !rs.eof(); rs.moveNext()) {
                const qint32 proc = longo(rs.field(1 + kGrupoProcessamento));
                const bool doEmpregado = longo(rs.field(0)) == 1;
                if (doEmpregado)
                    notaProcessamento(listaProcs, vistos, proc);
                else
                    procsEmpresa << proc;
                auto g = (doEmpregado ? empregado : empresa)->add(0, 0, {}, {}, {}, {});
                carregou = true;
                copia(rs, 1, kGrupo, *g);
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistCCDescontosAgrupados");
            for (qint32 p : procsEmpresa)
                notaProcessamento(listaProcs, vistos, p);
        }
        {
            db::Recordset rs = consulta(Tabela::Fixos);
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvDescontosFixos");
            for (; !rs.eof(); rs.moveNext()) {
                carregou = true;
                notaProcessamento(listaProcs, vistos, longo(rs.field(kFixoProcessamento)));
                copia(rs, 0, kFixo, fixos.emplace_back());
            }
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvDescontosFixos");
        }
        if (blnCarregaFaltas) {
            db::Recordset rs = consulta(Tabela::Faltas);
            if (!rs.ok())
                return falhou(rs.error(), "HistgmvMovRecFaltas");
            for (; !rs.eof(); rs.moveNext()) {
                carregou = true;
                notaProcessamento(listaProcs, vistos, longo(rs.field(kFaltaProcessamento)));
                copia(rs, 0, kFalta, faltasLidas.emplace_back());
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
        UserPrompt::current().message(erro, QStringLiteral("Load"), UserPrompt::Icon::Critical);
        m_UltimoErro = QStringLiteral("Load: ") + erro;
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
