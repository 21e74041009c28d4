#pragma once

#include "common/numbers/currency.h"
#include "payroll/absences/parametrosfalta.h"
#include "platform/db/dberror.h"

#include <QList>
#include <QString>
#include <functional>

class AbsencePostingUi;
struct DadosDescontosFalta;

namespace db {
class Connection;
}

// One remuneration that an absence reduces.
struct RemuneracaoFalta {
    QString Codigo;  // empty: a free entry
    QString Descricao;
    Currency ValorUnitario;
    Currency Incidencia;
    qint32 TrataRemune = 0;
    Currency Quantidade;
    qint16 Paga = 0;
};

// The absence object: posts an employee's absence as payroll movement lines,
// answers questions about posted absences and tells how much absence is
// taken off a seniority count. It works on the caller's two connections and
// never opens or closes them.
class cFaltas {
public:
    cFaltas();
    ~cFaltas();
    cFaltas(const cFaltas&) = delete;
    cFaltas& operator=(const cFaltas&) = delete;

    // Configuration connection first, company connection second.
    void SetConnections(db::Connection& connConfig, db::Connection& connGeral);

    // Each call fills the last free entry, or appends one.
    void SetRemuneracoesPrincipais(const QString& strRemuneracao, Currency curValor, Currency curIncide, Currency curQuantidade);
    void SetRemuneracoesSubsFerias(const QString& strRemuneracao, Currency curValor, Currency curIncide, Currency curQuantidade);
    void SetRemuneracoesSubsNatal(const QString& strRemuneracao, Currency curValor, Currency curIncide, Currency curQuantidade);

    // Entitlement settings: the next load of the type's parameters replaces them.
    void SetConfigEntidadesMapas(qint32 Entidade, qint16 intDesconta, const QString& strUnidade, qint16 intTemLimite,
                                 Currency curLimite, const QString& strTipoLimite, qint16 intFormaDesconta);
    void SetConfigEntidadesValores(qint32 Entidade, qint16 intDesconta, qint16 intTemLimite, Currency curLimite,
                                   qint16 intFormaDesconta);
    void SetConfigPerFerias(qint16 intDesconta, qint16 intTemLimite, Currency curLimite, const QString& strTipoLimite,
                            const QString& strAnoDesconta, qint16 intFormaDesconta);
    // Subsidio 1 holiday subsidy, 2 Christmas subsidy.
    void SetConfigSubsidios(qint32 Subsidio, qint16 intDesconta, qint16 intTemLimite, Currency curLimite,
                            const QString& strTipoLimite, qint16 intFormaDesconta);
    void SetConfigSubsRefeicao(qint16 intDesconta, qint16 intTemLimite, Currency curLimite, const QString& strTipoLimite,
                               qint16 intFormaDesconta, const QString& strRemuneracao, Currency curValDia);
    // Antiguidade 1 career, 2 survivors' pension, 3 retirement (4 has no case).
    void SetConfigAntiguidades(qint32 Antiguidade, qint16 intDesconta, const QString& strUnidade,
                               const QString& strSeguidasInterpoladas, qint16 intTemLimite, Currency curLimite,
                               const QString& strTipoLimite, qint16 intFormaDesconta);

    // Deductions: they survive the next load.
    void SetDescontosEntidadesMapas(qint32 Entidade, Currency curDesconto);
    void SetDescontosEntidadesValores(qint32 Entidade, Currency curDesconto);
    void SetDescontoSubsRefeicao(Currency curNumDiasDesconto);
    // Antiguidade 1 career, 2 survivors' pension, 3 retirement, 4 CGA. Manner 3
    // stores the value given; any other manner proposes the deduction from the
    // posting's dates and the employee's earlier absences. False, with the
    // error, when those cannot be read.
    bool SetDescontosAntiguidades(qint32 Antiguidade, Currency curDesconto, db::DbError* error = nullptr);

    // --- posting ---
    // Posts one absence of one employee as MovRec lines: checks, the type's
    // maximums, the two dialogs (through ui, unless blnQuiet) and the lines,
    // under a savepoint inside the caller's transaction or a transaction of
    // its own when blnControlaTrans. 0 posted; 1 cancelled; -1 to -6 a
    // missing argument or an unknown absence code; -10 "Voltar"; -33 bad
    // dates; -100 a maximum or a processed month; -10000 a line that could
    // not be created; -9999 an unexpected error. Nothing is kept on a
    // refusal. It checks no right and no read-only lock: the windows that
    // call it must.
    qint16 LancaFalta(AbsencePostingUi* ui, const QString& strEmpregado, const QString& strNome, const QString& strDataMov,
                      const QString& strProcessamento, const QString& strFalta, Currency& curNumDias, Currency curNumHoras,
                      Currency curNumMinutos, const QString& strDi, const QString& strDf, qint16 intRepeteMesSeguinte,
                      const QString& strObservacoes, qint32& ByRefNumeroMovimento, bool blnControlaTrans, bool blnQuiet,
                      qint32 Proveniencia, QString& Cambio, const QString& HoraIni, const QString& HoraFim,
                      const QString& AnoRefere, qint16 MesRefere, const QString& SubDivisao, qint16 UpdateSubDivisao,
                      bool ShowMsgVencimento);

    // The deduction of the holiday entitlement and of a subsidy (1 holiday,
    // 2 Christmas) for a posting without dialogs.
    void SetDescontoPerFerias(Currency curNumDiasDesconto);
    void SetDescontoSubsidios(qint32 Subsidio, Currency curNumDiasDesconto);

    // The posting's quantity limited in unit unidade, and in days.
    Currency ApplyLimiteFalta(const QString& unidade, qint16 temLimite, Currency limite, const QString& tipoLimite,
                              qint16 formaDesconta) const;
    Currency ApplyLimiteFaltaDias(Currency limite, qint16 temLimite, const QString& tipoLimite, qint16 formaDesconta) const;

    Currency QuantidadeFalta() const { return m_quantidadeFalta; }
    void setQuantidadeFalta(Currency q) { m_quantidadeFalta = q; }

    // The running program's file name; the closing-period cap applies only
    // when it holds "RP". Empty restores the program's own path.
    static void setProgramNameProvider(std::function<QString()> provider);

    // --- the type's parameters ---
    // Loads the absence type's parameters for the posting context below.
    // False when the code has no row ("not found") or the read fails; the
    // record then keeps what it held.
    bool LoadParametrosFalta(const QString& falta, db::DbError* error = nullptr);

    // --- units and seniority deductions ---
    // Converts between "D", "H" and "M" with the employee's working time held
    // by the object; 0 for a conversion it cannot make.
    Currency ConvertUnidades(Currency quantidade, const QString& de, const QString& para) const;
    // The deduction proposed for one seniority count ("C", "A", "S", "G") of a
    // new absence from its first to its last day. The two flags are raised
    // when something is deducted. ok false, with the error, when the earlier
    // absences cannot be read.
    Currency CalcDescontoAntiguidade(const QString& entidade, const QString& dataIni, const QString& dataFim,
                                     const QString& unidade, const QString& seguidasInterpoladas, qint16 temLimite,
                                     Currency limite, const QString& tipoLimite, qint16 formaDesconta, qint16& descontou,
                                     qint16& contaAntiguidade, bool* ok = nullptr, db::DbError* error = nullptr);

    // --- seniority ---
    // The absence to take off a count (1 career, 2 survivors' pension, 3
    // retirement, 4 CGA) from inicio to fim, in days, hours and minutes.
    // interrupcao names an InterrupcaoContagens column (or is empty); a day
    // absence that touches such an interruption of the employee's career is
    // not taken off. False, with the outputs at 0, when a read fails or the
    // column is not one of the counts.
    bool GetAntiguidade(const QString& empregado, qint32 tipo, const QString& inicio, const QString& fim, Currency& dias,
                        Currency& horas, Currency& minutos, qint16 funcPub, const QString& interrupcao,
                        db::DbError* error = nullptr);

    // --- queries ---
    // The last day of an absence; the quantities that are 0 are completed in
    // the other units. "" when nothing can be computed; ok false when a read
    // failed.
    QString GetFaltasDataFinal(const QString& empregado, const QString& falta, const QString& dataIni, Currency& dias,
                               Currency& horas, Currency& minutos, bool* ok = nullptr, db::DbError* error = nullptr);
    // tipo 2 averages per absence, anything else totals.
    bool GetFaltasEmpregado(const QString& empregado, const QString& dataIni, const QString& dataFim, Currency& dias,
                            Currency& horas, Currency& minutos, const QString& falta, qint32 tipo,
                            db::DbError* error = nullptr);
    // tipo 2 justified only, 1 unjustified only, anything else all. The two
    // middle arguments are not used, as the callers have always relied on.
    Currency GetFaltasEmDias(const QString& empregado, const QString& naoUsado1, const QString& naoUsado2, qint32 tipo,
                             bool* ok = nullptr, db::DbError* error = nullptr);
    Currency GetTotalUnidadesFaltaAno(const QString& empregado, const QString& ano, const QString& falta, Currency& limite,
                                      QString& faltaLimite, QString& descricaoFaltaLimite, bool* ok = nullptr,
                                      db::DbError* error = nullptr);
    // Meal-subsidy quantity already deducted in the period by other absences,
    // plus the holiday days of the month deducted with a delay.
    Currency GetDiasSubsRefDescontados(const QString& empregado, const QString& dataIni, const QString& dataFim,
                                       qint32 numeroMov, bool* ok = nullptr, db::DbError* error = nullptr);

    // --- state ---
    // What a posting stores before it loads the type's parameters.
    struct Contexto {
        QString strEmpregado;
        QString strDataMov;  // "yyyy-MM-dd"
        QString strDi;
        QString strDf;
        QString AnoRefere;
        qint16 MesRefere = 0;
    };
    Contexto& contexto() { return m_contexto; }
    ParametrosFalta& parametros() { return m_parametros; }
    const QList<RemuneracaoFalta>& RemPrincipais() const { return m_remPrincipais; }
    const QList<RemuneracaoFalta>& RemSubsFerias() const { return m_remSubsFerias; }
    const QList<RemuneracaoFalta>& RemSubsNatal() const { return m_remSubsNatal; }
    qint16 TipoCalculoFaltas() const { return m_tipoCalculoFaltas; }

    // The employee's working time used by the conversions.
    struct TempoTrabalho {
        Currency NumDiasTrabalhoMensal;
        Currency NumHorasSemanais;
        Currency NumHorasDia;
    };
    TempoTrabalho& tempoTrabalho() { return m_tempo; }

private:
    bool loadTempoTrabalho(const QString& empregado, db::DbError* error);
    bool SelectRemuneracoesFalta();
    bool CalcDescontosFalta();
    void preencheDescontos(DadosDescontosFalta& d);
    void leDescontos(const DadosDescontosFalta& d);
    QString textoLimite(Currency limite, const QString& tipoLimite) const;
    // -10000 when a line could not be created; db errors throw.
    qint16 InsertLinhasFalta(qint32& numeroMovimento);
    QString GetListaTrataDescontoIgnorar(const QString& tratamento) const;
    void limpaRemuneracoes();

    // What the posting under way keeps.
    struct Lancamento {
        AbsencePostingUi* ui = nullptr;
        QString strNome;
        QString strProcessamento;
        QString strFalta;
        Currency curNumDias;       // as received
        Currency curNumDiasLinha;  // after the closing-period cap
        Currency curNumHoras;
        Currency curNumMinutos;
        qint16 intRepeteMesSeguinte = 0;
        QString strObservacoes;
        qint32 numeroMovimento = 0;
        bool blnQuiet = false;
        qint32 Proveniencia = 0;
        QString Cambio;
        QString HoraIni;
        QString HoraFim;
        QString SubDivisao;
        qint16 UpdateSubDivisao = 0;
        bool descontosWanted = false;
        QString AnoRef;
        QString MesRef;
        QString SegSocial;
        QString AnoRefereSubsFerias;
        qint16 MesRefereSubsFerias = 0;
        QString AnoRefereSubsNatal;
        qint16 MesRefereSubsNatal = 0;
        QString ProcFaltasSubsFerias;
        QString ProcFaltasSubsNatal;
    };
    Lancamento m_lanc;
    Currency m_quantidadeFalta;

    db::Connection* m_config = nullptr;
    db::Connection* m_geral = nullptr;
    qint16 m_tipoCalculoFaltas = 0;
    ParametrosFalta m_parametros;
    QList<RemuneracaoFalta> m_remPrincipais;
    QList<RemuneracaoFalta> m_remSubsFerias;
    QList<RemuneracaoFalta> m_remSubsNatal;
    Contexto m_contexto;
    TempoTrabalho m_tempo;
};
