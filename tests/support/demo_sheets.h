#pragma once

// A demo company's month run as a public-sector payroll sheet: every
// movement of the month put on one sheet, each employee computed and saved
// under it, then read back through the sheet loader. Shared by the engine's
// round-trip test and its benchmark.

#include "common/session/session_values.h"
#include "payroll/engine/cmovrec.h"
#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The company made a public-sector body and the month's movements put on
// sheet numero/tipo/modelo, without the results the generator saved for the
// month by processing; false, with the error, when a statement failed.
inline bool demoMonthOnSheet(db::Connection& company, int year, int month, qint32 numero, qint32 tipo,
                             const QString& modelo, QString* error)
{
    bool ok = company.execute(QStringLiteral("UPDATE Empresa SET TipoEmpresa = 'PU'"))
              && company.execute(QStringLiteral("UPDATE MovRec SET Folha_Numero = ?, Folha_Tipo = ?, "
                                                "Folha_ModeloCOD = ? WHERE Ano = ? AND Mes = ?"),
                                 {numero, tipo, modelo, QString::number(year), month});
    for (const char* t : {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados", "HistgmvDescontosFixos",
                          "HistgmvMovRecFaltas"})
        ok = ok
             && company.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t)
                                    + QStringLiteral(" WHERE Ano = ? AND Mes = ?"),
                                {QString::number(year), month});
    // The server's statistics brought up to date after the bulk change, as
    // its autovacuum would in time.
    if (ok && company.engine() == db::Engine::PostgreSQL)
        ok = company.execute(QStringLiteral("ANALYZE"));
    if (!ok) {
        if (error)
            *error = company.lastError().text();
        return false;
    }
    gSession().gblnFuncPublica = true;
    return true;
}

// The sheet loader of an engine, set on an employee's month as the
// per-employee processing sets it before reading saved results.
class SheetReader : public CMovRec {
public:
    using CMovRec::CMovRec;
    bool load(const QString& empregado, int year, int month, const QString& folhas, bool faltas)
    {
        ResetEstado();
        DefinePeriodo(1, QString(), QString(), qint16(month), QString::number(year));
        CodigoEmpregado = empregado;
        return LoadHistFolhas(folhas, faltas);
    }
};

// What a save keeps of a result and the load gives back: the lines with
// their saved deductions, both sides' groups, the absences and the receipt.
inline QString savedResultText(CMovRec& e)
{
    QStringList out;
    if (const auto linhas = e.clsRemuneracoes())
        for (const auto& r : *linhas) {
            QString l = QStringLiteral("%1 %2 %3 v%4 q%5 u%6 d%7 h%8 m%9/%10 o%11 a%12 %13/%14 %15")
                            .arg(r->Remuneracao())
                            .arg(r->TrataRemune())
                            .arg(r->Processamento(), r->Valor().toString(), r->Quantidade().toString(),
                                 r->ValRemunDesconto().toString(), r->NumDias().toString(), r->NumHoras().toString())
                            .arg(r->NumeroMov())
                            .arg(r->IndiceMov())
                            .arg(r->Proveniencia())
                            .arg(r->TrataAutonomo())
                            .arg(r->AnoRefere())
                            .arg(r->MesRefere())
                            .arg(r->ChaveRectro());
            if (r->Descontos())
                for (const auto& d : *r->Descontos())
                    if (d->EncavadoN() != QLatin1String("True"))
                        l += QStringLiteral(" [%1 %2 %3 %4 %5 %6 %7 %8]")
                                 .arg(d->Codigo())
                                 .arg(d->TrataDesconto())
                                 .arg(d->IncidenciaEmpregado().toString(), d->TaxaEmpregado().toString(),
                                      d->ValorEmpregado().toString(), d->IncidenciaEmpresa().toString(),
                                      d->TaxaEmpresa().toString(), d->ValorEmpresa().toString());
            out << l;
        }
    for (const auto& grupos : {e.clsDescontosAgrupadosEmpregado(), e.clsDescontosAgrupadosEmpresa()}) {
        out << QStringLiteral("|");
        if (grupos)
            for (const auto& g : *grupos)
                out << QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8/%9 f%10 a%11")
                           .arg(g->TrataDesconto())
                           .arg(g->TrataRemOrigem())
                           .arg(g->Incidencia().toString(), g->Taxa().toString(), g->Valor().toString(),
                                g->IncidenciaAutonomo().toString(), g->ValorAutonomo().toString(), g->AnoRefere())
                           .arg(g->MesRefere())
                           .arg(g->RetFixada())
                           .arg(g->TrataAutonomo());
    }
    for (const LinhaFalta& f : e.Tabelas().gmvMovRecFaltas)
        if (!f.Codigo.trimmed().isEmpty())
            out << QStringLiteral("F %1 %2 %3 %4").arg(f.Codigo, f.CodigoRemuneracao, f.Dias.toString(),
                                                       f.Valor.toString());
    out << QStringLiteral("recibo ") + e.GetValorRecibo().toString();
    return out.join(u'\n');
}

}  // namespace testsupport
