#include "socialbalance/private/configurabalancosocial.h"

#include <QStringList>

using C = ConfiguraBalancoSocial;

const QList<C::Coluna>& C::colunas()
{
    static const QList<Coluna> list = {
        {"categoria1", &C::Categoria1}, {"categoria2", &C::Categoria2}, {"categoria3", &C::Categoria3},
        {"categoria4", &C::Categoria4}, {"categoria5", &C::Categoria5}, {"categoria6", &C::Categoria6},
        {"categoria7", &C::Categoria7}, {"categoria8", &C::Categoria8},
        {"contratopermanente", &C::ContratoPermanente}, {"contratotermocerto", &C::ContratoTermoCerto},
        {"contratotermoincerto", &C::contratoTermoIncerto}, {"contratooutros", &C::ContratoOutros},
        {"situacaoQuadro", &C::situacaoQuadro},
        {"HorarioIrregular", &C::HorarioIrregular}, {"HorarioIsento", &C::HorarioIsento},
        {"HorarioNormalFixo", &C::HorarioNormalFixo}, {"HorarioNormalFlexivel", &C::HorarioNormalFlexivel},
        {"HorarioOutro", &C::HorarioOutro}, {"HorarioReduzido", &C::HorarioReduzido}, {"HorarioTurno", &C::HorarioTurno},
        {"Acum21", &C::Acum21}, {"Acum211", &C::Acum211}, {"Acum212", &C::Acum212}, {"Acum22", &C::Acum22},
        {"Acum23", &C::Acum23}, {"Acum25", &C::Acum25}, {"Acum26", &C::Acum26}, {"Acum27", &C::Acum27},
        {"Acum511", &C::Acum511}, {"Acum512", &C::Acum512}, {"Acum513", &C::Acum513},
        {"Acum521", &C::Acum521}, {"Acum522", &C::Acum522}, {"Acum523", &C::Acum523},
        {"Acum531", &C::Acum531}, {"Acum532", &C::Acum532}, {"Acum533", &C::Acum533}, {"Acum534", &C::Acum534},
        {"Acum541", &C::Acum541}, {"Acum542", &C::Acum542}, {"Acum543", &C::Acum543}, {"Acum544", &C::Acum544},
        {"Acum545", &C::Acum545}, {"Acum546", &C::Acum546}, {"Acum547", &C::Acum547}, {"Acum548", &C::Acum548},
        {"Acum549", &C::Acum549},
    };
    return list;
}

QList<QString> C::categorias() const
{
    return {Categoria1, Categoria2, Categoria3, Categoria4, Categoria5, Categoria6, Categoria7, Categoria8};
}

namespace {

QStringList columnNames()
{
    QStringList names{QStringLiteral("ConverteFaltas")};
    for (const C::Coluna& col : C::colunas())
        names << QLatin1String(col.nome);
    return names;
}

}  // namespace

bool C::Ler(db::Connection& c, bool* found, db::DbError* error)
{
    if (found)
        *found = false;
    db::Recordset rs = c.query(QStringLiteral("SELECT %1 FROM ConfiguraBalancoSocial ORDER BY NumRegisto LIMIT 1")
                                   .arg(columnNames().join(QStringLiteral(", "))));
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    if (rs.eof())
        return true;
    if (found)
        *found = true;
    const db::Field converte = rs.field(0);
    if (!converte.isNull())
        ConverteFaltas = converte.toSmallInt().value_or(0);
    int i = 1;
    for (const Coluna& col : colunas()) {
        const db::Field f = rs.field(i++);
        if (!f.isNull())
            this->*col.membro = f.toString();
    }
    return true;
}

bool C::Grava(db::Connection& c, db::DbError* error) const
{
    const auto fail = [&](const db::DbError& e) {
        if (error)
            *error = e;
        return false;
    };
    QVariantList values{int(ConverteFaltas)};
    // An empty field is stored as an empty text, never as Null.
    for (const Coluna& col : colunas())
        values << QVariant((this->*col.membro).isNull() ? QStringLiteral("") : this->*col.membro);
    const QStringList names = columnNames();

    db::Transaction tx(c, QStringLiteral("ConfiguraBalancoSocial"));
    if (!tx.active())
        return fail(c.lastError());
    QVariant first;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT NumRegisto FROM ConfiguraBalancoSocial ORDER BY NumRegisto LIMIT 1"));
        if (!rs.ok())
            return fail(rs.error());
        if (!rs.eof())
            first = rs.field(0).value();
    }
    const bool found = first.isValid();
    bool ok;
    if (!found) {
        QStringList marks(names.size(), QStringLiteral("?"));
        ok = c.execute(QStringLiteral("INSERT INTO ConfiguraBalancoSocial (%1) VALUES (%2)")
                           .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
    } else {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        values << first;
        ok = c.execute(QStringLiteral("UPDATE ConfiguraBalancoSocial SET %1 WHERE NumRegisto = ?")
                           .arg(sets.join(QStringLiteral(", "))),
                       values);
    }
    if (!ok || !tx.commit())
        return fail(c.lastError());
    return true;
}
