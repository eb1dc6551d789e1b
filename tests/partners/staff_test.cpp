/*
 * Tests the staff screen: entry by keyboard, the photo window, the query and the browse list.
 * These tests start without the partner records and add the few staff they need. A separate
 * fixture restarts the database server in the middle of an entry and checks that work goes on. It
 * builds its own database and station, and does so only when the environment says that the server
 * is its own.
 */
#include "driver/station.h"
#include "schema/tables.h"

namespace kevra {

using testing::ElementsAre;

class Staff : public StationTest {
protected:
    void add(const QString& code, const QString& name)
    {
        db.save(Row(sales::table, {{sales::salesno, code}, {sales::salesname, name}}));
    }
    Window open() { return station.open("基本資料", "業務基本資料建立系統"); }
};
ON_BOTH_ENGINES(Staff);

TEST_P(Staff, IsEnteredByKeyboardAloneAndNumberedAtTheSave)
{
    Window staff = open();
    staff.key(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(staff.text("業務代號"), "E00001");
    // A colleague takes the displayed number while the entry is still open. The save therefore has
    // to move on to E00002 rather than fail or overwrite.
    add("E00001", "同事");

    // The name field holds five characters, so 太長 is cut off. No return follows the date, so the
    // save key must also accept the field that is still being typed in.
    staff.keys("王小明先生太長\n02-2345\n0912\n台北市\n20240229").shot("sales").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);

    const Row stored = db.find(sales::salesno, "E00002").value();
    EXPECT_EQ(stored[sales::salesname], "王小明先生");
    EXPECT_EQ(stored[sales::saddr], "台北市");
    EXPECT_EQ(stored[sales::startdate], QDate(2024, 2, 29));
    EXPECT_EQ(staff.text("業務代號"), "E00002");
    staff.shot("sales_browsing");
}

TEST_P(Staff, HasAPhotoThatTheZoomWindowChangesOnlyWhileEditing)
{
    // The name of 60 letters makes the path long, and the comparison after the save shows that it
    // is stored uncut.
    const QString path = station.context().home.path("jpg/" + QString(60, u'p') + ".jpg");
    QImage tall(20, 80, QImage::Format_RGB32);
    // The memory of a new QImage is not initialised, so it has to be filled before it is saved.
    tall.fill(Qt::black);
    ASSERT_TRUE(tall.save(path));
    add("A", "李一");
    Window staff = open();
    // The window is asked for anew each time, because its fields depend on whether the staff
    // screen is being edited at that moment.
    const auto zoom = [&] {
        act([&] { staff.screen().ask("photospg"); });
        return station.window("photospg");
    };

    staff.press("修改");
    zoom().type("照片檔名", path).press("確定");
    staff.key(Qt::Key_F3);
    station.expectMessage("存檔完畢").answer(Answer::No);
    EXPECT_EQ(db.find(sales::salesno, "A").value()[sales::photopath], path);

    for (const bool stretches : {false, true}) {
        // The setting is changed before the window opens, so each round gets a window that starts
        // with it.
        station.settings().set(pos::stretchesPictures, stretches ? "1" : "0");
        Window zoomed = zoom();
        EXPECT_FALSE(zoomed.isEnabled("照片檔名"));
        // At its own 20 by 80 pixels the black picture does not reach the point (60, 200).
        // Stretched it does, and a grey value below 50 counts as black.
        EXPECT_EQ(qGray(zoomed.screen().grab().toImage().pixel(60, 200)) < 50, stretches);
        zoomed.press("確定");
    }
}

TEST_P(Staff, IsFoundThroughTheQueryAndTheBrowseList)
{
    add("A", "李一");
    add("B", "王二");
    add("C", "王三");
    Window staff = open();

    staff.press("查詢");
    // Only 王三 contains this character, so the record appears without a list.
    station.window("salessfmt").fill("業務名稱", "三").shot("salessfmt").press("確定");
    EXPECT_EQ(staff.text("業務代號"), "C");

    staff.press("查詢");
    // The underscore stands for one character, so 王_ finds 王二 and 王三. Two hits bring up the list.
    station.window("salessfmt").type("業務名稱", "王_").press("確定");
    EXPECT_THAT(station.window("looksales").column("業務代號"), ElementsAre("B", "C"));
    station.window("looksales").pick("王二");
    EXPECT_EQ(staff.text("業務代號"), "B");

    staff.press("瀏灠");
    Window list = station.window("looksalesbrs").choose("排序欄位", "業務名稱");
    EXPECT_THAT(list.column("業務名稱"), ElementsAre("王二", "王三", "李一"));
    // The quick search moves to the first name with 李, and Return takes that row over into the
    // staff screen.
    list.type("速查", "李").shot("looksalesbrs").key(Qt::Key_Return);
    EXPECT_EQ(staff.text("業務代號"), "A");
}

/// A clerk at work while the server is restarted. ctest runs it beside a server of its own, since every other test
/// shares the one whose plug it would pull.
class StaffWhileTheServerRestarts : public testing::Test {
protected:
    // Skipping here keeps the test body from running, so the two optional members may stay empty
    // in that case.
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("KEVRA_TEST_OWN_SERVER"))
            GTEST_SKIP()
                << "run beside a server of its own, as the test StaffWhileTheServerRestarts.WithAServerOfItsOwn";
        scratch.emplace(Engine::Postgres);
        station.emplace(*scratch);
    }

    // A failed assertion leaves only this helper, not the test that called it. The assertion also
    // requires that the function returns nothing.
    static void restartServer() { ASSERT_TRUE(restartTestServer()) << "the server did not start again"; }

    // Declared before the station, so that it is destroyed after it and the database outlives its
    // user.
    std::optional<ScratchDatabase> scratch;
    std::optional<Station> station;
};

TEST_F(StaffWhileTheServerRestarts, EachFirstActionAfterwardsWorksAndTheEntryIsSavedOnce)
{
    Window staff = station->open("基本資料", "業務基本資料建立系統");
    restartServer();
    staff.key(Qt::Key_A, Qt::AltModifier);
    // No message may be open: the lost connection is replaced without the clerk noticing.
    EXPECT_EQ(station->message(), "");
    EXPECT_EQ(staff.text("業務代號"), "E00001");
    staff.keys("王小明\n02-2345");
    restartServer();
    staff.key(Qt::Key_F3);
    station->expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    // An attempt that is repeated after the lost connection must not leave a second row.
    EXPECT_EQ(station->database().count(from(sales::table).where(sales::salesname == "王小明")), 1);
}

} // namespace kevra
