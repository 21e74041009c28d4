#pragma once

#include "common/rights/scope_condition.h"
#include "platform/db/dialect.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QTimer;

// The data scope of a login: which staff-table frames, establishments,
// departments, sections and employees it may see, read from the company
// database through GetUserAcessos and kept in memory. Setting the login
// loads it; the bound timer reloads it on every fifth event.
//
// The builders take the caller's table (or alias; empty for the bare
// column) and column, which must be one of the pairs the program's queries
// use for that dimension; any other pair gives a condition no row meets.
class cUserAcessos : public QObject {
    Q_OBJECT
public:
    // Binds the timer (its interval becomes 65535 ms); the caller enables it.
    explicit cUserAcessos(QTimer* tmrTimer = nullptr, QObject* parent = nullptr);
    ~cUserAcessos() override;

    QString EstabelecimentoDef() const { return m_estabelecimentoDef; }
    QString DepartamentoDef() const { return m_departamentoDef; }
    QString SeccaoDef() const { return m_seccaoDef; }
    QString SitEmpresaDef() const { return m_sitEmpresaDef; }

    ScopeCondition BuildWhereQuadros(const QString& BaseTable, const QString& Field) const;
    ScopeCondition BuildWhereEstabelecimentos(const QString& BaseTable, const QString& Field) const;
    ScopeCondition BuildWhereDepartamentos(const QString& BaseTable, const QString& Field) const;
    ScopeCondition BuildWhereSeccoes(const QString& BaseTable, const QString& Field) const;
    ScopeCondition BuildWhereEmpregados(const QString& BaseTable, const QString& Field) const;
    // A caller's own list (";"-separated) and all-allowed flag; the pair must
    // be one of any dimension.
    ScopeCondition BuildWhereTestes(const QString& BaseTable, const QString& FieldName, const QString& Lista,
                                    qint16 Todos) const;

    QString Login() const { return m_login; }
    // Stores the login and loads its scope at once (nothing for an empty one).
    void setLogin(const QString& login);

    // Per-situation control rights on a window for one employee (by
    // NumRegisto, else by code): the three permissions start true; when the
    // session login's UserAcessos.ControlaAccCadastro is set, the entries of
    // its ListaControlos for the employee's company situation set them and
    // enable or disable named controls of the window ("enabled" property;
    // the Index property tells the elements of a control array).
    void LoadAcessosControlos(QObject* frmTemp, qint32 NumRegisto, const QString& CodigoEmpregado,
                              bool& ByRefPodeAlterar, bool& ByRefPodeVer, bool& ByRefPodeEliminar);

    // The company situations (column Codigo of SitNaEmpresa) the session
    // login may pick; no restriction when none are defined, no row when none
    // is allowed or they cannot be read (the error is shown). Reads the
    // database at each call.
    ScopeCondition BuildWhereSitEmpresa() const;

    // One event of the bound timer.
    void tmrTimer_Timer();

private:
    enum Dimension { Quadros, Estabelecimentos, Departamentos, Seccoes, Empregados, DimensionCount };
    ScopeCondition build(Dimension d, const QString& table, const QString& field) const;
    void LoadUserAcessos();

    QString m_login;
    qint16 m_todos[DimensionCount] = {0, 0, 0, 0, 0};
    QStringList m_lista[DimensionCount];
    QString m_quadroDef;
    QString m_estabelecimentoDef;
    QString m_departamentoDef;
    QString m_seccaoDef;
    QString m_sitEmpresaDef;
    bool m_loaded = false;
    qint16 m_ticks = 0;
    QTimer* m_timer = nullptr;
};

// The session's data scope, while the main window is open (else nullptr).
cUserAcessos* gobjUserAcessos();
// The main window sets it at its load and clears it when it closes; the
// object itself is owned by the caller.
void SetUserAcessos(cUserAcessos* scope);

// Registers GetUserAcessos with the database layer.
void RegisterUserScopeProcedures();
