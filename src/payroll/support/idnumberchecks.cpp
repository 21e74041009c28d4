#include "payroll/support/idnumberchecks.h"

#include "common/text/text_pieces.h"

#include <algorithm>
#include <array>

namespace {

int digitAt(const QString& text, int position)
{
    if (position < 0 || position >= text.size())
        return 0;
    const QChar c = text.at(position);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

bool isDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// Whether a digit text lies between 10^17 and 10^21, both included.
bool withinNibRange(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    if (significant.size() < 18)
        return false;
    if (significant.size() < 22)
        return true;
    return significant.size() == 22 && significant == QString(QStringLiteral("1") + QString(21, u'0'));
}

}  // namespace

bool CheckNIF(const QString& nif)
{
    if (nif.size() != 9)
        return false;
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += digitAt(nif, i) * (9 - i);
    const int resto = soma % 11;
    const int esperado = resto < 2 ? 0 : 11 - resto;
    return digitAt(nif, 8) == esperado;
}

bool CheckNIB(const QString& nib)
{
    if (!isDigits(nib) || !withinNibRange(nib))
        return false;
    static const std::array<int, 9> bancos = {7, 10, 12, 18, 32, 33, 35, 36, 43};
    const int banco = nib.left(4).toInt();
    if (std::find(bancos.begin(), bancos.end(), banco) == bancos.end())
        return false;
    // 10^(21 - position) modulo 97.
    static const std::array<int, 19> pesos = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5,
                                              49, 34, 81, 76, 27, 90, 9,  30, 3};
    int soma = 0;
    for (int i = 0; i < 19; ++i)
        soma += digitAt(nib, i) * pesos[size_t(i)];
    const int esperado = 98 - soma % 97;
    return nib.mid(19, 2).toInt() == esperado;
}

qint16 CheckNISS(const QString& marcador, QString& niss)
{
    if (marcador.isEmpty() || niss.isEmpty())
        return 0;
    niss = textpieces::trimSpaces(niss);
    if (niss.size() != 11)
        return -1;
    static const std::array<int, 10> pesos = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += digitAt(niss, i) * pesos[size_t(i)];
    const int esperado = 9 - soma % 10;
    const QChar ultimo = niss.at(10);
    return ultimo >= u'0' && ultimo <= u'9' && ultimo.unicode() - u'0' == esperado ? 0 : -2;
}
