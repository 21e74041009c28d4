#include "socialbalance/private/cbs.h"

#include "platform/db/dialect.h"
#include "session/shared/text_helpers.h"

namespace {

// A date column as yyyy-MM-dd; "" for Null.
QString textoData(const db::Field& f)
{
    const QDate d = f.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The day before a yyyy-MM-dd date, in the same form; "" for no date.
QString diaAnterior(const QString& data)
{
    const QDate d = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

void CBS::GetHistoricoFimAno(const db::Recordset& rs, QString& DataSaida, QString& TipoContrato, QString& TipoHabilit,
                             QString& Situacao, QString& DataIniSituacao, QString& DataFimContrato,
                             PeriodosContrato& Periodos)
{
    const QString empregado = codigoEmpregado(rs);
    const QDate fimAno = janela().fim;
    const QString passo = QStringLiteral("GetHistoricoFimAno");
    const QString doEmpregado = porCodigo(QStringLiteral("Empregado"));

    // The last exit, unless a later admission with a contract undoes it.
    Guarda(passo, [&] {
        db::Recordset saida = abre(empresa(),
                                   QStringLiteral("SELECT Data FROM HistSaidasPessoal WHERE ") + doEmpregado
                                       + QStringLiteral(" AND Data <= ? ORDER BY Data DESC, NumRegisto DESC LIMIT 1"),
                                   {empregado, fimAno});
        if (saida.eof())
            return;
        DataSaida = textoData(saida.field(0));
        const QDate data = saida.field(0).toDate();
        const bool readmitido = !abre(empresa(),
                                      QStringLiteral("SELECT NumRegisto FROM HistPromocoes WHERE ") + doEmpregado
                                          + QStringLiteral(" AND Data >= ? AND Data <= ? AND Tipo = ? "
                                                           "AND COALESCE(TRIM(TipoContrato), '') <> '' "
                                                           "ORDER BY NumRegisto LIMIT 1"),
                                      {empregado, data, fimAno, QStringLiteral("D")})
                                     .eof();
        if (readmitido)
            DataSaida.clear();
    });

    // Contract periods: a row that starts the day after a period of its type
    // ended renews that period.
    Guarda(passo, [&] {
        db::Recordset c = abre(empresa(),
                               QStringLiteral("SELECT DISTINCT Data, TipoContrato, DataFimContrato, "
                                              "CASE WHEN DataFimContrato IS NULL THEN 0 ELSE 1 END AS ComFim "
                                              "FROM HistPromocoes WHERE ")
                                   + doEmpregado
                                   + QStringLiteral(" AND COALESCE(TRIM(TipoContrato), '') <> '' AND Data <= ? "
                                                    "ORDER BY Data, TipoContrato, ComFim, DataFimContrato"),
                               {empregado, fimAno});
        Periodos = PeriodosContrato{PeriodoContrato()};
        for (; !c.eof(); c.moveNext()) {
            const QString data = textoData(c.field(0));
            const QString tipo = c.field(1).toString();
            const QString fim = textoData(c.field(2));
            const QString vespera = diaAnterior(data);
            bool renovou = false;
            for (PeriodoContrato& p : Periodos) {
                if (p.TipoContrato == tipo && p.DataFim == vespera) {
                    p.DataFim = fim;
                    renovou = true;
                    break;
                }
            }
            if (renovou)
                continue;
            if (!Periodos.last().TipoContrato.isEmpty())
                Periodos.append(PeriodoContrato());
            Periodos.last() = PeriodoContrato{tipo, data, fim};
        }
        if (!c.ok())
            throw CBSDbError(c.error().text());
        TipoContrato = Periodos.last().TipoContrato;
        DataFimContrato = Periodos.last().DataFim;
    });

    // The highest schooling level of any date.
    Guarda(passo, [&] {
        const db::Dialect& d = empresa().dialect();
        db::Recordset h = abre(empresa(),
                               QStringLiteral("SELECT COALESCE(h.TipoHabilit, '') AS TipoHabilit FROM HistHabilitLiter l "
                                              "INNER JOIN TovranaConfig.Habilitacoes h ON ")
                                   + d.textEquals(QStringLiteral("h.Codigo"), QStringLiteral("l.Habilitacao"))
                                   + QStringLiteral(" WHERE ") + porCodigo(QStringLiteral("l.Empregado"))
                                   + QStringLiteral(" ORDER BY COALESCE(h.TipoHabilit, '') DESC LIMIT 1"),
                               {empregado});
        if (!h.eof())
            TipoHabilit = h.field(0).toString();
    });

    // The situation in force at the end of the year.
    Guarda(passo, [&] {
        db::Recordset s = abre(empresa(),
                               QStringLiteral("SELECT DataIni, Situacao FROM HistSitEmpresa WHERE ") + doEmpregado
                                   + QStringLiteral(" AND DataIni <= ? ORDER BY DataIni DESC, NumRegisto DESC LIMIT 1"),
                               {empregado, fimAno});
        if (s.eof())
            return;
        Situacao = s.field(1).toString();
        DataIniSituacao = textoData(s.field(0));
    });
}

void CBS::SomaMesesContratoCelula(const db::Recordset& rs, const QString& tipoContrato, const QString& coluna,
                                  const QVariant& sexo, const QString& chave)
{
    const QString empregado = codigoEmpregado(rs);
    const QString doEmpregado = porCodigo(QStringLiteral("Empregado"));
    // A month counts when a record of the type and no exit at all are dated
    // up to its last day: the first record and the first exit decide every
    // month at once.
    const QVariant primeiroContrato = valor(empresa(),
                                            QStringLiteral("SELECT MIN(Data) AS Data FROM HistPromocoes WHERE ")
                                                + doEmpregado + QStringLiteral(" AND TipoContrato = ?"),
                                            QStringLiteral("Data"), {empregado, tipoContrato});
    const QVariant primeiraSaida = valor(empresa(),
                                         QStringLiteral("SELECT MIN(Data) AS Data FROM HistSaidasPessoal WHERE ") + doEmpregado,
                                         QStringLiteral("Data"), {empregado});
    const QDate contrato = db::Field::parseDate(primeiroContrato);
    const QDate saida = db::Field::parseDate(primeiraSaida);

    qint32 meses = 0;
    for (int m = 1; m <= 12; ++m) {
        QString inicio;
        QString fim;
        if (!GetDataIniFimMes(m_ano, QString::number(m), inicio, fim))
            throw CBSError(QStringLiteral("Ano inválido: ") + m_ano);
        const QDate ultimo = QDate::fromString(fim, QStringLiteral("yyyy-MM-dd"));
        if (contrato.isValid() && contrato <= ultimo && !(saida.isValid() && saida <= ultimo))
            ++meses;
    }
    if (m_numMeses == 0)
        throw CBSError(QStringLiteral("Divisão por zero: nenhum mês com movimentos"));
    somaCelula(coluna, sexo, chave, double(meses) / double(m_numMeses), &rs);
}
