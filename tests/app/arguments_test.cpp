#include "shell/version.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include <gmock/gmock.h>

namespace kevra {

using testing::HasSubstr;

namespace {

/// The lines that still hold a word of ASCII letters once the names are taken out: the program's path and name, the
/// folders named, option names and placeholders such as `<DIR>`.
QStringList linesInEnglish(const QString& said, const QStringList& paths)
{
    static const QRegularExpression names(R"((?<![\w/.-])--?[a-z][a-z-]*|<[A-Z]+>|\bkevra\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression word("[A-Za-z]{2,}");
    QStringList english;
    for (const QString& line : said.split(u'\n')) {
        QString rest = line;
        for (const QString& path : paths)
            rest.replace(path, " ");
        if (rest.remove(names).contains(word))
            english << line;
    }
    return english;
}

/// The option names that a help lists at the start of its lines, as in "  -h, --help  顯示…" or "  --home <DIR>  …".
std::set<std::string> optionsListed(const QString& said)
{
    static const QRegularExpression names(R"(^\s+(-[^\s,]+(?: <[^>]+>)?(?:, -[^\s,]+(?: <[^>]+>)?)*)(?:\s{2,}|$))");
    static const QRegularExpression valueName(" <[^>]+>");
    std::set<std::string> listed;
    for (const QString& line : said.split(u'\n')) {
        if (const QRegularExpressionMatch match = names.match(line); match.hasMatch()) {
            for (const QString& name : QString(match.captured(1)).remove(valueName).split(", "))
                listed.insert(name.toStdString());
        }
    }
    return listed;
}

} // namespace

/// Whatever needs no window is answered on the terminal in the program's own language, also where the window system
/// is one that needs a display and none is reachable at all.
TEST(Arguments, AreAnsweredWithoutADisplay)
{
    const QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const QString standardFolder = dataHome.path() + "/kevra";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_DATA_HOME", dataHome.path());

    const QStringList help{"--home <DIR>", standardFolder};
    // --help-all answers but is not offered.
    const std::set<std::string> offered{"-h", "--help", "-v", "--version", "--home"};
    const struct {
        const char* argument;
        int exitCode;
        QProcess::ProcessChannel channel;
        QStringList said;
        std::set<std::string> listed;
    } cases[] = {
        {"--help", 0, QProcess::StandardOutput, help, offered},
        {"-h", 0, QProcess::StandardOutput, help, offered},
        {"--help-all", 0, QProcess::StandardOutput, help, offered},
        {"--version", 0, QProcess::StandardOutput, {QString("kevra %1").arg(ProgramVersion)}, {}},
        {"--home", 1, QProcess::StandardError, {"kevra: 缺少「--home」後的值"}, {}},
    };
    for (const auto& [argument, exitCode, channel, said, listed] : cases) {
        QProcess kevra;
        kevra.setProcessEnvironment(environment);
        kevra.start(KEVRA_PROGRAM, {argument});
        ASSERT_TRUE(kevra.waitForFinished(60'000)) << argument;
        const QString output = kevra.readAllStandardOutput(), errors = kevra.readAllStandardError();
        EXPECT_EQ(kevra.exitStatus(), QProcess::NormalExit) << argument << "\n" << errors.toStdString();
        EXPECT_EQ(kevra.exitCode(), exitCode) << argument << "\n" << errors.toStdString();
        const QString answer = channel == QProcess::StandardOutput ? output : errors;
        for (const QString& part : said)
            EXPECT_THAT(answer.toStdString(), HasSubstr(part.toStdString())) << argument;
        EXPECT_EQ(optionsListed(output + errors), listed) << argument;
        EXPECT_EQ(linesInEnglish(output + errors, {KEVRA_PROGRAM, standardFolder}).join(u'\n').toStdString(), "")
            << argument;
    }
}

} // namespace kevra
