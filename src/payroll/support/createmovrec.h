#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QString>

// One payroll movement line to create, as the callers describe it. Fields
// left alone are empty, 0 or false.
struct CreateMovRecArgs {
    qint32 Proveniencia = 0;      // origin; also the audit entry's module
    QString Empregado;
    QString DataMov;              // "yyyy-mm-dd"; its year and month file the line
    QString Processamento;
    QString IdRemunDesconto;      // "R" or "D"
    QString RemunDesconto;
    QString TrataRemunDesconto;
    QString DescricaoRemunDesconto;
    Currency Quantidade;
    Currency ValRemunDesconto;
    Currency IncidenciaRemunDesconto;
    Currency ValDescontoEmpresa;
    Currency IncidenciaDescontoEmpresa;
    QString Unidade;
    Currency Dias;
    Currency Horas;
    QString CategEmpregado;
    qint16 IndiceEmpregado = 0;
    QString Observacoes;
    qint16 Processado = 0;
    qint16 IntegraSubsRefeicao = 0;
    qint16 IntegraCreditos = 0;   // not 0: a line without a code is taken
    qint16 IntegraFerias = 0;
    qint16 IntegraRecibo = 0;
    qint16 IrsProporcional = 0;
    qint16 RegularizaDescontos = 0;
    QString AnoRefere;            // also the calculation year
    qint16 MesRefere = 0;         // also the calculation month
    QString AnoCalculo;           // accepted and not used
    qint16 MesCalculo = 0;        // accepted and not used
    Currency IncidenciaCalculo;
    bool Temporario = false;      // write into the connection's temporary copies
    QString ChaveRectro;
    qint16 Falta = 0;
    qint16 ForceAutonomo = 0;
    bool DefineSubDivisao = false;
    QString SubDivisao;
    qint16 RemuneJuntaAutonomos = 0;
    bool DefineRemuneJuntaAutonomos = false;
    QString InfixoProcedimento;   // temporary mode: "Insert" + infix + "_CreateRecord"
    QString InstSegSocial;        // when given, the line's institution
    qint16 Rec_SF_SN_Parc = 0;
};

// What CreateMovRec answers besides the new row's NumRegisto.
inline constexpr qint32 kMovRecFalhou = 0;         // the error has been shown
inline constexpr qint32 kMovRecSemCodigo = -1;     // no code; nothing shown
inline constexpr qint32 kMovRecMesProcessado = -2; // the month is processed; the warning has been shown

// Creates one movement row with its deduction lines and completes it with
// the employee's situation, all in one transaction (a savepoint inside the
// caller's) that holds the movement-number lock; then writes the audit
// entry. NumeroMov names the movement to extend (0 opens a new one) and
// receives the new row's movement number; it is left alone when nothing was
// created. Returns the new row's NumRegisto, or one of the answers above.
// A conflict or a busy database is tried again after a pause of 1 to 10
// seconds (EDiv::Espera), at most 10 and 50 times. With Temporario the same
// refusals and completion run on the connection's copies, in a transaction
// of their own instead of the lock, without the garnishment re-check and
// without an audit entry.
qint32 CreateMovRec(db::Connection& company, const CreateMovRecArgs& args, qint32& NumeroMov);
