#include "controls/combomes.h"
#include "controls_fixture.h"

using controlstest::ControlsTest;

namespace {

using ComboMesTest = ControlsTest;

TEST_F(ComboMesTest, NewFieldShowsTheCurrentMonth)
{
    auto* field = place<ComboMes>(QStringLiteral("ecbmMesIni"));
    EXPECT_EQ(field->Mes().toInt(), 3);
    EXPECT_EQ(field->DMes().toString(), QStringLiteral("Março"));
}

TEST_F(ComboMesTest, MonthsOutsideTheYearChooseJanuary)
{
    auto* field = place<ComboMes>(QStringLiteral("ecbmMesFim"));
    int clicks = 0;
    QObject::connect(field, &ComboMes::SelClick, [&] { ++clicks; });
    struct Case {
        QVariant set;
        int mes;
        const char* name;
    };
    const Case cases[] = {
        {3, 3, "Março"},       {0, 1, "Janeiro"},      {13, 1, "Janeiro"}, {-1, 1, "Janeiro"},
        {QStringLiteral("x"), 1, "Janeiro"}, {12, 12, "Dezembro"}, {QStringLiteral("7"), 7, "Julho"},
        {QVariant(), 1, "Janeiro"},
    };
    for (const Case& c : cases) {
        field->setMes(QVariant(5));
        clicks = 0;
        field->setMes(c.set);
        EXPECT_EQ(field->Mes().toInt(), c.mes) << c.set.toString().toStdString();
        EXPECT_EQ(field->DMes().toString(), QString::fromUtf8(c.name));
        // Once for the assignment, once for the changed choice.
        EXPECT_EQ(clicks, 2);
    }
    field->setMes(12);
    clicks = 0;
    field->setMes(12);
    EXPECT_EQ(clicks, 1);
    field->setDMes(QStringLiteral("Maio"));
    EXPECT_EQ(field->Mes().toInt(), 12);
}

}  // namespace
