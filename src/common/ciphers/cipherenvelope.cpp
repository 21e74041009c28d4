#include "common/ciphers/cipherenvelope.h"

#include "platform/files/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

quint32 readBig(const QByteArray& b, qsizetype o)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + o;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

void writeBig(QByteArray& b, qsizetype o, quint32 v)
{
    auto* p = reinterpret_cast<uchar*>(b.data()) + o;
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

void writeLittle(QByteArray& b, qsizetype o, quint32 v)
{
    auto* p = reinterpret_cast<uchar*>(b.data()) + o;
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
    p[3] = uchar(v >> 24);
}

qint32 readLittleSigned(const QByteArray& b, qsizetype o)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + o;
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

// About one event per percent: the first block always reports 0, and the
// loop never reports 100 itself.
class ProgressSteps {
public:
    explicit ProgressSteps(qint64 length) : m_length(length) {}

    template <typename Emit>
    void afterBlock(qint64 offset, Emit emitPercent)
    {
        if (double(offset) < m_next)
            return;
        const int cur = int(double(offset) / double(m_length) * 100.0);
        m_next = std::nearbyint(double(cur + 1) / 100.0 * double(m_length) + 1.0);
        m_last = cur;
        emitPercent(cur);
    }

    template <typename Emit>
    void finish(Emit emitPercent)
    {
        if (m_last != 100) {
            m_last = 100;
            emitPercent(100);
        }
    }

private:
    qint64 m_length;
    double m_next = 0.0;
    int m_last = -1;
};

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

}  // namespace

QByteArray CipherEnvelope::toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QString CipherEnvelope::fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(char16_t(b)));
    }
    return out;
}

QString CipherEnvelope::toHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray CipherEnvelope::fromHex(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() / 2 + 1);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (qsizetype j = i; j < qMin(i + 2, text.size()); ++j) {
            const QChar c = text.at(j);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                continue;
            const int d = hexDigit(c);
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        out.append(char(value));
    }
    return out;
}

bool CipherEnvelope::setKey(const QString& New_Value)
{
    if (New_Value == m_key)
        return true;
    if (New_Value.isEmpty())
        return false;
    schedule(toAnsi(New_Value));
    m_key = New_Value;
    return true;
}

void CipherEnvelope::EncryptByte(QByteArray& ByteArray, const QString& Key)
{
    if (!Key.isEmpty())
        setKey(Key);
    const qsizetype n = ByteArray.size();
    const qsizetype total = (n + 12 + 7) / 8 * 8;
    QByteArray env(total, '\0');
    std::copy(ByteArray.cbegin(), ByteArray.cend(), env.begin() + 12);
    QRandomGenerator* random = QRandomGenerator::system();
    writeLittle(env, 0, random->bounded(0x80000000u));
    writeLittle(env, 4, random->bounded(0x80000000u));
    writeLittle(env, 8, quint32(qint32(n)));

    ProgressSteps steps(total);
    const auto report = [this](int p) { emit Progress(p); };
    quint32 chainL = 0;
    quint32 chainR = 0;
    for (qsizetype o = 0; o < total; o += 8) {
        quint32 L = readBig(env, o) ^ chainL;
        quint32 R = readBig(env, o + 4) ^ chainR;
        encipherBlock(L, R);
        writeBig(env, o, L);
        writeBig(env, o + 4, R);
        chainL = L;
        chainR = R;
        steps.afterBlock(o, report);
    }
    steps.finish(report);
    ByteArray = env;
}

bool CipherEnvelope::DecryptByte(QByteArray& ByteArray, const QString& Key)
{
    if (!Key.isEmpty())
        setKey(Key);
    m_lastError.clear();
    const qsizetype total = ByteArray.size();
    ProgressSteps steps(total);
    const auto report = [this](int p) { emit Progress(p); };
    quint32 chainL = 0;
    quint32 chainR = 0;
    for (qsizetype o = 0; o < total; o += 8) {
        if (o + 8 > total) {
            m_lastError = QStringLiteral("Incomplete last block");
            return false;
        }
        const quint32 cipherL = readBig(ByteArray, o);
        const quint32 cipherR = readBig(ByteArray, o + 4);
        quint32 L = cipherL;
        quint32 R = cipherR;
        decipherBlock(L, R);
        writeBig(ByteArray, o, L ^ chainL);
        writeBig(ByteArray, o + 4, R ^ chainR);
        chainL = cipherL;
        chainR = cipherR;
        steps.afterBlock(o, report);
    }
    if (total < 12) {
        m_lastError = descriptorError();
        return false;
    }
    const qint64 n = readLittleSigned(ByteArray, 8);
    if (n < 0 || total - n < 12 || total - n > 19) {
        m_lastError = descriptorError();
        return false;
    }
    ByteArray = ByteArray.mid(12, n);
    steps.finish(report);
    return true;
}

QString CipherEnvelope::EncryptString(const QString& Text, const QString& Key, bool OutputInHex)
{
    QByteArray bytes = toAnsi(Text);
    EncryptByte(bytes, Key);
    return OutputInHex ? toHex(bytes) : fromAnsi(bytes);
}

QString CipherEnvelope::DecryptString(QString& Text, const QString& Key, bool IsTextInHex, bool* ok)
{
    if (ok)
        *ok = true;
    if (Text.isEmpty() && shortcutsEmptyText())
        return QString();
    QByteArray bytes;
    if (IsTextInHex) {
        bytes = fromHex(Text);
        Text = fromAnsi(bytes);
    } else {
        bytes = toAnsi(Text);
    }
    if (bytes.isEmpty()) {
        // Nothing was ever enciphered into an empty text.
        if (!Key.isEmpty())
            setKey(Key);
        return QString();
    }
    const bool sound = DecryptByte(bytes, Key);
    if (ok)
        *ok = sound;
    return fromAnsi(bytes);
}

QString CipherEnvelope::DecryptString(const QString& Text, const QString& Key, bool IsTextInHex, bool* ok)
{
    QString copy = Text;
    return DecryptString(copy, Key, IsTextInHex, ok);
}

bool CipherEnvelope::EncryptFile(const QString& InFile, const QString& OutFile, bool Overwrite, const QString& Key)
{
    return processFile(InFile, OutFile, Overwrite, Key, true);
}

bool CipherEnvelope::DecryptFile(const QString& InFile, const QString& OutFile, bool Overwrite, const QString& Key)
{
    return processFile(InFile, OutFile, Overwrite, Key, false);
}

bool CipherEnvelope::processFile(const QString& inFile, const QString& outFile, bool overwrite, const QString& key,
                                 bool encrypt)
{
    const auto fileExists = [](const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
    if (!fileExists(inFile) || (fileExists(outFile) && !overwrite))
        return false;
    QFile in(inFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer = in.readAll();
    if (in.error() != QFileDevice::NoError || buffer.isEmpty())
        return false;
    in.close();
    if (encrypt)
        EncryptByte(buffer, key);
    else if (!DecryptByte(buffer, key))
        return false;
    return files::writePrivateFile(outFile, buffer);
}
