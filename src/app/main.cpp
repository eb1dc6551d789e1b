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

using namespace kevra;

namespace {

QString programFolder()
{
    const QCommandLineOption home("home", "The folder of the settings and the data.", "DIR",
                                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QCommandLineParser parser;
    parser.setApplicationDescription("Kevra設備租賃管理系統");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(home);
    parser.process(*qApp);
    return parser.value(home);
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
    const QApplication application(argc, argv);
    QApplication::setApplicationName("kevra");
    QApplication::setApplicationVersion(ProgramVersion);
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
