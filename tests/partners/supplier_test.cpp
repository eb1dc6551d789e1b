#include "partners_test.h"

namespace kevra {

class Suppliers : public PartnersTest {
protected:
    Window open() { return station.open("基本資料", "廠商基本資料建立系統"); }
};
ON_BOTH_ENGINES(Suppliers);

TEST_P(Suppliers, HaveAddressesWithKeysOfTheirOwn)
{
    set(pos::slot(pos::supplierFieldsShown, 1, 1), "1");
    // The answer begins with the postal code. Its first three digits, 100, go into the field of
    // their own, while the address keeps all five.
    standIn("getaddr", Choice{"10058台北市中正區"});
    Window screen = open();
    screen.press("新增")
        .type("廠商名稱", "3M台灣分公司")
        .pressBeside("公司地址")
        .keys("1號")
        .key(Qt::Key_F4)
        .key(Qt::Key_F3);
    EXPECT_EQ(screen.text("郵遞區號"), "100");
    EXPECT_EQ(screen.text("工廠地址"), "10058台北市中正區1號");
    // In the factory address F5 brings over the invoice address, so 新竹市 is what gets stored there.
    screen.fill("發票地址", "新竹市").click("工廠地址").key(Qt::Key_F5).type("自定(C2)", "原廠").shot("sup");
    save(screen);

    const Row stored = db.find(sup::supno, screen.text("廠商代號")).value();
    // The short name is made from the first five characters of the name, with letters and digits
    // counted like Chinese characters.
    EXPECT_EQ(stored[sup::shortname], "3M台灣分");
    EXPECT_EQ(stored[sup::addresss], "新竹市");
    EXPECT_EQ(stored[sup::udcname2], "原廠");
    EXPECT_FALSE(calls().telstatus);
}

TEST_P(Suppliers, AreFoundAndCopied)
{
    Window screen = open();
    screen.press("查詢");
    // Both the filling and the check go to the same open window, which is confirmed only on the
    // next line.
    EXPECT_FALSE(station.window("supssfmt").fill("公司地址", "台南").shot("supssfmt").isEnabled("廠商代號"));
    station.window("supssfmt").press("確定");
    EXPECT_THAT(station.window("looksup").column("廠商代號"), ElementsAre("V2"));
    station.window("looksup").shot("looksup").key(Qt::Key_Return);

    // V1 is copied into the existing V2, not into a new record.
    screen.press("修改").press("複製");
    station.window("supcopy").key(Qt::Key_F2);
    station.window("seeksup").shot("seeksup").key(Qt::Key_Return);
    station.window("supcopy").press("確定");
    save(screen);
    const Row stored = db.find(sup::supno, "V2").value();
    // The 60 days come from V1, whose area 104 is not copied along with them.
    EXPECT_EQ(stored[sup::payday], 60);
    EXPECT_EQ(stored[sup::areano], "");

    screen.press("查詢");
    station.window("supssfmt").press("確定");
    // Cancelling the list leaves the record on the screen as it was.
    station.window("looksup").press("取消");
    EXPECT_EQ(screen.text("廠商代號"), "V2");
}

// The missed call that the supplier was opened for stays logged as it is; 留言 takes a new message.
TEST_P(Suppliers, TakeANewMessageAlsoWhenOpenedForAMissedCall)
{
    standIn("addmsg");
    // Opened directly with a supplier and a message number, without the menu.
    act([&] { workspace().open("sup", {.arguments = {"V1", "M00007"}}); });
    station.window("sup").press("留言");
    EXPECT_THAT(requested.arguments, ElementsAre("廠商", "V1", "大同機電工業股份有限公司", Value()));
}

} // namespace kevra
