#include "payroll/support/feriasbase.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "payroll/support/configura_row.h"
#include "payroll/support/contagemtempo.h"
#include "payroll/support/support_errors.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "session/company/company_access.h"
#include "common/db/connections.h"

#include <QDate>
#include <optional>

namespace {

struct Faixa {
    std::optional<qint64> inf;
    std::optional<qint64> sup;
    Currency dias;
};

std::optional<qint64> inteiro(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 v = f.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Band columns in the order LimInf, LimSup, NumDiasFeriasLim of bands 1 to 5.
QString fazColunasFaixas(const QString& prefixo)
{
    QStringList c;
    for (int i = 1; i <= 5; ++i)
        c << prefixo + QStringLiteral("LimInfIdades%1").arg(i) << prefixo + QStringLiteral("LimSupIdades%1").arg(i)
          << prefixo + QStringLiteral("NumDiasFeriasLim%1").arg(i);
    return c.join(QStringLiteral(", "));
}

// The same for every employee without a prefix: made once.
QString colunasFaixas(const QString& prefixo = QString())
{
    if (prefixo.isEmpty()) {
        static const QString semPrefixo = fazColunasFaixas(QString());
        return semPrefixo;
    }
    return fazColunasFaixas(prefixo);
}

// The five bands from the first 15 columns; Nulls as stored (a Null limit
// never matches) or as 0.
template <typename Campo>
QList<Faixa> lerFaixas(const Campo& campo, bool nulosZero)
{
    QList<Faixa> faixas;
    for (int i = 0; i < 5; ++i) {
        Faixa f{inteiro(campo(3 * i)), inteiro(campo(3 * i + 1)), currencyOrZero(campo(3 * i + 2))};
        if (nulosZero) {
            f.inf = f.inf.value_or(0);
            f.sup = f.sup.value_or(0);
        }
        faixas << f;
    }
    return faixas;
}

// The first band that holds the age, both limits included; 0 when none.
Currency diasDaFaixa(const QList<Faixa>& faixas, qint64 idade)
{
    for (const Faixa& f : faixas)
        if (f.inf && f.sup && *f.inf <= idade && idade <= *f.sup)
            return f.dias;
    return Currency();
}

QString anoMenos(const QString& ano, int n) { return QString::number(ano.trimmed().toInt() - n); }

bool mesmaEmpresa(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

QString EmpresaPermitida(const QString& empresa, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    const SessionValues& s = gSession();
    if (empresa.trimmed().isEmpty() || mesmaEmpresa(empresa, s.CodEmpresa))
        return s.CodEmpresa;
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        falha(db::DbError::other(s.LastErrNumber, s.LastErrDescription));
        return s.CodEmpresa;
    }
    return UserMayOpenCompany(config, s.UserLogin, empresa.trimmed()) ? empresa.trimmed() : s.CodEmpresa;
}

db::Field LinhasGuardadas::field(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0 || coluna >= linhas.at(linha).size())
        return db::Field();
    return linhas.at(linha).at(coluna);
}

db::Field LinhasGuardadas::field(int linha, const QString& coluna) const
{
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return field(linha, int(i));
    return db::Field();
}

namespace {

thread_local LeiturasFeriasEmLote* tLote = nullptr;

}  // namespace

LeiturasFeriasEmLote::LeiturasFeriasEmLote() : m_anterior(tLote) { tLote = this; }

LeiturasFeriasEmLote::~LeiturasFeriasEmLote() { tLote = m_anterior; }

LeiturasFeriasEmLote* LeiturasFeriasEmLote::actual() { return tLote; }

namespace {

// The kept rows of a statement already met in this run, or null.
template <typename Linhas>
std::shared_ptr<const Linhas> recente(const QList<LeiturasFeriasEmLote::Guardada<Linhas>>& recentes, db::Connection& conn,
                                      const QString& sql, const QVariantList& valores)
{
    for (const auto& r : recentes)
        if (r.sql == sql && r.valores == valores && r.base == conn.databaseName() && r.servidor == conn.server())
            return r.linhas;
    return nullptr;
}

}  // namespace

std::shared_ptr<const LinhasGuardadas> LerDefinicoesFerias(db::Connection& conn, const QString& sql,
                                                           const QVariantList& params, db::DbError* error)
{
    LeiturasFeriasEmLote* lote = LeiturasFeriasEmLote::actual();
    if (lote) {
        if (auto lidas = recente(lote->definicoesRecentes, conn, sql, params))
            return lidas;
    }
    QString chave;
    if (lote) {
        chave = conn.server().toString() + u'\n' + conn.databaseName() + u'\n' + sql;
        for (const QVariant& p : params)
            chave += u'\n' + p.toString();
        if (const auto i = lote->linhas.constFind(chave); i != lote->linhas.cend()) {
            lote->definicoesRecentes.append({conn.server(), conn.databaseName(), sql, params, *i});
            return *i;
        }
    }
    db::Recordset rs = conn.query(sql, params);
    auto lidas = std::make_shared<LinhasGuardadas>();
    for (int i = 0; i < rs.fieldCount(); ++i)
        lidas->colunas << rs.fieldName(i);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QList<db::Field> linha;
        linha.reserve(rs.fieldCount());
        for (int i = 0; i < rs.fieldCount(); ++i)
            linha << rs.field(i);
        lidas->linhas << linha;
    }
    if (!rs.ok()) {
        db::fail(error, rs.error());
        return nullptr;
    }
    if (lote) {
        lote->linhas.insert(chave, lidas);
        lote->definicoesRecentes.append({conn.server(), conn.databaseName(), sql, params, lidas});
    }
    return lidas;
}

namespace {

bool lerLinhas(db::Connection& conn, const QString& sql, const QVariantList& params, QList<QList<db::Field>>* linhas,
               db::DbError* error)
{
    db::Recordset rs = conn.query(sql, params);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QList<db::Field> linha;
        linha.reserve(rs.fieldCount());
        for (int i = 0; i < rs.fieldCount(); ++i)
            linha << rs.field(i);
        linhas->append(std::move(linha));
    }
    return rs.ok() || db::fail(error, rs.error());
}

}  // namespace

QString TextoPorMotor(db::Connection& conn, QString (*faz)(const db::Dialect&))
{
    thread_local QHash<QPair<quintptr, int>, QString> feitos;
    const QPair<quintptr, int> chave{reinterpret_cast<quintptr>(faz), conn.engine() == db::Engine::SQLite ? 0 : 1};
    auto i = feitos.constFind(chave);
    if (i == feitos.cend())
        i = feitos.insert(chave, faz(conn.dialect()));
    return *i;
}

bool LerLinhasEmpregado(db::Connection& conn, const LeituraPorEmpregado& leitura, const QString& empregado,
                        QList<QList<db::Field>>* linhas, db::DbError* error)
{
    linhas->clear();
    LeiturasFeriasEmLote* lote = LeiturasFeriasEmLote::actual();
    if (!lote)
        return lerLinhas(conn, leitura.um, leitura.valoresUm, linhas, error);
    if (const auto lidas = recente(lote->porEmpregadoRecentes, conn, leitura.todos, leitura.valoresTodos)) {
        *linhas = lidas->value(db::Dialect::textKey(empregado));
        return true;
    }
    QString chave = conn.server().toString() + u'\n' + conn.databaseName() + u'\n' + leitura.todos;
    for (const QVariant& p : leitura.valoresTodos)
        chave += u'\n' + p.toString();
    auto lidas = lote->porEmpregado.value(chave);
    if (!lidas) {
        QList<QList<db::Field>> todas;
        if (!lerLinhas(conn, leitura.todos, leitura.valoresTodos, &todas, error))
            return false;
        auto porEmpregado = std::make_shared<QHash<QString, QList<QList<db::Field>>>>();
        for (QList<db::Field>& l : todas) {
            const QString codigo = l.value(leitura.colunaEmpregado).toString();
            (*porEmpregado)[db::Dialect::textKey(codigo)].append(std::move(l));
        }
        lidas = porEmpregado;
        lote->porEmpregado.insert(chave, lidas);
    }
    lote->porEmpregadoRecentes.append({conn.server(), conn.databaseName(), leitura.todos, leitura.valoresTodos, lidas});
    *linhas = lidas->value(db::Dialect::textKey(empregado));
    return true;
}

Currency CalcNumDiasFeriasBase(db::Connection& conn, const QString& Ano, const QString& DataNasce,
                               QString& EmpresaAnoAnterior, Currency& SuplementoFerias, const QString& IRTC,
                               qint16 FeriasControladasIRT, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    const db::Dialect& dialect = conn.dialect();
    SuplementoFerias = Currency();
    qint64 idade = 1;
    if (!DataNasce.trimmed().isEmpty()) {
        bool numero = false;
        const int nasce = DataNasce.trimmed().left(4).toInt(&numero);
        idade = numero ? Ano.trimmed().toInt() - nasce : 1;
    }

    Currency resultado;
    static const QString colunas =
        colunasFaixas() + QStringLiteral(", NumDiasFeriasIguais, TipoFerias, NumDiasFeriasIguaisSuplemento");
    static const QString daConfigura = QStringLiteral("SELECT %1 FROM Configura ORDER BY NumRegisto LIMIT 1").arg(colunas);
    db::DbError e;
    const std::shared_ptr<const LinhasGuardadas> rs = (!IRTC.trimmed().isEmpty() && FeriasControladasIRT == 1)
        ? LerDefinicoesFerias(conn,
                              QStringLiteral("SELECT %1 FROM TovranaConfig.IRT WHERE %2 ORDER BY NumRegisto LIMIT 1")
                                  .arg(colunas, dialect.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                              {IRTC}, &e)
        : LerDefinicoesFerias(conn, daConfigura, {},
                              &e);
    if (!rs) {
        falha(e);
    } else if (!rs->linhas.isEmpty()) {
        const auto campo = [&](int i) { return rs->field(0, i); };
        SuplementoFerias = currencyOrZero(campo(17));
        const db::Field tipo = campo(16);
        // A Null kind is not 0: the bands apply.
        if (!tipo.isNull() && tipo.toInt() == 0)
            resultado = currencyOrZero(campo(15));
        else
            resultado = diasDaFaixa(lerFaixas(campo, false), idade);
    }

    static const QStringList refs = [] {
        QStringList r;
        for (int i = 1; i <= 6; ++i)
            r << QStringLiteral("AnoAnt%1").arg(i) << QStringLiteral("AnoAnt%1Di").arg(i) << QStringLiteral("AnoAnt%1Df").arg(i);
        return r;
    }();
    static const QString refsJuntas = refs.join(u',');
    QVariantMap row;
    bool found = false;
    LeiturasFeriasEmLote* lote = LeiturasFeriasEmLote::actual();
    const QString chaveLote = lote ? conn.server().toString() + u'\n' + conn.databaseName() + u'\n' + refsJuntas : QString();
    if (lote && lote->configura.contains(chaveLote)) {
        std::tie(row, found) = lote->configura.value(chaveLote);
    } else {
        if (!ReadConfiguraRow(conn, refs, &row, &found, &e)) {
            falha(e);
            EmpresaAnoAnterior = gSession().CodEmpresa;
            return resultado;
        }
        if (lote)
            lote->configura.insert(chaveLote, {row, found});
    }
    const QString dia = anoMenos(Ano, 1) + QStringLiteral("-01-01");
    for (int i = 0; found && i < 6; ++i) {
        const QVariant di = row.value(refs[3 * i + 1]);
        const QVariant df = row.value(refs[3 * i + 2]);
        if (di.isNull() || df.isNull())
            continue;
        if (di.toString() <= dia && dia <= df.toString()) {
            EmpresaAnoAnterior = row.value(refs[3 * i]).toString().trimmed();
            break;
        }
    }
    // Without a settings row, or for a company the user may not open, the
    // current company holds the previous year.
    bool permitida = true;
    EmpresaAnoAnterior = !found ? gSession().CodEmpresa : EmpresaPermitida(EmpresaAnoAnterior, &permitida, &e);
    if (!permitida)
        falha(e);
    return resultado;
}

qint16 GetNumDiasFeriasIdade(const QString& DataNasce, const QString& Empregado, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    db::Connection conn;
    if (!OpenEmpresaConnection(conn)) {
        MostraErroLigacao();
        falha(db::DbError::other(gSession().LastErrNumber, gSession().LastErrDescription));
        return 0;
    }
    db::Recordset rs = conn.query(QStringLiteral("SELECT %1, NumDiasFeriasIguais, TipoFerias FROM Configura ORDER BY NumRegisto LIMIT 1")
                                      .arg(colunasFaixas()));
    if (!rs.ok()) {
        falha(rs.error());
        return 0;
    }
    if (rs.eof())
        return 0;
    if (inteiro(rs.field(16)).value_or(0) == 0)
        return qint16(currencyOrZero(rs.field(15)).toInteger());
    const QList<Faixa> faixas = lerFaixas([&](int i) { return rs.field(i); }, true);
    rs.close();

    QString nasce = DataNasce.trimmed();
    if (nasce.isEmpty() && !Empregado.trimmed().isEmpty()) {
        db::Recordset e = conn.query(QStringLiteral("SELECT DataNasce FROM Empregados WHERE %1 ORDER BY NumRegisto LIMIT 1")
                                         .arg(conn.dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                     {Empregado});
        if (!e.ok()) {
            falha(e.error());
            return 0;
        }
        if (!e.eof())
            nasce = e.field(0).toString().trimmed();
    }
    if (nasce.isEmpty())
        return 0;
    const Currency anos = gEDiv().DateDiffAnos(QString(), nasce.left(10), gEDiv().Hoje().toString(Qt::ISODate));
    const qint64 idade = anos.toInteger();
    return qint16(diasDaFaixa(faixas, idade < 0 ? -idade : idade).toInteger());
}

Currency CalcBonificacaoAntiguidade(db::Connection& conn, const QString& Empregado, const QString& DataIngressoFuncPub,
                                    const QString& Ano, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    if (DataIngressoFuncPub.trimmed().isEmpty())
        return Currency();
    Currency anos, meses, dias, total;
    db::DbError e;
    if (!CalcContagemTempo(conn, Empregado, DataIngressoFuncPub.trimmed(), Ano.trimmed() + QStringLiteral("-12-31"),
                           qint32(TipoContagem::FuncaoPublica), anos, meses, dias, true, false, total, &e)) {
        falha(e);
        return Currency();
    }
    const qint64 dezenas = anos.toInteger() / 10;
    return dezenas < 1 ? Currency() : Currency::fromInteger(dezenas).value_or(Currency());
}

Currency CalcSuplementoFerias(db::Connection& conn, const QString& Empregado, const QString& Ano, Currency NumHorasDia,
                              Currency SuplementoFerias, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    static const QString colunas = QStringLiteral("SELECT DISTINCT NumeroMov, Faltas_NumDias, Faltas_NumHoras, Unidade, "
                                                  "Faltas_FeriasPeriodoSuplementarFormaDesconta");
    static const QString filtro =
        QStringLiteral(" FROM MovRec WHERE Faltas_FeriasPeriodoSuplementar = 1 AND Ano = ? AND IndiceMov = 1");
    // Over every employee, the employee's key joins the distinct columns.
    const QString anoAnterior = anoMenos(Ano, 1);
    const LeituraPorEmpregado leitura{
        TextoPorMotor(conn,
                      [](const db::Dialect& d) {
                          return colunas + filtro + QStringLiteral(" AND ")
                                 + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
                      }),
        {anoAnterior, Empregado},
        TextoPorMotor(conn,
                      [](const db::Dialect& d) {
                          return colunas + QStringLiteral(", ") + d.textKeyIndex(QStringLiteral("Empregado"))
                                 + QStringLiteral(" AS ChaveEmpregado") + filtro;
                      }),
        {anoAnterior},
        5};
    QList<QList<db::Field>> linhas;
    db::DbError e;
    if (!LerLinhasEmpregado(conn, leitura, Empregado, &linhas, &e)) {
        falha(e);
        return Currency();
    }
    Currency dias, horas;
    bool total = false;
    for (const QList<db::Field>& l : std::as_const(linhas)) {
        const QString unidade = l[3].toString().trimmed().toUpper();
        if (unidade == QLatin1String("D"))
            dias += currencyOrZero(l[1]);
        else if (unidade == QLatin1String("H"))
            horas += currencyOrZero(l[2]);
        if (inteiro(l[4]).value_or(0) == 2)
            total = true;
    }
    const Currency inteiroSuplemento = SuplementoFerias.truncatedTo(0);
    if (total)
        return inteiroSuplemento;
    const auto d = [](int n) { return Currency::fromInteger(n).value_or(Currency()); };
    const Currency degrau = dias <= d(1) ? d(0) : dias <= d(2) ? d(1) : dias <= d(3) ? d(2) : d(3);
    Currency resultado = inteiroSuplemento - degrau;
    if (NumHorasDia > Currency())
        resultado -= Currency::fromInteger(QuocienteInteiro(horas, NumHorasDia)).value_or(Currency());
    return resultado;
}

Currency CalcDeducaoFeriasFaltas(db::Connection& conn, const QString& Empregado, const QString& Ano,
                                 const QString& Codigo, bool* ok, db::DbError* error)
{
    RegistoFalhas falha(ok, error);
    static const QString sql = QStringLiteral("SELECT DISTINCT NumeroMov, Empregado, Ano, Faltas_PeriodosFeriasDesconto, "
                                              "Faltas_PeriodosFeriasAnoDesconta FROM MovRec WHERE Faltas_PeriodosFeriasDesconto <> 0 "
                                              "AND Faltas_PeriodosFeriasAnoDesconta = ? AND AnoRefere = ?");
    const QString ano = Ano.trimmed();
    const LeituraPorEmpregado leitura{
        TextoPorMotor(conn,
                      [](const db::Dialect& d) {
                          return sql + QStringLiteral(" AND ") + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
                      }),
        {Codigo, ano, Empregado},
        sql,
        {Codigo, ano},
        1};
    QList<QList<db::Field>> linhas;
    db::DbError e;
    if (!LerLinhasEmpregado(conn, leitura, Empregado, &linhas, &e)) {
        falha(e);
        return Currency();
    }
    Currency soma;
    for (const QList<db::Field>& l : std::as_const(linhas))
        soma += currencyOrZero(l[3]);
    return soma;
}
