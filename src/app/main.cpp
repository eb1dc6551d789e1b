#include "app/main_window.h"
#include "app/start_up.h"
#include "app/windows.h"
#include "framework/forms/theme.h"
#include "shell/context.h"
#include "shell/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

using namespace kevra;

namespace {

/// Made once the application has its name, which the standard folder ends in.
struct Arguments {
    QCommandLineParser parser;
    // Not Qt's help option: its --help-all lists the window system's options, which only a window system that has
    // started can tell, and partly in English. The name still answers, with the help there is.
    QCommandLineOption help = added({{"h", "help"}, "顯示指令列選項的說明。"});
    QCommandLineOption helpAll = added(hidden({"help-all", "顯示指令列選項的說明。"}));
    QCommandLineOption version = parser.addVersionOption();
    QString standardHome = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCommandLineOption home =
        added({"home", QString("程式資料夾,存放設定與資料;未指定時為 %1").arg(QDir::toNativeSeparators(standardHome)),
               "DIR", standardHome});

    Arguments() { parser.setApplicationDescription("Kevra設備租賃管理系統"); }

    QCommandLineOption added(const QCommandLineOption& option)
    {
        parser.addOption(option);
        return option;
    }
    static QCommandLineOption hidden(QCommandLineOption option)
    {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        return option;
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
        if (arguments.parser.isSet(arguments.help) || arguments.parser.isSet(arguments.helpAll))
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
