#include "socialbalance/private/cbs.h"
#include "socialbalance/private/datatexto.h"

#include "common/ediv.h"

#include <algorithm>

namespace {

enum class Lado { Homens, Mulheres, Total, Nenhum };

Lado ladoDe(const QString& lado)
{
    const QString l = lado.toUpper();
    if (l == QLatin1String("H"))
        return Lado::Homens;
    if (l == QLatin1String("M"))
        return Lado::Mulheres;
    if (l == QLatin1String("T"))
        return Lado::Total;
    return Lado::Nenhum;
}

// A date column as "yyyy-MM-dd"; "" for Null or no date.
QString textoData(const db::Field& f)
{
    return textoIso(f.toDate());
}

}  // namespace

std::shared_ptr<CBSCampo> CBS::celulaConsultada(const QString& chave, qint16 coluna, bool* ok) const noexcept
{
    if (ok)
        *ok = true;
    try {
        return campo(chave, coluna);
    } catch (...) {
        if (ok)
            *ok = false;
        return nullptr;
    }
}

CellValue CBS::GetValor(const QString& chave, qint16 coluna, const QString& lado, bool* ok) const noexcept
{
    const auto c = celulaConsultada(chave, coluna, ok);
    if (!c)
        return CellValue();
    switch (ladoDe(lado)) {
    case Lado::Homens: return c->Homens();
    case Lado::Mulheres: return c->Mulheres();
    case Lado::Total: return c->Total();
    case Lado::Nenhum: break;
    }
    return CellValue();
}

CellValue CBS::GetLista(const QString& chave, qint16 coluna, const QString& lado, bool* ok) const noexcept
{
    const auto c = celulaConsultada(chave, coluna, ok);
    if (!c)
        return CellValue();
    switch (ladoDe(lado)) {
    case Lado::Homens: return CellValue(c->ListaHomens());
    case Lado::Mulheres: return CellValue(c->ListaMulheres());
    case Lado::Total: return CellValue(c->ListaHomens() + c->ListaMulheres());
    case Lado::Nenhum: break;
    }
    return CellValue();
}

Currency CBS::GetNivelEtarioMedio() const noexcept
{
    if (NumPessoasIdades == 0)
        return Currency();
    return Currency(double(SomaIdades) / double(NumPessoasIdades));
}

qint16 CBS::GetNumEmpregadosMeses(qint16 mes, bool* ok) const noexcept
{
    const bool dentro = mes >= 1 && mes <= NumEmpregadosMes.size();
    if (ok)
        *ok = dentro;
    return dentro ? NumEmpregadosMes.at(mes - 1) : qint16(0);
}

QString CBS::GetListaEmpregadosMeses(qint16 mes, bool* ok) const noexcept
{
    const bool dentro = mes >= 1 && mes <= ListaEmpregadosMes.size();
    if (ok)
        *ok = dentro;
    return dentro ? ListaEmpregadosMes.at(mes - 1) : QString();
}

qint16 CBS::CalculaIdade(const db::Recordset& emp) const noexcept
{
    try {
        if (!emp.hasField(QStringLiteral("datanasce")))
            return 0;
        const QDate nasceu = emp.field(QStringLiteral("datanasce")).toDate();
        if (!nasceu.isValid())
            return 0;
        // Counted here as EDiv's DateDiffAnos counts (a year at a time from
        // the birth date), without writing and reading back both dates for
        // every employee; dates of four-digit years read back as they are.
        const QDate fim = janela().fim;
        const bool anoDigitos = std::all_of(m_ano.cbegin(), m_ano.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (anoDigitos && nasceu.year() >= 1000 && fim.year() >= 1000) {
            qint64 anos = 0;
            QDate d = nasceu;
            for (QDate n = d.addYears(1); n.isValid() && n <= fim; n = d.addYears(1)) {
                ++anos;
                d = n;
            }
            return qint16(anos);
        }
        const QString nascimento = textoData(emp.field(QStringLiteral("datanasce")));
        bool ok = true;
        const Currency anos = gEDiv().DateDiffAnos(QString(), nascimento, m_ano + QStringLiteral("-12-31"), &ok);
        return ok ? qint16(anos.toDouble()) : qint16(0);
    } catch (...) {
        return 0;
    }
}

qint16 CBS::CalculaAntiguidade(const db::Recordset& emp) const
{
    if (!emp.hasField(QStringLiteral("AdmiEmpresa")))
        throw CBSError(QStringLiteral("Registo de empregado sem AdmiEmpresa"));
    const QDate admissao = emp.field(QStringLiteral("AdmiEmpresa")).toDate();
    if (!admissao.isValid())
        throw CBSError(QStringLiteral("Data de admissão vazia"));
    const qint64 dias = admissao.daysTo(janela().fim);
    const Currency anos = Currency(dias) / 365;
    // A started year counts whole.
    return qint16(gEDiv().ArredondaVal(anos, 0, 9).toDouble());
}

bool CBS::TemSaidaAno(const db::Recordset& emp, qint16 tipo)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(emp));
    const Janela j = janela();
    if (!m_saidasAno || m_saidasAno->first != j.fim) {
        QSet<QPair<QString, int>> saidas;
        db::Recordset rs = abre(empresa(),
                                QStringLiteral("SELECT Empregado, Tipo FROM HistSaidasPessoal WHERE Data >= ? AND Data <= ? "
                                               "AND Tipo IS NOT NULL AND NumRegisto IS NOT NULL"),
                                {j.inicio, j.fim});
        for (; !rs.eof(); rs.moveNext())
            saidas.insert({chaveEmpregado(rs.field(0).toString()), rs.field(1).toInt()});
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        m_saidasAno = std::make_pair(j.fim, std::move(saidas));
    }
    return m_saidasAno->second.contains({empregado, int(tipo)});
}

bool CBS::TemPromocaoAno(const db::Recordset& emp, const QString& tipo)
{
    const QString empregado = chaveEmpregado(codigoEmpregado(emp));
    if (!m_promocoesAno || m_promocoesAno->first != m_ano) {
        QSet<QPair<QString, QString>> promocoes;
        db::Recordset rs = abre(empresa(),
                                QStringLiteral("SELECT Empregado, Tipo FROM HistPromocoes WHERE ") + porCodigo(QStringLiteral("Ano"))
                                    + QStringLiteral(" AND Tipo IS NOT NULL AND NumRegisto IS NOT NULL"),
                                {m_ano});
        // Types compare as codes do.
        for (; !rs.eof(); rs.moveNext())
            promocoes.insert({chaveEmpregado(rs.field(0).toString()), chaveEmpregado(rs.field(1).toString())});
        if (!rs.ok())
            throw CBSDbError(rs.error().text());
        m_promocoesAno = std::make_pair(m_ano, std::move(promocoes));
    }
    return m_promocoesAno->second.contains({empregado, chaveEmpregado(tipo)});
}
