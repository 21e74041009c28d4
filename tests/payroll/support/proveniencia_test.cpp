#include "payroll/support/movement_fixture.h"
#include "payroll/support/proveniencia.h"
#include "session/shared/company_settings.h"

using payrolltest::exec;

namespace {

class ProvenienciaTest : public payrolltest::MovementDbTest {
protected:
    void SetUp() override
    {
        MovementDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int origin = 0; origin <= 19; ++origin)
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia) VALUES ('1', '2024', 3, ?)"),
                 {origin});
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes) VALUES ('2024', '3')"));
    }

    QList<int> selected(const db::Filter& f)
    {
        QVariantList values;
        db::Recordset rs = company.query(QStringLiteral("SELECT Proveniencia FROM MovRec WHERE NumRegisto > 0")
                                             + f.sql(company.dialect(), &values) + QStringLiteral(" ORDER BY Proveniencia"),
                                         values);
        QList<int> out;
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            out << rs.field(0).toInt();
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        return out;
    }

    // A sheet model row: its type and the switches given as on.
    db::Recordset model(const QVariant& tipo, const QStringList& on)
    {
        static const QStringList switches = {
            QStringLiteral("ProvAjCusto"), QStringLiteral("ProvHorasExtra"), QStringLiteral("ProvTransportes"),
            QStringLiteral("ProvSubsRefeicao"), QStringLiteral("ProvRecRemuneracoes"), QStringLiteral("ProvRecDescontos"),
            QStringLiteral("ProvRecVencimentoParcial"), QStringLiteral("ProvRecDescontosParciais"),
            QStringLiteral("ProvRecRemuneracoesDoCadastro"), QStringLiteral("ProvRecDescontosDoCadastro"),
            QStringLiteral("ProvRecSubNatalCadastro"), QStringLiteral("ProvRecSubFeriasDoCadastro"),
            QStringLiteral("ProvProcAcertosIRS"), QStringLiteral("ProvProcRectroactivos")};
        QString sql = QStringLiteral("SELECT CAST(? AS INTEGER) AS Tipo");
        QVariantList values{tipo};
        for (const QString& s : switches) {
            sql += QStringLiteral(", CAST(? AS INTEGER) AS ") + s;
            values << (on.contains(s) ? 1 : 2);
        }
        return company.query(sql, values);
    }
};

TEST_P(ProvenienciaTest, ReceiptOriginsAreTheSwitchesThatHoldOne)
{
    const auto set = [&](const QString& column, const QVariant& v) {
        exec(company, QStringLiteral("UPDATE Configura SET ") + column + QStringLiteral(" = ?"), {v});
    };
    set(QStringLiteral("RecibosProvAjCusto"), 1);
    set(QStringLiteral("RecibosProvRecRemuneracoes"), 1);
    set(QStringLiteral("RecibosProvHorasExtra"), 2);
    set(QStringLiteral("RecibosProvTransportes"), -1);
    std::optional<db::Filter> f = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(selected(*f), (QList<int>{0, 8}));

    set(QStringLiteral("RecibosProvProcAcertosSelo"), 1);
    f = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(selected(*f), (QList<int>{0, 8, 18}));

    for (const QString& c : {QStringLiteral("RecibosProvAjCusto"), QStringLiteral("RecibosProvRecRemuneracoes"),
                             QStringLiteral("RecibosProvProcAcertosSelo")})
        set(c, QVariant());
    f = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec"));
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(selected(*f).isEmpty());
}

TEST_P(ProvenienciaTest, SheetOriginsAndAbsenceLineTypes)
{
    struct Case {
        int tipo;
        QStringList on;
        bool faltas;
        QList<int> origins;
        QList<int> lineTypes;  // besides an empty type
        bool lineFilter;
    };
    const QList<Case> cases = {
        {3, {}, true, {7, 10}, {1, 4}, true},
        {4, {}, true, {7, 10}, {2}, true},
        {5, {}, true, {7, 10}, {3}, true},
        {6, {}, true, {7, 10}, {}, false},
        {3, {}, false, {}, {}, false},
        {3, {QStringLiteral("ProvSubsRefeicao"), QStringLiteral("ProvProcRectroactivos")}, false, {3, 4, 19}, {}, false},
        {1, {QStringLiteral("ProvAjCusto")}, true, {0, 7, 10}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("Tipo %1, faltas %2").arg(c.tipo).arg(c.faltas).toStdString());
        db::Recordset row = model(c.tipo, c.on);
        db::DbError e;
        const std::optional<ProvenienciaFolha> f = BuildWhereProvenienciaFolha(row, c.faltas, &e);
        ASSERT_TRUE(f.has_value()) << e.text().toStdString();
        EXPECT_EQ(selected(f->origens), c.origins);
        ASSERT_EQ(!f->tiposLinha.isEmpty(), c.lineFilter);
        if (!c.lineFilter)
            continue;
        QList<int> types;
        bool empty = false;
        for (const db::Filter::Term& t : f->tiposLinha.terms()) {
            EXPECT_EQ(t.column, QStringLiteral("MovRec.Faltas_TipoLinha"));
            if (t.op == db::Filter::Op::IsNull)
                empty = true;
            else
                types << t.value.toInt();
        }
        EXPECT_TRUE(empty);
        EXPECT_EQ(types, c.lineTypes);
        EXPECT_EQ(f->tiposLinha.join(), db::Filter::Join::Any);
    }
}

TEST_P(ProvenienciaTest, SheetModelWithoutItsColumnsIsRefused)
{
    db::Recordset row = company.query(QStringLiteral("SELECT 3 AS Tipo"));
    db::DbError e;
    EXPECT_FALSE(BuildWhereProvenienciaFolha(row, true, &e).has_value());
    EXPECT_TRUE(e.description.contains(QStringLiteral("ProvAjCusto")));
}

QUORVATH_INSTANTIATE_ENGINES(ProvenienciaTest);

}  // namespace
