#include "printing/cprinter.h"

#include "common/ediv.h"
#include "common/numbers/amount_text.h"
#include "common/session/session_values.h"

#include <cmath>

namespace printing {

namespace {

QString withoutSeparators(QString text)
{
    const QString thousands = gSession().SepMilhares;
    const QString decimal = gSession().SepDecimal;
    if (!thousands.isEmpty())
        text.remove(thousands);
    if (!decimal.isEmpty())
        text.remove(decimal);
    return text;
}

}  // namespace

QString cPrinter::FitMemoToHole(const QString& strMemo, qint32 HoleHeight, qint32 HoleWidth, QString& RestoDaString,
                                bool PoeTresPontinhosNoFim, bool blnNaoSeparaPalavras, double LineDistance)
{
    RestoDaString.clear();
    if (!m_doc)
        return QString();
    PageDocument& d = *m_doc;
    const double holeHeight = std::nearbyint(double(ConvertmmTW(HoleHeight)));
    const double holeWidth = std::nearbyint(double(ConvertmmTW(HoleWidth)));
    const double left = d.marginLeft, top = d.marginTop, right = d.marginRight, bottom = d.marginBottom;
    const double x = d.currentX, y = d.currentY;
    d.marginLeft = d.marginTop = d.marginRight = d.marginBottom = 0;
    d.currentX = d.currentY = 0;
    d.marginBottom = d.paperHeight() - holeHeight;
    d.marginRight = d.paperWidth() - holeWidth;
    if (LineDistance != 0)
        d.lineSpacing = FormatValorSQL(Currency::fromDouble(double(float(LineDistance))).value_or(Currency())) + "mm";
    auto fits = [&](const QString& text) { return d.paragraphHeight(text) <= holeHeight; };

    QString result;
    if (fits(strMemo)) {
        result = strMemo;
    } else if (blnNaoSeparaPalavras) {
        const QStringList words = strMemo.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString accumulated;
        bool cut = false;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString candidate = accumulated.isEmpty() ? words.at(i) : accumulated + QLatin1Char(' ') + words.at(i);
            if (!fits(candidate)) {
                for (qsizetype k = i; k < words.size(); ++k)
                    RestoDaString += QLatin1Char(' ') + words.at(k);
                cut = true;
                break;
            }
            accumulated = accumulated.trimmed().isEmpty() ? words.at(i)
                                                          : accumulated.trimmed() + QLatin1Char(' ') + words.at(i);
        }
        result = accumulated;
        Q_UNUSED(cut);
    } else {
        const QString tail = PoeTresPontinhosNoFim ? QStringLiteral("...") : QString();
        bool found = false;
        for (qsizetype n = strMemo.size(); n >= 1; --n) {
            const QString candidate = strMemo.left(n) + tail;
            if (fits(candidate)) {
                result = candidate;
                RestoDaString = strMemo.mid(n);
                found = true;
                break;
            }
        }
        if (!found) {
            result.clear();
            RestoDaString = strMemo;
        }
    }
    d.marginLeft = left;
    d.marginTop = top;
    d.marginRight = right;
    d.marginBottom = bottom;
    d.currentX = x;
    d.currentY = y;
    return result;
}

qint32 cPrinter::PrintCheckBox(bool Value, double Y, double X, double BoxHeight, double BoxWidth, bool PrintOutLine,
                               qint16 GrossRisco, qint16 GrossCaixa, double Folga)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const int brushStyle = d.brushStyle;
    const qint32 brushColor = d.brushColor;
    const int penStyle = d.penStyle;
    const qint32 penColor = d.penColor;
    PFill(1, 0, 0xFFFFFF, 0, 0.1);
    if (PrintOutLine)
        PBox(Y, X, BoxWidth, BoxHeight, GrossCaixa);
    if (Value) {
        PLine(Y + Folga, X + Folga, Y + BoxHeight - Folga, X + BoxWidth - Folga, GrossRisco);
        PLine(Y + BoxHeight - Folga, X + Folga, Y + Folga, X + BoxWidth - Folga, GrossRisco);
    }
    d.brushStyle = brushStyle;
    d.brushColor = brushColor;
    d.penStyle = penStyle;
    d.penColor = penColor;
    return 0;
}

qint32 cPrinter::PrintStringNosBuracos(const QString& strToPrint, double sngLinha, double sngCol, double DistChar,
                                       double WidthBuracos, const QString& Sentido, bool TiraSeparadores,
                                       bool TrimString)
{
    QString text = TrimString ? strToPrint.trimmed() : strToPrint;
    if (text.isEmpty())
        return 0;
    if (TiraSeparadores)
        text = withoutSeparators(text);
    double x = sngCol;
    const QString direction = Sentido.toUpper();
    if (direction == QLatin1String("R")) {
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            c(QString(text.at(i)), sngLinha, x - WidthBuracos, x);
            x -= DistChar;
        }
    } else if (direction == QLatin1String("L")) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            c(QString(text.at(i)), sngLinha, x, x + WidthBuracos);
            x += DistChar;
        }
    }
    return 0;
}

qint32 cPrinter::PrintGruposNosBuracos(const QString& strToPrint, qint16 NumDigGrupo, double sngLinha, double sngCol,
                                       double DistChar, double DistGrupos, bool TiraSeparadores, qint16 NumDecimais,
                                       double DistGruposDec, bool FiltraZeros, bool ParentesisNeg)
{
    if (strToPrint.isEmpty())
        return 0;
    const Currency amount = ParseValor(strToPrint);
    if (FiltraZeros && amount == Currency())
        return 0;
    const bool negative = amount < Currency();
    QString text = strToPrint;
    if (TiraSeparadores) {
        text = withoutSeparators(text);
        if (negative)
            text.remove(QLatin1Char('-'));
    }
    QStringList groups;
    QString current;
    bool decimalCut = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        current.prepend(text.at(i));
        if (NumDecimais > 0 && !decimalCut && current.size() == NumDecimais) {
            groups << current;
            current.clear();
            decimalCut = true;
        }
        if (!current.isEmpty() && current.size() == NumDigGrupo) {
            groups << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        groups << current;
    if (negative && ParentesisNeg) {
        L(QStringLiteral(")"), sngLinha, sngCol - 0.5, {}, {}, false, true);
        if (!groups.isEmpty())
            groups.last().prepend(QLatin1Char('('));
    }
    double x = sngCol;
    for (qsizetype k = 0; k < groups.size(); ++k) {
        PrintStringNosBuracos(groups.at(k), sngLinha, x, DistChar, DistChar, QStringLiteral("R"), true, true);
        x -= k == 0 && decimalCut ? DistGruposDec : DistGrupos;
    }
    return 0;
}

void cPrinter::PrintValoresNosBuracos(Currency curVal, qint16 intNumDec, double sngLinha, double sngColIni,
                                      qint16 intNumCasasInt, qint16 intNumCharThousands, double sngWidthBuracos,
                                      double sngDistChar, double sngDistIntDec, double sngDistThousandGroups,
                                      bool FiltraZeros)
{
    Q_UNUSED(intNumCasasInt);
    if (FiltraZeros && curVal == Currency())
        return;
    const qint16 decimals = qint16(qBound(0, int(intNumDec), 4));
    // Integer and decimal digits come from one amount rounded half up, so
    // 12.999 prints 13,00 rather than 12,00.
    const QString plain = gEDiv().FDNum(curVal, decimals, 0, 0, QStringLiteral("SSM"), QStringLiteral("."));
    QString integer = plain.section(QLatin1Char('.'), 0, 0);
    if (integer == QLatin1String("-0"))
        integer = QStringLiteral("0");
    const QString digits = integer + (decimals > 0 ? plain.section(QLatin1Char('.'), 1, 1) : QString());
    double x = sngColIni;
    const qsizetype length = digits.size();
    qsizetype printed = 0;
    for (qsizetype i = length - 1; i >= 0; --i) {
        c(QString(digits.at(i)), sngLinha, x - sngWidthBuracos, x);
        x -= sngDistChar;
        ++printed;
        if (printed == decimals)
            x -= sngDistIntDec;
        const qsizetype f = i + 1;
        if (intNumCharThousands > 0 && (f - decimals) % intNumCharThousands == 0 && f < length - decimals - 1)
            x -= sngDistThousandGroups;
    }
}

}  // namespace printing
