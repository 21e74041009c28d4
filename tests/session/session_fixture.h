#pragma once

#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "common/session/program_exit.h"
#include "support/prompt_recorder.h"
#include "support/scratch_settings.h"
#include "support/scratch_server.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sessiontest {

// Thrown by the test's program-exit handler where the program would end.
struct ProgramEnded {
    int code;
};

using ScratchSettings = testsupport::ScratchSettings;

// A file's permission bits as ls shows them; -1 when it does not exist.
inline int FileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs a statement, failing the test when it fails.
inline bool exec(db::Connection& c, const QString& sql, const QVariantList& params = {})
{
    const bool ok = c.execute(sql, params);
    if (!ok)
        ADD_FAILURE() << sql.toStdString() << ": " << c.lastError().text().toStdString();
    return ok;
}

// Both standard databases on the engine, the session pointed at them for
// user "ana" and company 0001, a prompt recorder and a program end that
// throws.
class SessionDbTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        setProgramExitHandler([](int code) { throw ProgramEnded{code}; });
        if (!startWithStandardDatabases())
            return;
        SessionValues& s = gSession();
        s.ServerName = server().spec().toString();
        s.SQLLogin = server().login();
        s.SQLPassword = server().password();
        s.UserLogin = QStringLiteral("ana");
        s.CodEmpresa = QStringLiteral("0001");
        s.BaseDadosEmpresa = QStringLiteral("Tovrana0001");
    }

    void TearDown() override
    {
        setProgramExitHandler({});
        gSession() = SessionValues();
    }

    ScratchSettings settings;
    testsupport::PromptRecorder prompt;
};

}  // namespace sessiontest
