#pragma once

#include "common/ciphers/cipherenvelope.h"

#include <array>

// A GOST 28147-89 style block function (32 rounds over eight key words,
// eight 4-bit substitution rows, rotation by 11) inside the shared envelope.
// Its round function takes the bytes of the key sum in a way of its own that
// stored values depend on. Only older stored values are read with it.
class clsCrypGost final : public CipherEnvelope {
    Q_OBJECT

public:
    clsCrypGost();

    void encipherBlock(quint32& L, quint32& R) const override;
    void decipherBlock(quint32& L, quint32& R) const override;

    quint32 keyWord(int j) const { return m_k[j]; }
    // The four bytes the round function substitutes for a sum x + k, most
    // significant first.
    static std::array<quint8, 4> sumBytes(quint32 sum);

protected:
    void schedule(const QByteArray& keyBytes) override;
    QString descriptorError() const override;
    bool shortcutsEmptyText() const override { return true; }

private:
    quint32 round(quint32 x, quint32 k) const;

    std::array<quint32, 8> m_k{};
    std::array<quint8, 256> m_t01{};
    std::array<quint8, 256> m_t23{};
    std::array<quint8, 256> m_t45{};
    std::array<quint8, 256> m_t67{};
};
