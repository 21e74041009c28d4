#include "common/lists/coded_lists.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "payroll/employee/cempregado.h"
#include "payroll/results/ccdescontos.h"
#include "payroll/results/ccremuneracoes.h"
#include "payroll/support/tipoarred.h"
#include "support/prompt_recorder.h"
#include "support/scratch_settings.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

// A demo company whose configuration the generator writes: the record finds
// in it the deduction rules and withholding tables the generated movements
// follow.
class DemoEmployeeRecordTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession() = SessionValues();
        demo::Options o;
        o.employees = 8;
        o.years = 1;
        o.lastYear = 2025;
        o.adminPassword = QStringLiteral("Demo#2025");
        QString error;
        ASSERT_EQ(demo::generate(server().spec(), server().login(), server().password(), o, &error),
                  demo::Outcome::Created)
            << error.toStdString();
        SessionValues& s = gSession();
        s.ServerName = server().spec().toString();
        s.SQLLogin = server().login();
        s.SQLPassword = server().password();
        s.UserLogin = QStringLiteral("ana");
        s.CodEmpresa = QStringLiteral("0001");
        s.BaseDadosEmpresa = demo::companyDatabase(QStringLiteral("0001"));
        s.AnoTrabalho = QStringLiteral("2025");
        s.MesTrabalho = QStringLiteral("12");
        s.NumDecRemune = 2;
        s.NumDecQuant = 2;
        s.TipoArredQuant = 1;
        s.NumDecDescontos = 2;
        s.NumDecTotRecibo = 2;
        s.TipoArredTotRecibo = 1;
        InitListasOpcoes();
        InstallTipoArred();
        ASSERT_TRUE(server().open(company, s.BaseDadosEmpresa));
        ASSERT_TRUE(server().open(config, QLatin1String(db::kConfigDatabase)));
    }
    void TearDown() override { gSession() = SessionValues(); }

    testsupport::ScratchSettings settings;
    testsupport::PromptRecorder prompt;
};

TEST_P(DemoEmployeeRecordTest, TheFixedPayIsDeductedAsTheDecemberPayroll)
{
    // The withholding rate and the social security of December's base salary line.
    db::Recordset rs = company.query(QStringLiteral(
        "SELECT m.Empregado, d.TrataDesconto, d.PerEmpregado, d.ValEmpregado FROM MovRec m "
        "INNER JOIN MovRec_Descontos d ON d.NumeroMov = m.NumeroMov AND d.Remuneracao = m.RemunDesconto "
        "WHERE m.Ano = '2025' AND m.Mes = 12 AND m.TrataRemunDesconto = '00' "
        "ORDER BY m.Empregado, d.TrataDesconto, m.NumRegisto, d.NumRegisto"));
    ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
    QMap<QString, Currency> taxa;
    for (; !rs.eof(); rs.moveNext())
        if (rs.field(1).toString() == QLatin1String("00"))
            taxa.insert(rs.field(0).toString(), currencyOrZero(rs.field(2)));
    ASSERT_FALSE(taxa.isEmpty());

    CEmpregado record(std::make_shared<WorkTables>());
    record.SetConnections(company, config);
    for (auto it = taxa.cbegin(); it != taxa.cend(); ++it) {
        record.SetEmpregado(it.key(), QStringLiteral("VE"), QString());
        record.LoadDescontosDiscriminados(QStringLiteral("VE"));
        ASSERT_TRUE(record.PassosFalhados().isEmpty()) << record.PassosFalhados().first().Erro.toStdString();
        EXPECT_EQ(record.TaxaIRSEmpregado(), it.value()) << it.key().toStdString();
        const auto linhas = record.clsRemuneracoes();
        ASSERT_TRUE(linhas);
        const auto base = linhas->Item(linhas->FindTrataRemune(0));
        const auto descontos = base->Descontos();
        const qint32 social = descontos->FindTrataDesconto(1);
        ASSERT_GT(social, 0) << it.key().toStdString();
        EXPECT_EQ(descontos->Item(social)->ValorEmpregado(), demo::percentOf(base->Valor(), 1100))
            << it.key().toStdString();
        const qint32 irs = descontos->FindTrataDesconto(0);
        ASSERT_GT(irs, 0);
        EXPECT_EQ(descontos->Item(irs)->TaxaEmpregado(), it.value()) << it.key().toStdString();
        // Without a kind the summary has no withholding line to take a rate from.
        record.LoadDescontosDiscriminados(QString());
        const auto todas = record.clsRemuneracoes()->Item(linhas->FindTrataRemune(0))->Descontos();
        EXPECT_EQ(todas->Item(todas->FindTrataDesconto(0))->TaxaEmpregado(), Currency());
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(DemoEmployeeRecordTest);

}  // namespace
