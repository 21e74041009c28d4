#pragma once

#include "common/numbers/currency.h"
#include "payroll/engine/worktables.h"
#include "payroll/results/ccdescontos.h"
#include "payroll/results/ccdescontosagrupados.h"
#include "payroll/results/ccremuneracoes.h"
#include "payroll/results/cctotalizador.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A fixed withholding of the employee: the row of empregadoretencoes it came
// from, and whether a remuneration line has already applied it.
struct LinhaRetencaoFixa {
    bool Activa = false;
    qint32 TipoDesconto = 0;  // deduction group
    QString Desconto;
    Currency Incidencia;
    Currency Taxa;
    Currency Valor;
    qint16 Dinamico = 0;
    bool Aplicado = false;
};

// What one incidence-base computation is asked for: a deduction treatment on
// one side (1 employee, 0 company) over the employee's lines of the period.
struct PedidoBaseIncid {
    qint32 TrataDesconto = 0;
    qint32 Sujeito = 1;
    // Base of the withholding-rate look-up when TrataAutonomo is set.
    Currency Incidencia;
    QString Remuneracao;  // blank: every remuneration
    bool IRSProporcional = false;
    bool TrataAutonomo = false;
    bool LinhaIRSProporcional = false;
    Currency IncidenciaLinha;
    qint32 NumeroMov = 0;   // 0: every movement
    qint32 IndiceMov = -1;  // -1: every line of the movement
    bool IgnoraFaltasNaoAfectaTaxaIRS = false;
    bool CalculaProporcionais = false;
    bool CheckCampoProcessada = false;
    QString InstSegSocial;
};

// Its answer. RetencaoFixa is left as the caller set it when no line counts.
struct BaseIncid {
    Currency Incidencia;
    Currency Taxa;
    Currency Valor;
    Currency ValorFaltas;
    bool RetencaoFixa = false;
};

// The values the per-unit absence valuation keeps from one line to the next
// within one incidence-base computation.
struct FaltasPorUnidade {
    Currency Guardado;       // the last value stored
    Currency LimiteDiario;   // the scaled per-day limit last computed
};

// One line's inputs to the per-unit absence valuation.
struct LinhaFaltasPorUnidade {
    Currency Faltas;          // absence value of the line
    Currency Quantidade;      // absence quantity
    Currency NumDias;         // absence days
    Currency ValorParcial;    // value of the partly paid absences
    Currency IncidenciaParcial;
    QString Condicoes;
    qint32 TipoVal = 0;
    qint32 TipoQuantidade = 0;
    Currency QuantidadeCadastro;
    Currency DiasTrabalhoMensal;
    Currency LimiteLado;      // the limit of the side computed
    Currency LimiteEmpregado;
};

// The absence value of a line whose value limit is per unit.
Currency ValorFaltasLimitePorUnidade(const LinhaFaltasPorUnidade& l, FaltasPorUnidade& estado);

// The payroll calculation engine: one employee and one period at a time.
// Results stay in the object's collections and in the six work tables of
// its run, which every engine object of that run shares.
class CMovRec {
public:
    // The engine joins the run in progress (or the one given) and empties
    // its work tables.
    explicit CMovRec(std::shared_ptr<WorkTables> run = WorkTables::current());
    ~CMovRec();
    CMovRec(const CMovRec&) = delete;
    CMovRec& operator=(const CMovRec&) = delete;

    void setSTIRS_ValSalMin(Currency v) { m_STIRS_ValSalMin = v; }
    Currency STIRS_ValSalMin() const { return m_STIRS_ValSalMin; }
    void setSTIRS_LimInfRend(Currency v) { m_STIRS_LimInfRend = v; }
    Currency STIRS_LimInfRend() const { return m_STIRS_LimInfRend; }
    void setSTIRS_ParteAbateContaSind(qint16 v) { m_STIRS_ParteAbateContaSind = v; }
    qint16 STIRS_ParteAbateContaSind() const { return m_STIRS_ParteAbateContaSind; }
    void setSTIRS_IncIRS(qint16 v) { m_STIRS_IncIRS = v; }
    qint16 STIRS_IncIRS() const { return m_STIRS_IncIRS; }
    void setSTIRS_IncideTx(qint16 v) { m_STIRS_IncideTx = v; }
    qint16 STIRS_IncideTx() const { return m_STIRS_IncideTx; }
    void setSTIRS_AplicaVE(qint16 v) { m_STIRS_AplicaVE = v; }
    qint16 STIRS_AplicaVE() const { return m_STIRS_AplicaVE; }
    void setSTIRS_AplicaSF(qint16 v) { m_STIRS_AplicaSF = v; }
    qint16 STIRS_AplicaSF() const { return m_STIRS_AplicaSF; }
    void setSTIRS_AplicaSN(qint16 v) { m_STIRS_AplicaSN = v; }
    qint16 STIRS_AplicaSN() const { return m_STIRS_AplicaSN; }
    // Another company's code; its database is opened only when the company
    // is registered and the user may open it.
    void setCodigoEmpresaPorFora(const QString& codigo);
    const QString& CodigoEmpresaPorFora() const { return m_CodigoEmpresaPorFora; }
    void setRetroAplicaSobreTaxa(qint16 v) { m_RetroAplicaSobreTaxa = v; }
    qint16 RetroAplicaSobreTaxa() const { return m_RetroAplicaSobreTaxa; }

    // The run's company and configuration connections: every statement of
    // the run goes through them, so the run's temporary copies are seen.
    void SetConnections(db::Connection& connGeral, db::Connection& connConfig);

    // Surcharge parameters of a retroactive run; the IRS data loader keeps
    // them from then on instead of reading the movement's.
    void Retro_SetParsSTIRS(Currency ValSalMin, Currency LimInfRend, qint16 ParteAbateContaSind, Currency PerGlobal,
                            qint16 ForcaPerGlobal, qint16 IncideTaxa, qint16 Tabela);
    // The month's other processings to net against (";"-separated codes);
    // a blank ProcIRSTodosMenos stands for ProcIRS.
    void SetProcessamentosIRS(const QString& procIRS, const QString& procIRSTodosMenos);
    const QString& ProcessamentosIRS() const { return ProcIRS; }
    const QString& ProcessamentosIRSTodosMenos() const { return ProcIRSTodosMenos; }
    // The distinct processing numbers met by the load of saved results.
    const QString& ListaProcsEmpregado() const { return m_ListaProcsEmpregado; }

    // Computes one employee for one period into the result collections.
    // TipoSelect 0 takes DataIni..DataFim (one month: its Ano/Mes lines), 1
    // the calculation month and year, any other value every date.
    // Proveniencias limits the lines to those origins (empty: all); AndSQL
    // may name Quadro, Estabelec, Departamento, Seccao and SubDivisao only.
    // The tables are the stored ones or the run's copies (tmp_MovRec,
    // tmp_MovRec_Descontos). False when the employee was not computed; an
    // error of any pass also gives False, with UltimoErro() saying what
    // failed. SalMinSTIRS_EmRetro is accepted and not used.
    bool ProcessaEmpregadinho(const QString& Empregado, qint32 TipoSelect, const QString& DataIni,
                              const QString& DataFim, qint16 MesCalculo, const QString& AnoCalculo,
                              const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                              const QString& AnoTabelaIRSArg, bool blnSimulacao, const QString& TabelaMovRecArg,
                              const QString& TabelaMovRecDescontosArg, qint32 TipodeIRS,
                              const QString& ProcessamentosIncluir, bool EncavaRectroRamo, bool LoadDoFicheiro,
                              const QString& ListaFolhas, bool blnCarregaFaltas, bool ControlaJaProcessados,
                              bool InsertRegistosXX, bool Penhoras, Currency& SalMinSTIRS_EmRetro);
    // What ended the last computation with an error; empty when none did.
    const QString& UltimoErro() const { return m_UltimoErro; }

    // Retroactive deduction lines of the work table moved under the
    // remuneration lines they derive from.
    void EncavaRectroactivosnoRamo();

    // Sums over the employee's remuneration lines of the period (gmvRemuneracoesVE).
    Currency GetValoresRemuneracoesEmpregado(qint32 TipoRemun, const QString& Processamento,
                                             const QString& ListaProcessamentosIncluir) const;
    Currency GetValoresRemuneracoesEmpregadoComFiltProc(qint32 TipoRemun, qint16 DescParciais,
                                                        qint16 ControlaAutonomos, qint16 TrataAutonomo);
    Currency GetValoresRemuneracoesEmpregadoProveniencia(qint32 Proveniencia, const QString& Processamento,
                                                         qint16 TiraFaltas) const;

    // The withholding rate (a percentage) for an amount.
    Currency GetTaxaIRS(const QString& TipoMapa, const QString& Ano, qint32& Sujeito, QString& Tabela,
                        Currency Incidencia, qint32& NumeroDependentes, QString& TitularRendimentos,
                        QString& EstadoCivil, Currency& MediaRedimentosAnuais);

    // Rounds the deduction shares of the remuneration lines by their
    // treatment's rule for that month and spreads what rounding lost over
    // the lines, so that they add up to the grouped totals. ContaIRS false
    // leaves the income-tax shares (0 and 50) alone; it reads false after an
    // independent-worker pass. Results saved by a version older than
    // 4.0.214 take the older rule (the _Ant variant). False, after a
    // message, when the company's decimals were not read.
    bool ArredondaDescontosNasRemuneracoesMpCont(const QString& Ano, qint16 Mes, bool& ContaIRS);
    // The deductions of retroactive pay grouped per treatment and reference
    // year into clsDescontosAgrupadosAnos, reconciled with the employee's
    // groups; gives the reference years, each followed by ";" (empty when
    // the company cannot be reached).
    QString LoadDescontosRetroAnos(qint16 SeparaTrataAutonomo);

    // --- fixed deductions fitted into the remuneration lines ---
    // The month's rate deductions shared out over the lines they incide on
    // (the added shares carry EncavadoN "True", so Save leaves them out),
    // retroactive income tax moved into its retroactive lines, and each
    // employee group's shortfall spread over its line deductions. Results
    // saved before 4.0.214 go to the _Ant variant. Nothing is reported to
    // the caller; a statement that failed is told by UltimoErro().
    void EncavaDescontosFixosNasRemuneracoes();
    // The same with the rules of versions before 4.0.214: lines kept in
    // their order, the retroactive surcharge re-spread by line value, and
    // each group's difference put on its first deductions.
    void EncavaDescontosFixosNasRemuneracoes_Ant();
    // LoadDescontosRetroAnos for results saved before 4.0.214: the fixed
    // deductions of earlier years count too, marked "GMV". Empty, after a
    // message, when the company or its movements cannot be read; a
    // connection opened for the call is closed by it.
    QString LoadDescontosRetroAnos_Ant(qint16 SeparaTrataAutonomo);

    // The employee's fixed withholding of a deduction group on one side
    // (1 employee, 0 company): 1 and the values filled when there is an
    // active one, else -1 with the values untouched.
    qint32 GetRetencaoFixa(qint32 TipoDesconto, qint32 Sujeito, Currency& Taxa, Currency& Valor, Currency& Incidencia,
                           qint16& Dinamico) const;

    std::shared_ptr<CCRemuneracoes> clsRemuneracoes() const { return m_clsRemuneracoes; }
    void setClsRemuneracoes(std::shared_ptr<CCRemuneracoes> Value) { m_clsRemuneracoes = std::move(Value); }
    std::shared_ptr<CCDescontosAgrupados> clsDescontosAgrupadosEmpregado() const { return m_clsDescontosAgrupadosEmpregado; }
    std::shared_ptr<CCDescontosAgrupados> clsDescontosAgrupadosEmpresa() const { return m_clsDescontosAgrupadosEmpresa; }
    void setClsDescontosAgrupadosEmpregado(std::shared_ptr<CCDescontosAgrupados> Value)
    {
        m_clsDescontosAgrupadosEmpregado = std::move(Value);
    }
    void setClsDescontosAgrupadosEmpresa(std::shared_ptr<CCDescontosAgrupados> Value)
    {
        m_clsDescontosAgrupadosEmpresa = std::move(Value);
    }
    std::shared_ptr<CCDescontosAgrupados> clsDescontosAgrupadosAnos() const { return m_clsDescontosAgrupadosAnos; }
    void setClsDescontosAgrupadosAnos(std::shared_ptr<CCDescontosAgrupados> Value)
    {
        m_clsDescontosAgrupadosAnos = std::move(Value);
    }

    // Absence valuation over gmvMovRecFaltas.
    Currency GetValorFaltasRemAnoMes(const QString& Remuneracao, const QString& Ano, qint16 Mes);
    Currency GetValorFaltas(const QString& Remuneracao, bool SoFaltasIRS, qint32 TrataRemune,
                            bool blnMarcaFaltasJaLidas, qint32& RefNumDias, bool blnSoFaltasTipoLinha,
                            qint32 TipoFaltas, bool blnSoDoMesdeProcessamento, bool NaoContaComRetroactivos,
                            bool NaoArredonda, qint32 TrataDesconto);
    Currency GetValorFaltasEspecial(const QString& Remuneracao, bool SoFaltasIRS, qint32 TrataRemune,
                                    bool blnMarcaFaltasJaLidas, Currency& RefNumDias, qint32 TrataDescontoIgnorar,
                                    qint16 intIgnora, bool IgnoraFaltasNaoAfectaTaxaIRS, bool CheckCampoProcessada,
                                    const QString& InstSegSocial, Currency& ByRefQuant, Currency& ByRefValPercent,
                                    Currency& ByRefQuantPercent, Currency& ByRefIncidePercent);
    void ResetFaltas(bool SoMexeNoTempProcessada);
    Currency GetNumHorasFaltas(qint32 TrataRemune) const;
    Currency GetNumHorasFaltasQuadroPessoal(qint32 TrataRemune, qint16 intMesRefere, const QString& strAnoRefere) const;
    qint32 NumDiasTrabalhoMensal() const { return m_NumDiasTrabalhoMensal; }
    void MarcaFaltasJaProcessadas();
    void setProcessaFaltasPorAnoMes(bool v) { m_ProcessaFaltasPorAnoMes = v; }
    bool ProcessaFaltasPorAnoMes() const { return m_ProcessaFaltasPorAnoMes; }

    // --- saved results and totals over the results ---
    // Stores the employee's month in the five history tables, in one
    // transaction under a lock on that result: in a public-sector company
    // replacing the sheet's rows, elsewhere beside the earlier processings'.
    // UpdateMovRec stamps the consumed movement rows with the processing
    // (the fixed deductions' only when still unstamped and of a listed
    // processing). A blank CategRendim may take the employee's CodigoIRS,
    // given back. CodEmpresa not empty saves into CodigoEmpresaPorFora's
    // company. False, after a message, when nothing was saved: a locked
    // company, a run on copies, or any failed statement (all rolled back).
    bool Save(bool blnOverwrite, qint32 Folha_Numero, qint32 Folha_Tipo, const QString& Folha_ModeloCOD,
              const QString& Processamento_Data, const QString& Processamento_Descricao, qint32 Processamento_Numero,
              const QString& Processamento_Observacoes, const QString& CodEmpresa, bool UpdateMovRec,
              QString& CategRendim);
    // The version stamp of saved rows: the program's version, each part in
    // four digits ("000400010000").
    static QString VersaoSave();

    // The lines' value of a treatment (-1: any) and processing (blank: any),
    // rounded once to the company's decimals; ExcluiTrataAutonomo -1 leaves
    // out the independent-worker lines. Remuneracao takes no part.
    Currency GetTotalRemuneracoes(qint32 TrataRemune, const QString& Remuneracao, const QString& Processamento,
                                  qint16 ExcluiTrataAutonomo) const;
    // The largest days (hours) of the lines of a treatment; 0 when none.
    Currency GetNumDias(qint32 TrataRemune) const;
    Currency GetNumHoras(qint32 TrataRemune) const;
    // Days to declare for a deduction treatment on the independent workers'
    // contribution guide: the lines' days less their absence days, each
    // capped at the monthly working days. Every absence mark is clear after.
    qint16 GetNumDiasGuiaIndependentes(qint32 TrataDesconto);
    // The weekly hours to the nearest whole number, halves to the even one.
    qint16 NumHorasSemanais() const;
    // The total of one side's deductions (1 employee, else employer): from
    // the groups, or from the lines' deductions when a remuneration,
    // treatment or processing is asked (a processing of blanks matches no
    // line). Incidence and rate are the last match's. False, with the
    // three left as they were, when the results are not there.
    bool GetTotalDescontos(qint32 Sujeito, Currency& RefValor, Currency& RefIncidencia, Currency& RefTaxa,
                           const QString& Remuneracao, qint32 TrataRemune, qint32 TrataDesconto,
                           const QString& Processamento) const;
    // Remunerations less valued absences less the employee's deductions,
    // rounded as the receipt total is.
    Currency GetValorRecibo();

    // The run's work tables, shared with the employee record.
    WorkTables& Tabelas() const { return *m_run; }

    // The names a run may read its movements from: the stored tables, or
    // the run's own copies on its connection.
    static bool TabelasMovimentoValidas(const QString& movRec, const QString& descontos);

    // --- stored results: load, regimes, check tables ---
    // The employee's stored result of the month (the engine's employee, year
    // and month) into the result collections and the work tables. The list
    // names processing numbers (";"-separated; empty: every processing); in
    // the public sector a non-empty list names payroll sheets and goes to
    // the sheet loader. True when a stored row was read; false when none
    // was, the company could not be opened, or a statement failed (then
    // UltimoErro() says what, and the collections are empty).
    bool Load(const QString& ListaFolhasSeleccionadas, bool blnCarregaFaltas);
    // The social-security regime of its institution on each line, group and
    // absence that bears a contribution (treatment 1 or 51). False, after a
    // message, when the institutions could not be read; nothing changes then.
    bool SetInstSegSocial();
    // The result of the last computation appended to the five check tables
    // of company CodigoEmpresa, all rows or none. True once committed; on a
    // failure the error's number and description come back.
    bool Save_Check(const QString& CodigoEmpresa);
    bool Save_Check(const QString& CodigoEmpresa, qint32& ErrNumber, QString& ErrDescription);
    // --- end stored results ---

protected:
    // --- run set-up, by the per-employee processing ---
    // Refused, with a message, for any table other than the stored ones or
    // the run's copies; nothing changes then.
    bool DefineTabelasMovimento(const QString& movRec, const QString& descontos);
    // The period: TipoPeriodo 0 takes the movement dates DataIni to DataFim,
    // 1 the calculation month and year. extra may only name Quadro,
    // Estabelec, Departamento, Seccao and SubDivisao; another column is
    // refused with a message.
    // intervaloDatas keeps the date range also for dates of one month.
    bool DefinePeriodo(qint32 tipoPeriodo, const QString& dataIni, const QString& dataFim, qint16 mesCalculo,
                       const QString& anoCalculo, const db::Filter& extra = db::Filter(),
                       bool intervaloDatas = false);
    // Lines of these origins only; an empty list takes every origin.
    void DefineProveniencias(const QList<qint32>& origens);

    // False, after the refusal message, when the movement tables are not
    // ones a run may read.
    bool TabelasProntas() const;

    void ResetEstado();
    qint32 FindRetencaoDesconto(qint32 grupo, qint32 sujeito) const;
    // The employee's fixed withholdings of the month (Mes "01".."12"), each
    // with its group's base; false, after a message, when they cannot be read.
    bool LoadRetencoesFixas(const QString& Mes, const QString& Ano);
    // Incidence base, amount and overall rate of a deduction treatment; false,
    // after a message, when the lines cannot be read (r then unchanged).
    bool GetBaseIncidTrataDesconto(const PedidoBaseIncid& p, BaseIncid& r);
    // One remuneration line of the period with one of its deduction lines,
    // as the incidence bases read them.
    struct LinhaIncidencia {
        QString remuneracao, trataremundesconto, processamento, tratadesconto, trataoutrodesconto, sujeito,
            sujeitooutrodesconto, condicoesdesconto, condicoesoutrodesconto, tipolimite, tipolimiteoutrodesconto,
            apliclimite, apliclimiteoutrodesconto, incidefalta;
        Currency quantidade, valremundesconto, incidenciaremundesconto, cadastro_quantidade, numdiastrabalhomensal,
            limempresa, valempresa, perempresa, limempregado, valempregado, perempregado, limempresaoutrodesconto,
            valempresaoutrodesconto, perempresaoutrodesconto, limempregadooutrodesconto, valempregadooutrodesconto,
            perempregadooutrodesconto;
        qint32 irsproporcional = 0, numeromov = 0, indicemov = 0, cadastro_tipoval = 0, cadastro_tipoquantidade = 0,
               tratalimite = 0, outrodescontotratalimite = 0, naovaitabirs = 0, remunetrataautonomo = 0;
        bool indiceMovNulo = false;
    };
    // The employee's lines of the period for the incidence bases; null, after
    // the message, when they cannot be read.
    const std::vector<LinhaIncidencia>* LinhasIncidencia(db::Connection& c);
    // One read of the employee's remuneration lines of the period serves the
    // incidence bases and LoadRemuneracoes; false, after a message under
    // `titulo`, when it fails.
    bool LeLinhasRemuneracao(db::Connection& c, const QString& titulo);
    bool LinhasRemuneracaoValidas() const
    {
        return EmProcessamento && LinhasIncidenciaLidas && LinhasIncidenciaDe == CodigoEmpregado;
    }
    // What the computation read of the movement tables no longer holds: it
    // wrote them, or set another period, origins or tables.
    void MovimentosAlterados()
    {
        LinhasIncidenciaLidas = false;
        ModoArredIRSLido = false;
    }
    // 1-based position of the key among the keys, compared trimmed; 0 when absent.
    static qint32 FindChaveColeccao(const QString& chave, const QStringList& chaves);
    // The employee's remuneration lines of the period with their deductions,
    // into clsRemuneracoes; false, after a message, when they cannot be read.
    bool LoadRemuneracoes();
    // Whether a fixed deduction applies to the run's processings: by its
    // processing for a "V" deduction, by the employee-file lines (incidence
    // "C") or the listed treatments' lines (incidence "U") of the period
    // otherwise; counted on the run's own connection.
    bool VerificaIncidenciaDesconto(const QString& ListaProcessamentos, const QString& Processamento,
                                    const QString& TipoDesconto, const QString& TipoIncidencia,
                                    const QString& TrataIncidencia);
    // The employee's deduction lines of the period into gmvDescontosFixos,
    // garnishments split per independent-worker treatment; false, after a
    // message, when they cannot be read.
    bool LoadDescontos();
    // The amounts and bases of one deduction line, from its settings.
    void CalculaLimiteDesconto(LinhaDescontoFixo& Linha, Currency ValorFaltas, Currency ValorFaltasTipo1,
                               Currency& ValorRemuneracoes, Currency ValorVencimentoBase);
    // The incidence base of a deduction line (origin 17 takes incidencia17
    // and the condition "SL"); a copy of a garnishment takes its own base.
    Currency BaseDescontoFixo(const LinhaDescontoFixo& l, Currency incidencia17, Currency ValorFaltas,
                              Currency ValorFaltasTipo1, Currency& ValorRemuneracoes, bool copia, QString& condicoes);
    // The remunerations of the treatments listed, each closed by ";".
    Currency GetValorBaseLimite(qint32 TrataDesconto, const QString& ListaTrata, bool DescontaFaltas,
                                bool ContaUmaVez, bool FiltraAutonomo, qint16 ValorAutonomo);
    // The deductions of the lines and of the deduction table summed per
    // treatment and rate into the employee's and the employer's groups;
    // soTotais only recomputes the groups rounded on their total and sorts.
    void AgrupaDescontos(bool soTotais, bool chaveCompleta);
    // The income-tax groups of a collection merged into one per origin and
    // independent-worker treatment (or per rate), the merged value rounded
    // on the total where the rule asks; the other groups copied plain.
    void ReagrupaDescontosIRS(std::shared_ptr<CCDescontosAgrupados>& grupos);
    // Sum over the lines of the first deduction of a treatment's incidence on
    // one side (1 employee, else employer); independent-worker lines left
    // out for income tax.
    Currency GetIncidenciaTrataDesconto(qint32 Sujeito, qint32 TrataDesconto) const;
    // Employee incidence of the retroactive income-tax deductions of the
    // lines of one independent-worker treatment (and, for 1, origin).
    Currency GetIncidenciaRectroIRS(qint16 TrataAutonomo, qint32 TrataRemune) const;
    // The rounding rule of a deduction treatment for the period's month,
    // asked once per treatment, month, year and employee.
    void TipoArredDescontoPeriodo(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, db::Connection* c);
    void ProcuraTipoArredDesconto(qint32 trataDesconto, qint32& tipoArred, qint32& parcTot, db::Connection* c);

    bool LoadFaltas();
    bool LoadFaltasSubsidios();
    bool CheckSubsidiosPeriodo();
    void MarcaFaltasDescontoIRS();
    // The incidence per unit of the remuneration line an absence is valued
    // on, read from the stored movements on ConnGeral; 0 when there is none.
    Currency IncidenciaPorUnidade(const LinhaFalta& falta, db::Statement& consulta);
    db::Statement PreparaIncidencia(db::Connection& c) const;
    bool LoadDadosIRSEmpregado(bool DecideTipoIRS);
    qint32 CarregaRemuneracoesEmpregado();

    // The company connection of the run (or of CodigoEmpresaPorFora); null,
    // after the message, when none can be had.
    db::Connection* LigacaoEmpresa();
    // The run's own company connection, whatever CodigoEmpresaPorFora says.
    db::Connection* LigacaoEmpresaPropria();
    // Whether the result held was saved before 4.0.214 (its first line's
    // stamp), so that the rules of that time complete it.
    bool ResultadoDeVersaoAntiga() const;
    // The company connection for reading the movement tables; null, after
    // the message, when the tables are refused or no connection can be had.
    db::Connection* LigacaoMovimentos();
    // The configuration connection of the run; null, after the message, when none.
    db::Connection* LigacaoConfig();
    // False, after a message titled rotina, when a company setting the
    // routine needs was not read.
    bool DefinicoesLidas(const QString& rotina, bool numDec, bool configProcessamento) const;

    // " AND (...)" for a filter on the movement table under the alias M.
    QString CondicaoMovimento(const db::Filter& filter, db::Connection& c, QVariantList* params) const;
    QString PeriodoSql(db::Connection& c, QVariantList* params) const;

    // --- steps of the fitting of fixed deductions ---
    // The company connection the fitting reads the movements on (the run's
    // own, with its copies); null when there is none.
    db::Connection* LigacaoEncava();
    QString TabelaMovRecEncava() const;
    QString TabelaMovRecDescontosEncava() const;
    // A statement of the fitting failed: kept for UltimoErro().
    void FalhaEncava(const db::DbError& erro);
    // Record numbers of the fixed deductions found again in the movements,
    // and line deductions without any amount dropped (after a load).
    void ReconciliaDescontosFixos(db::Connection& c);
    void IncidenciaDescontosFixos(db::Connection& c);
    void DescontosFixosRectroactivos(db::Connection& c);
    void TrataAutonomoLinhasRectroactivas(db::Connection& c);
    void OrigemDescontosRectroactivos(db::Connection& c);
    void ListasTrataRectroactivos();
    void EncavaIRSRectroactivo();
    void EncavaDescontosPercentagem();
    void AcertaDescontosEncavados();
    void EncavaSobreTaxaRectro_Ant(qint32 tipoArred);
    void AcertaDescontosEncavados_Ant();

    // --- the per-employee processing and its passes ---
    // The listed processings reduced to those with the employee's movements
    // in the period, and ProcIRSTodosMenos pruned; false when none is left
    // or the movements cannot be read.
    bool SeleccionaProcessamentos(QString& processamentos, bool ControlaJaProcessados);
    // Fixed withholdings to grouped deductions (the middle passes).
    bool PassosIntermedios(bool EncavaRectroRamo);
    // Groups of one treatment, origin and rate folded into one, per side.
    void ConsolidaDescontosAgrupados(std::shared_ptr<CCDescontosAgrupados>& empregado,
                                     std::shared_ptr<CCDescontosAgrupados>& empresa) const;
    // The folded groups made the results and rounded by their treatment's rule.
    void EntregaDescontosAgrupados(const CCDescontosAgrupados& empregado, const CCDescontosAgrupados& empresa);
    // The auxiliary line out of the results, and the retroactive-IRS
    // group's incidence from the lines.
    void RemoveLinhaAuxiliar(bool EncavaRectroRamo);
    // Retroactive IRS of the retroactive remuneration lines; false when a
    // statement failed.
    bool RectroIRSRemuneracoes();
    // Values without incidence zeroed; separately taxed groups labelled.
    void ZeraDescontosSemIncidencia();
    // The CGA groups rebuilt per origin and reference month when treatment
    // 5 is rounded per group (ParcTot 2).
    void ReagrupaCGA();
    // The month's remuneration cuts posted as lines of the movement table;
    // false, after the message, when the pass failed (nothing of it kept).
    bool AplicaCortesRemuneratorios(const QString& empregado, const QString& ano, qint16 mes,
                                    const QString& processamentos, qint32 tipoSelect);
    // Auxiliary remuneration lines for absences that bear social security
    // on a remuneration the month lacks; false after the message on failure.
    bool CriaRemAuxSegSocial();
    // Deletes the auxiliary "XX" line of this call, if one was made.
    bool ApagaMovimentoAuxiliar();
    // Whether the run works on its temporary copies.
    bool EmCopias() const { return TabelaMovRec.startsWith(QLatin1String("tmp_")); }

    // --- the month's other processings, the surcharge, the garnishments ---
    // The reduced run of the employee over one processing list (the
    // snapshot run); Concluido false when the employee has no tax data
    // there. False when a step failed.
    bool ProcessaEmpregadoIRS(const QString& Empregado, qint32 TipoSelect, const QString& DataIni,
                              const QString& DataFim, qint16 MesCalculo, const QString& AnoCalculo,
                              const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                              const QString& AnoTabelaIRS, bool blnSimulacao, const QString& TabelaMovRec,
                              const QString& TabelaMovRecDescontos, qint32 TipodeIRS,
                              const QString& ProcessamentosIncluir, bool& Concluido);
    // Both snapshot runs, each kept as a deep copy (empty when it found no
    // data); false when a run failed.
    bool GuardaInstantaneos(const QString& Empregado, qint32 TipoSelect, const QString& DataIni,
                            const QString& DataFim, qint16 MesCalculo, const QString& AnoCalculo,
                            const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                            const QString& AnoTabelaIRS, bool blnSimulacao, const QString& TabelaMovRec,
                            const QString& TabelaMovRecDescontos, qint32 TipodeIRS);
    // The income-tax groups made the month's tax less what the other
    // processings withheld.
    void AcertaRetencaoIRS();
    // Each tax line's share of its netted group; fixed-amount withholdings
    // cleared.
    void DistribuiRetencaoIRS(bool TemRemuneracoesDoCadastro);
    // The monthly IRS surcharge groups (treatment 31); false when a step failed.
    bool CalculaSobreTaxaIRS(bool EmSetEmpregado, Currency SalarioMinimo, bool blnSimulacao);
    // The surcharge rate of a kind of income (6, 7 or regular pay).
    bool GetTaxaSobreTaxaIRS(qint32 Tipo, Currency Rendimento, Currency DescontosObrigatorios,
                             Currency Quotizacoes, Currency& Taxa);
    // Garnishments capped to the seizable part of pay, or netted between
    // the snapshots; false when a step failed.
    bool CalculaPenhoras(bool EmSetEmpregado);
    bool RemuneracaoIncidePenhora(qint32 TrataRemune, qint32 Proveniencia) const;
    // The closing passes: tax recomputation, surcharge, garnishments, empty
    // groups removed.
    bool PassosFinais(bool blnSimulacao);
    // Both sides' tax incidences and table rates; false when a read failed.
    bool IncidenciasTaxasIRS();
    // Group 0 recomputed by treatment 0's rule; false, shown under titulo,
    // on an amount out of range.
    bool RecalculaGruposIRS(const QString& titulo);
    // The surcharge's minimum wage of the period: the set one, else the
    // legal one of the month (SalMinimoSTIRS from 2016).
    Currency SalarioMinimoSobreTaxa() const;
    void RemoveDescontosAgrupadosVazios();
    // A deduction treatment's rule for a month as another employee code (an
    // empty one: the general rule) would have it.
    void TipoArredDescontoMes(qint32 trataDesconto, const QString& ano, qint16 mes, const QString& empregado,
                              qint32& tipoArred, qint32& parcTot);

    // --- saved results: the connection, the sheet loader, the clean-up ---
    // The connection Save writes on: CodigoEmpresaPorFora's company when
    // CodEmpresa is not empty, else the current company's; null after the
    // message.
    db::Connection* LigacaoGravacao(const QString& CodEmpresa);
    // Saved rows carry this version instead of the program's (tests); false
    // for one below 4.0.214 or with a part of more than four digits.
    static bool ForcaVersaoSave(int major, int minor, int revision);
    static void RepoeVersaoSave();
    // The saved results of the listed sheets ("number:type:model;...") of the
    // employee's month, each sheet the employee is on, into the result
    // collections and the fixed-deduction table (and the absence table when
    // blnCarregaFaltas). False when nothing was read; a failed read ends the
    // load with False, its message and empty collections.
    bool LoadHistFolhas(const QString& ListaFolhas, bool blnCarregaFaltas);
    // The employee's retroactive income-tax groups lose their base when no
    // retroactive line bears that tax (nor, for a retroactive, its source
    // movement). False, after the message and with UltimoErro() set, when
    // the company or its movements could not be read.
    bool AcertaIncidenciaRectroIRS();
    // Save's inserts, prepared once per connection.
    struct InsercoesSave;
    std::shared_ptr<InsercoesSave> m_insercoesSave;

    // The snapshots of the runs over ProcIRS and over ProcIRSTodosMenos.
    std::shared_ptr<CCRemuneracoes> RemuneracoesIRS;
    std::shared_ptr<CCDescontosAgrupados> DescontosEmpregadoIRS;
    std::shared_ptr<CCDescontosAgrupados> DescontosEmpresaIRS;
    std::shared_ptr<CCRemuneracoes> RemuneracoesIRSTodosMenos;
    std::shared_ptr<CCDescontosAgrupados> DescontosEmpregadoIRSTodosMenos;
    std::shared_ptr<CCDescontosAgrupados> DescontosEmpresaIRSTodosMenos;

    std::shared_ptr<WorkTables> m_run;
    db::Connection* ConnGeral = nullptr;
    db::Connection* ConnConfig = nullptr;
    std::unique_ptr<db::Connection> m_connFora;
    std::unique_ptr<db::Connection> m_connPropria;
    std::unique_ptr<db::Connection> m_configPropria;

    bool CarregadoDoHistorico = false;
    QString m_CodigoEmpresaPorFora;
    bool ModoCalculoIRS = false;
    db::Filter FiltroExtra;
    bool m_ProcessaFaltasPorAnoMes = false;
    std::shared_ptr<CCTotalizador> clsTotalizador;
    QString ProcIRS;
    QString ProcIRSTodosMenos;
    QString ListaProcessamentos;
    QString TabelaMovRec;
    QString TabelaMovRecDescontos;
    bool Simulacao = false;
    qint32 TipoIRS = 0;
    qint32 TipoPeriodo = 0;
    db::Filter FiltroPeriodo;
    QString TabelaIRS;
    QString TabelaIRSReporte;
    QString TipoMapaIRS;
    QString AnoTabelaIRS;
    QString AnoIRSForcado;
    QString TitulRendim;
    QString EstadoCivil;
    Currency MediaRendimentosAnuais;
    qint32 NumeroDepend = 0;
    std::shared_ptr<CCDescontos> clsDescontosRemuneracao;
    std::shared_ptr<CCRemuneracoes> m_clsRemuneracoes;
    qint32 m_NumDiasTrabalhoMensal = 0;
    Currency m_NumHorasSemanais;
    Currency IncidenciaIRSEmpregado;
    Currency IncidenciaIRSEmpresa;
    std::vector<LinhaRetencaoFixa> RetencoesEmpregado;
    std::vector<LinhaRetencaoFixa> RetencoesInstituicao;
    std::map<QString, std::pair<qint32, qint32>> TiposArredDesconto;
    // The last fixed withholding looked up, per side, within one line load.
    struct RetencaoCorrente {
        Currency Taxa;
        Currency Valor;
        qint16 Dinamico = 0;
    };
    struct LinhaLida;
    void DescontosLinha(const LinhaLida& l, CRemuneracao& rem, RetencaoCorrente& empregado, RetencaoCorrente& empresa);
    void RetencaoAplicada(qint32 trata, qint32 sujeito, bool repoeDinamico, Currency& taxa, Currency& valor,
                          RetencaoCorrente& corrente);
    void RetencaoAutonomos(qint16 calculaProporcionais);
    bool HaSubsidioFerias = false;
    bool HaSubsidioNatal = false;
    std::shared_ptr<CCDescontosAgrupados> m_clsDescontosAgrupadosEmpregado;
    std::shared_ptr<CCDescontosAgrupados> m_clsDescontosAgrupadosEmpresa;
    std::shared_ptr<CCDescontosAgrupados> m_clsDescontosAgrupadosAnos;
    db::Filter FiltroProveniencia{db::Filter::Join::Any};
    Currency TaxaIRSEmpregado;
    Currency TaxaIRSEmpresa;
    QString AnoProc;
    qint32 MesProc = 0;
    QString DataIni;
    QString DataFim;
    QString CodigoEmpregado;
    qint16 RegularizaIRS = 0;
    std::vector<qint32> NumRegistosMovRec;
    Currency PerEmpregado;
    qint16 m_STIRS_AplicaVE = 0;
    qint16 STIRS_CfgCadastroAplicaVE = 0;
    Currency STIRS_TxCadastroVE;
    qint16 m_STIRS_AplicaSF = 0;
    qint16 STIRS_CfgCadastroAplicaSF = 0;
    Currency STIRS_TxCadastroSF;
    qint16 m_STIRS_AplicaSN = 0;
    qint16 STIRS_CfgCadastroAplicaSN = 0;
    Currency STIRS_TxCadastroSN;
    qint16 m_STIRS_IncIRS = 0;
    qint16 m_STIRS_IncideTx = 0;
    Currency m_STIRS_LimInfRend;
    qint16 m_STIRS_ParteAbateContaSind = 0;
    Currency m_STIRS_ValSalMin;
    qint16 STIRS_Tabela = 0;
    bool STIRS_RetroDefinidos = false;
    qint16 m_RetroAplicaSobreTaxa = 0;
    // Statements that failed in passes that go on past a failure.
    qint32 FalhasLeitura = 0;

    QString TabelaEmpregadoRetencoes = QStringLiteral("EmpregadoRetencoes");
    QString TabelaIRShist = QStringLiteral("IRShist");
    Currency STIRS_PerGlobal;
    qint16 STIRS_ForcaPerGlobal = 0;
    QString m_ListaProcsEmpregado;
    QString m_UltimoErro;
    bool EmSetEmpregado = false;
    // The auxiliary line of the current call (0 when none was made).
    qint32 NumRegistoAuxiliar = 0;
    qint32 NumeroMovAuxiliar = 0;
    // Values that do not change within a run: read once per object.
    bool RegularizaIRSLido = false;
    const db::Connection* LigacaoVerificada = nullptr;
    // Set while ProcessaEmpregadinho runs: what it reads once per run.
    bool EmProcessamento = false;
    std::map<QString, bool> MesesAbertos;
    struct EscalaoIRS {
        Currency LimiteInferior;
        Currency LimiteSuperior;
        Currency Taxa;
    };
    std::map<QString, std::vector<EscalaoIRS>> EscaloesIRS;
    std::map<QString, std::pair<qint32, qint32>> RegrasArredRun;
    // The employee's own income-tax rounding mode (TipoArredIRS of his first
    // line of the month, -1 for Null), when LoadDadosIRSEmpregado read that line.
    qint32 ModoArredIRS = -1;
    bool ModoArredIRSLido = false;
    QString ModoArredIRSDe;  // employee|year|month it belongs to
    // TiposArredDesconto of the current employee and period, by treatment.
    std::map<qint32, std::pair<qint32, qint32>> ArredDoPeriodo;
    QString ArredDoPeriodoAno;
    QString ArredDoPeriodoDe;
    qint32 ArredDoPeriodoMes = -1;
    // The lines of the incidence bases of the computation in progress.
    std::vector<LinhaIncidencia> LinhasIncidenciaGuardadas;
    // The same read's lines for LoadRemuneracoes, in its order.
    std::shared_ptr<const std::vector<LinhaLida>> LinhasRemuneracaoGuardadas;
    // And each remuneration line once, for CarregaRemuneracoesEmpregado.
    struct LinhaValorLida {
        QString Remuneracao, Descricao, TrataRemune, Processamento;
        Currency Quantidade, ValRemunDesconto;
        qint32 Proveniencia = 0, NumeroMov = 0, TrataAutonomo = 0, JuntaAutonomos = 0, NumRegisto = 0;
    };
    std::vector<LinhaValorLida> LinhasValorGuardadas;
    QString LinhasIncidenciaDe;
    bool LinhasIncidenciaLidas = false;
    bool SoLeitura = false;
    QSet<QString> IRSHistMesesFeitos;
    bool CortesRemLidos = false;
    struct ParametrosCortes {
        bool Existe = false;
        Currency LimVarIni, LimVarFim, PerVarIni, PerVarFim, LimFixo, PerFixa;
        qint16 ControlaLimInf = 0;
    } CortesRem;
    // --- stored results: the institutions' regimes read so far ---
    // Code, then regime code and description (empty when the institution or
    // its regime is unknown), for the connection they were read on.
    std::map<QString, std::pair<QString, QString>> RegimesLidos;
    const db::Connection* RegimesDe = nullptr;

    // --- the payslip view of a result, and the rounding of older results ---
public:
    // The rounding for results saved before 4.0.214: what rounding lost goes
    // to the first line instead of the last, and ContaIRS keeps its value.
    bool ArredondaDescontosNasRemuneracoesMpCont_Ant(const QString& Ano, qint16 Mes, bool& ContaIRS);
    // Takes the auxiliary social-security lines out of clsRemuneracoes.
    void RemoveRemAuxFromCol();
    // Folds each unpaid absence whose type does not itemise its treatment on
    // the payslip into the employee-file lines of that treatment, and takes
    // it out of the absence table.
    void ProcessaAgrupamentosFaltasRecibos();
    // Every absence entry keyed by its reference year and month.
    void Faltas_PreenchePrevDataRef();

protected:
    // The independent workers' income-tax shares brought to their groups
    // over every processing of the month.
    void ArredondaIRSNasRemuneracoes(const QString& Ano, qint16 Mes);
    void ArredondaIRSNasRemuneracoes_Ant(const QString& Ano, qint16 Mes);
    // A deduction treatment's rounding type and partial/total indicator for
    // the employee's month (1 and 1 when none is found).
    std::function<void(qint32 trata, qint32& tipo, qint32& parc)> RegraArredMes(const QString& Ano, qint16 Mes);
};
