#include "socialbalance/private/cbs.h"
#include "socialbalance/private/datatexto.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "session/shared/working_days.h"

namespace {

const QString kSexo = QStringLiteral("Sexo");

QString textoData(const db::Field& f)
{
    return textoIso(f.toDate());
}

// An overtime line of the year: its month, day and hours (none when Null).
struct HoraExtra {
    qint16 mes = 0;
    QString dataMov;
    std::optional<Currency> horas;
};

// h + a * b, rounded once at the fourth decimal, half to even.
Currency somaProduto(Currency h, Currency a, Currency b)
{
    const __int128 soma = __int128(a.raw()) * b.raw() + __int128(h.raw()) * Currency::Scale;
    __int128 q = soma / Currency::Scale;
    const __int128 r = soma % Currency::Scale;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > Currency::Scale || (dobro == Currency::Scale && (q % 2 != 0)))
        q += soma < 0 ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw CBSError(QStringLiteral("Horas de falta fora dos limites"));
    return Currency::fromRaw(qint64(q));
}

}  // namespace

// ---- Page form 5: working time ----

void CBS::ProcessaValores5(const QString&)
{
    const QString nome = QStringLiteral("ProcessaValores5");
    const Janela j = janela();

    // Weekly hours are rounded to the company's decimals of quantities.
    const SessionValues& sessao = gSession();
    const bool decimaisLidos = sessao.NumDecLidos;
    if (!decimaisLidos)
        registaErro(nome, QStringLiteral("NumDecQuant não foi lido da configuração"));

    // The year's overtime lines (treatment 8, not from the employee's record),
    // read once for every employee.
    QHash<QString, QList<HoraExtra>> horasExtra;
    Guarda(nome, [&] {
        db::Recordset rs = abre(empresa(),
                                QStringLiteral("SELECT Empregado, Mes, DataMov, NumHoras FROM HistCCRemuneracoes "
                                               "WHERE Ano = ? AND TrataRemune = 8 AND COALESCE(Proveniencia, 0) <> 13 "
                                               "ORDER BY Mes, NumRegisto"),
                                {m_ano});
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<qint16> mes = rs.field(1).toSmallInt();
            if (!mes || *mes < 1 || *mes > 12)
                continue;
            horasExtra[chaveEmpregado(rs.field(0).toString())].append(
                {*mes, rs.field(2).toString(), currencyFromDb(rs.field(3).value())});
        }
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
    });

    // Holidays once for every place; an employee's rest days and place when
    // he first has overtime.
    std::optional<CalendarioFeriados> feriados;
    Guarda(nome, [&] {
        if (!m_connConfig || !m_connConfig->isOpen())
            throw CBSDbError(QStringLiteral("Ligação à configuração fechada"));
        CalendarioFeriados todos;
        db::DbError e;
        if (!todos.loadAll(*m_connConfig, &e))
            throw CBSDbError(e.text());
        feriados = std::move(todos);
    });
    struct Descanso {
        DiasDescanso dias;
        CalendarioFeriados feriados;
    };
    // Every employee's place and rest days, read when first needed; the first
    // row of a code, as his own query would take it.
    struct PostoEmpregado {
        QString distrito;
        QString concelho;
        DiasDescanso dias;
    };
    std::optional<QHash<QString, PostoEmpregado>> postos;
    QHash<QString, CalendarioFeriados> feriadosDoLocal;
    const auto descansoDe = [&](const QString& codigo) {
        if (!postos) {
            QHash<QString, PostoEmpregado> lidos;
            db::Recordset rs = abre(empresa(),
                                    QStringLiteral("SELECT Codigo, Distrito, Concelho, DescDomingo, DescSegunda, DescTerca, "
                                                   "DescQuarta, DescQuinta, DescSexta, DescSabado FROM Empregados "
                                                   "ORDER BY NumRegisto"));
            for (; !rs.eof(); rs.moveNext()) {
                const QString chave = chaveEmpregado(rs.field(0).toString());
                if (lidos.contains(chave))
                    continue;
                PostoEmpregado posto{rs.field(1).toString(), rs.field(2).toString(), {}};
                for (int dia = 1; dia <= 7; ++dia)
                    posto.dias.dia[dia] = rs.field(2 + dia).toInt() == 1;
                lidos.insert(chave, posto);
            }
            if (!rs.ok())
                throw CBSDbError(rs.error().text());
            postos = std::move(lidos);
        }
        // Without the employee's row his weekly days are working days; without
        // the calendar (a recorded failure) there are no holidays.
        Descanso d;
        const PostoEmpregado posto = postos->value(chaveEmpregado(codigo));
        d.dias = posto.dias;
        if (feriados) {
            const QString local = posto.distrito + QLatin1Char('\n') + posto.concelho;
            auto i = feriadosDoLocal.constFind(local);
            if (i == feriadosDoLocal.cend())
                i = feriadosDoLocal.insert(local, feriados->forPlace(posto.distrito, posto.concelho));
            d.feriados = *i;
        }
        return d;
    };

    Percurso p;
    p.nome = nome;
    p.numHorasDia = true;
    p.testaMeses = false;
    p.classifica = [&](const db::Recordset& emp) {
        const QString codigo = codigoEmpregado(emp);
        const QVariant sexo = emp.value(kSexo);
        const QList<HoraExtra> linhas = horasExtra.value(chaveEmpregado(codigo));

        // Months with saved results; their overtime by the kind of day.
        std::optional<Descanso> descanso;
        bool descansoFalhou = false;
        for (qint16 mes = 1; mes <= 12; ++mes) {
            bool tem = false;
            Guarda(QStringLiteral("TemProcessamentoMes"), [&] { tem = TemProcessamentoMes(codigo, mes, m_ano); });
            if (!tem)
                continue;
            ProcessadoMes[std::size_t(mes - 1)] = true;
            ++NumEmpregadosMes[mes - 1];
            for (const HoraExtra& l : linhas) {
                if (l.mes != mes)
                    continue;
                if (!descanso && !descansoFalhou) {
                    Guarda(nome, [&] { descanso = descansoDe(codigo); });
                    descansoFalhou = !descanso;
                }
                const QDate dia = ReadDataDiaUtil(l.dataMov);
                const qint16 diaSemana = NumDiaSemana(dia);
                const bool folga = descanso && dia.isValid()
                                   && (descanso->dias.isDescanso(dia) || descanso->feriados.isFeriado(dia));
                const QString chave = !folga                               ? QStringLiteral("1.17.5.1")
                                      : diaSemana == DescansoObrigatorio  ? QStringLiteral("1.17.5.3")
                                      : diaSemana == DescansoComplementar ? QStringLiteral("1.17.5.2")
                                                                          : QStringLiteral("1.17.5.1");
                // Hours that the line leaves empty add nothing.
                if (l.horas)
                    Guarda(nome, [&] { SomaValorColuna(sexo, chave, CellValue(*l.horas), 1, nullptr); });
            }
        }

        Guarda(nome, [&] { ClassificaQuadro1_17_2(emp); });

        // The normal weekly period in force in December.
        Guarda(nome, [&] {
            if (!ProcessadoMes[11] || !decimaisLidos)
                return;
            const QString saida = textoData(emp.field(QStringLiteral("SaidaEmpresa")));
            if (!saida.isEmpty() && saida < j.fimTexto)
                return;
            const std::optional<Currency> semanais = currencyFromDb(emp.value(QStringLiteral("NumHorasSemanais")));
            if (!semanais)
                return;
            const Currency h = gEDiv().ArredondaVal(*semanais, gSession().NumDecQuant, 1);
            const qint16 i = m_periodos->Find(h);
            if (i == -1) {
                m_periodos->add(h, 1, QString())->setListaEmpregados(codigo + QLatin1Char(';'));
            } else {
                const auto periodo = m_periodos->Item(i);
                periodo->setNumEmpregados(qint16(periodo->NumEmpregados() + 1));
                periodo->setListaEmpregados(periodo->ListaEmpregados() + codigo + QLatin1Char(';'));
            }
        });
    };
    PercorreEmpregados(p);

    // The page shows twelve periods.
    while (m_periodos->Count() < 12)
        m_periodos->add(Currency(), 0, QString());
}

qint16 CBS::ClassificaQuadro1_17_2(const db::Recordset& rs)
{
    QString DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato;
    PeriodosContrato periodos;
    GetHistoricoFimAno(rs, DataSaida, TipoContrato, TipoHabilit, Situacao, DataIniSituacao, DataFimContrato, periodos);
    if (!ProcessadoMes[11])
        return 0;
    if (!DataSaida.isEmpty() && DataSaida < janela().fimTexto)
        return 0;
    const db::Field horario = rs.field(QStringLiteral("Horario"));
    if (horario.isNull())
        return 0;
    const ConfiguraBalancoSocial& cfg = m_config;
    const QString* const horarios[] = {&cfg.HorarioNormalFixo, &cfg.HorarioNormalFlexivel, &cfg.HorarioTurno,
                                       &cfg.HorarioIrregular,  &cfg.HorarioReduzido,       &cfg.HorarioIsento,
                                       &cfg.HorarioOutro};
    const QString codigo = horario.toString();
    for (std::size_t i = 0; i < std::size(horarios); ++i) {
        if (codigo == *horarios[i]) {
            ContaItem(rs.value(kSexo), QStringLiteral("1.17.2.%1").arg(i + 1), &rs);
            break;
        }
    }
    return 0;
}

// ---- Page form 6: absences ----

void CBS::ProcessaValores6(const QString&)
{
    const QString nome = QStringLiteral("ProcessaValores6");

    struct LinhaFalta {
        QString tipo;
        QDate inicio;
        QDate fim;
        std::optional<Currency> horas;
        std::optional<Currency> dias;
        bool emDias = false;
        qint16 paga = 0;
    };
    // The year's absence lines of every employee, in the order each
    // employee's own query would give them.
    QHash<QString, QList<LinhaFalta>> faltas;
    bool lidas = false;
    Guarda(nome, [&] {
        db::Recordset rs = abre(empresa(),
                                QStringLiteral("SELECT DISTINCT m.Empregado, m.DataIni, m.NumeroMov, m.Faltas_Codigo, m.DataFim, "
                                               "m.Faltas_NumHoras, m.Faltas_NumDias, m.Faltas_Paga, m.Faltas_Unidade, "
                                               "f.TipoFaltaBalancoSocial FROM MovRec m INNER JOIN TovranaConfig.Faltas f "
                                               "ON f.Codigo = m.Faltas_Codigo WHERE m.Faltas_TipoLinha = 1 AND m.AnoRefere = ? "
                                               "AND m.TrataRemunDesconto < '50' "
                                               "AND COALESCE(TRIM(f.TipoFaltaBalancoSocial), '') <> '' "
                                               "ORDER BY m.Empregado, m.DataIni, m.NumeroMov, m.Faltas_Codigo, m.DataFim, "
                                               "m.Faltas_NumHoras, m.Faltas_NumDias, m.Faltas_Paga, m.Faltas_Unidade, "
                                               "f.TipoFaltaBalancoSocial"),
                                {m_ano});
        ChavesEmpregado chaves;
        for (; !rs.eof(); rs.moveNext()) {
            LinhaFalta l;
            l.tipo = rs.field(9).toString();
            l.inicio = rs.field(1).toDate();
            l.fim = rs.field(4).toDate();
            l.horas = currencyFromDb(rs.field(5).value());
            l.dias = currencyFromDb(rs.field(6).value());
            l.paga = rs.field(7).toSmallInt().value_or(0);
            l.emDias = rs.field(8).toString() == QLatin1String("D");
            faltas[chaves(rs.field(0).toString())].append(l);
        }
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        lidas = true;
    });
    if (!lidas)
        return;

    Percurso p;
    p.nome = nome;
    p.numHorasDia = true;
    p.testaMeses = false;
    // Absences count whatever the year-end flag says.
    p.classificaAusentes = true;
    p.classifica = [&](const db::Recordset& emp) {
        const QString codigo = codigoEmpregado(emp);
        const QVariant sexo = emp.value(kSexo);
        const std::optional<Currency> horasDia = currencyFromDb(emp.value(QStringLiteral("NumHorasDia")));
        const bool converte = m_config.ConverteFaltas == 1;

        QList<OcorrenciaFalta> OcorrenciasFalta{OcorrenciaFalta()};
        for (const LinhaFalta& l : faltas.value(chaveEmpregado(codigo))) {
            qsizetype continua = -1;
            for (qsizetype i = 0; i < OcorrenciasFalta.size(); ++i) {
                const OcorrenciaFalta& o = OcorrenciasFalta.at(i);
                if (o.TipoBS != l.tipo)
                    continue;
                // Without either day the gap cannot be told: the line continues it.
                if (!o.Fim.isValid() || !l.inicio.isValid() || o.Fim.daysTo(l.inicio) == 1) {
                    continua = i;
                    break;
                }
            }
            std::optional<Currency> horas;
            std::optional<Currency> por;
            if (converte && l.emDias) {
                if (l.dias && horasDia) {
                    horas = *l.dias;
                    por = *horasDia;
                }
            } else {
                horas = l.horas;
                por = Currency(1);
            }
            if (continua >= 0) {
                OcorrenciaFalta& o = OcorrenciasFalta[continua];
                if (l.fim.isValid())
                    o.Fim = l.fim;
                if (horas)
                    Guarda(nome, [&] { o.HorasFalta = somaProduto(o.HorasFalta, *horas, *por); });
            } else {
                OcorrenciaFalta o;
                o.TipoBS = l.tipo;
                o.Inicio = l.inicio;
                o.Fim = l.fim;
                o.FaltaPaga = l.paga;
                if (horas)
                    Guarda(nome, [&] { o.HorasFalta = somaProduto(Currency(), *horas, *por); });
                OcorrenciasFalta.append(o);
            }
        }

        const auto soma = [&](const QString& chave, const CellValue& valor, qint16 coluna, const db::Recordset* lista) {
            Guarda(nome, [&] { SomaValorColuna(sexo, chave, valor, coluna, lista); });
        };
        const auto ocorrencia = [&](const QString& chave) { soma(chave, CellValue(qint32(1)), 1, &emp); };
        for (const OcorrenciaFalta& o : std::as_const(OcorrenciasFalta)) {
            const CellValue h(o.HorasFalta);
            const QString& t = o.TipoBS;
            static const QHash<QString, QString> ocorrencias = {
                {QStringLiteral("01"), QStringLiteral("1.18.1")}, {QStringLiteral("02"), QStringLiteral("1.18.2")},
                {QStringLiteral("03"), QStringLiteral("1.18.2")}, {QStringLiteral("04"), QStringLiteral("1.18.3")},
                {QStringLiteral("05"), QStringLiteral("1.18.4")}, {QStringLiteral("06"), QStringLiteral("1.18.5")},
                {QStringLiteral("07"), QStringLiteral("1.18.6")},
            };
            static const QHash<QString, QString> soHoras = {
                {QStringLiteral("08"), QStringLiteral("1.19.1")}, {QStringLiteral("09"), QStringLiteral("1.19.2")},
                {QStringLiteral("10"), QStringLiteral("1.19.3")}, {QStringLiteral("11"), QStringLiteral("1.19.4")},
                {QStringLiteral("12"), QStringLiteral("1.19.5")},
            };
            if (const auto k = ocorrencias.constFind(t); k != ocorrencias.constEnd()) {
                soma(*k, h, 2, nullptr);
                ocorrencia(*k);
                if (t == QLatin1String("03")) {
                    soma(QStringLiteral("1.18.2.1"), h, 2, nullptr);
                    ocorrencia(QStringLiteral("1.18.2.1"));
                }
            } else if (const auto k2 = soHoras.constFind(t); k2 != soHoras.constEnd()) {
                soma(*k2, h, 1, nullptr);
            }
            if (t >= QLatin1String("01") && t <= QLatin1String("07")) {
                const QString parte = o.FaltaPaga != 0 ? QStringLiteral("1.18.7.1") : QStringLiteral("1.18.7.2");
                ocorrencia(parte);
                soma(parte, h, 2, nullptr);
                ocorrencia(QStringLiteral("1.18.7"));
                soma(QStringLiteral("1.18.7"), h, 2, nullptr);
            }
        }
    };
    PercorreEmpregados(p);
}
