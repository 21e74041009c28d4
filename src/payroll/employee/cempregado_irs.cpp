#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_carga.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"

#include <array>

namespace {

using cempregado::wholeNumber;

QString texto(const db::Field& f) { return f.isNull() ? QString() : f.toString().trimmed(); }

// The rate columns of the withholding tables; a rate column is only ever
// one of these.
const std::array<const char*, 6> kNivel{"Nivel0", "Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5"};

bool semLigacao(const db::Connection* c, const QString& titulo)
{
    if (c)
        return false;
    UserPrompt::current().message(QStringLiteral("A conecção (Geral) não está aberta !"), titulo,
                                  UserPrompt::Icon::Critical);
    return true;
}

// The employee's row of an employee table, those columns.
db::Recordset lerEmpregado(db::Connection& c, const QString& tabela, const QString& colunas, const QString& codigo)
{
    const db::Dialect& d = c.dialect();
    return c.query(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                       + d.textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                       + QStringLiteral(" ORDER BY NumRegisto") + d.limit(1),
                   {codigo});
}

bool umDe(const QString& v, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (v == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

void CEmpregado::GetDependentesCount(qint16& intTodosRef, qint16& intDeficientesRef)
{
    if (semLigacao(m_ConnEmpresa, QStringLiteral("GetDependentesCount")))
        return;
    db::Connection* c = empresa();
    if (!c)
        return;
    const db::Dialect& d = c->dialect();
    db::Recordset rs = c->query(QStringLiteral("SELECT Deficiente, DependentesIncapacidade FROM EmpregadoDependentes "
                                               "WHERE ")
                                    + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))
                                    + QStringLiteral(" ORDER BY NumRegisto"),
                                {m_Empregado});
    qint32 todos = 0, deficientes = 0;
    const SessionValues& s = gSession();
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        todos += wholeNumber(rs.field(1)) == 1 ? s.IncapacidadeDependentes : 1;
        if (wholeNumber(rs.field(0)) == 1)
            ++deficientes;
    }
    if (!rs.ok()) {
        falhou(rs.error());
        return;
    }
    db::Recordset conj = lerEmpregado(*c, QStringLiteral("Empregados"), QStringLiteral("DependentesIncapacidadeConj"),
                                      m_Empregado);
    if (!conj.ok()) {
        falhou(conj.error());
        return;
    }
    if (!conj.eof() && wholeNumber(conj.field(0)) == 1)
        todos += s.IncapacidadeDependentesConj;
    if (todos > 32767 || deficientes > 32767) {
        falhou(QStringLiteral("O número de dependentes do empregado %1 excede o limite").arg(m_Empregado));
        return;
    }
    intTodosRef = qint16(todos);
    intDeficientesRef = qint16(deficientes);
}

QString CEmpregado::CheckDeficientesEmpregado()
{
    if (semLigacao(m_ConnEmpresa, QStringLiteral("CheckDeficientesEmpregado")))
        return QString();
    db::Connection* c = empresa();
    if (!c)
        return QString();
    qint16 todos = 0, deficientes = 0;
    GetDependentesCount(todos, deficientes);
    db::Recordset rs =
        lerEmpregado(*c, QStringLiteral("Empregados"), QStringLiteral("Deficiente, ConjugeDeficiente"), m_Empregado);
    if (!rs.ok()) {
        falhou(rs.error());
        return QString();
    }
    if (rs.eof())
        return QString();
    const bool proprio = wholeNumber(rs.field(0)) == 1;
    const bool conjuge = wholeNumber(rs.field(1)) == 1;
    if (proprio && conjuge)
        return QStringLiteral("4");
    if (proprio)
        return QStringLiteral("2");
    if (conjuge)
        return QStringLiteral("3");
    return deficientes > 0 ? QStringLiteral("5") : QStringLiteral("1");
}

QString CEmpregado::EnquadraTabIRS(std::optional<QString> strPensionista, std::optional<qint16> intOptaTabelaIRSPens,
                                   std::optional<QString> strEstadoCivil, std::optional<QString> strDeficientes,
                                   std::optional<QString> strTitulRendim, std::optional<qint16> intUsaTabIRSFP,
                                   QString* TabelaReporte, qint16* ByRefTabelaSTIRS)
{
    db::Connection* c = empresa();
    if (!c)
        return QString();
    db::Recordset rs = lerEmpregado(*c, m_TabelaEmpregados,
                                    QStringLiteral("Pensionista, OptaTabelaIRSPens, EstadoCivil, Deficientes, "
                                                   "TitulRendim, UsaTabIRSFP"),
                                    m_Empregado);
    if (!rs.ok()) {
        falhou(rs.error());
        return QString();
    }
    QString tabela;
    std::optional<QString> E = strEstadoCivil;
    if (!rs.eof()) {
        const auto textoOu = [&](const std::optional<QString>& dado, const char* col) -> std::optional<QString> {
            if (dado)
                return dado->trimmed();
            if (rs.field(col).isNull())
                return std::nullopt;
            return texto(rs.field(col));
        };
        const auto numeroOu = [&](const std::optional<qint16>& dado, const char* col) -> std::optional<qint16> {
            if (dado)
                return dado;
            if (rs.field(col).isNull())
                return std::nullopt;
            return qint16(wholeNumber(rs.field(col)));
        };
        const std::optional<QString> P = textoOu(strPensionista, "Pensionista");
        const std::optional<qint16> O = numeroOu(intOptaTabelaIRSPens, "OptaTabelaIRSPens");
        E = textoOu(strEstadoCivil, "EstadoCivil");
        const std::optional<QString> D = textoOu(strDeficientes, "Deficientes");
        const std::optional<QString> T = textoOu(strTitulRendim, "TitulRendim");
        const std::optional<qint16> F = numeroOu(intUsaTabIRSFP, "UsaTabIRSFP");
        // A Null matches no code.
        const auto eq = [](const std::optional<QString>& v, const char* code) { return v && *v == QLatin1String(code); };
        const bool o0 = O && *O == 0;
        const bool o1 = O && *O == 1;
        QString reporte;
        bool temReporte = true;
        if (eq(P, "1") && o0 && eq(D, "1")) {
            reporte = QStringLiteral("18");
            tabela = QStringLiteral("7");
        } else if ((eq(P, "1") && o0) || (eq(P, "2") && o0)) {
            reporte = QStringLiteral("19");
            tabela = QStringLiteral("8");
        } else if (eq(P, "3") && o0) {
            reporte = QStringLiteral("19");
            tabela = QStringLiteral("9");
        } else if (eq(P, "0") || o1) {
            const bool naoCasado = E && umDe(*E, {"4", "5", "6", "8"});
            const bool semDeficiencia = eq(D, "1");
            const bool umTitular = eq(T, "1") || eq(T, "2");
            const bool f0 = F && *F == 0;
            const auto escolhe = [&](const char* rep, const char* a, const char* b) {
                reporte = QLatin1String(rep);
                tabela = QLatin1String(f0 ? a : b);
            };
            if (naoCasado)
                semDeficiencia ? escolhe("16", "1", "10") : escolhe("17", "4", "13");
            else if (semDeficiencia)
                umTitular ? escolhe("16", "2", "11") : escolhe("16", "3", "12");
            else
                umTitular ? escolhe("17", "5", "14") : escolhe("17", "6", "15");
        } else {
            temReporte = false;
            tabela = QStringLiteral("1");
        }
        if (temReporte && TabelaReporte)
            *TabelaReporte = reporte;
    }
    if (ByRefTabelaSTIRS) {
        if (umDe(tabela, {"1", "3", "4", "6", "10", "12", "13", "15"}))
            *ByRefTabelaSTIRS = 1;
        else if (umDe(tabela, {"2", "5", "11", "14"}))
            *ByRefTabelaSTIRS = 2;
        else if (E)
            *ByRefTabelaSTIRS = umDe(*E, {"3", "4", "5"}) ? 2 : 1;
    }
    return tabela;
}

QString CEmpregado::GetTabelaIRSFicha()
{
    if (m_TabelaIRS.isEmpty())
        GetInputsBaseEmpregado(false);
    return m_TabelaIRS;
}

Currency CEmpregado::GetTaxaIRS(const QString& Ano, qint32 Sujeito, std::optional<Currency> Incidencia,
                                std::optional<QString> Tabela, std::optional<QString> TipoRemune, QString* erro)
{
    Q_UNUSED(Sujeito);
    Carga carga(*this, QStringLiteral("GetTaxaIRS"));
    db::Connection* conf = config();
    if (!conf || !empresa())
        return Currency();
    const QString M = m_TipoMapaIRS;
    QString Y = Ano;
    if (m_Empregado.isEmpty())
        return Currency();

    std::map<QString, QString>& anos = fixos().anosIRS;
    const QString chaveAno = Y + QLatin1Char('|') + M;
    const auto ano = anos.find(chaveAno);
    if (ano != anos.end()) {
        Y = ano->second;
    } else {
        // A year without a table of the map type takes the latest earlier one.
        db::Recordset rs = conf->query(QStringLiteral("SELECT MAX(Ano) FROM IRS WHERE Ano <= ? AND ")
                                           + conf->dialect().textEquals(QStringLiteral("TipoMapa"), QStringLiteral("?")),
                                       {Y, M});
        if (!rs.ok()) {
            falhou(rs.error());
            return Currency();
        }
        const QString ultimo = rs.eof() ? QString() : texto(rs.field(0));
        if (ultimo.toInt() != 0)
            Y = ultimo;
        anos[chaveAno] = Y;
    }

    const SessionValues& s = gSession();
    EDiv& ediv = gEDiv();
    Currency X;
    if (Incidencia) {
        X = *Incidencia;
    } else {
        FiltroDescontos f;
        f.TipoRem = TipoRemune ? *TipoRemune : QStringLiteral("VE");
        Currency taxa, valor;
        GetValoresTrataDescontoRemuneracoes(0, 1, X, taxa, valor, nullptr, f);
    }
    X = ediv.ArredondaVal(X, s.NumDecRemune, 1);

    QString C;
    if (Tabela) {
        C = *Tabela;
    } else {
        C = m_TabelaIRS;
        if (C.isEmpty()) {
            GetInputsBaseEmpregado(false);
            C = m_TabelaIRS;
        }
        if (C.isEmpty())
            C = EnquadraTabIRS();
        if (C.isEmpty())
            return Currency();
    }
    C = cempregado::dois(C);
    const qint32 v = C.toInt();

    QString coluna;
    Currency procura = X;
    QString falta;
    if (v >= 7 && v < 10) {
        if (m_EstadoCivil.isEmpty() || m_TitulRendim.isEmpty())
            GetInputsBaseEmpregado(false);
        if (m_EstadoCivil.isEmpty() || m_TitulRendim.isEmpty()) {
            UserPrompt::current().message(QStringLiteral("Não Preencheu a identificação Fiscal do Empregado!"),
                                          QStringLiteral("GetTaxaIRS"), UserPrompt::Icon::Critical);
            return Currency();
        }
        if (umDe(m_EstadoCivil, {"3", "4", "5"}))
            coluna = QStringLiteral("NaoCasado");
        else if (umDe(m_TitulRendim, {"1", "2"}))
            coluna = QStringLiteral("Casado1Tit");
        else if (m_TitulRendim == QLatin1String("3"))
            coluna = QStringLiteral("Casado2Tit");
        else
            falta = QStringLiteral("estado civil %1 e titulares %2").arg(m_EstadoCivil, m_TitulRendim);
    } else if (v == 20) {
        coluna = QStringLiteral("ValRendNaoFixo");
        procura = m_MediaRendimentosAnuais;
    } else if (m_NumeroDepend < 0) {
        falta = QStringLiteral("%1 dependentes").arg(m_NumeroDepend);
    } else {
        coluna = QLatin1String(kNivel[std::size_t(std::min<qint32>(m_NumeroDepend, 5))]);
    }
    if (coluna.isEmpty()) {
        const QString texto = QStringLiteral("A tabela de IRS %1 não tem taxa para %2 (empregado %3)")
                                  .arg(C, falta, m_Empregado);
        if (erro)
            *erro = texto;
        falhou(texto);
        return Currency();
    }

    qsizetype indice = -1;
    for (std::size_t i = 0; i < kColunasTaxaIRS.size(); ++i)
        if (coluna.compare(QLatin1String(kColunasTaxaIRS[i]), Qt::CaseInsensitive) == 0)
            indice = qsizetype(i);
    Q_ASSERT(indice >= 0);
    const std::vector<EscalaoIRS>* escaloes = escaloesIRS(*conf, Y, M, C);
    if (!escaloes || indice < 0)
        return Currency();
    // The first band, in stored order, that holds the income.
    for (const EscalaoIRS& e : *escaloes)
        if (e.contem(procura))
            return e.Taxas[std::size_t(indice)];
    return Currency();
}

const std::vector<CEmpregado::EscalaoIRS>* CEmpregado::escaloesIRS(db::Connection& conf, const QString& ano,
                                                                   const QString& mapa, const QString& tabela)
{
    std::map<QString, std::vector<EscalaoIRS>>& lidos = fixos().escaloes;
    const QString chave = QStringList{ano, mapa, tabela}.join(QLatin1Char('|'));
    const auto feito = lidos.find(chave);
    if (feito != lidos.end())
        return &feito->second;
    QStringList colunas{QStringLiteral("LimiteInferior"), QStringLiteral("LimiteSuperior")};
    for (const char* c : kColunasTaxaIRS)
        colunas << QLatin1String(c);
    db::Recordset rs = conf.query(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                                      + QStringLiteral(" FROM IRS WHERE Tabela = ? AND Ano = ? AND ")
                                      + conf.dialect().textEquals(QStringLiteral("TipoMapa"), QStringLiteral("?"))
                                      + QStringLiteral(" ORDER BY NumRegisto"),
                                  {tabela, ano, mapa});
    std::vector<EscalaoIRS> escaloes;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        EscalaoIRS e;
        const auto limite = [&](int i) {
            EscalaoIRS::Limite l;
            const db::Field f = rs.field(i);
            l.nulo = f.isNull();
            if (!l.nulo) {
                l.valor = currencyFromDb(f.value());
                l.aproximado = f.value().toDouble();
            }
            return l;
        };
        e.Inferior = limite(0);
        e.Superior = limite(1);
        for (std::size_t i = 0; i < e.Taxas.size(); ++i)
            e.Taxas[i] = currencyOrZero(rs.field(int(i) + 2));
        escaloes.push_back(std::move(e));
    }
    if (!rs.ok()) {
        falhou(rs.error());
        return nullptr;
    }
    return &lidos.emplace(chave, std::move(escaloes)).first->second;
}
