#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/files/text_encodings.h"
#include "common/xml/clsmsxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().SepDecimal = QStringLiteral(",");
        gSession().SepMilhares = QStringLiteral(".");
        gSession().FormatoData = QStringLiteral("dd-MM-yyyy");
        gSession().SepData = QStringLiteral("-");
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(XmlTest, ValuesUnderEachMode)
{
    clsMSXML doc;
    doc.setValorOn(1);
    XmlElement* root = doc.AddElement(QStringLiteral("Root"));
    struct Case { QVariant value; const char* text; };
    const Case amounts[] = {
        {1234.5, "1234.50"}, {QStringLiteral("007"), "7.00"}, {QStringLiteral("abc"), "abc"},
        {toVariant(Currency::parse(u"-0.001")), "-0.00"}, {QStringLiteral("2,345"), "2.35"}, {42, "42.00"},
        {QDate(2009, 12, 25), "25-12-2009"},
    };
    for (const Case& c : amounts)
        EXPECT_EQ(doc.AddElement(QStringLiteral("V"), c.value, root)->text(), QString::fromUtf8(c.text));
    // A number an amount cannot hold is left without text.
    EXPECT_EQ(doc.AddElement(QStringLiteral("V"), 1e30, root)->text(), QString());

    doc.setValorOn(0);
    EXPECT_EQ(doc.AddElement(QStringLiteral("V"), 1234.5, root)->text(), QStringLiteral("1234,5"));
    EXPECT_EQ(doc.AddElement(QStringLiteral("V"), QStringLiteral("007"), root)->text(), QStringLiteral("007"));
    EXPECT_EQ(doc.AddElement(QStringLiteral("V"), QVariant(QMetaType::fromType<QString>()), root)->text(), QString());
    EXPECT_EQ(doc.AddElement(QStringLiteral("V"), root)->text(), QString());
    EXPECT_EQ(doc.AddElement(QStringLiteral("1bad"), root), nullptr);
}

TEST_F(XmlTest, OrderIsKeptAndTheTextIsStable)
{
    auto build = [] {
        clsMSXML doc;
        doc.objXML().insertProcessingInstruction(QStringLiteral("xml"),
                                                 QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\""));
        XmlElement* root = doc.AddElement(QStringLiteral("Quadro"));
        doc.SetAttribute(QStringLiteral("zeta"), 1, root);
        doc.SetAttribute(QStringLiteral("alfa"), QStringLiteral("a&b"), root);
        doc.SetAttribute(QStringLiteral("meio"), QStringLiteral("\"x\""), root);
        doc.SetAttribute(QStringLiteral("zeta"), 2, root);  // replaced in place
        XmlElement* line = doc.AddElement(QStringLiteral("Linha"), QStringLiteral("Acções <1>"), root);
        doc.SetAttribute(QStringLiteral("n"), 1, line);
        doc.AddElement(QStringLiteral("Vazio"), root);
        return doc.XML();
    };
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Quadro zeta=\"2\" alfa=\"a&amp;b\" meio=\"&quot;x&quot;\">"
        "<Linha n=\"1\">Acções &lt;1&gt;</Linha><Vazio/></Quadro>");
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(build(), expected);
}

TEST_F(XmlTest, SaveWritesTheDeclaredEncodingAndReportsFailure)
{
    QTemporaryDir dir;
    clsMSXML doc;
    doc.objXML().insertProcessingInstruction(QStringLiteral("xml"),
                                             QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\""));
    XmlElement* root = doc.AddElement(QStringLiteral("R"), QStringLiteral("ç€"));
    ASSERT_NE(root, nullptr);
    const QString file = dir.filePath(QStringLiteral("out.xml"));
    ASSERT_TRUE(doc.Save(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>\xE7&#8364;</R>"));
    EXPECT_FALSE(doc.Save(dir.filePath(QStringLiteral("missing/folder/out.xml"))));

    clsMSXML back;
    ASSERT_TRUE(back.objXML().load(file));
    ASSERT_NE(back.FindElement(QStringLiteral("R")), nullptr);
    EXPECT_EQ(back.FindElement(QStringLiteral("R"))->text(), QStringLiteral("ç€"));
}

TEST_F(XmlTest, SaveRefusesTextThatXmlCannotHoldAndSaysWhich)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xml"));
    const struct {
        const char* what;
        QString text;
        bool inAttribute;
        const char* named;
    } cases[] = {
        {"control character in text", QStringLiteral("Ana") + QChar(0x01) + QStringLiteral("Silva"), false, "U+0001"},
        {"lone high surrogate", QStringLiteral("x") + QChar(0xD800), false, "U+D800"},
        {"lone low surrogate in an attribute", QString(QChar(0xDC00)), true, "U+DC00"},
        {"U+FFFF", QString(QChar(0xFFFF)), false, "U+FFFF"},
    };
    for (const auto& c : cases) {
        clsMSXML doc;
        XmlElement* root = doc.AddElement(QStringLiteral("R"));
        XmlElement* name = doc.AddElement(QStringLiteral("Nome"), c.inAttribute ? QStringLiteral("ok") : c.text, root);
        if (c.inAttribute)
            doc.SetAttribute(QStringLiteral("a"), c.text, name);
        QString error;
        EXPECT_FALSE(doc.Save(file, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String("<Nome>")) && error.contains(QLatin1String(c.named)))
            << c.what << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(file)) << c.what;
    }
    // Tabs, line breaks and characters beyond the first plane are XML's own.
    clsMSXML doc;
    doc.AddElement(QStringLiteral("R"), QStringLiteral("a\tb\r\nc ") + QString::fromUcs4(U"\U0001F600"));
    QString error;
    EXPECT_TRUE(doc.Save(file, &error)) << error.toStdString();
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(XmlTest, FindElementByTagAndAttribute)
{
    clsMSXML doc;
    ASSERT_TRUE(doc.objXML().loadXml(QStringLiteral(
        "<resposta><item/><item cod=\"A\">um</item><grupo><item cod=\"b\">dois</item></grupo></resposta>")));
    EXPECT_EQ(doc.FindElement(QStringLiteral("item")), doc.objXML().elementsByTagName(QStringLiteral("item")).first());
    EXPECT_EQ(doc.FindElement(QStringLiteral("item"), QStringLiteral("cod"), QStringLiteral("b"))->text(),
              QStringLiteral("dois"));
    EXPECT_EQ(doc.FindElement(QStringLiteral("item"), QStringLiteral("cod"), QStringLiteral("B")), nullptr);
    EXPECT_EQ(doc.FindElement(QStringLiteral("nada")), nullptr);
    EXPECT_EQ(doc.FindElement(QStringLiteral("resposta"))->text(), QStringLiteral("umdois"));
    QString error;
    EXPECT_FALSE(doc.objXML().loadXml(QStringLiteral("<a><b></a>"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(XmlTest, SecondRootStaysUnattached)
{
    clsMSXML doc;
    XmlElement* first = doc.AddElement(QStringLiteral("A"));
    XmlElement* second = doc.AddElement(QStringLiteral("B"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc.objXML().documentElement(), first);
    EXPECT_EQ(doc.XML(), QStringLiteral("<A/>"));
}

TEST(TextEncodings, Windows1252AndUrlAndBase64)
{
    const QString text = QStringLiteral("Açores € “x” Œ\tfim");
    const QByteArray bytes = TextEncodings::toWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("A\xE7ores \x80 \x93x\x94 \x8C\tfim"));
    EXPECT_EQ(TextEncodings::fromWindows1252(bytes), text);
    EXPECT_EQ(TextEncodings::toWindows1252(QStringLiteral("✓")), QByteArray("?"));
    EXPECT_EQ(TextEncodings::fromWindows1252(QByteArray("\x81\x9D")), QString(QChar(0x81)) + QChar(0x9D));
    EXPECT_EQ(TextEncodings::toWindows1252(QString(QChar(0x81))), QByteArray("\x81"));
    EXPECT_EQ(TextEncodings::toLatin1(QStringLiteral("ç€")), QByteArray("\xE7?"));

    EXPECT_EQ(TextEncodings::EncodeURL(QStringLiteral("a b+c")), QStringLiteral("a+b%2Bc"));
    EXPECT_EQ(TextEncodings::EncodeURL(QStringLiteral("12AZaz")), QStringLiteral("12AZaz"));
    EXPECT_EQ(TextEncodings::EncodeURL(QStringLiteral("\t/\nç=")), QStringLiteral("%9%2F%A%E7%3D"));

    EXPECT_EQ(TextEncodings::EncodeBase64(QStringLiteral("ção")), QStringLiteral("5+Nv"));
    bool ok = false;
    EXPECT_EQ(TextEncodings::DecodeBase64(TextEncodings::EncodeBase64(text), &ok), text);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextEncodings::DecodeBase64(QStringLiteral("5+\nNv"), &ok), QStringLiteral("ção"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextEncodings::DecodeBase64(QStringLiteral("@@@"), &ok), QString());
    EXPECT_FALSE(ok);
}

}  // namespace
