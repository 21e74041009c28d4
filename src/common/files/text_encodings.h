#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The single-byte code pages that the authorities' files and the stored
// ciphers use, and the Base64 and URL forms of texts for web forms.
namespace TextEncodings {

enum class Encoding { Utf8, Windows1252, Latin1 };

// One byte per character. A character the code page lacks becomes "?",
// unless replaced is given: then it is left out of the bytes and counted.
QByteArray toWindows1252(QStringView text, int* replaced = nullptr);
// Every byte has a character: the five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) become the control characters of the same
// number, as Windows reads them.
QString fromWindows1252(QByteArrayView bytes);

QByteArray toLatin1(QStringView text, int* replaced = nullptr);
QString fromLatin1(QByteArrayView bytes);

// Whether the character has a byte in the code page.
bool isEncodable(QChar c, Encoding encoding);
QByteArray encode(QStringView text, Encoding encoding);
QString decode(QByteArrayView bytes, Encoding encoding);
// "UTF-8", "windows-1252"/"cp1252", "ISO-8859-1"/"latin1", without regard to
// case; false for any other name.
bool encodingFromName(QStringView name, Encoding* encoding);

// Base64 of the text's Windows-1252 bytes, in one line.
QString EncodeBase64(const QString& text);
// The text whose Windows-1252 bytes the Base64 holds. Line breaks and blanks
// in the input are ignored; ok is false, and the result empty, for text that
// is not Base64.
QString DecodeBase64(const QString& base64, bool* ok = nullptr);
// ASCII letters and digits stay, a blank becomes "+", every other character
// "%" and its Windows-1252 code in upper-case hexadecimal without leading
// zeros (a tab gives "%9").
QString EncodeURL(const QString& text);

}  // namespace TextEncodings
