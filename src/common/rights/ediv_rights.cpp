#include "common/ediv.h"

#include "common/rights/installation_identities.h"
#include "common/processing_progress.h"
#include "common/rights/rights_procedures.h"
#include "common/rights/same_identity.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/procedures.h"

namespace {

// The first part of every key of the rights table.
QString applicationName() { return QStringLiteral("Quorvath"); }

std::function<void()>& regionalSettingsCheck()
{
    static std::function<void()> check;
    return check;
}

bool isAdministrator(const QString& login) { return InstallationIdentities::current().isAdministrator(login); }

enum class Lookup { Missing, Found, Failed };

// The rows of one user in one company.
QString userAndCompany(db::Connection& c)
{
    return SameLoginSql(c.dialect(), QStringLiteral("Utilizador")) + QStringLiteral(" AND ")
           + SameCompanySql(c.dialect(), QStringLiteral("Empresa"));
}

// The user's row for a key in a company, by its Value.
Lookup readRight(db::Connection& c, const QString& uid, const QString& empresa, const QString& chave, QVariant* value)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Value FROM TovranaConfig.acessos WHERE ") + userAndCompany(c)
                                   + QStringLiteral(" AND Chave = ? ORDER BY NumRegisto"),
                               {uid, empresa, chave});
    if (!rs.ok())
        return Lookup::Failed;
    if (rs.eof())
        return Lookup::Missing;
    *value = rs.field(0).value();
    return Lookup::Found;
}

// A Value of exactly 0 refuses; anything else, Null included, allows.
bool allows(const QVariant& value)
{
    if (value.isNull())
        return true;
    bool ok = false;
    const int v = db::Field(value, true).toInt(&ok);
    return !ok || v != 0;
}

Lookup rowExists(db::Connection& c, const QString& uid, const QString& empresa, const QString& chave)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT 1 FROM TovranaConfig.acessos WHERE ") + userAndCompany(c)
                                   + QStringLiteral(" AND Chave = ?"),
                               {uid, empresa, chave});
    if (!rs.ok())
        return Lookup::Failed;
    return rs.eof() ? Lookup::Missing : Lookup::Found;
}

bool insertRight(db::Connection& c, const QString& uid, const QString& chave, const QString& chave1,
                 const QVariant& value, const QString& form, const QString& ctrl, const QString& caption,
                 const QString& ctrlCap, const QString& empresa)
{
    return c.execute(QStringLiteral("INSERT INTO TovranaConfig.acessos "
                                    "(Utilizador, Chave, Chave1, Value, Form, Ctrl, Caption, CtrlCap, Empresa) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {uid, chave, chave1, value, form, ctrl, caption, ctrlCap, empresa});
}

// Whether the user holds the key in the company; the row's window name comes
// back in form. A row whose Form is Null counts as missing.
bool verSeExisteAcesso(db::Connection& c, const QString& chave, const QString& uid, const QString& empresa,
                       QString& form, db::DbError* error)
{
    registerRightsProcedures();
    const db::ProcedureResult r = db::callProcedure(c, QStringLiteral("VerSeExisteCopiaAcessosBase"),
                                                    {{QStringLiteral("@Chave"), chave},
                                                     {QStringLiteral("@Utilizador"), uid},
                                                     {QStringLiteral("@Empresa"), empresa}});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    const QVariant f = r.outputs.value(QStringLiteral("@Form"));
    if (f.isNull()) {
        form.clear();
        return false;
    }
    form = f.toString();
    return true;
}

}  // namespace

void EDiv::SetRegionalSettingsCheck(std::function<void()> check) { regionalSettingsCheck() = std::move(check); }

QString EDiv::GetAcessoPrincipal(db::Connection& gconnConfig, bool* ok)
{
    registerRightsProcedures();
    const db::ProcedureResult r =
        db::callProcedure(gconnConfig, QStringLiteral("GetAcessoPrincipal"), {{QStringLiteral("@Empresa"), QVariant()}});
    if (ok)
        *ok = r.ok;
    if (!r.ok)
        return QString();
    const QVariant empresa = r.outputs.value(QStringLiteral("@Empresa"));
    return empresa.isNull() ? QString() : empresa.toString();
}

qint16 EDiv::GetAcessoIndependente(db::Connection& gconnConfig, const QString& Empresa, bool* ok)
{
    registerRightsProcedures();
    const QString empresa = Empresa.isEmpty() ? gSession().CodEmpresa : Empresa;
    const db::ProcedureResult r = db::callProcedure(gconnConfig, QStringLiteral("GetAcessoIndependente"),
                                                    {{QStringLiteral("@Empresa"), empresa}});
    if (ok)
        *ok = r.ok;
    return r.ok ? qint16(r.returnValue) : qint16(0);
}

bool EDiv::AccCheckAcesso(db::Connection& connActiva, const QString& Uid, const QString& Empresa,
                          const QString& AppName, const QString& frmName, const QString& ctrlName)
{
    QString app = AppName;
    return AccCheckAcesso(connActiva, Uid, Empresa, app, frmName, ctrlName);
}

bool EDiv::AccCheckAcesso(db::Connection& connActiva, const QString& Uid, const QString& Empresa, QString& AppName,
                          const QString& frmName, const QString& ctrlName)
{
    if (regionalSettingsCheck())
        regionalSettingsCheck()();
    if (isAdministrator(Uid))
        return true;
    AppName = applicationName();
    const QString chave = AppName + frmName + ctrlName;

    // Either look-up failing refuses: another company's rows must never
    // stand in for rows that could not be told apart.
    bool ok = false;
    const QString principal = GetAcessoPrincipal(connActiva, &ok);
    if (!ok)
        return false;
    const qint16 independent = GetAcessoIndependente(connActiva, Empresa, &ok);
    if (!ok)
        return false;
    QString empresa = Empresa;
    if (independent == 0 && !principal.trimmed().isEmpty())
        empresa = principal;

    QVariant value;
    switch (readRight(connActiva, Uid, empresa, chave, &value)) {
    case Lookup::Missing:
        return true;
    case Lookup::Found:
        return allows(value);
    case Lookup::Failed:
        break;
    }
    return false;
}

bool EDiv::AccCheckUtilizApp(db::Connection& connActiva, const QString& Uid, const QString& Empresa)
{
    if (isAdministrator(Uid))
        return true;
    auto fail = [](const db::DbError& e) {
        UserPrompt::current().message(e.text(), QStringLiteral("AccCheckUtilizApp"), UserPrompt::Icon::Critical);
        return false;
    };
    QString empresa = Empresa;
    bool ok = false;
    const qint16 independent = GetAcessoIndependente(connActiva, Empresa, &ok);
    if (!ok)
        return connActiva.lastError() ? fail(connActiva.lastError()) : false;
    if (independent == 0) {
        const QString principal = GetAcessoPrincipal(connActiva, &ok);
        if (!ok)
            return fail(connActiva.lastError());
        if (!principal.trimmed().isEmpty())
            empresa = principal;
    }
    QVariant value;
    switch (readRight(connActiva, Uid, empresa, applicationName(), &value)) {
    case Lookup::Missing:
        return false;
    case Lookup::Found:
        return allows(value);
    case Lookup::Failed:
        break;
    }
    return fail(connActiva.lastError());
}

void EDiv::AccGetBotoes(db::Connection& connActiva, const QString& Empresa, const QString& Uid,
                        const WindowDescriptor& frmForm, const QString& CapForm, const QString& strNew)
{
    QString caption = CapForm;
    AccGetBotoes(connActiva, Empresa, Uid, frmForm, caption, strNew);
}

void EDiv::AccGetBotoes(db::Connection& connActiva, const QString& Empresa, const QString& Uid,
                        const WindowDescriptor& frmForm, QString& CapForm, const QString& strNew)
{
    if (CapForm.isEmpty())
        CapForm = frmForm.caption;
    ProcessingProgress::current().SetValor(gSession().ContaAcessosBase, QString());

    const QString app = applicationName();
    const QString windowKey = app + frmForm.name;
    switch (rowExists(connActiva, Uid, Empresa, windowKey)) {
    case Lookup::Missing: {
        bool ok = false;
        const int value = strNew.trimmed().toInt(&ok);
        if (ok)
            insertRight(connActiva, Uid, windowKey, windowKey, value, frmForm.name, QString(), CapForm, QString(),
                        Empresa);
        break;
    }
    case Lookup::Found:
        connActiva.execute(QStringLiteral("UPDATE TovranaConfig.acessos SET Caption = ? WHERE ") + userAndCompany(connActiva)
                               + QStringLiteral(" AND Chave = ?"),
                           {CapForm, Uid, Empresa, windowKey});
        break;
    case Lookup::Failed:
        break;
    }

    static const char* const skippedStarts[] = {"FECHA", "CANCEL", "VOLTA", "SAI"};
    for (const CommandButtonDescriptor& button : frmForm.buttons) {
        if (!button.name.startsWith(QLatin1String("cmd"), Qt::CaseInsensitive))
            continue;
        const QString caption = button.caption.trimmed().remove(QLatin1Char('&'));
        const QString upper = caption.trimmed().toUpper();
        bool skip = caption.startsWith(QLatin1Char('.')) || button.name == QLatin1String("cmdSim")
                    || button.name == QLatin1String("cmdNao");
        for (const char* start : skippedStarts)
            skip = skip || upper.startsWith(QLatin1String(start));
        if (skip)
            continue;
        const QString buttonKey = windowKey + button.name;
        switch (rowExists(connActiva, Uid, Empresa, buttonKey)) {
        case Lookup::Missing:
            insertRight(connActiva, Uid, buttonKey, windowKey, 1, frmForm.name, button.name, CapForm, caption,
                        Empresa);
            break;
        case Lookup::Found:
            connActiva.execute(QStringLiteral("UPDATE TovranaConfig.acessos SET Caption = ?, CtrlCap = ? WHERE ")
                                   + userAndCompany(connActiva) + QStringLiteral(" AND Chave = ?"),
                               {CapForm, caption, Uid, Empresa, buttonKey});
            break;
        case Lookup::Failed:
            break;
        }
    }
    ++gSession().ContaAcessosBase;
}

bool EDiv::AccCreateAPP(db::Connection& connActiva, const QString& Uid, const QString& Empresa)
{
    const QString app = applicationName();
    switch (rowExists(connActiva, Uid, Empresa, app)) {
    case Lookup::Missing:
        return insertRight(connActiva, Uid, app, app, 0, QString(), QString(), QString(), QString(), Empresa);
    case Lookup::Found:
        return true;
    case Lookup::Failed:
        break;
    }
    return false;
}

bool EDiv::AccApagaTodososAcessos(db::Connection& connActiva, const QString& strUtilizador, const QString& Empresa)
{
    if (!isAdministrator(gSession().UserLogin))
        return false;
    const QString todos = QStringLiteral("TODOS");
    if (strUtilizador != todos)
        return connActiva.execute(QStringLiteral("DELETE FROM TovranaConfig.acessos WHERE ") + userAndCompany(connActiva),
                                  {strUtilizador, Empresa});
    if (Empresa != todos)
        return connActiva.execute(QStringLiteral("DELETE FROM TovranaConfig.acessos WHERE ")
                                      + SameCompanySql(connActiva.dialect(), QStringLiteral("Empresa")),
                                  {Empresa});
    return connActiva.execute(QStringLiteral("DELETE FROM TovranaConfig.acessos"));
}

void EDiv::AccCopiaAcessosBase(db::Connection& connActiva, const QString& Uid, const QString& Empresa,
                               bool SoSenaoExiste)
{
    auto fail = [](const db::DbError& e) {
        UserPrompt::current().message(QStringLiteral("AccCopiaAcessosBase.\n%1\n%2").arg(e.number).arg(e.description),
                                      QString(), UserPrompt::Icon::None);
    };
    // Nulls are copied as Nulls.
    struct BaseRow {
        QVariant chave, chave1, form, ctrl, caption, ctrlCap;
    };
    QList<BaseRow> base;
    {
        db::Recordset rs = connActiva.query(QStringLiteral("SELECT Chave, Chave1, Form, Ctrl, Caption, CtrlCap "
                                                           "FROM TovranaConfig.acessos WHERE ")
                                                + userAndCompany(connActiva) + QStringLiteral(" ORDER BY NumRegisto"),
                                            {QStringLiteral("XX"), QStringLiteral("XXXX")});
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            base.append(BaseRow{rs.value(QStringLiteral("Chave")), rs.value(QStringLiteral("Chave1")),
                                rs.value(QStringLiteral("Form")), rs.value(QStringLiteral("Ctrl")),
                                rs.value(QStringLiteral("Caption")), rs.value(QStringLiteral("CtrlCap"))});
        if (!rs.ok()) {
            fail(rs.error());
            return;
        }
    }
    if (base.isEmpty()) {
        UserPrompt::current().message(QStringLiteral("Não Há Acessos Base Definidos !\n"
                                                     "Os Acessos base tem que ser criados pelo Administrador do sistema, "
                                                     "no Menu de utilitários"),
                                      QString(), UserPrompt::Icon::Information);
        return;
    }
    BusyCursor busy;
    for (const BaseRow& row : base) {
        QString form;
        db::DbError error;
        const bool exists = verSeExisteAcesso(connActiva, row.chave.toString(), Uid, Empresa, form, &error);
        if (error.isError()) {
            fail(error);
            return;
        }
        if (exists && SoSenaoExiste)
            return;
        if (exists) {
            if (!form.trimmed().isEmpty())
                RunSQL(connActiva,
                       QStringLiteral("UPDATE TovranaConfig.acessos SET Caption = ?, CtrlCap = ? WHERE ")
                           + userAndCompany(connActiva) + QStringLiteral(" AND Chave = ?"),
                       {row.caption, row.ctrlCap, Uid, Empresa, row.chave});
        } else {
            RunSQL(connActiva,
                   QStringLiteral("INSERT INTO TovranaConfig.acessos "
                                  "(Utilizador, Chave, Chave1, Value, Form, Ctrl, Caption, CtrlCap, Empresa) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {Uid, row.chave, row.chave1, 1, row.form, row.ctrl, row.caption, row.ctrlCap, Empresa});
        }
    }
}
