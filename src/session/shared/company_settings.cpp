#include "session/shared/company_settings.h"

#include "common/rights/same_identity.h"
#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/month_lock.h"

#include <cmath>

namespace {

using S = SessionValues;

std::optional<qint16> toSmallInt(const db::Field& f) { return f.toSmallInt(); }

SettingColumn text(const char* column, QString S::*target) { return {QLatin1String(column), target}; }
SettingColumn smallInt(const char* column, qint16 S::*target) { return {QLatin1String(column), target}; }
SettingColumn amount(const char* column, Currency S::*target) { return {QLatin1String(column), target}; }
SettingColumn truth(const char* column, bool S::*target) { return {QLatin1String(column), target}; }

QList<SettingColumn> processingSwitches()
{
    return {
        text("ProcRemDescFixos", &S::ProcRemDescFixos),
        text("ProcFaltas", &S::ProcFaltas),
        truth("AltProcFaltas", &S::AltProcFaltas),
        text("ProcVencParc", &S::ProcVencParc),
        truth("AltprocVencParc", &S::AltprocVencParc),
        text("ProcDescParc", &S::ProcDescParc),
        truth("AltProcDescParc", &S::AltProcDescParc),
        text("ProcSubsRefeicao", &S::ProcSubsRefeicao),
        truth("AltProcSubsRefeicao", &S::AltProcSubsRefeicao),
        text("ProcTransportes", &S::ProcTransportes),
        truth("AltProcTransportes", &S::AltProcTransportes),
        text("ProcDescontos", &S::ProcDescontos),
        truth("AltProcDescontos", &S::AltProcDescontos),
        text("ProcoutrosAbonos", &S::ProcoutrosAbonos),
        truth("AltProcoutrosAbonos", &S::AltProcoutrosAbonos),
        text("ProcSubsFerias", &S::ProcSubsFerias),
        truth("AltProcSubsFerias", &S::AltProcSubsFerias),
        text("ProcSubsNatal", &S::ProcSubsNatal),
        truth("AltProcSubsNatal", &S::AltProcSubsNatal),
        text("ProcAjCusto", &S::ProcAjCusto),
        truth("AltProcAjCusto", &S::AltProcAjCusto),
        text("ProcHorasExtra", &S::ProcHorasExtra),
        truth("AltProcHorasExtra", &S::AltProcHorasExtra),
        text("ProcRectroactivos", &S::ProcRectroactivos),
        truth("AltProcRectroactivos", &S::AltProcRectroactivos),
        text("ProcSubFeriasParcial", &S::ProcSubFeriasParcial),
        truth("AltProcSubFeriasParcial", &S::AltProcSubFeriasParcial),
        text("ProcSubNatalParcial", &S::ProcSubNatalParcial),
        truth("AltProcSubNatalParcial", &S::AltProcSubNatalParcial),
        text("ProcFaltasSubsFerias", &S::ProcFaltasSubsFerias),
        truth("AltProcFaltasSubsFerias", &S::AltProcFaltasSubsFerias),
        text("ProcFaltasSubsNatal", &S::ProcFaltasSubsNatal),
        truth("AltProcFaltasSubsNatal", &S::AltProcFaltasSubsNatal),
        text("ProcAbonoFamilia", &S::ProcAbonoFamilia),
        truth("AltProcAbonoFamilia", &S::AltProcAbonoFamilia),
        text("ProcAbonosFalhas", &S::ProcAbonosFalhas),
        truth("AltProcAbonosFalhas", &S::AltProcAbonosFalhas),
        text("ProcAnulacoes", &S::ProcAnulacoes),
        truth("AltProcAnulacoes", &S::AltProcAnulacoes),
        text("ProcDespesasRepresent", &S::ProcDespesasRepresent),
        truth("AltProcDespesasRepresent", &S::AltProcDespesasRepresent),
        text("ProcDiuturnidades", &S::ProcDiuturnidades),
        truth("AltProcDiuturnidades", &S::AltProcDiuturnidades),
        text("ProcGratificacoes", &S::ProcGratificacoes),
        truth("AltProcGratificacoes", &S::AltProcGratificacoes),
        text("ProcPrestacoesComplement", &S::ProcPrestacoesComplement),
        truth("AltProcPrestacoesComplement", &S::AltProcPrestacoesComplement),
        text("ProcRemunComplement", &S::ProcRemunComplement),
        truth("AltProcRemunComplement", &S::AltProcRemunComplement),
        text("ProcReposicoes", &S::ProcReposicoes),
        truth("AltProcReposicoes", &S::AltProcReposicoes),
        text("ProcSubFixacao", &S::ProcSubFixacao),
        truth("AltProcSubFixacao", &S::AltProcSubFixacao),
        text("ProcVencExerc", &S::ProcVencExerc),
        truth("AltProcVencExerc", &S::AltProcVencExerc),
    };
}

// The six pairs that the company row lists after the staff-group labels.
QList<SettingColumn> laterSwitches()
{
    return {
        text("ProcRemCompensatoria", &S::ProcRemCompensatoria),
        truth("AltProcRemCompensatoria", &S::AltProcRemCompensatoria),
        text("ProcOutrasGratificacoes", &S::ProcOutrasGratificacoes),
        truth("AltProcOutrasGratificacoes", &S::AltProcOutrasGratificacoes),
        text("ProcComplementoVencimento", &S::ProcComplementoVencimento),
        truth("AltProcComplementoVencimento", &S::AltProcComplementoVencimento),
        text("ProcIsencaoHorario", &S::ProcIsencaoHorario),
        truth("AltProcIsencaoHorario", &S::AltProcIsencaoHorario),
        text("ProcPremioProdutividade", &S::ProcPremioProdutividade),
        truth("AltProcPremioProdutividade", &S::AltProcPremioProdutividade),
        text("ProcOutrosPremios", &S::ProcOutrosPremios),
        truth("AltProcOutrosPremios", &S::AltProcOutrosPremios),
    };
}

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

std::function<void(const QString&, const QString&)>& tipoArredLoader()
{
    static std::function<void(const QString&, const QString&)> loader;
    return loader;
}

}  // namespace

bool ReadSettingStep(const db::Recordset& row, const SettingColumn& setting)
{
    if (!row.ok() || !row.isOpen() || row.eof())
        return false;
    const db::Field f = row.field(setting.column);
    if (f.isNull())
        return false;
    SessionValues& s = gSession();
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                s.*member = f.toString();
                return true;
            } else if constexpr (std::is_same_v<T, qint16>) {
                const std::optional<qint16> v = toSmallInt(f);
                if (v)
                    s.*member = *v;
                return v.has_value();
            } else if constexpr (std::is_same_v<T, Currency>) {
                const std::optional<Currency> v = currencyFromDb(f.value());
                if (v)
                    s.*member = *v;
                return v.has_value();
            } else {
                const std::optional<qint16> v = toSmallInt(f);
                if (v)
                    s.*member = gEDiv().IntToBool(*v);
                return v.has_value();
            }
        },
        setting.target);
}

void ResetSetting(const SettingColumn& setting)
{
    SessionValues& s = gSession();
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(s.*member)>;
            s.*member = T{};
        },
        setting.target);
}

const QList<SettingColumn>& ProcessingSwitchSettings()
{
    static const QList<SettingColumn> list = processingSwitches();
    return list;
}

const QList<SettingColumn>& CompanySettingsBeforeOrigins()
{
    static const QList<SettingColumn> list = [] {
        QList<SettingColumn> l = {
            smallInt("IndiceAbonoFalhas", &S::IndiceAbonoFalhas),
            amount("ValAbonoFalhas", &S::ValAbonoFalhas),
            smallInt("NumDecTotRecibo", &S::NumDecTotRecibo),
            smallInt("TipoArredTotRecibo", &S::TipoArredTotRecibo),
        };
        l += processingSwitches();
        l += laterSwitches();
        l += {truth("RecolheNAPB", &S::RecolheNAPB), truth("RepeteLancaIguais", &S::RepeteLancaIguais),
              amount("ValRemuneComplementar", &S::ValRemuneComplementar)};
        return l;
    }();
    return list;
}

const QList<SettingColumn>& CompanySettingsAfterOrigins()
{
    static const QList<SettingColumn> list = {
        truth("FuncPubVerQuadroOri", &S::FuncPubVerQuadroOri),
        truth("FuncPubVerUnidadeOrg", &S::FuncPubVerUnidadeOrg),
        text("DescTabQuadros", &S::DescTabQuadros),
        text("DescTabQuadrosSing", &S::DescTabQuadrosSing),
    };
    return list;
}

const QList<SettingColumn>& SurchargeSettings()
{
    static const QList<SettingColumn> list = {
        text("STIRSMes_Desconto", &S::STIRSMes_Desconto),
        amount("STIRSMes_Per", &S::STIRSMes_Per),
        amount("SalMinimoSTIRS", &S::SalMinimoSTIRS),
        smallInt("STIRSMEs_AplicaVE", &S::STIRSMEs_AplicaVE),
        smallInt("STIRSMEs_AplicaSF", &S::STIRSMEs_AplicaSF),
        smallInt("STIRSMEs_AplicaSN", &S::STIRSMEs_AplicaSN),
        smallInt("STIRSMes_IncIRS", &S::STIRSMes_IncIRS),
        smallInt("STIRSMes_IncideTx", &S::STIRSMes_IncideTx),
        amount("STIRSMes_LimInfRend", &S::STIRSMes_LimInfRend),
        smallInt("STIRSMes_ParteAbateContaSind", &S::STIRSMes_ParteAbateContaSind),
    };
    return list;
}

QString CompanySettingsQuery(const QStringList& extraColumns)
{
    QString sql = QStringLiteral("SELECT COALESCE(RegistaProcessamentosMensais, 0) AS RegistaProcessamentosMensais, "
                                 "COALESCE(MultiMes, 0) AS Multimes, COALESCE(ActHistorico, 0) AS ActHistorico, "
                                 "COALESCE(Ano, '') AS Ano, COALESCE(Mes, '') AS Mes, ");
    for (const auto* list : {&CompanySettingsBeforeOrigins(), &CompanySettingsAfterOrigins()})
        for (const SettingColumn& c : *list)
            sql += c.column + QStringLiteral(", ");
    for (const QString& c : extraColumns)
        sql += c + QStringLiteral(", ");
    return sql + QStringLiteral("NumRegisto FROM Configura ORDER BY NumRegisto LIMIT 1");
}

bool FixWorkingPeriod(db::Connection& company, const db::Recordset& row)
{
    if (!row.ok() || !row.isOpen() || row.eof())
        return false;
    const db::Field multiMes = row.field(QStringLiteral("Multimes"));
    bool ok = false;
    const double multi = multiMes.toDouble(&ok);
    if (multiMes.isNull() || !ok)
        return false;
    SessionValues& s = gSession();
    if (multi == 0) {
        const db::Field ano = row.field(QStringLiteral("Ano"));
        const db::Field mes = row.field(QStringLiteral("Mes"));
        if (!ano.exists() || !mes.exists())
            return false;
        s.AnoTrabalho = ano.toString();
        s.MesTrabalho = mes.toString();
        return company.execute(QStringLiteral("UPDATE Users SET Mes = ? WHERE Mes IS NULL"), {s.MesTrabalho})
               && company.execute(QStringLiteral("UPDATE Users SET Ano = ? WHERE Ano IS NULL"), {s.AnoTrabalho});
    }
    db::Recordset user = company.query(QStringLiteral("SELECT COALESCE(Mes, '') AS Mes, COALESCE(Ano, '') AS Ano "
                                                      "FROM Users WHERE ")
                                           + SameLoginSql(company.dialect(), QStringLiteral("Login"))
                                           + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                       {s.UserLogin});
    if (!user.ok())
        return false;
    if (!user.eof()) {
        s.MesTrabalho = user.field(QStringLiteral("Mes")).toString();
        s.AnoTrabalho = user.field(QStringLiteral("Ano")).toString();
    }
    return true;
}

const QList<OriginSwitch>& OriginSwitches()
{
    static const QList<OriginSwitch> list = {
        {"AjCusto", {0}, true},
        {"HorasExtra", {1}, true},
        {"Transportes", {2}, true},
        {"SubsRefeicao", {3, 4}, true},
        {"RecRemuneracoes", {8}, true},
        {"RecDescontos", {9}, true},
        {"RecVencimentoParcial", {11}, true},
        {"RecDescontosParciais", {12}, true},
        {"RecRemuneracoesDoCadastro", {13}, true},
        {"RecDescontosDoCadastro", {14}, true},
        {"RecSubNatalCadastro", {15}, true},
        {"RecSubFeriasDoCadastro", {16}, true},
        {"ProcAcertosIRS", {17}, true},
        {"ProcAcertosSelo", {18}, false},
        {"ProcRectroactivos", {19}, true},
    };
    return list;
}

bool AddSwitchedOrigins(const db::Recordset& row, const QString& prefix, bool sheet, const QString& column,
                        db::Filter* filter, db::DbError* error)
{
    for (const OriginSwitch& sw : OriginSwitches()) {
        if (sheet && !sw.onSheets)
            continue;
        const QString name = prefix + QLatin1String(sw.name);
        if (!row.hasField(name))
            return db::fail(error, db::DbError::other(207, QStringLiteral("Nome de coluna inválido: ") + name));
        bool ok = false;
        const db::Field f = row.field(name);
        if (f.isNull() || f.toDouble(&ok) != 1.0 || !ok)
            continue;
        for (int origin : sw.origins)
            filter->where(column, db::Filter::Op::Equal, origin);
    }
    return true;
}

std::optional<db::Filter> BuildWhereProvenienciaRecibos(db::Connection& company, const QString& table,
                                                        db::DbError* error)
{
    const QString prefix = QStringLiteral("RecibosProv");
    const QString column = table + QStringLiteral(".Proveniencia");
    if (!db::Dialect::isValidIdentifier(table)) {
        if (error)
            *error = db::DbError::other(208, QStringLiteral("Nome de tabela inválido: ") + table);
        return std::nullopt;
    }
    QStringList columns;
    for (const OriginSwitch& sw : OriginSwitches())
        columns << prefix + QLatin1String(sw.name);
    db::Recordset rs = company.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                     + QStringLiteral(" FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return std::nullopt;
    }
    db::Filter filter(db::Filter::Join::Any);
    if (rs.eof())
        return filter;
    if (!AddSwitchedOrigins(rs, prefix, false, column, &filter, error))
        return std::nullopt;
    if (filter.isEmpty())
        filter.where(column, db::Filter::Op::Equal, -1);
    return filter;
}

bool LoadConfigProcessamento()
{
    gSession().ConfigProcessamentoLida = false;
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return false;
    }
    QStringList extra{QStringLiteral("ConfirmaAlteraCadastro")};
    for (const SettingColumn& sc : SurchargeSettings())
        extra << sc.column;
    SessionValues& s = gSession();
    // One message names the step that stopped the load; what was read before it stays.
    const auto stop = [&](const QString& what, const db::DbError& error = db::DbError()) {
        QString text = QStringLiteral("Não foi possível ler a configuração do processamento (") + what
                       + QStringLiteral(").");
        if (error)
            text += QLatin1Char('\r') + error.text();
        UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical);
        return false;
    };
    {
        db::Recordset row = c.query(CompanySettingsQuery(extra));
        if (!row.ok())
            return stop(QStringLiteral("Configura"), row.error());
        if (row.eof())
            return stop(QStringLiteral("Configura sem registo"));
        const std::optional<qint16> actHistorico = toSmallInt(row.field(QStringLiteral("ActHistorico")));
        if (!actHistorico)
            return stop(QStringLiteral("ActHistorico"));
        s.gActHistorico = gEDiv().IntToBool(*actHistorico);
        if (!FixWorkingPeriod(c, row))
            return stop(QStringLiteral("Ano/Mes"), c.lastError());
        const std::optional<qint16> regista = toSmallInt(row.field(QStringLiteral("RegistaProcessamentosMensais")));
        if (!regista)
            return stop(QStringLiteral("RegistaProcessamentosMensais"));
        s.gblnNaoRegistaProcMensais = *regista == 0;
        for (const SettingColumn& sc : CompanySettingsBeforeOrigins())
            if (!ReadSettingStep(row, sc))
                return stop(sc.column);
        db::DbError originsError;
        const std::optional<db::Filter> origins =
            BuildWhereProvenienciaRecibos(c, QStringLiteral("MovRec"), &originsError);
        if (!origins)
            return stop(QStringLiteral("RecibosProv"), originsError);
        s.gstrWhereProvenienciaRecibos = *origins;
        for (const auto* list : {&CompanySettingsAfterOrigins(), &SurchargeSettings()})
            for (const SettingColumn& sc : *list)
                if (!ReadSettingStep(row, sc))
                    return stop(sc.column);
    }
    if (s.DescTabQuadros.isEmpty())
        s.DescTabQuadros = QStringLiteral("Quadros");
    if (s.DescTabQuadrosSing.isEmpty())
        s.DescTabQuadrosSing = QStringLiteral("Quadro");
    db::DbError lockError;
    s.gPodeMexer = CheckPodeMexer(c, s.MesTrabalho, s.AnoTrabalho, &lockError);
    if (lockError)
        return stop(QStringLiteral("PodeMexer"), lockError);
    db::Recordset empresa = c.query(QStringLiteral("SELECT COALESCE(TipoEmpresa, '') AS TipoEmpresa, "
                                                   "COALESCE(Designacao, '') AS Designacao FROM Empresa "
                                                   "ORDER BY NumRegisto LIMIT 1"));
    if (!empresa.ok())
        return stop(QStringLiteral("Empresa"), empresa.error());
    // No Empresa row reads as an empty type and designation.
    s.gblnFuncPublica = !empresa.eof() && empresa.field(QStringLiteral("TipoEmpresa")).toString() == QLatin1String("PU");
    if (!empresa.eof()) {
        const QString designacao = empresa.field(QStringLiteral("Designacao")).toString();
        if (!designacao.trimmed().isEmpty())
            s.NomeEmpresa = designacao;
    }
    s.ConfigProcessamentoLida = true;
    return true;
}

void LoadTipoArredTrataDesc(const QString& ano, const QString& mes)
{
    if (tipoArredLoader())
        tipoArredLoader()(ano, mes);
}

void SetTipoArredTrataDescLoader(std::function<void(const QString& ano, const QString& mes)> loader)
{
    tipoArredLoader() = std::move(loader);
}
