#include "base/text.h"
#include "driver/station.h"
#include "frontdesk/menu/menu_host.h"
#include "frontdesk/menu/table_map_host.h"
#include "sample/sample_company.h"
#include "shell/menu_table.h"
#include "support/books.h"
#include "support/http_listener.h"
#include "support/serial_peer.h"
#include "support/telephony_host.h"

#include <QTest>
#include <QtWidgets>
#include <iostream>

namespace kevra {

namespace {

/// Presses whatever is in front. KEVRA_MONKEY_STEPS and KEVRA_MONKEY_SEED make a longer or another run;
/// KEVRA_MONKEY_REACHED lists the windows that stood in front and those opened that never did;
/// KEVRA_MONKEY_PRESS_SECONDS is how long a press may take to come back.
class Monkey {
public:
    /// Opens the window again whenever it has closed it. A press that does not come back throws ActTimedOut, naming
    /// the window it was made in.
    void play(int steps, const std::function<void()>& open)
    {
        for (; steps > 0; --steps) {
            if (!QApplication::activeModalWidget()) {
                inWindow("", open);
                continue;
            }
            QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::activeModalWidget();
            if (const auto* screen = dynamic_cast<const Screen*>(front))
                m_reached.insert(screen->name());
            inWindow(nameOf(front), [&] { press(front); });
        }
    }

    /// The windows that stood in front at least once, opened by name or from another window.
    const QSet<QString>& reached() const { return m_reached; }

    /// Figures that came out of a number field larger than they were typed: "2.5" saved as 25.
    const QStringList& grownFigures() const { return m_grown; }

private:
    static QString nameOf(const QWidget* front)
    {
        if (const auto* screen = dynamic_cast<const Screen*>(front))
            return screen->name() + " (" + screen->windowTitle() + ")";
        if (const auto* box = qobject_cast<const QMessageBox*>(front))
            return nameOf(box->parentWidget() ? box->parentWidget()->window() : nullptr) + " · 訊息「" + box->text()
                   + "」";
        return front ? QString(front->metaObject()->className()) : QString("-");
    }

    void inWindow(const QString& name, const std::function<void()>& work)
    {
        try {
            work();
        } catch (const ActTimedOut& hang) {
            // The press may have opened the window that keeps the program busy.
            const QString busy = nameOf(QApplication::activeModalWidget());
            throw ActTimedOut(QString("%1%2: %3")
                                  .arg(name.isEmpty() ? "-" : name, busy == name ? QString() : ", then " + busy,
                                       QString::fromUtf8(hang.what()))
                                  .toStdString());
        }
    }

    void press(QWidget* front)
    {
        act([=] { front->activateWindow(); });
        // Qt's own dialogs lead out of the sandbox: to files and printers.
        if (!dynamic_cast<Screen*>(front) && !qobject_cast<QMessageBox*>(front))
            act([=] { front->close(); });
        else if (const int roll = m_random.bounded(10); roll < 4 || qobject_cast<QMessageBox*>(front))
            click(*front);
        else if (roll < 7)
            pressKey();
        else if (roll < 8)
            paste();
        else
            type();
    }

    template <class List>
    auto oneOf(const List& list)
    {
        return list[m_random.bounded(int(std::size(list)))];
    }

    void click(QWidget& window)
    {
        QList<QWidget*> targets = window.findChildren<QWidget*>();
        const bool wantsButton = m_random.bounded(2) || qobject_cast<QMessageBox*>(&window);
        targets.removeIf([&](QWidget* widget) {
            static const QStringList leaving{"closebtn", "exitbtn", "cancel"};
            return !widget->isVisible() || !widget->isEnabled()
                   || (wantsButton && !qobject_cast<QAbstractButton*>(widget))
                   || (leaving.contains(widget->objectName()) && m_random.bounded(4));
        });
        if (targets.isEmpty())
            return;
        const QWidget* target = oneOf(targets);
        const QPoint place = target->mapTo(&window, QPoint(m_random.bounded(target->width() + 1),
                                                           m_random.bounded(std::min(target->height(), 100) + 1)));
        const QPointer<QWindow> handle = window.windowHandle();
        const auto action = m_random.bounded(6) ? QTest::MouseClick : QTest::MouseDClick;
        const Qt::MouseButton button = m_random.bounded(8) ? Qt::LeftButton : Qt::RightButton;
        act([=] { QTest::mouseEvent(action, handle, button, {}, place, 0); });
    }

    void pressKey()
    {
        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers = {};
        };
        // clang-format off
        static const Press Keys[] = {
            {Qt::Key_Return}, {Qt::Key_Return}, {Qt::Key_Tab}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up},
            {Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_Space}, {Qt::Key_Delete}, {Qt::Key_Backspace}, {Qt::Key_Home},
            {Qt::Key_End}, {Qt::Key_Escape}, {Qt::Key_PageDown}, {Qt::Key_F2}, {Qt::Key_F2, Qt::ShiftModifier},
            {Qt::Key_F3}, {Qt::Key_F4}, {Qt::Key_F5}, {Qt::Key_F6}, {Qt::Key_F6}, {Qt::Key_F7},
            {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier},
            {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_Return, Qt::ControlModifier}};
        // clang-format on
        Press press = oneOf(Keys);
        // An access key: any letter, as the buttons' own are many.
        if (m_random.bounded(6) == 0)
            press = {Qt::Key(Qt::Key_A + m_random.bounded(26)), Qt::AltModifier};
        act([press] {
            if (QWindow* window = QGuiApplication::focusWindow())
                QTest::keyClick(window, press.key, press.modifiers, 0);
        });
    }

    QString someText()
    {
        static const QString texts[] = {"'",
                                        "\"; --",
                                        "%",
                                        "_",
                                        "😀",
                                        "許功蓋",
                                        QString(300, u'長'),
                                        "999999999",
                                        "-99999999.99",
                                        "0",
                                        "3",
                                        "12",
                                        "20240229",
                                        "C00001",
                                        "S00001",
                                        "PW00001",
                                        "R00001",
                                        "TC",
                                        "１２",
                                        "２.５",
                                        "０．５",
                                        "－３",
                                        "2.5",
                                        "0.5",
                                        "1,250",
                                        "１２３４５６７８",
                                        "3\t4\n"};
        return oneOf(texts);
    }

    void paste()
    {
        const QString text = someText();
        act([=, this] {
            QGuiApplication::clipboard()->setText(text);
            typeIntoNumber(text, [] {
                if (QWindow* window = QGuiApplication::focusWindow())
                    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier, 0);
            });
        });
    }

    void type()
    {
        const QString text = someText();
        act([=, this] {
            typeIntoNumber(text, [&] {
                QInputMethodEvent commit;
                commit.setCommitString(text);
                if (QObject* focused = QGuiApplication::focusObject())
                    QCoreApplication::sendEvent(focused, &commit);
            });
        });
    }

    /// Enters the text; into a number field over the whole of what it shows, so that what comes out can be held
    /// against what went in. A field may refuse the text or a character of it, but never make the figure larger.
    void typeIntoNumber(const QString& text, const std::function<void()>& enter)
    {
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const Screen* screen = line ? dynamic_cast<const Screen*>(line->window()) : nullptr;
        const Input* input = screen ? screen->activeInput() : nullptr;
        const bool isNumber =
            input && input->editor() == line && input->entry().column.type == Type::Number && !line->isReadOnly();
        if (isNumber)
            line->selectAll();
        const QString before = isNumber ? line->text() : QString();
        enter();
        // What the field refused leaves what it showed.
        if (!isNumber || QApplication::focusWidget() != line || line->text() == before)
            return;
        const auto typed = Decimal::parse(withAsciiDigits(text).remove(u','));
        const auto shown = Decimal::parse(line->text().remove(u','));
        if (typed && shown && shown->abs() > typed->abs())
            m_grown << QString("%1 typed, %2 shown in %3").arg(text, line->text(), input->entry().caption);
    }

    QStringList m_grown;
    QSet<QString> m_reached;

    QRandomGenerator m_random{quint32(qEnvironmentVariableIntValue("KEVRA_MONKEY_SEED"))};
};

/// The till's devices, the caller box's host and the SMS gateway, all answering in one of four ways. However they
/// answer, a device that fails switches itself off for the run and leaves the stored settings as they were.
class Devices {
public:
    enum class Answers { Rightly, Wrongly, Late, NotAtAll };

    Devices(Station& station, Answers answers)
        : m_station(station), m_printer(answers == Answers::Rightly   ? std::optional<quint8>(22)
                                        : answers == Answers::Wrongly ? std::optional<quint8>(0x7f)
                                                                      : std::nullopt),
          m_host(m_folder.path()), m_gateway(answers == Answers::Wrongly ? "ERR" : "OK",
                                             answers == Answers::Wrongly ? "500 Internal Server Error" : "200 OK")
    {
        Settings& settings = station.settings();
        // Wrongly: the printer's status is not the ready one and the gateway fails. Late: the printer never answers
        // its status, so every wait for it runs out. Not at all: no such ports, and no gateway.
        const QString gone = m_folder.filePath("no-such-port");
        settings.setValue(
            setting::serialPorts,
            answers == Answers::NotAtAll
                ? QStringList(4, gone).join(';')
                : QStringList{m_printer.path(), m_drawer.path(), m_display.path(), m_display.path()}.join(';'));
        for (const Position& on : Switches)
            settings.set(on, "1");
        settings.set(pos::duplicatePrinterPort, " 1");
        settings.set(pos::checkoutTestsInvoicePrinter, "1");
        settings.set(pos::cashDrawerPort, " 2");
        settings.set(pos::customerDisplayPort, " 3");
        settings.set(pos::customerDisplayModel, answers == Answers::Late ? "2" : "0");
        settings.set(pos::callerIdMode, "2");
        settings.set(pos::telephonyFolder, m_folder.path() + "/");
        settings.setValue(setting::smsHost, answers == Answers::NotAtAll ? "127.0.0.1:1" : m_gateway.host());
        settings.setValue(setting::smtpServer, "127.0.0.1:1");
        m_host.ring("0911-222-333", "101", QDateTime::currentDateTime());
        settings.save();
    }

    /// The device switches as the file will have them: "1" each while no one has written them.
    QString storedSwitches() const
    {
        QString marks;
        for (const Position& on : Switches)
            marks += m_station.settings().getnmark(on.set, on.at, on.width);
        return marks;
    }

private:
    static constexpr Position Switches[] = {pos::duplicatePrinterOn, pos::cashDrawerOn, pos::customerDisplayOn};

    Station& m_station;
    QTemporaryDir m_folder;
    FakeInvoicePrinter m_printer;
    SerialPeer m_drawer;
    SerialPeer m_display;
    TelephonyHost m_host;
    HttpListener m_gateway;
};

/// The ordering menus and the table map, which only a host of theirs shows, over a few rows of their own tables.
void addTouchHosts(Station& station)
{
    Database& db = station.database();
    createMenuTables(db);
    Rows rows;
    for (const auto& [menu, name] : {std::pair("A", "午餐"), std::pair("B", "晚餐")})
        rows.push_back(Row(tsmenu::table, {{tsmenu::tsmno, menu}, {tsmenu::tsmname, name}}));
    for (int kind = 1; kind <= 12; ++kind) {
        rows.push_back(Row(tsmmk::table, {{tsmmk::tsmno, "A"},
                                          {tsmmk::pkno, kind},
                                          {tsmmk::line_no, kind},
                                          {tsmmk::mkdname, QString("類%1").arg(kind)}}));
        for (int item = 1; item <= 14; ++item)
            rows.push_back(Row(tsmmg::table, {{tsmmg::tsmno, "A"},
                                              {tsmmg::kpkno, kind},
                                              {tsmmg::pkno, 100 * kind + item},
                                              {tsmmg::line_no, item},
                                              {tsmmg::goodname2, QString("餐%1-%2").arg(kind).arg(item)},
                                              {tsmmg::listprice, 50}}));
    }
    for (int item = 1; item <= 14; ++item)
        rows.push_back(Row(tsmenui::table, {{tsmenui::tsmno, "B"},
                                            {tsmenui::pkno, item},
                                            {tsmenui::goodname, QString("飯%1").arg(item)},
                                            {tsmenui::saleprice, 100},
                                            {tsmenui::goodno, QString("P%1").arg(item)}}));
    for (int key = 1; key <= 6; ++key)
        rows.push_back(Row(tstable::table, {{tstable::areano, "A"},
                                            {tstable::pkno, key},
                                            {tstable::line_no, key},
                                            {tstable::tableno, QString("A%1").arg(key)},
                                            {tstable::tablename, "桌"},
                                            {tstable::tbtype, 20},
                                            {tstable::tbleft, 20 + 180 * ((key - 1) % 3)},
                                            {tstable::tbtop, 20 + 130 * ((key - 1) / 3)},
                                            {tstable::tbwidth, 150},
                                            {tstable::tbheight, 110},
                                            {tstable::usetime, 120}}));
    rows.push_back(Row(tsarea::table, {{tsarea::areano, "A"}, {tsarea::imaxno, 6}}));
    for (const Row& row : rows)
        db.save(row);
    station.registry().add<MenuHost>(MenuHost::Name, std::make_shared<const MenuHostSetup>());
    station.registry().add<TableMapScreen>(TableMapScreen::Name, std::make_shared<const TableHostSetup>());
}

} // namespace

class MonkeyTest : public testing::TestWithParam<int> {
public:
    static constexpr int Shares = 6;
};
INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Range(0, MonkeyTest::Shares));

TEST_P(MonkeyTest, CrashesNoWindowAndLeavesTheBooksBalanced)
{
    // Each share on its own engine, half of them with the login on and every right granted.
    const ScratchDatabase scratch(GetParam() % 2 ? Engine::Postgres : Engine::Sqlite);
    Station station(scratch);
    writeSampleCompany(station.context(), {10, 10, 12, 6, 40});
    if (GetParam() >= Shares / 2) {
        for (const MenuBar* bar : allMenuBars()) {
            if (bar->cell)
                station.grant(*bar->cell, "1111111111");
        }
    }
    qputenv("PATH", ""); // nothing is to be started for real
    const Devices devices(station, Devices::Answers(GetParam() % 4));
    addTouchHosts(station);

    // A press that never comes back fails the run, naming its window, rather than holding it for ever.
    const int seconds = qEnvironmentVariableIntValue("KEVRA_MONKEY_PRESS_SECONDS");
    const ActLimit limit(std::chrono::seconds(seconds > 0 ? seconds : 60));
    Monkey monkey;
    QStringList switchedOff, missed;
    const QStringList names = station.registry().names();
    // The settings windows may switch a device off themselves, as they are there to do.
    static const QStringList settingsWindows{"setmark", ModuleSettingsScreen};
    for (int index = GetParam(); index < names.size(); index += Shares) {
        SCOPED_TRACE(names[index].toStdString());
        const QString switches = devices.storedSwitches();
        try {
            monkey.play(qEnvironmentVariable("KEVRA_MONKEY_STEPS", "30").toInt(), [&] {
                act([&] { station.mainWindow().show(); }); // some windows end the program
                station.openAnyhow(names[index]);
            });
        } catch (const ActTimedOut& hang) {
            ADD_FAILURE() << "opened as " << names[index].toStdString() << ", in " << hang.what();
            // Closing the busy window may end its round; should it not, nothing further can run.
            try {
                station.closeAll();
            } catch (const ActTimedOut&) {
                std::cerr << "the busy window did not close either" << std::endl;
                std::_Exit(EXIT_FAILURE);
            }
            break;
        }
        station.closeAll();
        if (!monkey.reached().contains(names[index]))
            missed << names[index];
        ASSERT_TRUE(booksBalance(station.database()));
        if (!settingsWindows.contains(names[index]) && devices.storedSwitches() != switches)
            switchedOff << QString("%1: %2 became %3").arg(names[index], switches, devices.storedSwitches());
    }
    if (qEnvironmentVariableIsSet("KEVRA_MONKEY_REACHED")) {
        QStringList reached = monkey.reached().values();
        reached.sort();
        std::cout << "reached: " << reached.join(' ').toStdString()
                  << "\nnever in front: " << missed.join(' ').toStdString() << std::endl;
    }
    EXPECT_THAT(monkey.grownFigures(), testing::IsEmpty());
    EXPECT_THAT(switchedOff, testing::IsEmpty());
}

} // namespace kevra
