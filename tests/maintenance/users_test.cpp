/*
 * Drives the account screen by keys and clicks, then proves the outcome by logging in with
 * checkLogin and by reading the tables. Accounts come through the screen or straight from add,
 * which goes past it and gives the password "old". A test that wants the menus to obey an
 * account's rights must put the user returned by checkLogin into the shared context. Tests of a
 * refused save press F3 themselves, as save expects the message of a finished one.
 */
#include "driver/station.h"
#include "maintenance/rules/accounts.h"
#include "maintenance/rules/rights_rows.h"
#include "platform/secrets.h"
#include "shell/login.h"

namespace kevra {

class Users : public StationTest {
protected:
    Window open() { return station.open("系統維護", "系統密碼設定"); }
    void save(Window& screen)
    {
        screen.key(Qt::Key_F3);
        station.expectMessage("存檔完畢").answer(Answer::No);
    }
    void add(const QString& id, const Rows& rights = menuitem())
    {
        saveUser(context, Row(usermark::table, {{usermark::logno, id}, {usermark::logid, hashPassword("old")}}), rights,
                 false);
    }

    Context& context = station.context();
};
ON_BOTH_ENGINES(Users);

TEST_P(Users, LogInAndMeetExactlyTheRightsTicked)
{
    Window users = open();
    // The doubled newline passes the field between password and name without typing into it.
    // Ticking 更新業務 makes the save write a sales row too, which the lookup of AMY below relies on.
    users.press("新增").keys("AMY\nsesame\n\n王小美").tick("顯示成本").tick("更新業務");
    EXPECT_FALSE(users.offers("showbtn"));
    // Clicking 可用 clears a row that has it, and fills the whole row if nothing else is ticked
    // there. Row 2 is thus cleared and filled again. Row 3 gets 查詢 after being cleared, so 可用 then
    // adds just itself: 1010000000.
    users.clickCell(0, "刪除").clickCell(1, "可用").clickCell(2, "可用").clickCell(2, "可用");
    users.clickCell(3, "可用").clickCell(3, "查詢").clickCell(3, "可用").clickCell(4, "可用").shot("usermark");
    save(users);
    EXPECT_EQ(users.text("使用者密碼"), "");
    EXPECT_EQ(db.lookup(sales::salesname, sales::salesno == "AMY"), "王小美");

    context.settings.set(pos::loginCheck, "1");
    context.user = checkLogin(context, "AMY", "sesame");
    QStringList digits;
    for (int row = 1; row <= 4; ++row)
        digits << context.rights({1, row}).digits();
    EXPECT_EQ(digits, QStringList({"1111011111", "0000000000", "1111111111", "1010000000"}));
    EXPECT_TRUE(context.seesCosts() && !context.changesPrices());
    EXPECT_FALSE(station.canOpen("基本資料", "部門基本資料建立系統"));
    EXPECT_TRUE(station.canOpen("基本資料", "庫別基本資料建立系統"));
    Window staff = station.open("基本資料", "業務基本資料建立系統");
    EXPECT_TRUE(staff.offers("新增") && !staff.offers("刪除"));
    staff.press("離開");

    users.press("列印");
    const QString printed = station.window("pusermark").shot("pusermark").printed();
    EXPECT_TRUE(printed.contains("王小美") && printed.contains("10-11"));
}

TEST_P(Users, EditKeepsThePasswordAndFollowsTheMenu)
{
    Rows stored = menuitem();
    // Rights follow an item by its name. The first row has a wrong number but its own name and
    // keeps the cleared ok1, giving 1011111111. The second has an outdated name, so its cleared
    // ok1 is lost and the item gets full rights, 1111111111.
    stored[0].set(useritem::funno, "01-99").set(useritem::ok1, false);
    stored[1].set(useritem::funname, "舊名稱").set(useritem::ok1, false);
    add("AMY", stored);

    Window users = open();
    users.press("修改");
    station.expectMessage("檢核項目有更新,請再定義權限").ok();
    save(users);
    const User user = checkLogin(context, "AMY", "old");
    EXPECT_EQ(user.rights.at({1, 1}).digits() + user.rights.at({1, 2}).digits(), "10111111111111111111");
    EXPECT_EQ(db.count(from(useritem::table)), int(stored.size()));

    save(users.press("修改").type("使用者密碼", "new"));
    EXPECT_THROW(checkLogin(context, "AMY", "old"), Refusal);
    EXPECT_NO_THROW(checkLogin(context, "AMY", "new"));

    // The login reads fifteen columns: a longer password would open with any tail.
    for (const char* tooLong : {"abcdefghijklmnop", "密碼密碼密碼密碼"}) {
        // The limit counts columns, not characters: the second password has 8 characters but takes
        // 16 columns.
        users.press("修改").type("使用者密碼", tooLong).key(Qt::Key_F3);
        station.expectMessage("密碼最多15個字元").ok();
        EXPECT_EQ(users.focused(), "使用者密碼");
        // F4 drops the entry, so the next turn can press 修改 again and the stored password still
        // holds.
        users.key(Qt::Key_F4);
        EXPECT_NO_THROW(checkLogin(context, "AMY", "new")) << tooLong;
    }
}

TEST_P(Users, ARefusedPasswordKeepsWhatElseWasTyped)
{
    Window users = open();
    users.press("新增").keys("AMY\nabcdefghijklmnop\n\n王小美\nD1\n");
    users.key(Qt::Key_F3);
    station.expectMessage("密碼最多15個字元").ok();
    EXPECT_EQ(users.focused(), "使用者密碼");
    EXPECT_EQ(users.text("logno") + "|" + users.text("logname") + "|" + users.text("deptno"), "AMY|王小美|D1");
    users.type("使用者密碼", "sesame");
    save(users);
    EXPECT_EQ(db.lookup(usermark::logname, usermark::logno == "AMY"), "王小美");

    // A number picked or typed still brings its name.
    db.save(Row(sales::table, {{sales::salesno, "E1"}, {sales::salesname, "許功蓋"}}));
    users.press("修改").click("員工代號").key(Qt::Key_F2);
    station.window("seeksales").pick("E1");
    users.key(Qt::Key_Tab);
    EXPECT_EQ(users.text("logname"), "許功蓋");
    users.type("員工代號", "");
    EXPECT_EQ(users.text("logname"), "");
}

TEST_P(Users, ALongIdIsRefusedAndAFailedSaveLeavesNoStaff)
{
    Window users = open();
    users.press("新增").type("使用識別碼", "ABCDEFGHIJK");
    station.expectMessage("最長為 10 個字元").ok();

    // The staff row is written; only then does the save turn out to lock everyone out.
    context.settings.set(pos::loginCheck, "1");
    context.settings.set(pos::singleAccountSwitch, "0");
    users.type("使用識別碼", "ABCDEFGHIJ").tick("更新業務").key(Qt::Key_F3);
    station.expectMessage("無人能進入系統").ok();
    // Counts cannot be negative, so a sum of 0 shows each of the three tables to be empty.
    EXPECT_EQ(db.count(from(sales::table)) + db.count(from(usermark::table)) + db.count(from(useritem::table)), 0);
}

TEST_P(Users, TheLastUsableAccountCannotBeDeletedWhileTheLoginIsOn)
{
    add("AMY");
    add("BOB");
    // Without rights this account does not count as one that can log in: once BOB is gone, AMY is
    // the last usable account although two remain.
    add("NORIGHTS", {});
    context.settings.set(pos::loginCheck, "1");
    Window users = open();
    users.press("browbtn");
    station.window("lookusermarkbrs").shot("lookusermarkbrs").pick("BOB");
    users.press("刪除");
    station.expectMessage("是否確定刪除").answer(Answer::Yes);
    users.press("首筆").press("刪除");
    station.expectMessage("是否確定刪除").answer(Answer::Yes);
    station.expectMessage("至少要有一位可登入的使用者").ok();

    EXPECT_NO_THROW(checkLogin(context, "AMY", "old"));
    EXPECT_FALSE(db.exists(useritem::logno, "BOB"));
}

} // namespace kevra
