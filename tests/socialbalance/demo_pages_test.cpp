#include "socialbalance/demo_fixture.h"
#include "socialbalance/private/cbs.h"

namespace {

// The staff pages on the demo company show real figures.
class DemoPagesTest : public cbstest::DemoCompanyTest {};

TEST_P(DemoPagesTest, TheDemoCompanyFillsPagesOneToFive)
{
    openDemo(80);
    if (HasFatalFailure())
        return;

    const auto sum = [](CBS& c, const QStringList& keys) {
        double total = 0;
        for (const QString& k : keys) {
            for (qint16 col = 1; col <= 8; ++col)
                total += c.GetValor(k, col, QStringLiteral("T")).toDouble();
        }
        return total;
    };
    const auto run = [&](CBS& c, qint16 page) {
        c.Processa(company, config, QStringLiteral("2025"), page);
        ASSERT_TRUE(c.Processou());
        EXPECT_TRUE(c.ErrosProcessa().vazio()) << c.ErrosProcessa().primeiro.toStdString();
    };

    CBS p1;
    run(p1, 1);
    const double staff = sum(p1, {QStringLiteral("1.1")});
    EXPECT_GT(staff, 40);
    EXPECT_EQ(staff, sum(p1, {QStringLiteral("1.1.1"), QStringLiteral("1.1.2"), QStringLiteral("1.1.3"), QStringLiteral("1.1.4")}));
    EXPECT_GT(sum(p1, {QStringLiteral("1.2")}), staff * 0.8);
    EXPECT_GT(p1.GetNumEmpregadosMeses(1), 40);
    EXPECT_GT(p1.GetNivelEtarioMedio(), Currency(25));

    CBS p2;
    run(p2, 2);
    QStringList seniority;
    for (int i = 1; i <= 6; ++i)
        seniority << QStringLiteral("1.5.%1").arg(i);
    EXPECT_EQ(sum(p2, seniority), staff);
    EXPECT_GT(sum(p2, {QStringLiteral("1.9.1"), QStringLiteral("1.9.2"), QStringLiteral("1.9.4")}), 0);
    EXPECT_GT(sum(p2, {QStringLiteral("1.9.5")}), 0);

    CBS p3;
    run(p3, 3);
    EXPECT_GT(sum(p3, {QStringLiteral("1.10.1"), QStringLiteral("1.10.2"), QStringLiteral("1.10.3")}), 0);

    CBS p4;
    run(p4, 4);
    EXPECT_GT(sum(p4, {QStringLiteral("1.15.1"), QStringLiteral("1.15.2"), QStringLiteral("1.15.3"), QStringLiteral("1.16")}), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DemoPagesTest, TheDemoCompanyFillsPagesSixToEleven)
{
    openDemo(80);
    if (HasFatalFailure())
        return;
    gSession().NumDecQuant = 2;
    gSession().NumDecLidos = true;

    const auto total = [](CBS& c, const QString& key, qint16 column = 1) {
        return c.GetValor(key, column, QStringLiteral("T")).toDouble();
    };
    const auto run = [&](CBS& c, qint16 page) {
        c.Processa(company, config, QStringLiteral("2025"), page);
        ASSERT_TRUE(c.Processou());
        EXPECT_TRUE(c.ErrosProcessa().vazio()) << page << ": " << c.ErrosProcessa().primeiro.toStdString();
    };

    CBS p5;
    run(p5, 5);
    double schedules = 0;
    for (int i = 1; i <= 7; ++i)
        schedules += total(p5, QStringLiteral("1.17.2.%1").arg(i));
    EXPECT_GT(schedules, 40);
    EXPECT_GT(total(p5, QStringLiteral("1.17.2.1")), total(p5, QStringLiteral("1.17.2.2")));
    EXPECT_EQ(p5.clsPeriodosHorasSem()->Item(1)->Horas(), Currency(40));
    EXPECT_EQ(p5.clsPeriodosHorasSem()->Item(1)->NumEmpregados(), qint16(schedules));
    EXPECT_GT(total(p5, QStringLiteral("1.17.5.1")) + total(p5, QStringLiteral("1.17.5.3")), 0);

    CBS p6;
    run(p6, 6);
    EXPECT_GT(total(p6, QStringLiteral("1.18.6")), 0);     // the unjustified absences
    EXPECT_EQ(total(p6, QStringLiteral("1.18.6"), 2), total(p6, QStringLiteral("1.18.7.2"), 2));

    CBS p7;
    run(p7, 7);
    EXPECT_GT(total(p7, QStringLiteral("2.1.1"), 2), 0);
    EXPECT_GT(total(p7, QStringLiteral("2.1.1"), 1), 0);   // the managing partner
    EXPECT_GT(total(p7, QStringLiteral("2.4"), 2), 0);
    EXPECT_GT(total(p7, QStringLiteral("2.9")), 1);
    EXPECT_GT(total(p7, QStringLiteral("2.10")), 1);

    CBS p8;
    run(p8, 8);
    EXPECT_GT(total(p8, QStringLiteral("3.3.1")), 0);

    CBS p9;
    run(p9, 9);
    double participations = 0;
    for (qint16 col = 1; col <= 8; ++col)
        participations += total(p9, QStringLiteral("4.2.1"), col) + total(p9, QStringLiteral("4.2.2"), col);
    EXPECT_GT(participations, 0);

    CBS p10;
    run(p10, 10);
    EXPECT_GT(p10.GetValor(QStringLiteral("5.4.2"), 1, QStringLiteral("M")).toDouble(), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(DemoPagesTest);

}  // namespace
