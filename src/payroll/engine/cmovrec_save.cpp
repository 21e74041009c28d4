#include "payroll/engine/cmovrec.h"

#include "common/db/connections.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/folhas.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/startup/program_identity.h"
#include "version.h"

#include <QDateTime>

#include <optional>
#include <tuple>

// Results stamped below 4.0.214 are read back with the older rules, and a
// part of more than four digits would break the stamp's text order.
static_assert(QUORVATH_VERSION_MAJOR <= 9999 && QUORVATH_VERSION_MINOR <= 9999 && QUORVATH_VERSION_PATCH <= 9999,
              "each part of the version is written in four digits");
static_assert(QUORVATH_VERSION_MAJOR > 4 || (QUORVATH_VERSION_MAJOR == 4 && QUORVATH_VERSION_MINOR > 0)
                  || (QUORVATH_VERSION_MAJOR == 4 && QUORVATH_VERSION_MINOR == 0 && QUORVATH_VERSION_PATCH >= 214),
              "saved results must carry at least version 4.0.214");

namespace {

const QString kTitulo = QStringLiteral("Save");

struct Versao {
    int major, minor, revision;
};
std::optional<Versao>& versaoForcada()
{
    static std::optional<Versao> v;
    return v;
}

void mostraFalha(const QString& texto) { UserPrompt::current().message(texto, kTitulo, UserPrompt::Icon::Critical); }

QVariant dinheiro(Currency c) { return toVariant(c); }
QVariant booleano(bool b) { return qint16(b ? 1 : 0); }

// The columns every saved row starts with, then each table's own, then the
// two that close most of them; "?" for each.
const QStringList& colunasComuns()
{
    static const QStringList c{QStringLiteral("vSave"),         QStringLiteral("Processamento_Numero"),
                               QStringLiteral("Folha_Numero"),  QStringLiteral("Folha_Tipo"),
                               QStringLiteral("Folha_ModeloCOD"), QStringLiteral("FolhaChave"),
                               QStringLiteral("Mes"),           QStringLiteral("Ano"),
                               QStringLiteral("Empregado")};
    return c;
}

QString insercao(const QString& tabela, const QStringList& proprias)
{
    const QStringList colunas = colunasComuns() + proprias;
    QStringList marcas;
    marcas.reserve(colunas.size());
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QStringList kColunasRemuneracoes{
    "AnoRefere", "Beneficiario", "ChaveRectro", "DataMov", "DescricaoRemune", "DescricaoTrataRemune",
    "Estabelecimento", "IndiceMov", "InstSegSocial", "IRSProporcional", "JuntaAutonomos", "MesRefere", "NumDias",
    "NumeroMov", "NumHoras", "ObsPrev", "Processamento", "Proveniencia", "Quantidade", "Remuneracao",
    "TipoGratificacaoCGA", "TrataAutonomo", "TrataRemune", "UnidadeMov", "Valor", "ValRemunDesconto",
    "Departamento", "Seccao", "SubDivisao", "IncidenciaRemunDesconto", "DataSys", "Utilizador", "RemAuxSegSocial",
    "Cortes_ChaveMovOrigem"};
const QStringList kColunasDescontos{
    "NumeroMov", "IndiceMov", "Remuneracao", "ChaveRectro", "Codigo", "DescricaoDesconto", "DescricaoTrataDesconto",
    "IncidenciaEmpregado", "IncidenciaEmpresa", "RetencaoEmpregado", "RetencaoEmpresa", "RetTaxaEmpregado",
    "RetTaxaEmpresa", "RetTipoEmpregado", "RetTipoEmpresa", "RetValorEmpregado", "RetValorEmpresa", "TaxaEmpregado",
    "TaxaEmpresa", "TipoDesconto", "TrataDesconto", "ValorEmpregado", "ValorEmpresa", "CategRendim", "DataSys",
    "Utilizador"};
const QStringList kColunasAgrupados{
    "Sujeito", "AnoRefere", "CGATipoGratificacao", "Descricao", "Incidencia", "IncidenciaAutonomo", "MesRefere",
    "RetFixada", "Taxa", "TrataAutonomo", "TrataDesconto", "TrataRemOrigem", "Valor", "ValorAutonomo",
    "Incidencia_Save", "CategRendim", "DataSys", "Utilizador"};
const QStringList kColunasDescontosFixos{
    "Codigo", "TrataDesconto", "TipoDesconto", "DescricaoTrataDesconto", "DescricaoDesconto", "Taxa", "TaxaEmpresa",
    "Incidencia", "Quantidade", "Valor", "ValorNaoArred", "IncidenciaEmpresa", "ValorEmpresa",
    "ValorEmpresaNaoArred", "Processamento", "DataMov", "Observacao", "ChaveRectro", "Proveniencia", "NumeroMov",
    "IndiceMov", "Reservado", "MesRefere", "AnoRefere", "Estabelecimento", "Departamento", "Seccao", "SubDivisao",
    "CategRendim", "RetroTrataAutonomo", "RetroTrataRemOrigem", "DataSys", "Utilizador"};
const QStringList kColunasFaltas{
    "Codigo", "DescricaoFalta", "TrataRemune", "CodigoRemuneracao", "DescricaoRemuneracao", "DataMov",
    "Processamento", "Dias", "Horas", "Quantidade", "ValorUnitario", "Unidade", "Incidencia", "Valor", "TemIRS",
    "IncideFaltaIRS", "DescontaSubsNatal", "DescontaSubsFerias", "DescontaSubsRefeicao", "Paga", "Justificada",
    "Processada", "TempProcessada", "MesRefere", "AnoRefere", "ChaveRectro", "NumeroMov", "IndiceMov",
    "ListaTrataDescontoIgnorar", "TipoLinhaFaltas", "Estabelecimento", "Departamento", "Seccao", "SubDivisao",
    "InstSegSocial", "Cortes_ChaveMovOrigem", "vFaltas", "DataSys", "Utilizador"};

// A processing code admitted by a processing list: one of its whole codes.
bool processamentoNaLista(const QString& lista, const QString& codigo)
{
    return engine::contemCodigo(engine::codigosDaLista(lista), codigo.trimmed());
}

// The processing date as the movement column takes it; empty text is none.
// nullopt for text that is no date.
std::optional<QVariant> dataProcessamento(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy"),
                                   QStringLiteral("dd/MM/yyyy")}) {
        const QDate d = QDate::fromString(t.left(10), formato);
        if (d.isValid())
            return QVariant(d);
    }
    return std::nullopt;
}

// One table's insert, prepared on its first row and kept in st for the
// saves that follow on the same connection.
class Insercao {
public:
    Insercao(db::Connection& c, db::Statement& st, QString sql) : m_c(c), m_st(st), m_sql(std::move(sql)) {}
    bool exec(const QVariantList& valores)
    {
        if (!m_st.isValid()) {
            m_st = m_c.prepare(m_sql);
            if (!m_st.isValid()) {
                m_erro = m_st.error();
                return false;
            }
        }
        if (!m_st.exec(valores)) {
            m_erro = m_st.error();
            return false;
        }
        return true;
    }
    const db::DbError& erro() const { return m_erro; }

private:
    db::Connection& m_c;
    db::Statement& m_st;
    QString m_sql;
    db::DbError m_erro;
};

}  // namespace

// A statement lives as long as the connection that prepared it stays open:
// one closed or reopened leaves it invalid, and it is prepared again.
struct CMovRec::InsercoesSave {
    const db::Connection* ligacao = nullptr;
    db::Statement remuneracoes, descontos, agrupados, fixos, faltas;
};

QString CMovRec::VersaoSave()
{
    if (const auto& v = versaoForcada())
        return ProgramVersionText(v->major, v->minor, v->revision);
    return ProgramVersionText();
}

bool CMovRec::ForcaVersaoSave(int major, int minor, int revision)
{
    const auto parte = [](int n) { return n >= 0 && n <= 9999; };
    if (!parte(major) || !parte(minor) || !parte(revision)
        || std::make_tuple(major, minor, revision) < std::make_tuple(4, 0, 214))
        return false;
    versaoForcada() = Versao{major, minor, revision};
    return true;
}

void CMovRec::RepoeVersaoSave() { versaoForcada().reset(); }

db::Connection* CMovRec::LigacaoGravacao(const QString& CodEmpresa)
{
    if (!CodEmpresa.isEmpty()) {
        // The engine's other company, whatever CodEmpresa names.
        if (m_CodigoEmpresaPorFora.isEmpty()) {
            UserPrompt::current().message(QStringLiteral("-1\rNão está definida a empresa onde gravar os resultados."),
                                          QString(), UserPrompt::Icon::Critical);
            return nullptr;
        }
        return LigacaoEmpresa();
    }
    return LigacaoEmpresaPropria();
}

bool CMovRec::Save(bool blnOverwrite, qint32 Folha_Numero, qint32 Folha_Tipo, const QString& Folha_ModeloCOD,
                   const QString& Processamento_Data, const QString& Processamento_Descricao,
                   qint32 Processamento_Numero, const QString& Processamento_Observacoes, const QString& CodEmpresa,
                   bool UpdateMovRec, QString& CategRendim)
{
    Q_UNUSED(blnOverwrite);
    const SessionValues& s = gSession();
    const bool publico = s.gblnFuncPublica;
    const QString vSave = VersaoSave();

    // Results computed on copies belong to a report, which never writes.
    if (EmCopias()) {
        mostraFalha(QStringLiteral("Os resultados calculados para consulta (sobre cópias dos movimentos) não são "
                                   "gravados."));
        return false;
    }
    db::Connection* c = LigacaoGravacao(CodEmpresa);
    if (!c)
        return false;
    if (LigacaoVerificada != c) {
        SoLeitura = IsDBReadOnly(*c, c->databaseName());
        LigacaoVerificada = c;
    }
    if (SoLeitura) {
        mostraFalha(QStringLiteral("A empresa está bloqueada: só pode ser consultada."));
        return false;
    }
    const std::optional<QVariant> dataProc = dataProcessamento(Processamento_Data);
    if (UpdateMovRec && !dataProc) {
        mostraFalha(QStringLiteral("Data de processamento inválida: ") + Processamento_Data);
        return false;
    }

    if (!publico && CategRendim.isEmpty()) {
        bool found = false;
        const QVariant v = c->scalar(
            QStringLiteral("SELECT COALESCE(UpdateCategRendim, 0) AS UpdateCategRendim FROM Configura ORDER BY NumRegisto")
                + c->dialect().limit(1),
            {}, &found);
        if (c->lastError()) {
            mostraFalha(c->lastError().text());
            return false;
        }
        if (found && db::Field(v, true).toInt() == 1) {
            const QVariant codigo = c->scalar(
                QStringLiteral("SELECT CodigoIRS FROM Empregados WHERE ")
                    + c->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))
                    + QStringLiteral(" ORDER BY NumRegisto") + c->dialect().limit(1),
                {CodigoEmpregado});
            if (c->lastError()) {
                mostraFalha(c->lastError().text());
                return false;
            }
            CategRendim = db::Field(codigo, true).toString();
        }
    }

    const QString folhaChave =
        publico ? GetFolhaChave(AnoProc, qint16(MesProc), Folha_Numero, Folha_Tipo, Folha_ModeloCOD) : QString();
    BusyCursor ocupado;

    // Two workstations saving the same result wait for each other instead of
    // leaving both sets of rows.
    const QString chave = c->databaseName().toLower() + QStringLiteral(".HistCC:") + CodigoEmpregado.trimmed().toLower()
                          + QLatin1Char(':') + AnoProc + QLatin1Char(':') + QString::number(MesProc) + QLatin1Char(':')
                          + (publico ? folhaChave : QStringLiteral("p") + QString::number(Processamento_Numero));
    db::Transaction tx(*c, chave);
    if (!tx.active()) {
        mostraFalha(c->lastError().text());
        return false;
    }
    db::DbError erro;
    const auto falha = [&](const db::DbError& e) {
        erro = e;
        return false;
    };
    const db::Dialect& d = c->dialect();

    const auto corre = [&]() -> bool {
        if (publico) {
            const QString filtro =
                QStringLiteral(" WHERE NumRegisto > 0 AND Folha_Numero = ? AND Folha_Tipo = ? AND ")
                + d.textEquals(QStringLiteral("Folha_ModeloCOD"), QStringLiteral("?"))
                + QStringLiteral(" AND Mes = ? AND Ano = ? AND ")
                + d.textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
            const QVariantList valores{Folha_Numero, Folha_Tipo, Folha_ModeloCOD, MesProc, AnoProc, CodigoEmpregado};
            for (const char* tabela : {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados",
                                       "HistgmvDescontosFixos", "HistgmvMovRecFaltas"})
                if (!c->execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + filtro, valores))
                    return falha(c->lastError());
        }

        const QVariantList comuns{vSave,   Processamento_Numero, Folha_Numero, Folha_Tipo, Folha_ModeloCOD,
                                  folhaChave, MesProc,           AnoProc,      CodigoEmpregado};
        const QString utilizador = s.UserLogin;
        // Texts are written as text, the empty one too, never as Null.
        static const QVariant vazio = QVariant(QString::fromLatin1(""));
        const auto semNulos = [](const QVariant& p) {
            return p.typeId() == QMetaType::QString && static_cast<const QString*>(p.constData())->isNull() ? vazio : p;
        };
        QVariantList comunsTexto;
        for (const QVariant& p : comuns)
            comunsTexto.append(semNulos(p));
        const auto linha = [&](std::initializer_list<QVariant> proprias) {
            QVariantList v = comunsTexto;
            v.reserve(v.size() + qsizetype(proprias.size()));
            for (const QVariant& p : proprias)
                v.append(semNulos(p));
            return v;
        };
        // The rows of one save are filled within the same moment.
        const QVariant momento(QDateTime::currentDateTime());
        const auto agora = [&momento] { return momento; };

        if (!m_insercoesSave || m_insercoesSave->ligacao != c) {
            m_insercoesSave = std::make_shared<InsercoesSave>();
            m_insercoesSave->ligacao = c;
        }
        InsercoesSave& st = *m_insercoesSave;
        Insercao remuneracoes(*c, st.remuneracoes,
                              insercao(QStringLiteral("HistCCRemuneracoes"), kColunasRemuneracoes));
        Insercao descontos(*c, st.descontos, insercao(QStringLiteral("HistCCDescontos"), kColunasDescontos));
        Insercao agrupados(*c, st.agrupados, insercao(QStringLiteral("HistCCDescontosAgrupados"), kColunasAgrupados));
        Insercao fixos(*c, st.fixos, insercao(QStringLiteral("HistgmvDescontosFixos"), kColunasDescontosFixos));
        Insercao faltas(*c, st.faltas, insercao(QStringLiteral("HistgmvMovRecFaltas"), kColunasFaltas));

        const QString sqlCarimbo = QStringLiteral(
            "UPDATE MovRec SET Processamento_Numero = ?, Processamento_Data = ?, Processamento_Descricao = ?, "
            "Processamento_Observacoes = ? WHERE NumRegisto = ?");
        const QString sqlCarimboFixo =
            sqlCarimbo + QStringLiteral(" AND COALESCE(Processamento_Numero, 0) = 0");
        const auto carimba = [&](qint64 numRegisto, bool soPorCarimbar) {
            if (numRegisto <= 0)
                return true;
            if (!c->execute(soPorCarimbar ? sqlCarimboFixo : sqlCarimbo,
                            {Processamento_Numero, *dataProc, Processamento_Descricao, Processamento_Observacoes,
                             numRegisto}))
                return falha(c->lastError());
            return true;
        };
        const bool carimbaPrivado = !publico && UpdateMovRec;

        if (m_clsRemuneracoes) {
            for (const auto& r : *m_clsRemuneracoes) {
                if (!remuneracoes.exec(linha(
                        {r->AnoRefere(), r->Beneficiario(), r->ChaveRectro(), r->DataMov(), r->DescricaoRemune(),
                         r->DescricaoTrataRemune(), r->Estabelecimento(), r->IndiceMov(), r->InstSegSocial(),
                         r->IRSProporcional(), r->JuntaAutonomos(), r->MesRefere(), dinheiro(r->NumDias()),
                         r->NumeroMov(), dinheiro(r->NumHoras()), r->ObsPrev(), r->Processamento(), r->Proveniencia(),
                         dinheiro(r->Quantidade()), r->Remuneracao(), r->TipoGratificacaoCGA(), r->TrataAutonomo(),
                         r->TrataRemune(), r->UnidadeMov(), dinheiro(r->Valor()), dinheiro(r->ValRemunDesconto()),
                         r->Departamento(), r->Seccao(), r->SubDivisao(), dinheiro(r->IncidenciaRemunDesconto()),
                         agora(), utilizador, r->RemAuxSegSocial(), r->Cortes_ChaveMovOrigem()})))
                    return falha(remuneracoes.erro());
                if (carimbaPrivado && !carimba(r->NumRegistoMovRec(), false))
                    return false;
                if (!r->Descontos())
                    continue;
                for (const auto& ds : *r->Descontos()) {
                    // Deductions fitted into the lines are saved with them.
                    if (ds->EncavadoN() == QLatin1String("True"))
                        continue;
                    if (!descontos.exec(linha(
                            {r->NumeroMov(), r->IndiceMov(), r->Remuneracao(), ds->ChaveRectro(), ds->Codigo(),
                             ds->DescricaoDesconto(), ds->DescricaoTrataDesconto(), dinheiro(ds->IncidenciaEmpregado()),
                             dinheiro(ds->IncidenciaEmpresa()), ds->RetencaoEmpregado(), dinheiro(ds->RetencaoEmpresa()),
                             dinheiro(ds->RetTaxaEmpregado()), dinheiro(ds->RetTaxaEmpresa()), ds->RetTipoEmpregado(),
                             dinheiro(ds->RetTipoEmpresa()), dinheiro(ds->RetValorEmpregado()),
                             dinheiro(ds->RetValorEmpresa()), dinheiro(ds->TaxaEmpregado()),
                             dinheiro(ds->TaxaEmpresa()), ds->TipoDesconto(), ds->TrataDesconto(),
                             dinheiro(ds->ValorEmpregado()), dinheiro(ds->ValorEmpresa()), CategRendim, agora(),
                             utilizador})))
                        return falha(descontos.erro());
                    if (carimbaPrivado && ds->EncavadoRectroRamo() != 0) {
                        if (!carimba(ds->NumRegistoMovRec(), false))
                            return false;
                        for (const QString& n : ds->ListaNumRegEncavadoRectroRamo().split(QLatin1Char(';'))) {
                            bool ok = false;
                            const qint64 numero = n.trimmed().toLongLong(&ok);
                            if (ok && !carimba(numero, false))
                                return false;
                        }
                    }
                }
            }
        }

        for (const auto& [lado, grupos] : {std::pair{1, m_clsDescontosAgrupadosEmpregado},
                                           std::pair{0, m_clsDescontosAgrupadosEmpresa}}) {
            if (!grupos)
                continue;
            for (const auto& g : *grupos)
                if (!agrupados.exec(linha({lado, g->AnoRefere(), g->CGATipoGratificacao(), g->Descricao(),
                                           dinheiro(g->Incidencia()), dinheiro(g->IncidenciaAutonomo()),
                                           g->MesRefere(), booleano(g->RetFixada() != 0), dinheiro(g->Taxa()),
                                           g->TrataAutonomo(), g->TrataDesconto(), g->TrataRemOrigem(),
                                           dinheiro(g->Valor()), dinheiro(g->ValorAutonomo()),
                                           dinheiro(g->Incidencia()), CategRendim, agora(), utilizador})))
                    return falha(agrupados.erro());
        }

        for (const LinhaDescontoFixo& f : m_run->gmvDescontosFixos) {
            if (f.Desconto.trimmed().isEmpty())
                continue;
            if (!fixos.exec(linha({f.Desconto, f.TrataDesconto, f.TipoDesconto, f.DescricaoTrataDesconto,
                                   f.DescricaoDesconto, dinheiro(f.Taxa), dinheiro(f.TaxaEmpresa),
                                   dinheiro(f.Incidencia), dinheiro(f.Quantidade), dinheiro(f.Valor),
                                   dinheiro(f.ValorNaoArred), dinheiro(f.IncidenciaEmpresa), dinheiro(f.ValorEmpresa),
                                   dinheiro(f.ValorEmpresaNaoArred), f.Processamento, f.DataMov, f.Observacao,
                                   f.ChaveRectro, f.Proveniencia, f.NumeroMov, f.IndiceMov, f.Reservado,
                                   f.MesRefere, f.AnoRefere, f.Estabelecimento, f.Departamento, f.Seccao,
                                   f.SubDivisao, CategRendim, f.RetroTrataAutonomo, f.RetroTrataRemOrigem, agora(),
                                   utilizador})))
                return falha(fixos.erro());
            // A fixed deduction belongs to this processing only when the run
            // took its processing, and only once.
            if (carimbaPrivado
                && (ListaProcessamentos.trimmed().isEmpty()
                    || processamentoNaLista(ListaProcessamentos, f.Processamento))
                && !carimba(f.NumRegistoMovRec, true))
                return false;
        }

        if (UpdateMovRec)
            for (qint32 n : NumRegistosMovRec)
                if (n != 0 && !carimba(n, false))
                    return false;

        for (const LinhaFalta& f : m_run->gmvMovRecFaltas) {
            if (f.Codigo.trimmed().isEmpty())
                continue;
            if (!faltas.exec(linha(
                    {f.Codigo, f.DescricaoFalta, f.TrataRemune, f.CodigoRemuneracao, f.DescricaoRemuneracao, f.DataMov,
                     f.Processamento, dinheiro(f.Dias), dinheiro(f.Horas), dinheiro(f.Quantidade),
                     dinheiro(f.ValorUnitario), f.Unidade, dinheiro(f.Incidencia), dinheiro(f.Valor),
                     booleano(f.TemIRS), f.IncideFaltaIRS, f.DescontaSubsNatal, f.DescontaSubsFerias,
                     f.DescontaSubsRefeicao, f.Paga, f.Justificada, booleano(f.Processada),
                     booleano(f.TempProcessada), f.MesRefere, f.AnoRefere, f.ChaveRectro, f.NumeroMov, f.IndiceMov,
                     f.ListaTrataDescontoIgnorar, f.TipoLinhaFaltas, f.Estabelecimento, f.Departamento, f.Seccao,
                     f.SubDivisao, f.InstSegSocial, f.Cortes_ChaveMovOrigem, qint16(2), agora(), utilizador})))
                return falha(faltas.erro());
            if (carimbaPrivado && !carimba(f.NumRegistoMovRec, false))
                return false;
        }
        if (!tx.commit())
            return falha(c->lastError());
        return true;
    };

    bool ok = false;
    try {
        ok = corre();
    } catch (const std::exception& e) {
        erro = db::DbError::other(-1, QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok) {
        tx.rollback();
        mostraFalha(QStringLiteral("Os resultados não foram gravados: ") + erro.text());
        return false;
    }
    if (UpdateMovRec)
        MovimentosAlterados();
    return true;
}
