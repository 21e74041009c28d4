#include "socialbalance/private/cbs.h"
#include "socialbalance/private/datatexto.h"

#include "common/numbers/currency_db.h"
#include "common/userprompt.h"
#include "payroll/support/direitoferias.h"
#include "payroll/support/feriasbase.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/text_helpers.h"
#include "session/shared/working_days.h"

namespace {

// A date column as "yyyy-MM-dd"; Null or no date as the given stand-in.
QString dataOu(const db::Field& f, const char* vazia)
{
    const QDate d = f.toDate();
    return d.isValid() ? textoIso(d) : QLatin1String(vazia);
}

std::optional<Currency> direitoFeriasCalculado(db::Connection& connEmpresa, const QString& empregado, const QString& ano,
                                               QString* erro)
{
    Currency dias;
    QList<LinhaDireitoFerias> linhas;
    QList<LinhaDireitoFerias> bonus;
    db::DbError e;
    if (!CalcDireitoFerias(connEmpresa, empregado, ano, dias, linhas, bonus, false, &e)) {
        *erro = e.text();
        return std::nullopt;
    }
    return dias;
}

}  // namespace

Currency CBS::GetPotencialMaximoAnual(bool* ok) noexcept
{
    if (ok)
        *ok = false;
    try {
        if (!m_connConfig || !m_connConfig->isOpen()) {
            m_connConfigPropria = std::make_unique<db::Connection>();
            if (!OpenConfigConnection(*m_connConfigPropria)) {
                UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
                return Currency();
            }
            m_connConfig = m_connConfigPropria.get();
        }
        db::Connection& c = empresa();
        janela();  // a year that is no year stops here

        // Holidays once for every place; rest days and place per employee.
        CalendarioFeriados todos;
        db::DbError e;
        if (!todos.loadAll(*m_connConfig, &e))
            throw CBSDbError(e.text());
        QHash<QString, CalendarioFeriados> porLocal;

        struct Empregado {
            QString codigo;
            QString admissao;
            QString saida;
            Currency horasDia;
        };
        QList<Empregado> empregados;
        {
            db::Recordset rs = abre(c, QStringLiteral("SELECT e.Codigo, e.AdmiEmpresa, e.SaidaEmpresa, "
                                                      "COALESCE(e.NumHorasDia, 0) AS NumHorasDia FROM Empregados e "
                                                      "WHERE COALESCE(e.NaoSaiBalSocPriv, 0) = 0 AND EXISTS "
                                                      "(SELECT 1 FROM MovRec m WHERE m.Empregado = e.Codigo AND m.Ano = ?) "
                                                      "ORDER BY e.Codigo, e.NumRegisto"),
                                    {m_ano});
            for (; !rs.eof(); rs.moveNext()) {
                bool lido = true;
                const Currency horas = currencyOrZero(rs.field(3), &lido);
                if (!lido)
                    throw CBSError(QStringLiteral("NumHorasDia ilegível"));
                empregados.append({rs.field(0).toString(), dataOu(rs.field(1), "1900-01-01"),
                                   dataOu(rs.field(2), "9999-99-99"), horas});
            }
            if (!rs.ok())
                throw CBSDbError(rs.error().text());
        }

        const DireitoFerias direito = m_direitoFerias ? m_direitoFerias : DireitoFerias(direitoFeriasCalculado);
        // The holiday settings do not change during the run: read once.
        const LeiturasFeriasEmLote definicoesFerias;
        // Most employees share rest days, place and whole months: each such
        // count is made once.
        QHash<QString, qint32> contagens;
        Currency total;
        QHash<QString, BaseDiasUteis> bases;
        if (!LerBasesDiasUteis(c, &bases, &e))
            throw CBSDbError(e.text());
        // The year's months, the same for every employee.
        std::array<std::pair<QString, QString>, 12> mesesAno;
        for (int m = 1; m <= 12; ++m) {
            auto& [primeiro, ultimo] = mesesAno[std::size_t(m - 1)];
            if (!GetDataIniFimMes(m_ano, QString::number(m), primeiro, ultimo))
                throw CBSDbError(QStringLiteral("O ano e o mês não formam um mês: %1/%2").arg(m_ano).arg(m));
        }
        // The whole months of each place and rest days, counted once.
        QHash<QString, std::array<std::optional<qint32>, 12>> mesesInteiros;
        for (const Empregado& emp : empregados) {
            const BaseDiasUteis base = bases.value(chaveEmpregado(emp.codigo));
            const QString chaveLocal = base.distrito + QLatin1Char('\n') + base.concelho;
            QString chaveDescanso;
            std::array<std::optional<qint32>, 12>* inteiros = nullptr;
            if (base.temLocal()) {
                if (!porLocal.contains(chaveLocal))
                    porLocal.insert(chaveLocal, todos.forPlace(base.distrito, base.concelho));
                for (bool descanso : base.descanso.dia)
                    chaveDescanso += descanso ? QLatin1Char('1') : QLatin1Char('0');
                inteiros = &mesesInteiros[chaveLocal + QLatin1Char('\n') + chaveDescanso];
            }

            Currency horas;
            for (std::size_t m = 0; m < mesesAno.size(); ++m) {
                const auto& [primeiro, ultimo] = mesesAno[m];
                const QString& de = qMax(emp.admissao, primeiro);
                const QString& ate = qMin(emp.saida, ultimo);
                if (de > ate)
                    continue;
                // Without a place the day count gives 0, as it does everywhere.
                qint32 dias = 0;
                if (inteiros) {
                    const bool inteiro = de == primeiro && ate == ultimo;
                    std::optional<qint32>* feito = inteiro ? &(*inteiros)[m] : nullptr;
                    if (feito && *feito) {
                        dias = **feito;
                    } else {
                        const QString chave = chaveLocal + QLatin1Char('\n') + de + QLatin1Char('\n') + ate
                                              + QLatin1Char('\n') + chaveDescanso;
                        const auto feita = contagens.constFind(chave);
                        if (feita != contagens.cend()) {
                            dias = *feita;
                        } else {
                            dias = ContaDiasUteis(base.descanso, porLocal.value(chaveLocal), ReadDataDiaUtil(de),
                                                  ReadDataDiaUtil(ate));
                            contagens.insert(chave, dias);
                        }
                        if (feito)
                            *feito = dias;
                    }
                }
                horas += emp.horasDia * dias;
            }
            QString porque;
            const std::optional<Currency> ferias = direito(c, emp.codigo, m_ano, &porque);
            if (!ferias)
                throw CBSDbError(QStringLiteral("Direito a férias de %1 não calculado: %2").arg(emp.codigo, porque));
            total += horas - *ferias * emp.horasDia;
        }
        if (ok)
            *ok = true;
        return total;
    } catch (const CBSError& e) {
        registaErro(QStringLiteral("GetPotencialMaximoAnual"), e.text());
    } catch (const std::exception& e) {
        registaErro(QStringLiteral("GetPotencialMaximoAnual"), QString::fromStdString(e.what()));
    } catch (...) {
        registaErro(QStringLiteral("GetPotencialMaximoAnual"), QStringLiteral("falha inesperada"));
    }
    return Currency();
}
