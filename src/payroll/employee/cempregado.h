#pragma once

#include "common/numbers/currency.h"
#include "payroll/engine/worktables.h"
#include "platform/db/connection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CCDescontos;
class CCRemuneracoes;

// One fixed retention of the month for a deduction group: a percentage
// (Dinamico 1) or an amount.
struct RetencaoFixa {
    qint16 EmUso = 0;
    qint32 GrupoDesconto = 0;
    QString Desconto;
    Currency Incidencia;
    Currency Taxa;
    Currency Valor;
    qint16 Dinamico = 0;
    // Set once a remuneration line has carried the retention.
    qint16 Aplicada = 0;
};

// What restricts the deduction values of a treatment to some of the
// employee's remuneration rows; -1 and blank restrict nothing.
struct FiltroDescontos {
    QString CodRemuneracao;
    QString TipoRem;
    qint16 TipoGratificacaoCGA = -1;
    qint16 TrataAutonomo = -1;
    qint32 AutonomosTrataRemOrigem = -1;
    qint16 AutonomosJuntaAutonomos = -1;
    bool SoParaIncidenciaIRS = false;
    bool UsaPercPassada = false;
    // Codes each followed by ";".
    QString ListaRemuneConta;
};

// A step of a load that failed on the database, with its error.
struct PassoFalhado {
    QString Passo;
    QString Erro;
};

// One employee of the session's working month, as reports and the formula
// calculator ask about it. Its loaders write the work tables of its run
// (the engines of the same run read and overwrite the same tables), and its
// queries go through the run's connections given to SetConnections, so a
// run working on copies is seen whole.
class CEmpregado {
public:
    explicit CEmpregado(std::shared_ptr<WorkTables> run = WorkTables::current());
    ~CEmpregado();

    // Borrowed: the record never opens nor closes them.
    void SetConnections(db::Connection& connEmpresa, db::Connection& connConfig);

    // Loads the employee for the working month: base data, working days,
    // retentions carried forward, fixed remunerations and fixed deductions.
    void SetEmpregado(const QString& empregado, const QString& tipoRemune, const QString& anoTabelaIRS);

    // The employee tables the queries read. Only a table the company's
    // catalogue holds with the columns the record reads is taken (today the
    // stored tables); anything else is refused and the name stays.
    bool setTabelaEmpregados(const QString& nome);
    bool setTabelaEmpregadoRemuneracoes(const QString& nome);
    bool setTabelaEmpregadoDescontos(const QString& nome);
    bool setTabelaEmpregadoRetencoes(const QString& nome);
    const QString& TabelaEmpregados() const { return m_TabelaEmpregados; }
    const QString& TabelaEmpregadoRemuneracoes() const { return m_TabelaEmpregadoRemuneracoes; }
    const QString& TabelaEmpregadoDescontos() const { return m_TabelaEmpregadoDescontos; }
    const QString& TabelaEmpregadoRetencoes() const { return m_TabelaEmpregadoRetencoes; }

    // True when the employee does not exist (after a message when ShowMsg).
    bool GetInputsBaseEmpregado(bool ShowMsg);

    const QString& AnoTabelaIRS() const { return m_AnoTabelaIRS; }
    Currency ValSubsRefeicao() const { return m_ValSubsRefeicao; }
    const QString& DataDemissao() const { return m_DataDemissao; }
    const QString& SituacaoEmpregado() const { return m_SituacaoEmpregado; }
    Currency NumDiasUteisMes() const { return m_NumDiasUteisMes; }
    const QString& Empregado() const { return m_Empregado; }
    const QString& TipoRemune() const { return m_TipoRemune; }

    Currency GetNumDiasTrabalhoMensal() const { return m_NumDiasTrabalhoMensal; }
    Currency GetNumHorasTrabalhoSemanal() const { return m_NumHorasSemanais; }
    Currency GetNumHorasTrabalhoDia() const { return m_NumHorasDia; }
    Currency GetNumPagamentosMensais() const { return m_NumPagamentosMensais; }
    Currency GetPerRemuneComplementar() const { return m_PerRemuneComplementar; }

    // Base data read from the employee file.
    const QString& TabelaIRS() const { return m_TabelaIRS; }
    const QString& TipoMapaIRS() const { return m_TipoMapaIRS; }
    const QString& EstadoCivil() const { return m_EstadoCivil; }
    const QString& TitulRendim() const { return m_TitulRendim; }
    qint32 NumeroDepend() const { return m_NumeroDepend; }
    Currency MediaRendimentosAnuais() const { return m_MediaRendimentosAnuais; }
    const QString& RegimeFPub() const { return m_RegimeFPub; }
    const QString& GrupoPessoal() const { return m_GrupoPessoal; }
    const QString& Carreira() const { return m_Carreira; }
    const QString& CategProfis() const { return m_CategProfis; }
    bool FPRemUnica() const { return m_FPRemUnica; }
    qint16 STIRSMes_AplicaVE() const { return m_STIRSMes_AplicaVE; }
    qint16 STIRSMes_AplicaSF() const { return m_STIRSMes_AplicaSF; }
    qint16 STIRSMes_AplicaSN() const { return m_STIRSMes_AplicaSN; }
    qint16 STIRSMes_AplicaVEFicha() const { return m_STIRSMes_AplicaVEFicha; }
    qint16 STIRSMes_AplicaSFFicha() const { return m_STIRSMes_AplicaSFFicha; }
    qint16 STIRSMes_AplicaSNFicha() const { return m_STIRSMes_AplicaSNFicha; }
    Currency STIRSMes_TxCadastroVE() const { return m_STIRSMes_TxCadastroVE; }
    Currency STIRSMes_TxCadastroSF() const { return m_STIRSMes_TxCadastroSF; }
    Currency STIRSMes_TxCadastroSN() const { return m_STIRSMes_TxCadastroSN; }
    qint16 STIRSMes_Tabela() const { return m_STIRSMes_Tabela; }
    bool TemRegimeSegSoc() const { return m_TemRegimeSegSoc; }
    Currency TaxaSegSocEmpregado() const { return m_TaxaSegSocEmpregado; }
    Currency TaxaSegSocEmpresa() const { return m_TaxaSegSocEmpresa; }

    // --- pay rates ---
    // Sum of the salary lines of a treatment, -1 for all.
    Currency GetValoresRemuneracoesEmpregado(qint32 TipoRemun) const;
    Currency GetTotalRemuneracoes() const { return GetValoresRemuneracoesEmpregado(-1); }
    Currency GetTotalRemuneracoesBase() const { return GetValoresRemuneracoesEmpregado(0); }
    // Sujeito 1 the employee's side, any other the employer's.
    Currency GetTotalDescontosFixosEmpregado(qint32 Sujeito) const;
    Currency GetNumHorasTrabalhoMensal() const;
    Currency GetRemuneracaoDia(std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetRemuneracaoSemanal(std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetRemuneracaoHora(std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetRemuneracaoMinuto(std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetDescontosFixosDia(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetDescontosFixosSemanal(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetDescontosFixosHora(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia = std::nullopt);
    Currency GetDescontosFixosMinuto(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia = std::nullopt);

    // --- public-sector pay scale ---
    Currency GetIndice100() const { return Currency(m_Indice); }
    Currency GetNivelRem() const { return Currency(m_NivelRem); }
    Currency GetValorIndice100();
    // Empty when the configuration database cannot be read.
    QVariant GetValorFPRemUnica(qint32 Nivel);
    Currency GetVencimentoFPub();

    // --- rest days ---
    // True when the date is the employee's weekly rest day or a holiday at
    // the employee's establishment. The flags are only ever set to true.
    // Throws std::invalid_argument for a text that is no date and
    // std::runtime_error when a read fails; false when no connection opens.
    bool CheckDescansoFeriados(const QString& strData, bool* EmptyFields = nullptr, bool* ByRefDescanso = nullptr);

    // --- withholding table and rate ---
    // The household's disability code "1" to "5"; empty without a row.
    QString CheckDeficientesEmpregado();
    // Dependants, those with an incapacity weighted, and the disabled ones.
    void GetDependentesCount(qint16& intTodosRef, qint16& intDeficientesRef);
    // The withholding table code ("1" to "15") by the framing rules; what
    // the caller leaves out comes from the employee's file.
    QString EnquadraTabIRS(std::optional<QString> strPensionista = std::nullopt,
                           std::optional<qint16> intOptaTabelaIRSPens = std::nullopt,
                           std::optional<QString> strEstadoCivil = std::nullopt,
                           std::optional<QString> strDeficientes = std::nullopt,
                           std::optional<QString> strTitulRendim = std::nullopt,
                           std::optional<qint16> intUsaTabIRSFP = std::nullopt, QString* TabelaReporte = nullptr,
                           qint16* ByRefTabelaSTIRS = nullptr);
    QString GetTabelaIRSFicha();
    // The rate of a withholding table for an income. A code that names no
    // rate column gives 0 with the reason in erro (and among the failures).
    Currency GetTaxaIRS(const QString& Ano, qint32 Sujeito, std::optional<Currency> Incidencia = std::nullopt,
                        std::optional<QString> Tabela = std::nullopt, std::optional<QString> TipoRemune = std::nullopt,
                        QString* erro = nullptr);
    Currency TaxaIRSEmpregado() const { return m_TaxaIRSEmpregado; }
    Currency TaxaIRSEmpresa() const { return m_TaxaIRSEmpresa; }

    // --- fixed retentions ---
    // 1 found (outputs set), -1 not.
    qint32 GetRetencaoFixa(qint32 TipoDesconto, qint32 Sujeito, Currency& Taxa, Currency& Valor,
                           Currency* Incidencia = nullptr, qint16* Dinamico = nullptr) const;
    // The deductions of a treatment as the employee's file values them.
    Currency GetValoresTrataDescontoCadastro(qint32 TipoDesconto, qint32 Sujeito, Currency& Incidencia,
                                             Currency& Taxa, Currency& ValorDesconto);
    const std::vector<RetencaoFixa>& RetencoesEmpregado() const { return m_RetencoesEmpregado; }
    const std::vector<RetencaoFixa>& RetencoesEmpresa() const { return m_RetencoesEmpresa; }

    // --- deduction values per remuneration code ---
    // 1 computed, 0 when the rows cannot be read (the outputs untouched).
    // DescontoFixado is set when a line was examined.
    qint32 GetValoresTrataDescontoRemuneracoes(qint32 TipoDesconto, qint32 Sujeito, Currency& Incidencia,
                                               Currency& Taxa, Currency& ValorDesconto,
                                               bool* DescontoFixado = nullptr, const FiltroDescontos& filtro = {});

    // --- deductions by treatment and remuneration lines ---
    bool LoadDescontosResumo(const QString& TipoRemune);
    bool LoadDescontosDiscriminados(const QString& TipoRem);
    const std::shared_ptr<CCRemuneracoes>& clsRemuneracoes() const { return m_clsRemuneracoes; }
    const std::shared_ptr<CCDescontos>& clsDescontos() const { return m_clsDescontos; }

    WorkTables& Tabelas() const { return *m_run; }
    // Whether the last load or base read failed on the database.
    bool houveFalha() const { return m_falha; }
    // The steps of the last load that failed; a report refuses when any did.
    const QList<PassoFalhado>& PassosFalhados() const { return m_passosFalhados; }

protected:
    void ResetEmpregado();
    void CalcNumDiasUteisMes();
    void LoadRemuneracoesFixas();
    void LoadDescontosFixos();
    Currency SomaRemuneracoesTrata(const QString& lista) const;
    void LoadRetencoesFixas();
    qint32 LoadTrataDescontosResumo(const QString& TipoRemune);
    void CalcSobretaxaIRS();
    void AplicaLimitesPenhora();
    void LoadRemuneracoesDescontos(const QString& TipoRemune);
    qint32 FindRetencaoFixa(qint32 TrataDesconto, qint32 Sujeito) const;

private:
    // One row of the employee's remunerations with a linked deduction and
    // its other deduction, as the deduction values read them.
    struct LinhaRemunDesconto;
    struct Carga;
    friend struct Carga;
    const std::vector<LinhaRemunDesconto>* linhasRemunDescontos();
    // The rounding rule of a deduction treatment for the working month, with
    // the employee's own for income tax unless semEmpregado.
    void regraArred(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, bool semEmpregado = false);
    struct LinhaResumo;
    void AddTrataDescontoResumo(const LinhaResumo& r, const QString& TipoRemune, qsizetype& usadas);
    Currency porDia(Currency mensal);
    Currency porSemana(std::optional<Currency> base, const std::function<Currency()>& diaria);
    Currency porHora(Currency mensal, bool corta);

private:
    // The company (or configuration) connection of the run; nullptr, after
    // the connection error is shown, when none can be had.
    db::Connection* empresa();
    db::Connection* config();
    bool tabelaValida(const QString& nome, const QStringList& colunas);
    bool setTabela(QString& membro, const QString& nome, const QStringList& colunas);
    void falhou(const db::DbError& e);
    void falhou(const QString& erro);
    // The rows of one withholding table of a year and map type, read once.
    struct EscalaoIRS;
    const std::vector<EscalaoIRS>* escaloesIRS(db::Connection& conf, const QString& ano, const QString& mapa,
                                               const QString& tabela);
    // What the configuration says for the record's life (it does not change
    // while a report runs): read on first use, dropped with the connections.
    struct Configuracao;
    Configuracao& fixos();

    std::shared_ptr<WorkTables> m_run;
    db::Connection* m_ConnEmpresa = nullptr;
    db::Connection* m_ConnConfig = nullptr;
    std::unique_ptr<db::Connection> m_empresaPropria;
    std::unique_ptr<db::Connection> m_configPropria;
    bool m_falha = false;
    QString m_passo;
    QList<PassoFalhado> m_passosFalhados;
    int m_cargaNivel = 0;
    std::shared_ptr<const std::vector<LinhaRemunDesconto>> m_linhas;
    bool m_linhasLidas = false;
    QString m_erroLinhas;
    std::unique_ptr<Configuracao> m_fixos;
    // The employee's own income-tax rounding mode, read once per employee.
    std::optional<std::pair<QString, qint32>> m_modoArredIRS;
    std::vector<RetencaoFixa> m_RetencoesEmpregado{1};
    std::vector<RetencaoFixa> m_RetencoesEmpresa{1};
    std::shared_ptr<CCRemuneracoes> m_clsRemuneracoes;
    std::shared_ptr<CCDescontos> m_clsDescontos;

    QString m_TabelaEmpregados;
    QString m_TabelaEmpregadoRemuneracoes;
    QString m_TabelaEmpregadoDescontos;
    QString m_TabelaEmpregadoRetencoes;
    QString m_Empregado;
    QString m_TipoRemune;
    QString m_AnoTabelaIRS;

    QString m_DataDemissao;
    Currency m_NumDiasTrabalhoMensal;
    Currency m_NumHorasSemanais;
    Currency m_NumHorasDia;
    Currency m_NumPagamentosMensais;
    QString m_TabelaIRS;
    QString m_TipoMapaIRS;
    QString m_EstadoCivil;
    QString m_TitulRendim;
    qint32 m_NumeroDepend = 0;
    Currency m_MediaRendimentosAnuais;
    qint32 m_Indice = 0;
    QString m_RegimeFPub;
    QString m_GrupoPessoal;
    QString m_Carreira;
    QString m_CategProfis;
    qint32 m_NivelRem = 0;
    bool m_FPRemUnica = false;
    Currency m_ValSubsRefeicao;
    QString m_SituacaoEmpregado;
    Currency m_PerRemuneComplementar;
    qint16 m_STIRSMes_AplicaVE = 0;
    qint16 m_STIRSMes_AplicaSF = 0;
    qint16 m_STIRSMes_AplicaSN = 0;
    qint16 m_STIRSMes_AplicaVEFicha = 0;
    qint16 m_STIRSMes_AplicaSFFicha = 0;
    qint16 m_STIRSMes_AplicaSNFicha = 0;
    Currency m_STIRSMes_TxCadastroVE;
    Currency m_STIRSMes_TxCadastroSF;
    Currency m_STIRSMes_TxCadastroSN;
    qint16 m_STIRSMes_Tabela = 0;
    bool m_TemRegimeSegSoc = false;
    Currency m_TaxaSegSocEmpregado;
    Currency m_TaxaSegSocEmpresa;
    Currency m_NumDiasUteisMes;
    Currency m_TaxaIRSEmpregado;
    Currency m_TaxaIRSEmpresa;
};
