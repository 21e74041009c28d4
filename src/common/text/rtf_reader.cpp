#include "common/text/rtf_reader.h"

#include "common/files/text_encodings.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace rtf {

namespace {

enum class Destination { Text, Skip, FontTable, ColourTable };

struct GroupState {
    RunFormat format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Groups whose content is no text of the memo.
bool isSkippedDestination(const QString& word)
{
    static const QSet<QString> skipped = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),       QStringLiteral("pict"),
        QStringLiteral("object"),     QStringLiteral("header"),     QStringLiteral("headerl"),
        QStringLiteral("headerr"),    QStringLiteral("headerf"),    QStringLiteral("footer"),
        QStringLiteral("footerl"),    QStringLiteral("footerr"),    QStringLiteral("footerf"),
        QStringLiteral("footnote"),   QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"),  QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),  QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),  QStringLiteral("fldinst"),    QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),     QStringLiteral("userprops"),  QStringLiteral("nonshppict"),
        QStringLiteral("shppict"),    QStringLiteral("pgdsctbl"),   QStringLiteral("mmathPr"),
    };
    return skipped.contains(word);
}

class Reader {
public:
    explicit Reader(const QString& text) : m_src(text) {}

    QList<Run> read()
    {
        QList<GroupState> stack;
        GroupState state;
        bool starred = false;  // the group just opened began with "\*"
        bool groupStart = false;
        const qsizetype n = m_src.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar ch = m_src.at(i);
            if (ch == u'{') {
                stack << state;
                groupStart = true;
                starred = false;
                ++i;
                m_pendingSkip = 0;
                continue;
            }
            if (ch == u'}') {
                if (state.destination == Destination::FontTable)
                    endFontEntry();
                if (!stack.isEmpty())
                    state = stack.takeLast();
                groupStart = false;
                ++i;
                m_pendingSkip = 0;
                continue;
            }
            if (ch == u'\\') {
                ++i;
                if (i >= n)
                    break;
                const QChar next = m_src.at(i);
                if (next.isLetter() && next.unicode() < 128) {
                    qsizetype start = i;
                    while (i < n && m_src.at(i).isLetter() && m_src.at(i).unicode() < 128)
                        ++i;
                    const QString word = m_src.mid(start, i - start);
                    bool hasParam = false;
                    int param = 0;
                    qsizetype numStart = i;
                    if (i < n && (m_src.at(i) == u'-' || m_src.at(i).isDigit())) {
                        ++i;
                        while (i < n && m_src.at(i).isDigit())
                            ++i;
                        bool ok = false;
                        param = m_src.mid(numStart, i - numStart).toInt(&ok);
                        hasParam = ok;
                    }
                    if (i < n && m_src.at(i) == u' ')
                        ++i;
                    if (groupStart && (starred || isSkippedDestination(word))) {
                        // A starred group or a destination of no text.
                        if (word != QLatin1String("fonttbl") && word != QLatin1String("colortbl"))
                            state.destination = Destination::Skip;
                    }
                    groupStart = false;
                    starred = false;
                    controlWord(state, word, hasParam, param);
                    continue;
                }
                ++i;
                if (next == u'*') {
                    starred = true;
                    continue;
                }
                groupStart = false;
                if (next == u'\'') {
                    const int code = m_src.mid(i, 2).toInt(nullptr, 16);
                    i += 2;
                    const char byte = char(code);
                    text(state, TextEncodings::fromWindows1252(QByteArrayView(&byte, 1)));
                } else if (next == u'\\' || next == u'{' || next == u'}') {
                    text(state, QString(next));
                } else if (next == u'~') {
                    text(state, QString(QChar(0x00A0)));
                } else if (next == u'_') {
                    text(state, QStringLiteral("-"));
                } else if (next == u'\r' || next == u'\n') {
                    if (state.destination == Destination::Text)
                        lineEnd(state, true);
                }
                // "\-" (optional hyphen) and other symbols print nothing.
                continue;
            }
            groupStart = false;
            starred = false;
            if (ch == u'\r' || ch == u'\n') {
                ++i;
                continue;
            }
            text(state, QString(ch == u'\t' ? QChar(u'\t') : ch));
            ++i;
        }
        closeParagraph(state.format.alignment);
        return m_runs;
    }

private:
    void controlWord(GroupState& s, const QString& w, bool hasParam, int p)
    {
        if (w == QLatin1String("fonttbl")) {
            s.destination = Destination::FontTable;
            m_fontEntry = -1;
            m_fontName.clear();
            return;
        }
        if (w == QLatin1String("colortbl")) {
            s.destination = Destination::ColourTable;
            m_red = m_green = m_blue = 0;
            return;
        }
        if (s.destination == Destination::Skip)
            return;
        if (s.destination == Destination::FontTable) {
            if (w == QLatin1String("f") && hasParam) {
                endFontEntry();
                m_fontEntry = p;
            }
            return;
        }
        if (s.destination == Destination::ColourTable) {
            if (w == QLatin1String("red"))
                m_red = p;
            else if (w == QLatin1String("green"))
                m_green = p;
            else if (w == QLatin1String("blue"))
                m_blue = p;
            return;
        }
        const bool on = !hasParam || p != 0;
        RunFormat& f = s.format;
        if (w == QLatin1String("par") || w == QLatin1String("row") || w == QLatin1String("sect")) {
            lineEnd(s, true);
        } else if (w == QLatin1String("line")) {
            lineEnd(s, false);
        } else if (w == QLatin1String("tab")) {
            text(s, QStringLiteral("\t"));
        } else if (w == QLatin1String("u") && hasParam) {
            text(s, QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
            m_pendingSkip = s.unicodeSkip;
        } else if (w == QLatin1String("uc") && hasParam) {
            s.unicodeSkip = qMax(0, p);
        } else if (w == QLatin1String("deff") && hasParam) {
            m_defaultFont = p;
        } else if (w == QLatin1String("plain")) {
            const int alignment = f.alignment;
            f = RunFormat();
            f.alignment = alignment;
            if (m_fonts.contains(m_defaultFont))
                f.fontName = m_fonts.value(m_defaultFont);
        } else if (w == QLatin1String("pard")) {
            f.alignment = AlignLeft;
        } else if (w == QLatin1String("f") && hasParam) {
            if (m_fonts.contains(p))
                f.fontName = m_fonts.value(p);
        } else if (w == QLatin1String("fs") && hasParam) {
            f.fontSize = int(std::nearbyint(p / 2.0));
        } else if (w == QLatin1String("b")) {
            f.bold = on;
        } else if (w == QLatin1String("i")) {
            f.italic = on;
        } else if (w == QLatin1String("ul") || w == QLatin1String("uld") || w == QLatin1String("uldb")
                   || w == QLatin1String("ulw") || w == QLatin1String("uldash")) {
            f.underline = on;
        } else if (w == QLatin1String("ulnone")) {
            f.underline = false;
        } else if (w == QLatin1String("strike")) {
            f.strikethrough = on;
        } else if (w == QLatin1String("cf")) {
            f.color = p >= 0 && p < m_colours.size() ? m_colours.at(p) : 0;
        } else if (w == QLatin1String("ql") || w == QLatin1String("qj")) {
            f.alignment = AlignLeft;
        } else if (w == QLatin1String("qr")) {
            f.alignment = AlignRight;
        } else if (w == QLatin1String("qc")) {
            f.alignment = AlignCentre;
        } else if (w == QLatin1String("emdash")) {
            text(s, QString(QChar(0x2014)));
        } else if (w == QLatin1String("endash")) {
            text(s, QString(QChar(0x2013)));
        } else if (w == QLatin1String("bullet")) {
            text(s, QString(QChar(0x2022)));
        } else if (w == QLatin1String("lquote")) {
            text(s, QString(QChar(0x2018)));
        } else if (w == QLatin1String("rquote")) {
            text(s, QString(QChar(0x2019)));
        } else if (w == QLatin1String("ldblquote")) {
            text(s, QString(QChar(0x201C)));
        } else if (w == QLatin1String("rdblquote")) {
            text(s, QString(QChar(0x201D)));
        }
    }

    void text(GroupState& s, const QString& t)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        switch (s.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            for (const QChar c : t) {
                if (c == u';')
                    endFontEntry();
                else
                    m_fontName += c;
            }
            return;
        case Destination::ColourTable:
            for (const QChar c : t)
                if (c == u';') {
                    m_colours << (m_blue * 65536 + m_green * 256 + m_red);
                    m_red = m_green = m_blue = 0;
                }
            return;
        case Destination::Text:
            break;
        }
        if (!m_paragraph.isEmpty() && !m_paragraph.last().lineBreak && sameCharacters(m_paragraph.last().format, s.format))
            m_paragraph.last().text += t;
        else
            m_paragraph << Run{t, s.format, false};
    }

    static bool sameCharacters(RunFormat a, RunFormat b)
    {
        a.alignment = b.alignment = 0;
        return a == b;
    }

    void endFontEntry()
    {
        if (m_fontEntry >= 0) {
            const QString name = m_fontName.trimmed();
            if (!name.isEmpty())
                m_fonts.insert(m_fontEntry, name);
        }
        m_fontEntry = -1;
        m_fontName.clear();
    }

    // A paragraph end settles the alignment of everything since the last one.
    void lineEnd(const GroupState& s, bool paragraphEnd)
    {
        m_paragraph << Run{QStringLiteral("\r\n"), s.format, true};
        if (paragraphEnd)
            closeParagraph(s.format.alignment);
    }

    void closeParagraph(int alignment)
    {
        for (Run& r : m_paragraph) {
            r.format.alignment = alignment;
            m_runs << r;
        }
        m_paragraph.clear();
    }

    const QString& m_src;
    QList<Run> m_runs;
    QList<Run> m_paragraph;
    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontEntry = -1;
    QString m_fontName;
    QList<qint32> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    int m_pendingSkip = 0;
};

QList<Run> plainRuns(const QString& text)
{
    QList<Run> runs;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            runs << Run{QStringLiteral("\r\n"), RunFormat(), true};
        if (!lines.at(i).isEmpty())
            runs << Run{lines.at(i), RunFormat(), false};
    }
    return runs;
}

}  // namespace

QList<Run> readRuns(const QString& text)
{
    if (!text.trimmed().startsWith(QLatin1String("{\\rtf")))
        return plainRuns(text);
    return Reader(text.trimmed()).read();
}

}  // namespace rtf
