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

const QList<CBS::LinhaLida>& CBS::linhasDoAno(const QString& sql, const QVariantList& params, const QString& empregado)
{
    QString chave = sql;
    for (const QVariant& p : params)
        chave += QLatin1Char('\n') + p.toString();
    auto lidas = m_linhasAno.constFind(chave);
    if (lidas == m_linhasAno.cend()) {
        QHash<QString, QList<LinhaLida>> porEmpregado;
        db::Recordset rs = abre(empresa(), sql, params);
        const int colunas = rs.fieldCount();
        ChavesEmpregado chaves;
        for (; !rs.eof(); rs.moveNext()) {
            LinhaLida linha;
            linha.reserve(colunas - 1);
            for (int i = 1; i < colunas; ++i)
                linha.append(rs.field(i));
            porEmpregado[chaves(rs.field(0).toString())].append(std::move(linha));
        }
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        lidas = m_linhasAno.insert(chave, std::move(porEmpregado));
    }
    static const QList<LinhaLida> nenhuma;
    const auto i = lidas->constFind(empregado);
    return i == lidas->cend() ? nenhuma : *i;
}

const QList<CBS::LinhaLida>& CBS::linhasDaCopia(const QString& tabela, const QString& colunas, const db::Recordset& emp)
{
    const QString copia = copiaLegivel(tabela);
    const QString empregado = chaveEmpregado(codigoEmpregado(emp));
    const Janela j = janela();
    db::Connection& c = empresa();
    // Diseases are read with their description and official code.
    const QString doencas = tabela == QLatin1String("HistDoencas")
                                ? QStringLiteral(" INNER JOIN TovranaConfig.Doencas d ON ")
                                      + c.dialect().textEquals(QStringLiteral("d.Codigo"), QStringLiteral("h.Doenca"))
                                : QString();
    return linhasDoAno(QStringLiteral("SELECT h.Empregado, %1 FROM %2 h%3 WHERE ").arg(colunas, copia, doencas)
                           + QStringLiteral("h.Data >= ? AND h.Data <= ? ORDER BY h.Data, h.NumRegisto"),
                       {j.inicioTexto, j.fimTexto}, empregado);
}

void CBS::ContaAcidentesTrabalho(const db::Recordset& emp)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(emp));
    const Janela j = janela();
    const QList<LinhaLida>& acidentes =
        linhasDoAno(QStringLiteral("SELECT Empregado, Local, Tipo, NumDiasBaixa FROM HistAcidentesServico "
                                   "WHERE DataOcorrencia >= ? AND DataOcorrencia <= ? ORDER BY DataOcorrencia, NumRegisto"),
                    {j.inicio, j.fim}, empregado);
    const QVariant semSexo = QString();
    for (const LinhaLida& l : acidentes) {
        const std::optional<qint16> local = l[0].toSmallInt();
        const std::optional<qint16> tipo = l[1].toSmallInt();
        if (!local || !tipo || (*local != 0 && *local != 1))
            continue;
        const ChavesAcidente& k = kAcidentes[*local];
        if (*tipo != 2)
            ContaItem(semSexo, QLatin1String(k.total), &emp);
        if (*tipo == 1 && !l[2].isNull()) {
            const qint64 dias = l[2].toLongLong();
            const int banda = dias <= 3 ? 0 : dias <= 30 ? 1 : 2;
            ContaItem(semSexo, QLatin1String(k.totalBaixa), &emp);
            ContaItem(semSexo, QLatin1String(k.bandas[banda][0]), &emp);
            somaMulheres(QLatin1String(k.bandas[banda][1]), CellValue(qint32(dias)));
            somaMulheres(QLatin1String(k.totalDias), CellValue(qint32(dias)));
        }
        if (*tipo == 2)
            ContaItem(semSexo, QLatin1String(k.fatal), &emp);
    }
}

void CBS::ContaIncapacidades(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    const QVariant semSexo = QString();
    for (const LinhaLida& l : linhasDaCopia(QStringLiteral("HistIncapacidades"), QStringLiteral("Tipo"), emp)) {
        const std::optional<qint16> tipo = l[0].toSmallInt();
        if (!tipo || *tipo > 2)
            continue;
        ContaItem(semSexo, QStringLiteral("3.1.4"), &emp);
        if (*tipo == 0 || *tipo == 2)
            ContaItem(semSexo, QStringLiteral("3.1.4.1"), &emp);
        else if (*tipo == 1)
            ContaItem(semSexo, QStringLiteral("3.1.4.2"), &emp);
    }
}

void CBS::ContaDoencasProfissionais(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    const QVariant semSexo = QString();
    for (const LinhaLida& l : linhasDaCopia(QStringLiteral("HistDoencas"),
                                            QStringLiteral("h.Doenca, d.Descricao AS DoencaDesc, d.CodOficial AS CodOficial"),
                                            emp)) {
        const QString doenca = l[0].toString();
        // Slots fill in the order the run meets the diseases; codes compare
        // as the join does.
        for (int r = 1; r <= 12; ++r) {
            const QString linha = QStringLiteral("3.2.%1-").arg(r);
            const auto codigo = campo(linha + QLatin1Char('0'), 1);
            if (!codigo)
                break;
            const QString guardado = codigo->Mulheres().toString();
            const bool igual = db::Dialect::sameText(guardado, doenca)
                               && !guardado.isEmpty();
            if (!igual) {
                if (!(codigo->Mulheres().isText() && guardado.isEmpty()))
                    continue;
                codigo->setMulheres(CellValue(doenca));
                if (const auto desc = campo(linha + QLatin1Char('1'), 1))
                    desc->setMulheres(CellValue(l[1].toString()));
                if (const auto oficial = campo(linha + QLatin1Char('2'), 1))
                    oficial->setMulheres(CellValue(l[2].toString()));
            }
            SomaValorColuna(semSexo, linha + QLatin1Char('3'), CellValue(qint32(1)), 1, &emp);
            break;
        }
    }
}

void CBS::ContaActividadesMedicina(const db::Recordset& emp)
{
    CopiasScope copias(*this);
    const QVariant semSexo = QString();
    for (const LinhaLida& l : linhasDaCopia(QStringLiteral("HistActividadesMedicina"), QStringLiteral("Tipo, Valor"), emp)) {
        bool ok = true;
        const Currency despesa = currencyOrZero(l[1], &ok);
        if (!ok)
            throw CBSError(QStringLiteral("Valor ilegível em HistActividadesMedicina"));
        somaMulheres(QStringLiteral("3.3.3"), CellValue(despesa));
        const std::optional<qint16> tipo = l[0].toSmallInt();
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

// The employee's training rows of the year: type, hours and record number.
const QList<CBS::LinhaLida>& CBS::formacaoDoAno(const db::Recordset& emp)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(emp));
    const Janela j = janela();
    return linhasDoAno(QStringLiteral("SELECT Empregado, TipoAccaoFormacao, NumHoras, NumRegisto FROM HistHabilitProf "
                                      "WHERE Data >= ? AND Data <= ? AND TipoAccaoFormacao IS NOT NULL"),
                       {j.inicio, j.fim}, empregado);
}

namespace {

bool doTipo(const db::Field& tipoAccao, qint16 tipo)
{
    bool ok = false;
    const qint64 t = tipoAccao.toLongLong(&ok);
    return ok && t == tipo;
}

}  // namespace

qint16 CBS::ContaFormacaoEmpregado(const db::Recordset& emp, qint16 tipo)
{
    qint64 conta = 0;
    for (const LinhaLida& l : formacaoDoAno(emp))
        if (doTipo(l[0], tipo) && !l[2].isNull())
            ++conta;
    return qint16(qMin<qint64>(conta, 32767));
}

Currency CBS::SomaHorasFormacao(const db::Recordset& emp, qint16 tipo)
{
    // Summed here, not in SQL: SQLite keeps amounts as REAL.
    Currency soma;
    for (const LinhaLida& l : formacaoDoAno(emp)) {
        if (!doTipo(l[0], tipo))
            continue;
        bool ok = true;
        soma += currencyOrZero(l[1], &ok);
        if (!ok)
            throw CBSError(QStringLiteral("NumHoras ilegível em HistHabilitProf"));
    }
    return soma;
}
