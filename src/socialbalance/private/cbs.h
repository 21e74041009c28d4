#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/cctotalizador.h"
#include "payroll/results/result_fields.h"
#include "platform/db/connection.h"
#include "socialbalance/private/cbs_error.h"
#include "socialbalance/private/cellstore.h"
#include "socialbalance/private/configurabalancosocial.h"
#include "socialbalance/private/periodocontrato.h"

#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The database failures of one run: how many, and the first one's text. A
// caller fills no cell from a run that has any.
struct CBSErros {
    qint32 numero = 0;
    QString primeiro;
    bool vazio() const { return numero == 0; }
};

// The computation object of the private social balance of one company and
// year: Processa prepares the configuration, the absence flags and the cell
// store and runs the pass of one questionnaire page; the page windows then
// read the cells. No exception leaves it: a step that fails is skipped, and a
// database failure is also recorded in ErrosProcessa.
class CBS
{
public:
    // A page pass: the object and the year.
    using Passo = std::function<void(CBS&, const QString& ano)>;
    // The holiday entitlement of an employee for a year, in days; nullopt,
    // with the reason in erro, when it cannot be worked out.
    using DireitoFerias = std::function<std::optional<Currency>(db::Connection& connEmpresa, const QString& empregado,
                                                                const QString& ano, QString* erro)>;

    CBS();
    ~CBS();
    CBS(const CBS&) = delete;
    CBS& operator=(const CBS&) = delete;

    bool Processou() const { return m_processou; }
    const CBSErros& ErrosProcessa() const { return m_erros; }

    std::shared_ptr<CCBSItems> clsItems() const { return m_items; }
    void setClsItems(std::shared_ptr<CCBSItems> items) { m_items = std::move(items); }

    // Header values of page 1 and the financial figures the callers keep.
    RESULT_FIELD(Currency, ResultadoLiqExerc, {})
    RESULT_FIELD(Currency, ImpostossobreRendimento, {})
    RESULT_FIELD(Currency, CustosPerdasFinanc, {})
    RESULT_FIELD(Currency, ProvisoesExerc, {})
    RESULT_FIELD(Currency, AmortizacoesExerc, {})
    RESULT_FIELD(Currency, CustoscomoPessoal, {})
    RESULT_FIELD(QString, NaturezaJuridica, {})
    RESULT_FIELD(Currency, NumPessMedioAno, {})
    RESULT_FIELD(qint16, NumEstabMadeira, 0)
    RESULT_FIELD(qint16, NumEstabAcores, 0)
    RESULT_FIELD(qint16, NumEstabContinente, 0)
    RESULT_FIELD(QString, ActividadePrincipal, {})
    RESULT_FIELD(QString, NIPC, {})
    RESULT_FIELD(QString, Email, {})
    RESULT_FIELD(QString, Fax, {})
    RESULT_FIELD(QString, Concelho, {})
    RESULT_FIELD(QString, Telefone, {})
    RESULT_FIELD(QString, Distrito, {})
    RESULT_FIELD(QString, CodPostal, {})
    RESULT_FIELD(QString, Localidade, {})
    RESULT_FIELD(QString, Morada, {})
    RESULT_FIELD(QString, Nome, {})

public:
    // Pages 1 to 10 run their pass after the preparation; any other page
    // only prepares. The connections stay with the object after the run.
    void Processa(db::Connection& connEmpresa, db::Connection& connConfig, const QString& ano, qint16 pagina) noexcept;

    // The value of one side ("H", "M" or "T", any case) of the column at a
    // position of an item; empty for an unknown key or side, and for a
    // position outside the item (ok false then).
    CellValue GetValor(const QString& chave, qint16 coluna, const QString& lado, bool* ok = nullptr) const noexcept;
    // The codes behind it; "T" gives the men's codes, then the women's.
    CellValue GetLista(const QString& chave, qint16 coluna, const QString& lado, bool* ok = nullptr) const noexcept;
    Currency GetNivelEtarioMedio() const noexcept;
    // A month 1 to 12 of the page-1 pass; 0 or "" with ok false before that
    // pass or outside the months.
    qint16 GetNumEmpregadosMeses(qint16 mes, bool* ok = nullptr) const noexcept;
    QString GetListaEmpregadosMeses(qint16 mes, bool* ok = nullptr) const noexcept;
    std::shared_ptr<CCBSPerTrabSemanal> clsPeriodosHorasSem() const { return m_periodos; }
    // Maximum hours the staff could work in the year (item 1.17.3); a failure
    // is recorded in ErrosProcessa and gives 0 with ok false.
    Currency GetPotencialMaximoAnual(bool* ok = nullptr) noexcept;

    // The pass of a page 1 to 10 (the built-in one unless replaced).
    void SetPasso(qint16 pagina, Passo passo);
    // Where the holiday entitlement comes from.
    void SetDireitoFerias(DireitoFerias direito) { m_direitoFerias = std::move(direito); }

    // ---- Used by the page passes ----

    // Runs one statement of a run: a failure is skipped, a database failure
    // also recorded under the step's name.
    template <typename F>
    void Guarda(const QString& passo, F&& statement) noexcept
    {
        try {
            statement();
        } catch (const CBSDbError& e) {
            registaErro(passo, e.text());
        } catch (...) {
        }
    }
    void registaErro(const QString& passo, const QString& texto) noexcept;

    void CriaItens();
    void CriaItem(const QString& chave);
    // The sex code: "M" the men's side, any other text the women's; a Null
    // code fails. emp, when given, is positioned on the employee (Codigo).
    void ContaCampo(const QString& chaveColuna, const QVariant& sexo, const QString& chaveItem, const db::Recordset* emp);
    void ContaItem(const QVariant& sexo, const QString& chaveItem, const db::Recordset* emp);
    void SomaValorColuna(const QVariant& sexo, const QString& chaveItem, const CellValue& valor, qint16 coluna,
                         const db::Recordset* emp);
    void SomaValorCampo(const QVariant& sexo, const QString& chaveColuna, const QString& chaveItem,
                        const CellValue& valor, qint16 ignorado, const db::Recordset* emp);

    qint16 CalculaIdade(const db::Recordset& emp) const noexcept;
    qint16 CalculaAntiguidade(const db::Recordset& emp) const;
    bool TemSaidaAno(const db::Recordset& emp, qint16 tipo);
    bool TemPromocaoAno(const db::Recordset& emp, const QString& tipo);

    void ContaAcidentesTrabalho(const db::Recordset& emp);
    void ContaIncapacidades(const db::Recordset& emp);
    void ContaDoencasProfissionais(const db::Recordset& emp);
    void ContaActividadesMedicina(const db::Recordset& emp);
    void ContaAccoesFormacao();
    qint16 ContaFormacaoEmpregado(const db::Recordset& emp, qint16 tipo);
    Currency SomaHorasFormacao(const db::Recordset& emp, qint16 tipo);

    // The year-boundary absence tests of the prescan.
    bool AusenteInicioAno(const QString& empregado);
    bool AusenteFimAno(const QString& empregado);

    // State that Processa sets for the passes.
    const QString& Ano() const { return m_ano; }
    const ConfiguraBalancoSocial& Configuracao() const { return m_config; }
    qint16 NumMeses() const { return m_numMeses; }
    std::shared_ptr<CCTotalizador> clsFaltasInicioFim() const { return m_faltasInicioFim; }
    db::Connection* connEmpresa() const { return m_connEmpresa; }
    db::Connection* connConfig() const { return m_connConfig; }
    Currency ValorMaisElevado;
    Currency ValorMaisBaixo;

    // Working values of the passes that the queries read.
    QList<qint16> NumEmpregadosMes;    // months 1 to 12 at indexes 0 to 11
    QStringList ListaEmpregadosMes;
    qint16 NumPessoasIdades = 0;
    qint32 SomaIdades = 0;

private:
    // Readable copies live from the first statement of a run that needs one
    // to the end of the run; a count called outside a run drops its copy
    // itself.
    class CopiasScope
    {
    public:
        explicit CopiasScope(CBS& cbs) : m_cbs(cbs), m_owner(!cbs.m_copiasActivas) { cbs.m_copiasActivas = true; }
        ~CopiasScope()
        {
            if (m_owner) {
                m_cbs.largaCopias();
                m_cbs.m_copiasActivas = false;
            }
        }
        CopiasScope(const CopiasScope&) = delete;
        CopiasScope& operator=(const CopiasScope&) = delete;

    private:
        CBS& m_cbs;
        bool m_owner;
    };

    db::Recordset abre(db::Connection& c, const QString& sql, const QVariantList& params = {}) const;
    QVariant valor(db::Connection& c, const QString& sql, const QString& campo, const QVariantList& params = {}) const;
    db::Connection& empresa() const;
    QString codigoEmpregado(const db::Recordset& emp) const;
    struct Janela {
        QDate inicio;
        QDate fim;
        QString inicioTexto;
        QString fimTexto;
    };
    Janela janela() const;
    QString porCodigo(const QString& coluna) const;

    void lerConfiguracao();
    void prescan();
    void lerCabecalho(const db::Recordset& empresa);
    static const std::array<Passo, 10>& passosBase();

    // The column of an item by position (an error outside the item) or by
    // key; none for an unknown item or key.
    std::shared_ptr<CBSCampo> campo(const QString& chaveItem, qint16 posicao) const;
    std::shared_ptr<CBSCampo> campoPorChave(const QString& chaveItem, const QString& chaveColuna) const;
    // campo for the queries: none, with ok false, for a position outside the item.
    std::shared_ptr<CBSCampo> celulaConsultada(const QString& chave, qint16 coluna, bool* ok) const noexcept;
    // Rows of one of the year's statements, read once per run for every
    // employee (the statement's first column) and kept by employee in the
    // order the statement gives, without that column; dropped with the
    // readable copies.
    using LinhaLida = QList<db::Field>;
    const QList<LinhaLida>& linhasDoAno(const QString& sql, const QVariantList& params, const QString& empregado);
    QHash<QString, QHash<QString, QList<LinhaLida>>> m_linhasAno;
    // The rows of the employee's year in a readable copy, in date order.
    const QList<LinhaLida>& linhasDaCopia(const QString& tabela, const QString& colunas, const db::Recordset& emp);
    const QList<LinhaLida>& formacaoDoAno(const db::Recordset& emp);
    void somaMulheres(const QString& chaveItem, const CellValue& valor);
    // SomaValorColuna on a cell already found.
    void somaNaCelula(CBSCampo& cel, const QVariant& sexo, const CellValue& valor, const db::Recordset* emp);
    void acrescentaLista(CBSCampo& c, bool homem, const db::Recordset* emp) const;
    static bool ladoHomens(const QVariant& sexo);

    // The readable copy of a protected history table for the run's year, made
    // once on the company connection; its name in statements.
    QString copiaLegivel(const QString& tabela);
    void largaCopias() noexcept;

    bool m_processou = false;
    CBSErros m_erros;
    std::shared_ptr<CCBSItems> m_items;
    std::shared_ptr<CCBSPerTrabSemanal> m_periodos;
    std::shared_ptr<CCTotalizador> m_faltasInicioFim;
    ConfiguraBalancoSocial m_config;
    QString m_ano;
    qint16 m_numMeses = 0;
    db::Connection* m_connEmpresa = nullptr;
    db::Connection* m_connConfig = nullptr;
    std::unique_ptr<db::Connection> m_connConfigPropria;
    std::array<Passo, 10> m_passos;
    DireitoFerias m_direitoFerias;

    QHash<QString, QString> m_copias;          // copies of this run: their table
    QHash<QString, QString> m_copiasFalhadas;  // table: the failure's text
    bool m_copiasActivas = false;

    // ---- The pass frame and the passes of pages 1 to 5 ----
public:
    // Whether the employee counts at a year boundary, "JAN" or "DEZ": false
    // only when the absence register flags him there.
    bool ContaEmpregadoInicioFimAno(const QString& empregado, const QString& periodo) const;
    // Whether the employee has saved payroll results in the month of the year.
    bool TemProcessamentoMes(const QString& empregado, qint16 mes, const QString& ano);

    // The employee's position at 31 December of Ano from the histories; an
    // output whose query failed keeps what it had (the failure is recorded).
    void GetHistoricoFimAno(const db::Recordset& rs, QString& DataSaida, QString& TipoContrato, QString& TipoHabilit,
                            QString& Situacao, QString& DataIniSituacao, QString& DataFimContrato,
                            PeriodosContrato& Periodos);
    // Adds to a cell the share of the year's months in which the employee was
    // under the contract type and had not left.
    void SomaMesesContratoCelula(const db::Recordset& rs, const QString& tipoContrato, const QString& coluna,
                                 const QVariant& sexo, const QString& chave);

    // The pass of one page (1 to 4): pages 1-2, 3, 4 and 5 of the questionnaire.
    void ProcessaValores1(const QString& ano);
    void ProcessaValores2(const QString& ano);
    void ProcessaValores3(const QString& ano);
    void ProcessaValores4(const QString& ano);

    bool ClassificaQuadro1_1(const db::Recordset& rs);
    bool ClassificaQuadro1_5(const db::Recordset& rs);
    bool ClassificaQuadro1_10(const db::Recordset& rs);
    bool ClassificaQuadro1_15(const db::Recordset& rs);

    // Months 1 to 12 of the current employee at indexes 0 to 11.
    std::array<bool, 12> ProcessadoMes{};
    qint16 DescansoObrigatorio = 0;
    qint16 DescansoComplementar = 0;

    // How a pass walks the employees.
    struct Percurso {
        QString nome{};               // the pass, for the error record
        bool porta = true;            // skip whole an employee flagged absent at the end of the year
        bool numHorasDia = false;     // the employee query also reads NumHorasDia
        bool testaMeses = true;       // months by TemProcessamentoMes; else no month step and every employee classified
        // Month work of a month with results; none: the month's head count.
        std::function<void(const db::Recordset& emp, qint16 mes)> trabalhoMes{};
        // Classification of an employee with results in some month.
        std::function<void(const db::Recordset& emp)> classifica{};
        // With porta: an employee flagged absent at the end of the year is
        // still classified, without moving the progress window.
        bool classificaAusentes = false;
    };
    void PercorreEmpregados(const Percurso& percurso);

    // ---- The passes of pages 6 to 11 ----

    // Page forms 5 to 10: pages 6, 7, 8, 9, 10 and 11 of the questionnaire.
    void ProcessaValores5(const QString& ano);
    void ProcessaValores6(const QString& ano);
    void ProcessaValores7(const QString& ano);
    void ProcessaValores8(const QString& ano);
    void ProcessaValores9(const QString& ano);
    void ProcessaValores10(const QString& ano);

    qint16 ClassificaQuadro1_17_2(const db::Recordset& rs);
    // The employee's base pay of the month less the employee's deductions on it.
    Currency GetRemuneracaoBaseMes(const QString& codigo, qint16 mes, const QString& ano);
    bool ProcessaAcidentesIncapacidades(const db::Recordset& rs);
    bool ProcessaDoencasMedicina(const db::Recordset& rs);
    bool ClassificaQuadro4_2(const db::Recordset& rs);

    // One absence of an employee: absence lines of one social balance type
    // that follow each other day after day.
    struct OcorrenciaFalta {
        QString TipoBS;
        QDate Inicio;
        QDate Fim;
        Currency HorasFalta;
        qint16 FaltaPaga = 0;
    };

private:
    // What the boundary tests and the monthly test read once per run.
    struct LimitesAno {
        QString ano;
        QSet<QString> inicio, dezembro, novembro;  // employees with such an absence line
    };
    const LimitesAno& limitesAno();
    static QString chaveEmpregado(const QString& codigo);
    // chaveEmpregado over a read in which an employee's rows come together:
    // the key is made again only when the code changes.
    class ChavesEmpregado
    {
    public:
        const QString& operator()(const QString& codigo)
        {
            m_mudou = !m_feita || codigo != m_codigo;
            if (m_mudou) {
                m_codigo = codigo;
                m_chave = chaveEmpregado(codigo);
                m_feita = true;
            }
            return m_chave;
        }
        // Whether the last code differed from the one before it.
        bool mudou() const { return m_mudou; }

    private:
        bool m_feita = false;
        bool m_mudou = true;
        QString m_codigo;
        QString m_chave;
    };
    std::optional<LimitesAno> m_limites;
    std::optional<std::pair<QString, QHash<QString, quint16>>> m_mesesProcessados;  // year: months by employee
    std::optional<std::pair<QString, quint16>> m_mesesUltimo;  // the last code asked for, and his months

    // Adds an amount to the column of a cell by its key, with the code.
    void somaCelula(const QString& chaveColuna, const QVariant& sexo, const QString& chaveItem, double valor,
                    const db::Recordset* emp);
    // The common employee query of the passes.
    db::Recordset empregadosDoBalanco(bool numHorasDia);

    // Saved remuneration lines of the run's year, read once per run and kept
    // by employee and month, in no particular order.
    struct LinhaRemuneracao {
        QString remuneracao;
        bool temRemuneracao = false;
        std::optional<qint32> trataRemune;
        std::optional<Currency> valor;
        std::optional<std::pair<qint64, qint64>> movimento;  // NumeroMov and IndiceMov; none when either is Null
    };
    using LinhasMes = std::array<QList<LinhaRemuneracao>, 12>;
    // soComCodigo: only the lines with a code, with their code and amount
    // (enough for a pass that follows the codes' links alone).
    const LinhasMes* linhasRemuneracao(const QString& empregado, bool soComCodigo = false);
    // GetRemuneracaoBaseMes on the employee's lines already found (by his key).
    Currency remuneracaoBaseMes(const LinhasMes& linhas, const QString& chave, qint16 mes);
    // What one pass of pages 8 and 11 reads of the year, once per run.
    struct CustosAno;
    std::shared_ptr<CustosAno> m_custos;
    CustosAno& custosAno();
    // The (accumulator, remuneration code) pairs of the link table.
    QSet<QPair<QString, QString>> ligacoesAcumuladores();
    // The year-end histories of every employee, each read once per run on
    // first use and kept by employee in the order the single query gives.
    struct HistoricosFimAno;
    std::shared_ptr<HistoricosFimAno> m_historicos;
    HistoricosFimAno& historicosFimAno();
    // The year's exits (employee, type) and career steps (employee, type),
    // read once per run.
    std::optional<std::pair<QDate, QSet<QPair<QString, int>>>> m_saidasAno;
    std::optional<std::pair<QString, QSet<QPair<QString, QString>>>> m_promocoesAno;
    // Each employee's first record of each contract type and first exit, of
    // any date, read once per run.
    std::optional<QHash<QPair<QString, QString>, QVariant>> m_primeirosContratos;
    std::optional<QHash<QString, QVariant>> m_primeirasSaidas;
    void esqueceLeiturasDoAno();
};
