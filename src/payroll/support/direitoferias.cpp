#include "payroll/support/direitoferias.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/support/feriasbase.h"
#include "payroll/support/support_errors.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace {

constexpr qint32 kTempoLigacao = 600;
const QString kPeriodoNormal = QStringLiteral("Período Normal de Férias");

// A failure inside the computation; caught at the public routines.
struct Falha {
    db::DbError erro;
};

void verifica(bool ok, const db::DbError& e)
{
    if (!ok)
        throw Falha{e};
}

QString anoMenos(const QString& ano, int n) { return QString::number(ano.trimmed().toInt() - n); }

int anoDe(const QString& data) { return data.trimmed().left(4).toInt(); }

QString porEmpregado(db::Connection& c, const QString& coluna = QStringLiteral("Empregado"))
{
    return c.dialect().textEquals(coluna, QStringLiteral("?"));
}

// One holiday movement's dates and days, as the year's distinct rows.
struct Gozo {
    QString dataIni;
    QString dataFim;
    Currency numDias;
};

// The employee's rows of a statement; read for every employee at once in a
// run over all of them.
QList<QList<db::Field>> linhasEmpregado(db::Connection& c, const LeituraPorEmpregado& leitura, const QString& empregado)
{
    QList<QList<db::Field>> linhas;
    db::DbError e;
    if (!LerLinhasEmpregado(c, leitura, empregado, &linhas, &e))
        throw Falha{e};
    return linhas;
}

QList<Gozo> gozos(db::Connection& c, const QString& empregado, const QString& ano)
{
    static const QString colunas = QStringLiteral("SELECT DISTINCT DataIni, DataFim, Ferias_NumDias, Ferias_DiasAcum");
    static const QString ordem = QStringLiteral(" ORDER BY DataIni, DataFim, Ferias_NumDias, Ferias_DiasAcum");
    const LeituraPorEmpregado leitura{
        TextoPorMotor(c,
                      [](const db::Dialect& d) {
                          return colunas
                                 + QStringLiteral(" FROM MovRec WHERE Proveniencia = 5 AND %1 AND Ano = ?")
                                       .arg(d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?")))
                                 + ordem;
                      }),
        {empregado, ano},
        TextoPorMotor(c,
                      [](const db::Dialect& d) {
                          return colunas + QStringLiteral(", ") + d.textKeyIndex(QStringLiteral("Empregado"))
                                 + QStringLiteral(" AS ChaveEmpregado FROM MovRec WHERE Proveniencia = 5 AND Ano = ?") + ordem;
                      }),
        {ano},
        4};
    QList<Gozo> out;
    for (const QList<db::Field>& l : linhasEmpregado(c, leitura, empregado))
        out << Gozo{l[0].toString(), l[1].toString(), currencyOrZero(l[2])};
    return out;
}

// The days carried into the year, from its first holiday movement; found
// false without one.
Currency diasAcum(db::Connection& c, const QString& empregado, const QString& ano, bool* encontrado = nullptr)
{
    const LeituraPorEmpregado leitura{
        TextoPorMotor(c,
                      [](const db::Dialect& d) {
                          return QStringLiteral("SELECT Ferias_DiasAcum FROM MovRec WHERE Proveniencia = 5 AND %1 AND Ano = ? "
                                                "ORDER BY NumeroMov, NumRegisto LIMIT 1")
                              .arg(d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?")));
                      }),
        {empregado, ano},
        QStringLiteral("SELECT Ferias_DiasAcum, Empregado FROM MovRec WHERE Proveniencia = 5 AND Ano = ? ORDER BY NumeroMov, NumRegisto"),
        {ano},
        1};
    const QList<QList<db::Field>> linhas = linhasEmpregado(c, leitura, empregado);
    if (encontrado)
        *encontrado = !linhas.isEmpty();
    return linhas.isEmpty() ? Currency() : currencyOrZero(linhas.first().first());
}

// The first period a holiday row falls in: inside its dates, or (rule 2)
// no longer than its bonus and outside its useful period.
bool encaixa(const Gozo& g, const QList<LinhaDireitoFerias>& periodos, bool regra2)
{
    for (const LinhaDireitoFerias& p : periodos) {
        if (g.dataIni >= p.PeriodoIni && g.dataFim <= p.PeriodoFim)
            return true;
        if (regra2 && g.numDias <= p.NumDias
            && ((p.PeriodoUtilIni.isEmpty() && p.PeriodoUtilFim.isEmpty())
                || !(g.dataIni <= p.PeriodoUtilFim && g.dataFim >= p.PeriodoUtilIni)))
            return true;
    }
    return false;
}

QString dataPeriodo(const QString& ano, const db::Field& mes, const db::Field& dia)
{
    return ano + u'-' + gEDiv().Zerar(mes.toString(), qint16(2)) + u'-' + gEDiv().Zerar(dia.toString(), qint16(2));
}

struct Empregado {
    QString dataNasce;
    Currency horasDia;
    QString dataIngressoFuncPub;
    QString admissao;
    QString irtc;
    qint16 feriasControladasIRT = 0;
};

Empregado lerEmpregado(db::Connection& c, const QString& codigo)
{
    static const QString colunas = QStringLiteral("SELECT e.DataNasce, e.NumHorasDia, e.DataIngressoFuncPub, e.AdmiEmpresa, "
                                                  "e.Irtc, i.FeriasControladasIRT");
    static const QString ordem = QStringLiteral(" ORDER BY e.NumRegisto, i.NumRegisto");
    static QString (*const origem)(const db::Dialect&) = [](const db::Dialect& d) {
        return QStringLiteral(" FROM Empregados e LEFT OUTER JOIN TovranaConfig.IRT i ON ")
               + d.textEquals(QStringLiteral("i.Codigo"), QStringLiteral("e.Irtc"));
    };
    const LeituraPorEmpregado leitura{
        TextoPorMotor(c,
                      [](const db::Dialect& d) {
                          return colunas + origem(d) + QStringLiteral(" WHERE ")
                                 + d.textEquals(QStringLiteral("e.Codigo"), QStringLiteral("?")) + ordem
                                 + QStringLiteral(" LIMIT 1");
                      }),
        {codigo},
        TextoPorMotor(c, [](const db::Dialect& d) { return colunas + QStringLiteral(", e.Codigo") + origem(d) + ordem; }),
        {},
        6};
    const QList<QList<db::Field>> linhas = linhasEmpregado(c, leitura, codigo);
    Empregado e;
    if (linhas.isEmpty())
        return e;
    const QList<db::Field>& l = linhas.first();
    e.dataNasce = l[0].toString().trimmed();
    e.horasDia = currencyOrZero(l[1]);
    e.dataIngressoFuncPub = l[2].toString().trimmed();
    e.admissao = l[3].toString().trimmed();
    e.irtc = l[4].toString().trimmed();
    if (!e.irtc.isEmpty())
        e.feriasControladasIRT = l[5].toSmallInt().value_or(0);
    return e;
}

// The bonus periods of the year, in the employee's agreement or the company's.
QList<LinhaDireitoFerias> periodosBonus(db::Connection& c, const Empregado& e, const QString& ano, const QString& descricao)
{
    db::DbError erro;
    const std::shared_ptr<const LinhasGuardadas> lidas = e.feriasControladasIRT != 0
        ? LerDefinicoesFerias(c,
                              QStringLiteral("SELECT * FROM TovranaConfig.IRT_PeriodosFerias WHERE %1 ORDER BY MesIni, DiaIni, NumRegisto")
                                  .arg(porEmpregado(c, QStringLiteral("IRT"))),
                              {e.irtc}, &erro)
        : LerDefinicoesFerias(c, QStringLiteral("SELECT * FROM ConfiguraPeriodosFerias ORDER BY MesIni, DiaIni, NumRegisto"), {},
                              &erro);
    if (!lidas)
        throw Falha{erro};
    QList<LinhaDireitoFerias> out;
    for (int linha = 0; linha < lidas->linhas.size(); ++linha) {
        const auto campo = [&](const QString& coluna) { return lidas->field(linha, coluna); };
        LinhaDireitoFerias p;
        p.PeriodoIni = dataPeriodo(ano, campo(QStringLiteral("MesIni")), campo(QStringLiteral("DiaIni")));
        p.PeriodoFim = dataPeriodo(ano, campo(QStringLiteral("MesFim")), campo(QStringLiteral("DiaFim")));
        if (campo(QStringLiteral("PeriodoDefinido")).toSmallInt() == 1) {
            p.PeriodoUtilIni = dataPeriodo(ano, campo(QStringLiteral("PeriodoUtilMesIni")), campo(QStringLiteral("PeriodoUtilDiaIni")));
            p.PeriodoUtilFim = dataPeriodo(ano, campo(QStringLiteral("PeriodoUtilMesFim")), campo(QStringLiteral("PeriodoUtilDiaFim")));
        }
        p.TipoLinha = 1;
        if (campo(QStringLiteral("AfectaSubsFerias")).toSmallInt() == 1)
            p.NumDiasSubsFerias = campo(QStringLiteral("NumDiasSubsFerias")).toSmallInt().value_or(0);
        p.NumDias = currencyOrZero(campo(QStringLiteral("NumDiasBonus")));
        p.Descricao = descricao;
        out << p;
    }
    if (out.isEmpty())
        out << LinhaDireitoFerias{};
    return out;
}

// The database of the previous year, on the session's server and
// credentials; only a company the user may open. Read-only here, so an idle
// connection is taken when there is one: a run over every employee opens it
// once, not once per employee.
void abreAnoAnterior(db::Connection& c, const QString& empresa)
{
    bool permitida = true;
    db::DbError e;
    const QString codigo = EmpresaPermitida(empresa, &permitida, &e);
    verifica(permitida, e);
    SessionValues& s = gSession();
    if (!OpenDBConnection(c, s.ServerName, QStringLiteral("Tovrana") + codigo, s.SQLLogin, s.SQLPassword, kTempoLigacao,
                          s.LastErrNumber, s.LastErrDescription, 0, true)) {
        MostraErroLigacao();
        throw Falha{db::DbError::other(s.LastErrNumber, s.LastErrDescription)};
    }
}

struct Resultado {
    Currency total;
    QList<LinhaDireitoFerias> linhas;
    QList<LinhaDireitoFerias> periodos;
};

Resultado calcula(db::Connection& conn, const QString& codigo, const QString& Ano, bool soAnoAnterior, bool anterior);

// A bonus line with the dates of its period.
LinhaDireitoFerias linhaBonus(const LinhaDireitoFerias& periodo, const QString& descricao, Currency dias)
{
    LinhaDireitoFerias l;
    l.Descricao = descricao;
    l.TipoLinha = 1;
    l.NumDias = dias;
    l.PeriodoIni = periodo.PeriodoIni;
    l.PeriodoFim = periodo.PeriodoFim;
    l.PeriodoUtilIni = periodo.PeriodoUtilIni;
    l.PeriodoUtilFim = periodo.PeriodoUtilFim;
    return l;
}

Currency somaLinhas(const QList<LinhaDireitoFerias>& linhas)
{
    Currency t;
    for (const LinhaDireitoFerias& l : linhas)
        t += l.NumDias;
    return t;
}

Resultado calcula(db::Connection& conn, const QString& codigo, const QString& Ano, bool soAnoAnterior, bool anterior)
{
    const SessionValues& s = gSession();
    const QString ano = Ano.trimmed();
    const QString anoAnt = anoMenos(ano, 1);
    const Empregado emp = lerEmpregado(conn, codigo);
    const QString admissao = (s.gblnFuncPublica && !emp.dataIngressoFuncPub.isEmpty() && emp.dataIngressoFuncPub < emp.admissao)
        ? emp.dataIngressoFuncPub
        : emp.admissao;

    Resultado r;
    if (!admissao.isEmpty() && anoDe(admissao) >= ano.toInt()) {
        LinhaDireitoFerias l;
        l.Descricao = kPeriodoNormal;
        if (!soAnoAnterior)
            l.NumDias = diasAcum(conn, codigo, ano);
        r.linhas << l;
        r.total = l.NumDias;
        LinhaDireitoFerias p;
        p.TipoLinha = 1;
        r.periodos << p;
        return r;
    }

    bool ok = true;
    db::DbError e;
    QString empresaAnoAnterior;
    Currency suplementoConfig;
    Currency base = CalcNumDiasFeriasBase(conn, ano, emp.dataNasce, empresaAnoAnterior, suplementoConfig, emp.irtc,
                                          emp.feriasControladasIRT, &ok, &e);
    verifica(ok, e);

    db::Connection connAnoAnterior;
    abreAnoAnterior(connAnoAnterior, empresaAnoAnterior);

    Currency bonificacao;
    if (s.gblnFuncPublica) {
        bonificacao = CalcBonificacaoAntiguidade(conn, codigo, emp.dataIngressoFuncPub, ano, &ok, &e);
        verifica(ok, e);
        if (!emp.dataIngressoFuncPub.isEmpty() && anoDe(emp.dataIngressoFuncPub) == ano.toInt())
            base = bonificacao = Currency();
    }
    const Currency suplemento = CalcSuplementoFerias(connAnoAnterior, codigo, ano, emp.horasDia, suplementoConfig, &ok, &e);
    verifica(ok, e);
    const Currency dedA = CalcDeducaoFeriasFaltas(conn, codigo, ano, QStringLiteral("A"), &ok, &e);
    verifica(ok, e);
    const Currency dedP = CalcDeducaoFeriasFaltas(conn, codigo, anoAnt, QStringLiteral("P"), &ok, &e);
    verifica(ok, e);

    // A public-sector employee without an admission date reads no periods.
    QList<LinhaDireitoFerias> periodosAct{LinhaDireitoFerias{}};
    QList<LinhaDireitoFerias> periodosAnt{LinhaDireitoFerias{}};
    if (!s.gblnFuncPublica || (!admissao.isEmpty() && anoDe(admissao) < ano.toInt())) {
        periodosAnt = periodosBonus(conn, emp, anoAnt,
                                    QStringLiteral("Bónus por Férias Tiradas em Período de Bonificação no Ano Anterior"));
        periodosAct = periodosBonus(conn, emp, ano,
                                    QStringLiteral("Bónus por Férias Tiradas em Período de Bonificação no Ano Actual"));
    }

    Currency saldoAnt;
    if (!anterior) {
        saldoAnt = calcula(connAnoAnterior, codigo, anoAnt, false, true).total;
    } else {
        QString descartada;
        Currency suplementoDescartado;
        saldoAnt = CalcNumDiasFeriasBase(connAnoAnterior, anoAnt, emp.dataNasce, descartada, suplementoDescartado, emp.irtc,
                                         emp.feriasControladasIRT, &ok, &e);
        verifica(ok, e);
        saldoAnt += CalcBonificacaoAntiguidade(connAnoAnterior, codigo, emp.dataIngressoFuncPub, anoAnt, &ok, &e);
        verifica(ok, e);
        saldoAnt += CalcSuplementoFerias(connAnoAnterior, codigo, anoAnt, emp.horasDia, suplementoConfig, &ok, &e);
        verifica(ok, e);
        saldoAnt -= CalcDeducaoFeriasFaltas(connAnoAnterior, codigo, anoAnt, QStringLiteral("A"), &ok, &e);
        verifica(ok, e);
        saldoAnt -= CalcDeducaoFeriasFaltas(connAnoAnterior, codigo, anoMenos(ano, 2), QStringLiteral("P"), &ok, &e);
        verifica(ok, e);
        saldoAnt += diasAcum(connAnoAnterior, codigo, anoAnt);
    }
    const Currency disponivelAnt = saldoAnt;

    const QList<Gozo> gozosAnt = gozos(connAnoAnterior, codigo, anoAnt);
    Currency gozadosAnt;
    for (const Gozo& g : gozosAnt)
        gozadosAnt += g.numDias;
    bool bonus = true;
    bool todasGozadas = false;
    if (gozadosAnt >= disponivelAnt)
        todasGozadas = true;
    else
        bonus = false;
    for (const Gozo& g : gozosAnt) {
        if (!encaixa(g, periodosAnt, todasGozadas && gozadosAnt > disponivelAnt))
            bonus = false;
        saldoAnt -= g.numDias;
    }

    // The previous year's balance: CalcDireitoFerias always clears the
    // bonus here; its twin only when days were left.
    if (!anterior || saldoAnt > Currency())
        bonus = false;

    Currency bonusAnt;
    Currency bonusAct;
    if (bonus) {
        if (!anterior || !gozosAnt.isEmpty()) {
            const Resultado antes = calcula(conn, codigo, anoAnt, true, true);
            for (const LinhaDireitoFerias& l : antes.linhas)
                if (l.TipoLinha == 1 && l.BonusAnoAnterior)
                    saldoAnt += saldoAnt < Currency() ? -saldoAnt : saldoAnt;
            bonusAnt = periodosAnt.first().NumDias + saldoAnt;
        }
    } else {
        for (LinhaDireitoFerias& p : periodosAct)
            if (p.TipoLinha == 0)
                p.NumDias = Currency();
    }

    LinhaDireitoFerias normal;
    normal.Descricao = kPeriodoNormal;
    const auto formata = [&](Currency v) { return gEDiv().FDNum(v, s.NumDecQuant, 0, 0, s.SepMilhares, s.SepDecimal); };
    if (dedA > Currency() && dedP > Currency())
        normal.Descricao += QStringLiteral(" (Dedução de ") + formata(dedA + dedP) + QStringLiteral(" dias Ano Actual / Anterior)");
    else if (dedA > Currency())
        normal.Descricao += QStringLiteral(" (Dedução de ") + formata(dedA) + QStringLiteral(" dias Ano Actual)");
    else if (dedP > Currency())
        normal.Descricao += QStringLiteral(" (Dedução de ") + formata(dedP) + QStringLiteral(" dias Ano Anterior)");
    normal.NumDias = base - (dedA + dedP);
    r.linhas << normal;
    if (bonificacao > Currency()) {
        LinhaDireitoFerias l;
        l.Descricao = QStringLiteral("Período Normal de Férias (Bonificação por Antiguidade)");
        l.NumDias = bonificacao;
        r.linhas << l;
    }
    if (suplemento > Currency()) {
        LinhaDireitoFerias l;
        l.Descricao = QStringLiteral("Período Normal de Férias (Suplemento)");
        l.NumDias = suplemento;
        r.linhas << l;
    }
    if (bonusAnt > Currency()) {
        LinhaDireitoFerias l =
            linhaBonus(periodosAnt.first(), QStringLiteral("Bónus por Férias em Período de Bonificação no Ano Anterior"), bonusAnt);
        l.BonusAnoAnterior = true;
        // The useful period moved to this year.
        l.PeriodoUtilIni = ano + l.PeriodoUtilIni.mid(4);
        l.PeriodoUtilFim = ano + l.PeriodoUtilFim.mid(4);
        r.linhas << l;
    }
    r.total = somaLinhas(r.linhas);
    if (soAnoAnterior) {
        r.periodos = periodosAct;
        return r;
    }

    Currency saldoAct = r.total;
    const QList<Gozo> gozosAct = gozos(connAnoAnterior, codigo, ano);
    Currency diasAcumAct;
    if (!gozosAct.isEmpty()) {
        diasAcumAct = diasAcum(connAnoAnterior, codigo, ano);
        r.total += diasAcumAct;
    }
    for (const Gozo& g : gozosAct) {
        if (!encaixa(g, periodosAct, true))
            bonus = false;
        saldoAct -= g.numDias;
    }
    if (saldoAct <= Currency() && bonus)
        bonusAct = periodosAnt.first().NumDias + saldoAct;
    if (bonusAct > Currency()) {
        r.linhas << linhaBonus(periodosAct.first(), QStringLiteral("Bónus por Férias Tiradas em Período de Bonificação no Ano Actual"),
                               bonusAct);
        r.total += bonusAct;
    }
    r.periodos = {LinhaDireitoFerias{}};
    if (diasAcumAct != Currency())
        r.linhas.first().NumDias += diasAcumAct;
    return r;
}

bool publica(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency& Total,
             QList<LinhaDireitoFerias>& Linhas, QList<LinhaDireitoFerias>& PeriodosBonus, bool SoAnoAnterior, bool anterior,
             db::DbError* error)
{
    try {
        Resultado r = calcula(conn, Empregado, Ano, SoAnoAnterior, anterior);
        Total = r.total;
        Linhas = std::move(r.linhas);
        PeriodosBonus = std::move(r.periodos);
        return true;
    } catch (const Falha& f) {
        return db::fail(error, f.erro);
    } catch (const std::exception& x) {
        return db::fail(error, db::DbError::other(-1, QString::fromUtf8(x.what())));
    }
}

}  // namespace

bool CalcDireitoFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency& Total,
                       QList<LinhaDireitoFerias>& Linhas, QList<LinhaDireitoFerias>& PeriodosBonus, bool SoAnoAnterior,
                       db::DbError* error)
{
    return publica(conn, Empregado, Ano, Total, Linhas, PeriodosBonus, SoAnoAnterior, false, error);
}

bool CalcDireitoFeriasAnterior(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency& Total,
                               QList<LinhaDireitoFerias>& Linhas, QList<LinhaDireitoFerias>& PeriodosBonus,
                               bool SoAnoAnterior, db::DbError* error)
{
    return publica(conn, Empregado, Ano, Total, Linhas, PeriodosBonus, SoAnoAnterior, true, error);
}
