#include "payroll/absences/valuation.h"

#include "common/numbers/amount_text.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/absences/absence_sql.h"
#include "payroll/support/periods.h"
#include "payroll/support/subsrefeicao.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

namespace {

QString empregadoIgual(const db::Connection& c, const QString& coluna = QStringLiteral("Empregado"))
{
    return c.dialect().textEquals(coluna, QStringLiteral("?"));
}

QString colunaUnidade(const QString& unidade)
{
    if (unidade == QLatin1String("H"))
        return QStringLiteral("Faltas_NumHoras");
    if (unidade == QLatin1String("M"))
        return QStringLiteral("Faltas_NumMinutos");
    return QStringLiteral("Faltas_NumDias");
}

// A failed read as the dialog shows it: the number, a line break and the description.
void mostraErro(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + QLatin1Char('\n') + e.description, QString(), UserPrompt::Icon::Critical);
}

// Hours of a month from weekly hours: 52 weeks over 12 months.
Currency horasMes(Currency horasSemana) { return absencesql::mulDiv(Currency(52), horasSemana, Currency(12)); }

}  // namespace

Currency ValorizacaoFalta::diasUteis(const QString& ini, const QString& fim) const
{
    return Currency(GetNumDiasUteis(ctx.empregado, ini, fim, QString()));
}

Currency ValorizacaoFalta::somaProdutos(const QString& condicao, const QVariantList& params)
{
    db::Recordset rs = m_c.query(QStringLiteral("SELECT Quantidade, ValRemunDesconto FROM MovRec WHERE %1 AND %2")
                                     .arg(empregadoIgual(m_c), condicao),
                                 params);
    if (!rs.ok()) {
        mostraErro(rs.error());
        throw Falhou{};
    }
    Currency total;
    for (; !rs.eof(); rs.moveNext())
        total += currencyOrZero(rs.field(0)) * currencyOrZero(rs.field(1));
    return total;
}

void ValorizacaoFalta::GetTratamentoRemIgnorar(const QStringList& tratamentos, const QString& tratamento, qint16& paga,
                                               qint16& deixaDesmarcada)
{
    const auto digito = [](const QString& entrada, int pos) -> qint16 {
        return entrada.size() > pos && entrada.at(pos).isDigit() ? qint16(entrada.at(pos).digitValue()) : 0;
    };
    for (const QString& e : tratamentos) {
        if (e.left(2) != tratamento)
            continue;
        deixaDesmarcada = digito(e, 3);
        paga = digito(e, 5);
        return;
    }
}

Currency ValorizacaoFalta::ValorLinha(const LinhaRemuneracaoFalta& row)
{
    return row.checked && row.Paga == 0 ? row.ValUnitario * row.QuantidadeRecolher : Currency();
}

Currency ValorizacaoFalta::Total(QList<LinhaRemuneracaoFalta>& rows)
{
    Currency total;
    for (LinhaRemuneracaoFalta& r : rows) {
        r.Valor = ValorLinha(r);
        total += r.Valor;
    }
    return total;
}

bool ValorizacaoFalta::GetQuantidadesFaltasMes(const QString& mesChave, const QString& ano, bool incRemuneMes,
                                               Currency& unidadesMes, Currency& jaLancado)
{
    const SessionValues& s = gSession();
    const bool trabalho = incRemuneMes || mesChave == QLatin1String("M");
    const QString a = trabalho ? s.AnoTrabalho : ano;
    const int m = trabalho ? s.MesTrabalho.toInt() : mesChave.toInt();
    const QString col = colunaUnidade(ctx.unidade);
    db::Recordset rs = m_c.query(QStringLiteral("SELECT DISTINCT NumeroMov, COALESCE(%1, 0) FROM MovRec WHERE %2 AND Ano = ? AND Mes = ? "
                                                "AND %3 AND Unidade = ?")
                                     .arg(col, empregadoIgual(m_c), absencesql::kOrigens),
                                 {ctx.empregado, a, m, ctx.unidade});
    if (!rs.ok()) {
        mostraErro(rs.error());
        return false;
    }
    jaLancado = Currency();
    for (; !rs.eof(); rs.moveNext())
        jaLancado += currencyOrZero(rs.field(1));
    if (ctx.unidade == QLatin1String("H"))
        unidadesMes = horasMes(ctx.numHorasTrabSemana);
    else if (ctx.unidade == QLatin1String("M"))
        unidadesMes = horasMes(ctx.numHorasTrabSemana) * 60;
    else
        unidadesMes = ctx.numDiasTrabMes;
    return true;
}

bool ValorizacaoFalta::LoadRemuneracoesFalta(const QString& mesChave, const QString& ano, bool incRemuneMes,
                                             QList<LinhaRemuneracaoFalta>& rows)
{
    rows.clear();
    const SessionValues& s = gSession();
    const bool corrente = mesChave == QLatin1String("M")
                          || (mesChave.toInt() == s.MesTrabalho.toInt() && ano.toInt() == s.AnoTrabalho.toInt()) || incRemuneMes;
    const QString anoVal = corrente ? s.AnoTrabalho : ano;
    const int mesVal = corrente ? s.MesTrabalho.toInt() : mesChave.toInt();
    QString perIni, perFim;
    GetPeriodoDiasUteisRemune(anoVal, qint16(mesVal), perIni, perFim);

    Currency unidadesMes, jaLancado;
    if (!GetQuantidadesFaltasMes(mesChave, ano, incRemuneMes, unidadesMes, jaLancado))
        return false;

    db::Recordset rs = corrente
        ? m_c.query(QStringLiteral("SELECT E.Remuneracao, COALESCE(R.Descricao, ''), COALESCE(R.TrataRemune, ''), COALESCE(E.Valor, 0), "
                                   "COALESCE(E.TipoVal, 0), COALESCE(E.TipoQuantidade, 0), COALESCE(E.Quantidade, 0) "
                                   "FROM EmpregadoRemuneracoes E LEFT JOIN TovranaConfig.Remuneracoes R ON R.Codigo = E.Remuneracao "
                                   "WHERE E.NumRegisto > 0 AND E.TipoRemune = 'VE' AND %1 ORDER BY E.NumRegisto")
                        .arg(empregadoIgual(m_c, QStringLiteral("E.Empregado"))),
                    {ctx.empregado})
        : m_c.query(QStringLiteral("SELECT RemunDesconto, COALESCE(DescricaoRemunDesconto, ''), COALESCE(TrataRemunDesconto, ''), "
                                   "COALESCE(ValRemunDesconto, 0), COALESCE(Cadastro_TipoVal, 0), COALESCE(Cadastro_TipoQuantidade, 0), "
                                   "COALESCE(Quantidade, 0) FROM MovRec WHERE %1 AND Ano = ? AND Mes = ? AND Proveniencia = 13 "
                                   "AND IDRemunDesconto = 'R' ORDER BY NumRegisto")
                        .arg(empregadoIgual(m_c)),
                    {ctx.empregado, ano, mesChave.toInt()});
    if (!rs.ok()) {
        mostraErro(rs.error());
        return false;
    }
    struct Fonte {
        QString codigo, descricao, tratamento;
        Currency valor, quantidade;
        qint16 tipoVal, tipoQuantidade;
    };
    QList<Fonte> fontes;
    for (; !rs.eof(); rs.moveNext())
        fontes << Fonte{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), currencyOrZero(rs.field(3)),
                        currencyOrZero(rs.field(6)), qint16(rs.field(4).toInt()), qint16(rs.field(5).toInt())};
    rs.close();

    try {
        for (const Fonte& f : fontes) {
            LinhaRemuneracaoFalta row;
            qint16 paga = ctx.pago ? 1 : 0;
            qint16 desmarcada = 0;
            GetTratamentoRemIgnorar(ctx.tratamentos, f.tratamento, paga, desmarcada);
            row.checked = desmarcada != 1;
            Currency d;
            if (ctx.FaltaAfectaOutras == 0) {
                const QString cond = QStringLiteral("%1 AND Faltas_AfectaOutras = 1 AND IDRemunDesconto = 'R' AND RemunDesconto = ? AND ")
                                         .arg(absencesql::kOrigens);
                d = corrente ? somaProdutos(cond + QStringLiteral("Ano = ? AND Mes = ?"), {ctx.empregado, f.codigo, ano, s.MesTrabalho.toInt()})
                             : somaProdutos(cond + QStringLiteral("AnoRefere = ? AND MesRefere = ?"),
                                            {ctx.empregado, f.codigo, ano, mesChave.toInt()});
            }
            row.Remuneracao = f.codigo;
            row.Descricao = f.descricao;
            row.TrataRemune = f.tratamento;
            row.Incidencia = f.valor - d;
            row.TipoVal = f.tipoVal;
            row.TipoQuantidade = f.tipoQuantidade;
            row.Paga = paga;
            valoriza(row, f.valor, f.quantidade, corrente, perIni, perFim, unidadesMes, jaLancado);
            if (f.tratamento.toInt() == 5) {
                subsidioRefeicao(row, mesChave, ano);
            }
            if (!ctx.ListaTrataRemEspecial.isEmpty() && !f.tratamento.isEmpty() && ctx.ListaTrataRemEspecial.contains(f.tratamento))
                tratamentoEspecial(row);
            rows << row;
        }
    } catch (const Falhou&) {
        rows.clear();
        return false;
    } catch (const CurrencyOverflow& e) {
        mostraErro(db::DbError::other(6, QString::fromLatin1(e.what())));
        rows.clear();
        return false;
    }
    Total(rows);
    return true;
}

void ValorizacaoFalta::valoriza(LinhaRemuneracaoFalta& row, Currency v, Currency s, bool corrente, const QString& perIni,
                                const QString& perFim, Currency unidadesMes, Currency jaLancado)
{
    const Currency q = ctx.quantidade;
    const Currency n = ctx.dias;
    const Currency w = ctx.numDiasTrabMes;
    const Currency h = ctx.numHorasTrabSemana;
    const QString& u = ctx.unidade;
    // Without the month's days or the week's hours there is nothing to divide by.
    const bool semDivisor = (u == QLatin1String("D") && w == Currency() && !gSession().gblnFuncPublica)
                            || ((u == QLatin1String("H") || u == QLatin1String("M")) && h == Currency());
    const auto porHora = [&](Currency base) { return absencesql::mulDiv(base, Currency(12), Currency(52) * h); };

    if (row.TipoVal == 0) {
        const Currency base = row.Incidencia;
        row.Quantidade = Currency(1);
        row.QuantidadeRecolher = q;
        if (semDivisor) {
            row.ValUnitario = Currency();
            row.checked = false;
        } else if (u == QLatin1String("D")) {
            if (gSession().gblnFuncPublica) {
                row.ValUnitario = absencesql::mulDiv(base, Currency(1), ctx.divisor1 * ctx.divisor2);
            } else {
                row.ValUnitario = absencesql::mulDiv(base, Currency(1), w);
                if (q != Currency() && jaLancado + q == unidadesMes)
                    row.ValUnitario = absencesql::mulDiv(v - row.ValUnitario * jaLancado, Currency(1), q);
            }
        } else if (u == QLatin1String("H")) {
            row.ValUnitario = porHora(v);
        } else if (u == QLatin1String("M")) {
            row.ValUnitario = absencesql::mulDiv(porHora(v), Currency(1), Currency(60));
        }
        return;
    }

    row.ValUnitario = v;
    const bool propria = row.TipoQuantidade == 2 && ctx.TipoDeducaoRemQuantIndicada == 0;
    switch (row.TipoQuantidade) {
    case 0:
        row.Quantidade = corrente ? diasUteis(perIni, perFim) : s;
        row.QuantidadeRecolher = diasUteis(ctx.dataIni, ctx.dataFim);
        break;
    case 1:
        row.Quantidade = corrente ? w : s;
        row.QuantidadeRecolher = n;
        break;
    case 2:
        row.Quantidade = corrente && propria ? Currency(1) : s;
        row.QuantidadeRecolher = propria ? q : n;
        break;
    default:
        break;
    }
    if (propria) {
        row.Incidencia = v * s;
        if (semDivisor) {
            row.ValUnitario = Currency();
            row.checked = false;
        } else if (u == QLatin1String("D")) {
            row.ValUnitario = absencesql::mulDiv(v * s, Currency(1), w);
        } else if (u == QLatin1String("H")) {
            row.ValUnitario = porHora(v * s);
        } else if (u == QLatin1String("M")) {
            row.ValUnitario = absencesql::mulDiv(porHora(v * s), Currency(1), Currency(60));
        }
    } else if (row.TipoQuantidade >= 0 && row.TipoQuantidade <= 2) {
        row.Incidencia = v * row.Quantidade;
    }
    if (corrente && row.TipoQuantidade == 0 && u == QLatin1String("H") && row.QuantidadeRecolher > Currency()
        && ctx.TpDedRemDiasUt == 1 && q < absencesql::mulDiv(ctx.numHorasTrabDia, Currency(1), Currency(2))) {
        row.QuantidadeRecolher = Currency();
        row.checked = false;
    }
}

void ValorizacaoFalta::subsidioRefeicao(LinhaRemuneracaoFalta& row, const QString& mesChave, const QString& ano)
{
    const SessionValues& s = gSession();
    QString a;
    int m = 0;
    if (!s.gblnFuncPublica) {
        a = ctx.dataMov.left(4);
        m = ctx.dataMov.mid(5, 2).toInt();
    } else {
        a = ano;
        m = mesChave == QLatin1String("M") ? s.MesTrabalho.toInt() : mesChave.toInt();
    }
    db::Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(Quantidade, 0), COALESCE(ValRemunDesconto, 0) FROM MovRec WHERE %1 "
                                                "AND TrataRemunDesconto = '05' AND Proveniencia = 13 AND Ano = ? AND Mes = ? "
                                                "ORDER BY NumRegisto LIMIT 1")
                                     .arg(empregadoIgual(m_c)),
                                 {ctx.empregado, a, m});
    if (!rs.ok()) {
        mostraErro(rs.error());
        throw Falhou{};
    }
    if (!rs.eof() && currencyOrZero(rs.field(0)) * currencyOrZero(rs.field(1)) < row.ValUnitario * row.QuantidadeRecolher)
        row.checked = false;
    rs.close();

    if (s.gblnFuncPublica || row.TipoVal != 1 || row.TipoQuantidade != 0)
        return;
    const QString anoMov = ctx.dataMov.left(4);
    const qint16 mesMov = qint16(ctx.dataMov.mid(5, 2).toInt());
    QString ini, fim;
    GetPeriodoDiasUteisRemune(anoMov, mesMov, ini, fim);
    bool ok = false;
    const qint16 ferias = CalcDeducaoSubsRefFerias(m_c, ctx.empregado, anoMov, mesMov, &ok);
    // The holidays could not be counted: list nothing rather than deduct on a guess.
    if (!ok)
        throw Falhou{};
    const Currency devidos = diasUteis(ini, fim) - Currency(ferias);
    db::Recordset ja = m_c.query(QStringLiteral("SELECT Quantidade FROM MovRec WHERE %1 AND Ano = ? AND Mes = ? AND %2 "
                                                "AND TrataRemunDesconto = '05' AND Faltas_Unidade = 'D' AND %3 AND NumeroMov <> ?")
                                     .arg(empregadoIgual(m_c), absencesql::kOrigens, absencesql::kNaoRetroactivo),
                                 {ctx.empregado, s.AnoTrabalho, s.MesTrabalho.toInt(), ctx.numeroMov});
    if (!ja.ok()) {
        mostraErro(ja.error());
        throw Falhou{};
    }
    Currency descontados;
    for (; !ja.eof(); ja.moveNext())
        descontados += currencyOrZero(ja.field(0));
    if (descontados + row.QuantidadeRecolher > devidos) {
        row.QuantidadeRecolher = devidos - descontados;
        row.checked = true;
    }
}

void ValorizacaoFalta::tratamentoEspecial(LinhaRemuneracaoFalta& row)
{
    Currency bloco, percentagem;
    bool encontrado = false;
    for (const QString& entrada : ctx.ListaTrataRemEspecial.split(QLatin1Char(';'))) {
        const QStringList partes = entrada.split(QLatin1Char('|'));
        if (partes.value(0) != row.TrataRemune)
            continue;
        bloco = ParseValorSQL(partes.value(1));
        percentagem = ParseValorSQL(partes.value(2));
        encontrado = true;
        break;
    }
    // A block of 0 would divide by zero: the entry is taken as none.
    if (!encontrado || bloco == Currency())
        return;
    const QString anoMov = ctx.dataMov.left(4);
    const int mesMov = ctx.dataMov.mid(5, 2).toInt();
    db::Recordset rs = m_c.query(QStringLiteral("SELECT DISTINCT NumeroMov, COALESCE(Faltas_NumDias, 0), COALESCE(Faltas_NumHoras, 0), "
                                                "COALESCE(Faltas_NumMinutos, 0) FROM MovRec WHERE %1 AND Ano = ? AND Mes = ? AND %2 "
                                                "AND Faltas_TipoLinha = 1")
                                     .arg(empregadoIgual(m_c), absencesql::kOrigens),
                                 {ctx.empregado, anoMov, mesMov});
    if (!rs.ok()) {
        mostraErro(rs.error());
        throw Falhou{};
    }
    const int coluna = ctx.unidade == QLatin1String("H") ? 2 : ctx.unidade == QLatin1String("M") ? 3 : 1;
    Currency lancado;
    for (; !rs.eof(); rs.moveNext())
        lancado += currencyOrZero(rs.field(coluna));
    rs.close();
    const Currency t = somaProdutos(QStringLiteral("Ano = ? AND Mes = ? AND %1 AND Faltas_TipoLinha = 1 AND TrataRemunDesconto = ? "
                                                   "AND IDRemunDesconto = 'R'")
                                        .arg(absencesql::kOrigens),
                                    {ctx.empregado, anoMov, mesMov, row.TrataRemune});
    row.ValUnitario = absencesql::mulDiv(row.Incidencia, percentagem, Currency(100));
    row.Quantidade = Currency(1);
    row.QuantidadeRecolher = Currency(1);
    const Currency q = ctx.quantidade;
    if (lancado + q < bloco) {
        row.checked = false;
        return;
    }
    const auto trunc = [](Currency c) { return c.truncatedTo(0); };
    row.QuantidadeRecolher = trunc((trunc(lancado + q) - trunc(bloco * trunc(absencesql::mulDiv(lancado, Currency(1), bloco)))) / bloco);
    if (row.QuantidadeRecolher <= Currency())
        row.checked = false;
    if (row.QuantidadeRecolher * row.ValUnitario + t > row.Incidencia) {
        if (t < row.Incidencia) {
            row.Quantidade = Currency(1);
            row.QuantidadeRecolher = Currency(1);
            row.ValUnitario = row.Incidencia - t;
        } else {
            row.checked = false;
        }
    }
}
