#pragma once

#include "common/numbers/currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// One seniority count that an absence can reduce (career, retirement,
// survivors' pension, public servants' pension fund).
struct GrupoAntiguidade {
    qint16 Desconta = 0;  // the group's own switch (`Carreira`, `CGA`, ...)
    QString Unidade;
    QString SeguidasInterpoladas;
    qint16 TemLimite = 0;
    Currency Limite;
    QString TipoLimite;
    qint16 FormaDesconta = 0;
    qint16 PedeDesconto = 0;
    Currency Desconto;
    qint16 Descontou = 0;
    qint16 ContaAntiguidade = 0;
};

// The parameters of the absence type being posted.
struct ParametrosFalta {
    QString Unidade;
    QString Tipo;
    qint16 Pago = 0;
    qint16 Justificada = 0;
    qint16 DescontaDiasTrabalho = 0;

    qint16 PeriodosFerias = 0;
    qint16 PeriodosFeriasTemLimite = 0;
    Currency PeriodosFeriasLimite;
    QString PeriodosFeriasTipoLimite;
    QString PeriodosFeriasAnoDesconta;
    qint16 PeriodosFeriasFormaDesconta = 0;
    qint16 PeriodosFeriasPedeDesconto = 0;
    Currency PeriodosFeriasDesconto;

    qint16 SubsFerias = 0;
    qint16 SubsFeriasTemLimite = 0;
    Currency SubsFeriasLimite;
    QString SubsFeriasTipoLimite;
    qint16 SubsFeriasFormaDesconta = 0;
    qint16 SubsFeriasPedeDesconto = 0;
    Currency SubsFeriasDesconto;

    qint16 SubsNatal = 0;
    qint16 SubsNatalTipoCalculo = 0;
    qint16 SubsNatalTemLimite = 0;
    Currency SubsNatalLimite;
    QString SubsNatalTipoLimite;
    qint16 SubsNatalFormaDesconta = 0;
    qint16 SubsNatalPedeDesconto = 0;
    Currency SubsNatalDescontoAcum;

    qint16 SubsRefeicao = 0;
    qint16 SubsRefeicaoTemLimite = 0;
    Currency SubsRefeicaoLimite;
    QString SubsRefeicaoTipoLimite;
    qint16 SubsRefeicaoFormaDesconta = 0;
    QString SubsRefeicaoRemune;
    Currency SubsRefeicaoValorDia;
    qint16 SubsRefeicaoPedeDesconto = 0;
    Currency SubsRefeicaoDesconto;
    qint16 SubsRefeicaoContaHistFerias = 0;

    GrupoAntiguidade Carreira;
    GrupoAntiguidade Aposentacao;
    GrupoAntiguidade Sobrevivencia;
    GrupoAntiguidade CGA;

    Currency FuncPubFactor1;
    Currency FuncPubFactor2;
    qint16 ModoConfiguraTrataDescontos = 0;
    qint16 NaoAfectaTaxaIRS = 0;
    qint16 TipoDeducaoRemQuantIndicada = 0;
    qint16 TpDedRemDiasUt = 0;
    qint16 FeriasPeriodoSuplementar = 0;
    qint16 FeriasPeriodoSuplementarFormaDesconta = 0;
    QString ListaTrataDescontoIgnorar;
    QString ListaTrataRemune;
    qint16 FaltaAfectaOutras = 0;
    qint16 RPIgnorada = 0;
    QStringList aTrataDescontoIgnorar;
    QString ListaTrataRemEspecial;
    qint16 NaoAfectaDiasPrev = 0;

    Currency MaxFaltasAno;
    Currency MaxFaltasMes;
    Currency MaxFaltasSeguidas;
};

// The 73 values the configuration procedure GetParametrosFalta hands back,
// in its order, each bound to its field of a record.
struct CampoParametro {
    QString output;  // "@PeriodosFeriasLimite"
    QString column;  // the Faltas column it comes from
    std::variant<QString*, qint16*, Currency*> field;
};
QList<CampoParametro> camposParametrosFalta(ParametrosFalta& p);

// Registers GetParametrosFalta with the configuration database's procedures.
void RegisterParametrosFaltaProcedure();
