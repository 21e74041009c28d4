#include "payroll/support/histmodelos.h"

#include "common/numbers/currency_db.h"
#include "common/userprompt.h"
#include "payroll/support/stamped_rows.h"
#include "platform/db/connection.h"
#include "session/shared/text_helpers.h"

qint32 SaveHistModelo(db::Connection& ligacao, const HistModelo& m, qint32 numRegisto)
{
    static const QStringList columns = [] {
        QStringList l = {QStringLiteral("Modelo"),          QStringLiteral("Ano"),
                         QStringLiteral("MesIni"),          QStringLiteral("MesFim"),
                         QStringLiteral("Mnemonica"),       QStringLiteral("DescEmpresa"),
                         QStringLiteral("MoradaEmpresa"),   QStringLiteral("LocalidadeEmpresa"),
                         QStringLiteral("CodPostalEmpresa"), QStringLiteral("TelefoneEmpresa"),
                         QStringLiteral("NifEmpresa")};
        for (int i = 1; i <= 12; ++i)
            l << QStringLiteral("Valor") + QString::number(i);
        l << QStringLiteral("Regiao") << QStringLiteral("ResidentesPortugal") << QStringLiteral("DataEmissao")
          << QStringLiteral("DataLimitePagamento") << QStringLiteral("Exercicio");
        return l;
    }();
    QVariantList values{m.Modelo,        m.Ano,           m.MesIni,           m.MesFim,
                        m.Mnemonica,     m.DescEmpresa,   m.MoradaEmpresa,    m.LocalidadeEmpresa,
                        m.CodPostalEmpresa, m.TelefoneEmpresa, m.NifEmpresa};
    for (Currency valor : m.Valor) {
        bool ok = false;
        const Currency convertido = ConvertValorCambio(valor, m.Moeda, QStringLiteral("+"), QString(), QString(),
                                                       QString(), &ok);
        if (!ok)
            return 0;
        values << toVariant(convertido);
    }
    values << m.Regiao << m.ResidentesPortugal << m.DataEmissao << m.DataLimitePagamento << m.Exercicio;

    db::DbError error;
    if (numRegisto != 0) {
        bool found = false;
        if (UpdateStampedRow(ligacao, QStringLiteral("HistModelos"), columns, values, numRegisto, &found, &error)
            && found)
            return numRegisto;
    }
    qint64 novo = 0;
    if (!error && InsertStampedRow(ligacao, QStringLiteral("HistModelos"), columns, values, &novo, &error))
        return qint32(novo);
    UserPrompt::current().message(error.text(), QString(), UserPrompt::Icon::Critical);
    return 0;
}

QString MapasOutrosRendFilter::sql(QVariantList* params) const
{
    *params << m_posicao << m_posicao;
    return QStringLiteral(" AND (SUBSTR(COALESCE(Empregados.MapasOutrosRend, ''), ?, 1) = '1' "
                          "OR SUBSTR(COALESCE(Empregados.MapasOutrosRend, ''), ?, 1) = '')");
}

MapasOutrosRendFilter BuildWhereMapasOutrosRend(qint32 mapa) { return MapasOutrosRendFilter(mapa); }
