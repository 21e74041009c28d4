#include "payroll/results/ccprocessamentos.h"

#include "common/text/text_pieces.h"

#include <algorithm>

qint32 CCProcessamentos::Find(const QString& Processamento) const
{
    const QString wanted = textpieces::trimSpaces(Processamento);
    return findPosition(
        [&](const CProcessamento& p) { return textpieces::trimSpaces(p.Processamento()) == wanted; });
}

std::shared_ptr<CProcessamento> CCProcessamentos::add(qint16 Checked, const QString& Processamento,
                                                      const QString& Descricao, const QString& Data, qint16 IRS,
                                                      const QString& sKey)
{
    auto p = std::make_shared<CProcessamento>();
    p->setChecked(Checked);
    p->setProcessamento(Processamento);
    p->setDescricao(Descricao);
    p->setData(Data);
    p->setIRS(IRS);
    return append(std::move(p), sKey);
}

qint32 CCProcessamentos::GetCheckedCount() const
{
    return qint32(std::count_if(begin(), end(), [](const auto& p) { return p->Checked() != 0; }));
}
