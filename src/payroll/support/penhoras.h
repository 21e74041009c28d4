#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Garnishments of wages: their records (HistPenhoras) and what movement
// creation does for them.

// --- the payroll engine, as the garnishment balance needs it ---

// One deduction line of a computed month, in the engine's load order.
struct LinhaDescontoPenhora {
    QString Desconto;
    Currency ValEmpregado;  // a fixed-value line's value, else the computed amount
    qint32 NumeroMov = 0;
};

// One employee-month to compute.
struct MesPenhora {
    QString Empregado;
    QString DataIni;  // "yyyy-mm-dd", the month's first day
    QString DataFim;  // its last day
    // Take the month's stored engine results instead of computing it from
    // the movements; a month without them is not computed.
    bool ResultadosGravados = false;
    // Handed to the loading of stored results.
    bool CarregaGravados = true;
};

// A fresh engine for the balance. What a provider must do, for each call of
// ProcessaMes:
//  - run CMovRec::ProcessaEmpregadinho for the employee and the month with
//    the arguments movement creation gives it: the period by the two dates,
//    the session's receipt-origin condition (gstrWhereProvenienciaRecibos),
//    the stored movement tables MovRec and MovRec_Descontos, the two
//    switches of the request (arguments 16 and 18), arguments 19 and 20
//    true and the rest empty or 0;
//  - send every statement through the two connections it was made with
//    (the company one is the caller's, inside the creation's transaction,
//    so the run sees the movement just written) and open none of its own;
//  - hold its work tables apart from any run in progress (a WorkTables run
//    of its own, under names that cannot meet the calling run's), so that
//    the computation that created the movement finds its tables untouched;
//    it drops them on every way out;
//  - answer Calculado with the month's deduction lines in load order,
//    NaoCalculado when the engine answers false (no stored results of the
//    month), or Falhou with the error when the run failed.
class MotorPenhora {
public:
    enum class Resposta { Calculado, NaoCalculado, Falhou };
    virtual ~MotorPenhora() = default;
    virtual Resposta ProcessaMes(const MesPenhora& mes, QList<LinhaDescontoPenhora>* linhas, db::DbError* error) = 0;
};

// Makes the engine of one balance or correction over the company connection
// of the creation and a configuration connection; nullptr when none can be
// made.
using FabricaMotorPenhora = std::function<std::unique_ptr<MotorPenhora>(db::Connection& company, db::Connection& config)>;

// Set at start-up (and by tests); an empty factory leaves no engine, and a
// balance that needs one cannot be computed.
void SetFabricaMotorPenhora(FabricaMotorPenhora fabrica);
const FabricaMotorPenhora& FabricaMotorPenhoraActual();

// --- garnishment records ---

// A garnishment record as the transfer of an employee carries it.
struct HistPenhora {
    QString Modo;  // "N": a new record
    qint16 Activo = 0;
    QString Data;
    QString Empregado;
    Currency Valor;
    QString CodDesconto;
    QString Observacoes;
    qint16 RetiraNoFim = 0;
    QString Depositante;
    QString Banco;
    QString DescontoPer;
    QString Juiz;
    QString Processo;
    QString Oficio;
    QString Tribunal;
    QString Localidade;
    QString Assinante;
    QString NomeAssinante;
    qint16 NumPagamentosIni = 0;
    Currency ValPagoIni;
    QString Cab1, Cab2, Cab3, Cab4, Cab5, Cab6;
    qint16 ImpAutorizacao = 0;
    qint16 ImpNumDeposito = 0;
    qint16 ImpValEuros = 0;
    qint16 ImpNumBi = 0;
    qint16 ImpNumContrib = 0;
    qint32 NumRegisto = 0;  // the record another mode rewrites
    QString OrdemReferencia;
    QString Nib;
    QString NumConta;
};

// Writes the record through InsertHistPenhoras, sets its OrdemReferencia
// (on the row written) and adds the audit entry "HN" unless the procedure
// answered -1; all of it stands or falls together, inside a caller's
// transaction. Returns the procedure's answer (the record's NumRegisto), or
// -1 with the error when the database failed.
qint32 InsertHistPenhora(db::Connection& company, const HistPenhora& registo, db::DbError* error = nullptr);

// --- garnishments in movement creation ---

// The number (NumSeq) of the employee's active garnishment taken through a
// deduction code, 0 when none, with that garnishment's value and switch.
// nullopt with the error when the database failed.
std::optional<qint32> GetNumSeqPenhora(db::Connection& company, const QString& empregado, const QString& desconto,
                                       Currency& valorPenhora, qint16& retiraNoFim, db::DbError* error = nullptr);

// What the garnishment still has to take: its Valor less what the engine
// deducts through its code in each month from the first to the last month
// with a linked movement (to anoAte/mesAte when both are given and
// ateAoFim is false). valorMes receives the amount of the last month
// computed. Runs on the caller's company connection and shows nothing:
// nullopt, with the error, when the balance cannot be computed.
std::optional<Currency> CalcSaldoPenhora(db::Connection& company, const QString& empregado, qint16 numSeq,
                                         qint16 anoAte, qint16 mesAte, Currency& valorMes, bool ateAoFim,
                                         db::DbError* error = nullptr);

// The garnishment steps of one movement creation; movRec names the table the
// new row is in (the stored one or the connection's copy).
class PenhorasMovimento {
public:
    PenhorasMovimento(db::Connection& company, const QString& empregado, const QString& idRemunDesconto,
                      const QString& remunDesconto, qint32 proveniencia,
                      const QString& movRec = QStringLiteral("MovRec"));

    // Before the insert: the garnishment number the new row carries (0 for
    // anything but a deduction). nullopt, with the error, on failure.
    std::optional<qint32> Liga(db::DbError* error);
    // After the insert of a deduction: its type's three garnishment settings.
    bool CopiaDefinicoes(qint32 numRegisto, db::DbError* error);
    // The re-check of the working month's garnishment deductions that the new
    // row concerns; an excess is taken back and a paid-off garnishment's
    // standing deduction removed when its record asks for it.
    bool Reverifica(qint32 numRegisto, db::DbError* error);

private:
    bool Corrige(const QString& desconto, Currency excesso, db::DbError* error);

    db::Connection& m_c;
    QString m_empregado;
    QString m_id;
    QString m_codigo;
    qint32 m_proveniencia = 0;
    QString m_movRec;
    Currency m_valorPenhora;
};
