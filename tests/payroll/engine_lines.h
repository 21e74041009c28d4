#pragma once

#include "payroll/engine_fixture.h"

// Hand-built results for the closing passes: remuneration lines with their
// deduction lines, and grouped deductions.
namespace enginetest {

inline std::shared_ptr<CRemuneracao> linha(CCRemuneracoes& c, qint32 trata, const char* valor, qint16 trataAutonomo = 0,
                                           qint16 proveniencia = 8, const QString& codigo = QStringLiteral("R01"))
{
    const auto r = c.add(trata, QStringLiteral("01"), codigo, QString(), QString(), C(valor),
                         std::make_shared<CCDescontos>(), trataAutonomo, 0, {}, {}, QStringLiteral("D"), {}, QString(),
                         QString(), 1, 1, 0, 0, {}, QString(), 3, QStringLiteral("2024"), proveniencia, QString(),
                         QString(), QString(), 0, QString(), QString(), QString(), {}, 0, QString(), QString());
    return r;
}

// An employee-side deduction line of a remuneration line.
inline std::shared_ptr<CDesconto> descontoLinha(CRemuneracao& r, qint32 trata, const char* incidencia, const char* taxa,
                                           const char* valor, qint16 natureza = 0)
{
    return r.Descontos()->add(trata, QStringLiteral("D") + QString::number(trata), QString(), QString(),
                              QStringLiteral("P"), C(incidencia), C(taxa), C(valor), 0, QString(), {}, {}, {}, {}, {},
                              {}, {}, {}, {}, 0, QString(), 0, 0, QString(), 0, natureza, QString(), QString());
}

}  // namespace enginetest
