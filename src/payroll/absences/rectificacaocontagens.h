#pragma once

#include "common/numbers/currency.h"

#include <QString>

namespace db {
class Connection;
struct DbError;
}

// The time-count rectification: the absence lines of one employee and year
// are valued again with their absence codes' current settings for the four
// time counts, compared before and after, and kept only when the user says so.
class RectificacaoContagens {
public:
    // The working time of the line being processed, in the conversions.
    Currency NumHorasSemanais;
    Currency NumDiasTrabalhoMensal;
    // The year whose lines are processed (the year list's key).
    QString Ano;

    // In doubles from left to right; a step that cannot be made leaves 0.
    Currency ConverteUnidade(Currency quantidade, const QString& de, const QString& para) const;

    // The time to deduct from one count ("C", "A", "S", "G") for an absence;
    // the two flags are raised when something is deducted, and both set when
    // the code has no limit. ok false, with the error, when the earlier lines
    // cannot be read.
    Currency GetDescontoContagem(db::Connection& company, const QString& entidade, qint32 numeroMov, const QString& empregado,
                                 const QString& dataMov, const QString& dataIni, const QString& dataFim, const QString& unidade,
                                 const QString& seguidasInterpoladas, qint16 temLimite, Currency limite,
                                 const QString& tipoLimite, qint16 formaDesconta, qint16& descontou,
                                 qint16& contaAntiguidade, bool* ok = nullptr, db::DbError* error = nullptr);

    enum class Fim {
        SemEmpregado,  // no code given: nothing opened
        Recusado,      // right, read-only company, data scope or connection
        SemFaltas,     // no absence line in the year: nothing kept
        Aplicado,      // "Sim": the rewrite is committed
        Anulado,       // "Não" or the question closed: nothing kept
        Falhou,        // a failure during the run: everything rolled back
    };
    struct Contagens {
        Currency antes[4];
        Currency depois[4];
    };
    // The run of the "Processar" button. caption names the comparison's
    // document; nome is the employee's name as the window shows it.
    Fim Processar(const QString& empregado, const QString& nome, const QString& caption, Contagens* contagens = nullptr);
};
