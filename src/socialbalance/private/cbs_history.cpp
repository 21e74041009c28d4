#include "socialbalance/private/cbs.h"
#include "socialbalance/private/datatexto.h"

#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

#include <algorithm>

namespace {

// A date column as yyyy-MM-dd; "" for Null.
QString textoData(const db::Field& f)
{
    return textoIso(f.toDate());
}

// The day before a yyyy-MM-dd date, in the same form; "" for no date.
QString diaAnterior(const QString& data)
{
    const QDate d = dataIso(data);
    return d.isValid() ? textoIso(d.addDays(-1)) : QString();
}

}  // namespace

// Each part is read on first use, so that a failing query is met (and
// recorded) by the same step that met it employee by employee.
struct CBS::HistoricosFimAno {
    struct Saida {
        QString texto;
        QDate data;
    };
    struct LinhaContrato {
        QString data;
        QString tipo;
        QString fim;
    };
    struct Situacao {
        QString dataIni;
        QString situacao;
    };
    QDate fimAno;
    std::optional<QHash<QString, Saida>> saidas;               // the last exit up to the year's end
    std::optional<QHash<QString, QList<QDate>>> readmissoes;   // "D" rows with a contract type
    std::optional<QHash<QString, QList<LinhaContrato>>> contratos;
    std::optional<QHash<QString, QString>> habilitacoes;       // the highest level
    std::optional<QHash<QString, Situacao>> situacoes;         // the situation in force
};

CBS::HistoricosFimAno& CBS::historicosFimAno()
{
    const QDate fimAno = janela().fim;
    if (!m_historicos || m_historicos->fimAno != fimAno) {
        m_historicos = std::make_shared<HistoricosFimAno>();
        m_historicos->fimAno = fimAno;
    }
    return *m_historicos;
}

void CBS::GetHistoricoFimAno(const db::Recordset& rs, QString& DataSaida, QString& TipoContrato, QString& TipoHabilit,
                             QString& Situacao, QString& DataIniSituacao, QString& DataFimContrato,
                             PeriodosContrato& Periodos)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(rs));
    const QString passo = QStringLiteral("GetHistoricoFimAno");

    // The last exit, unless a later admission with a contract undoes it.
    Guarda(passo, [&] {
        HistoricosFimAno& h = historicosFimAno();
        if (!h.saidas) {
            QHash<QString, HistoricosFimAno::Saida> saidas;
            db::Recordset s = abre(empresa(),
                                   QStringLiteral("SELECT Empregado, Data FROM HistSaidasPessoal WHERE Data <= ? "
                                                  "ORDER BY Data DESC, NumRegisto DESC"),
                                   {h.fimAno});
            for (; !s.eof(); s.moveNext()) {
                const QString chave = chaveEmpregado(s.field(0).toString());
                if (!saidas.contains(chave))
                    saidas.insert(chave, {textoData(s.field(1)), s.field(1).toDate()});
            }
            if (!s.ok())
                throw CBSDbError(s.error().text());
            h.saidas = std::move(saidas);
        }
        const auto saida = h.saidas->constFind(empregado);
        if (saida == h.saidas->cend())
            return;
        DataSaida = saida->texto;
        if (!h.readmissoes) {
            QHash<QString, QList<QDate>> readmissoes;
            db::Recordset d = abre(empresa(),
                                   QStringLiteral("SELECT Empregado, Data FROM HistPromocoes WHERE Data <= ? AND Tipo = ? "
                                                  "AND COALESCE(TRIM(TipoContrato), '') <> ''"),
                                   {h.fimAno, QStringLiteral("D")});
            for (; !d.eof(); d.moveNext())
                readmissoes[chaveEmpregado(d.field(0).toString())].append(d.field(1).toDate());
            if (!d.ok())
                throw CBSDbError(d.error().text());
            h.readmissoes = std::move(readmissoes);
        }
        const QList<QDate> datas = h.readmissoes->value(empregado);
        if (saida->data.isValid() && std::any_of(datas.cbegin(), datas.cend(), [&](const QDate& data) { return data >= saida->data; }))
            DataSaida.clear();
    });

    // Contract periods: a row that starts the day after a period of its type
    // ended renews that period.
    Guarda(passo, [&] {
        HistoricosFimAno& h = historicosFimAno();
        if (!h.contratos) {
            QHash<QString, QList<HistoricosFimAno::LinhaContrato>> contratos;
            // The distinct rows of each employee, in the order of the columns.
            QHash<QString, QStringList> ultima;
            db::Recordset c = abre(empresa(),
                                   QStringLiteral("SELECT DISTINCT Empregado, Data, TipoContrato, DataFimContrato, "
                                                  "CASE WHEN DataFimContrato IS NULL THEN 0 ELSE 1 END AS ComFim "
                                                  "FROM HistPromocoes WHERE COALESCE(TRIM(TipoContrato), '') <> '' AND Data <= ? "
                                                  "ORDER BY Data, TipoContrato, ComFim, DataFimContrato"),
                                   {h.fimAno});
            for (; !c.eof(); c.moveNext()) {
                const QString chave = chaveEmpregado(c.field(0).toString());
                // Codes that differ only in case or trailing blanks are one
                // employee: their equal rows are one row.
                const QStringList linha{c.field(1).toString(), c.field(2).toString(), c.field(3).toString(),
                                        c.field(4).toString()};
                const auto antes = ultima.constFind(chave);
                if (antes != ultima.cend() && *antes == linha)
                    continue;
                ultima.insert(chave, linha);
                contratos[chave].append({textoData(c.field(1)), c.field(2).toString(), textoData(c.field(3))});
            }
            if (!c.ok())
                throw CBSDbError(c.error().text());
            h.contratos = std::move(contratos);
        }
        Periodos = PeriodosContrato{PeriodoContrato()};
        for (const HistoricosFimAno::LinhaContrato& l : h.contratos->value(empregado)) {
            const QString vespera = diaAnterior(l.data);
            bool renovou = false;
            for (PeriodoContrato& p : Periodos) {
                if (p.TipoContrato == l.tipo && p.DataFim == vespera) {
                    p.DataFim = l.fim;
                    renovou = true;
                    break;
                }
            }
            if (renovou)
                continue;
            if (!Periodos.last().TipoContrato.isEmpty())
                Periodos.append(PeriodoContrato());
            Periodos.last() = PeriodoContrato{l.tipo, l.data, l.fim};
        }
        TipoContrato = Periodos.last().TipoContrato;
        DataFimContrato = Periodos.last().DataFim;
    });

    // The highest schooling level of any date.
    Guarda(passo, [&] {
        HistoricosFimAno& h = historicosFimAno();
        if (!h.habilitacoes) {
            QHash<QString, QString> habilitacoes;
            const db::Dialect& d = empresa().dialect();
            db::Recordset r = abre(empresa(),
                                   QStringLiteral("SELECT l.Empregado, COALESCE(h.TipoHabilit, '') AS TipoHabilit "
                                                  "FROM HistHabilitLiter l INNER JOIN TovranaConfig.Habilitacoes h ON ")
                                       + d.textEquals(QStringLiteral("h.Codigo"), QStringLiteral("l.Habilitacao"))
                                       + QStringLiteral(" ORDER BY COALESCE(h.TipoHabilit, '') DESC"),
                                   {});
            for (; !r.eof(); r.moveNext()) {
                const QString chave = chaveEmpregado(r.field(0).toString());
                if (!habilitacoes.contains(chave))
                    habilitacoes.insert(chave, r.field(1).toString());
            }
            if (!r.ok())
                throw CBSDbError(r.error().text());
            h.habilitacoes = std::move(habilitacoes);
        }
        const auto i = h.habilitacoes->constFind(empregado);
        if (i != h.habilitacoes->cend())
            TipoHabilit = *i;
    });

    // The situation in force at the end of the year.
    Guarda(passo, [&] {
        HistoricosFimAno& h = historicosFimAno();
        if (!h.situacoes) {
            QHash<QString, HistoricosFimAno::Situacao> situacoes;
            db::Recordset s = abre(empresa(),
                                   QStringLiteral("SELECT Empregado, DataIni, Situacao FROM HistSitEmpresa WHERE DataIni <= ? "
                                                  "ORDER BY DataIni DESC, NumRegisto DESC"),
                                   {h.fimAno});
            for (; !s.eof(); s.moveNext()) {
                const QString chave = chaveEmpregado(s.field(0).toString());
                if (!situacoes.contains(chave))
                    situacoes.insert(chave, {textoData(s.field(1)), s.field(2).toString()});
            }
            if (!s.ok())
                throw CBSDbError(s.error().text());
            h.situacoes = std::move(situacoes);
        }
        const auto i = h.situacoes->constFind(empregado);
        if (i == h.situacoes->cend())
            return;
        Situacao = i->situacao;
        DataIniSituacao = i->dataIni;
    });
}

void CBS::SomaMesesContratoCelula(const db::Recordset& rs, const QString& tipoContrato, const QString& coluna,
                                  const QVariant& sexo, const QString& chave)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(rs));
    // A month counts when a record of the type and no exit at all are dated
    // up to its last day: the first record and the first exit decide every
    // month at once. Read for every employee at once, grouped as the
    // employee's own query would match his code.
    const QString porChave = empresa().dialect().textKeyIndex(QStringLiteral("Empregado"));
    if (!m_primeirosContratos) {
        QHash<QPair<QString, QString>, QVariant> primeiros;
        db::Recordset r = abre(empresa(), QStringLiteral("SELECT %1 AS Chave, TipoContrato, MIN(Data) AS Data FROM HistPromocoes "
                                                         "WHERE Empregado IS NOT NULL AND TipoContrato IS NOT NULL "
                                                         "GROUP BY %1, TipoContrato")
                                              .arg(porChave));
        for (; !r.eof(); r.moveNext())
            primeiros.insert({chaveEmpregado(r.field(0).toString()), r.field(1).toString()}, r.field(2).value());
        if (!r.ok())
            throw CBSDbError(r.error().text());
        m_primeirosContratos = std::move(primeiros);
    }
    if (!m_primeirasSaidas) {
        QHash<QString, QVariant> primeiras;
        db::Recordset r = abre(empresa(), QStringLiteral("SELECT %1 AS Chave, MIN(Data) AS Data FROM HistSaidasPessoal "
                                                         "WHERE Empregado IS NOT NULL GROUP BY %1")
                                              .arg(porChave));
        for (; !r.eof(); r.moveNext())
            primeiras.insert(chaveEmpregado(r.field(0).toString()), r.field(1).value());
        if (!r.ok())
            throw CBSDbError(r.error().text());
        m_primeirasSaidas = std::move(primeiras);
    }
    const QVariant primeiroContrato = m_primeirosContratos->value({empregado, tipoContrato});
    const QVariant primeiraSaida = m_primeirasSaidas->value(empregado);
    const QDate contrato = db::Field::parseDate(primeiroContrato);
    const QDate saida = db::Field::parseDate(primeiraSaida);

    qint32 meses = 0;
    for (int m = 1; m <= 12; ++m) {
        QString inicio;
        QString fim;
        if (!GetDataIniFimMes(m_ano, QString::number(m), inicio, fim))
            throw CBSError(QStringLiteral("Ano inválido: ") + m_ano);
        const QDate ultimo = dataIso(fim);
        if (contrato.isValid() && contrato <= ultimo && !(saida.isValid() && saida <= ultimo))
            ++meses;
    }
    if (m_numMeses == 0)
        throw CBSError(QStringLiteral("Divisão por zero: nenhum mês com movimentos"));
    somaCelula(coluna, sexo, chave, double(meses) / double(m_numMeses), &rs);
}
