#include "session/startup/command_line.h"

#include "common/session/session_values.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const QString kOrderMark = QStringLiteral("<@>");
const QString kHandOverMark = QStringLiteral("<#>");

// The command line's fields cut at a mark; an empty text has no field.
QStringList cut(const QString& text, const QString& mark)
{
    if (text.isEmpty())
        return {};
    return text.split(mark, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// An integer as the updater writes it: an optional sign, digits, perhaps a
// fraction (rounded half to even). Anything else is refused.
std::optional<int> toInteger(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < -32768.5 || d > 32767.5)
        return std::nullopt;
    return int(std::nearbyint(d));
}

}  // namespace

QString ReadPasswordFromStdin()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

QString MarkerFileName(const ProgramIdentity& p)
{
    auto pad = [](int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); };
    return p.baseName + pad(p.major, 2) + pad(p.minor, 2) + pad(p.revision, 3) + QStringLiteral(".txt");
}

UpdaterOrderResult CheckCommandLine(const QString& commandLine, const ProgramIdentity& program,
                                    const PasswordReader& readPassword)
{
    UpdaterOrderResult r;
    const QString line = commandLine.trimmed();
    if (line.isEmpty() || !line.startsWith(kOrderMark))
        return r;
    r.isOrder = true;
    const QStringList fields = cut(line.mid(kOrderMark.size()), kOrderMark);
    if (fields.isEmpty()) {
        r.error = StartupError{kErrMissingField, QStringLiteral("Subscrito fora do intervalo")};
        return r;
    }
    std::optional<int> authFlag;
    if (fields.size() > 2) {
        authFlag = toInteger(fields[2]);
        if (!authFlag) {
            r.error = StartupError{kErrNotANumber, QStringLiteral("Tipos incompatíveis")};
            return r;
        }
    }
    r.action = fields[0].toUpper();

    SessionValues& s = gSession();
    s.ServerName = fields.value(1);
    s.UserLogin = fields.value(3);
    s.UserPassword = fields.value(4);
    if (fields.size() > 4 && s.UserPassword.isEmpty() && readPassword)
        s.UserPassword = readPassword();
    if (authFlag && *authFlag == 1)
        s.WindowsAuth = true;

    if (r.action == QLatin1String("ACT_CHK")) {
        const QString path = QDir(program.folder).filePath(MarkerFileName(program));
        QFile marker(path);
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            r.error = StartupError{kErrFileAccess, QStringLiteral("Erro de acesso ao caminho/ficheiro: ") + path};
    }
    return r;
}

bool IsHandOverCommandLine(const QString& commandLine)
{
    return commandLine.left(4).toLower() == QLatin1String("show");
}

std::optional<HandOver> ParseHandOver(const QString& commandLine, StartupError* error,
                                      const PasswordReader& readPassword)
{
    const QStringList parts = cut(commandLine, kHandOverMark);
    if (parts.size() < 6) {
        if (error)
            *error = StartupError{kErrMissingField, QStringLiteral("Subscrito fora do intervalo")};
        return std::nullopt;
    }
    HandOver h;
    h.server = parts[1];
    h.windowsAuth = LeadingNumber(parts[2]) != 0.0;
    h.login = parts[3];
    h.password = parts[4];
    if (h.password.isEmpty() && readPassword)
        h.password = readPassword();
    h.company = parts[5];
    return h;
}

bool WipeHandOverPassword(int argc, char** argv)
{
    if (argc < 2 || !argv)
        return false;
    // The arguments as WholeCommandLine joins them, with where each begins.
    std::string line;
    std::vector<std::size_t> starts;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        starts.push_back(line.size());
        line += argv[i];
    }
    if (line.size() < 4)
        return false;
    std::string head = line.substr(0, 4);
    for (char& c : head)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (head != "show")
        return false;
    const std::string mark = kHandOverMark.toStdString();
    std::size_t at = 0;
    for (int n = 0; n < 4; ++n) {
        at = line.find(mark, at);
        if (at == std::string::npos)
            return false;
        at += mark.size();
    }
    const std::size_t from = at;
    const std::size_t next = line.find(mark, from);
    const std::size_t to = next == std::string::npos ? line.size() : next;
    if (to <= from)
        return false;
    for (int i = 1; i < argc; ++i) {
        const std::size_t begin = starts[std::size_t(i - 1)];
        const std::size_t length = std::strlen(argv[i]);
        const std::size_t cutFrom = std::max(from, begin);
        const std::size_t cutTo = std::min(to, begin + length);
        if (cutFrom >= cutTo)
            continue;
        // What follows the password moves over it; the freed tail is zeroed.
        char* text = argv[i];
        const std::size_t a = cutFrom - begin;
        const std::size_t b = cutTo - begin;
        std::memmove(text + a, text + b, length - b);
        std::memset(text + length - (b - a), 0, b - a);
    }
    return true;
}

QString HandOverPasswordWarning()
{
    return QStringLiteral("Aviso: a password da sessão foi indicada na linha de comando, onde qualquer utilizador "
                          "deste computador a pode ler. Deixe esse campo vazio e indique a password pela entrada "
                          "padrão.");
}

double LeadingNumber(const QString& text)
{
    // Blanks are skipped anywhere, as the original reader did.
    QString digits;
    bool seenDigit = false, seenPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double d = digits.toDouble(&ok);
    return ok ? d : 0.0;
}
