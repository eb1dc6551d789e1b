#include "app/main_window.h"
#include "app/start_up.h"
#include "app/windows.h"
#include "framework/forms/theme.h"
#include "shell/context.h"
#include "shell/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

using namespace kevra;

namespace {

struct Arguments {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    // Named once the application has its name, which the standard folder ends in.
    QCommandLineOption home{"home", "The folder of the settings and the data.", "DIR",
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};

    Arguments()
    {
        parser.setApplicationDescription("Kevra設備租賃管理系統");
        parser.addOption(home);
    }
};

/// Help, the version and a wrong argument are told on the terminal before the window system starts, so that they
/// need no display. An option unknown here may be one of the window system's own (-platform, -style), which the
/// application takes out of the arguments later.
void answerWithoutWindow(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    theme::speakChinese();
    Arguments arguments;
    if (arguments.parser.parse(QCoreApplication::arguments())) {
        if (arguments.parser.isSet(arguments.help))
            arguments.parser.showHelp();
        if (arguments.parser.isSet(arguments.version))
            arguments.parser.showVersion();
    } else if (arguments.parser.unknownOptionNames().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(arguments.parser.errorText()));
        std::exit(EXIT_FAILURE);
    }
}

QString programFolder()
{
    Arguments arguments;
    arguments.parser.process(*qApp);
    return arguments.parser.value(arguments.home);
}

int run(const QString& folder)
{
    Context context(folder);
    const Registry registry = allWindows();
    MainWindow window(context, registry);
    QObject::connect(&window.workspace(), &Workspace::programEnded, [] { QCoreApplication::exit(); });
    window.showMaximized();
    return startUp(window) ? QApplication::exec() : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication::setApplicationName("kevra");
    QApplication::setApplicationVersion(ProgramVersion);
    answerWithoutWindow(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setDesktopFileName("kevra");
    QApplication::setWindowIcon(QIcon(":/share/kevra.svg"));
    theme::apply();
    try {
        return run(programFolder());
    } catch (const std::exception& error) {
        qCritical("%s", error.what());
        QMessageBox::critical(nullptr, "警示視窗", QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}
