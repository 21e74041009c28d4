#include "search/modpesquisas.h"

#include "common/db/accounting_connections.h"
#include "common/db/connections.h"
#include "common/lists/code_fields.h"
#include "common/rights/cuseracessos.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "search/cpesqtabelas.h"
#include "search/frmpesqcontas_dialog.h"
#include "search/frmwpesq_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

enum class Own { Company, Config, ContabConfig, Contab };

struct Lookup {
    QString table;
    qint16 zerar = 0;  // the company's switch
    qint16 width = 0;
    bool standardColumns = true;
    bool employees = false;
};

// The scope of one dimension; nothing visible when the scope object is missing.
using ScopeBuilder = ScopeCondition (cUserAcessos::*)(const QString&, const QString&) const;
ScopeCondition scopeOf(ScopeBuilder build, const QString& table, const QString& field)
{
    const cUserAcessos* scope = gobjUserAcessos();
    return scope ? (scope->*build)(table, field) : ScopeCondition::noRow();
}

bool openOwn(Own kind, bool snc, db::Connection& c)
{
    SessionValues& s = gSession();
    bool ok = false;
    switch (kind) {
    case Own::Company:
        ok = OpenEmpresaConnection(c, s.LastErrNumber, s.LastErrDescription);
        break;
    case Own::Config:
        ok = OpenConfigConnection(c, s.LastErrNumber, s.LastErrDescription);
        break;
    case Own::ContabConfig:
        ok = OpenContabConfigConnection(c, s.LastErrNumber, s.LastErrDescription, snc);
        break;
    case Own::Contab: {
        bool useSnc = snc;
        ok = OpenContabConnection(c, s.LastErrNumber, s.LastErrDescription, useSnc, false);
        break;
    }
    }
    if (!ok)
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
    return ok;
}

bool runLookup(const Lookup& l, QLineEdit* txt, QLabel* lbl, const PesqWhere& where, bool forBrowse, bool showAll,
               db::Connection* given, Own own, bool snc, const std::function<PesqWhere()>& lateScope = {})
{
    db::Connection ownConn;
    db::Connection* conn = given;
    if (!conn) {
        if (!openOwn(own, snc, ownConn))
            return false;
        conn = &ownConn;
    }
    bool result = false;
    {
        cPesqTabelas pesq;
        pesq.AssignObjects({txt, lbl});
        if (l.standardColumns) {
            pesq.AssignColumns({QStringLiteral("Código"), 1200, 0, QStringLiteral("Descrição"), 4900, 0});
            pesq.AssignFormats({0, 0, QString(), 0, 0, QString()});
            pesq.AssignFields({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
        } else if (l.employees) {
            pesq.AssignColumns({QStringLiteral("Codigo"), 1000, 0, QStringLiteral("Nome"), 5100, 0});
            pesq.AssignFields({QStringLiteral("Codigo"), QStringLiteral("Nome")});
        }
        pesq.Pesq(txt ? txt->text() : QString(), l.table, *conn, l.zerar == 1, l.width, forBrowse,
                  lateScope ? lateScope() : where, {}, true, QString());
        result = pesq.ValidateState();
    }
    if (ownConn.isOpen())
        ownConn.close();
    if (showAll && lbl && txt && txt->text().trimmed().isEmpty())
        lbl->setText(QStringLiteral("Todos"));
    return result;
}

}  // namespace

bool PesqQuadros(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll,
                 db::Connection* conn)
{
    const PesqWhere where(strAndWhere, scopeOf(&cUserAcessos::BuildWhereQuadros, QStringLiteral("Quadros"),
                                               QStringLiteral("Codigo")));
    return runLookup({QStringLiteral("Quadros"), gSession().ZQuadros, 2}, txt, lbl, where, ForBrowse, ShowAll, conn,
                     Own::Company, false);
}

bool PesqAcumRemune(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll,
                    db::Connection* conn)
{
    return runLookup({QStringLiteral("AcumRemune"), gSession().ZAcumGlobRem, 2}, txt, lbl, PesqWhere(strAndWhere),
                     ForBrowse, ShowAll, conn, Own::Config, false);
}

bool PesqEstabelecimentos(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll)
{
    const PesqWhere where(strAndWhere, scopeOf(&cUserAcessos::BuildWhereEstabelecimentos, QStringLiteral("EstabDir"),
                                               QStringLiteral("Codigo")));
    return runLookup({QStringLiteral("EstabDir"), gSession().ZEstabDir, 4}, txt, lbl, where, ForBrowse, ShowAll,
                     nullptr, Own::Company, false);
}

bool PesqDepartamentos(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll)
{
    const PesqWhere where(strAndWhere, scopeOf(&cUserAcessos::BuildWhereDepartamentos,
                                               QStringLiteral("Departamento"), QStringLiteral("Codigo")));
    return runLookup({QStringLiteral("Departamento"), gSession().ZDepartamentos, 2}, txt, lbl, where, ForBrowse,
                     ShowAll, nullptr, Own::Company, false);
}

bool PesqSeccoes(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll)
{
    const PesqWhere where(strAndWhere, scopeOf(&cUserAcessos::BuildWhereSeccoes, QStringLiteral("Seccao"),
                                               QStringLiteral("Codigo")));
    return runLookup({QStringLiteral("Seccao"), gSession().ZSeccoes, 4}, txt, lbl, where, ForBrowse, ShowAll, nullptr,
                     Own::Company, false);
}

bool PesqEmpregados(QLineEdit* txt, QLabel* lbl, const db::Filter& strAndWhere, bool ForBrowse, bool ShowAll)
{
    // The connection opens first; the five conditions are built just before the search.
    auto scope = [&strAndWhere] {
        const QString table = QStringLiteral("Empregados");
        PesqWhere where(strAndWhere, scopeOf(&cUserAcessos::BuildWhereQuadros, table, QStringLiteral("Quadro")));
        where.moreScopes = {
            scopeOf(&cUserAcessos::BuildWhereEstabelecimentos, table, QStringLiteral("Estabelec")),
            scopeOf(&cUserAcessos::BuildWhereDepartamentos, table, QStringLiteral("Departamento")),
            scopeOf(&cUserAcessos::BuildWhereSeccoes, table, QStringLiteral("Seccao")),
            scopeOf(&cUserAcessos::BuildWhereEmpregados, table, QStringLiteral("Codigo")),
        };
        return where;
    };
    Lookup l{QStringLiteral("Empregados"), gSession().ZEmpregados, 5};
    l.standardColumns = false;
    l.employees = true;
    return runLookup(l, txt, lbl, {}, ForBrowse, ShowAll, nullptr, Own::Company, false, scope);
}

bool PesqDiarios(QLineEdit* txt, QLabel* lbl, bool ForBrowse, bool blnSNC, db::Connection* conn)
{
    Lookup l{QStringLiteral("Diarios"), 1, 5};
    l.standardColumns = false;
    return runLookup(l, txt, lbl, {}, ForBrowse, false, conn, Own::ContabConfig, blnSNC);
}

bool PesqCodigosIva(QLineEdit* txt, QLabel* lbl, bool ForBrowse, bool blnSNC, db::Connection* conn)
{
    Lookup l{QStringLiteral("CodigosIva"), 0, 4};
    l.standardColumns = false;
    return runLookup(l, txt, lbl, {}, ForBrowse, false, conn, Own::Contab, blnSNC);
}

void ValidateConta(db::Connection& connContab, QLineEdit* txt, QLabel* lbl, const QString& TipoConta,
                   const db::Filter& strClausulaSQL, bool ShowMsg)
{
    if (!txt)
        return;
    QApplication::processEvents();
    const QString text = txt->text().trimmed();
    if (text.isEmpty()) {
        txt->clear();
        if (lbl)
            lbl->clear();
        return;
    }
    if (text.startsWith(u'\\') || text.startsWith(u'/')) {
        frmPesqContas window(txt->window());
        window.ShowWpesquisa(connContab, text.startsWith(u'\\') ? QStringLiteral("T") : QStringLiteral("C"), TipoConta,
                             text.mid(1), strClausulaSQL);
        txt->setText(window.Conta());
        if (lbl)
            lbl->setText(window.Titulo());
        return;
    }
    const db::Dialect& dialect = connContab.dialect();
    QString sql = QStringLiteral("SELECT ContaCP, Titulo FROM Contas WHERE NumRegisto > 0 AND ContaSP = ?");
    QVariantList params{RemovePontos(text)};
    if (TipoConta.trimmed().toUpper() != QLatin1String("T")) {
        sql += QStringLiteral(" AND ") + dialect.textEquals(QStringLiteral("Tipo"), QStringLiteral("?"));
        params << TipoConta.trimmed();
    }
    bool usable = true;
    if (!strClausulaSQL.isEmpty()) {
        usable = strClausulaSQL.columnsExistIn(connContab, QStringLiteral("Contas"));
        sql += strClausulaSQL.sql(dialect, &params);
    }
    db::Recordset rs = usable ? connContab.query(sql + QStringLiteral(" ORDER BY NumRegisto"), params)
                              : db::Recordset::failed(db::DbError());
    if (usable && rs.ok() && !rs.eof()) {
        txt->setText(rs.field(0).toString());
        if (lbl)
            lbl->setText(rs.field(1).toString());
        return;
    }
    if (ShowMsg)
        UserPrompt::current().message(
            QStringLiteral("Registo Inexistente! Se necessitar, use '\\'  (Pesquisa Ordenada por Título) ou\r"
                           "'/' (Pesquisa Ordenada por Conta) no Campo para Pesquisar."),
            QStringLiteral("Tente de Novo"), UserPrompt::Icon::Warning);
    txt->clear();
    if (lbl)
        lbl->clear();
    QApplication::processEvents();
    txt->setFocus(Qt::OtherFocusReason);
}
