#include "common/files/text_encodings.h"

#include <array>

namespace TextEncodings {

namespace {

// Characters of bytes 0x80 to 0x9F; 0 marks the bytes without a character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c)
            return 0x80 + i;
        // The undefined bytes read back as their control characters.
        if (kHigh[i] == 0 && c == 0x80 + i)
            return c;
    }
    return -1;
}

QByteArray encodeWith(QStringView text, int* replaced, int (*byteOf)(char16_t))
{
    QByteArray out;
    out.reserve(text.size());
    int missing = 0;
    for (QChar ch : text) {
        const int b = byteOf(ch.unicode());
        if (b >= 0) {
            out.append(char(b));
        } else {
            ++missing;
            if (!replaced)
                out.append('?');
        }
    }
    if (replaced)
        *replaced = missing;
    return out;
}

int latin1Byte(char16_t c) { return c <= 0xFF ? int(c) : -1; }

}  // namespace

QByteArray toWindows1252(QStringView text, int* replaced)
{
    return encodeWith(text, replaced, windows1252Byte);
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] != 0)
            out.append(QChar(kHigh[u - 0x80]));
        else
            out.append(QChar(char16_t(u)));
    }
    return out;
}

QByteArray toLatin1(QStringView text, int* replaced)
{
    return encodeWith(text, replaced, latin1Byte);
}

QString fromLatin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

bool isEncodable(QChar c, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return true;
    case Encoding::Windows1252: return windows1252Byte(c.unicode()) >= 0;
    case Encoding::Latin1: return c.unicode() <= 0xFF;
    }
    return false;
}

QByteArray encode(QStringView text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Windows1252: return toWindows1252(text);
    case Encoding::Latin1: return toLatin1(text);
    }
    return {};
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QString::fromUtf8(bytes);
    case Encoding::Windows1252: return fromWindows1252(bytes);
    case Encoding::Latin1: return fromLatin1(bytes);
    }
    return {};
}

bool encodingFromName(QStringView name, Encoding* encoding)
{
    const QString n = name.trimmed().toString().toLower();
    Encoding e;
    if (n == u"utf-8" || n == u"utf8")
        e = Encoding::Utf8;
    else if (n == u"windows-1252" || n == u"cp1252")
        e = Encoding::Windows1252;
    else if (n == u"iso-8859-1" || n == u"latin1" || n == u"iso8859-1")
        e = Encoding::Latin1;
    else
        return false;
    if (encoding)
        *encoding = e;
    return true;
}

QString EncodeBase64(const QString& text)
{
    return QString::fromLatin1(toWindows1252(text).toBase64());
}

QString DecodeBase64(const QString& base64, bool* ok)
{
    QByteArray clean;
    clean.reserve(base64.size());
    for (QChar c : base64) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c.unicode() > 0x7F) {
            if (ok)
                *ok = false;
            return {};
        }
        clean.append(char(c.unicode()));
    }
    const auto result = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = bool(result);
    return result ? fromWindows1252(*result) : QString();
}

QString EncodeURL(const QString& text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
            out.append(ch);
        } else if (c == u' ') {
            out.append(u'+');
        } else {
            int b = windows1252Byte(c);
            if (b < 0)
                b = '?';
            out.append(u'%');
            out.append(QString::number(b, 16).toUpper());
        }
    }
    return out;
}

}  // namespace TextEncodings
