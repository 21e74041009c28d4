#pragma once

#include "payroll/employee/cempregado.h"

#include "session/shared/working_days.h"

#include <array>
#include <optional>

// One row of the employee's remunerations with a linked deduction and that
// deduction's other deduction (outer joins: a part that is missing reads
// empty), as the deduction computations read them.
struct CEmpregado::LinhaRemunDesconto {
    QString Remuneracao;
    QString TipoRemune;
    Currency Valor;
    qint32 TipoVal = 0;
    qint32 TipoQuantidade = 0;
    Currency Quantidade;

    bool temRemuneracao = false;  // the code is in Remuneracoes
    QString DescricaoRemune;
    QString TrataRemune;
    std::optional<qint16> TrataDescAutonomo;
    std::optional<qint16> JuntaAutonomos;
    qint16 CGAGratificacao = 0;  // Null reads 0

    bool temLigacao = false;  // a RemunDescontos row
    QString Desconto;         // the link's code
    Currency ValEmpregado, PerEmpregado, LimEmpregado, ValEmpresa, PerEmpresa, LimEmpresa;
    Currency ValEmpregadoOutro, PerEmpregadoOutro, LimEmpregadoOutro, ValEmpresaOutro, PerEmpresaOutro,
        LimEmpresaOutro;
    qint16 TrataLimite = 0;
    qint16 TrataLimiteOutro = 0;

    bool temDesconto = false;  // the link's code is in Descontos
    QString DescricaoDesconto;
    QString TrataDesconto;
    QString TipoDesconto;
    QString Sujeito;
    QString CondicoesDesconto;
    QString TipoLimite;
    QString AplicLimite;
    QString OutroDesconto;
    qint16 Penhora_TipoLim = 0;
    qint16 Natureza = 0;

    bool temOutro = false;  // the other deduction is in Descontos
    QString DescricaoOutro;
    QString TrataOutro;
    QString TipoOutro;
    QString SujeitoOutro;
    QString CondicoesOutro;
    QString TipoLimiteOutro;
    QString AplicLimiteOutro;
};

// A public operation of the record: the outermost one reads the employee's
// rows once and shares them with the operations it calls, and names the
// step a database failure is listed under.
struct CEmpregado::Carga {
    Carga(CEmpregado& r, const QString& passo);
    ~Carga();
    Carga(const Carga&) = delete;
    Carga& operator=(const Carga&) = delete;

    CEmpregado& rec;
    QString passoAnterior;
};

// The rate columns of a withholding table, the only ones a rate is read from.
inline constexpr std::array<const char*, 10> kColunasTaxaIRS{
    "Nivel0", "Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "NaoCasado", "Casado1Tit", "Casado2Tit", "ValRendNaoFixo"};

// One band of a withholding table; a Null limit holds no income.
struct CEmpregado::EscalaoIRS {
    struct Limite {
        bool nulo = true;
        std::optional<Currency> valor;  // empty when beyond any amount
        double aproximado = 0;
    };
    Limite Inferior;
    Limite Superior;
    std::array<Currency, kColunasTaxaIRS.size()> Taxas;

    bool contem(Currency v) const
    {
        if (Inferior.nulo || Superior.nulo)
            return false;
        const bool acima = Inferior.valor ? *Inferior.valor <= v : Inferior.aproximado <= v.toDouble();
        const bool abaixo = Superior.valor ? *Superior.valor >= v : Superior.aproximado >= v.toDouble();
        return acima && abaixo;
    }
};

struct CEmpregado::Configuracao {
    // The latest year of the withholding tables; empty when there is none.
    std::optional<QString> ultimoAnoIRS;
    // Year and map type asked → the year whose tables are read.
    std::map<QString, QString> anosIRS;
    // Year, map type and table → its bands in stored order.
    std::map<QString, std::vector<EscalaoIRS>> escaloes;
    // Working year and month → the rounding rule of each deduction treatment.
    std::map<QString, std::map<qint32, std::pair<qint32, qint32>>> regrasArred;
    // Penhora_IliqLimInf, Penhora_IliqLimSup, Penhora_PerImpenhoravel.
    std::optional<std::array<Currency, 3>> penhora;
    std::optional<Currency> valSubsRefeicao;
    // Working year and month → the period whose working days are counted.
    std::map<QString, std::pair<QString, QString>> periodosDiasUteis;
    // District and municipality → the holidays there.
    std::map<std::pair<QString, QString>, CalendarioFeriados> feriados;
};
