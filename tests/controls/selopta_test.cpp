#include "controls/selopta.h"
#include "controls_fixture.h"

#include <QComboBox>

using controlstest::ControlsTest;

namespace {

class SelOptaTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        field = place<SelOpta>(QStringLiteral("eselTipo"));
        QObject::connect(field, &SelOpta::SelClick, [this] { ++clicks; });
    }
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < field->Combo1()->count(); ++i)
            out << field->Combo1()->itemText(i);
        return out;
    }

    SelOpta* field = nullptr;
    int clicks = 0;
};

TEST_F(SelOptaTest, ListTextGivesTheEntries)
{
    struct Case {
        const char* lista;
        QStringList descriptions;
        const char* firstCode;
        bool whole;
    };
    const Case cases[] = {
        {"0:A;1:B", {"A"}, "0", true},
        {"2:Tipo: novo;", {"Tipo: novo"}, "2", true},
        {"0:SQL Server;1:Windows;", {"SQL Server", "Windows"}, "0", true},
        {"1:A;X;2:B;", {"A"}, "1", false},
        {"", {}, "", true},
    };
    for (const Case& c : cases) {
        clicks = 0;
        EXPECT_EQ(field->setLista(QString::fromUtf8(c.lista)), c.whole) << c.lista;
        EXPECT_EQ(shown(), c.descriptions) << c.lista;
        EXPECT_EQ(field->Chave(), QString::fromLatin1(c.firstCode)) << c.lista;
        EXPECT_EQ(field->Lista(), QString::fromUtf8(c.lista));
        EXPECT_EQ(clicks, c.descriptions.isEmpty() ? 0 : 1) << c.lista;
    }
}

TEST_F(SelOptaTest, KeyChoosesItsEntry)
{
    field->setLista(QStringLiteral("A:x;B:y;b:z;"));
    struct Case {
        const char* key;
        const char* chave;
        const char* texto;
        bool found;
    };
    const Case cases[] = {
        {"a", "A", "x", true},
        {"b", "B", "y", true},  // the first of two equal codes
        {"Q", "A", "x", false},
        {"B ", "A", "x", false},  // no trimming
    };
    for (const Case& c : cases) {
        field->setChave(QString::fromLatin1(c.key));
        EXPECT_EQ(field->Found(), c.found) << c.key;
        EXPECT_EQ(field->Chave(), QString::fromLatin1(c.chave)) << c.key;
        EXPECT_EQ(field->Texto().toString(), QString::fromLatin1(c.texto)) << c.key;
    }

    field->setLista(QString());
    field->setChave(QStringLiteral("A"));
    EXPECT_FALSE(field->Found());
    EXPECT_EQ(field->Chave(), QString());
    EXPECT_EQ(field->Combo1()->currentIndex(), -1);
}

TEST_F(SelOptaTest, HostHearsKeysAndLockedListDoesNotMove)
{
    field->setLista(QStringLiteral("1:Alfa;2:Beta;"));
    show();
    focus(field);
    QList<int> keys;
    QObject::connect(field, &SelOpta::KeyPress, [&](int& k) {
        keys << k;
        if (k == 'x')
            k = 0;
    });
    type(QStringLiteral("b"));
    EXPECT_EQ(field->Chave(), QStringLiteral("2"));
    field->setLocked(true);
    type(QStringLiteral("a"));
    EXPECT_EQ(field->Chave(), QStringLiteral("2"));
    EXPECT_EQ(keys, (QList<int>{'b', 'a'}));
}

TEST_F(SelOptaTest, PropertiesByName)
{
    EXPECT_TRUE(field->setProperty("Lista", QStringLiteral("7:Sete;")));
    EXPECT_TRUE(field->setProperty("Chave", QStringLiteral("7")));
    EXPECT_TRUE(field->property("Found").toBool());
    EXPECT_EQ(field->property("Chave").toString(), QStringLiteral("7"));
}

}  // namespace
