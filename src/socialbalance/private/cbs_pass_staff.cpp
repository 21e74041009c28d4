#include "socialbalance/private/cbs.h"
#include "socialbalance/private/datatexto.h"

#include "payroll/support/periods.h"

namespace {

const QString kNivel = QStringLiteral("NivelQualifBS");
const QString kSexo = QStringLiteral("Sexo");

// A configured contract code matches only when it is set.
bool mesmoContrato(const QString& tipo, const QString& configurado)
{
    return !configurado.isEmpty() && tipo == configurado;
}

QString diaSeguinte(const QString& data)
{
    const QDate d = dataIso(data);
    return d.isValid() ? textoIso(d.addDays(1)) : QString();
}

// The age band of quadro 1.3; none for 0 years or less.
QString bandaEtaria(qint16 idade)
{
    struct Banda {
        qint16 ate;
        const char* chave;
    };
    static const Banda bandas[] = {
        {15, "1.3.1"}, {17, "1.3.2"}, {24, "1.3.3"},  {29, "1.3.4"},  {34, "1.3.5"},  {39, "1.3.6"},
        {44, "1.3.7"}, {49, "1.3.8"}, {54, "1.3.9"}, {59, "1.3.10"}, {61, "1.3.11"}, {64, "1.3.12"},
    };
    if (idade <= 0)
        return QString();
    for (const Banda& b : bandas) {
        if (idade <= b.ate)
            return QLatin1String(b.chave);
    }
    return QStringLiteral("1.3.13");
}

}  // namespace

void CBS::ProcessaValores1(const QString& ano)
{
    Q_UNUSED(ano);
    const QString nome = QStringLiteral("ProcessaValores1");
    ListaEmpregadosMes = QStringList(12, QString());
    SomaIdades = 0;
    NumPessoasIdades = 0;

    Percurso p;
    p.nome = nome;
    // The end-of-year flag is tested inside the month work and before the classification.
    p.porta = false;
    p.trabalhoMes = [&](const db::Recordset& emp, qint16 mes) {
        const QString codigo = codigoEmpregado(emp);
        const bool contaFim = ContaEmpregadoInicioFimAno(codigo, QStringLiteral("DEZ"));
        if (contaFim)
            Guarda(nome, [&] { ContaCampo(emp.field(kNivel).toString(), emp.value(kSexo), QStringLiteral("1.2"), nullptr); });
        const bool conta = mes == 1    ? ContaEmpregadoInicioFimAno(codigo, QStringLiteral("JAN"))
                           : mes == 12 ? contaFim
                                       : true;
        if (conta) {
            ++NumEmpregadosMes[mes - 1];
            ListaEmpregadosMes[mes - 1] += codigo + QLatin1Char(';');
        }
    };
    p.classifica = [&](const db::Recordset& emp) {
        if (ContaEmpregadoInicioFimAno(codigoEmpregado(emp), QStringLiteral("DEZ")))
            ClassificaQuadro1_1(emp);
    };
    PercorreEmpregados(p);
}

bool CBS::ClassificaQuadro1_1(const db::Recordset& rs)
{
    QString DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato;
    PeriodosContrato periodos;
    GetHistoricoFimAno(rs, DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato, periodos);

    const bool presente = ProcessadoMes[11] && (DataSaida.isEmpty() || DataSaida >= janela().fimTexto);
    const QString nivel = rs.field(kNivel).toString();
    const QVariant sexo = rs.value(kSexo);
    const ConfiguraBalancoSocial& cfg = m_config;

    if (presente && !TipoContrato.trimmed().isEmpty()) {
        ContaCampo(nivel, sexo, QStringLiteral("1.1"), &rs);
        const QString chave = TipoContrato == cfg.ContratoPermanente     ? QStringLiteral("1.1.1")
                              : TipoContrato == cfg.ContratoTermoCerto   ? QStringLiteral("1.1.2")
                              : TipoContrato == cfg.contratoTermoIncerto ? QStringLiteral("1.1.3")
                              : TipoContrato == cfg.ContratoOutros       ? QStringLiteral("1.1.4")
                                                                         : QString();
        if (!chave.isEmpty())
            ContaCampo(nivel, sexo, chave, &rs);
    }

    if (presente && !rs.field(QStringLiteral("datanasce")).toString().isEmpty()) {
        const qint16 idade = CalculaIdade(rs);
        const QString banda = bandaEtaria(idade);
        if (!banda.isEmpty()) {
            ContaItem(sexo, banda, &rs);
            // The mean age of page 2 is that of the staff counted by band.
            SomaIdades += idade;
            ++NumPessoasIdades;
        }
    }
    return false;
}

void CBS::ProcessaValores2(const QString&)
{
    PercorreEmpregados({.nome = QStringLiteral("ProcessaValores2"),
                        .classifica = [this](const db::Recordset& emp) { ClassificaQuadro1_5(emp); }});
}

bool CBS::ClassificaQuadro1_5(const db::Recordset& rs)
{
    const Janela j = janela();
    QString DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato;
    PeriodosContrato periodos;
    GetHistoricoFimAno(rs, DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato, periodos);

    const bool emServico = DataSaida.isEmpty() || DataSaida >= j.fimTexto;
    const bool pagoDezembro = ProcessadoMes[11];
    const QString nivel = rs.field(kNivel).toString();
    const QVariant sexo = rs.value(kSexo);
    const ConfiguraBalancoSocial& cfg = m_config;

    if (pagoDezembro && emServico) {
        const qint16 s = CalculaAntiguidade(rs);
        const char* chave = s <= 1 ? "1.5.1" : s <= 2 ? "1.5.2" : s <= 5 ? "1.5.3" : s <= 10 ? "1.5.4" : s <= 15 ? "1.5.5" : "1.5.6";
        ContaItem(sexo, QLatin1String(chave), &rs);

        static const std::pair<const char*, const char*> paises[] = {
            {"UE", "1.6.1"}, {"AF", "1.6.2"}, {"BR", "1.6.3"}, {"OU", "1.6.4"}};
        const QString tipoPais = rs.field(QStringLiteral("tipopais")).toString();
        for (const auto& [tipo, chavePais] : paises) {
            if (tipoPais == QLatin1String(tipo)) {
                ContaItem(sexo, QLatin1String(chavePais), &rs);
                break;
            }
        }
    }

    const db::Field deficiente = rs.field(QStringLiteral("Deficiente"));
    if (!deficiente.isNull() && deficiente.toInt() == 1 && emServico)
        ContaItem(sexo, QStringLiteral("1.7"), &rs);

    if (emServico && pagoDezembro) {
        for (int n = 1; n <= 9; ++n) {
            if (TipoHabilit == QStringLiteral("0%1").arg(n)) {
                ContaItem(sexo, QStringLiteral("1.8.%1").arg(n), &rs);
                break;
            }
        }
    }

    const QString ano = m_ano;
    const auto anoDe = [](const QString& data) { return data.left(4); };
    if (!TipoContrato.trimmed().isEmpty()) {
        // Fixed-term periods in force in the year, then uncertain-term ones
        // begun in it; each one also adds its share of months.
        for (const PeriodoContrato& p : std::as_const(periodos)) {
            if (!mesmoContrato(p.TipoContrato, cfg.ContratoTermoCerto))
                continue;
            const bool conta = p.DataFim.isEmpty()
                                   ? anoDe(p.DataIni) == ano
                                   : !p.DataIni.isEmpty() && CheckPeriodosSobrepostos(j.inicioTexto, j.fimTexto, p.DataIni, p.DataFim);
            if (!conta)
                continue;
            ContaCampo(nivel, sexo, QStringLiteral("1.9.1"), &rs);
            SomaMesesContratoCelula(rs, TipoContrato, nivel, sexo, QStringLiteral("1.9.5"));
        }
        for (const PeriodoContrato& p : std::as_const(periodos)) {
            if (!mesmoContrato(p.TipoContrato, cfg.contratoTermoIncerto))
                continue;
            const bool conta = anoDe(p.DataIni) == ano && (p.DataFim.isEmpty() || anoDe(p.DataFim) >= ano);
            if (!conta)
                continue;
            ContaCampo(nivel, sexo, QStringLiteral("1.9.2"), &rs);
            SomaMesesContratoCelula(rs, TipoContrato, nivel, sexo, QStringLiteral("1.9.5"));
        }
    }

    // Conversions to permanent staff: a permanent period begun in the year
    // the day after a term contract ended.
    if (!cfg.situacaoQuadro.trimmed().isEmpty() && !TipoContrato.trimmed().isEmpty() && Situacao == cfg.situacaoQuadro
        && anoDe(DataIniSituacao) == ano) {
        for (qsizetype i = 1; i < periodos.size(); ++i) {
            const PeriodoContrato& p = periodos.at(i);
            const PeriodoContrato& antes = periodos.at(i - 1);
            if (!mesmoContrato(p.TipoContrato, cfg.ContratoPermanente) || anoDe(p.DataIni) != ano)
                continue;
            const bool aTermo = mesmoContrato(antes.TipoContrato, cfg.contratoTermoIncerto)
                                || mesmoContrato(antes.TipoContrato, cfg.ContratoTermoCerto);
            if (aTermo && !antes.DataFim.isEmpty() && p.DataIni == diaSeguinte(antes.DataFim))
                ContaCampo(nivel, sexo, QStringLiteral("1.9.3"), &rs);
        }
    }

    // Term contracts begun before the year and still running in it.
    const int anoAnterior = ano.toInt() - 1;
    for (const PeriodoContrato& p : std::as_const(periodos)) {
        const bool aTermo = mesmoContrato(p.TipoContrato, cfg.contratoTermoIncerto)
                            || mesmoContrato(p.TipoContrato, cfg.ContratoTermoCerto);
        if (!aTermo || p.DataIni.isEmpty() || anoDe(p.DataIni).toInt() > anoAnterior)
            continue;
        if (p.DataFim.isEmpty() || anoDe(p.DataFim) >= ano)
            ContaCampo(nivel, sexo, QStringLiteral("1.9.4"), &rs);
    }
    return false;
}
