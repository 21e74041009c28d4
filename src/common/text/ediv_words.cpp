#include "common/ediv.h"

#include "common/session/session_values.h"
#include "common/text/text_pieces.h"

#include <stdexcept>

namespace {

const char* const kUnits[10] = {"", "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char* const kTens[10] = {"", "Dez", "Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta",
                               "Oitenta", "Noventa"};
const char* const kTeens[10] = {"Dez", "Onze", "Doze", "Treze", "Catorze", "Quinze", "Dezasseis", "Dezassete",
                                "Dezoito", "Dezanove"};
const char* const kHundreds[10] = {"", "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos",
                                   "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

const char* const kMonths[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                 "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kMonthsShort[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                      "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
const char* const kDays[7] = {"Domingo", "Segunda Feira", "Terça Feira", "Quarta Feira",
                              "Quinta Feira", "Sexta Feira", "Sábado"};
const char* const kDaysShort[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

QString word(const char* utf8) { return QString::fromUtf8(utf8); }

bool allBlank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

QString EDiv::Extenso(const QVariant& Var0, const QString& Cambio, const QString& Sexo,
                      const QString& strUnidadeSing, const QString& strUnidadePlur,
                      const QString& strSubMultiploSing, const QString& strSubMultiploPlur)
{
    // Names.
    QString unitSing = strUnidadeSing.trimmed();
    QString unitPlur = strUnidadePlur.trimmed();
    QString subSing = strSubMultiploSing.trimmed();
    QString subPlur = strSubMultiploPlur.trimmed();
    const QString code = Cambio.isEmpty() ? gSession().CambNac : Cambio;
    if (unitSing.isEmpty() || unitPlur.isEmpty() || subSing.isEmpty() || subPlur.isEmpty()) {
        for (const auto& u : gSession().TabelaUnidades) {
            if (u.Codigo != code)
                continue;
            if (unitSing.isEmpty())
                unitSing = u.UnidadeSingular;
            if (unitPlur.isEmpty())
                unitPlur = u.UnidadePlural;
            if (subSing.isEmpty())
                subSing = u.SubMultiploSingular;
            if (subPlur.isEmpty())
                subPlur = u.SubMultiploPlural;
            break;
        }
    }
    unitSing.prepend(u' ');
    unitPlur.prepend(u' ');
    subSing.prepend(u' ');
    subPlur.prepend(u' ');
    const QString zeroText = QStringLiteral("Zero") + unitPlur;

    // The amount; Empty counts as 0.
    Currency amount;
    if (Var0.isValid()) {
        const auto a = textpieces::amountFromVariant(Var0);
        if (!a)
            return QString();
        amount = *a;
    }
    // The twelve-character layout holds neither a sign nor a tenth digit.
    if (amount.raw() < 0)
        return QString();
    const QString plain = textpieces::plainTwoDecimals(amount);
    if (plain.size() > 12)
        return QString();
    const QString s = plain.rightJustified(12, u' ');

    const bool masculine = Sexo == QStringLiteral("M");
    auto unitWord = [masculine](int d) {
        if (d == 1)
            return masculine ? QStringLiteral("Um") : QStringLiteral("Uma");
        if (d == 2)
            return masculine ? QStringLiteral("Dois") : QStringLiteral("Duas");
        return word(kUnits[d]);
    };
    auto at = [&s](int position) { return s.at(position - 1); };  // 1-based
    auto digitAt = [&at](int position) { return at(position).unicode() - '0'; };
    const QString cents = s.mid(10, 2);
    const QString integerPart = s.left(9);
    const qint64 integerValue = integerPart.trimmed().toLongLong();

    auto joiningPiece = [&](int position) -> QString {
        switch (position) {
        case 3: return QStringLiteral(" Milhões ");
        case 6:
            if (s.mid(3, 6) == QStringLiteral("000000"))
                return QStringLiteral("De");
            if (s.mid(3, 3) != QStringLiteral("000"))
                return QStringLiteral(" Mil ");
            return QString();
        case 9: return QString();
        case 12: return cents == QStringLiteral("01") ? subSing : subPlur;
        default: return QStringLiteral(" e ");
        }
    };

    QString out;
    for (int i = 1; i <= 12; ++i) {
        const QChar c = at(i);
        if (c == u' ')
            continue;
        if (i == 10) {
            if (integerValue == 1)
                out += unitSing;
            else if (integerValue > 1)
                out += unitPlur;
            else if (amount.raw() == 0)
                out += zeroText;
            if (cents != QStringLiteral("00") && amount > Currency(1))
                out += QStringLiteral(" e ");
            continue;
        }
        const int d = digitAt(i);
        bool silent = false;
        int joinAt = i;
        switch (i) {
        case 1:
        case 4:
        case 7: {
            const bool restZero = s.mid(i, 2) == QStringLiteral("00");
            if (d == 1) {
                if (!restZero) {
                    out += word(kHundreds[1]);
                } else {
                    silent = true;
                    out += (i == 7 && !allBlank(s.left(6))) ? QStringLiteral("e Cem") : QStringLiteral("Cem");
                }
            } else if (d == 0) {
                silent = true;
            } else {
                out += word(kHundreds[d]);
                silent = restZero;
            }
            break;
        }
        case 2:
        case 5:
        case 8:
        case 11: {
            const QChar next = at(i + 1);
            if (d == 1) {
                out += word(kTeens[next.unicode() - '0']);
                joinAt = i + 1;
                ++i;  // the units were said with the tens
            } else if (d == 0) {
                silent = true;
            } else {
                out += word(kTens[d]);
                silent = next == u'0';
            }
            break;
        }
        default: {  // units: 3, 6, 9, 12
            if (d == 1 && i == 3 && allBlank(s.left(2))) {
                out += QStringLiteral("Um Milhão ");
                silent = true;
            } else if (d == 1 && i == 6 && (allBlank(s.left(5)) || s.mid(3, 3) == QStringLiteral("001"))) {
                out += QStringLiteral("Mil ");
                silent = true;
            } else if (d >= 1) {
                out += unitWord(d);
            } else if (i == 12 && cents == QStringLiteral("00")) {
                silent = true;
            }
            break;
        }
        }
        if (!silent)
            out += joiningPiece(joinAt);
    }
    return out;
}

QString EDiv::DataExtenso(const QString& DataAMD, bool* ok)
{
    if (ok)
        *ok = true;
    if (DataAMD.trimmed().size() != 10)
        return QString();
    bool numeric = false;
    const int month = DataAMD.mid(5, 2).trimmed().toInt(&numeric);
    if (!numeric) {
        if (ok)
            *ok = false;
        return QString();
    }
    return DataAMD.right(2) + QStringLiteral(" de ") + Meses(qint16(month), true) + QStringLiteral(" de ")
           + DataAMD.left(4);
}

QString EDiv::Meses(qint16 Index, bool Completo)
{
    if (Index < 1 || Index > 12)
        return QString::number(Index) + QStringLiteral(" - Não Definido");
    return word(Completo ? kMonths[Index - 1] : kMonthsShort[Index - 1]);
}

QString EDiv::MesesStr(qint16 Mes)
{
    if (Mes < 1 || Mes > 12)
        throw std::out_of_range("MesesStr: month outside 1 to 12");
    return word(kMonths[Mes - 1]);
}

QString EDiv::Dias(qint16 Index, bool Completo)
{
    if (Index < 1 || Index > 7)
        return QString::number(Index) + QStringLiteral(" - Não Defenido");
    return word(Completo ? kDays[Index - 1] : kDaysShort[Index - 1]);
}
