#include "controls/number_text.h"

QString leadingNumberText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    QString out;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        out += text.at(i++);
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            out += c;
            digit = true;
        } else if (c == u'.' && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    return digit ? out : QString();
}
