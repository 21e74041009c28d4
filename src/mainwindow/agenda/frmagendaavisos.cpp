#include "mainwindow/agenda/frmagendaavisos.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "common/db/connections.h"

namespace {

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

int typeOf(const QVariant& tipo)
{
    if (tipo.isNull() || !tipo.isValid())
        return -1;
    bool ok = false;
    const int t = db::Field(tipo, true).toInt(&ok);
    return ok ? t : -1;
}

bool updateSituation(db::Connection& c, const QString& table, qint64 numRegisto, int situacao)
{
    if (!c.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Situacao = ? WHERE NumRegisto = ?"),
                   {situacao, numRegisto})) {
        UserPrompt::current().message(c.lastError().text(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    return true;
}

}  // namespace

QString HistoryButtonCaption(const QVariant& tipoAgenda, bool* enabled)
{
    *enabled = true;
    switch (typeOf(tipoAgenda)) {
    case 1: return QStringLiteral("&Histórico de Hablitações Literárias");
    case 2: return QStringLiteral("&Histórico de Promoções / Progressões");
    case 3: return QStringLiteral("&Histórico de Situações na Instituição");
    case 4: return QStringLiteral("&Histórico de Situações p/ C.G.A.");
    case 6: return QStringLiteral("&Id. Empregado na Instituição");
    case 7: return QStringLiteral("&Histórico de Diuturnidades");
    default:
        *enabled = false;
        return QStringLiteral("Chamar Histórico");
    }
}

bool SetAgendaSituation(qint64 numRegisto, int situacao)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        showConnectionError();
        return false;
    }
    return updateSituation(c, QStringLiteral("Agenda"), numRegisto, situacao);
}

bool SetReminderSituation(qint64 numRegisto, int situacao)
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        showConnectionError();
        return false;
    }
    return updateSituation(c, QStringLiteral("Lembrete"), numRegisto, situacao);
}

void CallAgendaHistory(bool hasItems, const QVariant& tipoAgenda, const QString& empregado)
{
    const SessionValues& s = gSession();
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showConnectionError();
            return;
        }
        const bool allowed = gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, QString(),
                                                    QStringLiteral("frmAgendaAvisos"),
                                                    QStringLiteral("cmdCallHistorico"));
        config.close();
        if (!allowed) {
            UserPrompt::current().message(QStringLiteral("Acesso Negado"), QString(), UserPrompt::Icon::Critical);
            return;
        }
    }
    if (!hasItems || typeOf(tipoAgenda) != 6)
        return;
    db::Connection company;
    if (!OpenEmpresaConnection(company)) {
        showConnectionError();
        return;
    }
    const QVariant tipo = gEDiv().GetFieldValue(company,
                                                QStringLiteral("SELECT TipoRendimento FROM Empregados WHERE Codigo = ? "
                                                               "ORDER BY NumRegisto"),
                                                QStringLiteral("TipoRendimento"), {empregado});
    company.close();
    if (db::Field(tipo, true).toString().trimmed() != QStringLiteral("1"))
        UserPrompt::current().message(QStringLiteral("A Opção de Actualização de Fim de Contrato Só Está Disponível para "
                                                     "Empregados com Tipo de Rendimento 'Trabalho Dependente'."),
                                      QStringLiteral("Informação:"), UserPrompt::Icon::Information);
}
