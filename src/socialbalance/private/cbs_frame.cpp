#include "socialbalance/private/cbs.h"

#include "platform/db/dialect.h"

const std::array<CBS::Passo, 10>& CBS::passosBase()
{
    // The page passes come with the pages; until then a page only prepares.
    static const std::array<Passo, 10> passos{};
    return passos;
}

namespace {

// An absence line that the social balance counts: an absence movement of an
// absence code that has a social balance type.
const char* const kLinhaFalta =
    "SELECT m.NumRegisto FROM MovRec m INNER JOIN TovranaConfig.Faltas f ON f.Codigo = m.Faltas_Codigo "
    "WHERE m.Proveniencia IN (7, 10) AND m.IndiceMov = 1 AND COALESCE(TRIM(f.TipoFaltaBalancoSocial), '') <> '' AND ";

}  // namespace

bool CBS::AusenteInicioAno(const QString& empregado)
{
    const QString dia = m_ano + QStringLiteral("-01-02");
    return !abre(empresa(),
                 QLatin1String(kLinhaFalta) + porCodigo(QStringLiteral("m.Empregado"))
                     + QStringLiteral(" AND COALESCE(f.AfectaContagemBalSoc, 0) = 1 AND m.DataIni <= ? AND m.DataFim >= ? "
                                      "ORDER BY m.NumRegisto LIMIT 1"),
                 {empregado, dia, dia})
                .eof();
}

bool CBS::AusenteFimAno(const QString& empregado)
{
    const bool dezembro = !abre(empresa(),
                                QLatin1String(kLinhaFalta) + porCodigo(QStringLiteral("m.Empregado"))
                                    + QStringLiteral(" AND COALESCE(f.AfectaContagemBalSoc, 0) = 1 AND m.DataIni = ? "
                                                     "AND m.DataFim = ? ORDER BY m.NumRegisto LIMIT 1"),
                                {empregado, m_ano + QStringLiteral("-12-01"), m_ano + QStringLiteral("-12-31")})
                               .eof();
    if (!dezembro)
        return false;
    return !abre(empresa(),
                 QLatin1String(kLinhaFalta) + porCodigo(QStringLiteral("m.Empregado"))
                     + QStringLiteral(" AND m.DataFim = ? ORDER BY m.NumRegisto LIMIT 1"),
                 {empregado, m_ano + QStringLiteral("-11-30")})
                .eof();
}
