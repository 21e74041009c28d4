#include "session/startup/program_identity.h"

#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramIdentity ProgramIdentity::current()
{
    ProgramIdentity p;
    const QFileInfo file(QCoreApplication::applicationFilePath());
    p.folder = file.absolutePath();
    p.baseName = file.completeBaseName();
    p.major = QUORVATH_VERSION_MAJOR;
    p.minor = QUORVATH_VERSION_MINOR;
    p.revision = QUORVATH_VERSION_PATCH;
    return p;
}

QString ProgramIdentity::filePath() const { return QDir(folder).filePath(baseName); }

QString ProgramVersionText(int major, int minor, int revision)
{
    auto pad = [](int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); };
    return pad(major) + pad(minor) + pad(revision);
}

QString ProgramVersionText()
{
    return ProgramVersionText(QUORVATH_VERSION_MAJOR, QUORVATH_VERSION_MINOR, QUORVATH_VERSION_PATCH);
}

QString GetAppName() { return QStringLiteral("Quorvath"); }

QString WholeCommandLine()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(QLatin1Char(' '));
}
