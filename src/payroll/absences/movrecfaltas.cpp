#include "payroll/absences/movrecfaltas.h"

#include "common/numbers/currency_db.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

#include <mutex>

namespace {

enum class Kind { Key, SmallInt, Money, Text, LongText };

struct Parametro {
    const char* name;
    const char* column;  // empty for the row key
    Kind kind;
    int size;            // text sizes
};

// In the procedure's order.
const Parametro kParametros[] = {
        {"@NumRegisto", "", Kind::Key, 0},
        {"@DataIni", "DataIni", Kind::Text, 10},
        {"@DataFim", "DataFim", Kind::Text, 10},
        {"@TipoLinha", "Faltas_TipoLinha", Kind::SmallInt, 0},
        {"@Falta", "Faltas_Codigo", Kind::Text, 2},
        {"@Tipo", "Faltas_Tipo", Kind::Text, 2},
        {"@Unidade", "Faltas_Unidade", Kind::Text, 1},
        {"@Paga", "Faltas_Paga", Kind::SmallInt, 0},
        {"@Justificada", "Faltas_Justificada", Kind::SmallInt, 0},
        {"@NumDias", "Faltas_NumDias", Kind::Money, 0},
        {"@NumHoras", "Faltas_NumHoras", Kind::Money, 0},
        {"@NumMinutos", "Faltas_NumMinutos", Kind::Money, 0},
        {"@RepeteMesSeguinte", "Faltas_RepeteMesSeguinte", Kind::SmallInt, 0},
        {"@DescontaDiasTrabalho", "Faltas_DescontaDiasTrabalho", Kind::SmallInt, 0},
        {"@PeriodosFerias", "Faltas_PeriodosFerias", Kind::SmallInt, 0},
        {"@PeriodosFeriasTemLimite", "Faltas_PeriodosFeriasTemLimite", Kind::SmallInt, 0},
        {"@PeriodosFeriasAnoDesconta", "Faltas_PeriodosFeriasAnoDesconta", Kind::Text, 1},
        {"@PeriodosFeriasLimite", "Faltas_PeriodosFeriasLimite", Kind::Money, 0},
        {"@PeriodosFeriasTipoLimite", "Faltas_PeriodosFeriasTipoLimite", Kind::Text, 1},
        {"@PeriodosFeriasFormaDesconta", "Faltas_PeriodosFeriasFormaDesconta", Kind::SmallInt, 0},
        {"@PeriodosFeriasDesconto", "Faltas_PeriodosFeriasDesconto", Kind::Money, 0},
        {"@SubsFerias", "Faltas_SubsFerias", Kind::SmallInt, 0},
        {"@SubsFeriasTemLimite", "Faltas_SubsFeriasTemLimite", Kind::SmallInt, 0},
        {"@SubsFeriasLimite", "Faltas_SubsFeriasLimite", Kind::Money, 0},
        {"@SubsFeriasTipoLimite", "Faltas_SubsFeriasTipoLimite", Kind::Text, 1},
        {"@SubsFeriasFormaDesconta", "Faltas_SubsFeriasFormaDesconta", Kind::SmallInt, 0},
        {"@SubsNatal", "Faltas_SubsNatal", Kind::SmallInt, 0},
        {"@SubsNatalTipoCalculo", "Faltas_SubsNatalTipoCalculo", Kind::SmallInt, 0},
        {"@SubsNatalTemLimite", "Faltas_SubsNatalTemLimite", Kind::SmallInt, 0},
        {"@SubsNatalLimite", "Faltas_SubsNatalLimite", Kind::Money, 0},
        {"@SubsNatalTipoLimite", "Faltas_SubsNatalTipoLimite", Kind::Text, 1},
        {"@SubsNatalFormaDesconta", "Faltas_SubsNatalFormaDesconta", Kind::SmallInt, 0},
        {"@SubsNatalDescontoAcum", "Faltas_SubsNatalDescontoAcum", Kind::Money, 0},
        {"@SubsRefeicao", "Faltas_SubsRefeicao", Kind::SmallInt, 0},
        {"@SubsRefeicaoTemLimite", "Faltas_SubsRefeicaoTemLimite", Kind::SmallInt, 0},
        {"@SubsRefeicaoLimite", "Faltas_SubsRefeicaoLimite", Kind::Money, 0},
        {"@SubsRefeicaoTipoLimite", "Faltas_SubsRefeicaoTipoLimite", Kind::Text, 1},
        {"@SubsRefeicaoFormaDesconta", "Faltas_SubsRefeicaoFormaDesconta", Kind::SmallInt, 0},
        {"@Carreira", "Faltas_Carreira", Kind::SmallInt, 0},
        {"@CarreiraUnidade", "Faltas_CarreiraUnidade", Kind::Text, 1},
        {"@CarreiraSeguidasInterpoladas", "Faltas_CarreiraSeguidasInterpoladas", Kind::Text, 1},
        {"@CarreiraTemLimite", "Faltas_CarreiraTemLimite", Kind::SmallInt, 0},
        {"@CarreiraLimite", "Faltas_CarreiraLimite", Kind::Money, 0},
        {"@CarreiraTipoLimite", "Faltas_CarreiraTipoLimite", Kind::Text, 1},
        {"@CarreiraFormaDesconta", "Faltas_CarreiraFormaDesconta", Kind::SmallInt, 0},
        {"@CarreiraDesconto", "Faltas_CarreiraDesconto", Kind::Money, 0},
        {"@CarreiraDescontou", "Faltas_CarreiraDescontou", Kind::SmallInt, 0},
        {"@CarreiraContaAntiguidade", "Faltas_CarreiraContaAntiguidade", Kind::SmallInt, 0},
        {"@Aposentacao", "Faltas_Aposentacao", Kind::SmallInt, 0},
        {"@AposentacaoUnidade", "Faltas_AposentacaoUnidade", Kind::Text, 1},
        {"@AposentacaoSeguidasInterpoladas", "Faltas_AposentacaoSeguidasInterpoladas", Kind::Text, 1},
        {"@AposentacaoTemLimite", "Faltas_AposentacaoTemLimite", Kind::SmallInt, 0},
        {"@AposentacaoLimite", "Faltas_AposentacaoLimite", Kind::Money, 0},
        {"@AposentacaoTipoLimite", "Faltas_AposentacaoTipoLimite", Kind::Text, 1},
        {"@AposentacaoFormaDesconta", "Faltas_AposentacaoFormaDesconta", Kind::SmallInt, 0},
        {"@AposentacaoDesconto", "Faltas_AposentacaoDesconto", Kind::Money, 0},
        {"@AposentacaoDescontou", "Faltas_AposentacaoDescontou", Kind::SmallInt, 0},
        {"@AposentacaoContaAntiguidade", "Faltas_AposentacaoContaAntiguidade", Kind::SmallInt, 0},
        {"@Sobrevivencia", "Faltas_Sobrevivencia", Kind::SmallInt, 0},
        {"@SobrevivenciaUnidade", "Faltas_SobrevivenciaUnidade", Kind::Text, 1},
        {"@SobrevivenciaSeguidasInterpoladas", "Faltas_SobrevivenciaSeguidasInterpoladas", Kind::Text, 1},
        {"@SobrevivenciaTemLimite", "Faltas_SobrevivenciaTemLimite", Kind::SmallInt, 0},
        {"@SobrevivenciaLimite", "Faltas_SobrevivenciaLimite", Kind::Money, 0},
        {"@SobrevivenciaTipoLimite", "Faltas_SobrevivenciaTipoLimite", Kind::Text, 1},
        {"@SobrevivenciaFormaDesconta", "Faltas_SobrevivenciaFormaDesconta", Kind::SmallInt, 0},
        {"@SobrevivenciaDesconto", "Faltas_SobrevivenciaDesconto", Kind::Money, 0},
        {"@SobrevivenciaDescontou", "Faltas_SobrevivenciaDescontou", Kind::SmallInt, 0},
        {"@SobrevivenciaContaAntiguidade", "Faltas_SobrevivenciaContaAntiguidade", Kind::SmallInt, 0},
        {"@CGA", "Faltas_CGA", Kind::SmallInt, 0},
        {"@CGAUnidade", "Faltas_CGAUnidade", Kind::Text, 1},
        {"@CGASeguidasInterpoladas", "Faltas_CGASeguidasInterpoladas", Kind::Text, 1},
        {"@CGATemLimite", "Faltas_CGATemLimite", Kind::SmallInt, 0},
        {"@CGALimite", "Faltas_CGALimite", Kind::Money, 0},
        {"@CGATipoLimite", "Faltas_CGATipoLimite", Kind::Text, 1},
        {"@CGAFormaDesconta", "Faltas_CGAFormaDesconta", Kind::SmallInt, 0},
        {"@CGADesconto", "Faltas_CGADesconto", Kind::Money, 0},
        {"@CGADescontou", "Faltas_CGADescontou", Kind::SmallInt, 0},
        {"@CGAContaAntiguidade", "Faltas_CGAContaAntiguidade", Kind::SmallInt, 0},
        {"@ListaTrataDescontoIgnorar", "Faltas_ListaTrataDescontoIgnorar", Kind::LongText, 0},
        {"@HoraIni", "HoraIni", Kind::Text, 5},
        {"@HoraFim", "HoraFim", Kind::Text, 5},
        {"@NaoAfectaTaxaIRS", "Faltas_NaoAfectaTaxaIRS", Kind::SmallInt, 0},
        {"@Faltas_FeriasPeriodoSuplementar", "Faltas_FeriasPeriodoSuplementar", Kind::SmallInt, 0},
        {"@Faltas_FeriasPeriodoSuplementarFormaDesconta", "Faltas_FeriasPeriodoSuplementarFormaDesconta", Kind::SmallInt, 0},
        {"@Faltas_AfectaOutras", "Faltas_AfectaOutras", Kind::SmallInt, 0},
};

db::DbError erro(const QString& text) { return db::DbError::other(-1, text); }

// Each value into its column of the row @NumRegisto; a value that does not
// fit its parameter is refused, never cut.
db::ProcedureResult insertMovRecFaltas(db::Connection& c, const QVariantMap& params)
{
    QStringList sets;
    QVariantList values;
    QVariant key;
    for (const Parametro& p : kParametros) {
        const QString name = QLatin1String(p.name);
        if (!params.contains(name))
            return db::ProcedureResult::failure(erro(QStringLiteral("Falta o parâmetro %1.").arg(name)));
        const QVariant v = params.value(name);
        switch (p.kind) {
        case Kind::Key:
            key = v;
            continue;
        case Kind::Text: {
            QString text;
            db::DbError e;
            if (!db::textParam(params, name, p.size, &text, &e))
                return db::ProcedureResult::failure(e);
            values << (v.isNull() ? QVariant() : QVariant(text));
            break;
        }
        case Kind::SmallInt: {
            if (v.isNull()) {
                values << QVariant();
                break;
            }
            const std::optional<qint16> n = db::Field::parseSmallInt(v);
            if (!n)
                return db::ProcedureResult::failure(erro(QStringLiteral("O valor de %1 não é um inteiro curto.").arg(name)));
            values << *n;
            break;
        }
        case Kind::Money: {
            if (v.isNull()) {
                values << QVariant();
                break;
            }
            const std::optional<Currency> m = currencyFromDb(v);
            if (!m)
                return db::ProcedureResult::failure(erro(QStringLiteral("O valor de %1 não é um montante.").arg(name)));
            values << toVariant(*m);
            break;
        }
        case Kind::LongText:
            values << (v.isNull() ? QVariant() : QVariant(v.toString()));
            break;
        }
        sets << QLatin1String(p.column) + QStringLiteral(" = ?");
    }
    values << key;
    qint64 rows = 0;
    if (!c.execute(QStringLiteral("UPDATE MovRec SET %1 WHERE NumRegisto = ?").arg(sets.join(QStringLiteral(", "))), values, &rows))
        return db::ProcedureResult::failure(c.lastError());
    if (rows != 1)
        return db::ProcedureResult::failure(erro(QStringLiteral("A linha %1 do movimento não existe.").arg(key.toString())));
    return db::ProcedureResult{};
}

}  // namespace

MovRecFaltasCommand::MovRecFaltasCommand()
{
    for (const Parametro& p : kParametros) {
        m_names << QLatin1String(p.name);
        m_values << QVariant();
        m_set << false;
    }
}

int MovRecFaltasCommand::indexOf(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool MovRecFaltasCommand::has(const QString& name) const { return indexOf(name) >= 0; }

void MovRecFaltasCommand::set(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_values[i] = value;
    m_set[i] = true;
}

QVariant MovRecFaltasCommand::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values.at(i);
}

bool MovRecFaltasCommand::execute(db::Connection& company, qint64 numRegisto, db::DbError* error)
{
    set(QStringLiteral("@NumRegisto"), numRegisto);
    QVariantMap params;
    for (int i = 0; i < m_names.size(); ++i) {
        // Every parameter must have had a value before the first line.
        if (!m_set.at(i)) {
            if (error)
                *error = erro(QStringLiteral("O parâmetro %1 não tem valor.").arg(m_names.at(i)));
            return false;
        }
        params.insert(m_names.at(i), m_values.at(i));
    }
    const db::ProcedureResult r = db::callProcedure(company, QStringLiteral("InsertMovRec_Faltas"), params);
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

void MovRecFaltasCommand::SetParametrosSubsidio(QString& stem, qint16 desconta, qint16 temLimite, const QVariant& limite,
                                                const QVariant& tipoLimite, const QVariant& formaDesconta, qint16 tipoCalculo)
{
    stem = QStringLiteral("@Subs") + stem;
    set(stem, desconta);
    set(stem + QStringLiteral("TemLimite"), temLimite);
    set(stem + QStringLiteral("Limite"), limite);
    set(stem + QStringLiteral("TipoLimite"), tipoLimite);
    set(stem + QStringLiteral("FormaDesconta"), formaDesconta);
    if (stem.trimmed().toUpper() == QLatin1String("@SUBSNATAL"))
        set(QStringLiteral("@SubsNatalTipoCalculo"), tipoCalculo);
}

void MovRecFaltasCommand::SetParametrosAntiguidade(QString& stem, qint16 desconta, const QString& unidade,
                                                   const QString& seguidasInterpoladas, qint16 temLimite, Currency limite,
                                                   const QString& tipoLimite, qint16 formaDesconta, Currency desconto,
                                                   qint16 descontou, qint16 contaAntiguidade)
{
    stem = QLatin1Char('@') + stem;
    set(stem, desconta);
    set(stem + QStringLiteral("Unidade"), unidade);
    set(stem + QStringLiteral("SeguidasInterpoladas"), seguidasInterpoladas);
    set(stem + QStringLiteral("TemLimite"), temLimite);
    set(stem + QStringLiteral("Limite"), toVariant(limite));
    set(stem + QStringLiteral("TipoLimite"), tipoLimite);
    set(stem + QStringLiteral("FormaDesconta"), formaDesconta);
    set(stem + QStringLiteral("Desconto"), toVariant(desconto));
    set(stem + QStringLiteral("Descontou"), descontou);
    set(stem + QStringLiteral("ContaAntiguidade"), contaAntiguidade);
}

void MovRecFaltasCommand::SetParametrosEntidade(QString& stem, qint16 mapa, const QString& mapaUnidade, qint16 mapaTemLimite,
                                                Currency mapaLimite, const QVariant& mapaTipoLimite, qint16 mapaFormaDesconta,
                                                Currency mapaDesconto, qint16 valor, qint16 valorTemLimite, Currency valorLimite,
                                                qint16 valorFormaDesconta, Currency valorDesconto)
{
    stem = QLatin1Char('@') + stem;
    set(stem + QStringLiteral("Mapa"), mapa);
    set(stem + QStringLiteral("MapaUnidade"), mapaUnidade);
    set(stem + QStringLiteral("MapaTemLimite"), mapaTemLimite);
    set(stem + QStringLiteral("MapaLimite"), toVariant(mapaLimite));
    set(stem + QStringLiteral("MapaTipoLimite"), mapaTipoLimite);
    set(stem + QStringLiteral("MapaFormaDesconta"), mapaFormaDesconta);
    set(stem + QStringLiteral("MapaDesconto"), toVariant(mapaDesconto));
    set(stem + QStringLiteral("Valor"), valor);
    set(stem + QStringLiteral("ValorTemLimite"), valorTemLimite);
    set(stem + QStringLiteral("ValorLimite"), toVariant(valorLimite));
    set(stem + QStringLiteral("ValorFormaDesconta"), valorFormaDesconta);
    set(stem + QStringLiteral("ValorDesconto"), toVariant(valorDesconto));
}

void RegisterMovRecFaltasProcedure()
{
    static std::once_flag once;
    std::call_once(once, [] { db::registerProcedure(QStringLiteral("InsertMovRec_Faltas"), insertMovRecFaltas); });
}
