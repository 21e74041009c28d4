#include "socialbalance/private/cbs.h"

#include "common/ciphers/protected_history.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "session/shared/settings_readers.h"

CBS::CBS() : m_items(std::make_shared<CCBSItems>()), m_passos(passosBase()) {}

CBS::~CBS() = default;

void CBS::SetPasso(qint16 pagina, Passo passo)
{
    if (pagina >= 1 && pagina <= 10)
        m_passos[std::size_t(pagina - 1)] = std::move(passo);
}

void CBS::registaErro(const QString& passo, const QString& texto) noexcept
{
    try {
        if (m_erros.numero++ == 0)
            m_erros.primeiro = passo + QStringLiteral(": ") + texto;
    } catch (...) {
    }
}

db::Connection& CBS::empresa() const
{
    if (!m_connEmpresa || !m_connEmpresa->isOpen())
        throw CBSDbError(QStringLiteral("Ligação à empresa fechada"));
    return *m_connEmpresa;
}

db::Recordset CBS::abre(db::Connection& c, const QString& sql, const QVariantList& params) const
{
    db::Recordset rs = c.query(sql, params);
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
    return rs;
}

QVariant CBS::valor(db::Connection& c, const QString& sql, const QString& campo, const QVariantList& params) const
{
    db::Recordset rs = abre(c, sql, params);
    if (rs.eof())
        return QVariant();
    if (!rs.hasField(campo))
        throw CBSDbError(QStringLiteral("Coluna inexistente: ") + campo);
    return rs.field(campo).value();
}

QString CBS::porCodigo(const QString& coluna) const
{
    return empresa().dialect().textEquals(coluna, QStringLiteral("?"));
}

QString CBS::codigoEmpregado(const db::Recordset& emp) const
{
    if (!emp.hasField(QStringLiteral("Codigo")))
        throw CBSError(QStringLiteral("Registo de empregado sem Codigo"));
    return emp.field(QStringLiteral("Codigo")).toString();
}

CBS::Janela CBS::janela() const
{
    bool ok = false;
    const int year = m_ano.toInt(&ok);
    if (!ok || m_ano.size() != 4 || year < 1)
        throw CBSError(QStringLiteral("Ano inválido: ") + m_ano);
    return {QDate(year, 1, 1), QDate(year, 12, 31), m_ano + QStringLiteral("-01-01"), m_ano + QStringLiteral("-12-31")};
}

void CBS::lerConfiguracao()
{
    db::DbError e;
    if (!m_config.Ler(empresa(), nullptr, &e))
        throw CBSDbError(e.text());
}

void CBS::prescan()
{
    m_faltasInicioFim = std::make_shared<CCTotalizador>();
    m_limites.reset();
    db::Recordset rs = abre(empresa(), QStringLiteral("SELECT Codigo FROM Empregados WHERE COALESCE(NaoSaiBalSocPriv, 0) = 0 "
                                                      "ORDER BY Codigo, NumRegisto"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.field(0).toString();
        bool inicio = false;
        bool fim = false;
        Guarda(QStringLiteral("AusenteInicioAno"), [&] { inicio = AusenteInicioAno(codigo); });
        Guarda(QStringLiteral("AusenteFimAno"), [&] { fim = AusenteFimAno(codigo); });
        if (!inicio && !fim)
            continue;
        const auto row = m_faltasInicioFim->add(codigo, QString(), QString(), Currency(), Currency(), Currency(),
                                                Currency(), Currency(), Currency(), QString());
        row->setTotal1(Currency(inicio ? 1 : 0));
        row->setTotal2(Currency(fim ? 1 : 0));
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

void CBS::lerCabecalho(const db::Recordset& emp)
{
    struct Campo {
        const char* coluna;
        void (CBS::*set)(const QString&);
    };
    static const Campo campos[] = {
        {"Designacao", &CBS::setNome},         {"Morada", &CBS::setMorada},     {"Localidade", &CBS::setLocalidade},
        {"Distrito", &CBS::setDistrito},       {"Concelho", &CBS::setConcelho}, {"CodPostal", &CBS::setCodPostal},
        {"Telefone", &CBS::setTelefone},       {"Fax", &CBS::setFax},           {"Email", &CBS::setEmail},
        {"NIPC", nullptr},                     {"NatJuridica", &CBS::setNaturezaJuridica},
        {"ActividadePrincipal", &CBS::setActividadePrincipal},
    };
    const auto coluna = [&](const QString& nome) {
        if (!emp.hasField(nome))
            throw CBSDbError(QStringLiteral("Coluna inexistente: empresa.") + nome);
        return emp.field(nome);
    };
    for (const Campo& c : campos) {
        const QString nome = QLatin1String(c.coluna);
        Guarda(nome, [&] {
            if (c.set) {
                const db::Field f = coluna(nome);
                if (!f.isNull())
                    (this->*c.set)(f.toString());
                return;
            }
            // The tax number column is a setting: only its two known values
            // name a column.
            const QVariant usa = GetConfiguraValue(QStringLiteral("UsaNifNipc"));
            if (!usa.isValid())
                throw CBSDbError(QStringLiteral("UsaNifNipc não foi lido"));
            const QString escolha = usa.toString().trimmed();
            QString nomeColuna;
            if (escolha.compare(QLatin1String("NIF"), Qt::CaseInsensitive) == 0)
                nomeColuna = QStringLiteral("Nif");
            else if (escolha.compare(QLatin1String("NIPC"), Qt::CaseInsensitive) == 0)
                nomeColuna = QStringLiteral("Nipc");
            else
                throw CBSDbError(QStringLiteral("UsaNifNipc sem valor válido (NIF ou NIPC): ") + usa.toString());
            const db::Field f = coluna(nomeColuna);
            if (!f.isNull())
                setNIPC(f.toString());
        });
    }
    const auto conta = [&](const QString& passo, const QString& condicao, const QString& regiao,
                           void (CBS::*set)(const qint16&)) {
        Guarda(passo, [&] {
            const QVariant v = valor(empresa(),
                                     QStringLiteral("SELECT COUNT(NumRegisto) AS conta FROM EstabDir WHERE Regiao ")
                                         + condicao + QStringLiteral(" ?"),
                                     QStringLiteral("conta"), {regiao});
            if (!v.isNull())
                (this->*set)(qint16(qMin<qint64>(v.toLongLong(), 32767)));
        });
    };
    conta(QStringLiteral("NumEstabContinente"), QStringLiteral("="), QStringLiteral("00"), &CBS::setNumEstabContinente);
    conta(QStringLiteral("NumEstabAcores"), QStringLiteral(">="), QStringLiteral("02"), &CBS::setNumEstabAcores);
    conta(QStringLiteral("NumEstabMadeira"), QStringLiteral("="), QStringLiteral("01"), &CBS::setNumEstabMadeira);
}

void CBS::Processa(db::Connection& connEmpresa, db::Connection& connConfig, const QString& ano, qint16 pagina) noexcept
{
    try {
        BusyCursor busy;
        m_processou = false;
        m_erros = CBSErros();
        m_connEmpresa = &connEmpresa;
        m_connConfig = &connConfig;
        m_connConfigPropria.reset();
        m_periodos = std::make_shared<CCBSPerTrabSemanal>();
        m_ano = ano;
        esqueceLeiturasDoAno();
        CopiasScope copias(*this);

        Guarda(QStringLiteral("ConfiguraBalancoSocial"), [&] { lerConfiguracao(); });
        Guarda(QStringLiteral("Empregados"), [&] { prescan(); });

        db::Recordset emp;
        bool vazia = false;
        Guarda(QStringLiteral("Empresa"), [&] {
            emp = abre(empresa(), QStringLiteral("SELECT * FROM Empresa ORDER BY NumRegisto LIMIT 1"));
            vazia = emp.eof();
        });
        if (vazia)
            return;

        Guarda(QStringLiteral("CriaItens"), [&] { CriaItens(); });
        ValorMaisElevado = Currency();
        ValorMaisBaixo = Currency(qint64(9999999999));
        Guarda(QStringLiteral("NumMeses"), [&] {
            // The year's distinct months, found by stepping from month to
            // month through the year-month index rather than reading every
            // movement of the year.
            const QVariant v = valor(empresa(),
                                     QStringLiteral("WITH RECURSIVE meses(Mes) AS ("
                                                    "SELECT MIN(Mes) FROM MovRec WHERE Ano = ? UNION ALL "
                                                    "SELECT (SELECT MIN(n.Mes) FROM MovRec n WHERE n.Ano = ? AND n.Mes > meses.Mes) "
                                                    "FROM meses WHERE meses.Mes IS NOT NULL) "
                                                    "SELECT COUNT(Mes) AS Conta FROM meses"),
                                     QStringLiteral("Conta"), {m_ano, m_ano});
            if (!v.isNull())
                m_numMeses = qint16(v.toInt());
        });

        if (pagina == 1 && emp.isOpen() && !emp.eof())
            lerCabecalho(emp);
        if (pagina >= 1 && pagina <= 10) {
            const Passo& passo = m_passos[std::size_t(pagina - 1)];
            if (passo)
                Guarda(QStringLiteral("ProcessaValores") + QString::number(pagina), [&] { passo(*this, m_ano); });
        }
        m_processou = true;
    } catch (...) {
        registaErro(QStringLiteral("Processa"), QStringLiteral("falha inesperada"));
    }
}

QString CBS::copiaLegivel(const QString& tabela)
{
    db::Connection& c = empresa();
    const QString nome = TempHistTable(c.dialect(), tabela);
    if (nome.isEmpty())
        throw CBSError(QStringLiteral("Tabela sem cópia legível: ") + tabela);
    // One failure per run: later employees are skipped without a new attempt.
    if (m_copiasFalhadas.contains(nome))
        throw CBSError(m_copiasFalhadas.value(nome));
    if (m_copias.contains(nome))
        return nome;

    const Janela j = janela();
    const auto falha = [&](const db::DbError& e) {
        // The number only: a message may quote a deciphered value.
        const QString texto = QStringLiteral("cópia legível de %1 não foi feita (erro %2)").arg(tabela).arg(e.number);
        m_copiasFalhadas.insert(nome, texto);
        return CBSDbError(texto);
    };
    if (c.engine() == db::Engine::SQLite && !c.execute(QStringLiteral("PRAGMA temp_store = MEMORY")))
        throw falha(c.lastError());
    if (!CreateTempHist(c, tabela))
        throw falha(c.lastError());
    // Dropped with the others when the run ends: the pass may still be
    // reading the connection, and SQLite drops no table under a reader.
    m_copias.insert(nome, tabela);
    db::Filter doAno;
    doAno.where(QStringLiteral("Data"), db::Filter::Op::GreaterOrEqual, j.inicioTexto)
        .where(QStringLiteral("Data"), db::Filter::Op::LessOrEqual, j.fimTexto);
    db::DbError e;
    if (!CopyEncryptedHist(c, c, tabela, 0, QString(), doAno, &e))
        throw falha(e);
    return nome;
}

void CBS::largaCopias() noexcept
{
    try {
        if (m_connEmpresa && m_connEmpresa->isOpen()) {
            for (const QString& tabela : std::as_const(m_copias))
                DropTempTable(*m_connEmpresa, tabela);
        }
    } catch (...) {
    }
    m_copias.clear();
    m_copiasFalhadas.clear();
    m_linhasAno.clear();
}
