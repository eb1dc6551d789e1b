#include "driver/layout_faults.h"
#include "driver/station.h"
#include "driver/window_manager.h"
#include "framework/forms/workspace.h"
#include "framework/screens.h"
#include "support/files.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

namespace kevra {

using testing::ElementsAre;

namespace {

/// What a window manager sends a window it has placed: where its inside stands on the display, in the display's terms.
/// Places told together reach the program together, in one burst.
void tellOfPlaces(xcb_connection_t* connection, const QWidget& window, const QList<QRect>& places)
{
    for (const QRect& place : places) {
        xcb_configure_notify_event_t event{};
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = event.window = xcb_window_t(window.winId());
        event.x = int16_t(place.x());
        event.y = int16_t(place.y());
        event.width = uint16_t(place.width());
        event.height = uint16_t(place.height());
        // With no mask, to the program that made the window alone.
        xcb_send_event(connection, false, event.window, 0, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

/// Where the X server has the window's inside, whatever the program has been told of it.
QRect placeOnServer(xcb_connection_t* connection, const QWidget& window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* corner = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(window.winId()), root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window.winId())), nullptr);
    const QRect place = corner && size ? QRect(corner->dst_x, corner->dst_y, size->width, size->height) : QRect();
    std::free(corner);
    std::free(size);
    return place;
}

/// The places that the window system tells the program its window stands at.
class ToldPlaces : public QObject {
public:
    explicit ToldPlaces(QWindow* window) { window->installEventFilter(this); }
    bool heard(QPoint corner) const { return m_corners.contains(corner); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->spontaneous() && event->type() == QEvent::Move)
            m_corners << static_cast<QMoveEvent*>(event)->pos();
        return false;
    }

private:
    QList<QPoint> m_corners;
};

/// The places the program itself moves a window to, in turn.
class ProgramsPlacings : public QObject {
public:
    explicit ProgramsPlacings(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    std::string places() const { return m_places.join(", ").toStdString(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!event->spontaneous() && event->type() == QEvent::Move)
            m_places << shownPlace(m_window.geometry());
        return false;
    }

private:
    const QWidget& m_window;
    QStringList m_places;
};

} // namespace

class Screens : public StationTest {
protected:
    /// Holds the left button on the frame at the grip and moves the real pointer by that much, as a hand does.
    void drag(QMdiSubWindow* frame, QPoint grip, QPoint by)
    {
        QWindow* program = station.mainWindow().windowHandle();
        const QPoint from = frame->mapTo(&station.mainWindow(), grip);
        // On a display the window manager settles the program's window and the real pointer enters it in their own
        // time; an enter in the middle of the drag would end it as no user's hand could, so both come first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(program));
        QCursor::setPos(program->mapToGlobal(from));
        // What the server says of the pointer's coming arrives before the window manager's answer to a question
        // asked after it.
        EXPECT_TRUE(windowManagerCaughtUp(DisplayPatience));
        EXPECT_TRUE(awaitDisplay([&] { return frame->underMouse(); }));
        // A frame's edge is found as the pointer rests on it, before the button goes down.
        act([&] { QTest::mouseMove(program, from); });
        act([&] { QTest::mousePress(program, Qt::LeftButton, {}, from); });
        for (int step = 1; step <= 4; ++step)
            act([&] { QTest::mouseMove(program, from + by * step / 4); });
        act([&] { QTest::mouseRelease(program, Qt::LeftButton, {}, from + by); });
    }
    /// A print window, which opens as a dialog of its own over the program's window, shown and settled.
    Screen& openADialogOverTheWideProgram()
    {
        station.resizeProgram(1366, 740);
        Screen& print = station.open("庫存管理", "品項庫存明細表").screen();
        if (!print.isWindow())
            throw std::runtime_error("the print window opens inside the program's window");
        if (!QTest::qWaitForWindowExposed(&print) || !windowManagerCaughtUp(DisplayPatience))
            throw std::runtime_error("the display did not show the print window in time");
        return print;
    }
    /// The same, placed anew as the program's window narrowed twice.
    struct Narrowed {
        Screen& dialog;
        QRect earlier, latest;
    };
    Narrowed openANarrowedDialog()
    {
        Screen& print = openADialogOverTheWideProgram();
        station.resizeProgram(1200, 740);
        const QRect earlier = print.geometry();
        station.resizeProgram(1100, 740);
        if (shownPlace(earlier) == shownPlace(print.geometry()))
            throw std::runtime_error("the dialog is moved nowhere");
        return {print, earlier, print.geometry()};
    }
    void writeProgram(const QString& name, const QString& text)
    {
        QFile file(station.context().home.program(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
};
ON_BOTH_ENGINES(Screens);

TEST_P(Screens, AMasterRecordLosesAConflictAndItsEntryWhicheverFieldTheOtherStationChanged)
{
    db.save(Row(sales::table, {{sales::salesno, "A"}, {sales::salesname, "Amy"}, {sales::tel, "000"}}));
    Station other(scratch);
    Window mine = station.open("基本資料", "業務基本資料建立系統");
    Window theirs = other.open("基本資料", "業務基本資料建立系統");
    for (const auto& [field, value] : {std::pair("電話", "222"), std::pair("業務名稱", "Bo")}) {
        mine.press("修改").fill("電話", "111");
        theirs.press("修改").fill(field, value).key(Qt::Key_F3);
        other.expectMessage("存檔完畢").answer(Answer::No);
        mine.key(Qt::Key_F3);
        station.expectMessage("存檔不成功!請檢查及重新輸入!(01111111111)").ok();
        EXPECT_EQ(mine.screen().mode(), Mode::Browse) << field;
        EXPECT_EQ(mine.text(field), value) << field;
        EXPECT_EQ(mine.text("電話"), "222") << field;
        EXPECT_EQ(db.lookup(sales::tel, {}), "222") << field;
    }
}

TEST_P(Screens, AMasterIsKeptByKeyboardAloneWithinItsRights)
{
    station.grant({1, 1}, "1111011111");
    Window staff = station.open("基本資料", "業務基本資料建立系統");
    EXPECT_FALSE(staff.offers("刪除"));
    staff.key(Qt::Key_A, Qt::AltModifier).keys("Amy\n02-1\n").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    staff.key(Qt::Key_E, Qt::AltModifier).key(Qt::Key_A, Qt::ControlModifier).keys("Bo").key(Qt::Key_F4);
    EXPECT_EQ(staff.text("業務名稱"), "Amy");
    EXPECT_EQ(staff.screen().mode(), Mode::Browse);
    staff.key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(db.lookup(sales::salesname, sales::tel == "02-1"), "Amy");
}

TEST_P(Screens, ACodeTableIsSavedWholeOrNotAtAll)
{
    Window areas = station.open("客戶管理", "區域代碼建立系統");
    areas.key(Qt::Key_E, Qt::AltModifier).keys("\nN\n北區\n\nS\n南區\n").shot("ctmarea").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    EXPECT_THAT(areas.column("區別名稱"), ElementsAre("北區", "南區"));

    db.createIndex({"once", {ctmarea::areano}, true});
    areas.press("修改").typeCell(0, "區別名稱", "lost").press("覆製一行").key(Qt::Key_F3);
    station.expectMessage("存檔不成功!請重存!").ok();
    EXPECT_THAT(areas.column("區別名稱"), ElementsAre("北區", "南區"));

    areas.press("修改").typeCell(0, "區別代號", "").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    EXPECT_THAT(areas.column("區別代號"), ElementsAre("S"));
}

TEST_P(Screens, ACodeTableKeepsWhatAnotherStationAddedAndItsRights)
{
    Window mine = station.open("客戶管理", "區域代碼建立系統");
    mine.key(Qt::Key_E, Qt::AltModifier).keys("\nN\n北區\n").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();

    Station other(scratch);
    other.grant({3, 3}, "1110111111");
    Window theirs = other.open("客戶管理", "區域代碼建立系統");
    EXPECT_FALSE(theirs.offers("修改"));
    theirs.key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(theirs.screen().mode(), Mode::Browse);
    theirs.key(Qt::Key_C, Qt::AltModifier);
    other.grant({3, 3}, "1111111111");
    theirs = other.open("客戶管理", "區域代碼建立系統");
    theirs.key(Qt::Key_E, Qt::AltModifier)
        .typeCell(0, "區別名稱", "北部")
        .addLine({{"區別代號", "S"}, {"區別名稱", "南區"}});

    mine.key(Qt::Key_E, Qt::AltModifier).typeCell(0, "區別名稱", "lost").key(Qt::Key_F4);
    EXPECT_THAT(mine.column("區別名稱"), ElementsAre("北區"));
    theirs.key(Qt::Key_F3);
    other.expectMessage("存檔完畢!").ok();
    // The last save wins the row both have, and leaves alone the row that only the other one has.
    mine.key(Qt::Key_E, Qt::AltModifier).typeCell(0, "區別名稱", "北方").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    EXPECT_THAT(mine.column("區別名稱"), ElementsAre("北方", "南區"));
}

TEST_P(Screens, WhatCannotBeLookedUpIsNotLetThrough)
{
    station.registry().add("lookups", Prompt{"查核", Form{fgetkey("庫別", rent::stno).lookup(stock::stno),
                                                          getkey("付款", rent::payment).phrases()}});
    Window lookups = station.ask("lookups");
    db.execute("ALTER TABLE stock RENAME TO away");
    lookups.type("庫別", "S1");
    station.expectMessage("無法連接資料通道,請重新執行").ok();
    EXPECT_EQ(lookups.focused(), "庫別");
    db.execute("ALTER TABLE away RENAME TO stock");
    lookups.key(Qt::Key_Tab);
    station.expectMessage("此資料不在檔內").ok();

    // The phrase list of its own, rather than the phrase book's search window.
    station.settings().set(pos::usesPhraseSearchWindow, "1");
    lookups.fill("庫別", "").key(Qt::Key_Tab).keys("月結");
    db.execute("ALTER TABLE phrase RENAME TO away");
    lookups.key(Qt::Key_F2);
    station.expectMessage("無法連接資料通道,請重新執行").ok();
    EXPECT_EQ(lookups.text("付款"), "月結");
    db.execute("ALTER TABLE away RENAME TO phrase");
}

TEST_P(Screens, AWindowGrowsForAFieldThatComesIntoViewAndScrollsOnlyWhereTheProgramsWindowIsTooSmall)
{
    constexpr auto more = intField("lnMore", 1);
    constexpr auto wide = textField("lcWide", 90);
    station.registry().add(
        "growing",
        Prompt{"展開", Form{chkbox("更多", more), br,
                            getkey("說明", wide).visibleWhen([more](const Row& row) { return row[more] == 1; })}});
    for (const QSize program : {QSize(1366, 740), QSize(480, 400)}) {
        station.resizeProgram(program);
        Window prompt = station.ask("growing");
        const QWidget& field = *prompt.screen().input(wide).editor();
        prompt.tick("更多");
        EXPECT_TRUE(field.isVisible());
        const auto* body = prompt.screen().findChild<QScrollArea*>("body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->horizontalScrollBar()->isVisible(), program.width() < 500) << program.width();
        EXPECT_LE(prompt.screen().width(), program.width());
        prompt.press("取消");
    }
}

TEST_P(Screens, AFoldStandsSideBySideWhereTheProgramsWindowHasRoomAndOneBelowTheOtherWhereItHasNot)
{
    constexpr auto left = textField("lcLeft", 50);
    constexpr auto right = textField("lcRight", 50);
    station.registry().add(
        "folding", Prompt{"摺疊", Fold{Card("甲", Form{getkey("左", left)}), Card("乙", Form{getkey("右", right)})}});
    const auto expectFolded = [&](const Window& prompt, bool folded, int program) {
        const QWidget& first = *prompt.screen().input(left).editor();
        const QPoint a = first.mapTo(&prompt.screen(), QPoint());
        const QPoint b = prompt.screen().input(right).editor()->mapTo(&prompt.screen(), QPoint());
        if (folded)
            EXPECT_GT(b.y(), a.y() + first.height()) << program;
        else
            EXPECT_TRUE(b.y() == a.y() && b.x() > a.x() + first.width()) << program;
        EXPECT_FALSE(prompt.screen().findChild<QScrollArea*>("body")->horizontalScrollBar()->isVisible()) << program;
        EXPECT_LE(prompt.screen().width(), program);
    };
    for (const QSize program : {QSize(1366, 740), QSize(700, 740)}) {
        station.resizeProgram(program);
        Window prompt = station.ask("folding");
        expectFolded(prompt, program.width() < 1000, program.width());
        prompt.press("取消");
    }
    // And as the program's window grows under it, and narrows again.
    Window prompt = station.ask("folding");
    station.resizeProgram(1366, 740);
    expectFolded(prompt, false, 1366);
    station.resizeProgram(700, 740);
    expectFolded(prompt, true, 700);
    prompt.press("取消");
}

/// A window that stays open as the program's window narrows or widens is laid out as if it had been opened at the new
/// size: it neither scrolls sideways out of a narrowed one nor leaves a strip of the desk beside it in a wider one.
TEST_P(Screens, AnOpenWindowRefitsAsTheProgramsWindowChanges)
{
    struct Change {
        const char* pad;
        const char* bar;
        int opened;
        int resized;
        int height = 740;
    };
    const Change changes[] = {{"租借管理", "租  賃  單管理系統", 1366, 1200},
                              {"租借管理", "租  賃  單管理系統", 1366, 1024},
                              {"租借管理", "租  賃  單管理系統", 1280, 1366},
                              {"租借管理", "租  賃  單管理系統", 1024, 1366},
                              {"選購精靈", "前檯精靈參數設定", 1366, 1024},
                              {"選購精靈", "前檯精靈參數設定", 1024, 1366},
                              // Its totals row stands hidden while it browses; in a program's window as high as the
                              // display, what that row would take decides whether the window fills the room.
                              {"帳款管理", "收款沖帳管理系統", 1366, 1024, 768},
                              {"帳款管理", "收款沖帳管理系統", 1024, 1366, 768},
                              // Too low for the least height of the contract, so that the workspace scrolls it.
                              {"租借管理", "租  賃  單管理系統", 1366, 1024, 200}};
    Workspace& workspace = station.mainWindow().workspace();
    const auto resize = [&](int width, int height) { station.resizeProgram(width, height); };
    const auto frameOf = [](const Window& window) { return shownPlace(window.screen().parentWidget()->geometry()); };
    const auto close = [](const Window& window) { act([&] { window.screen().dismiss(); }); };
    for (const Change& change : changes) {
        const std::string where = std::string(change.bar) + " opened at " + std::to_string(change.opened) + ", then at "
                                  + std::to_string(change.resized) + "×" + std::to_string(change.height);
        resize(change.resized, change.height);
        Window fresh = station.open(change.pad, change.bar);
        const QString asOpened = frameOf(fresh);
        close(fresh);

        resize(change.opened, change.height);
        Window window = station.open(change.pad, change.bar);
        ASSERT_NE(frameOf(window).toStdString(), asOpened.toStdString())
            << where << ": the change of the program's window changes nothing";
        resize(change.resized, change.height);
        EXPECT_EQ(frameOf(window).toStdString(), asOpened.toStdString()) << where;
        EXPECT_FALSE(workspace.horizontalScrollBar()->isVisible()) << where;
        EXPECT_EQ(layoutFaults(window.screen()).join(u'\n'), "") << where;
        close(window);
    }
}

/// Each further window stands a little aside from the one before it, and keeps its own place as the program's window
/// narrows and widens again.
TEST_P(Screens, OpenWindowsKeepTheirOwnPlacesAcrossAChangeOfTheProgramsWindow)
{
    const auto resize = [&](int width) { station.resizeProgram(width, 740); };
    const auto frames = [&] {
        QStringList places;
        for (const QMdiSubWindow* frame : station.mainWindow().workspace().subWindowList())
            places << shownPlace(frame->geometry());
        return places;
    };
    // The second is wider than the narrow program's window would hold unchanged.
    const auto openBoth = [&] {
        return std::vector<Window>{station.open("設備管理", "品項大類建立系統"),
                                   station.open("基本資料", "業務基本資料建立系統")};
    };
    resize(1024);
    std::vector<Window> windows = openBoth();
    const QStringList narrow = frames();
    for (const Window& window : windows)
        act([&] { window.screen().dismiss(); });
    resize(1366);
    windows = openBoth();
    const QStringList wide = frames();
    ASSERT_EQ(wide.size(), 2);
    ASSERT_NE(wide[0], wide[1]);
    resize(1024);
    EXPECT_EQ(frames(), narrow);
    resize(1366);
    EXPECT_EQ(frames(), wide);
}

/// A window that the user dragged keeps its size and place as the program's window changes, moved only as far as it
/// must to stand whole in the room, which is the room without the scroll bars that it showed while it stuck out.
TEST_P(Screens, AWindowDraggedAsideKeepsItsPlaceAcrossAChangeOfTheProgramsWindow)
{
    Workspace& workspace = station.mainWindow().workspace();
    station.open("設備管理", "品項大類建立系統");
    QMdiSubWindow* frame = workspace.subWindowList().front();
    const QRect opened = frame->geometry();
    // By its title bar to the right edge of the room, which holds it there, and down past its foot.
    drag(frame, QPoint(frame->width() / 2, 8), QPoint(workspace.viewport()->width() - opened.right(), 300));
    const QRect dragged = frame->geometry();
    ASSERT_TRUE(dragged.x() > opened.x() && dragged.y() == opened.y() + 300)
        << "the drag did not move the window: " << dragged.y() << " after " << opened.y();
    ASSERT_TRUE(workspace.verticalScrollBar()->isVisible());

    station.resizeProgram(1024, 740);
    EXPECT_EQ(frame->size(), dragged.size());
    EXPECT_EQ(frame->geometry().right(), workspace.viewport()->width() - 1) << "not moved as far as it must";
    EXPECT_EQ(frame->geometry().bottom(), workspace.viewport()->height() - 1) << "not moved as far as it must";
    EXPECT_FALSE(workspace.horizontalScrollBar()->isVisible() || workspace.verticalScrollBar()->isVisible());
    const QRect narrowed = frame->geometry();
    station.resizeProgram(1366, 740);
    // Back where the user took it, as far as the room holds it whole.
    const QSize room = workspace.viewport()->size();
    EXPECT_EQ(frame->geometry(),
              QRect(QPoint(std::min(dragged.x(), room.width() - dragged.width()), narrowed.y()), dragged.size()));
}

/// A window that the user moved or sized comes back to that place and size once the program's window is wide enough
/// again: a narrower one fits it for as long as it lasts, and forgets nothing of what the user gave it.
TEST_P(Screens, AWindowMovedOrSizedByTheUserComesBackWholeAsTheProgramsWindowWidensAgain)
{
    Workspace& workspace = station.mainWindow().workspace();
    const auto shown = [](const QRect& place) { return shownPlace(place).toStdString(); };
    struct Case {
        const char* gesture;
        std::function<QPoint(const QMdiSubWindow&)> grip;
        QPoint by;
    };
    const Case cases[] = {{"moved by its title bar",
                           [](const QMdiSubWindow& frame) { return QPoint(frame.width() / 2, 8); }, QPoint(-100, 30)},
                          {"sized by its corner",
                           [](const QMdiSubWindow& frame) { return QPoint(frame.width() - 2, frame.height() - 2); },
                           QPoint(93, -112)}};
    for (const Case& test : cases) {
        station.resizeProgram(1366, 768);
        Window receipts = station.open("帳款管理", "收款沖帳管理系統");
        QMdiSubWindow* frame = workspace.subWindowList().front();
        const QRect opened = frame->geometry();
        drag(frame, test.grip(*frame), test.by);
        const QRect given = frame->geometry();
        ASSERT_NE(shown(given), shown(opened)) << test.gesture << ": the drag changed nothing";
        ASSERT_GT(given.right(), 1024) << test.gesture;

        station.resizeProgram(1024, 768);
        const QRect room(QPoint(), workspace.viewport()->size());
        EXPECT_TRUE(room.contains(frame->geometry())) << test.gesture << ": " << shown(frame->geometry());
        EXPECT_EQ(frame->height(), given.height()) << test.gesture;
        act([&] { saveShot(station.mainWindow().grab().toImage(), QString("recashin-%1-1024").arg(&test - cases)); });
        station.resizeProgram(1366, 768);
        EXPECT_EQ(shown(frame->geometry()), shown(given)) << test.gesture;
        EXPECT_FALSE(workspace.horizontalScrollBar()->isVisible()) << test.gesture;
        act([&] { saveShot(station.mainWindow().grab().toImage(), QString("recashin-%1-1366").arg(&test - cases)); });
        act([&] { receipts.screen().dismiss(); });
    }
}

/// A window manager answers each placing of a dialog in turn and in its own time: on a loaded machine it may say the
/// dialog stands at an earlier place after the program has given it the next, or at a place of its own on the way
/// there. Neither is a move of the user's, and the dialog goes on following the program's window.
TEST_P(Screens, ADialogIsNotTakenAsMovedByTheUserForWhatTheWindowManagerSaysOnItsWay)
{
    xcb_connection_t* connection = displayConnection();
    if (!connection)
        GTEST_SKIP() << "a window manager answers on a display only";
    struct Case {
        const char* answer;
        std::function<QRect(QRect earlier)> place;
    };
    const Case cases[] = {{"an earlier place", [](QRect earlier) { return earlier; }},
                          {"a place of its own", [](QRect earlier) { return QRect(QPoint(), earlier.size()); }}};
    const QWidget& main = station.mainWindow();
    for (const Case& test : cases) {
        Screen& print = openADialogOverTheWideProgram();
        const QRect opened = print.geometry();
        {
            // The program takes the width it asks for at once; the window manager hears of it only afterwards.
            const WindowManagerHeld held;
            const auto narrow = [&](int width) { act([&] { station.mainWindow().resize(width, 740); }); };
            narrow(1200);
            const QRect earlier = print.geometry();
            narrow(1100);
            ASSERT_TRUE(earlier != opened && print.geometry() != earlier) << "the dialog is moved nowhere";
            const ToldPlaces told(print.windowHandle());
            tellOfPlaces(connection, print, {test.place(earlier)});
            actUntil([&] { return told.heard(test.place(earlier).topLeft()); }, "the window manager is not heard");
            narrow(1024);
        }
        EXPECT_TRUE(awaitDisplay([&] { return main.geometry().contains(print.frameGeometry()); }))
            << test.answer << ": the dialog stays at " << shownPlace(print.frameGeometry()).toStdString()
            << " outside the program's window at " << shownPlace(main.geometry()).toStdString();
        station.resizeProgram(1366, 740);
        EXPECT_TRUE(awaitDisplay([&] {
            return print.geometry() == opened && placeOnServer(connection, print) == opened;
        })) << test.answer
            << ": the dialog stays at " << shownPlace(print.geometry()).toStdString() << " (on the display at "
            << shownPlace(placeOnServer(connection, print)).toStdString() << "), opened at "
            << shownPlace(opened).toStdString() << " in the program's window at "
            << shownPlace(main.geometry()).toStdString();
        act([&] { print.dismiss(); });
    }
}

/// A window manager that answers an earlier placing of a dialog after the latest is through leaves the program
/// believing the dialog stands there, and Qt asks nothing for a place it believes the dialog holds: the dialog asks
/// again for its latest, with no further change of the room to do it for it.
TEST_P(Screens, ADialogToldLateOfAnEarlierPlaceAsksAgainForItsLatest)
{
    xcb_connection_t* connection = displayConnection();
    if (!connection)
        GTEST_SKIP() << "a window manager answers on a display only";
    const auto [print, earlier, latest] = openANarrowedDialog();
    ASSERT_TRUE(awaitDisplay([&] { return placeOnServer(connection, print) == latest; }))
        << "the display has the dialog at " << shownPlace(placeOnServer(connection, print)).toStdString();

    const ToldPlaces told(print.windowHandle());
    tellOfPlaces(connection, print, {earlier});
    actUntil([&] { return told.heard(earlier.topLeft()); }, "the window manager is not heard");
    EXPECT_TRUE(awaitDisplay([&] { return print.geometry() == latest && placeOnServer(connection, print) == latest; }))
        << "the dialog stands at " << shownPlace(print.geometry()).toStdString() << " (on the display at "
        << shownPlace(placeOnServer(connection, print)).toStdString() << "), placed last at "
        << shownPlace(latest).toStdString();
    act([&] { print.dismiss(); });
}

/// The program asks again for a dialog's latest place once the window system's word of an earlier one is through; a
/// word of the user's drag that comes in meanwhile makes the place the user's, and it stays. Qt's platform drops a
/// word of a window's place where a later one for it is already in, so such a drag is one that comes in while the
/// program takes in the late answer: both are handed to the program here as the platform hands them on.
TEST_P(Screens, ADialogDraggedWhileALateAnswerIsTakenInStaysWhereTheUserLeftIt)
{
    struct Case {
        const char* story;
        bool dragged;
    };
    for (const Case& test : {Case{"a late answer alone", false}, Case{"a late answer, then the user's drag", true}}) {
        const auto [print, earlier, latest] = openANarrowedDialog();
        // Somewhere the program never put it, whole on the display.
        const QRect users = latest.translated(-83, 47);
        {
            // On a display, the window manager carries out nothing the program asks meanwhile.
            const WindowManagerHeld held;
            QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::AsynchronousDelivery>(
                print.windowHandle(), earlier);
            if (test.dragged)
                QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::AsynchronousDelivery>(
                    print.windowHandle(), users);
            act([] {});
            EXPECT_EQ(shownPlace(print.geometry()), shownPlace(test.dragged ? users : latest))
                << test.story << "; placed earlier at " << shownPlace(earlier).toStdString();
        }
        ASSERT_TRUE(windowManagerCaughtUp(DisplayPatience)) << "the window manager did not answer in time";
        act([&] { print.dismiss(); });
    }
}

/// The program's window tells of its sizes in bursts, a window manager's late answers to earlier sizes among them: a
/// dialog over it is placed once for the burst, at the place for the last size, rather than once for each.
TEST_P(Screens, ADialogIsPlacedOnceForABurstOfSizesOfTheProgramsWindow)
{
    Screen& print = openADialogOverTheWideProgram();
    const QRect opened = print.geometry();
    const ProgramsPlacings placings(print);
    {
        // On a display, the window manager's answers to these sizes would make bursts of their own.
        const WindowManagerHeld held;
        act([&] {
            for (const int width : {1300, 1200, 1100, 1024})
                station.mainWindow().resize(width, 740);
        });
        ASSERT_NE(print.geometry().topLeft(), opened.topLeft()) << "the dialog is moved nowhere";
        EXPECT_EQ(placings.places(), shownPlace(print.geometry()).toStdString())
            << "opened at " << shownPlace(opened).toStdString();
    }
    station.resizeProgram(1366, 740);
    act([&] { print.dismiss(); });
}

/// Ctrl+PgDn and Ctrl+PgUp show the next page from its top, tabs and all, however far down the page before it was
/// scrolled in a window too small for it.
TEST_P(Screens, EveryPageOfAPagedWindowShowsFromItsTop)
{
    station.resizeProgram(1024, 740);
    Window settings = station.open("選購精靈", "精靈參數設定");
    const auto* body = settings.screen().findChild<QScrollArea*>("body");
    const auto* tabs = settings.screen().findChild<QTabWidget*>();
    ASSERT_TRUE(body && tabs);
    QScrollBar* down = body->verticalScrollBar();
    int scrolled = 0;
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        for (int page = 0; page < tabs->count(); ++page) {
            act([&] { down->setValue(down->maximum()); });
            scrolled += down->value() > 0;
            const QString from = tabs->tabText(tabs->currentIndex());
            settings.key(key, Qt::ControlModifier);
            const QRect tabBar(tabs->tabBar()->mapTo(body->viewport(), QPoint()), tabs->tabBar()->size());
            EXPECT_TRUE(body->viewport()->rect().contains(tabBar))
                << from.toStdString() << " to " << tabs->tabText(tabs->currentIndex()).toStdString() << ": "
                << tabBar.top();
        }
    }
    ASSERT_GT(scrolled, 0) << "no page scrolls at 1024";
    settings.press("取消");
}

TEST_P(Screens, ASeekWindowFetchesAsItScrolls)
{
    Rows staff;
    for (int number = 1000; number < 1500; ++number)
        staff.push_back(Row(sales::table, {{sales::salesno, QString::number(number)}}));
    db.insert(staff);
    Window seek = station.ask("seeksales", {.arguments = {"12"}});
    EXPECT_LT(seek.lineCount(), 300);
    for (int page = 0; page < 30; ++page)
        seek.key(Qt::Key_PageDown);
    EXPECT_EQ(seek.lineCount(), 300);
    seek.key(Qt::Key_Return);
    EXPECT_EQ(station.answered()->key, "1499");
}

/// End and Ctrl+End reach the last row of a list that fetches as it scrolls by one page from its end, not by every
/// page before it; the rows before come as the list goes up again, a step or a page at a time as in a list that
/// holds them all, and Home goes back to the first.
TEST_P(Screens, ASeekWindowGoesToItsLastRowAtOnceAndUpAgainFromThere)
{
    Rows staff;
    for (int number = 1000; number < 1500; ++number)
        staff.push_back(Row(sales::table, {{sales::salesno, QString::number(number)}}));
    db.insert(staff);
    struct Reached {
        QString key;
        int fetched;
    };
    const auto reached = [&](const std::function<void(Window&)>& moves) {
        Window seek = station.ask("seeksales");
        moves(seek);
        const int fetched = seek.lineCount();
        seek.key(Qt::Key_Return);
        return Reached{station.answered() ? station.answered()->key : "nothing", fetched};
    };
    const auto keys = [](std::vector<std::pair<Qt::Key, int>> presses) {
        return [presses](Window& seek) {
            for (const auto& [key, times] : presses) {
                for (int time = 0; time < times; ++time)
                    seek.key(key);
            }
        };
    };
    const int page = 1499 - reached(keys({{Qt::Key_End, 1}, {Qt::Key_PageUp, 1}})).key.toInt();
    ASSERT_GT(page, 5);
    struct Case {
        const char* moves;
        std::function<void(Window&)> keys;
        QString key;
        int mostFetched;
    };
    const Case cases[] = {
        {"End", keys({{Qt::Key_End, 1}}), "1499", 100},
        {"Ctrl+End", [](Window& seek) { seek.key(Qt::Key_End, Qt::ControlModifier); }, "1499", 100},
        {"End, then up past the rows fetched", keys({{Qt::Key_End, 1}, {Qt::Key_Up, 150}}), "1349", 200},
        {"End, then pages up past the rows fetched", keys({{Qt::Key_End, 1}, {Qt::Key_PageUp, 10}}),
         QString::number(1499 - 10 * page), 200},
        {"End, then pages up past the first", keys({{Qt::Key_End, 1}, {Qt::Key_PageUp, 60}}), "1000", 500},
        {"End, then Home", keys({{Qt::Key_End, 1}, {Qt::Key_Home, 1}}), "1000", 100},
        {"down a while, then End", keys({{Qt::Key_PageDown, 12}, {Qt::Key_End, 1}}), "1499", 100},
    };
    for (const Case& test : cases) {
        const Reached at = reached(test.keys);
        EXPECT_EQ(at.key, test.key) << test.moves;
        EXPECT_LE(at.fetched, test.mostFetched) << test.moves;
    }
}

TEST_P(Screens, AScreenProgramAdjustsTheWindowAndItsFaultsDoNoHarm)
{
    writeProgram("scr_sales", "ooKey.control('手機').caption = '行動';\n"
                              "ooKey.control('emptype').visible = false;\n"
                              "ooKey.control('no such').caption = '';");
    Window staff = station.open("基本資料", "業務基本資料建立系統");
    EXPECT_THAT(station.message().toStdString(), testing::HasSubstr("no such"));
    station.expectMessage("scr_sales.js有誤,請修正").ok();
    EXPECT_TRUE(staff.offers("行動"));
    EXPECT_FALSE(staff.offers("聘用方式"));
}

TEST_P(Screens, AScreenProgramThatNeverEndsIsStopped)
{
    writeProgram("scr_sales", "for (;;) {}");
    Window staff = station.open("基本資料", "業務基本資料建立系統");
    station.expectMessage("scr_sales.js有誤,請修正").ok();
    EXPECT_TRUE(staff.isEnabled("新增"));
}

TEST_P(Screens, AWindowWithoutACellTakesTheAdjustRightOfItsOpener)
{
    station.grant({1, 1}, "1111110111");
    Screen& staff = station.open("基本資料", "業務基本資料建立系統").screen();
    act([&] { staff.ask("pctmstop"); });
    Window print = station.window("pctmstop").shot("pctmstop");
    EXPECT_FALSE(print.offers("程式調整"));
    print.press("螢幕預視");
    station.expectMessage("查無資料").ok();
}

TEST_P(Screens, EnteringUndoingAndLeavingAreLogged)
{
    station.settings().set(pos::changeLogOn, "1");
    station.context().openData();
    station.open("基本資料", "業務基本資料建立系統").press("新增").press("還原").press("離開");
    QStringList commands;
    for (const Row& row : db.rows(from(syskvlog::table)))
        commands << row[syskvlog::cmdname];
    EXPECT_THAT(commands, ElementsAre("Form1", "放棄", "closebtn"));
}

/// Many lines above its buttons.
class Footed : public Screen {
public:
    explicit Footed(const Opening& opening) : Screen(opening)
    {
        setTitle("很長的視窗");
        Items lines;
        for (int line = 0; line < 40; ++line)
            lines.insert(lines.end(), {getkey(QString("第%1行").arg(line + 1), textField("lcLine", 10)), br});
        setBody(Form(lines), std::nullopt, okCancel([this] { dismiss(); }));
    }
};

TEST_P(Screens, AFootStaysInSightBelowABodyThatScrollsAndTabReachesItLast)
{
    station.registry().add<Footed>("footed");
    station.resizeProgram(1024, 400);
    Window footed = station.ask("footed");
    const auto* body = footed.screen().findChild<QScrollArea*>("body");
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->verticalScrollBar()->isVisible());
    EXPECT_TRUE(layoutFaults(footed.screen()).isEmpty()) << layoutFaults(footed.screen()).join(u'\n').toStdString();
    QWidget* cancel = nullptr;
    for (auto* button : footed.screen().findChildren<QAbstractButton*>()) {
        if ((button->text() + button->accessibleName() + button->toolTip()).contains("取消"))
            cancel = button;
    }
    ASSERT_TRUE(cancel);
    const QRect shown(cancel->mapTo(&footed.screen(), QPoint()), cancel->size());
    EXPECT_TRUE(footed.screen().rect().contains(shown)) << shown.y() << " of " << footed.screen().height();
    // Along the chain from the window, no field comes after the foot's buttons.
    bool pastTheFoot = false;
    for (QWidget* next = footed.screen().nextInFocusChain(); next != &footed.screen();
         next = next->nextInFocusChain()) {
        pastTheFoot |= next == cancel;
        const bool isField = next->parentWidget() && dynamic_cast<Input*>(next->parentWidget());
        EXPECT_FALSE(pastTheFoot && isField) << "a field after the foot";
    }
    EXPECT_TRUE(pastTheFoot);
    footed.press("取消");
}

/// A refusal and a fault, one a button and one a key.
class Faulty : public Screen {
public:
    explicit Faulty(const Opening& opening) : Screen(opening)
    {
        setTitle("會出錯的視窗");
        Command broken = scmdbtn(
            "壞了", [] { throw Error("無法寫入 host=db password=hunter2\n卡號 4311 2222 3333 4444 apikey=abc123"); });
        broken.options.shortcut = QKeySequence(Qt::Key_F9);
        setBody(Strip{scmdbtn("拒絕", [] { throw Refusal("此編號已存在檔內"); }), broken.named("brokenbtn")});
    }
};

TEST_P(Screens, AFaultIsLoggedWithItsWindowAndActionButARefusalIsNot)
{
    station.registry().add<Faulty>("faulty");
    Window faulty = station.ask("faulty");
    faulty.press("拒絕");
    station.expectMessage("此編號已存在檔內").ok();
    faulty.press("壞了");
    station.expectMessage("無法寫入").ok();
    faulty.key(Qt::Key_F9);
    station.expectMessage("無法寫入").ok();

    const QString log = readFile(station.context().trace.file());
    EXPECT_FALSE(log.contains("此編號已存在檔內"));
    EXPECT_EQ(
        log.count("會出錯的視窗 | 按 壞了 (brokenbtn) | 無法寫入 host=db password=******** / 卡號 ************4444"), 1)
        << log.toStdString();
    EXPECT_EQ(log.count("會出錯的視窗 | 鍵 F9 | 無法寫入"), 1) << log.toStdString();
    for (const char* secret : {"hunter2", "abc123", "3333"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

/// A dialog that the user maximised stays so as the program's window changes: it is neither refitted to that window
/// nor taken as moved by the user to where maximising put it.
TEST_P(Screens, AMaximisedDialogStaysMaximisedAsTheProgramsWindowChanges)
{
    Screen& seek = station.ask("seekgood").screen();
    ASSERT_TRUE(seek.isWindow() && (seek.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect opened = seek.geometry();
    act([&] { seek.showMaximized(); });
    ASSERT_TRUE(windowManagerCaughtUp(DisplayPatience)) << "the window manager did not answer in time";
    const QRect maximised = seek.geometry();
    ASSERT_TRUE(seek.isMaximized() && maximised.width() > opened.width()) << shownPlace(maximised).toStdString();
    for (const QSize program : {QSize(1024, 700), QSize(1366, 740)}) {
        station.resizeProgram(program);
        const std::string where = "with the program's window at " + shownSize(program).toStdString();
        EXPECT_TRUE(seek.isMaximized()) << where;
        EXPECT_EQ(shownPlace(seek.geometry()).toStdString(), shownPlace(maximised).toStdString()) << where;
    }
    act([&] { seek.dismiss(); });
}

} // namespace kevra
