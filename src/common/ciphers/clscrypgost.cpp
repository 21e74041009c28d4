#include "common/ciphers/clscrypgost.h"

namespace {

// The substitution rows of the sample parameter set published with GOST
// 28147-89 in B. Schneier, Applied Cryptography (2nd ed., section 14.1), rows
// k1 to k8 there; they are the first rows of the DES S-boxes 8 down to 1.
constexpr quint8 kRows[8][16] = {
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},   // S0 = k1
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},   // S1 = k2
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},   // S2 = k3
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},   // S3 = k4
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},   // S4 = k5
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},   // S5 = k6
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},   // S6 = k7
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},   // S7 = k8
};

quint32 rotl11(quint32 v) { return v << 11 | v >> 21; }

}  // namespace

clsCrypGost::clsCrypGost()
{
    for (int v = 0; v < 256; ++v) {
        m_t01[v] = quint8(kRows[1][v >> 4] * 16 + kRows[0][v & 15]);
        m_t23[v] = quint8(kRows[3][v >> 4] * 16 + kRows[2][v & 15]);
        m_t45[v] = quint8(kRows[5][v >> 4] * 16 + kRows[4][v & 15]);
        m_t67[v] = quint8(kRows[7][v >> 4] * 16 + kRows[6][v & 15]);
    }
}

std::array<quint8, 4> clsCrypGost::sumBytes(quint32 sum)
{
    // The sum is taken as signed and split by division truncated toward zero,
    // not by plain byte extraction: for sums of 2^31 or more the two differ.
    qint32 v = qint32(sum);
    const quint8 d = quint8(v & 255);
    v /= 256;
    const quint8 c = quint8(v & 255);
    v /= 256;
    const quint8 b = quint8(v & 255);
    v /= 256;
    const quint8 a = quint8(v & 255);
    return {a, b, c, d};
}

quint32 clsCrypGost::round(quint32 x, quint32 k) const
{
    const auto [a, b, c, d] = sumBytes(x + k);
    const quint32 y = quint32(m_t01[a]) | quint32(m_t23[b]) << 8 | quint32(m_t45[c]) << 16 | quint32(m_t67[d]) << 24;
    return rotl11(y);
}

void clsCrypGost::encipherBlock(quint32& L, quint32& R) const
{
    for (int pass = 0; pass < 3; ++pass) {
        for (int j = 0; j < 8; j += 2) {
            R ^= round(L, m_k[j]);
            L ^= round(R, m_k[j + 1]);
        }
    }
    for (int j = 7; j > 0; j -= 2) {
        R ^= round(L, m_k[j]);
        L ^= round(R, m_k[j - 1]);
    }
}

void clsCrypGost::decipherBlock(quint32& L, quint32& R) const
{
    for (int j = 0; j < 8; j += 2) {
        L ^= round(R, m_k[j]);
        R ^= round(L, m_k[j + 1]);
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (int j = 7; j > 0; j -= 2) {
            L ^= round(R, m_k[j]);
            R ^= round(L, m_k[j - 1]);
        }
    }
}

void clsCrypGost::schedule(const QByteArray& keyBytes)
{
    const qsizetype m = keyBytes.size();
    for (int j = 0; j < 8; ++j) {
        quint32 word = 0;
        for (int i = 3; i >= 0; --i)
            word = word << 8 | uchar(keyBytes.at((4 * j + i) % m));
        m_k[j] = word;
    }
}

QString clsCrypGost::descriptorError() const
{
    return QStringLiteral("Incorrect size descriptor in Gost decryption");
}
