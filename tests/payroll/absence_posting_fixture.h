#pragma once

#include "common/session/settings_store.h"
#include "payroll/absence_fixture.h"
#include "payroll/absences/absencepostingui.h"
#include "payroll/support/company_procedures.h"

#include <QSettings>
#include <functional>

namespace absencetest {

// Answers the posting's dialogs from a script: the remuneration step values
// silently and checks every row, unless told otherwise.
class ScriptedPostingUi : public AbsencePostingUi {
public:
    bool escolheRemuneracoes(db::Connection& company, const PedidoRemuneracoes& pedido, EscolhaRemuneracoes& escolha) override
    {
        ++remuneracoes;
        ultimoPedido = pedido;
        EscolheRemuneracoesSemDialogo(company, pedido, escolha);
        for (LinhaRemuneracaoFalta& l : escolha.linhas)
            l.checked = true;
        escolha.segSocial = segSocial;
        return aceitaRemuneracoes && !escolha.linhas.isEmpty();
    }
    bool descontos(db::Connection&, DadosDescontosFalta& dados) override
    {
        ++descontosMostrados;
        if (editaDescontos)
            editaDescontos(dados);
        ultimosDados = dados;
        return aceitaDescontos;
    }

    bool aceitaRemuneracoes = true;
    bool aceitaDescontos = true;
    QString segSocial;
    std::function<void(DadosDescontosFalta&)> editaDescontos;
    int remuneracoes = 0;
    int descontosMostrados = 0;
    PedidoRemuneracoes ultimoPedido;
    DadosDescontosFalta ultimosDados;
};

// Employee E1 with three fixed remunerations (base salary, meal subsidy and
// a bonus of treatment 12) and absence type "01" in days.
class PostingTest : public AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterCompanyProcedures();
        QSettings().setValue(QStringLiteral("Instalacao/EsperaNumeroMovimento"), 5);
        gSession().NumDecQuant = 2;
        sessiontest::exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES ('R00', 'Vencimento', '00'), "
                                                 "('R05', 'Subsídio de Refeição', '05'), ('R12', 'Prémio', '12')"));
        sessiontest::exec(company, QStringLiteral("INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor, TipoVal, "
                                                  "TipoQuantidade, Quantidade) VALUES ('E1', 'R00', 'VE', 1000, 0, 0, 0), "
                                                  "('E1', 'R05', 'VE', 7.5, 1, 0, 0), ('E1', 'R12', 'VE', 50, 0, 0, 0)"));
        type({});
    }
    void TearDown() override
    {
        cFaltas::setProgramNameProvider({});
        AbsenceTest::TearDown();
    }

    void type(const QVariantMap& v)
    {
        sessiontest::exec(config, QStringLiteral("DELETE FROM Faltas"));
        const QVariantMap defaults{{QStringLiteral("Codigo"), QStringLiteral("01")}, {QStringLiteral("Descricao"), QStringLiteral("Falta")},
                                   {QStringLiteral("Tipo"), QStringLiteral("I")},    {QStringLiteral("Unidade"), QStringLiteral("D")},
                                   {QStringLiteral("Pago"), 0},                      {QStringLiteral("FaltaAfectaOutras"), 1}};
        insertRow(config, QStringLiteral("Faltas"), v, defaults);
    }

    struct Posting {
        QString empregado = QStringLiteral("E1");
        QString dataMov = QStringLiteral("2024-03-15");
        QString processamento = QStringLiteral("01");
        QString falta = QStringLiteral("01");
        Currency dias = Currency(3);
        Currency horas;
        QString di = QStringLiteral("2024-03-11");
        QString df = QStringLiteral("2024-03-13");
        qint32 numeroMov = 0;
        bool controlaTrans = true;
        bool quiet = true;
        bool showMsgVencimento = false;
        QString anoRefere = QStringLiteral("2024");
        qint16 mesRefere = 3;
    };
    qint16 post(Posting& p, AbsencePostingUi* ui = nullptr)
    {
        QString cambio;
        return faltas.LancaFalta(ui, p.empregado, QStringLiteral("Ana"), p.dataMov, p.processamento, p.falta, p.dias, p.horas, Currency(), p.di,
                                 p.df, 0, QStringLiteral("obs"), p.numeroMov, p.controlaTrans, p.quiet, 7, cambio, QString(), QString(),
                                 p.anoRefere, p.mesRefere, QString(), 0, p.showMsgVencimento);
    }
    QStringList rows(const QString& columns = QStringLiteral("NumeroMov, Faltas_TipoLinha, RemunDesconto, Quantidade, Faltas_NumDias"))
    {
        QStringList out;
        db::Recordset rs = company.query(QStringLiteral("SELECT %1 FROM MovRec ORDER BY NumRegisto").arg(columns));
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.field(i).value();
                const std::optional<Currency> c = v.isNull() ? std::nullopt : currencyFromDb(v);
                cells << (c ? c->toMinimalString() : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

}  // namespace absencetest
