#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// One journal line of an integration run and the run's lines in order; the
// integration engine gives them their full shape.
struct cIntPocLanca {
    QString ContaCP;
    qint16 Refletiu = 0;
};
struct cIntPocLancaCOL {
    QList<cIntPocLanca> Linhas;
};

// The reflection window: from an account's reflection template it works out
// the reflected journal lines of one line. The logic here only drives it;
// the window implements it. Refletiu: 0 nothing reflected, 1 a written
// account (without dots) begins with "9", 2 one begins with "0", 3 both.
class ReflectionWindow {
public:
    virtual ~ReflectionWindow() = default;

    // Loads the template of the account (tipo 0) or of the code (tipo 1)
    // and prepares its lines, all checked; silent keeps the window hidden.
    // False, with the error, when the template cannot be read.
    virtual bool ShowIns(db::Connection& conn, qint16 tipo, const QString& codigo, const QString& conta,
                         const QString& afecta, Currency valor, const QString& data, const QString& diario,
                         const QString& descricao, const QString& numero, bool silencioso, qint16 integracao,
                         const QString& observacaoGeral, const QString& contribuinte,
                         const QString& chaveIntegracao, qint16 numero1, qint32 numero2, db::DbError* error) = 0;
    // Writes the checked lines: into the temporary journal of conn
    // (InsertTempMovDiario) or into the accounting company
    // (InsertMovDiarioContab). False, with the error, when a line failed.
    virtual bool GravaLancamentosRefletidos(db::Connection& conn, bool diarioTemporario,
                                            const QString& dataIntegracao, const QString& empregado,
                                            const QString& nomeEmpregado, db::DbError* error) = 0;
    // Adds the checked lines to the run's collection, after the line they reflect.
    virtual bool PoeLancamentosReflectidosNoTempIntegra(cIntPocLanca& linha, cIntPocLancaCOL& linhas,
                                                        db::DbError* error) = 0;
    virtual qint16 Refletiu() const = 0;
};

// The window's maker, installed by the program (and by tests); one window
// per reflected line. Without one, reflection fails with an error.
using ReflectionWindowFactory = std::function<std::unique_ptr<ReflectionWindow>()>;
void SetReflectionWindowFactory(ReflectionWindowFactory factory);
std::unique_ptr<ReflectionWindow> CreateReflectionWindow();
