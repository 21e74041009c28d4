#include "session/session_fixture.h"

namespace {

// The columns of a saved result's tables, in the order the save writes them.
const QStringList kLeading{"NumRegisto", "vSave", "Processamento_Numero", "Folha_Numero", "Folha_Tipo",
                           "Folha_ModeloCOD", "FolhaChave", "Mes", "Ano", "Empregado"};

struct HistTable {
    const char* name;
    QStringList columns;
};

const std::vector<HistTable>& histTables()
{
    static const std::vector<HistTable> tables{
        {"HistCCRemuneracoes",
         {"AnoRefere", "Beneficiario", "ChaveRectro", "DataMov", "DescricaoRemune", "DescricaoTrataRemune",
          "Estabelecimento", "IndiceMov", "InstSegSocial", "IRSProporcional", "JuntaAutonomos", "MesRefere", "NumDias",
          "NumeroMov", "NumHoras", "ObsPrev", "Processamento", "Proveniencia", "Quantidade", "Remuneracao",
          "TipoGratificacaoCGA", "TrataAutonomo", "TrataRemune", "UnidadeMov", "Valor", "ValRemunDesconto",
          "Departamento", "Seccao", "SubDivisao", "IncidenciaRemunDesconto", "DataSys", "Utilizador",
          "RemAuxSegSocial", "Cortes_ChaveMovOrigem"}},
        {"HistCCDescontos",
         {"NumeroMov", "IndiceMov", "Remuneracao", "ChaveRectro", "Codigo", "DescricaoDesconto",
          "DescricaoTrataDesconto", "IncidenciaEmpregado", "IncidenciaEmpresa", "RetencaoEmpregado", "RetencaoEmpresa",
          "RetTaxaEmpregado", "RetTaxaEmpresa", "RetTipoEmpregado", "RetTipoEmpresa", "RetValorEmpregado",
          "RetValorEmpresa", "TaxaEmpregado", "TaxaEmpresa", "TipoDesconto", "TrataDesconto", "ValorEmpregado",
          "ValorEmpresa", "CategRendim", "DataSys", "Utilizador"}},
        {"HistCCDescontosAgrupados",
         {"Sujeito", "AnoRefere", "CGATipoGratificacao", "Descricao", "Incidencia", "IncidenciaAutonomo", "MesRefere",
          "RetFixada", "Taxa", "TrataAutonomo", "TrataDesconto", "TrataRemOrigem", "Valor", "ValorAutonomo",
          "Incidencia_Save", "CategRendim", "DataSys", "Utilizador"}},
        {"HistgmvDescontosFixos",
         {"Codigo", "TrataDesconto", "TipoDesconto", "DescricaoTrataDesconto", "DescricaoDesconto", "Taxa",
          "TaxaEmpresa", "Incidencia", "Quantidade", "Valor", "ValorNaoArred", "IncidenciaEmpresa", "ValorEmpresa",
          "ValorEmpresaNaoArred", "Processamento", "DataMov", "Observacao", "ChaveRectro", "Proveniencia", "NumeroMov",
          "IndiceMov", "Reservado", "MesRefere", "AnoRefere", "Estabelecimento", "Departamento", "Seccao",
          "SubDivisao", "CategRendim", "RetroTrataAutonomo", "RetroTrataRemOrigem", "DataSys", "Utilizador"}},
        {"HistgmvMovRecFaltas",
         {"Codigo", "DescricaoFalta", "TrataRemune", "CodigoRemuneracao", "DescricaoRemuneracao", "DataMov",
          "Processamento", "Dias", "Horas", "Quantidade", "ValorUnitario", "Unidade", "Incidencia", "Valor", "TemIRS",
          "IncideFaltaIRS", "DescontaSubsNatal", "DescontaSubsFerias", "DescontaSubsRefeicao", "Paga", "Justificada",
          "Processada", "TempProcessada", "MesRefere", "AnoRefere", "ChaveRectro", "NumeroMov", "IndiceMov",
          "ListaTrataDescontoIgnorar", "TipoLinhaFaltas", "Estabelecimento", "Departamento", "Seccao", "SubDivisao",
          "InstSegSocial", "Cortes_ChaveMovOrigem", "vFaltas", "DataSys", "Utilizador"}},
    };
    return tables;
}

using HistTablesTest = sessiontest::SessionDbTest;

// Each table and its check twin hold the columns in the save's order, and
// the mixed-case spellings readers use reach the same table.
TEST_P(HistTablesTest, TablesAndTwinsHoldTheColumnsInOrder)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const HistTable& t : histTables()) {
        const QStringList expected = kLeading + t.columns;
        for (const QString& name : {QString::fromLatin1(t.name), QString::fromLatin1(t.name) + "_Check_Proc",
                                    QString::fromLatin1(t.name).replace("Histgmv", "HistGmv")}) {
            SCOPED_TRACE(name.toStdString());
            db::Recordset rs = company.query("SELECT * FROM " + name + " WHERE NumRegisto < 0");
            ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
            QStringList got;
            for (int i = 0; i < rs.fieldCount(); ++i)
                got << rs.fieldName(i);
            EXPECT_EQ(got.join(',').toLower().toStdString(), expected.join(',').toLower().toStdString());
        }
    }
    for (const char* column : {"Configura.UpdateCategRendim", "Empregados.CodigoIRS",
                               "MovRec.Processamento_Observacoes"}) {
        const QStringList parts = QString::fromLatin1(column).split('.');
        db::Recordset rs = company.query("SELECT " + parts[1] + " FROM " + parts[0] + " WHERE NumRegisto < 0");
        EXPECT_TRUE(rs.ok()) << column << ": " << rs.error().text().toStdString();
    }
}

QUORVATH_INSTANTIATE_ENGINES(HistTablesTest);

}  // namespace
