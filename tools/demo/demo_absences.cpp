#include "demo/demo_absences.h"

#include <QStringList>
#include <QVariantList>

namespace demo {

namespace {

struct AbsenceType {
    const char* code;
    const char* description;
    const char* unit;
    int paid;
    int justified;
    int mealSubsidy;  // reduces the meal subsidy
    int career;       // counts against career time
    int workingDays;  // TipoLancaDias: 1 calendar days, 2 working days
    const char* socialBalance;  // the social balance's absence type
};

const AbsenceType kTypes[] = {
    {"01", "Doença", "D", 0, 1, 1, 0, 1, "01"},
    {kUnjustifiedAbsence, "Falta injustificada", "D", 0, 0, 1, 1, 2, "07"},
    {"03", "Casamento", "D", 1, 1, 0, 0, 2, "04"},
    {"04", "Falecimento de familiar", "D", 1, 1, 0, 0, 1, "04"},
    {"05", "Consulta médica", "H", 1, 1, 0, 0, 2, "01"},
    {"06", "Assistência a filhos", "D", 0, 1, 1, 0, 2, "05"},
};

}  // namespace

bool writeAbsenceTypes(db::Connection& config, QString* error)
{
    for (const AbsenceType& t : kTypes) {
        bool found = false;
        config.scalar(QStringLiteral("SELECT 1 FROM Faltas WHERE Codigo = ?"), {QLatin1String(t.code)}, &found);
        if (config.lastError().isError()) {
            *error = config.lastError().text();
            return false;
        }
        if (found)
            continue;
        const QVariantList values{QLatin1String(t.code), QString::fromUtf8(t.description), QStringLiteral("A"), QLatin1String(t.unit),
                                  t.paid, t.justified, 1, t.mealSubsidy, 1, QStringLiteral("D"), 1, t.career,
                                  QStringLiteral("D"), QStringLiteral("S"), 0, t.workingDays, 0, 0, 0, 0,
                                  QLatin1String(t.socialBalance)};
        if (!config.execute(QStringLiteral("INSERT INTO Faltas (Codigo, Descricao, Tipo, Unidade, Pago, Justificada, "
                                           "DescontaDiasTrabalho, SubsRefeicao, SubsRefeicaoFormaDesconta, SubsRefeicaoTipoLimite, "
                                           "SubsRefeicaoTemLimite, Carreira, CarreiraUnidade, CarreiraSeguidasInterpoladas, "
                                           "CarreiraTemLimite, TipoLancaDias, ModoConfiguraTrataDescontos, MaxFaltasAno, "
                                           "MaxFaltasMes, MaxFaltasSeguidas, TipoFaltaBalancoSocial) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            values)) {
            *error = config.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace demo
