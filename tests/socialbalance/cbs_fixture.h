#pragma once

#include "common/ediv.h"
#include "session/session_fixture.h"
#include "socialbalance/private/cbs.h"

#include <QStringList>

namespace cbstest {

using sessiontest::exec;

inline QString sealed(const char* plain) { return gEDiv().OLD_BlowFishEncrypt(QString::fromUtf8(plain)); }

// Both scratch databases with a company record, the configuration of the
// eight qualification columns N1..N8 and the tax number read from Nipc.
class CbsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("INSERT INTO Empresa (Designacao, Morada, Localidade, CodPostal, Distrito, Concelho, "
                                     "Telefone, Fax, Email, Nif, Nipc, NatJuridica, ActividadePrincipal) VALUES "
                                     "('Empresa Exemplo', 'Rua A', 'Lisboa', '1000-001', '11', '06', '210000000', NULL, "
                                     "'geral@example.com', '500000000', '500000001', 'SA', 'Consultoria')"));
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, UsaNifNipc) VALUES ('2010', 'NIPC')"));
        ConfiguraBalancoSocial cfg;
        const QList<QString*> keys{&cfg.Categoria1, &cfg.Categoria2, &cfg.Categoria3, &cfg.Categoria4,
                                   &cfg.Categoria5, &cfg.Categoria6, &cfg.Categoria7, &cfg.Categoria8};
        for (int i = 0; i < 8; ++i)
            *keys[i] = QStringLiteral("N%1").arg(i + 1);
        db::DbError e;
        ASSERT_TRUE(cfg.Grava(company, &e)) << e.text().toStdString();
    }

    void employee(const QString& codigo, const QVariant& sexo = QStringLiteral("M"), const QVariant& nascimento = {},
                  const QVariant& admissao = {})
    {
        exec(company,
             QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Sexo, DataNasce, AdmiEmpresa) VALUES (?, ?, ?, ?, ?)"),
             {codigo, codigo, sexo, nascimento, admissao});
    }

    // The employee's row, positioned as a pass hands it over.
    db::Recordset row(const QString& codigo)
    {
        db::Recordset rs = company.query(QStringLiteral("SELECT Codigo, Sexo, DataNasce AS datanasce, AdmiEmpresa "
                                                        "FROM Empregados WHERE Codigo = ?"),
                                         {codigo});
        EXPECT_TRUE(rs.ok() && !rs.eof()) << codigo.toStdString();
        return rs;
    }

    // Runs a page whose pass is body, for the year.
    void runPass(const QString& ano, const std::function<void(CBS&)>& body, qint16 page = 7)
    {
        cbs.SetPasso(page, [body](CBS& c, const QString&) { body(c); });
        cbs.Processa(company, config, ano, page);
        ASSERT_TRUE(cbs.Processou());
    }

    double value(const char* key, const char* side = "M", qint16 column = 1)
    {
        return cbs.GetValor(QLatin1String(key), column, QLatin1String(side)).toDouble();
    }
    QString list(const char* key, const char* side = "M", qint16 column = 1)
    {
        return cbs.GetLista(QLatin1String(key), column, QLatin1String(side)).toString();
    }

    // Tables whose name begins with tmp_, on either engine.
    int tempTables(db::Connection& c)
    {
        const QString sql = c.engine() == db::Engine::SQLite
                                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name LIKE 'tmp\\_%' ESCAPE '\\'")
                                : QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() "
                                                 "AND relkind = 'r' AND relname LIKE 'tmp\\_%'");
        bool found = false;
        const QVariant v = c.scalar(sql, {}, &found);
        EXPECT_TRUE(found) << c.lastError().text().toStdString();
        return v.toInt();
    }

    CBS cbs;
};

}  // namespace cbstest
