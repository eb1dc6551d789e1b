#include "schema/tables.h"
#include "shell/context.h"
#include "support/engines.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace kevra {

namespace {

constexpr int Patience = 30'000;

QString program(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw Error(name + " is missing: install the check packages of packages.txt");
    return found;
}

/// A process that is ended with the test, whatever becomes of it.
class Child : public QProcess {
public:
    ~Child() override
    {
        terminate();
        if (!waitForFinished(5000))
            kill();
        waitForFinished();
    }
};

/// An X server of its own, on whichever display number is free, with a window manager, which gives the focus to a
/// window that opens and back to its owner when it closes, as on a clerk's desktop.
class Display {
public:
    Display()
    {
        m_server.start(program("Xvfb"), {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        m_name = ":" + nextLine(m_server);
        m_manager.setProcessEnvironment(environment());
        m_manager.start(program("openbox"), {"--startup", "echo managing"});
        // After whatever it has to say about its menus.
        while (nextLine(m_manager) != "managing") {
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_name);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("QT_NO_GLIB");
        return environment;
    }

    /// Waits until xdotool is done, and answers what it says.
    QString xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(program("xdotool"), arguments);
        if (!tool.waitForFinished(Patience)) {
            tool.kill();
            tool.waitForFinished();
        }
        return tool.exitCode() == 0 ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
    }
    void keys(const QStringList& keys) const { xdotool(QStringList{"key", "--delay", "60"} + keys); }
    QString focusedWindow() const { return xdotool({"getwindowfocus"}).trimmed(); }
    /// Where the window manager shows a window, as "width×height at x,y".
    QString place(const QString& window) const
    {
        std::map<QString, QString> values;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            values[line.left(equals)] = line.mid(equals + 1);
        }
        return values["WIDTH"] + "×" + values["HEIGHT"] + " at " + values["X"] + "," + values["Y"];
    }
    /// Until the window stands as `wanted` says; answers where it stands by then.
    QString waitForPlace(const QString& window, const std::function<bool(const QString&)>& wanted) const
    {
        QElapsedTimer waiting;
        waiting.start();
        QString now;
        while (!wanted(now = place(window)) && !waiting.hasExpired(Patience))
            QThread::msleep(100);
        return now;
    }
    /// Letters and digits: xdotool would type anything else by changing the keyboard map as it goes.
    void type(const QString& text) const { xdotool({"type", "--delay", "60", text}); }
    /// Until the window with this title has the focus, which is where the keys go.
    void waitFor(const QString& title) const
    {
        QElapsedTimer waiting;
        waiting.start();
        for (QString focused; !(focused = xdotool({"getwindowfocus", "getwindowname"})).contains(title);) {
            if (waiting.hasExpired(Patience))
                throw Error("the focus is not on " + title + " but on " + focused);
            QThread::msleep(100);
        }
    }

private:
    static QString nextLine(QProcess& process)
    {
        while (!process.canReadLine() && process.waitForReadyRead(Patience)) {
        }
        const QString line = QString::fromLatin1(process.readLine()).trimmed();
        if (line.isEmpty())
            throw Error(process.program()
                        + " did not start: " + QString::fromLocal8Bit(process.readAllStandardError()));
        return line;
    }

    Child m_server;
    QString m_name;
    Child m_manager;
};

} // namespace

/// Kevra itself, typed at as a clerk's keyboard does, behaves as the driver's tests say.
class RealWindow : public EngineTest {
protected:
    RealWindow()
    {
        Context home(scratch.folder());
        scratch.configure(home.settings);
        home.settings.save();
        // Built before the start, whose window over the building would take the keys meant for the desk.
        home.openData();

        m_kevra.setProcessEnvironment(m_display.environment());
        m_kevra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_kevra.start(KEVRA_PROGRAM, {"--home", scratch.folder()});
        m_display.waitFor(Title);
        // The desk is laid out once the window is up.
        QThread::msleep(1000);
    }

    /// The staff members, as the program has stored them.
    QStringList staff()
    {
        QStringList found;
        for (const Row& row : Database(scratch.location()).rows(from(sales::table)))
            found << row[sales::salesno] + " " + row[sales::salesname] + " " + row[sales::tel];
        return found;
    }

    /// The areas, as the program has stored them.
    QStringList areas()
    {
        QStringList found;
        for (const Row& row : Database(scratch.location()).rows(from(ctmarea::table)))
            found << row[ctmarea::areano] + " " + row[ctmarea::areaname];
        return found;
    }

    /// Answers the message in front, and waits until the focus is back where the keys are to go.
    void answer(const QString& key)
    {
        m_display.keys({key});
        m_display.waitFor(Title);
    }

    /// The program's window, given back by the window manager from the whole display and made that size.
    void resizeProgram(int width, int height)
    {
        if (m_program.isEmpty()) {
            m_program = m_display.focusedWindow();
            const QString maximised = m_display.place(m_program);
            // A double click on its title bar, as a clerk does.
            m_display.xdotool({"mousemove", "600", "8", "click", "--repeat", "2", "--delay", "80", "1"});
            m_display.waitForPlace(m_program, [&](const QString& place) { return place != maximised; });
        }
        m_display.xdotool({"windowsize", "--sync", m_program, QString::number(width), QString::number(height)});
    }

    static constexpr char Title[] = "Kevra設備租賃管理系統";
    QString m_program;
    Display m_display;
    Child m_kevra;
};
ON_BOTH_ENGINES(RealWindow);

TEST_P(RealWindow, AMasterRecordIsEnteredUndoneAndEditedByKeyboardAlone)
{
    // Alt opens the menu bar; its first bar is the staff screen.
    m_display.keys({"alt", "Return", "Return"});
    QThread::msleep(500);
    m_display.keys({"alt+a"});
    m_display.type("Amy Wang");
    m_display.keys({"Tab"});
    m_display.type("02-2345");
    m_display.keys({"F3"});
    // The question comes after the commit.
    m_display.waitFor("選擇視窗");
    EXPECT_EQ(staff(), QStringList{"E00001 Amy Wang 02-2345"});
    answer("n");

    // Delete is offered only while browsing, so its question shows that the undo is over.
    m_display.keys({"alt+e", "ctrl+a"});
    m_display.type("Bo Li");
    m_display.keys({"F4", "alt+d"});
    m_display.waitFor("訊息視窗");
    EXPECT_EQ(staff(), QStringList{"E00001 Amy Wang 02-2345"});
    answer("n");

    m_display.keys({"alt+e", "ctrl+a"});
    m_display.type("Bo Li");
    m_display.keys({"Return", "End"});
    m_display.type("6");
    m_display.keys({"F3"});
    m_display.waitFor("選擇視窗");
    EXPECT_EQ(staff(), QStringList{"E00001 Bo Li 02-23456"});
    answer("n");
}

TEST_P(RealWindow, ACodeTableIsFilledLineByLineByKeyboardAlone)
{
    // The third bar of the third pad.
    m_display.keys({"alt", "Right", "Right", "Return", "Down", "Down", "Return"});
    QThread::msleep(500);
    // Enter goes from the line number to the code and on to the name, and past the last line to a new one.
    m_display.keys({"alt+e", "Return"});
    m_display.type("N");
    m_display.keys({"Return"});
    m_display.type("North");
    m_display.keys({"Return", "Return"});
    m_display.type("S");
    m_display.keys({"Return"});
    m_display.type("South");
    m_display.keys({"F3"});
    m_display.waitFor("訊息視窗");
    EXPECT_EQ(areas(), (QStringList{"N North", "S South"}));
    answer("Return");
}

/// Under a window manager, which draws a frame of its own around each dialog, the dialogs over the program's window
/// come back where they opened once the program's window has narrowed and widened again, below its menu; one that
/// the user moved and sized keeps its size and place, moved only as far as it must to stay on the display.
TEST_P(RealWindow, DialogsComeBackAsTheyWereOpenedOrAsTheUserLeftThem)
{
    resizeProgram(1366, 740);
    // The stock list's print window, its adjustment window, and the designer of its layout.
    m_display.keys({"alt", "Right", "Right", "Right", "Right", "Right", "Right", "Return", "Return"});
    m_display.waitFor("品項庫存報表列印");
    const QString print = m_display.focusedWindow();
    m_display.keys({"alt+g"});
    m_display.waitFor("調整處理視窗");
    const QString adjustment = m_display.focusedWindow();
    m_display.keys({"Return", "Return"});
    m_display.waitFor("報表格式設計");
    const QString designer = m_display.focusedWindow();
    const QStringList windows{print, adjustment, designer};
    QStringList opened;
    for (const QString& window : windows)
        opened << m_display.place(window);

    resizeProgram(1024, 740);
    m_display.waitForPlace(print, [&](const QString& place) { return place != opened[0]; });
    resizeProgram(1366, 740);
    QStringList back;
    for (int index = 0; index < windows.size(); ++index) {
        back << m_display.waitForPlace(windows[index], [&](const QString& place) { return place == opened[index]; });
    }
    EXPECT_EQ(back.join(" / ").toStdString(), opened.join(" / ").toStdString());

    // Half off the display's right edge, as a user may leave it.
    m_display.xdotool({"windowsize", "--sync", designer, "900", "500"});
    m_display.xdotool({"windowmove", "--sync", designer, "1000", "100"});
    const auto left = [](const QString& place) { return place.section(u' ', 2).section(u',', 0, 0).toInt(); };
    const QString moved = m_display.waitForPlace(
        designer, [&](const QString& place) { return place.startsWith("900×500 at ") && left(place) >= 1000; });
    const auto keptAtTheEdge = [&](const QString& place) {
        // The display is 1366 wide; the window manager's border may stand a pixel aside.
        return place.startsWith("900×500 at ") && place.section(u',', -1) == moved.section(u',', -1)
               && std::abs(left(place) - (1366 - 900)) <= 2;
    };
    resizeProgram(1024, 740);
    const QString narrowed = m_display.waitForPlace(designer, [&](const QString& place) { return left(place) < 1000; });
    EXPECT_TRUE(keptAtTheEdge(narrowed)) << narrowed.toStdString() << ", left at " << moved.toStdString();
    resizeProgram(1366, 740);
    m_display.waitForPlace(print, [&](const QString& place) { return place == opened[0]; });
    EXPECT_TRUE(keptAtTheEdge(m_display.place(designer))) << m_display.place(designer).toStdString();
}

/// The report previewer that the user made smaller stays at the size and place the user gave it while the program's
/// window narrows and widens again.
TEST_P(RealWindow, APreviewerTheUserSizedKeepsItsSizeAndPlace)
{
    Database(scratch.location()).insert({Row(goods::table, {{goods::goodno, "A"}})});
    resizeProgram(1366, 740);
    m_display.keys({"alt", "Right", "Right", "Right", "Right", "Right", "Right", "Return", "Return"});
    m_display.waitFor("品項庫存報表列印");
    const QString print = m_display.focusedWindow();
    const QString printOpened = m_display.place(print);
    m_display.keys({"alt+t"});
    m_display.waitFor("報表預覽器");
    const QString previewer = m_display.focusedWindow();
    // It opens on the whole display; a double click on its title bar gives it back.
    const QString maximised = m_display.place(previewer);
    m_display.xdotool({"mousemove", "600", "8", "click", "--repeat", "2", "--delay", "80", "1"});
    m_display.waitForPlace(previewer, [&](const QString& place) { return place != maximised; });
    m_display.xdotool({"windowsize", "--sync", previewer, "900", "500"});
    m_display.xdotool({"windowmove", "--sync", previewer, "200", "150"});
    const QString sized =
        m_display.waitForPlace(previewer, [](const QString& place) { return place.startsWith("900×500 at 2"); });

    resizeProgram(1024, 740);
    m_display.waitForPlace(print, [&](const QString& place) { return place != printOpened; });
    EXPECT_EQ(m_display.place(previewer).toStdString(), sized.toStdString());
    resizeProgram(1366, 740);
    m_display.waitForPlace(print, [&](const QString& place) { return place == printOpened; });
    EXPECT_EQ(m_display.place(previewer).toStdString(), sized.toStdString());
}

} // namespace kevra
