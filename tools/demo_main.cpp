// quorvath-demo: creates the configuration database (when missing) and a demo
// company filled with employees and payroll movements.

#include "demo/demo_company.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// One line from standard input; not echoed when it is a terminal.
QString readSecretLine(const QString& prompt)
{
    const bool tty = isatty(STDIN_FILENO) == 1;
    termios saved {};
    if (tty) {
        err() << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err() << Qt::endl;
    }
    QString text = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

bool adminPassword(QString* password)
{
    const QByteArray env = qgetenv("QUORVATH_ADMIN_PASSWORD");
    if (!env.isEmpty()) {
        *password = QString::fromLocal8Bit(env);
        return true;
    }
    const QString first = readSecretLine(QStringLiteral("Password do administrador: "));
    if (first.isEmpty()) {
        err() << "Erro: a password do administrador não pode ser vazia "
                 "(defina QUORVATH_ADMIN_PASSWORD ou escreva-a quando pedida)."
              << Qt::endl;
        return false;
    }
    const QString second = readSecretLine(QStringLiteral("Confirme a password: "));
    if (first != second) {
        err() << "Erro: as duas passwords não coincidem." << Qt::endl;
        return false;
    }
    *password = first;
    return true;
}

bool toInt(const QString& text, int* out)
{
    bool ok = false;
    *out = text.toInt(&ok);
    return ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvath-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Cria a base de dados de configuração (quando falta) e uma empresa de demonstração.\n"
        "A password do administrador vem de QUORVATH_ADMIN_PASSWORD ou é pedida."));
    parser.addHelpOption();
    const demo::Options defaults;
    const QCommandLineOption dataOpt(QStringLiteral("data"), QStringLiteral("Pasta de dados SQLite."), QStringLiteral("DIR"));
    const QCommandLineOption serverOpt(QStringLiteral("server"),
                                       QStringLiteral("Servidor PostgreSQL: postgresql://[host][:port]/database[?host=/socket]."),
                                       QStringLiteral("URL"));
    const QCommandLineOption loginOpt(QStringLiteral("login"), QStringLiteral("Login do servidor."), QStringLiteral("LOGIN"));
    const QCommandLineOption employeesOpt(QStringLiteral("employees"), QStringLiteral("Número de empregados."),
                                          QStringLiteral("N"), QString::number(defaults.employees));
    const QCommandLineOption yearsOpt(QStringLiteral("years"), QStringLiteral("Anos de movimentos."), QStringLiteral("Y"),
                                      QString::number(defaults.years));
    const QCommandLineOption lastYearOpt(QStringLiteral("last-year"), QStringLiteral("Último ano de movimentos."),
                                         QStringLiteral("YYYY"), QString::number(defaults.lastYear));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Semente do gerador."), QStringLiteral("S"),
                                     QString::number(defaults.seed));
    const QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Código da empresa (4 caracteres)."),
                                        QStringLiteral("CODE"), defaults.companyCode);
    parser.addOptions({dataOpt, serverOpt, loginOpt, employeesOpt, yearsOpt, lastYearOpt, seedOpt, companyOpt});
    parser.process(app);

    if (parser.isSet(dataOpt) == parser.isSet(serverOpt)) {
        err() << "Erro: indique --data DIR ou --server URL (um dos dois)." << Qt::endl;
        return 2;
    }
    db::ServerSpec server;
    if (parser.isSet(dataOpt)) {
        server = db::ServerSpec::sqlite(parser.value(dataOpt));
    } else {
        QString why;
        const auto parsed = db::ServerSpec::parse(parser.value(serverOpt), &why);
        if (!parsed || parsed->engine != db::Engine::PostgreSQL) {
            err() << "Erro: servidor inválido: " << parser.value(serverOpt);
            if (!why.isEmpty())
                err() << " (" << why << ")";
            err() << Qt::endl;
            return 2;
        }
        server = *parsed;
    }

    demo::Options o;
    bool seedOk = false;
    o.seed = parser.value(seedOpt).toULongLong(&seedOk);
    if (!seedOk || !toInt(parser.value(employeesOpt), &o.employees) || !toInt(parser.value(yearsOpt), &o.years)
        || !toInt(parser.value(lastYearOpt), &o.lastYear)) {
        err() << "Erro: --employees, --years, --last-year e --seed devem ser números." << Qt::endl;
        return 2;
    }
    o.companyCode = parser.value(companyOpt);
    if (!adminPassword(&o.adminPassword))
        return 2;

    QString error;
    int lastShown = -1;
    const demo::Outcome outcome = demo::generate(
        server, parser.value(loginOpt), QString(), o, &error, [&](int done, int total) {
            const int percent = total > 0 ? done * 100 / total : 100;
            if (percent != lastShown) {
                lastShown = percent;
                err() << "\rA gerar a empresa " << o.companyCode << ": " << percent << "%" << Qt::flush;
            }
        });
    if (lastShown >= 0)
        err() << Qt::endl;
    switch (outcome) {
    case demo::Outcome::Created:
        err() << "Empresa " << o.companyCode << " criada em " << server.toString() << "." << Qt::endl;
        return 0;
    case demo::Outcome::CompanyExists:
        err() << "A empresa " << o.companyCode << " já existe em " << server.toString() << "; nada foi alterado." << Qt::endl;
        return 0;
    case demo::Outcome::Failed:
        break;
    }
    err() << "Erro: " << error << Qt::endl;
    return 1;
}
