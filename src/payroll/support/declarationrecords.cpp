#include "payroll/support/declarationrecords.h"

#include "common/numbers/currency_db.h"
#include "payroll/support/stamped_rows.h"

bool InsertDecIRS(db::Connection& ligacao, const QString& ano, const QString& nifEmpresa, const QString& nifEmpregado,
                  const QString& empregado, const QString& tipoRend, const QString& categRendim,
                  const QString& localRend, qint32 trataDesconto, Currency incidencia, Currency valDesc,
                  Currency valIRC, db::DbError* error)
{
    static const QStringList columns = {
        QStringLiteral("Ano"),         QStringLiteral("NifEmpresa"), QStringLiteral("NifEmpregado"),
        QStringLiteral("Empregado"),   QStringLiteral("TipoRend"),   QStringLiteral("CategRendim"),
        QStringLiteral("LocalRend"),   QStringLiteral("TrataDesconto"), QStringLiteral("Incidencia"),
        QStringLiteral("ValDesc"),     QStringLiteral("ValIRC"),
    };
    return InsertStampedRow(ligacao, QStringLiteral("DecIRS"), columns,
                            {ano, nifEmpresa, nifEmpregado, empregado, tipoRend, categRendim, localRend, trataDesconto,
                             toVariant(incidencia), toVariant(valDesc), toVariant(valIRC)},
                            nullptr, error);
}

bool InsertModelo10(db::Connection& ligacao, const Modelo10Linha& l, db::DbError* error)
{
    static const QStringList columns = {
        QStringLiteral("Ano"),          QStringLiteral("NifEmpresa"),     QStringLiteral("DtEmissao"),
        QStringLiteral("DtAlteracao"),  QStringLiteral("Retencoes"),      QStringLiteral("Compensacoes"),
        QStringLiteral("NifRepLegal"),  QStringLiteral("NifToc"),         QStringLiteral("DecSubstituicao"),
        QStringLiteral("Q0603"),        QStringLiteral("DecAnuQ0601"),    QStringLiteral("DecAnuQ0602"),
        QStringLiteral("DecAnuQ0603"),  QStringLiteral("DecAnuQ0604"),    QStringLiteral("DecAnuQ0605"),
        QStringLiteral("PerVolumeNegocios"), QStringLiteral("CodActividade"), QStringLiteral("NifEmpregado"),
        QStringLiteral("Empregado"),    QStringLiteral("Nome"),           QStringLiteral("TipoRend"),
        QStringLiteral("CategRendim"),  QStringLiteral("LocalRend"),      QStringLiteral("TrataDesconto"),
        QStringLiteral("Incidencia"),   QStringLiteral("ValDesc"),        QStringLiteral("ValIRC"),
        QStringLiteral("ValDescontosObrigatorios"), QStringLiteral("ValSindicato"), QStringLiteral("ValRendAnosAnt"),
        QStringLiteral("NumeroAnos"),   QStringLiteral("ValSobretaxa"),
    };
    return InsertStampedRow(
        ligacao, QStringLiteral("Modelo10_2008"), columns,
        {l.Ano, l.NifEmpresa, l.DtEmissao, l.DtAlteracao, toVariant(l.Retencoes), toVariant(l.Compensacoes),
         l.NifRepLegal, l.NifToc, l.DecSubstituicao, l.Q0603, l.DecAnuQ0601, l.DecAnuQ0602, l.DecAnuQ0603,
         l.DecAnuQ0604, l.DecAnuQ0605, toVariant(l.PerVolumeNegocios), l.CodActividade, l.NifEmpregado, l.Empregado,
         l.Nome, l.TipoRend, l.CategRendim, l.LocalRend, l.TrataDesconto, toVariant(l.Incidencia),
         toVariant(l.ValDesc), toVariant(l.ValIRC), toVariant(l.ValDescontosObrigatorios), toVariant(l.ValSindicato),
         toVariant(l.ValRendAnosAnt), l.NumeroAnos, toVariant(l.ValSobretaxa)},
        nullptr, error);
}
