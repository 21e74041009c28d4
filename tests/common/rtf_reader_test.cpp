#include "common/text/rtf_reader.h"

#include <gtest/gtest.h>

using rtf::Run;

namespace {

QString describe(const QList<Run>& runs)
{
    QStringList out;
    for (const Run& r : runs) {
        if (r.lineBreak) {
            out << QStringLiteral("<br a%1>").arg(r.format.alignment);
            continue;
        }
        QString styles;
        if (r.format.bold)
            styles += u'b';
        if (r.format.italic)
            styles += u'i';
        if (r.format.underline)
            styles += u'u';
        if (r.format.strikethrough)
            styles += u's';
        out << QStringLiteral("[%1 %2 %3 c%4 a%5 '%6']")
                   .arg(r.format.fontName)
                   .arg(r.format.fontSize)
                   .arg(styles.isEmpty() ? QStringLiteral("-") : styles)
                   .arg(r.format.color)
                   .arg(r.format.alignment)
                   .arg(r.text);
    }
    return out.join(QLatin1Char(' '));
}

const char* kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\froman\\fcharset0 Times New Roman;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                      "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";

TEST(RtfReader, ReadsTheMemoSubset)
{
    struct Case {
        const char* name;
        QString body;
        QString expected;
    };
    const QString h = QString::fromLatin1(kHeader);
    const Case cases[] = {
        {"plain paragraph", h + QStringLiteral("Caro colaborador\\par}"),
         QStringLiteral("[Arial 10 - c0 a0 'Caro colaborador'] <br a0>")},
        {"bold word inside a sentence", h + QStringLiteral("Um \\b forte\\b0  texto}"),
         QStringLiteral("[Arial 10 - c0 a0 'Um '] [Arial 10 b c0 a0 'forte'] [Arial 10 - c0 a0 ' texto']")},
        {"centred title in two fonts then a left paragraph",
         h + QStringLiteral("\\qc\\b T\\'edtulo \\f1\\fs28 grande\\par\\pard\\plain\\f0\\fs20 corpo}"),
         QStringLiteral("[Arial 10 b c0 a2 'Título '] [Times New Roman 14 b c0 a2 'grande'] <br a2> "
                        "[Arial 10 - c0 a0 'corpo']")},
        {"right aligned, colours, underline and strike",
         h + QStringLiteral("\\qr\\cf1\\ul Lisboa\\ulnone , \\cf2\\strike hoje\\strike0\\par}"),
         QStringLiteral("[Arial 10 u c255 a1 'Lisboa'] [Arial 10 - c255 a1 ', '] [Arial 10 s c8388608 a1 'hoje'] "
                        "<br a1>")},
        {"justified reads as left, line and tab",
         h + QStringLiteral("\\qj\\i um\\line dois\\tab tr\\u234?s\\par}"),
         QStringLiteral("[Arial 10 i c0 a0 'um'] <br a0> [Arial 10 i c0 a0 'dois\ttrês'] <br a0>")},
        {"escaped symbols and skipped groups",
         h + QStringLiteral("{\\*\\unknown x}a\\{b\\}c\\\\d{\\info{\\title t}}\\~e}"),
         QStringLiteral("[Arial 10 - c0 a0 'a{b}c\\d\u00a0e']")},
        {"groups keep their formatting", h + QStringLiteral("a{\\b b}c}"),
         QStringLiteral("[Arial 10 - c0 a0 'a'] [Arial 10 b c0 a0 'b'] [Arial 10 - c0 a0 'c']")},
        {"plain text keeps its lines", QStringLiteral("linha 1\r\nlinha 2"),
         QStringLiteral("[Times New Roman 12 - c0 a0 'linha 1'] <br a0> [Times New Roman 12 - c0 a0 'linha 2']")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(rtf::readRuns(c.body)), c.expected) << c.name;
}

TEST(RtfReader, EmptyAndBrokenTextsEnd)
{
    EXPECT_TRUE(rtf::readRuns(QString()).isEmpty());
    // Unclosed groups and a trailing backslash end without a fault.
    EXPECT_EQ(describe(rtf::readRuns(QStringLiteral("{\\rtf1 {\\b abc"))), QStringLiteral("[Times New Roman 12 b c0 a0 'abc']"));
    EXPECT_EQ(describe(rtf::readRuns(QStringLiteral("{\\rtf1 x\\"))), QStringLiteral("[Times New Roman 12 - c0 a0 'x']"));
}

}  // namespace
