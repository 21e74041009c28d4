#pragma once

#include "payroll/employee/cempregado.h"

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
