#include "common/cgenerros.h"

cGenErrosCOL::Record cGenErrosCOL::add(const QString& Empregado, const QString& Nome, const QString& Tipo,
                                       const QString& ItemCod, const QString& ItemDesc, qint32 ErrorCode,
                                       const QString& ErrorDesc, const QString& sKey)
{
    const QString key = sKey.isEmpty() ? QString() : keyOf(sKey);
    if (!key.isEmpty() && m_keys.contains(key))
        return nullptr;
    auto record = std::make_shared<cGenErros>();
    record->Empregado = Empregado;
    record->Nome = Nome;
    record->Tipo = Tipo;
    record->ItemCod = ItemCod;
    record->ItemDesc = ItemDesc;
    record->ErrorCode = ErrorCode;
    record->ErrorDesc = ErrorDesc;
    m_items.append(record);
    m_keys.append(key);
    return record;
}

cGenErrosCOL::Record cGenErrosCOL::Item(int vntIndex) const
{
    if (vntIndex < 1 || vntIndex > m_items.size())
        return nullptr;
    return m_items.at(vntIndex - 1);
}

cGenErrosCOL::Record cGenErrosCOL::Item(const QString& vntKey) const
{
    const qsizetype i = vntKey.isEmpty() ? -1 : m_keys.indexOf(keyOf(vntKey));
    return i < 0 ? nullptr : m_items.at(i);
}

bool cGenErrosCOL::Remove(int vntIndex)
{
    if (vntIndex < 1 || vntIndex > m_items.size())
        return false;
    m_items.removeAt(vntIndex - 1);
    m_keys.removeAt(vntIndex - 1);
    return true;
}

bool cGenErrosCOL::Remove(const QString& vntKey)
{
    const qsizetype i = vntKey.isEmpty() ? -1 : m_keys.indexOf(keyOf(vntKey));
    if (i < 0)
        return false;
    m_items.removeAt(i);
    m_keys.removeAt(i);
    return true;
}
