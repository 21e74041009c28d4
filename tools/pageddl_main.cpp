// quorvath-pageddl: prints the DDL of a family of report pages, from its
// definitions, as schema/company.sql holds it; with --write FILE it replaces
// the family's block in that file (or appends one).

#include "reportpages/pageddl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("DDL of a family of report pages"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("family"), QStringLiteral("family of pages, e.g. private"));
    const QCommandLineOption write(QStringLiteral("write"), QStringLiteral("schema file to update"), QStringLiteral("file"));
    parser.addOption(write);
    parser.process(app);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }
    const QString family = parser.positionalArguments().first();
    QString error;
    const std::optional<FamilyProfile> profile = PageDefs::profile(family, &error);
    const QList<PageDef> pages = profile ? PageDefs::pagesOf(family, &error) : QList<PageDef>();
    if (!profile || !error.isEmpty()) {
        err << error << Qt::endl;
        return 1;
    }
    const QString ddl = PageDdl::familyDdl(*profile, pages);
    if (!parser.isSet(write)) {
        QTextStream(stdout) << ddl;
        return 0;
    }
    QFile in(parser.value(write));
    if (!in.open(QIODevice::ReadOnly)) {
        err << in.fileName() << ": " << in.errorString() << Qt::endl;
        return 1;
    }
    QString schema = QString::fromUtf8(in.readAll());
    in.close();
    const QString old = PageDdl::blockIn(schema, family);
    if (old.isEmpty())
        schema += (schema.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("\n\n")) + ddl;
    else
        schema.replace(old, ddl);
    QSaveFile out(parser.value(write));
    if (!out.open(QIODevice::WriteOnly) || out.write(schema.toUtf8()) < 0 || !out.commit()) {
        err << out.fileName() << ": " << out.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}
