#include "common/session/session_values.h"
#include "session/startup/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        program.folder = dir.path();
        program.baseName = QStringLiteral("quorvath");
        program.major = 4;
        program.minor = 1;
        program.revision = 0;
    }
    void TearDown() override { gSession() = SessionValues(); }

    QString markerPath() const { return QDir(dir.path()).filePath(QStringLiteral("quorvath0401000.txt")); }

    QTemporaryDir dir;
    ProgramIdentity program;
    int passwordReads = 0;
    PasswordReader reader = [this] {
        ++passwordReads;
        return QStringLiteral("from-stdin");
    };
};

TEST_F(CommandLineTest, CheckOrderLeavesAnEmptyMarkerAndEmptiesTheSessionTexts)
{
    gSession().ServerName = QStringLiteral("old");
    gSession().UserLogin = QStringLiteral("old");
    gSession().UserPassword = QStringLiteral("old");
    {
        QFile existing(markerPath());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("left over");
    }
    const UpdaterOrderResult r = CheckCommandLine(QStringLiteral("  <@>act_chk"), program, reader);
    EXPECT_TRUE(r.isOrder);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.action, QStringLiteral("ACT_CHK"));
    ASSERT_TRUE(QFile::exists(markerPath()));
    EXPECT_EQ(QFileInfo(markerPath()).size(), 0);
    EXPECT_TRUE(gSession().ServerName.isEmpty());
    EXPECT_TRUE(gSession().UserLogin.isEmpty());
    EXPECT_TRUE(gSession().UserPassword.isEmpty());
    EXPECT_EQ(passwordReads, 0);
}

TEST_F(CommandLineTest, MarkerNamePadsWithoutCutting)
{
    struct Case {
        int major, minor, revision;
        const char* name;
    };
    for (const Case& c : {Case{4, 0, 214, "Analise0400214.txt"}, Case{10, 12, 5, "Analise1012005.txt"},
                          Case{4, 0, 1234, "Analise04001234.txt"}, Case{123, 1, 0, "Analise12301000.txt"}}) {
        ProgramIdentity p;
        p.baseName = QStringLiteral("Analise");
        p.major = c.major;
        p.minor = c.minor;
        p.revision = c.revision;
        EXPECT_EQ(MarkerFileName(p), QLatin1String(c.name));
    }
}

TEST_F(CommandLineTest, OtherOrdersEndWithoutEffectBeyondTheSessionValues)
{
    for (const char* line : {"<@>ACT_DB<@>srv<@>1<@>joao<@>pw<@>0001", "<@>act_img", "<@>ACT_DRO", "<@>ACT_IRS",
                             "<@>whatever<@>srv"}) {
        gSession() = SessionValues();
        const UpdaterOrderResult r = CheckCommandLine(QLatin1String(line), program, reader);
        EXPECT_TRUE(r.isOrder) << line;
        EXPECT_FALSE(r.error) << line;
        EXPECT_FALSE(QFile::exists(markerPath())) << line;
    }
    gSession() = SessionValues();
    CheckCommandLine(QStringLiteral("<@>ACT_DB<@>srv<@>1<@>joao<@>pw<@>0001"), program, reader);
    EXPECT_EQ(gSession().ServerName, QStringLiteral("srv"));
    EXPECT_TRUE(gSession().WindowsAuth);
    EXPECT_EQ(gSession().UserLogin, QStringLiteral("joao"));
    EXPECT_EQ(gSession().UserPassword, QStringLiteral("pw"));
}

TEST_F(CommandLineTest, AuthenticationFieldOtherThanOneLeavesWindowsAuthAlone)
{
    for (bool before : {false, true}) {
        gSession().WindowsAuth = before;
        CheckCommandLine(QStringLiteral("<@>ACT_DB<@>srv<@>0"), program, reader);
        EXPECT_EQ(gSession().WindowsAuth, before);
        CheckCommandLine(QStringLiteral("<@>ACT_DB<@>srv<@>2"), program, reader);
        EXPECT_EQ(gSession().WindowsAuth, before);
    }
}

TEST_F(CommandLineTest, FaultyOrdersReportTheErrorAndWriteNothing)
{
    struct Case {
        const char* line;
        qint32 number;
    };
    for (const Case& c : {Case{"<@>", kErrMissingField}, Case{"  <@>  ", kErrMissingField},
                          Case{"<@>ACT_CHK<@>srv<@>abc", kErrNotANumber}, Case{"<@>ACT_CHK<@>srv<@>", kErrNotANumber}}) {
        const UpdaterOrderResult r = CheckCommandLine(QLatin1String(c.line), program, reader);
        EXPECT_TRUE(r.isOrder) << c.line;
        ASSERT_TRUE(r.error) << c.line;
        EXPECT_EQ(r.error->number, c.number) << c.line;
        EXPECT_EQ(r.error->text(), QString::number(c.number) + QStringLiteral(" - ") + r.error->description);
        EXPECT_FALSE(QFile::exists(markerPath())) << c.line;
    }
}

TEST_F(CommandLineTest, MarkerThatCannotBeWrittenIsAnError)
{
    program.folder = QDir(dir.path()).filePath(QStringLiteral("missing/folder"));
    const UpdaterOrderResult r = CheckCommandLine(QStringLiteral("<@>ACT_CHK"), program, reader);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->number, kErrFileAccess);
}

TEST_F(CommandLineTest, LinesThatAreNotOrdersPassUntouched)
{
    gSession().ServerName = QStringLiteral("kept");
    for (const char* line : {"", "   ", "x<@>ACT_CHK", "show<#>a<#>0<#>u<#>p<#>0001", "<@ACT_CHK"}) {
        const UpdaterOrderResult r = CheckCommandLine(QLatin1String(line), program, reader);
        EXPECT_FALSE(r.isOrder) << line;
        EXPECT_FALSE(r.error) << line;
    }
    EXPECT_EQ(gSession().ServerName, QStringLiteral("kept"));
    EXPECT_FALSE(QFile::exists(markerPath()));
}

TEST_F(CommandLineTest, EmptyPasswordFieldIsReadFromTheReader)
{
    CheckCommandLine(QStringLiteral("<@>ACT_DB<@>srv<@>0<@>joao<@><@>0001"), program, reader);
    EXPECT_EQ(passwordReads, 1);
    EXPECT_EQ(gSession().UserPassword, QStringLiteral("from-stdin"));
    CheckCommandLine(QStringLiteral("<@>ACT_DB<@>srv<@>0<@>joao"), program, reader);
    EXPECT_EQ(passwordReads, 1);
    EXPECT_TRUE(gSession().UserPassword.isEmpty());
}

TEST_F(CommandLineTest, HandOverIsRecognisedByItsFirstFourCharacters)
{
    EXPECT_TRUE(IsHandOverCommandLine(QStringLiteral("show<#>a")));
    EXPECT_TRUE(IsHandOverCommandLine(QStringLiteral("SHOW<#>a")));
    EXPECT_TRUE(IsHandOverCommandLine(QStringLiteral("ShowMe<#>a")));
    EXPECT_FALSE(IsHandOverCommandLine(QStringLiteral(" show<#>a")));
    EXPECT_FALSE(IsHandOverCommandLine(QStringLiteral("shov<#>a")));
    EXPECT_FALSE(IsHandOverCommandLine(QString()));
}

TEST_F(CommandLineTest, HandOverFieldsAndAuthenticationFlag)
{
    struct Case {
        const char* flag;
        bool windows;
    };
    for (const Case& c : {Case{"1", true}, Case{"2", true}, Case{"-1", true}, Case{"1abc", true}, Case{"0", false},
                          Case{"", false}, Case{"abc", false}}) {
        StartupError e;
        const QString line = QStringLiteral("show me<#>srv<#>%1<#>ana<#>pw<#>0001<#>extra").arg(QLatin1String(c.flag));
        const std::optional<HandOver> h = ParseHandOver(line, &e, reader);
        ASSERT_TRUE(h) << c.flag;
        EXPECT_EQ(h->windowsAuth, c.windows) << c.flag;
        EXPECT_EQ(h->server, QStringLiteral("srv"));
        EXPECT_EQ(h->login, QStringLiteral("ana"));
        EXPECT_EQ(h->password, QStringLiteral("pw"));
        EXPECT_EQ(h->company, QStringLiteral("0001"));
    }
    EXPECT_EQ(passwordReads, 0);
}

TEST_F(CommandLineTest, HandOverWithTooFewPartsIsAnError)
{
    StartupError e;
    EXPECT_FALSE(ParseHandOver(QStringLiteral("show<#>srv<#>0<#>ana"), &e, reader));
    EXPECT_EQ(e.number, kErrMissingField);
}

TEST_F(CommandLineTest, HandOverWithEmptyPasswordReadsIt)
{
    StartupError e;
    const std::optional<HandOver> h = ParseHandOver(QStringLiteral("show<#>srv<#>0<#>ana<#><#>0001"), &e, reader);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->password, QStringLiteral("from-stdin"));
    EXPECT_EQ(passwordReads, 1);
}

TEST_F(CommandLineTest, LeadingNumberReadsLikeTheOriginal)
{
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"12", 12}, Case{" 1 2", 12}, Case{"3x4", 3}, Case{"-2", -2}, Case{"0.5", 0.5},
                          Case{"x1", 0}, Case{"", 0}, Case{"-", 0}})
        EXPECT_DOUBLE_EQ(LeadingNumber(QLatin1String(c.text)), c.value) << c.text;
}

}  // namespace

namespace {

// The arguments as the kernel lays them out: one block, each text ended by
// a zero byte; ps shows the whole block.
class ArgumentBlock {
public:
    explicit ArgumentBlock(const std::vector<std::string>& args)
    {
        for (const std::string& a : args) {
            m_offsets.push_back(m_block.size());
            m_block.insert(m_block.end(), a.begin(), a.end());
            m_block.push_back('\0');
        }
        for (std::size_t o : m_offsets)
            m_argv.push_back(m_block.data() + o);
        m_argv.push_back(nullptr);
    }
    int argc() const { return int(m_offsets.size()); }
    char** argv() { return m_argv.data(); }
    // What ps prints: the block with its zero bytes as blanks.
    std::string shown() const
    {
        std::string out(m_block.begin(), m_block.end());
        std::replace(out.begin(), out.end(), '\0', ' ');
        return out;
    }

private:
    std::vector<char> m_block;
    std::vector<std::size_t> m_offsets;
    std::vector<char*> m_argv;
};

TEST(HandOverPassword, IsTakenOutOfTheProcessArguments)
{
    struct Case {
        const char* why;
        std::vector<std::string> args;
        bool wiped;
        std::vector<std::string> after;
        const char* secret;
    };
    const Case cases[] = {
        {"one argument", {"quorvath", "show<#>srv<#>0<#>ana<#>Xy7!longpass<#>0001"}, true,
         {"show<#>srv<#>0<#>ana<#><#>0001"}, "Xy7!longpass"},
        {"capitals, last field", {"quorvath", "SHOW<#>srv<#>0<#>ana<#>Xy7!longpass"}, true,
         {"SHOW<#>srv<#>0<#>ana<#>"}, "Xy7!longpass"},
        {"a password with a blank spans two arguments", {"quorvath", "show<#>srv<#>0<#>ana<#>dois", "segredos<#>0001"},
         true, {"show<#>srv<#>0<#>ana<#>", "<#>0001"}, "segredos"},
        {"empty field", {"quorvath", "show<#>srv<#>0<#>ana<#><#>0001"}, false, {"show<#>srv<#>0<#>ana<#><#>0001"},
         nullptr},
        {"an updater order", {"quorvath", "<@>ACT_CHK<@>srv<@>0<@>ana<@>pw<@>0001"}, false,
         {"<@>ACT_CHK<@>srv<@>0<@>ana<@>pw<@>0001"}, nullptr},
        {"no arguments", {"quorvath"}, false, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ArgumentBlock block(c.args);
        EXPECT_EQ(WipeHandOverPassword(block.argc(), block.argv()), c.wiped);
        std::vector<std::string> after;
        for (int i = 1; i < block.argc(); ++i)
            after.emplace_back(block.argv()[i]);
        EXPECT_EQ(after, c.after);
        if (c.secret) {
            EXPECT_EQ(block.shown().find(c.secret), std::string::npos) << block.shown();
        }
    }
}

}  // namespace
