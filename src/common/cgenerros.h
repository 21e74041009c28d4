#pragma once

#include <QList>
#include <QString>
#include <memory>

// One item of a run that could not be handled (a payroll item without an
// accounting posting, say).
struct cGenErros {
    QString ErrorDesc;
    qint32 ErrorCode = 0;
    QString ItemDesc;
    QString ItemCod;
    QString Tipo;       // "RE" remuneration, "DE" deduction, "LI" net pay
    QString Nome;
    QString Empregado;
};

// Ordered records, each optionally under a key (keys compare without regard
// to case). A position or key that is not there gives nullptr / false.
class cGenErrosCOL {
public:
    using Record = std::shared_ptr<cGenErros>;

    // nullptr, with nothing added, when sKey is already in use.
    Record add(const QString& Empregado, const QString& Nome, const QString& Tipo, const QString& ItemCod,
               const QString& ItemDesc, qint32 ErrorCode, const QString& ErrorDesc, const QString& sKey = QString());
    // 1-based.
    Record Item(int vntIndex) const;
    Record Item(const QString& vntKey) const;
    qint32 Count() const { return qint32(m_items.size()); }
    bool Remove(int vntIndex);
    bool Remove(const QString& vntKey);

    // In order of addition.
    QList<Record>::const_iterator begin() const { return m_items.cbegin(); }
    QList<Record>::const_iterator end() const { return m_items.cend(); }

private:
    static QString keyOf(const QString& key) { return key.toCaseFolded(); }

    QList<Record> m_items;
    QList<QString> m_keys;  // beside m_items; empty for an unkeyed record
};
