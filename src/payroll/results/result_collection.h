#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/result_error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The ordered list behind every result collection: shared references to the
// stored objects, positions from 1, each element optionally reachable by a
// key that is unique and compared without regard to case. Item, add and
// AddObject hand out the stored object itself, so one object may sit in
// several collections and a change through one shows in all.
template <typename T>
class ResultCollection
{
public:
    using Pointer = std::shared_ptr<T>;

    qint32 Count() const noexcept { return qint32(m_items.size()); }

    Pointer Item(qint32 position) const { return m_items[index(position)]; }
    Pointer Item(const QString& key) const
    {
        const auto found = m_byKey.constFind(folded(key));
        if (found == m_byKey.cend())
            throw ResultError(ResultError::Kind::UnknownKey, QStringLiteral("Chave inexistente na colecção: ") + key);
        return found.value();
    }

    void Remove(qint32 position) { removeAt(index(position)); }
    void Remove(const QString& key)
    {
        const QString k = folded(key);
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (!m_keys[i].isEmpty() && m_keys[i] == k) {
                removeAt(i);
                return;
            }
        }
        throw ResultError(ResultError::Kind::UnknownKey, QStringLiteral("Chave inexistente na colecção: ") + key);
    }

    // Appends the object itself, without a key.
    Pointer AddObject(Pointer objNewMember) { return append(std::move(objNewMember), QString()); }

    // Enumeration in position order.
    auto begin() const noexcept { return m_items.cbegin(); }
    auto end() const noexcept { return m_items.cend(); }

protected:
    // Under the key when it is not empty (a key of blanks is a key).
    Pointer append(Pointer item, const QString& key)
    {
        if (!item)
            throw ResultError(ResultError::Kind::NoObject, QStringLiteral("Objecto inexistente"));
        const QString k = folded(key);
        if (!k.isEmpty()) {
            if (m_byKey.contains(k))
                throw ResultError(ResultError::Kind::DuplicateKey,
                                  QStringLiteral("Chave já existente na colecção: ") + key);
            m_byKey.insert(k, item);
        }
        m_items.push_back(std::move(item));
        m_keys.push_back(k);
        return m_items.back();
    }

    // Position (from 1) of the first element from position `from` on that
    // matches, or -1.
    template <typename Pred>
    qint32 findPosition(Pred matches, qint32 from = 1) const
    {
        for (std::size_t i = std::size_t(qMax(from, 1) - 1); i < m_items.size(); ++i)
            if (matches(*m_items[i]))
                return qint32(i + 1);
        return -1;
    }

    // The first element that matches, or none.
    template <typename Pred>
    Pointer findObject(Pred matches) const
    {
        for (const Pointer& item : m_items)
            if (matches(*item))
                return item;
        return nullptr;
    }

    // Sum of value() over the elements that match, in position order.
    template <typename Pred, typename Value>
    Currency total(Pred matches, Value value) const
    {
        Currency sum;
        for (const Pointer& item : m_items) {
            if (!matches(*item))
                continue;
            const std::optional<Currency> next = Currency::checkedAdd(sum, std::invoke(value, *item));
            if (!next)
                throw overflow();
            sum = *next;
        }
        return sum;
    }

    static ResultError overflow()
    {
        return ResultError(ResultError::Kind::Overflow, QStringLiteral("Total fora dos limites do tipo monetário"));
    }

    // Gapped insertion by a text key compared code unit by code unit. The
    // steps are kept exactly because the order of equal keys depends on
    // them: the first gap is Count / 2 and every next gap half the last,
    // each rounded half to even; every element put back into place loses
    // its key.
    template <typename KeyOf>
    void gappedInsertionSort(KeyOf keyOf)
    {
        const qint32 n = Count();
        for (qint32 gap = halfToEven(n); gap >= 1; gap = halfToEven(gap)) {
            for (qint32 i = gap; i < n; ++i) {
                const Pointer moving = m_items[std::size_t(i)];
                const QString key = keyOf(*moving);
                qint32 p = i;
                while (p - gap >= 0 && key < keyOf(*m_items[std::size_t(p - gap)])) {
                    putAt(p, m_items[std::size_t(p - gap)]);
                    p -= gap;
                }
                putAt(p, moving);
            }
        }
    }

private:
    static QString folded(const QString& key) { return key.toCaseFolded(); }

    static qint32 halfToEven(qint32 n)
    {
        const qint32 half = n / 2;
        return (n % 2 != 0 && half % 2 != 0) ? half + 1 : half;
    }

    std::size_t index(qint32 position) const
    {
        if (position < 1 || position > Count())
            throw ResultError(ResultError::Kind::BadPosition,
                              QStringLiteral("Posição %1 fora da colecção de %2 elementos").arg(position).arg(Count()));
        return std::size_t(position - 1);
    }

    void removeAt(std::size_t i)
    {
        if (!m_keys[i].isEmpty())
            m_byKey.remove(m_keys[i]);
        m_items.erase(m_items.begin() + std::ptrdiff_t(i));
        m_keys.erase(m_keys.begin() + std::ptrdiff_t(i));
    }

    // The element at index0 gives way to item, which comes without a key.
    void putAt(qint32 index0, const Pointer& item)
    {
        const std::size_t i = std::size_t(index0);
        if (!m_keys[i].isEmpty()) {
            m_byKey.remove(m_keys[i]);
            m_keys[i].clear();
        }
        m_items[i] = item;
    }

    std::vector<Pointer> m_items;
    std::vector<QString> m_keys;  // case-folded; empty for none
    QHash<QString, Pointer> m_byKey;
};
