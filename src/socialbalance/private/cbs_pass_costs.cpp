#include "socialbalance/private/cbs.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"

#include <deque>
#include <vector>

namespace {

const QString kSexo = QStringLiteral("Sexo");

// A key of the year's sums: employee, month, remuneration and, for the
// deductions, the movement.
struct ChaveSoma {
    QString empregado;
    int mes = 0;
    QString remuneracao;
    std::pair<qint64, qint64> movimento{0, 0};
    friend bool operator==(const ChaveSoma&, const ChaveSoma&) = default;
};

size_t qHash(const ChaveSoma& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.empregado, k.mes, k.remuneracao, k.movimento.first, k.movimento.second);
}

// The movement a line or a deduction belongs to; none when either part is
// Null, which the database's equality never matches.
std::optional<std::pair<qint64, qint64>> movimento(const db::Field& numero, const db::Field& indice)
{
    if (numero.isNull() || indice.isNull())
        return std::nullopt;
    return std::make_pair(qint64(numero.toLongLong()), qint64(indice.toLongLong()));
}

// The values of a year's read by employee key. The year's tables hold a
// month's rows employee after employee, the employees in the same order
// every month: the next employee is looked for first where the last one
// stood in the order met, which spares the key and the hash of most runs.
template <class T>
class PorEmpregado {
public:
    T& operator()(const QString& codigo)
    {
        if (m_ultimo < m_ordem.size() && m_ordem[m_ultimo].first == codigo)
            return *m_ordem[m_ultimo].second;
        const std::size_t seguinte = m_ultimo + 1;
        if (seguinte < m_ordem.size() && m_ordem[seguinte].first == codigo) {
            m_ultimo = seguinte;
            return *m_ordem[seguinte].second;
        }
        const auto i = m_porCodigo.constFind(codigo);
        if (i != m_porCodigo.constEnd()) {
            m_ultimo = *i;
            return *m_ordem[*i].second;
        }
        // A code not met before: its key may have been, under another spelling.
        const QString chave = db::Dialect::textKey(codigo);
        T*& valor = m_porChave[chave];
        if (!valor) {
            m_valores.emplace_back(chave, T{});
            valor = &m_valores.back().second;
        }
        m_ultimo = m_ordem.size();
        m_ordem.emplace_back(codigo, valor);
        m_porCodigo.insert(codigo, m_ultimo);
        return *valor;
    }

    // The values by key, the reader left empty.
    QHash<QString, T> tira()
    {
        QHash<QString, T> r;
        r.reserve(qsizetype(m_valores.size()));
        for (auto& [chave, valor] : m_valores)
            r.insert(chave, std::move(valor));
        *this = PorEmpregado();
        return r;
    }

private:
    std::deque<std::pair<QString, T>> m_valores;  // by key; a deque keeps their addresses
    QHash<QString, T*> m_porChave;
    std::vector<std::pair<QString, T*>> m_ordem;  // each code as read, in the order met
    QHash<QString, std::size_t> m_porCodigo;      // its place in m_ordem
    std::size_t m_ultimo = std::size_t(-1);
};

}  // namespace

// Days of a month from the employee's movements.
struct DiasMes {
    bool lido = false;  // the month's first movement row was met
    qint64 primeiro = 0;  // its NumRegisto
    Currency trabalho;  // its NumDiasTrabalhoMensal
    Currency trabalhados;
};

// The payroll results and movements of the run's year, by employee key.
struct CBS::CustosAno {
    QString ano;
    bool linhasLidas = false;
    bool soComCodigo = false;  // the lines read are those with a code, without treatment or movement
    QHash<QString, LinhasMes> linhas;
    bool custosLidos = false;
    QHash<QString, std::array<DiasMes, 12>> dias;
    QHash<QString, std::array<Currency, 12>> encargos;  // grouped deductions of the employer's side
    QHash<ChaveSoma, Currency> faltasNaoPagas;        // employee, month, remuneration
    QSet<QString> comFaltasNaoPagas;                  // the employees in faltasNaoPagas
    QHash<ChaveSoma, Currency> descontos;             // employee, month, remuneration, movement
};

CBS::CustosAno& CBS::custosAno()
{
    if (!m_custos || m_custos->ano != m_ano) {
        m_custos = std::make_shared<CustosAno>();
        m_custos->ano = m_ano;
    }
    return *m_custos;
}

const CBS::LinhasMes* CBS::linhasRemuneracao(const QString& empregado, bool soComCodigo)
{
    CustosAno& c = custosAno();
    if (!c.linhasLidas || (c.soComCodigo && !soComCodigo)) {
        // Read in no order (a sort of the year costs the server more than
        // the read): what the passes make of a month's lines, sums of
        // amounts and whether a code occurs, is the same in any order.
        PorEmpregado<LinhasMes> linhas;
        db::Recordset rs = abre(empresa(),
                                soComCodigo ? QStringLiteral("SELECT Empregado, Mes, Remuneracao, Valor FROM HistCCRemuneracoes "
                                                             "WHERE Ano = ? AND Remuneracao IS NOT NULL")
                                            : QStringLiteral("SELECT Empregado, Mes, Remuneracao, Valor, TrataRemune, NumeroMov, "
                                                             "IndiceMov FROM HistCCRemuneracoes WHERE Ano = ?"),
                                {m_ano});
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<qint16> mes = rs.field(1).toSmallInt();
            if (!mes || *mes < 1 || *mes > 12)
                continue;
            LinhasMes& doEmpregado = linhas(rs.field(0).toString());
            LinhaRemuneracao l;
            const db::Field remuneracao = rs.field(2);
            l.temRemuneracao = !remuneracao.isNull();
            l.remuneracao = remuneracao.toString();
            l.valor = currencyFromDb(rs.field(3).value());
            if (!soComCodigo) {
                const db::Field trataRemune = rs.field(4);
                bool ok = false;
                const int trata = trataRemune.toInt(&ok);
                if (!trataRemune.isNull() && ok)
                    l.trataRemune = trata;
                l.movimento = movimento(rs.field(5), rs.field(6));
            }
            doEmpregado[std::size_t(*mes - 1)].append(l);
        }
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        c.linhas = linhas.tira();
        c.linhasLidas = true;
        c.soComCodigo = soComCodigo;
    }
    const auto i = c.linhas.constFind(chaveEmpregado(empregado));
    return i == c.linhas.constEnd() ? nullptr : &*i;
}

QSet<QPair<QString, QString>> CBS::ligacoesAcumuladores()
{
    if (!m_connConfig || !m_connConfig->isOpen())
        throw CBSDbError(QStringLiteral("Ligação à configuração fechada"));
    QSet<QPair<QString, QString>> pares;
    db::Recordset rs = abre(*m_connConfig, QStringLiteral("SELECT AcumRemune, Remuneracao FROM LigaAcumRemuneracoes "
                                                          "ORDER BY NumRegisto"));
    for (; !rs.eof(); rs.moveNext()) {
        if (!rs.field(0).isNull() && !rs.field(1).isNull())
            pares.insert(qMakePair(rs.field(0).toString(), rs.field(1).toString()));
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
    return pares;
}

Currency CBS::GetRemuneracaoBaseMes(const QString& codigo, qint16 mes, const QString& ano)
{
    if (ano != m_ano || mes < 1 || mes > 12)
        throw CBSError(QStringLiteral("Mês fora do ano do balanço: %1/%2").arg(ano).arg(mes));
    Currency base;
    const LinhasMes* linhas = linhasRemuneracao(codigo);
    if (!linhas)
        return base;
    return remuneracaoBaseMes(*linhas, chaveEmpregado(codigo), mes);
}

Currency CBS::remuneracaoBaseMes(const LinhasMes& linhas, const QString& empregado, qint16 mes)
{
    Currency base;
    const CustosAno& c = custosAno();
    // The deductions are read with the costs of the year, by the page's pass.
    if (!c.custosLidos)
        throw CBSError(QStringLiteral("Descontos do ano por ler"));
    for (const LinhaRemuneracao& l : linhas[std::size_t(mes - 1)]) {
        if (l.trataRemune != 0)
            continue;
        if (l.valor)
            base += *l.valor;
        if (l.temRemuneracao && l.movimento)
            base -= c.descontos.value(ChaveSoma{empregado, mes, l.remuneracao, *l.movimento});
    }
    return base;
}

bool CBS::ProcessaAcidentesIncapacidades(const db::Recordset& rs)
{
    ContaAcidentesTrabalho(rs);
    ContaIncapacidades(rs);
    return false;
}

void CBS::ProcessaValores7(const QString&)
{
    const QString nome = QStringLiteral("ProcessaValores7");
    m_custos.reset();

    // What the months read, for every employee at once.
    bool lido = false;
    QSet<QPair<QString, QString>> ligacoes;
    Guarda(nome, [&] {
        linhasRemuneracao(QString());
        CustosAno& c = custosAno();
        // In no order, as all of the year's reads below, whose amounts and
        // days add up the same in any order; a month's first movement is the
        // one with the lowest NumRegisto. Only the base lines' days are read.
        const QString zero = gEDiv().Zerar(QStringLiteral("0"), 2, QString());
        db::Recordset mov = abre(empresa(),
                                 QStringLiteral("SELECT Empregado, Mes, NumRegisto, NumDiasTrabalhoMensal, "
                                                "CASE WHEN IDRemunDesconto = 'R' AND TrataRemunDesconto = ? THEN 1 ELSE 0 END "
                                                "AS Base, Proveniencia, Faltas_Paga, Dias FROM MovRec WHERE Ano = ?"),
                                 {zero, m_ano});
        PorEmpregado<std::array<DiasMes, 12>> dias;
        for (; !mov.eof(); mov.moveNext()) {
            const std::optional<qint16> mes = mov.field(1).toSmallInt();
            if (!mes || *mes < 1 || *mes > 12)
                continue;
            DiasMes& d = dias(mov.field(0).toString())[std::size_t(*mes - 1)];
            const qint64 registo = mov.field(2).toLongLong();
            if (!d.lido || registo < d.primeiro) {
                d.lido = true;
                d.primeiro = registo;
                d.trabalho = currencyFromDb(mov.field(3).value()).value_or(Currency());
            }
            if (mov.field(4).toInt() != 1)
                continue;
            // A line without days changes nothing.
            const std::optional<Currency> diasLinha = currencyFromDb(mov.field(7).value());
            if (!diasLinha)
                continue;
            const std::optional<qint16> origem = mov.field(5).toSmallInt();
            const bool falta = origem == qint16(7) || origem == qint16(10);
            if (!falta)
                d.trabalhados += *diasLinha;
            else if (mov.field(6).toSmallInt().value_or(0) == 0)
                d.trabalhados -= *diasLinha;
        }
        if (!mov.ok())
            throw CBSDbError(mov.error().text());
        c.dias = dias.tira();

        db::Recordset agr = abre(empresa(),
                                 QStringLiteral("SELECT Empregado, Mes, Valor FROM HistCCDescontosAgrupados "
                                                "WHERE Ano = ? AND Sujeito = 0"),
                                 {m_ano});
        PorEmpregado<std::array<Currency, 12>> encargos;
        for (; !agr.eof(); agr.moveNext()) {
            const std::optional<qint16> mes = agr.field(1).toSmallInt();
            if (!mes || *mes < 1 || *mes > 12)
                continue;
            encargos(agr.field(0).toString())[std::size_t(*mes - 1)] += currencyFromDb(agr.field(2).value()).value_or(Currency());
        }
        if (!agr.ok())
            throw CBSDbError(agr.error().text());
        c.encargos = encargos.tira();
        ChavesEmpregado chaves;

        db::Recordset fal = abre(empresa(),
                                 QStringLiteral("SELECT Empregado, Mes, CodigoRemuneracao, Valor FROM HistgmvMovRecFaltas "
                                                "WHERE Ano = ? AND Paga = 0 AND CodigoRemuneracao IS NOT NULL"),
                                 {m_ano});
        for (; !fal.eof(); fal.moveNext()) {
            const QString& chave = chaves(fal.field(0).toString());
            c.comFaltasNaoPagas.insert(chave);
            c.faltasNaoPagas[ChaveSoma{chave, fal.field(1).toInt(), fal.field(2).toString()}] +=
                currencyFromDb(fal.field(3).value()).value_or(Currency());
        }
        if (!fal.ok())
            throw CBSDbError(fal.error().text());

        db::Recordset des = abre(empresa(),
                                 QStringLiteral("SELECT Empregado, Mes, Remuneracao, NumeroMov, IndiceMov, ValorEmpregado "
                                                "FROM HistCCDescontos WHERE Ano = ? AND Remuneracao IS NOT NULL"),
                                 {m_ano});
        for (; !des.eof(); des.moveNext()) {
            const auto mov = movimento(des.field(3), des.field(4));
            if (mov)
                c.descontos[ChaveSoma{chaves(des.field(0).toString()), des.field(1).toInt(), des.field(2).toString(),
                                      *mov}] += currencyFromDb(des.field(5).value()).value_or(Currency());
        }
        if (!des.ok())
            throw CBSDbError(des.error().text());
        c.custosLidos = true;
        lido = true;
    });
    if (!lido)
        return;
    // A link that cannot be read is no link; the run records the failure.
    Guarda(nome, [&] { ligacoes = ligacoesAcumuladores(); });

    const ConfiguraBalancoSocial& cfg = m_config;
    const std::pair<const QString*, const char*> acumuladores[] = {
        {&cfg.Acum211, "2.1.1"}, {&cfg.Acum212, "2.1.2"}, {&cfg.Acum22, "2.2"}, {&cfg.Acum23, "2.3"},
        {&cfg.Acum25, "2.5"},    {&cfg.Acum26, "2.6"},    {&cfg.Acum27, "2.7"},
    };
    // The items each remuneration code is linked to, in the table's order.
    // A company has few codes: they are met again by a walk of those seen,
    // which costs less than hashing the code of every line.
    std::vector<std::pair<QString, QList<const char*>>> itensDoCodigo;
    const auto ligados = [&](const QString& remuneracao) -> const QList<const char*>& {
        for (const auto& [codigo, itens] : itensDoCodigo)
            if (codigo == remuneracao)
                return itens;
        QList<const char*> itens;
        for (const auto& [acumulador, item] : acumuladores)
            if (ligacoes.contains(qMakePair(*acumulador, remuneracao)))
                itens << item;
        itensDoCodigo.emplace_back(remuneracao, itens);
        return itensDoCodigo.back().second;
    };
    // The cells the walk adds to, each found once; an item or column that is
    // not there is looked for again, and fails, as before.
    QHash<QPair<const char*, qint16>, std::shared_ptr<CBSCampo>> celulas;
    const auto soma = [&](const char* item, qint16 coluna, const QVariant& sexo, const Currency& valor,
                          const db::Recordset& emp) {
        std::shared_ptr<CBSCampo>& cel = celulas[qMakePair(item, coluna)];
        if (!cel)
            cel = campo(QLatin1String(item), coluna);
        if (cel)
            somaNaCelula(*cel, sexo, CellValue(valor), &emp);
    };
    CCBSOrdenados ordenados;
    QSet<qint64> jaOrdenados;  // the amounts in ordenados, found without a walk

    Percurso p;
    p.nome = nome;
    p.testaMeses = false;
    p.classifica = [&](const db::Recordset& emp) {
        const QString codigo = codigoEmpregado(emp);
        const QString empregado = chaveEmpregado(codigo);
        const QVariant sexo = emp.value(kSexo);
        const qint16 coluna = emp.field(QStringLiteral("SocioEmpresa")).toSmallInt() == qint16(1) ? 1 : 2;
        const CustosAno& c = custosAno();
        const LinhasMes* linhas = linhasRemuneracao(codigo);
        const auto dias = c.dias.constFind(empregado);
        const auto encargos = c.encargos.constFind(empregado);
        const bool temFaltas = c.comFaltasNaoPagas.contains(empregado);

        for (qint16 mes = 1; mes <= 12; ++mes) {
            const std::size_t m = std::size_t(mes - 1);
            // The month's base pay, the same for each of its lines: made once.
            std::optional<Currency> baseMes;
            ProcessadoMes[m] = true;
            ++NumEmpregadosMes[mes - 1];
            const DiasMes diasMes = dias == c.dias.constEnd() ? DiasMes() : (*dias)[m];
            const bool mesCompleto = diasMes.trabalhados >= diasMes.trabalho;

            const Currency legais = encargos == c.encargos.constEnd() ? Currency() : (*encargos)[m];
            Guarda(nome, [&] { soma("2.4", coluna, sexo, legais, emp); });

            if (!linhas)
                continue;
            for (const LinhaRemuneracao& l : (*linhas)[m]) {
                // An amount that the line leaves empty adds nothing.
                if (l.valor && l.temRemuneracao) {
                    const Currency liquido =
                        *l.valor
                        - (temFaltas ? c.faltasNaoPagas.value(ChaveSoma{empregado, mes, l.remuneracao, {0, 0}}) : Currency());
                    for (const char* item : ligados(l.remuneracao))
                        Guarda(nome, [&] { soma(item, coluna, sexo, liquido, emp); });
                }
                Guarda(nome, [&] {
                    if (l.trataRemune != 0)
                        return;
                    if (!baseMes)
                        baseMes = remuneracaoBaseMes(*linhas, empregado, mes);
                    const Currency base = *baseMes;
                    // A month whose net base pay is not above 0 is no salary of the range.
                    if (base <= Currency())
                        return;
                    if (base > ValorMaisElevado && mesCompleto)
                        ValorMaisElevado = base;
                    if (base < ValorMaisBaixo && mesCompleto)
                        ValorMaisBaixo = base;
                    if (!jaOrdenados.contains(base.raw())) {
                        jaOrdenados.insert(base.raw());
                        ordenados.add(base, QString());
                    }
                });
            }
        }
        Guarda(nome, [&] { ProcessaAcidentesIncapacidades(emp); });
    };
    PercorreEmpregados(p);

    // The salary ranges of the year.
    Guarda(nome, [&] {
        SomaValorColuna(QStringLiteral("M"), QStringLiteral("2.9"),
                        CellValue(ValorMaisElevado.toDouble() / ValorMaisBaixo.toDouble()), 1, nullptr);
    });
    Guarda(nome, [&] {
        if (ordenados.Count() == 0)
            return;
        ordenados.Sort();
        const qint32 n = ordenados.Count();
        const qint64 k = gEDiv().ArredondaVal(Currency(qint64(n) * 5) / 100, 0, 1).toInteger();
        // With fewer than 30 amounts nothing is trimmed: the highest over the lowest.
        const qint32 alto = k >= 2 ? qint32(n - k) : n;
        const qint32 baixo = k >= 2 ? qint32(k) : 1;
        SomaValorColuna(QStringLiteral("M"), QStringLiteral("2.10"),
                        CellValue(ordenados.Item(alto)->Valor().toDouble() / ordenados.Item(baixo)->Valor().toDouble()), 1,
                        nullptr);
    });
}
