#include "payroll/absences/rectificacaocontagens.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/rights/cuseracessos.h"
#include "payroll/absences/absence_sql.h"
#include "payroll/absences/cfaltas.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "printing/cprinter.h"
#include "session/shared/button_rights.h"

#include <QDate>
#include <cmath>

namespace {

struct Contagem {
    const char* chave;
    const char* stem;
    qint32 tipo;  // the absence object's count
    const char* rotulo;
    bool copiaLimites;
};

// Retirement has never had its limit settings copied onto the lines.
const Contagem kContagens[4] = {
    {"C", "Carreira", 1, "Carreira", true},
    {"A", "Aposentacao", 3, "Aposentação", false},
    {"S", "Sobrevivencia", 2, "Sobrevivencia", true},
    {"G", "CGA", 4, "CGA", true},
};

Currency cur(double d) { return std::isfinite(d) ? Currency::fromDouble(d).value_or(Currency()) : Currency(); }
double dbl(Currency c) { return c.toDouble(); }

struct Falha {
    db::DbError erro;
};

// An absence line as the selection returns it, read whole before the rewrite.
struct Linha {
    qint64 numeroMov = 0;
    QString dataMov;
    QString dataIni;
    QString dataFim;
    QString codigo;
    Currency numDiasTrabalhoMensal;
    Currency numHorasSemanais;
};

}  // namespace

Currency RectificacaoContagens::ConverteUnidade(Currency q, const QString& de, const QString& para) const
{
    const Currency w = NumHorasSemanais;
    const Currency n = NumDiasTrabalhoMensal;
    const std::optional<Currency> w52 = Currency::checkedMul(w, 52);
    const Currency mh = w52 ? cur(dbl(*w52) / 12) : Currency();
    if (de == QLatin1String("D")) {
        if (para == QLatin1String("D"))
            return q;
        const std::optional<Currency> qmh = Currency::checkedMul(q, mh);
        const Currency hd = (qmh && n != Currency()) ? cur(dbl(*qmh) / dbl(n)) : Currency();
        return para == QLatin1String("M") ? Currency::checkedMul(hd, 60).value_or(Currency()) : hd;
    }
    if (de == QLatin1String("H")) {
        if (para == QLatin1String("D")) {
            const std::optional<Currency> nq = Currency::checkedMul(n, q);
            return (nq && mh != Currency()) ? cur(dbl(*nq) / dbl(mh)) : Currency();
        }
        if (para == QLatin1String("H"))
            return q;
        if (para == QLatin1String("M"))
            return Currency::checkedMul(q, 60).value_or(Currency());
        return Currency();
    }
    if (de == QLatin1String("M")) {
        if (para == QLatin1String("D"))
            return mh != Currency() ? cur(dbl(q) / 60 * dbl(n) / dbl(mh)) : Currency();
        if (para == QLatin1String("H"))
            return cur(dbl(q) / 60);
        if (para == QLatin1String("M"))
            return q;
        return Currency();
    }
    return Currency();
}

Currency RectificacaoContagens::GetDescontoContagem(db::Connection& company, const QString& entidade, qint32 /*numeroMov*/,
                                                    const QString& empregado, const QString& /*dataMov*/, const QString& dataIni,
                                                    const QString& dataFim, const QString& unidade,
                                                    const QString& seguidasInterpoladas, qint16 temLimite, Currency limite,
                                                    const QString& /*tipoLimite*/, qint16 formaDesconta, qint16& descontou,
                                                    qint16& contaAntiguidade, bool* ok, db::DbError* error)
{
    if (ok)
        *ok = true;
    const Currency d0 = ConverteUnidade(Currency::fromInteger(absencesql::diasCorridos(dataIni, dataFim)).value_or(Currency()),
                                        QStringLiteral("D"), unidade);
    Currency somaA;
    Currency somaB;
    const Contagem* k = nullptr;
    for (const Contagem& c : kContagens)
        if (entidade == QLatin1String(c.chave))
            k = &c;
    if (seguidasInterpoladas == QLatin1String("I") && k) {
        absencesql::SomasAnteriores somas;
        db::DbError e;
        // Earlier lines are counted with the working time of the line being processed.
        const bool lidas = absencesql::somasAnteriores(
            company, QLatin1String(k->stem), empregado, dataIni, Ano,
            [this](Currency dias, const QString& unidade) { return ConverteUnidade(dias, QStringLiteral("D"), unidade); }, &somas, &e);
        if (!lidas) {
            if (ok)
                *ok = false;
            if (error)
                *error = e;
            return Currency();
        }
        somaA = somas.acumulado;
        somaB = somas.total;
    }

    Currency resultado;
    if (temLimite == 0) {
        resultado = d0;
        const qint16 flag = d0 > Currency() ? 1 : 0;
        descontou = flag;
        contaAntiguidade = flag;
    } else if (formaDesconta == 0) {
        resultado = d0 + somaA > limite ? limite : Currency();
    } else if (formaDesconta == 1) {
        if (d0 + somaA + somaB > limite)
            resultado = somaB > limite ? d0 : d0 + somaB - limite;
    }
    if (resultado > Currency()) {
        descontou = 1;
        contaAntiguidade = 1;
    }
    return resultado;
}

RectificacaoContagens::Fim RectificacaoContagens::Processar(const QString& empregadoDado, const QString& nome, const QString& caption,
                                                            Contagens* contagens)
{
    UserPrompt& prompt = UserPrompt::current();
    const QString empregado = empregadoDado.trimmed();
    const QString inicio = Ano + QStringLiteral("-01-01");
    const QString fim = Ano + QStringLiteral("-12-31");
    if (empregado.isEmpty()) {
        prompt.message(QStringLiteral("Não Pode Processar Sem Indicar o Empregado!"), QString(), UserPrompt::Icon::Critical);
        return Fim::SemEmpregado;
    }
    if (!MayChangeCompany(QStringLiteral("frmMovFaltasRectifica"), QStringLiteral("cmdProcessar")))
        return Fim::Recusado;

    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return Fim::Recusado;
    }
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        company.close();
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return Fim::Recusado;
    }

    // The code typed must be one the user may see.
    {
        const cUserAcessos* ambito = gobjUserAcessos();
        bool permitido = false;
        if (ambito) {
            QVariantList valores{empregado};
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM Empregados WHERE %1")
                                    .arg(company.dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?")))
                + ambito->BuildWhereEmpregados(QStringLiteral("Empregados"), QStringLiteral("Codigo")).sql(company.dialect(), &valores);
            permitido = company.scalar(sql, valores).toInt() > 0;
        }
        if (!permitido) {
            prompt.message(QStringLiteral("Registo Inexistente ou não Autorizado!"), QString(), UserPrompt::Icon::Critical);
            return Fim::Recusado;
        }
    }

    std::optional<BusyCursor> busy;
    busy.emplace();
    bool emTransaccao = false;
    try {
        const auto check = [](bool ok, const db::DbError& e) {
            if (!ok)
                throw Falha{e};
        };
        const auto contar = [&](Currency* dias) {
            cFaltas faltas;
            faltas.SetConnections(config, company);
            for (int i = 0; i < 4; ++i) {
                Currency d, h, m;
                db::DbError e;
                check(faltas.GetAntiguidade(empregado, kContagens[i].tipo, inicio, fim, d, h, m, 0, QString(), &e), e);
                dias[i] = d;
            }
        };
        Contagens c;
        contar(c.antes);

        check(company.begin(), company.lastError());
        emTransaccao = true;

        QList<Linha> linhas;
        {
            db::Recordset rs = company.query(
                QStringLiteral("SELECT DISTINCT NumeroMov, DataMov, DataIni, DataFim, Faltas_Codigo, "
                               "COALESCE(NumDiasTrabalhoMensal, 0), COALESCE(NumHorasSemanais, 0) FROM MovRec WHERE %1 AND %2 "
                               "AND Faltas_TipoLinha = 1 AND IDRemunDesconto = 'R' AND %3 AND DataIni >= ? AND DataFim <= ? "
                               "ORDER BY DataIni, NumeroMov")
                    .arg(company.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?")), absencesql::kOrigens,
                         absencesql::kNaoRetroactivo),
                {empregado, inicio, fim});
            check(rs.ok(), rs.error());
            for (; !rs.eof(); rs.moveNext())
                linhas << Linha{rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                                rs.field(4).toString(), currencyOrZero(rs.field(5)), currencyOrZero(rs.field(6))};
            check(rs.ok(), rs.error());
        }
        if (linhas.isEmpty()) {
            busy.reset();
            company.rollback();
            prompt.message(QStringLiteral("O Funcionário Seleccionado não Tem Faltas para o Ano Indicado!"), QString(),
                           UserPrompt::Icon::Information);
            return Fim::SemFaltas;
        }

        // Only the movements recomputed here lose their career deduction.
        const QString empregadoIgual = company.dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
        for (const Linha& l : linhas)
            check(company.execute(QStringLiteral("UPDATE MovRec SET Faltas_CarreiraDesconto = 0 WHERE NumeroMov = ? AND %1").arg(empregadoIgual),
                                  {l.numeroMov, empregado}),
                  company.lastError());

        for (const Linha& l : linhas) {
            NumHorasSemanais = l.numHorasSemanais;
            NumDiasTrabalhoMensal = l.numDiasTrabalhoMensal;
            QStringList colunas;
            for (const Contagem& k : kContagens) {
                const QString x = QLatin1String(k.stem);
                colunas << QStringLiteral("COALESCE(%1, 0)").arg(x) << QStringLiteral("COALESCE(%1Unidade, 'D')").arg(x)
                        << QStringLiteral("COALESCE(%1SeguidasInterpoladas, '')").arg(x) << QStringLiteral("COALESCE(%1TemLimite, 0)").arg(x)
                        << QStringLiteral("COALESCE(%1Limite, 0)").arg(x) << QStringLiteral("COALESCE(%1TipoLimite, '')").arg(x)
                        << QStringLiteral("COALESCE(%1FormaDesconta, 0)").arg(x);
            }
            db::Recordset codigo = config.query(QStringLiteral("SELECT %1 FROM Faltas WHERE %2 ORDER BY NumRegisto LIMIT 1")
                                                    .arg(colunas.join(QStringLiteral(", ")),
                                                         config.dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                                {l.codigo});
            check(codigo.ok(), codigo.error());
            if (codigo.eof())
                continue;  // a code that no longer exists leaves the line as it is
            for (int i = 0; i < 4; ++i) {
                const Contagem& k = kContagens[i];
                const int b = i * 7;
                const qint16 conta = qint16(codigo.field(b).toInt());
                const QString unidade = codigo.field(b + 1).toString();
                const QString si = codigo.field(b + 2).toString();
                const qint16 temLimite = qint16(codigo.field(b + 3).toInt());
                const Currency limite = currencyOrZero(codigo.field(b + 4));
                const QString tipoLimite = codigo.field(b + 5).toString();
                const qint16 forma = qint16(codigo.field(b + 6).toInt());
                Currency desconto;
                qint16 descontou = 0;
                qint16 contaAntiguidade = 0;
                if (conta == 1) {
                    bool ok = true;
                    db::DbError e;
                    desconto = GetDescontoContagem(company, QLatin1String(k.chave), qint32(l.numeroMov), empregado, l.dataMov, l.dataIni,
                                                   l.dataFim, unidade, si, temLimite, limite, tipoLimite, forma, descontou,
                                                   contaAntiguidade, &ok, &e);
                    check(ok, e);
                }
                const QString x = QStringLiteral("Faltas_") + QLatin1String(k.stem);
                QString sets = QStringLiteral("%1 = ?, %1Desconto = ?, %1Descontou = ?, %1ContaAntiguidade = ?").arg(x);
                QVariantList valores{conta, toVariant(desconto), descontou, contaAntiguidade};
                if (k.copiaLimites) {
                    sets += QStringLiteral(", %1TemLimite = ?, %1TipoLimite = ?, %1Limite = ?, %1FormaDesconta = ?").arg(x);
                    valores << temLimite << tipoLimite << toVariant(limite) << forma;
                }
                valores << l.numeroMov << empregado;
                check(company.execute(QStringLiteral("UPDATE MovRec SET %1 WHERE NumeroMov = ? AND %2").arg(sets, empregadoIgual), valores),
                      company.lastError());
            }
        }
        busy.reset();
        contar(c.depois);
        if (contagens)
            *contagens = c;

        {
            printing::cPrinter printer;
            if (printer.Init(nullptr, caption, 1, QStringLiteral("S"), {}, {}, false) == 0) {
                printer.PFont(QStringLiteral("Arial"), 12, true);
                printer.L(QStringLiteral("Empregado: ") + empregado + QStringLiteral(" - ") + nome, 10, 0);
                printer.L(QStringLiteral("Ano: ") + Ano, 18, 0);
                printer.L(QStringLiteral("Antiguidade"), 26, 10);
                printer.r(QStringLiteral("Dados Anteriores:"), 26, 100);
                printer.r(QStringLiteral("Dados Reprocessados"), 26, 190);
                for (int i = 0; i < 4; ++i) {
                    const double y = 30 + 4 * i;
                    printer.PFont(QStringLiteral("Arial"), 10, true);
                    printer.L(QString::fromUtf8(kContagens[i].rotulo), y, 10);
                    printer.r(gEDiv().FDNum(c.antes[i], 2), y, 100);
                    printer.r(gEDiv().FDNum(c.depois[i], 2), y, 190);
                }
                printer.Show(true, 4, true);
            }
        }

        const qint16 resposta = gEDiv().Alert(QStringLiteral("Pretende Aplicar as Alterações?"), {QStringLiteral("Não"), QStringLiteral("Sim")});
        emTransaccao = false;
        if (resposta == 2) {
            check(company.commit(), company.lastError());
            return Fim::Aplicado;
        }
        company.rollback();
        return Fim::Anulado;
    } catch (const Falha& f) {
        busy.reset();
        if (emTransaccao)
            company.rollback();
        prompt.message(QString::number(f.erro.number) + QStringLiteral(" - ") + f.erro.description, QString(), UserPrompt::Icon::Critical);
        return Fim::Falhou;
    } catch (const CurrencyOverflow& e) {
        busy.reset();
        if (emTransaccao)
            company.rollback();
        prompt.message(QStringLiteral("6 - ") + QString::fromUtf8(e.what()), QString(), UserPrompt::Icon::Critical);
        return Fim::Falhou;
    }
}
