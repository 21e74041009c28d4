#include "payroll/engine/motorpenhora.h"

#include "common/session/session_values.h"
#include "payroll/engine/cmovrec.h"
#include "payroll/engine/worktables.h"

namespace {

// The session keeps the receipt origins as a condition; the engine takes them as codes.
QList<qint32> OrigensRecibos()
{
    QList<qint32> origens;
    for (const db::Filter::Term& t : gSession().gstrWhereProvenienciaRecibos.terms())
        if (t.op == db::Filter::Op::Equal)
            origens << t.value.toInt();
    return origens;
}

class MotorPenhoraCMovRec final : public MotorPenhora {
public:
    MotorPenhoraCMovRec(db::Connection& company, db::Connection& config) : m_company(company), m_config(config) {}

    Resposta ProcessaMes(const MesPenhora& mes, QList<LinhaDescontoPenhora>* linhas, db::DbError* error) override
    {
        if (linhas)
            linhas->clear();
        WorkTables::NestedRun aparte;
        CMovRec motor(aparte.tables());
        motor.SetConnections(m_company, m_config);
        Currency salMinSTIRS;
        const bool calculado = motor.ProcessaEmpregadinho(
            mes.Empregado, 0, mes.DataIni, mes.DataFim, 0, QString(), OrigensRecibos(), db::Filter(), QString(),
            false, QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"), -1, QString(), false,
            mes.ResultadosGravados, QString(), mes.CarregaGravados, true, true, false, salMinSTIRS);
        if (!calculado) {
            if (motor.UltimoErro().isEmpty())
                return Resposta::NaoCalculado;
            if (error)
                *error = db::DbError::other(-1, motor.UltimoErro());
            return Resposta::Falhou;
        }
        const WorkTable<LinhaDescontoFixo>& tabela = aparte.tables()->gmvDescontosFixos;
        if (linhas && !tabela.isBlank())
            for (const LinhaDescontoFixo& l : tabela)
                linhas->append(LinhaDescontoPenhora{l.Desconto, l.Valor, l.NumeroMov});
        return Resposta::Calculado;
    }

private:
    db::Connection& m_company;
    db::Connection& m_config;
};

}  // namespace

std::unique_ptr<MotorPenhora> CriaMotorPenhora(db::Connection& company, db::Connection& config)
{
    return std::make_unique<MotorPenhoraCMovRec>(company, config);
}
