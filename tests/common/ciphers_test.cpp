#include "common/ciphers/clscrypblowfish.h"
#include "common/ciphers/clscrypgost.h"
#include "common/ediv.h"
#include "common/session/installation_settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray bytes(const char* hex) { return QByteArray::fromHex(hex); }

QString ansiKey(const char* hex) { return CipherEnvelope::fromAnsi(bytes(hex)); }

QByteArray block(const CipherEnvelope& c, const QByteArray& in, bool encipher)
{
    const auto* p = reinterpret_cast<const uchar*>(in.constData());
    quint32 L = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    quint32 R = quint32(p[4]) << 24 | quint32(p[5]) << 16 | quint32(p[6]) << 8 | p[7];
    if (encipher)
        c.encipherBlock(L, R);
    else
        c.decipherBlock(L, R);
    QByteArray out(8, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = char(L >> (24 - 8 * i));
        out[4 + i] = char(R >> (24 - 8 * i));
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Blowfish, BlockFunctionGivesTheStoredFormatsVectors)
{
    struct Case { const char* key; const char* plain; const char* cipher; };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4E7B75FEE2CAFBD8"},
        {"0123456789ABCDEF", "1111111111111111", "99EE6CB62906939C"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "FA3CC3BAD8965CE6"},
    };
    for (const Case& c : cases) {
        clsCrypBlowfish bf;
        ASSERT_TRUE(bf.setKey(ansiKey(c.key)));
        EXPECT_EQ(block(bf, bytes(c.plain), true).toHex().toUpper(), QByteArray(c.cipher)) << c.key;
        EXPECT_EQ(block(bf, bytes(c.cipher), false).toHex().toUpper(), QByteArray(c.plain)) << c.key;
    }
}

TEST(Blowfish, KeyWordsCarryARunningOrAcrossTheCyclicKey)
{
    const QByteArray key = bytes("0123456789ABCDEF");
    qsizetype pos = 0;
    EXPECT_EQ(clsCrypBlowfish::packKeyWord(key, pos), 0x01236767u);
    EXPECT_EQ(clsCrypBlowfish::packKeyWord(key, pos), 0x89ABEFEFu);
    // A three-byte key wraps inside a word and carries on into the next.
    const QByteArray shortKey = bytes("102040");
    pos = 0;
    EXPECT_EQ(clsCrypBlowfish::packKeyWord(shortKey, pos), 0x10307070u);
    EXPECT_EQ(clsCrypBlowfish::packKeyWord(shortKey, pos), 0x20607070u);
}

TEST(Blowfish, EnvelopeLengthsAndRoundTrips)
{
    struct Case { int plain; int envelope; };
    for (const Case c : {Case{0, 16}, Case{4, 16}, Case{5, 24}, Case{12, 24}, Case{13, 32}}) {
        clsCrypBlowfish bf;
        QByteArray plain(c.plain, 'x');
        for (int i = 0; i < c.plain; ++i)
            plain[i] = char(i * 37);
        QByteArray buf = plain;
        bf.EncryptByte(buf, QStringLiteral("segredo"));
        EXPECT_EQ(buf.size(), c.envelope) << c.plain;
        clsCrypBlowfish other;
        EXPECT_TRUE(other.DecryptByte(buf, QStringLiteral("segredo"))) << c.plain;
        EXPECT_EQ(buf, plain);
    }
}

TEST(Blowfish, SameTextTwiceDiffersAndBothDecipher)
{
    clsCrypBlowfish bf;
    const QString a = bf.EncryptString(QStringLiteral("Olá, mundo"), QStringLiteral("k"), true);
    const QString b = bf.EncryptString(QStringLiteral("Olá, mundo"), QStringLiteral("k"), true);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 2 * 24);
    EXPECT_EQ(a, a.toUpper());
    for (const QString& hex : {a, b}) {
        clsCrypBlowfish fresh;
        bool ok = false;
        EXPECT_EQ(fresh.DecryptString(hex, QStringLiteral("k"), true, &ok), QStringLiteral("Olá, mundo"));
        EXPECT_TRUE(ok);
    }
}

TEST(Blowfish, RawTextFormKeepsEveryByteOfTheCodePage)
{
    // Raw cipher text holds any byte, including the five the code page leaves
    // undefined; it must come back to the same bytes.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(CipherEnvelope::toAnsi(CipherEnvelope::fromAnsi(all)), all);
    EXPECT_EQ(CipherEnvelope::toAnsi(QStringLiteral("€ŠœŸ")), bytes("808A9C9F"));
    EXPECT_EQ(CipherEnvelope::toAnsi(QString(QChar(0x4E2D))), QByteArray("?"));

    clsCrypBlowfish bf;
    const QString text = QStringLiteral("Ação – “teste” €");
    const QString raw = bf.EncryptString(text, QStringLiteral("chave"), false);
    EXPECT_EQ(raw.size(), 32);
    EXPECT_EQ(clsCrypBlowfish().DecryptString(raw, QStringLiteral("chave")), text);
}

TEST(Blowfish, HexDecodingGivesTheCallerTheRawText)
{
    clsCrypBlowfish bf;
    const QString hex = bf.EncryptString(QStringLiteral("abc"), QStringLiteral("k"), true);
    QString variable = hex;
    clsCrypBlowfish reader;
    EXPECT_EQ(reader.DecryptString(variable, QStringLiteral("k"), true), QStringLiteral("abc"));
    EXPECT_EQ(variable.size(), 16);
    EXPECT_EQ(CipherEnvelope::toHex(CipherEnvelope::toAnsi(variable)), hex);
    // Lower-case digits read the same.
    EXPECT_EQ(clsCrypBlowfish().DecryptString(hex.toLower(), QStringLiteral("k"), true), QStringLiteral("abc"));
}

TEST(Blowfish, HexReaderTakesPairsAsOldNumericLiterals)
{
    struct Case { QString in; QByteArray out; };
    const Case cases[] = {
        {QStringLiteral("0A1b"), bytes("0A1B")},
        {QStringLiteral("ABC"), bytes("AB0C")},      // odd length: the last digit alone
        {QStringLiteral("4G"), bytes("04")},         // digits up to the first other character
        {QStringLiteral("G4"), bytes("00")},         // no leading digit gives 0
        {QStringLiteral(" 4"), bytes("04")},         // blanks are ignored
        {QString(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CipherEnvelope::fromHex(c.in), c.out) << c.in.toStdString();
}

TEST(Blowfish, WrongKeyOrDamagedDataIsReportedAndLeftUncut)
{
    clsCrypBlowfish bf;
    QByteArray buf("conteudo importante");
    bf.EncryptByte(buf, QStringLiteral("certa"));
    const qsizetype len = buf.size();

    QByteArray wrong = buf;
    clsCrypBlowfish other;
    EXPECT_FALSE(other.DecryptByte(wrong, QStringLiteral("errada")));
    EXPECT_EQ(wrong.size(), len);
    EXPECT_EQ(other.lastError(), QStringLiteral("Incorrect size descriptor in Blowfish decryption"));

    QByteArray ragged = buf.left(len - 3);
    EXPECT_FALSE(clsCrypBlowfish().DecryptByte(ragged, QStringLiteral("certa")));
    EXPECT_EQ(ragged.size(), len - 3);

    QByteArray tiny = buf.left(8);
    EXPECT_FALSE(clsCrypBlowfish().DecryptByte(tiny, QStringLiteral("certa")));

    bool ok = true;
    EXPECT_EQ(clsCrypBlowfish().DecryptString(QString(), QStringLiteral("certa"), true, &ok), QString());
    EXPECT_TRUE(ok);
}

TEST(Blowfish, KeyInForceIsKeptAndAnEmptyKeyIsRefused)
{
    clsCrypBlowfish once;
    ASSERT_TRUE(once.setKey(QStringLiteral("alfa")));
    clsCrypBlowfish twice;
    ASSERT_TRUE(twice.setKey(QStringLiteral("alfa")));
    ASSERT_TRUE(twice.setKey(QStringLiteral("alfa")));
    EXPECT_FALSE(twice.setKey(QString()));
    const QByteArray plain = bytes("0011223344556677");
    EXPECT_EQ(block(once, plain, true), block(twice, plain, true));

    // An empty Key argument keeps the key in force.
    QByteArray buf("abc");
    twice.EncryptByte(buf);
    EXPECT_TRUE(clsCrypBlowfish().DecryptByte(buf, QStringLiteral("alfa")));
    EXPECT_EQ(buf, QByteArray("abc"));

    // A fresh object with no key at all starts from a blank key in force.
    EXPECT_TRUE(clsCrypBlowfish().setKey(QString()));
}

TEST(Blowfish, ProgressStartsAtZeroAndEndsAtOneHundred)
{
    clsCrypBlowfish bf;
    QList<int> seen;
    QObject::connect(&bf, &CipherEnvelope::Progress, [&](qint32 p) { seen << p; });
    QByteArray buf(8000, 'a');
    bf.EncryptByte(buf, QStringLiteral("k"));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 100);
    EXPECT_EQ(seen.count(100), 1);
    EXPECT_GE(seen.size(), 95);
    EXPECT_TRUE(std::is_sorted(seen.cbegin(), seen.cend()));

    seen.clear();
    EXPECT_TRUE(bf.DecryptByte(buf));
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 100);

    // A failed decipherment never reports completion.
    seen.clear();
    QByteArray garbage(64, 'z');
    EXPECT_FALSE(bf.DecryptByte(garbage));
    EXPECT_FALSE(seen.contains(100));
}

template <typename Cipher>
void checkFiles()
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    const QString sealed = dir.filePath(QStringLiteral("sealed.bin"));
    const QString back = dir.filePath(QStringLiteral("back.bin"));
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    QByteArray data;
    for (int i = 0; i < 5000; ++i)
        data.append(char(i * 7));
    ASSERT_TRUE(writeFile(plain, data));
    ASSERT_TRUE(writeFile(empty, QByteArray()));

    EXPECT_TRUE(Cipher().EncryptFile(plain, sealed, false, QStringLiteral("chave")));
    const QByteArray sealedBytes = readFile(sealed);
    // Existing output without Overwrite: refused, both files untouched.
    EXPECT_FALSE(Cipher().EncryptFile(plain, sealed, false, QStringLiteral("chave")));
    EXPECT_EQ(readFile(sealed), sealedBytes);
    EXPECT_EQ(readFile(plain), data);

    // With Overwrite the old output is replaced wholly.
    ASSERT_TRUE(writeFile(back, QByteArray(20000, 'q')));
    EXPECT_TRUE(Cipher().DecryptFile(sealed, back, true, QStringLiteral("chave")));
    EXPECT_EQ(readFile(back), data);

    // A wrong key leaves the output as it was.
    EXPECT_FALSE(Cipher().DecryptFile(sealed, back, true, QStringLiteral("outra")));
    EXPECT_EQ(readFile(back), data);

    EXPECT_FALSE(Cipher().EncryptFile(empty, dir.filePath(QStringLiteral("x")), false, QStringLiteral("chave")));
    EXPECT_FALSE(Cipher().DecryptFile(empty, dir.filePath(QStringLiteral("y")), false, QStringLiteral("chave")));
    EXPECT_FALSE(Cipher().EncryptFile(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("z")), false,
                                      QStringLiteral("chave")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("z"))));
}

TEST(Blowfish, WholeFiles) { checkFiles<clsCrypBlowfish>(); }

TEST(Gost, ShortKeyRepeatsAcrossWordBoundaries)
{
    clsCrypGost g;
    ASSERT_TRUE(g.setKey(QStringLiteral("xyz")));
    const quint32 x = 'x', y = 'y', z = 'z';
    const auto word = [](quint32 b0, quint32 b1, quint32 b2, quint32 b3) { return b0 | b1 << 8 | b2 << 16 | b3 << 24; };
    EXPECT_EQ(g.keyWord(0), word(x, y, z, x));
    EXPECT_EQ(g.keyWord(1), word(y, z, x, y));
    EXPECT_EQ(g.keyWord(2), word(z, x, y, z));
    EXPECT_EQ(g.keyWord(3), g.keyWord(0));

    // Keys that agree in their first 32 bytes give the same words.
    clsCrypGost a, b;
    a.setKey(QString(32, QLatin1Char('k')) + QStringLiteral("tail"));
    b.setKey(QString(32, QLatin1Char('k')));
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(a.keyWord(j), b.keyWord(j));
    EXPECT_FALSE(a.setKey(QString()));
}

TEST(Gost, SumBytesComeFromTruncatingDivision)
{
    struct Case { quint32 sum; std::array<quint8, 4> bytes; };
    const Case cases[] = {
        {0xFFFFFEFFu, {0x00, 0x00, 0xFF, 0xFF}},
        {0x12345678u, {0x12, 0x34, 0x56, 0x78}},
        {0x80000000u, {0x80, 0x00, 0x00, 0x00}},
        {0xFFFFFFFFu, {0x00, 0x00, 0x00, 0xFF}},
        {0x7FFFFFFFu, {0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsCrypGost::sumBytes(c.sum), c.bytes) << std::hex << c.sum;
}

TEST(Gost, RoundTripsEveryLengthAndKeepsItsOwnFormat)
{
    for (int n = 0; n <= 17; ++n) {
        QByteArray plain;
        for (int i = 0; i < n; ++i)
            plain.append(char(200 + i));
        QByteArray buf = plain;
        clsCrypGost g;
        g.EncryptByte(buf, QStringLiteral("trapezoidlamb"));
        EXPECT_EQ(buf.size(), (n + 12 + 7) / 8 * 8);
        clsCrypGost reader;
        EXPECT_TRUE(reader.DecryptByte(buf, QStringLiteral("trapezoidlamb"))) << n;
        EXPECT_EQ(buf, plain) << n;
    }
    const QByteArray one = bytes("0123456789ABCDEF");
    clsCrypGost g;
    g.setKey(QStringLiteral("q"));
    EXPECT_EQ(block(g, block(g, one, true), false), one);
    clsCrypBlowfish bf;
    bf.setKey(QStringLiteral("q"));
    EXPECT_NE(block(g, one, true), block(bf, one, true));
}

TEST(Gost, EmptyTextAndDescriptorMessage)
{
    clsCrypGost g;
    QString empty;
    EXPECT_EQ(g.DecryptString(empty, QStringLiteral("k"), true), QString());
    EXPECT_EQ(g.DecryptString(QString(), QStringLiteral("k"), false), QString());
    const QString hex = clsCrypGost().EncryptString(QStringLiteral("Pin1234"), QStringLiteral("k"), true);
    EXPECT_EQ(clsCrypGost().DecryptString(hex, QStringLiteral("k"), true), QStringLiteral("Pin1234"));
    bool ok = true;
    clsCrypGost wrong;
    wrong.DecryptString(hex, QStringLiteral("j"), true, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(wrong.lastError(), QStringLiteral("Incorrect size descriptor in Gost decryption"));
}

TEST(Gost, WholeFiles) { checkFiles<clsCrypGost>(); }

TEST(LegacyCiphers, ScramblerSwapsHalvesAndInvertsBits)
{
    const EDiv& e = gEDiv();
    const QString abc = e.OLD_Encrypt(QStringLiteral("abc"));
    EXPECT_EQ(CipherEnvelope::toAnsi(abc), bytes("E9D9C9"));
    EXPECT_EQ(abc, QStringLiteral("éÙÉ"));
    EXPECT_EQ(e.OLD_Decrypt(abc), QStringLiteral("abc"));

    struct Case { uchar in; uchar out; };
    for (const Case c : {Case{0x00, 0xFF}, Case{0xFF, 0x00}, Case{0x0F, 0x0F}, Case{0xF0, 0xF0}, Case{0x12, 0xDE}}) {
        const QString in = CipherEnvelope::fromAnsi(QByteArray(1, char(c.in)));
        EXPECT_EQ(CipherEnvelope::toAnsi(e.OLD_Encrypt(in)), QByteArray(1, char(c.out))) << int(c.in);
    }
    EXPECT_EQ(e.OLD_Encrypt(QString()), QString());
    const QString text = QStringLiteral("Palavra-passe €ÿ");
    EXPECT_EQ(e.OLD_Decrypt(e.OLD_Encrypt(text)), text);
}

class LegacyBlowfish : public ::testing::Test {
protected:
    void TearDown() override
    {
        QSettings s;
        s.remove(QLatin1String(installation::kCipherGroup));
    }
};

TEST_F(LegacyBlowfish, HexTextUnderTheInstallationKey)
{
    const EDiv& e = gEDiv();
    EXPECT_EQ(e.OLD_BlowFishEncrypt(QString()), QString());
    EXPECT_EQ(e.OLD_BlowFishEncrypt(QStringLiteral("   ")), QString());
    EXPECT_EQ(e.OLD_BlowFishDecrypt(QStringLiteral("  ")), QString());

    const QString a = e.OLD_BlowFishEncrypt(QStringLiteral("A12"));
    const QString b = e.OLD_BlowFishEncrypt(QStringLiteral("A12"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(e.OLD_BlowFishDecrypt(a), QStringLiteral("A12"));
    EXPECT_EQ(e.OLD_BlowFishDecrypt(b), QStringLiteral("A12"));
    // The documented key is the default, and blanks are enciphered as given.
    EXPECT_EQ(clsCrypBlowfish().DecryptString(a, QStringLiteral("8391kqzt"), true), QStringLiteral("A12"));
    EXPECT_EQ(e.OLD_BlowFishDecrypt(e.OLD_BlowFishEncrypt(QStringLiteral(" x "))), QStringLiteral(" x "));

    bool ok = true;
    e.OLD_BlowFishDecrypt(QStringLiteral("A12"), &ok);
    EXPECT_FALSE(ok);

    // Another installation key makes the same text unreadable.
    QSettings().setValue(QStringLiteral("%1/ChaveHistorico").arg(QLatin1String(installation::kCipherGroup)),
                         QStringLiteral("outra"));
    e.OLD_BlowFishDecrypt(a, &ok);
    EXPECT_FALSE(ok);
}

TEST(InstallationSettings, DefaultsAreTheDocumentedKeys)
{
    EXPECT_EQ(installation::legacyBlowfishKey(), QStringLiteral("8391kqzt"));
    EXPECT_EQ(installation::serverPasswordKey(), QStringLiteral("BikWunterOsa"));
    EXPECT_EQ(installation::gostTextKey(), QStringLiteral("trapezoidlamb"));
    EXPECT_EQ(installation::gostHexKey(), QString());
}

}  // namespace
