#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

using namespace engine;

namespace {

const QString kTituloFaltas = QStringLiteral("GetValorFaltas:");

QStringList pedacos(const QString& lista)
{
    QVariantList parts;
    gEDiv().FastStripString(lista, QStringLiteral(";"), parts);
    QStringList out;
    for (const QVariant& p : parts)
        out << p.toString().trimmed();
    return out;
}

bool processamentoAceite(const QString& lista, const QStringList& partes, const QString& processamento)
{
    return lista.trimmed().isEmpty() || partes.contains(processamento.trimmed());
}

QString codigoDois(qint32 code) { return gEDiv().Zerar(QString::number(code), qint16(2)); }

// A sum that must fit: the overflow is the valuation's error.
void soma(Currency& total, Currency parcela)
{
    const std::optional<Currency> s = Currency::checkedAdd(total, parcela);
    if (!s)
        throw CurrencyOverflow("Overflow");
    total = *s;
}

struct ErroValorizacao {
    qint32 numero;
    QString descricao;
};

// The columns of an absence line that both loads read.
const char* const kColunasFalta =
    "COALESCE(M.Faltas_Codigo, '') AS Faltas_Codigo, COALESCE(M.Faltas_Descricao, '') AS Faltas_Descricao, "
    "COALESCE(M.Faltas_Paga, 0) AS Faltas_Paga, COALESCE(M.Processamento, '') AS Processamento, M.DataMov, "
    "COALESCE(M.Dias, 0) AS Dias, COALESCE(M.Horas, 0) AS Horas, COALESCE(M.Unidade, '') AS Unidade, "
    "COALESCE(M.Quantidade, 0) AS Quantidade, COALESCE(M.ValRemunDesconto, 0) AS ValRemunDesconto, "
    "COALESCE(M.TrataRemunDesconto, '') AS TrataRemunDesconto, COALESCE(M.RemunDesconto, '') AS RemunDesconto, "
    "COALESCE(M.DescricaoRemunDesconto, '') AS DescricaoRemunDesconto, COALESCE(M.AnoRefere, '') AS AnoRefere, "
    "COALESCE(M.MesRefere, 0) AS MesRefere, COALESCE(M.IncidenciaRemunDesconto, 0) AS Incidencia";

// Quantity times unit value, in Currency so that both engines give the same cents.
Currency valorTotal(const db::Recordset& rs)
{
    const std::optional<Currency> v = Currency::checkedMul(valor(rs, "ValRemunDesconto"), valor(rs, "Quantidade"));
    if (!v)
        throw CurrencyOverflow("Overflow");
    return *v;
}

}  // namespace

bool CMovRec::LoadFaltas()
{
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    QVariantList params{CodigoEmpregado};
    QString periodo;
    if (TipoPeriodo != 0 && m_ProcessaFaltasPorAnoMes) {
        periodo = CondicaoMovimento(FiltroExtra, *c, &params);
        db::Filter anoMes;
        anoMes.where(QStringLiteral("Ano"), db::Filter::Op::Equal, AnoProc);
        anoMes.where(QStringLiteral("Mes"), db::Filter::Op::Equal, MesProc);
        periodo += CondicaoMovimento(anoMes, *c, &params);
    } else {
        periodo = PeriodoSql(*c, &params);
    }
    const QString sql =
        QStringLiteral("SELECT ") + QLatin1String(kColunasFalta)
        + QStringLiteral(", COALESCE(M.Faltas_NaoAfectaTaxaIRS, 0) AS Faltas_NaoAfectaTaxaIRS, "
                         "COALESCE(M.Faltas_TipoLinha, 0) AS Faltas_TipoLinha, "
                         "COALESCE(M.Faltas_ListaTrataDescontoIgnorar, '') AS Faltas_ListaTrataDescontoIgnorar, "
                         "COALESCE(M.ChaveRectro, '') AS ChaveRectro, M.NumRegisto AS NumRegistoMovRec, "
                         "M.NumeroMov AS NumeroMovMovRec, M.IndiceMov AS IndiceMovMovRec, "
                         "COALESCE(M.Faltas_PerAplic, 100) AS Faltas_PerAplic, COALESCE(M.Faltas_TipoPer, 0) AS Faltas_TipoPer, "
                         "D.TrataDesconto, D.IncideFalta, COALESCE(M.Estabelec, '') AS Estabelec, "
                         "COALESCE(M.InstSegSocial, '') AS InstSegSocial, COALESCE(M.Departamento, '') AS Departamento, "
                         "COALESCE(M.Seccao, '') AS Seccao, COALESCE(M.SubDivisao, '') AS SubDivisao, "
                         "COALESCE(M.Faltas_AfectaOutras, 0) AS Faltas_AfectaOutras, "
                         "COALESCE(M.Cortes_ChaveMovOrigem, '') AS Cortes_ChaveMovOrigem FROM ")
        + TabelaMovRec + QStringLiteral(" M LEFT OUTER JOIN ") + TabelaMovRecDescontos
        + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.TrataDesconto = '00' AND D.Remuneracao = M.RemunDesconto "
                         "WHERE ")
        + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
        + QStringLiteral(" AND (M.Proveniencia = 10 OR M.Proveniencia = 7) AND COALESCE(M.Faltas_TipoLinha, 0) <> 2 "
                         "AND COALESCE(M.Faltas_TipoLinha, 0) <> 3")
        + periodo
        + QStringLiteral(" ORDER BY COALESCE(M.ChaveRectro, ''), M.NumeroMov, M.NumRegisto, D.NumRegisto");
    const QStringList partes = pedacos(ListaProcessamentos);
    WorkTable<LinhaFalta>& tabela = m_run->gmvMovRecFaltas;
    tabela.clear();
    db::Recordset rs = c->query(sql, params);
    try {
        if (!rs.ok())
            throw ErroValorizacao{rs.error().number, rs.error().description};
        bool primeiro = true;
        for (; !rs.eof(); rs.moveNext()) {
            if (!processamentoAceite(ListaProcessamentos, partes, texto(rs, "Processamento")))
                continue;
            LinhaFalta& f = tabela.next(primeiro);
            primeiro = false;
            f.Codigo = texto(rs, "Faltas_Codigo");
            f.DescricaoFalta = texto(rs, "Faltas_Descricao");
            f.TrataRemune = valorNumerico(texto(rs, "TrataRemunDesconto"));
            f.CodigoRemuneracao = texto(rs, "RemunDesconto");
            f.DescricaoRemuneracao = texto(rs, "DescricaoRemunDesconto");
            f.DataMov = textoData(rs.field(QStringLiteral("DataMov")));
            f.Processamento = texto(rs, "Processamento");
            f.Dias = valor(rs, "Dias");
            f.Horas = valor(rs, "Horas");
            f.Quantidade = valor(rs, "Quantidade");
            f.ValorUnitario = valor(rs, "ValRemunDesconto");
            f.Unidade = texto(rs, "Unidade");
            f.Incidencia = valor(rs, "Incidencia");
            f.Valor = valorTotal(rs);
            if (texto(rs, "TrataDesconto") == QLatin1String("00")) {
                const db::Field incide = rs.field(QStringLiteral("IncideFalta"));
                if (incide.isNull())
                    throw ErroValorizacao{94, QStringLiteral("Uso inválido de Null (IncideFalta)")};
                f.TemIRS = true;
                f.IncideFaltaIRS = incide.toString();
            }
            f.TipoLinhaFaltas = qint16(inteiro(rs, "Faltas_TipoLinha"));
            f.Paga = qint16(inteiro(rs, "Faltas_Paga"));
            f.MesRefere = qint16(inteiro(rs, "MesRefere"));
            f.AnoRefere = texto(rs, "AnoRefere");
            f.ChaveRectro = texto(rs, "ChaveRectro");
            f.NumRegistoMovRec = inteiro(rs, "NumRegistoMovRec");
            f.NumeroMov = inteiro(rs, "NumeroMovMovRec");
            f.IndiceMov = inteiro(rs, "IndiceMovMovRec");
            f.ListaTrataDescontoIgnorar = texto(rs, "Faltas_ListaTrataDescontoIgnorar");
            f.Estabelecimento = texto(rs, "Estabelec");
            f.InstSegSocial = texto(rs, "InstSegSocial");
            f.NaoAfectaTaxaIRS = gEDiv().IntToBool(qint16(inteiro(rs, "Faltas_NaoAfectaTaxaIRS")));
            f.Departamento = texto(rs, "Departamento");
            f.Seccao = texto(rs, "Seccao");
            f.SubDivisao = texto(rs, "SubDivisao");
            f.AfectaOutras = qint16(inteiro(rs, "Faltas_AfectaOutras"));
            f.TipoPer = qint16(inteiro(rs, "Faltas_TipoPer"));
            f.Cortes_ChaveMovOrigem = texto(rs, "Cortes_ChaveMovOrigem");
            f.Processada = false;
            f.PerAplic = valor(rs, "Faltas_PerAplic");
            if (f.PerAplic <= Currency())
                f.PerAplic = Currency(100);
            if (f.PerAplic > Currency(100))
                f.PerAplic = Currency(100);
        }
    } catch (const ErroValorizacao& e) {
        UserPrompt::current().message(e.descricao + QLatin1Char('\r') + QString::number(e.numero), QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    } catch (const CurrencyOverflow&) {
        UserPrompt::current().message(QStringLiteral("Overflow\r6"), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    rs.close();
    return LoadFaltasSubsidios();
}

bool CMovRec::LoadFaltasSubsidios()
{
    const QStringList partes = pedacos(ListaProcessamentos);
    if (!HaSubsidioFerias && !HaSubsidioNatal)
        return true;
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    WorkTable<LinhaFalta>& tabela = m_run->gmvMovRecFaltas;

    struct Subsidio {
        bool ha;
        const char* trata;
        QList<qint32> origens;
        qint32 tipoLinha;
        bool comDataEProcessamento;
    };
    const Subsidio subsidios[] = {{HaSubsidioFerias, "06", {13, 8, 16}, 2, true},
                                  {HaSubsidioNatal, "07", {13, 8, 15}, 3, false}};
    const QDate inicio = QDate::fromString(DataIni.trimmed(), Qt::ISODate);
    for (const Subsidio& sub : subsidios) {
        if (!sub.ha)
            continue;
        db::Filter origens(db::Filter::Join::Any);
        for (qint32 o : sub.origens)
            origens.where(QStringLiteral("Proveniencia"), db::Filter::Op::Equal, o);
        // The last such payment before the period; an unreadable start date has none before it.
        QString desde;
        if (inicio.isValid()) {
            QVariantList p{inicio, QString::fromLatin1(sub.trata), CodigoEmpregado};
            QString sql = QStringLiteral("SELECT M.DataMov FROM ") + TabelaMovRec
                          + QStringLiteral(" M WHERE M.DataMov < ? AND M.TrataRemunDesconto = ? AND ")
                          + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"));
            sql += CondicaoMovimento(origens, *c, &p);
            sql += QStringLiteral(" ORDER BY M.DataMov DESC, M.NumRegisto DESC") + d.limit(1);
            db::Recordset last = c->query(sql, p);
            if (!last.ok()) {
                UserPrompt::current().message(last.error().text());
                return false;
            }
            if (!last.eof())
                desde = textoData(last.field(QStringLiteral("DataMov")));
        }
        QVariantList params{CodigoEmpregado};
        QString sql = QStringLiteral("SELECT ") + QLatin1String(kColunasFalta) + QStringLiteral(" FROM ") + TabelaMovRec
                      + QStringLiteral(" M WHERE ") + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
                      + QStringLiteral(" AND (M.Proveniencia = 10 OR M.Proveniencia = 7)");
        if (!desde.isEmpty()) {
            sql += QStringLiteral(" AND M.DataMov >= ?");
            params << QDate::fromString(desde, Qt::ISODate);
        }
        sql += QStringLiteral(" AND M.Faltas_TipoLinha = ") + QString::number(sub.tipoLinha)
               + QStringLiteral(" ORDER BY M.NumRegisto");
        db::Recordset rs = c->query(sql, params);
        if (!rs.ok()) {
            UserPrompt::current().message(rs.error().text());
            return false;
        }
        try {
            for (; !rs.eof(); rs.moveNext()) {
                if (!processamentoAceite(ListaProcessamentos, partes, texto(rs, "Processamento")))
                    continue;
                const bool vazia = tabela.upperBound() == 0 && tabela[0].CodigoRemuneracao.trimmed().isEmpty();
                LinhaFalta& f = vazia ? tabela[0] : tabela.append();
                f.Codigo = texto(rs, "Faltas_Codigo");
                f.CodigoRemuneracao = texto(rs, "RemunDesconto");
                f.DescricaoFalta = texto(rs, "Faltas_Descricao");
                f.DescricaoRemuneracao = texto(rs, "DescricaoRemunDesconto");
                f.Incidencia = valor(rs, "Incidencia");
                f.TrataRemune = valorNumerico(texto(rs, "TrataRemunDesconto"));
                f.Valor = valorTotal(rs);
                f.Paga = qint16(inteiro(rs, "Faltas_Paga"));
                f.Processada = false;
                f.Dias = valor(rs, "Dias");
                f.Horas = valor(rs, "Horas");
                f.Unidade = texto(rs, "Unidade");
                f.Quantidade = valor(rs, "Quantidade");
                if (sub.comDataEProcessamento) {
                    f.ValorUnitario = valor(rs, "ValRemunDesconto");
                    f.Processamento = texto(rs, "Processamento");
                    f.DataMov = textoData(rs.field(QStringLiteral("DataMov")));
                }
                f.AnoRefere = texto(rs, "AnoRefere");
                f.MesRefere = qint16(inteiro(rs, "MesRefere"));
            }
        } catch (const CurrencyOverflow&) {
            UserPrompt::current().message(QStringLiteral("Overflow"));
            return false;
        }
    }
    return true;
}

bool CMovRec::CheckSubsidiosPeriodo()
{
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const QDate ini = QDate::fromString(DataIni.trimmed(), Qt::ISODate);
    const QDate fim = QDate::fromString(DataFim.trimmed(), Qt::ISODate);
    // Blank or unreadable dates select nothing, as no movement date equals them.
    if (!ini.isValid() || !fim.isValid())
        return true;
    // Holiday (06) and Christmas (07) allowances of origins 13 and 8, and
    // of 16 and 15 respectively, both asked in one read.
    struct Pergunta {
        const char* trata;
        qint32 outraOrigem;
        bool* marca;
    };
    const Pergunta perguntas[] = {{"06", 16, &HaSubsidioFerias}, {"07", 15, &HaSubsidioNatal}};
    QVariantList params;
    QString sql = QStringLiteral("SELECT M.TrataRemunDesconto, M.Proveniencia FROM ") + TabelaMovRec + QStringLiteral(" M WHERE ");
    if (ini.year() == fim.year() && ini.month() == fim.month()) {
        sql += d.textEquals(QStringLiteral("M.Ano"), QStringLiteral("?")) + QStringLiteral(" AND M.Mes = ?");
        params << QString::number(ini.year()) << ini.month();
    } else {
        sql += QStringLiteral("M.DataMov >= ? AND M.DataMov <= ?");
        params << ini << fim;
    }
    sql += QStringLiteral(" AND ") + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
           + QStringLiteral(" AND (M.Proveniencia = 13 OR M.Proveniencia = 8 OR M.Proveniencia = ? OR M.Proveniencia = ?)"
                            " AND (M.TrataRemunDesconto = ? OR M.TrataRemunDesconto = ?)");
    params << CodigoEmpregado << perguntas[0].outraOrigem << perguntas[1].outraOrigem
           << QString::fromLatin1(perguntas[0].trata) << QString::fromLatin1(perguntas[1].trata);
    db::Recordset rs = c->query(sql, params);
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString trata = rs.field(0).toString();
        const qint64 origem = rs.field(1).toLongLong();
        for (const Pergunta& p : perguntas)
            if (trata == QLatin1String(p.trata) && (origem == 13 || origem == 8 || origem == p.outraOrigem))
                *p.marca = true;
    }
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

void CMovRec::MarcaFaltasDescontoIRS()
{
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return;
    const QString sql = QStringLiteral("SELECT COALESCE(M.Faltas_ListaTrataDescontoIgnorar, '') AS Ignorar, "
                                       "D.TrataDesconto, COALESCE(D.IncideFalta, '') AS IncideFalta FROM ")
                        + TabelaMovRec + QStringLiteral(" M LEFT OUTER JOIN ") + TabelaMovRecDescontos
                        + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.Remuneracao = M.RemunDesconto "
                                         "WHERE M.NumeroMov = ? AND M.IndiceMov = ? AND D.TrataDesconto = '00' "
                                         "ORDER BY M.NumRegisto, D.NumRegisto")
                        + c->dialect().limit(1);
    db::Statement consulta;
    for (LinhaFalta& f : m_run->gmvMovRecFaltas) {
        if (f.TrataRemune < 50)
            continue;
        if (!consulta.isValid()) {
            consulta = c->prepare(sql);
            if (!consulta.isValid()) {
                ++FalhasLeitura;
                return;
            }
        }
        const qint32 numeroMov = valorNumerico(f.ChaveRectro.mid(0, 10));
        const qint32 indiceMov = valorNumerico(f.ChaveRectro.mid(10, 10));
        db::Recordset rs = consulta.query({numeroMov, indiceMov});
        if (!rs.ok()) {
            ++FalhasLeitura;
            continue;
        }
        if (rs.eof())
            continue;
        if (texto(rs, "Ignorar").contains(QLatin1String("00")) || texto(rs, "IncideFalta") == QLatin1String("L"))
            f.TemIRS = true;
    }
}

void CMovRec::ResetFaltas(bool SoMexeNoTempProcessada)
{
    for (LinhaFalta& f : m_run->gmvMovRecFaltas) {
        if (!SoMexeNoTempProcessada)
            f.Processada = false;
        f.TempProcessada = false;
    }
}

void CMovRec::MarcaFaltasJaProcessadas()
{
    for (LinhaFalta& f : m_run->gmvMovRecFaltas)
        f.Processada = f.TempProcessada;
}

Currency CMovRec::GetNumHorasFaltas(qint32 TrataRemune) const
{
    Currency total;
    for (const LinhaFalta& f : m_run->gmvMovRecFaltas)
        if (!f.Codigo.trimmed().isEmpty() && (TrataRemune == -1 || f.TrataRemune == TrataRemune))
            total += f.Horas;
    return total;
}

Currency CMovRec::GetNumHorasFaltasQuadroPessoal(qint32 TrataRemune, qint16 intMesRefere,
                                                 const QString& strAnoRefere) const
{
    Currency total;
    for (const LinhaFalta& f : m_run->gmvMovRecFaltas)
        if (!f.Codigo.trimmed().isEmpty() && (TrataRemune == -1 || f.TrataRemune == TrataRemune)
            && f.AnoRefere == strAnoRefere && f.MesRefere == intMesRefere)
            total += f.Horas;
    return total;
}

Currency CMovRec::GetValorFaltas(const QString& Remuneracao, bool SoFaltasIRS, qint32 TrataRemune,
                                 bool blnMarcaFaltasJaLidas, qint32& RefNumDias, bool blnSoFaltasTipoLinha,
                                 qint32 TipoFaltas, bool blnSoDoMesdeProcessamento, bool NaoContaComRetroactivos,
                                 bool NaoArredonda, qint32 TrataDesconto)
{
    RefNumDias = 0;
    if (!DefinicoesLidas(kTituloFaltas, true, false))
        return Currency();
    const qint16 casas = NaoArredonda ? 4 : gSession().NumDecRemune;
    const qint32 tipo = NaoArredonda ? 0 : 1;
    const qint16 casasRemune = gSession().NumDecRemune;
    const QString trataDesconto = codigoDois(TrataDesconto);
    const bool comCodigo = !Remuneracao.trimmed().isEmpty();
    Currency total;
    const auto doMes = [&](const LinhaFalta& f) {
        return !blnSoDoMesdeProcessamento || (f.AnoRefere == AnoProc && f.MesRefere == MesProc);
    };
    const auto contaDias = [&](const LinhaFalta& f) {
        Currency dias = Currency(RefNumDias);
        soma(dias, f.Dias);
        RefNumDias = inteiroPar(dias);
    };
    try {
        for (LinhaFalta& f : m_run->gmvMovRecFaltas) {
            if (blnSoFaltasTipoLinha && f.TipoLinhaFaltas != TipoFaltas)
                continue;
            if (SoFaltasIRS) {
                if (!f.TemIRS || f.IncideFaltaIRS != QLatin1String("L") || !doMes(f))
                    continue;
                if (NaoContaComRetroactivos && f.TrataRemune >= 50)
                    continue;
                if (TrataDesconto != -1 && f.ListaTrataDescontoIgnorar.contains(trataDesconto))
                    continue;
                soma(total, gEDiv().ArredondaVal(f.Valor, casas, tipo));
                contaDias(f);
            } else if (comCodigo) {
                if ((TrataRemune != -1 && f.TrataRemune != TrataRemune) || f.Paga != 0
                    || f.CodigoRemuneracao != Remuneracao || f.Processada || !doMes(f))
                    continue;
                soma(total, gEDiv().ArredondaVal(f.Valor, casas, tipo));
                contaDias(f);
                if (blnMarcaFaltasJaLidas)
                    f.Processada = true;
            } else {
                if ((TrataRemune != -1 && f.TrataRemune != TrataRemune) || f.Paga != 0 || !doMes(f))
                    continue;
                if (NaoContaComRetroactivos && f.TrataRemune >= 50)
                    continue;
                if (TrataDesconto != -1 && f.ListaTrataDescontoIgnorar.contains(trataDesconto))
                    continue;
                soma(total, gEDiv().ArredondaVal(f.Valor, casasRemune, 1));
                contaDias(f);
            }
        }
    } catch (const CurrencyOverflow&) {
        UserPrompt::current().message(QStringLiteral("6 - Overflow"), kTituloFaltas, UserPrompt::Icon::Critical);
        return Currency();
    }
    return total;
}

Currency CMovRec::GetValorFaltasRemAnoMes(const QString& Remuneracao, const QString& Ano, qint16 Mes)
{
    Currency total;
    for (LinhaFalta& f : m_run->gmvMovRecFaltas) {
        if (f.Processada || f.CodigoRemuneracao != Remuneracao || f.AnoRefere != Ano || f.MesRefere != Mes)
            continue;
        const std::optional<Currency> s = Currency::checkedAdd(total, f.Valor);
        if (!s)
            continue;
        f.Processada = true;
        total = *s;
    }
    return total;
}

namespace {

Currency divide(Currency a, Currency b)
{
    const std::optional<Currency> q = Currency::checkedDiv(a, b);
    if (!q) {
        if (b == Currency())
            throw ErroValorizacao{11, QStringLiteral("Divisão por zero")};
        throw ErroValorizacao{6, QStringLiteral("Overflow")};
    }
    return *q;
}

Currency multiply(Currency a, Currency b)
{
    const std::optional<Currency> p = Currency::checkedMul(a, b);
    if (!p)
        throw ErroValorizacao{6, QStringLiteral("Overflow")};
    return *p;
}

// A column the incidence rule divides by or chooses on; Null is an error.
Currency coluna(const db::Recordset& rs, const char* name)
{
    const std::optional<Currency> v = currencyFromDb(rs.field(QLatin1String(name)).value());
    if (!v)
        throw ErroValorizacao{94, QStringLiteral("Uso inválido de Null (") + QLatin1String(name) + QLatin1Char(')')};
    return *v;
}

}  // namespace

Currency CMovRec::GetValorFaltasEspecial(const QString& Remuneracao, bool SoFaltasIRS, qint32 TrataRemune,
                                         bool blnMarcaFaltasJaLidas, Currency& RefNumDias,
                                         qint32 TrataDescontoIgnorar, qint16 intIgnora,
                                         bool IgnoraFaltasNaoAfectaTaxaIRS, bool CheckCampoProcessada,
                                         const QString& InstSegSocial, Currency& ByRefQuant,
                                         Currency& ByRefValPercent, Currency& ByRefQuantPercent,
                                         Currency& ByRefIncidePercent)
{
    RefNumDias = ByRefQuant = ByRefValPercent = ByRefQuantPercent = ByRefIncidePercent = Currency();
    if (!DefinicoesLidas(kTituloFaltas, true, true))
        return Currency();
    const SessionValues& s = gSession();
    const bool publico = s.gblnFuncPublica;
    const QString ignorar = codigoDois(TrataDescontoIgnorar);
    const bool comCodigo = !Remuneracao.trimmed().isEmpty();
    Currency total;
    db::Statement consulta;  // prepared at the first partly deducted absence
    const auto somaValor = [&](const LinhaFalta& f) {
        soma(total, publico ? f.Valor : gEDiv().ArredondaVal(f.Valor, s.NumDecRemune, 1));
    };
    try {
        for (LinhaFalta& f : m_run->gmvMovRecFaltas) {
            if (intIgnora == 1 && pedacos(f.ListaTrataDescontoIgnorar).contains(ignorar))
                continue;
            if (SoFaltasIRS) {
                if (f.TemIRS && f.IncideFaltaIRS == QLatin1String("L")) {
                    somaValor(f);
                    soma(RefNumDias, f.Dias);
                    soma(ByRefQuant, f.Quantidade);
                }
            } else {
                if ((!InstSegSocial.isEmpty() && InstSegSocial != f.InstSegSocial)
                    || (TrataRemune != -1 && TrataRemune != f.TrataRemune)
                    || (IgnoraFaltasNaoAfectaTaxaIRS && f.NaoAfectaTaxaIRS))
                    continue;
                if (f.Paga == 0) {
                    if (comCodigo) {
                        if (f.CodigoRemuneracao == Remuneracao && !f.TempProcessada) {
                            if (!(CheckCampoProcessada && f.Processada)) {
                                somaValor(f);
                                soma(RefNumDias, f.Dias);
                                if (f.Unidade == QLatin1String("D")) {
                                    soma(ByRefQuant, f.Quantidade);
                                } else if (f.Dias == Currency()) {
                                    const Currency horasMes = divide(multiply(m_NumHorasSemanais, Currency(52)), Currency(12));
                                    const Currency horasDia = divide(horasMes, Currency(m_NumDiasTrabalhoMensal));
                                    soma(ByRefQuant, gEDiv().ArredondaVal(divide(f.Quantidade, horasDia), 0, 1));
                                }
                            }
                            if (blnMarcaFaltasJaLidas)
                                f.TempProcessada = true;
                        }
                    } else {
                        somaValor(f);
                        soma(RefNumDias, f.Dias);
                        soma(ByRefQuant, f.Quantidade);
                    }
                }
            }
            if (f.PerAplic > Currency() && f.PerAplic < Currency(100)) {
                soma(ByRefQuantPercent, f.Quantidade);
                soma(ByRefValPercent, f.Valor);
                soma(ByRefIncidePercent, IncidenciaPorUnidade(f, consulta));
            }
        }
    } catch (const ErroValorizacao& e) {
        UserPrompt::current().message(QString::number(e.numero) + QStringLiteral(" - ") + e.descricao, kTituloFaltas,
                                      UserPrompt::Icon::Critical);
        return Currency();
    } catch (const CurrencyOverflow&) {
        UserPrompt::current().message(QStringLiteral("6 - Overflow"), kTituloFaltas, UserPrompt::Icon::Critical);
        return Currency();
    }
    ByRefQuant = gEDiv().ArredondaVal(ByRefQuant, s.NumDecQuant, 1);
    if (publico)
        total = gEDiv().ArredondaVal(total, s.NumDecRemune, 1);
    return total;
}

db::Statement CMovRec::PreparaIncidencia(db::Connection& c) const
{
    const db::Dialect& d = c.dialect();
    const QString sql =
        QStringLiteral("SELECT M.Quantidade, M.NumDiasTrabalhoMensal, M.NumHorasSemanais, M.ValRemunDesconto, "
                       "M.Cadastro_TipoVal, M.Cadastro_TipoQuantidade FROM ")
        + TabelaMovRec + QStringLiteral(" M WHERE ")
        + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?")) + QStringLiteral(" AND ")
        + d.textEquals(QStringLiteral("M.Ano"), QStringLiteral("?"))
        + QStringLiteral(" AND M.Mes = ? AND (M.Proveniencia = 13 OR M.Proveniencia = 11) AND M.IDRemunDesconto = 'R' AND ")
        + d.textEquals(QStringLiteral("M.RemunDesconto"), QStringLiteral("?"))
        + QStringLiteral(" ORDER BY CASE WHEN M.AnoRefere = ? AND M.MesRefere = ? THEN 0 ELSE 1 END, M.NumRegisto")
        + d.limit(1);
    return c.prepare(sql);
}

Currency CMovRec::IncidenciaPorUnidade(const LinhaFalta& f, db::Statement& consulta)
{
    if (!ConnGeral || !ConnGeral->isOpen())
        throw ErroValorizacao{3704, QStringLiteral("A conecção (Geral) não está aberta !")};
    if (!consulta.isValid())
        consulta = PreparaIncidencia(*ConnGeral);
    if (!consulta.isValid())
        throw ErroValorizacao{consulta.error().number, consulta.error().description};
    db::Recordset rs =
        consulta.query({CodigoEmpregado, AnoProc, MesProc, f.CodigoRemuneracao, f.AnoRefere, qint32(f.MesRefere)});
    if (!rs.ok())
        throw ErroValorizacao{rs.error().number, rs.error().description};
    if (rs.eof())
        return Currency();
    const Currency tipoVal = coluna(rs, "Cadastro_TipoVal");
    const Currency semanaAno = Currency(52);
    if (tipoVal == Currency()) {
        if (f.Unidade == QLatin1String("D"))
            return divide(f.Incidencia, coluna(rs, "NumDiasTrabalhoMensal"));
        if (f.Unidade == QLatin1String("H") || f.Unidade == QLatin1String("M")) {
            const Currency porHora =
                divide(multiply(f.Incidencia, Currency(12)), multiply(semanaAno, coluna(rs, "NumHorasSemanais")));
            return f.Unidade == QLatin1String("H") ? porHora : divide(porHora, Currency(60));
        }
        return Currency();
    }
    if (tipoVal == Currency(1)) {
        const Currency tipoQuant = coluna(rs, "Cadastro_TipoQuantidade");
        if (tipoQuant == Currency())
            return divide(f.Incidencia, coluna(rs, "Quantidade"));
        if (tipoQuant == Currency(1))
            return divide(f.Incidencia, coluna(rs, "NumDiasTrabalhoMensal"));
        if (tipoQuant == Currency(2))
            return f.Incidencia;
    }
    return Currency();
}
