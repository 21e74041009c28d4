#include "socialbalance/private/cbs.h"

#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"

namespace {

// The keys an accident counts in, by place: workplace first, in itinere second.
struct ChavesAcidente {
    const char* total;
    const char* fatal;
    const char* bandas[3][2];  // per band: the count key and the days key
    const char* totalBaixa;
    const char* totalDias;
};

const ChavesAcidente kAcidentes[2] = {
    {"3.1.1-1", "3.1.1-5", {{"3.1.2-2", "3.1.3-2"}, {"3.1.2-3", "3.1.3-3"}, {"3.1.2-4", "3.1.3-4"}}, "3.1.2-1", "3.1.3-1"},
    {"3.1.1-6", "3.1.1-10", {{"3.1.2-7", "3.1.3-7"}, {"3.1.2-8", "3.1.3-8"}, {"3.1.2-9", "3.1.3-9"}}, "3.1.2-6", "3.1.3-6"},
};

}  // namespace

db::Recordset CBS::linhasDaCopia(const QString& tabela, const QString& colunas, const db::Recordset& emp)
{
    const QString copia = copiaLegivel(tabela);
    const Janela j = janela();
    db::Connection& c = empresa();
    // Diseases are read with their description and official code.
    const QString doencas = tabela == QLatin1String("HistDoencas")
                                ? QStringLiteral(" INNER JOIN TovranaConfig.Doencas d ON ")
                                      + c.dialect().textEquals(QStringLiteral("d.Codigo"), QStringLiteral("h.Doenca"))
                                : QString();
    return abre(c,
                QStringLiteral("SELECT %1 FROM %2 h%3 WHERE ").arg(colunas, copia, doencas)
                    + porCodigo(QStringLiteral("h.Empregado"))
                    + QStringLiteral(" AND h.Data >= ? AND h.Data <= ? ORDER BY h.Data, h.NumRegisto"),
                {codigoEmpregado(emp), j.inicioTexto, j.fimTexto});
}

void CBS::ContaAcidentesTrabalho(const db::Recordset& emp)
{
    const Janela j = janela();
    db::Recordset rs = abre(empresa(),
                            QStringLiteral("SELECT Local, Tipo, NumDiasBaixa FROM HistAcidentesServico WHERE ")
                                + porCodigo(QStringLiteral("Empregado"))
                                + QStringLiteral(" AND DataOcorrencia >= ? AND DataOcorrencia <= ? "
                                                 "ORDER BY DataOcorrencia, NumRegisto"),
                            {codigoEmpregado(emp), j.inicio, j.fim});
    const QVariant semSexo = QString();
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<qint16> local = rs.field(0).toSmallInt();
        const std::optional<qint16> tipo = rs.field(1).toSmallInt();
        if (!local || !tipo || (*local != 0 && *local != 1))
            continue;
        const ChavesAcidente& k = kAcidentes[*local];
        if (*tipo != 2)
            ContaItem(semSexo, QLatin1String(k.total), &emp);
        if (*tipo == 1 && !rs.field(2).isNull()) {
            const qint64 dias = rs.field(2).toLongLong();
            const int banda = dias <= 3 ? 0 : dias <= 30 ? 1 : 2;
            ContaItem(semSexo, QLatin1String(k.totalBaixa), &emp);
            ContaItem(semSexo, QLatin1String(k.bandas[banda][0]), &emp);
            somaMulheres(QLatin1String(k.bandas[banda][1]), CellValue(qint32(dias)));
            somaMulheres(QLatin1String(k.totalDias), CellValue(qint32(dias)));
        }
        if (*tipo == 2)
            ContaItem(semSexo, QLatin1String(k.fatal), &emp);
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

void CBS::ContaIncapacidades(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    db::Recordset rs = linhasDaCopia(QStringLiteral("HistIncapacidades"), QStringLiteral("Tipo"), emp);
    const QVariant semSexo = QString();
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<qint16> tipo = rs.field(0).toSmallInt();
        if (!tipo || *tipo > 2)
            continue;
        ContaItem(semSexo, QStringLiteral("3.1.4"), &emp);
        if (*tipo == 0 || *tipo == 2)
            ContaItem(semSexo, QStringLiteral("3.1.4.1"), &emp);
        else if (*tipo == 1)
            ContaItem(semSexo, QStringLiteral("3.1.4.2"), &emp);
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

void CBS::ContaDoencasProfissionais(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    db::Recordset rs = linhasDaCopia(QStringLiteral("HistDoencas"),
                                     QStringLiteral("h.Doenca, d.Descricao AS DoencaDesc, d.CodOficial AS CodOficial"), emp);
    const QVariant semSexo = QString();
    for (; !rs.eof(); rs.moveNext()) {
        const QString doenca = rs.field(0).toString();
        // Slots fill in the order the run meets the diseases; codes compare
        // as the join does.
        for (int r = 1; r <= 12; ++r) {
            const QString linha = QStringLiteral("3.2.%1-").arg(r);
            const auto codigo = campo(linha + QLatin1Char('0'), 1);
            if (!codigo)
                break;
            const QString guardado = codigo->Mulheres().toString();
            const bool igual = guardado.trimmed().compare(doenca.trimmed(), Qt::CaseInsensitive) == 0
                               && !guardado.isEmpty();
            if (!igual) {
                if (!(codigo->Mulheres().isText() && guardado.isEmpty()))
                    continue;
                codigo->setMulheres(CellValue(doenca));
                if (const auto desc = campo(linha + QLatin1Char('1'), 1))
                    desc->setMulheres(CellValue(rs.field(1).toString()));
                if (const auto oficial = campo(linha + QLatin1Char('2'), 1))
                    oficial->setMulheres(CellValue(rs.field(2).toString()));
            }
            SomaValorColuna(semSexo, linha + QLatin1Char('3'), CellValue(qint32(1)), 1, &emp);
            break;
        }
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

void CBS::ContaActividadesMedicina(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    db::Recordset rs = linhasDaCopia(QStringLiteral("HistActividadesMedicina"), QStringLiteral("Tipo, Valor"), emp);
    const QVariant semSexo = QString();
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = true;
        const Currency despesa = currencyOrZero(rs.field(1), &ok);
        if (!ok)
            throw CBSError(QStringLiteral("Valor ilegível em HistActividadesMedicina"));
        somaMulheres(QStringLiteral("3.3.3"), CellValue(despesa));
        const std::optional<qint16> tipo = rs.field(0).toSmallInt();
        if (!tipo)
            continue;
        if (*tipo <= 2) {
            ContaItem(semSexo, QStringLiteral("3.3.1"), &emp);
            if (*tipo == 0)
                ContaItem(semSexo, QStringLiteral("3.3.1.1"), &emp);
            else if (*tipo == 1)
                ContaItem(semSexo, QStringLiteral("3.3.1.2"), &emp);
            else if (*tipo == 2)
                ContaItem(semSexo, QStringLiteral("3.3.1.3"), &emp);
        } else if (*tipo == 5) {
            ContaItem(semSexo, QStringLiteral("3.3.2"), &emp);
        }
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

void CBS::ContaAccoesFormacao()
{
    const Janela j = janela();
    db::Recordset rs = abre(empresa(),
                            QStringLiteral("SELECT DISTINCT h.Data, h.NumHoras, h.TipoAccaoFormacao, h.EntidadeFormadora, "
                                           "h.NomeAccao FROM HistHabilitProf h INNER JOIN Empregados e "
                                           "ON e.Codigo = h.Empregado WHERE h.Data >= ? AND h.Data <= ? "
                                           "AND COALESCE(e.NaoSaiBalSocPriv, 0) = 0 "
                                           "ORDER BY h.Data, h.NomeAccao, h.EntidadeFormadora, h.TipoAccaoFormacao, "
                                           "h.NumHoras"),
                            {j.inicio, j.fim});
    const QVariant semSexo = QString();
    for (; !rs.eof(); rs.moveNext()) {
        // An action without hours falls in the last band.
        int banda = 5;
        if (const std::optional<Currency> horas = currencyFromDb(rs.field(1).value())) {
            const Currency h = *horas;
            banda = h < Currency(100) ? 1 : h < Currency(250) ? 2 : h < Currency(500) ? 3 : h < Currency(1000) ? 4 : 5;
        }
        const std::optional<qint16> tipo = rs.field(2).toSmallInt();
        if (tipo == qint16(0))
            ContaItem(semSexo, QStringLiteral("4.1.1-%1").arg(banda), nullptr);
        else if (tipo == qint16(1))
            ContaItem(semSexo, QStringLiteral("4.1.2-%1").arg(banda), nullptr);
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
}

namespace {

const char* const kFormacaoDoEmpregado = " AND Data >= ? AND Data <= ? AND TipoAccaoFormacao = ?";

}  // namespace

qint16 CBS::ContaFormacaoEmpregado(const db::Recordset& emp, qint16 tipo)
{
    const Janela j = janela();
    const QVariant conta = valor(empresa(),
                                 QStringLiteral("SELECT COUNT(NumRegisto) AS Contagem FROM HistHabilitProf WHERE ")
                                     + porCodigo(QStringLiteral("Empregado")) + QLatin1String(kFormacaoDoEmpregado),
                                 QStringLiteral("Contagem"), {codigoEmpregado(emp), j.inicio, j.fim, int(tipo)});
    return qint16(qMin<qint64>(conta.toLongLong(), 32767));
}

Currency CBS::SomaHorasFormacao(const db::Recordset& emp, qint16 tipo)
{
    const Janela j = janela();
    // Summed here, not in SQL: SQLite keeps amounts as REAL.
    db::Recordset rs = abre(empresa(),
                            QStringLiteral("SELECT NumHoras FROM HistHabilitProf WHERE ") + porCodigo(QStringLiteral("Empregado"))
                                + QLatin1String(kFormacaoDoEmpregado) + QStringLiteral(" ORDER BY NumRegisto"),
                            {codigoEmpregado(emp), j.inicio, j.fim, int(tipo)});
    Currency soma;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = true;
        soma += currencyOrZero(rs.field(0), &ok);
        if (!ok)
            throw CBSError(QStringLiteral("NumHoras ilegível em HistHabilitProf"));
    }
    if (!rs.ok())
        throw CBSDbError(rs.error().text());
    return soma;
}
