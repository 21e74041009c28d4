#include "payroll/support/importmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/support/company_procedures.h"
#include "payroll/support/movementnumbers.h"
#include "payroll/support/proveniencia.h"
#include "payroll/support/tempmovrec.h"
#include "platform/db/dialect.h"

#include <QHash>

namespace {

using db::DbError;

// The rows of one copy table, read whole before anything is written: one
// connection may be both the source and the destination.
struct Linhas {
    QStringList colunas;
    QList<QVariantList> valores;
};

bool le(db::Connection& c, const QString& sql, Linhas* out, DbError* e)
{
    db::Recordset rs = c.query(sql);
    if (!rs.ok())
        return db::fail(e, rs.error());
    for (int i = 0; i < rs.fieldCount(); ++i)
        out->colunas << rs.fieldName(i);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList v;
        for (int i = 0; i < rs.fieldCount(); ++i)
            v << rs.field(i).value();
        out->valores << v;
    }
    return rs.ok() || db::fail(e, rs.error());
}

int coluna(const QStringList& colunas, const char* nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An INSERT of every column but NumRegisto, which the database assigns.
struct Escrita {
    QList<int> origem;
    db::Statement st;

    bool prepara(db::Connection& c, const QString& tabela, const QStringList& colunas, DbError* e)
    {
        QStringList nomes, marcas;
        for (int i = 0; i < colunas.size(); ++i) {
            if (colunas[i].trimmed().compare(QLatin1String("NumRegisto"), Qt::CaseInsensitive) == 0)
                continue;
            if (!db::Dialect::isValidIdentifier(colunas[i].trimmed()))
                return db::fail(e, DbError::other(207, QStringLiteral("Coluna inválida: ") + colunas[i]));
            nomes << colunas[i].trimmed();
            marcas << QStringLiteral("?");
            origem << i;
        }
        st = c.prepare(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                       + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return st.isValid() || db::fail(e, st.error());
    }

    bool escreve(const QVariantList& linha, DbError* e)
    {
        QVariantList v;
        for (const int i : origem)
            v << linha[i];
        return st.exec(v) || db::fail(e, st.error());
    }
};

bool importa(db::Connection& origem, db::Connection& destino, const QString& empregadoOrigem,
             const QString& empregadoDestino, const std::optional<QList<qint32>>& proveniencias, DbError* e)
{
    TempMovRecFilter filtro;
    filtro.Empregados = QStringList{empregadoOrigem};
    filtro.Proveniencias = proveniencias;
    QString erro;
    if (!CreateTempMovRec(origem, filtro, &erro))
        return db::fail(e, DbError::other(db::kOpenFailedNumber, erro));
    const MovementTables tmp = MovementTables::temporary();
    Linhas movimentos, descontos;
    const bool lidas =
        le(origem, QStringLiteral("SELECT * FROM ") + tmp.movRec + QStringLiteral(" ORDER BY NumeroMov, IndiceMov, NumRegisto"),
           &movimentos, e)
        && le(origem, QStringLiteral("SELECT * FROM ") + tmp.descontos + QStringLiteral(" ORDER BY NumeroMov, NumRegisto"),
              &descontos, e);
    DropTempMovRec(origem);
    if (!lidas)
        return false;
    if (movimentos.valores.isEmpty())
        return true;
    const int cNumero = coluna(movimentos.colunas, "NumeroMov");
    const int cIndice = coluna(movimentos.colunas, "IndiceMov");
    const int cChave = coluna(movimentos.colunas, "ChaveMov");
    const int cEmpregado = coluna(movimentos.colunas, "Empregado");
    const int cNumeroDesc = coluna(descontos.colunas, "NumeroMov");
    if (cNumero < 0 || cIndice < 0 || cChave < 0 || cEmpregado < 0 || cNumeroDesc < 0)
        return db::fail(e, DbError::other(207, QStringLiteral("As cópias dos movimentos não têm as colunas de numeração.")));
    QHash<qint64, QList<int>> linhasDoMovimento;
    for (int i = 0; i < descontos.valores.size(); ++i)
        linhasDoMovimento[descontos.valores[i][cNumeroDesc].toLongLong()] << i;

    MovementNumberLock lock(destino);
    if (!lock.taken())
        return db::fail(e, lock.error());
    Escrita mov, desc;
    if (!mov.prepara(destino, QStringLiteral("MovRec"), movimentos.colunas, e)
        || !desc.prepara(destino, QStringLiteral("MovRec_Descontos"), descontos.colunas, e))
        return false;
    for (int i = 0; i < movimentos.valores.size();) {
        const qint64 antigo = movimentos.valores[i][cNumero].toLongLong();
        const std::optional<qint32> novo = GetNextNumeroMov(destino, e);
        if (!novo)
            return false;
        qint32 indice = 0;
        for (; i < movimentos.valores.size() && movimentos.valores[i][cNumero].toLongLong() == antigo; ++i) {
            QVariantList linha = movimentos.valores[i];
            ++indice;
            linha[cEmpregado] = empregadoDestino;
            linha[cNumero] = *novo;
            linha[cIndice] = indice;
            linha[cChave] = gEDiv().Zerar(QString::number(*novo), qint16(10))
                            + gEDiv().Zerar(QString::number(indice), qint16(10));
            if (!mov.escreve(linha, e))
                return false;
        }
        for (const int d : linhasDoMovimento.value(antigo)) {
            QVariantList linha = descontos.valores[d];
            linha[cNumeroDesc] = *novo;
            if (!desc.escreve(linha, e))
                return false;
        }
    }
    return lock.commit() || db::fail(e, lock.error());
}

}  // namespace

QList<qint32> ProvenienciasDoGrupo(GrupoMovimentos grupo)
{
    switch (grupo) {
    case GrupoMovimentos::Ferias:
        return {proveniencia::Ferias};
    case GrupoMovimentos::Faltas:
        return {proveniencia::FaltasMovimento, proveniencia::FaltasRecolha};
    case GrupoMovimentos::Movimentos:
        break;
    }
    QList<qint32> outras;
    for (qint32 p = 0; p <= 19; ++p)
        if (p != proveniencia::Ferias && p != proveniencia::FaltasMovimento && p != proveniencia::FaltasRecolha)
            outras << p;
    return outras;
}

std::optional<qint32> GetNextNumeroMov(db::Connection& company, DbError* error)
{
    const QVariant v = company.scalar(QStringLiteral("SELECT COALESCE(MAX(NumeroMov), 0) + 1 FROM MovRec"));
    if (company.lastError()) {
        db::fail(error, company.lastError());
        return std::nullopt;
    }
    const qint64 n = v.toLongLong();
    if (n > std::numeric_limits<qint32>::max()) {
        db::fail(error, DbError::other(6, QStringLiteral("Os números de movimento esgotaram-se.")));
        return std::nullopt;
    }
    return qint32(n);
}

bool ImportMovRecTemp(db::Connection& origem, const QString& empregadoOrigem, const QString& empregadoDestino,
                      const std::optional<QList<qint32>>& proveniencias, qint32& errNumber, QString& errDescription,
                      db::Connection* destino)
{
    SessionValues& s = gSession();
    s.LastErrNumber = 0;
    s.LastErrDescription.clear();
    errNumber = 0;
    errDescription.clear();
    DbError e;
    if (importa(origem, destino ? *destino : origem, empregadoOrigem, empregadoDestino, proveniencias, &e))
        return true;
    errNumber = e.number;
    errDescription = e.description;
    s.LastErrNumber = e.number;
    s.LastErrDescription = e.description;
    return false;
}
