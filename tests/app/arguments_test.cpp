#include "shell/version.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace kevra {

using testing::HasSubstr;

/// Whatever needs no window is answered on the terminal, also where no display is reachable at all.
TEST(Arguments, AreAnsweredWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    const struct {
        const char* argument;
        int exitCode;
        QProcess::ProcessChannel channel;
        QString said;
    } cases[] = {
        {"--help", 0, QProcess::StandardOutput, "--home <DIR>"},
        {"--version", 0, QProcess::StandardOutput, QString("kevra %1").arg(ProgramVersion)},
        {"--home", 1, QProcess::StandardError, "kevra: 缺少「--home」後的值"},
    };
    for (const auto& [argument, exitCode, channel, said] : cases) {
        QProcess kevra;
        kevra.setProcessEnvironment(environment);
        kevra.start(KEVRA_PROGRAM, {argument});
        ASSERT_TRUE(kevra.waitForFinished(60'000)) << argument;
        const QString output = kevra.readAllStandardOutput(), errors = kevra.readAllStandardError();
        EXPECT_EQ(kevra.exitStatus(), QProcess::NormalExit) << argument << "\n" << errors.toStdString();
        EXPECT_EQ(kevra.exitCode(), exitCode) << argument << "\n" << errors.toStdString();
        EXPECT_THAT((channel == QProcess::StandardOutput ? output : errors).toStdString(),
                    HasSubstr(said.toStdString()))
            << argument;
    }
}

} // namespace kevra
