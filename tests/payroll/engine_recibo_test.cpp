#include "payroll/engine_lines.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

// The payslip view of a result: remuneration lines and absence entries
// built by hand, absence types in the configuration.
class EngineReciboTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().TipoArredQuant = 0;  // days kept as computed
        engine->setClsRemuneracoes(rems);
        tipo("F1", "01;05;");
    }

    void tipo(const char* codigo, const QVariant& lista)
    {
        insert(config, QStringLiteral("Faltas"),
               {{QStringLiteral("Codigo"), QLatin1String(codigo)}, {QStringLiteral("ListaRemNaoDiscriminaRecibo"), lista}});
    }

    // An unpaid absence of F1 reducing treatment 5, days-based unless said.
    LinhaFalta& ausencia(qint32 trata = 5, const char* codigo = "F1")
    {
        LinhaFalta& f = faltas().next(faltas().isBlank());
        f.Codigo = QLatin1String(codigo);
        f.TrataRemune = trata;
        f.Unidade = QStringLiteral("D");
        f.Quantidade = C("2");
        f.Dias = C("3");
        f.Valor = C("50");
        f.Horas = C("16");
        return f;
    }

    std::shared_ptr<CRemuneracao> linha(qint32 trata = 5, qint16 proveniencia = 13)
    {
        const auto r = enginetest::linha(*rems, trata, "1000", 0, proveniencia);
        r->setNumDias(C("30"));
        r->setNumHoras(C("240"));
        return r;
    }

    static std::string valores(const CRemuneracao& r)
    {
        return (r.Valor().toMinimalString() + u' ' + r.NumDias().toMinimalString() + u' '
                + r.NumHoras().toMinimalString())
            .toStdString();
    }

    QStringList codigos()
    {
        QStringList out;
        for (const LinhaFalta& f : faltas())
            out << f.Codigo;
        return out;
    }

    std::shared_ptr<CCRemuneracoes> rems = std::make_shared<CCRemuneracoes>();
};

TEST_P(EngineReciboTest, AuxiliaryLinesLeaveThePayslipOthersStay)
{
    for (qint16 flag : {1, 0, 1, -1, 2})
        linha()->setRemAuxSegSocial(flag);
    engine->RemoveRemAuxFromCol();
    QList<qint16> ficam;
    for (const auto& r : *rems)
        ficam << r->RemAuxSegSocial();
    EXPECT_EQ(ficam, (QList<qint16>{0, -1, 2}));

    engine->setClsRemuneracoes(std::make_shared<CCRemuneracoes>());
    engine->RemoveRemAuxFromCol();
    EXPECT_EQ(engine->clsRemuneracoes()->Count(), 0);
}

// A days-based absence is folded into the first employee-file line of its
// treatment; a second such line meets it already zeroed.
TEST_P(EngineReciboTest, ADaysAbsenceFoldsIntoItsLineAndLeavesTheTable)
{
    const auto primeira = linha();
    const auto segunda = linha();
    ausencia();
    engine->ProcessaAgrupamentosFaltasRecibos();
    EXPECT_EQ(valores(*primeira), "950 28 224");
    EXPECT_EQ(valores(*segunda), "1000 30 240");
    EXPECT_TRUE(faltas().isBlank());
}

TEST_P(EngineReciboTest, AnHoursAbsenceCountsItsDaysThroughTheEmployeesHoursADay)
{
    const struct {
        qint32 diasMes;
        qint16 tipoArred;
        const char* dias;  // the line's days after the fold
    } casos[] = {
        {22, 0, "28.9846"},  // 8 h / (40 * 52 / 12 / 22 = 7.8788 h) = 1.0154 days
        {22, 1, "28.98"},    // rounded to NumDecQuant 2
        {0, 1, "30"},        // no working days a month: no days
    };
    for (const auto& c : casos) {
        engine->setClsRemuneracoes(rems = std::make_shared<CCRemuneracoes>());
        faltas().clear();
        engine->m_NumHorasSemanais = C("40");
        engine->m_NumDiasTrabalhoMensal = c.diasMes;
        gSession().TipoArredQuant = c.tipoArred;
        const auto r = linha();
        LinhaFalta& f = ausencia();
        f.Unidade = QStringLiteral("H");
        f.Horas = C("8");
        f.Valor = C("45.454");
        engine->ProcessaAgrupamentosFaltasRecibos();
        EXPECT_EQ(valores(*r), std::string("954.55 ") + c.dias + " 232") << c.diasMes << ' ' << c.tipoArred;
        EXPECT_TRUE(faltas().isBlank());
    }
}

// The absence type's list holds the treatments it does not itemise, each
// closed by ";"; the search is a plain substring one.
TEST_P(EngineReciboTest, WhichAbsencesFold)
{
    tipo("F2", "01;05");
    tipo("F3", "105;");
    tipo("F4", QVariant());
    const struct {
        const char* codigo;
        qint16 paga;
        qint16 proveniencia;
        bool junta;
    } casos[] = {
        {"F1", 0, 13, true}, {"F2", 0, 13, false}, {"F3", 0, 13, true},  {"F4", 0, 13, false},
        {"FX", 0, 13, false}, {"F1", 1, 13, false}, {"F1", 0, 8, false},  {"f1 ", 0, 13, true},
    };
    for (const auto& c : casos) {
        engine->setClsRemuneracoes(rems = std::make_shared<CCRemuneracoes>());
        faltas().clear();
        const auto r = linha(5, c.proveniencia);
        ausencia(5, c.codigo).Paga = c.paga;
        engine->ProcessaAgrupamentosFaltasRecibos();
        EXPECT_EQ(valores(*r), c.junta ? "950 28 224" : "1000 30 240") << c.codigo << ' ' << c.paga;
        EXPECT_EQ(codigos(), c.junta ? QStringList{QString()} : QStringList{QLatin1String(c.codigo)}) << c.codigo;
    }
}

TEST_P(EngineReciboTest, TheAbsencesLeftKeepTheirOrderFromTheStart)
{
    linha();
    ausencia(5);
    ausencia(7);
    ausencia(5, "F9");
    engine->ProcessaAgrupamentosFaltasRecibos();
    EXPECT_EQ(codigos(), (QStringList{"F1", "F9"}));
    EXPECT_EQ(faltas()[0].TrataRemune, 7);

    // Without a fold the table stays exactly as it was, blanks included.
    faltas().clear();
    faltas().append().Codigo = QStringLiteral("F9");
    engine->ProcessaAgrupamentosFaltasRecibos();
    EXPECT_EQ(codigos(), (QStringList{QString(), "F9"}));
}

TEST_P(EngineReciboTest, AbsencesAreKeyedByTheirReferencePeriod)
{
    engine->Faltas_PreenchePrevDataRef();
    EXPECT_EQ(faltas()[0].PrevDataRef, QStringLiteral("00"));
    faltas().clear();
    LinhaFalta& f = ausencia();
    f.AnoRefere = QStringLiteral("2012");
    f.MesRefere = 3;
    faltas().append().AnoRefere = QStringLiteral("2011");
    faltas()[1].MesRefere = 12;
    engine->Faltas_PreenchePrevDataRef();
    EXPECT_EQ(faltas()[0].PrevDataRef, QStringLiteral("201203"));
    EXPECT_EQ(faltas()[1].PrevDataRef, QStringLiteral("201112"));
}

TEST_P(EngineReciboTest, AnAbsenceCodeIsNeverPartOfAStatement)
{
    const QString ataque = QStringLiteral("'; DROP TABLE Faltas;--");
    tipo("X", "05;");
    linha();
    ausencia(5).Codigo = ataque;
    engine->ProcessaAgrupamentosFaltasRecibos();
    EXPECT_EQ(codigos(), QStringList{ataque});
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), 2);
}

QUORVATH_INSTANTIATE_ENGINES(EngineReciboTest);

}  // namespace
