#include "payroll/formulas/formula_overrides.h"

#include "common/ediv.h"
#include "common/session/session_values.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A whole amount in the workstation's marks: an optional sign, digits with
// thousands marks anywhere among them, at most one decimal mark, and at least
// one digit. StrToCurr alone reads "12a" as 12.
bool isAmountText(const QString& text)
{
    const SessionValues& s = gSession();
    const QString mil = s.SepMilhares;
    const QString dec = s.SepDecimal.isEmpty() ? QStringLiteral(".") : s.SepDecimal;
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            digit = true;
        else if (dec.size() == 1 && c == dec.at(0) && !point)
            point = true;
        else if (!(mil.size() == 1 && c == mil.at(0) && !point))
            return false;
    }
    return digit;
}

bool readFlag(QChar c, bool* flag)
{
    if (!isDigit(c))
        return false;
    *flag = gEDiv().IntToBool(qint16(c.digitValue()));
    return true;
}

}  // namespace

const InputOverride* FormulaOverrides::item(int input) const
{
    for (const InputOverride& o : Itens)
        if (o.Input == input)
            return &o;
    return nullptr;
}

const FormulaOverrides* OverrideList::entrada(const QString& code) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const FormulaOverrides& e : Entradas)
        if (e.CodFormula == wanted)
            return &e;
    return nullptr;
}

std::optional<OverrideList> ParseFormulaOverrides(const QString& texto, QString* erro)
{
    auto fail = [erro](const QString& message) -> std::optional<OverrideList> {
        if (erro)
            *erro = message;
        return std::nullopt;
    };
    OverrideList out;
    const QStringList entries = texto.split(QLatin1Char(';'));
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return fail(QStringLiteral("A entrada \"%1\" da lista de campos não tem \":\" entre a fórmula e os "
                                       "campos.")
                            .arg(entry));
        FormulaOverrides f;
        f.CodFormula = entry.left(colon).trimmed();
        f.Texto = entry.mid(colon + 1).trimmed();
        if (f.CodFormula.isEmpty())
            return fail(QStringLiteral("A entrada \"%1\" da lista de campos não indica a fórmula.").arg(entry));
        if (!f.Texto.isEmpty()) {
            for (const QString& rawItem : f.Texto.split(QLatin1Char(','))) {
                const QString item = rawItem.trimmed();
                const QString where = QStringLiteral("O item \"%1\" da entrada \"%2\"").arg(item, entry);
                if (item.size() < 4)
                    return fail(where + QStringLiteral(" tem menos de quatro caracteres (campo, visível, "
                                                       "activo e valor ou X)."));
                if (!isDigit(item.at(0)) || item.at(0) == QLatin1Char('0'))
                    return fail(where + QStringLiteral(" não começa pelo número do campo (1 a 9)."));
                InputOverride o;
                o.Input = qint16(item.at(0).digitValue());
                if (!readFlag(item.at(1), &o.Visible) || !readFlag(item.at(2), &o.Enabled))
                    return fail(where + QStringLiteral(" não tem 0 ou 1 no segundo e terceiro caracteres."));
                const QString value = item.mid(3);
                if (value != QStringLiteral("X")) {
                    bool ok = false;
                    const Currency amount = isAmountText(value) ? gEDiv().StrToCurr(value, QString(), QString(), &ok)
                                                                : Currency();
                    if (!ok || !isAmountText(value))
                        return fail(where + QStringLiteral(": \"%1\" não é um valor.").arg(value));
                    o.Valor = amount;
                }
                f.Itens << o;
            }
        }
        out.Entradas << f;
    }
    return out;
}

QStringList ParseExcludedFormulas(const QString& texto)
{
    QStringList out;
    for (const QString& part : texto.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}
