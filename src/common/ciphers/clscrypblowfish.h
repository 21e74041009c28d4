#pragma once

#include "common/ciphers/cipherenvelope.h"

#include <array>

// Blowfish (16 rounds, published round function and key schedule) inside the
// shared envelope. Two points differ from the published cipher and are part of
// every value stored with it: the initial S-box words are dealt to the four
// boxes in turn, and each key word is packed with a running OR of its bytes.
class clsCrypBlowfish final : public CipherEnvelope {
    Q_OBJECT

public:
    clsCrypBlowfish();

    void encipherBlock(quint32& L, quint32& R) const override;
    void decipherBlock(quint32& L, quint32& R) const override;

    // The key word made from the next four key bytes, used cyclically from
    // position; position moves on by four.
    static quint32 packKeyWord(const QByteArray& keyBytes, qsizetype& position);

protected:
    void schedule(const QByteArray& keyBytes) override;
    QString descriptorError() const override;

private:
    quint32 round(quint32 x) const;
    void reset();

    std::array<quint32, 18> m_p{};
    std::array<std::array<quint32, 256>, 4> m_s{};
};
