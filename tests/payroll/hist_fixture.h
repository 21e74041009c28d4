#pragma once

#include "engine_fixture.h"

namespace histtest {

using enginetest::C;

// The engine with the saved-results routines within reach.
class HistEngine : public enginetest::Engine {
public:
    using enginetest::Engine::Engine;
    using CMovRec::AcertaIncidenciaRectroIRS;
    using CMovRec::ForcaVersaoSave;
    using CMovRec::LoadHistFolhas;
    using CMovRec::RepoeVersaoSave;
};

// Movement rows a saved result names: what a save stamps.
struct Movimentos {
    qint64 linha = 0, desconto = 0, fixo = 0, falta = 0;
};

// Scratch company with employee E1 and an engine set on March 2012 of E1,
// saving under version 4.0.214.
class HistTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine.reset();
        hist = novoMotor();
        ASSERT_TRUE(HistEngine::ForcaVersaoSave(4, 0, 214));
    }

    void TearDown() override
    {
        hist.reset();
        HistEngine::RepoeVersaoSave();
        EngineTest::TearDown();
    }

    std::unique_ptr<HistEngine> novoMotor(const QString& empregado = QStringLiteral("E1"))
    {
        auto e = std::make_unique<HistEngine>();
        e->SetConnections(company, config);
        e->DefineTabelasMovimento(QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"));
        e->DefinePeriodo(1, QString(), QString(), 3, QStringLiteral("2012"));
        e->CodigoEmpregado = empregado;
        return e;
    }

    // A small result: line R01 with one deduction saved and one fitted into
    // the lines, line R02 without deductions, two employee groups and one
    // company group, one fixed deduction and one absence beside a blank
    // record each.
    void preencheResultado(HistEngine& e, const Movimentos& m = {})
    {
        auto linhas = std::make_shared<CCRemuneracoes>();
        auto descontos = std::make_shared<CCDescontos>();
        auto d = descontos->add(1, QStringLiteral("SS"), QStringLiteral("Seg. Social"), QStringLiteral("Segurança Social"),
                                QStringLiteral("P"), C("1000"), C("11"), C("110"), 0, QString(), {}, {}, C("1000"),
                                C("23.75"), C("237.5"), {}, {}, {}, {}, 0, QString(), 0, qint32(m.desconto), QString(),
                                0, 0, QString(), QString());
        Q_UNUSED(d);
        auto encavado = descontos->add(0, QStringLiteral("IRS"), QString(), QString(), QStringLiteral("P"), C("1000"),
                                       C("10"), C("100"), 0, QString(), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0,
                                       QString(), 0, 0, QString(), 0, 0, QString(), QString());
        encavado->setEncavadoN(QStringLiteral("True"));
        linhas->add(0, QStringLiteral("01"), QStringLiteral("R01"), QStringLiteral("Vencimento"),
                    QStringLiteral("Vencimento base"), C("1000"), descontos, 0, 0, C("30"), C("0"), QStringLiteral("D"),
                    C("1"), QStringLiteral("2012-03-10"), QString(), 11, 1, 0, qint32(m.linha), C("1000"), QString(), 3,
                    QStringLiteral("2012"), 8, QStringLiteral("E01"), QString(), QString(), 0, QString(), QString(),
                    QString(), C("0"), 0, QString(), QString());
        linhas->add(5, QStringLiteral("01"), QStringLiteral("R02"), QString(), QString(), C("120.5"), nullptr, 0, 0,
                    C("0"), C("0"), QString(), C("0"), QString(), QString(), 12, 1, 0, 0, C("0"), QString(), 3,
                    QStringLiteral("2012"), 8, QString(), QString(), QString(), 0, QString(), QString(), QString(),
                    C("0"), 0, QString(), QString());
        e.setClsRemuneracoes(linhas);
        auto empregado = std::make_shared<CCDescontosAgrupados>();
        empregado->add(1, -1, QStringLiteral("Seg. Social"), C("1000"), C("11"), C("110"));
        empregado->add(0, -1, QStringLiteral("IRS"), C("1120.5"), C("10"), C("112.05"), {}, {}, 1);
        auto empresa = std::make_shared<CCDescontosAgrupados>();
        empresa->add(1, -1, QStringLiteral("Seg. Social"), C("1000"), C("23.75"), C("237.5"));
        e.setClsDescontosAgrupadosEmpregado(empregado);
        e.setClsDescontosAgrupadosEmpresa(empresa);

        WorkTables& t = e.Tabelas();
        t.gmvDescontosFixos.clear();
        LinhaDescontoFixo& f = t.gmvDescontosFixos.next(true);
        f.Desconto = QStringLiteral("QS");
        f.TrataDesconto = 7;
        f.TipoDesconto = QStringLiteral("V");
        f.Valor = C("12.5");
        f.Processamento = QStringLiteral("01");
        f.NumRegistoMovRec = qint32(m.fixo);
        f.RetroTrataRemOrigem = -1;
        t.gmvDescontosFixos.next(false).Desconto = QStringLiteral("  ");
        t.gmvMovRecFaltas.clear();
        LinhaFalta& a = t.gmvMovRecFaltas.next(true);
        a.Codigo = QStringLiteral("F1");
        a.CodigoRemuneracao = QStringLiteral("R01");
        a.Dias = C("2");
        a.Valor = C("66.6667");
        a.Processada = true;
        a.NumRegistoMovRec = qint32(m.falta);
        t.gmvMovRecFaltas.next(false);
    }

    qint64 contagem(const QString& tabela, const QString& condicao = QString())
    {
        return company
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                    + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao))
            .toLongLong();
    }

    // Rows of the five tables, in table order.
    QList<qint64> contagens()
    {
        QList<qint64> out;
        for (const char* t : kTabelas)
            out << contagem(QLatin1String(t));
        return out;
    }

    static constexpr const char* kTabelas[] = {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados",
                                               "HistgmvDescontosFixos", "HistgmvMovRecFaltas"};

    bool grava(HistEngine& e, qint32 folha, qint32 tipo, const QString& modelo, qint32 processamento,
               bool updateMovRec, QString categoria = QString(), const QString& codEmpresa = QString())
    {
        return e.Save(true, folha, tipo, modelo, QStringLiteral("2012-03-31"), QStringLiteral("Março"), processamento,
                      QStringLiteral("Obs"), codEmpresa, updateMovRec, categoria);
    }

    std::unique_ptr<HistEngine> hist;
};

}  // namespace histtest
