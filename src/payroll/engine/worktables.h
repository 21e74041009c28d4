#pragma once

#include "common/numbers/currency.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One absence line of a run (gmvMovRecFaltas), fields in the saved table's order.
struct LinhaFalta {
    QString Codigo;
    QString DescricaoFalta;
    qint32 TrataRemune = 0;
    QString CodigoRemuneracao;
    QString DescricaoRemuneracao;
    QString DataMov;
    QString Processamento;
    Currency Dias;
    Currency Horas;
    Currency Quantidade;
    Currency ValorUnitario;
    QString Unidade;
    Currency Incidencia;
    Currency Valor;
    bool TemIRS = false;
    QString IncideFaltaIRS;
    qint16 DescontaSubsNatal = 0;
    qint16 DescontaSubsFerias = 0;
    qint16 DescontaSubsRefeicao = 0;
    qint16 Paga = 0;
    qint16 Justificada = 0;
    bool Processada = false;
    bool TempProcessada = false;
    qint16 MesRefere = 0;
    QString AnoRefere;
    QString ChaveRectro;
    qint32 NumRegistoMovRec = 0;
    qint32 NumeroMov = 0;
    qint32 IndiceMov = 0;
    QString ListaTrataDescontoIgnorar;
    qint16 TipoLinhaFaltas = 0;
    QString Estabelecimento;
    QString InstSegSocial;
    bool NaoAfectaTaxaIRS = false;
    QString Departamento;
    QString Seccao;
    QString SubDivisao;
    QString RegimeSegSoc;
    QString RegimeSegSocDesc;
    qint16 AfectaOutras = 0;
    Currency PerAplic;
    qint16 TipoPer = 0;
    QString Cortes_ChaveMovOrigem;
    QString PrevDataRef;
    qint16 vFaltas = 0;
    qint16 AbatidaRemuneracao = 0;
    QString vSave;

    bool operator==(const LinhaFalta&) const = default;
};

// One remuneration line with its value (gmvRemuneracoesVE, SF, SN).
struct LinhaRemuneracaoValor {
    qint32 TrataRemune = 0;
    QString Remuneracao;
    QString Descricao;
    Currency Valor;
    qint32 Proveniencia = 0;
    QString Processamento;
    qint32 NumeroMov = 0;
    qint16 TrataAutonomo = 0;
    qint16 JuntaAutonomos = 0;
    // A fixed remuneration of the employee's file: unit value and quantity.
    qint32 TipoVal = 0;
    qint32 TipoQuantidade = 0;
    Currency ValorUnitario;
    Currency Quantidade;

    bool operator==(const LinhaRemuneracaoValor&) const = default;
};

// One deduction line with its settings and limit results (gmvDescontosFixos);
// the deduction loader adds the fields it fills.
struct LinhaDescontoFixo {
    // What the deduction loader of the engine fills besides.
    QString Processamento;
    QString DataMov;
    QString Observacao;
    QString ChaveRectro;
    QString Estabelecimento;
    QString Departamento;
    QString Seccao;
    QString SubDivisao;
    QString CategRendim;
    QString TipoIncidencia;
    QString TrataIncidencia;
    QString CondicoesDesconto;
    QString TipoLimite;
    QString AplicLimite;
    QString IncideFalta;
    Currency Quantidade;
    Currency LimEmpregado;
    Currency LimEmpresa;
    qint32 Proveniencia = 0;
    qint32 NumRegistoMovRecDescontos = 0;
    qint32 NumeroMov = 0;
    qint32 IndiceMov = 0;
    qint32 Penhora_TrataRemOrigem = 0;
    qint32 RetroTrataRemOrigem = 0;
    qint16 Reservado = 0;
    qint16 Penhora_TrataAutonomo = 0;
    qint16 Penhora_ProcParc = 0;
    qint16 TrataLimite = 0;
    bool LinhaCadastro = false;
    qint16 RetroTrataAutonomo = 0;
    qint16 EncavadoRemuneracoes = 0;
    qint16 Sujeito = 0;

    qint32 TrataDesconto = 0;
    QString Desconto;
    qint32 NumRegistoMovRec = 0;
    // What the employee record's fixed-deduction loader fills (Desconto is
    // the deduction code).
    QString TipoDesconto;
    QString DescricaoTrataDesconto;
    QString DescricaoDesconto;
    QString AnoRefere;
    Currency Taxa;
    Currency TaxaEmpresa;
    Currency Incidencia;
    Currency IncidenciaEmpresa;
    Currency Valor;
    Currency ValorEmpresa;
    Currency ValorNaoArred;
    Currency ValorEmpresaNaoArred;
    qint16 MesRefere = 0;
    qint16 Penhora_TipoLim = 0;
    qint16 Natureza = 0;
    qint16 Automatico = 0;
    // What a load of stored results brings back besides: the run the row
    // was saved under and the version that saved it.
    qint32 Processamento_Numero = 0;
    QString vSave;

    bool operator==(const LinhaDescontoFixo&) const = default;
};

// A remuneration with its deduction settings, for the garnishment
// calculation of the employee record (gmvRemuneracoesPenhora).
struct LinhaRemuneracaoPenhora {
    QString Remuneracao;
    qint32 TrataRemune = 0;
    Currency Valor;

    bool operator==(const LinhaRemuneracaoPenhora&) const = default;
};

// The deductions of an employee's fixed pay by treatment (gmvDescontosTrata),
// employee's side first, then the employer's.
struct LinhaDescontoTrata {
    qint32 TrataDesconto = 0;
    QString TipoDesconto;
    QString Descricao;
    Currency Taxa;
    Currency Incidencia;
    Currency Valor;
    Currency TaxaEmpresa;
    Currency IncidenciaEmpresa;
    Currency ValorEmpresa;
    // Autonomous withholding: the remuneration treatment of origin and the
    // codes covered, each followed by ";".
    qint32 TrataRemOrigem = 0;
    qint16 TrataAutonomo = 0;
    qint16 JuntaAutonomos = 0;
    QString ListaRemuneracoes;
    qint16 Penhora_TipoLim = 0;
    qint16 Natureza = 0;

    bool operator==(const LinhaDescontoTrata&) const = default;
};

// A table that always holds at least one record: emptied, it holds one
// blank record; a load writes its first row over that record and then grows.
template <typename Record>
class WorkTable {
public:
    WorkTable() : m_rows(1) {}

    void clear() { m_rows.assign(1, Record{}); }
    // The next record of a load: the blank first record, else a new one.
    Record& next(bool firstOfLoad)
    {
        if (firstOfLoad)
            return m_rows.front() = Record{};
        return m_rows.emplace_back();
    }
    Record& append() { return m_rows.emplace_back(); }

    qsizetype size() const { return qsizetype(m_rows.size()); }
    qsizetype upperBound() const { return size() - 1; }
    Record& operator[](qsizetype i) { return m_rows[std::size_t(i)]; }
    const Record& operator[](qsizetype i) const { return m_rows[std::size_t(i)]; }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }
    auto begin() const { return m_rows.cbegin(); }
    auto end() const { return m_rows.cend(); }
    bool isBlank() const { return m_rows.size() == 1 && m_rows.front() == Record{}; }

private:
    std::vector<Record> m_rows;
};

// The work tables of one payroll run. Every engine object and employee
// record of the run reads and writes the same tables; creating, resetting or
// destroying an engine of the run empties them all.
struct WorkTables {
    WorkTable<LinhaRemuneracaoPenhora> gmvRemuneracoesPenhora;
    WorkTable<LinhaDescontoFixo> gmvDescontosFixos;
    WorkTable<LinhaFalta> gmvMovRecFaltas;
    WorkTable<LinhaRemuneracaoValor> gmvRemuneracoesVE;
    WorkTable<LinhaRemuneracaoValor> gmvRemuneracoesSF;
    WorkTable<LinhaRemuneracaoValor> gmvRemuneracoesSN;
    WorkTable<LinhaDescontoTrata> gmvDescontosTrata;

    // All back to one blank record each.
    void clear();
    // The absence and remuneration-value tables as text, one line per
    // record, amounts with four decimals: what two runs are compared by.
    QString dump() const;

    // The tables of the run in progress: the program's own run, or the
    // innermost nested run.
    static std::shared_ptr<WorkTables> current();

    // A run inside another (movement creation re-checking its lines): the
    // engines created while it lasts get tables of their own, and the outer
    // run's tables stay as they were.
    class NestedRun {
    public:
        NestedRun();
        ~NestedRun();
        NestedRun(const NestedRun&) = delete;
        NestedRun& operator=(const NestedRun&) = delete;
        const std::shared_ptr<WorkTables>& tables() const { return m_tables; }

    private:
        std::shared_ptr<WorkTables> m_tables;
    };
};
