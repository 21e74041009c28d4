#include "common/session/session_values.h"
#include "controls/edatas.h"
#include "platform/db/dialect.h"
#include "search/wpesqoutros_dialog.h"
#include "search/wprocuracoddesc_dialog.h"
#include "search/search_driver.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

void whenShown(const QString& name, std::function<void(ConditionSearchDialog*)> act)
{
    searchtest::whenShown<ConditionSearchDialog>(name, act);
}

void choose(ConditionSearchDialog* d, const char* option)
{
    auto* o = d->findChild<QRadioButton*>(QLatin1String(option));
    ASSERT_NE(o, nullptr) << option;
    o->click();
}

// The codes of the rows the condition keeps.
QStringList kept(db::Connection& c, const QString& table, const db::Filter& where)
{
    QVariantList params;
    db::Recordset rs = c.query(QStringLiteral("SELECT Codigo FROM ") + table + QStringLiteral(" WHERE 1 = 1")
                                   + where.sql(c.dialect(), &params) + QStringLiteral(" ORDER BY Codigo"),
                               params);
    EXPECT_TRUE(rs.ok()) << rs.error().description.toStdString();
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

class ConditionSearchTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        gSession().SQLWildcard = QStringLiteral("%");
        ASSERT_TRUE(company.execute(company.dialect().expandDdl(QStringLiteral(
            "CREATE TABLE tmp_Lista (NumRegisto {IDENTITY}, Codigo {TEXT}, Descricao {TEXT}, Observacoes {TEXT}, "
            "conta0 {TEXT}, conta1 {TEXT}, Data {DATE})"))));
        ASSERT_TRUE(company.execute(QStringLiteral(
            "INSERT INTO tmp_Lista (Codigo, Descricao, Observacoes, conta0, conta1, Data) VALUES "
            "('A', 'Banana', 'x', '621', '71', '2024-03-15'), ('B', 'ANANÁS', NULL, '6211', '62', '2024-03-16'), "
            "('C', NULL, 'ana', '7162', '62', NULL), ('D', 'Pera', 'O''Neil', '62x', '1', NULL)")));
    }
    testsupport::PromptRecorder prompt;
};

TEST_P(ConditionSearchTest, CodesAndDescriptions)
{
    struct Case {
        const char* key;
        const char* option;
        const char* text;
        bool cancel;
        QStringList rows;  // empty: no condition expected
    };
    const Case cases[] = {
        {"cd", "optDescricaoCD", "ana", false, {"A", "B"}},
        {"CD", "optDescricaoCD", "", false, {"A", "B", "D"}},
        {"CD", "optCodigoCD", "   ", false, {}},
        {"CD", "optCodigoCD", " b ", false, {"B"}},
        {"CDO", "optObservaCDO", "o'n", false, {"D"}},
        {"OD", "optOrigemReflex", "62%", false, {"A", "B", "D"}},
        {"OD", "optDestinoReflex", "6_", false, {"B", "C"}},
        {"CD", "optDescricaoCD", "ana", true, {}},
    };
    for (const Case& c : cases) {
        whenShown(QStringLiteral("WProcuraCodDesc"), [&](ConditionSearchDialog* d) {
            choose(d, c.option);
            d->txtPesq()->setText(QString::fromUtf8(c.text));
            (c.cancel ? d->cmdCancelar() : d->cmdProcurar())->click();
        });
        bool cancelled = false;
        const db::Filter where = WProcuraCodDesc::ShowWprocura(cancelled, QString::fromUtf8(c.key));
        EXPECT_EQ(cancelled, c.cancel) << c.option << " " << c.text;
        EXPECT_EQ(where.isEmpty(), c.rows.isEmpty()) << c.option << " " << c.text;
        if (!where.isEmpty()) {
            EXPECT_EQ(kept(company, QStringLiteral("tmp_Lista"), where), c.rows) << c.option << " " << c.text;
        }
    }
}

TEST_P(ConditionSearchTest, EmptyTextsDatesUnknownKeysAndTheCloseBox)
{
    struct Case {
        const char* key;
        const char* option;  // "" keeps the first option
        const char* date;
        QStringList rows;
    };
    const Case cases[] = {
        {"EMP", "optNomeEMP", "", {}},
        {"FAL", "optDescricaoFAL", "", {}},
        {"CDD", "optDataCDD", "", {}},
        {"CDD", "optDataCDD", "2024-03-16", {"B"}},
        {"XYZ", "", "", {}},
    };
    for (const Case& c : cases) {
        bool hasFrame = true;
        whenShown(QStringLiteral("WProcuraCodDesc"), [&](ConditionSearchDialog* d) {
            hasFrame = d->frame() != nullptr;
            if (*c.option)
                choose(d, c.option);
            if (*c.date) {
                EXPECT_TRUE(d->edatPesq()->isVisible());
                EXPECT_FALSE(d->txtPesq()->isVisible());
                d->edatPesq()->setConteudoAMD(QString::fromUtf8(c.date));
            }
            d->cmdProcurar()->click();
        });
        bool cancelled = true;
        const db::Filter where = WProcuraCodDesc::ShowWprocura(cancelled, QString::fromUtf8(c.key));
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(hasFrame, QByteArray(c.key) != "XYZ");
        if (c.rows.isEmpty())
            EXPECT_TRUE(where.isEmpty()) << c.key << " " << c.option;
        else
            EXPECT_EQ(kept(company, QStringLiteral("tmp_Lista"), where), c.rows);
    }
    QString typed;
    whenShown(QStringLiteral("WProcuraCodDesc"), [&](ConditionSearchDialog* d) {
        QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
        QApplication::sendEvent(d->txtPesq(), &quote);
        typed = d->txtPesq()->text();
        d->close();
    });
    bool cancelled = false;
    EXPECT_TRUE(WProcuraCodDesc::ShowWprocura(cancelled, QStringLiteral("CD")).isEmpty());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(typed, QStringLiteral("`"));
}

TEST_P(ConditionSearchTest, CalendarDaysAndMonthsCompareByNumber)
{
    for (const auto& row : {QStringList{"1", "1", "Ano Novo"}, QStringList{"10", "6", "Portugal"},
                            QStringList{"21", "1", "Outro"}, QStringList{"31", "12", "Fim"},
                            QStringList{"01", "05", "Trabalhador"}})
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Calendario (Dia, Mes, Descricao) VALUES (?, ?, ?)"),
                                   {row.at(0), row.at(1), row.at(2)}));
    struct Case {
        const char* option;
        const char* text;
        const char* message;  // "" when accepted
        QStringList days;
    };
    const Case cases[] = {
        {"optDiaCAL", "32", "Não pode introduzir valores inferiores a 1 e superiores a 31!\rPor favor, altere o valor ou a opção de Procura", {}},
        {"optDiaCAL", "0", "Não pode introduzir valores inferiores a 1 e superiores a 31!\rPor favor, altere o valor ou a opção de Procura", {}},
        {"optDiaCAL", "dia", "Não pode introduzir valores inferiores a 1 e superiores a 31!\rPor favor, altere o valor ou a opção de Procura", {}},
        {"optDiaCAL", "1", "", {"1", "01"}},
        {"optDiaCAL", "31", "", {"31"}},
        {"optMesCAL", "13", "Não pode introduzir valores inferiores a 1 e superiores a 12! Por favor, altere o valor ou a opção de Procura", {}},
        {"optMesCAL", "12", "", {"31"}},
        {"optMesCAL", "", "", {}},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        bool stayedOpen = false;
        whenShown(QStringLiteral("WPesqOutros"), [&](ConditionSearchDialog* d) {
            choose(d, c.option);
            d->txtPesq()->setText(QString::fromUtf8(c.text));
            d->cmdProcurar()->click();
            stayedOpen = d->isVisible();
            if (stayedOpen)
                d->cmdCancelar()->click();
        });
        bool cancelled = false;
        const db::Filter where = WPesqOutros::ShowWprocura(cancelled, QStringLiteral("cal"));
        if (*c.message) {
            EXPECT_TRUE(stayedOpen) << c.text;
            ASSERT_EQ(prompt.shown.size(), 1) << c.text;
            EXPECT_EQ(prompt.shown.first().text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Informação:"));
            continue;
        }
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_EQ(where.isEmpty(), c.days.isEmpty());
        if (where.isEmpty())
            continue;
        QVariantList params;
        db::Recordset rs = config.query(QStringLiteral("SELECT Dia FROM Calendario WHERE 1 = 1")
                                            + where.sql(config.dialect(), &params) + QStringLiteral(" ORDER BY NumRegisto"),
                                        params);
        QStringList days;
        for (; !rs.eof(); rs.moveNext())
            days << rs.field(0).toString();
        EXPECT_EQ(days, c.days) << c.option << " " << c.text;
    }
}

TEST(ConditionSearchKeys, ObservationsOfProcessingCodesSearchTheirObservations)
{
    for (const SearchFrame& f : WPesqOutros::frames())
        if (f.key == QStringLiteral("PRO")) {
            EXPECT_EQ(f.options.at(2).column, QStringLiteral("Observacoes"));
        }
    QStringList keys;
    for (const SearchFrame& f : WPesqOutros::frames())
        keys << f.key;
    EXPECT_EQ(keys.size(), 15);
}

QUORVATH_INSTANTIATE_ENGINES(ConditionSearchTest);

}  // namespace
