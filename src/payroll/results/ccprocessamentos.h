#pragma once

#include "payroll/results/cprocessamento.h"
#include "payroll/results/result_collection.h"

// Payroll runs with a selection flag each.
class CCProcessamentos : public ResultCollection<CProcessamento>
{
public:
    // Both identifiers trimmed, letter case counting; -1 when none.
    qint32 Find(const QString& Processamento) const;
    std::shared_ptr<CProcessamento> add(qint16 Checked, const QString& Processamento, const QString& Descricao,
                                        const QString& Data, qint16 IRS, const QString& sKey);
    qint32 GetCheckedCount() const;
};
