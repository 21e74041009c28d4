#include "payroll/engine/cmovrec.h"

#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <vector>

using namespace engine;

namespace {

bool segurancaSocial(qint32 trataDesconto) { return trataDesconto == 1 || trataDesconto == 51; }

bool temSegurancaSocial(const CRemuneracao& r)
{
    if (r.Descontos())
        for (const auto& x : *r.Descontos())
            if (segurancaSocial(x->TrataDesconto()))
                return true;
    return false;
}

// An institution met with one pair of rates, and its regime once read.
struct Instituicao {
    QString codigo;
    QString regime;
    QString descricao;
    Currency taxaEmpregado;
    Currency taxaEmpresa;
};

}  // namespace

bool CMovRec::SetInstSegSocial()
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;

    // The list starts with one blank entry, which the first addition takes.
    std::vector<Instituicao> lista(1);
    const auto junta = [&](const QString& codigo, Currency empregado, Currency empresa) {
        if (!lista.back().codigo.isEmpty())
            lista.emplace_back();
        lista.back() = Instituicao{codigo, {}, {}, empregado, empresa};
    };
    const auto remuneracoes = m_clsRemuneracoes;
    if (remuneracoes)
        for (const auto& r : *remuneracoes) {
            if (r->InstSegSocial().isEmpty() || !r->Descontos())
                continue;
            for (const auto& x : *r->Descontos()) {
                if (!segurancaSocial(x->TrataDesconto()))
                    continue;
                bool existe = false;
                for (const Instituicao& i : lista)
                    existe = existe
                             || (db::Dialect::sameText(i.codigo, r->InstSegSocial()) && i.taxaEmpregado == x->TaxaEmpregado()
                                 && i.taxaEmpresa == x->TaxaEmpresa());
                if (!existe)
                    junta(r->InstSegSocial(), x->TaxaEmpregado(), x->TaxaEmpresa());
            }
        }
    WorkTable<LinhaFalta>& faltas = Tabelas().gmvMovRecFaltas;
    for (const LinhaFalta& f : faltas) {
        if (f.InstSegSocial.isEmpty())
            continue;
        bool existe = false;
        for (const Instituicao& i : lista)
            existe = existe || db::Dialect::sameText(i.codigo, f.InstSegSocial);
        if (!existe)
            junta(f.InstSegSocial, {}, {});
    }

    // The regimes do not change within a run: each institution is read once
    // per engine and connection, each code bound once, kept by its text key.
    if (RegimesDe != c) {
        RegimesLidos.clear();
        RegimesDe = c;
    }
    QStringList codigos;
    for (const Instituicao& i : lista)
        if (!i.codigo.isEmpty() && !codigos.contains(db::Dialect::textKey(i.codigo))
            && RegimesLidos.find(db::Dialect::textKey(i.codigo)) == RegimesLidos.end())
            codigos << db::Dialect::textKey(i.codigo);
    if (!codigos.isEmpty()) {
        const db::Dialect& d = c->dialect();
        QStringList iguais;
        QVariantList params;
        for (const QString& codigo : codigos) {
            iguais << d.textEquals(QStringLiteral("I.Codigo"), QStringLiteral("?"));
            params << codigo;
        }
        const QString sql =
            QStringLiteral("SELECT DISTINCT I.Codigo AS Codigo, I.RegimeSegSoc AS RegimeSegSoc, "
                           "COALESCE(R.Descricao, '') AS RegSegSocialDesc FROM InstSegSocial I INNER JOIN ")
            + QLatin1String(db::kConfigDatabase) + QStringLiteral(".RegSegSocial R ON ")
            + d.textEquals(QStringLiteral("R.Codigo"), QStringLiteral("I.RegimeSegSoc"))
            + QStringLiteral(" WHERE COALESCE(I.Codigo, '') <> '' AND (") + iguais.join(QStringLiteral(" OR "))
            + QStringLiteral(") ORDER BY Codigo, RegimeSegSoc, RegSegSocialDesc");
        db::Recordset rs = c->query(sql, params);
        std::map<QString, std::pair<QString, QString>> lidos;
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            lidos[db::Dialect::textKey(texto(rs, "Codigo"))] = {texto(rs, "RegimeSegSoc"), texto(rs, "RegSegSocialDesc")};
        if (!rs.ok()) {
            m_UltimoErro = QStringLiteral("SetInstSegSocial: ") + rs.error().text();
            UserPrompt::current().message(rs.error().text(), QStringLiteral("SetInstSegSocial"),
                                          UserPrompt::Icon::Critical);
            return false;
        }
        // An institution without a row has no regime.
        for (const QString& codigo : codigos)
            RegimesLidos[codigo] = lidos[codigo];
    }
    for (Instituicao& i : lista) {
        const auto it = RegimesLidos.find(db::Dialect::textKey(i.codigo));
        if (it != RegimesLidos.end()) {
            i.regime = it->second.first;
            i.descricao = it->second.second;
        }
    }

    if (remuneracoes)
        for (const auto& r : *remuneracoes) {
            if (r->InstSegSocial().isEmpty() || !temSegurancaSocial(*r))
                continue;
            for (const Instituicao& i : lista)
                if (db::Dialect::sameText(i.codigo, r->InstSegSocial())) {
                    r->setRegimeSegSoc(i.regime);
                    r->setRegimeSegSocDesc(i.descricao);
                }
        }
    // Groups carry no institution: the rate alone ties them, the last entry
    // of that rate deciding.
    const auto grupos = [&](const std::shared_ptr<CCDescontosAgrupados>& g, bool doEmpregado) {
        if (!g)
            return;
        for (const auto& x : *g) {
            if (!segurancaSocial(x->TrataDesconto()))
                continue;
            for (const Instituicao& i : lista)
                if ((doEmpregado ? i.taxaEmpregado : i.taxaEmpresa) == x->Taxa()) {
                    x->setRegimeSegSoc(i.regime);
                    x->setRegimeSegSocDesc(i.descricao);
                }
        }
    };
    grupos(m_clsDescontosAgrupadosEmpregado, true);
    grupos(m_clsDescontosAgrupadosEmpresa, false);
    for (LinhaFalta& f : faltas) {
        if (f.InstSegSocial.isEmpty() || !remuneracoes)
            continue;
        bool comContribuicao = false;
        for (const auto& r : *remuneracoes)
            if (db::Dialect::sameText(r->Remuneracao(), f.CodigoRemuneracao) && temSegurancaSocial(*r)) {
                comContribuicao = true;
                break;
            }
        if (!comContribuicao)
            continue;
        for (const Instituicao& i : lista)
            if (db::Dialect::sameText(i.codigo, f.InstSegSocial)) {
                f.RegimeSegSoc = i.regime;
                f.RegimeSegSocDesc = i.descricao;
            }
    }
    return true;
}
