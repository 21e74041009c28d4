#include "common/dates/typed_date.h"

#include "common/ediv.h"
#include "common/text/text_pieces.h"

#include <QDate>

using textpieces::leadingNumber;
using textpieces::regionalFormat;
using textpieces::regionalSeparator;
using textpieces::zerar;

namespace {

bool isYearLetter(QChar letter) { return letter == u'Y' || letter == u'A'; }

}  // namespace

QString TypedDate::shown() const
{
    return parts.join(regionalSeparator());
}

QString TypedDate::orderMessage()
{
    return QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (")
           + regionalFormat() + QStringLiteral(")");
}

TypedDate TypedDate::read(const QString& text)
{
    TypedDate t;
    t.order = gEDiv().CreateStrPos();
    const QString separator = regionalSeparator();
    QStringList pieces;
    if (text.contains(separator)) {
        pieces = textpieces::fastStripString(text, separator);
        for (QString& p : pieces)
            p = p.trimmed();
    } else {
        const QString cut = text.size() > 8 ? text.left(8) : text.trimmed().leftJustified(8, u' ');
        qsizetype yearAt = t.order.indexOf(u'Y');
        if (yearAt < 0)
            yearAt = t.order.indexOf(u'A');
        if (yearAt == 0)
            pieces = {cut.mid(0, 4), cut.mid(4, 2), cut.mid(6, 2)};
        else if (yearAt == 1)
            pieces = {cut.mid(0, 2), cut.mid(2, 4), cut.mid(6, 2)};
        else
            pieces = {cut.mid(0, 2), cut.mid(2, 2), cut.mid(4, 4)};
        for (QString& p : pieces)
            p = p.trimmed();
    }
    while (pieces.size() < 3)
        pieces << QString();

    const QDate today = gEDiv().Hoje();
    for (int k = 0; k < 3; ++k) {
        const QChar letter = k < t.order.size() ? t.order.at(k) : QChar();
        QString part = pieces.at(k);
        if (letter == u'D') {
            t.day = zerar(part.isEmpty() ? QString::number(today.day()) : part, 2);
            part = t.day;
        } else if (letter == u'M') {
            t.month = zerar(part.isEmpty() ? QString::number(today.month()) : part, 2);
            part = t.month;
        } else if (isYearLetter(letter)) {
            t.year = zerar(part.isEmpty() ? QString::number(today.year()) : part, 4);
            part = t.year;
        }
        t.parts << part;
    }

    for (int k = 0; k < 3 && k < t.order.size(); ++k) {
        const QChar letter = t.order.at(k);
        const double n = leadingNumber(t.parts.at(k));
        const bool bad = (letter == u'D' && (n < 1 || n > 31)) || (letter == u'M' && (n < 1 || n > 12))
                         || (isYearLetter(letter) && n == 0);
        if (bad) {
            t.fault = Fault::OutOfRange;
            return t;
        }
    }
    bool yearOk = false, monthOk = false, dayOk = false;
    const int y = t.year.toInt(&yearOk);
    const int m = t.month.toInt(&monthOk);
    const int d = t.day.toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || y > 9999 || !QDate(y, m, d).isValid())
        t.fault = Fault::NoSuchDay;
    return t;
}
