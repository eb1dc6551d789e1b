#include "support/headless.h"

#include <QTemporaryFile>

#include <iostream>

namespace kevra {

std::unique_ptr<QApplication> headlessApplication(int& argc, char** argv)
{
    // The smallest display that Kevra supports. tools/with-display gives an X server of that size instead, where tips,
    // focus and input methods behave as a clerk sees them.
    QTemporaryFile display;
    if (qgetenv("KEVRA_TEST_PLATFORM") != "xcb") {
        display.open();
        display.write(R"({"screens": [{"name": "small", "width": 1366, "height": 768}]})");
        display.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + display.fileName().toLocal8Bit());
        qputenv("QT_NO_GLIB", "1");
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        // What a platform without a display says at every window.
        if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR"))
            std::cerr << text.toStdString() << '\n';
    });
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace kevra
