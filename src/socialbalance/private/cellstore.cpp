#include "socialbalance/private/cellstore.h"

#include <algorithm>
#include <vector>

namespace {

template <typename Collection, typename Pred>
qint16 scanFirst(const Collection& c, Pred matches)
{
    qint32 position = 0;
    for (const auto& entry : c) {
        if (++position > 32767)
            throw ResultError(ResultError::Kind::Overflow, QStringLiteral("Posição fora dos limites da procura"));
        if (matches(*entry))
            return qint16(position);
    }
    return -1;
}

}  // namespace

qint16 CCBSCampos::FindCampo(const QString& Chave) const
{
    const QString key = Chave.trimmed();
    return scanFirst(*this, [&](const CBSCampo& c) { return c.Chave().trimmed() == key; });
}

std::shared_ptr<CBSCampo> CCBSCampos::add(const CellValue& Homens, const CellValue& Mulheres, const CellValue& Total,
                                          const QString& Chave, const QString& sKey)
{
    auto campo = std::make_shared<CBSCampo>();
    campo->setHomens(Homens);
    campo->setMulheres(Mulheres);
    campo->setTotal(Total);
    campo->setChave(Chave);
    return append(std::move(campo), sKey);
}

qint16 CCBSItems::FindItem(const QString& Chave) const
{
    const quint64 geracao = CBSItem::geracaoChaves();
    if (!m_indiceValido || m_indiceGeracao != geracao || m_indiceConta != Count()) {
        m_indice.clear();
        qint32 position = 0;
        for (const auto& entry : *this) {
            ++position;
            const QString k = entry->Chave().trimmed();
            if (!m_indice.contains(k))
                m_indice.insert(k, position);
        }
        m_indiceValido = true;
        m_indiceGeracao = geracao;
        m_indiceConta = Count();
    }
    const auto found = m_indice.constFind(Chave.trimmed());
    // Past position 32,767 the scan fails, as the 16-bit counter it stands for did.
    if (found == m_indice.cend()) {
        if (Count() > 32767)
            throw ResultError(ResultError::Kind::Overflow, QStringLiteral("Posição fora dos limites da procura"));
        return -1;
    }
    if (*found > 32767)
        throw ResultError(ResultError::Kind::Overflow, QStringLiteral("Posição fora dos limites da procura"));
    return qint16(*found);
}

CCBSItems::Pointer CCBSItems::AddObject(Pointer objNewMember)
{
    m_indiceValido = false;
    return ResultCollection<CBSItem>::AddObject(std::move(objNewMember));
}

void CCBSItems::Remove(qint32 position)
{
    m_indiceValido = false;
    ResultCollection<CBSItem>::Remove(position);
}

void CCBSItems::Remove(const QString& key)
{
    m_indiceValido = false;
    ResultCollection<CBSItem>::Remove(key);
}

std::shared_ptr<CBSItem> CCBSItems::add(std::shared_ptr<CCBSCampos> Campos, const QString& Chave, const QString& sKey)
{
    auto item = std::make_shared<CBSItem>();
    item->setCampos(std::move(Campos));
    item->setChave(Chave);
    m_indiceValido = false;
    return append(std::move(item), sKey);
}

qint16 CCBSPerTrabSemanal::Find(Currency Horas) const
{
    return scanFirst(*this, [&](const CBSPerTrabSemanal& p) { return p.Horas() == Horas; });
}

std::shared_ptr<CBSPerTrabSemanal> CCBSPerTrabSemanal::add(Currency Horas, qint16 NumEmpregados, const QString& sKey)
{
    auto periodo = std::make_shared<CBSPerTrabSemanal>();
    periodo->setHoras(Horas);
    periodo->setNumEmpregados(NumEmpregados);
    return append(std::move(periodo), sKey);
}

qint16 CCBSOrdenados::Find(Currency Valor) const
{
    return scanFirst(*this, [&](const CBSOrdenado& o) { return o.Valor() == Valor; });
}

void CCBSOrdenados::Sort()
{
    // The amounts move into ascending order over the same entries.
    std::vector<Currency> valores;
    valores.reserve(std::size_t(Count()));
    for (qint32 i = 1; i <= Count(); ++i)
        valores.push_back(Item(i)->Valor());
    std::sort(valores.begin(), valores.end());
    for (qint32 i = 1; i <= Count(); ++i)
        Item(i)->setValor(valores[std::size_t(i - 1)]);
}

std::shared_ptr<CBSOrdenado> CCBSOrdenados::add(Currency Valor, const QString& sKey)
{
    auto entry = std::make_shared<CBSOrdenado>();
    entry->setValor(Valor);
    return append(std::move(entry), sKey);
}
