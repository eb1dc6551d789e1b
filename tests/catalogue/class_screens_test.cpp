/*
 * Drives the screens for the three levels of item classes by keys and clicks, then reads the
 * tables to see what was stored. Two tests open a second station on the same database and change a
 * row between the entry and the save, so they depend on the order of edit, foreign change and F3.
 * Row numbers passed to typeCell and clickCell count from 0.
 */
#include "catalogue/screen_fixture.h"

namespace kevra {

using testing::ElementsAre;

using ClassScreens = CatalogueScreenTest;
ON_BOTH_ENGINES(ClassScreens);

TEST_P(ClassScreens, AllThreeLevelsAreEnteredByKeyboard)
{
    Window top = open("品項大類建立系統");
    // Two steps down lead past the two stored classes to a new line. The last line typed has a
    // name but no code, and it is left out of what is stored.
    top.key(Qt::Key_E, Qt::AltModifier).key(Qt::Key_Down).key(Qt::Key_Down).keys("\nPOWER\n發電設備\n\n\n沒有代號");
    top.shot("kind").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    top.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(stored({kind::line_no, kind::kindno, kind::pkno}), "1 TOOL 1 | 2 LIFT 2 | 3 POWER 3");

    Window middle = open("品項中類建立系統");
    middle.key(Qt::Key_A, Qt::AltModifier).keys("POWER\n\n\nGEN\n發電機\n\n\n\n沒有代號");
    EXPECT_EQ(middle.text("大類別名稱"), "發電設備");
    save(middle);
    // The document takes the number after M00002, and its serials start again at 1.
    EXPECT_EQ(listed(db.rows(from(mkindi::table).where(mkindi::kindno == "POWER")),
                     {mkindi::mtno, mkindi::line_no, mkindi::mkindno, mkindi::pkno}),
              "M00003 1 GEN 1");

    middle.key(Qt::Key_F6).key(Qt::Key_Return);
    Window sub = station.window("skind");
    EXPECT_EQ(sub.text("中類別名稱"), "發電機");
    sub.key(Qt::Key_F6).keys("\nDIESEL\n柴油").shot("skind");
    save(sub);
    EXPECT_EQ(stored({skindi::sktno, skindi::mkindno, skindi::skindno}), "K00001 DRILL HAMMER | K00002 GEN DIESEL");
}

TEST_P(ClassScreens, TheTopClassListFailsOnAClassThatAnotherStationChangedInItsSerialOrInAFieldBothChanged)
{
    struct Case {
        Column theirs;
        Value value;
        bool fails;
        QString stored;
    };
    // A foreign change of the name clashes with the name typed here, and a changed serial fails
    // although this window left it alone. A changed code is merged: the row ends as TOOLS with the
    // name typed here.
    const Case cases[] = {
        {kind::kindname, "他的", true, "TOOL 他的 1 | LIFT 高空作業 2"},
        {kind::pkno, 9, true, "TOOL 電動工具 9 | LIFT 高空作業 2"},
        {kind::kindno, "TOOLS", false, "TOOLS 我的 1 | LIFT 高空作業 2"},
    };
    Station other(scratch);
    for (const Case& each : cases) {
        // Puts TOOL back as it was, so that a case does not start from the outcome of the one
        // before.
        db.remove(kind::table, kind::kindno != "LIFT");
        db.save(Row(kind::table,
                    {{kind::line_no, 1}, {kind::kindno, "TOOL"}, {kind::kindname, "電動工具"}, {kind::pkno, 1}}));
        Window top = open("品項大類建立系統");
        top.press("修改").typeCell(0, "類別名稱", "我的");
        other.database().update(kind::kindno == "TOOL", {{each.theirs, each.value}});
        top.key(Qt::Key_F3);
        station.expectMessage(each.fails ? "存檔不成功!請重存!" : "存檔完畢!").ok();
        EXPECT_EQ(
            listed(db.rows(from(kind::table).orderBy({kind::line_no})), {kind::kindno, kind::kindname, kind::pkno}),
            each.stored)
            << each.theirs.name;
        top.press("離開");
    }
}

TEST_P(ClassScreens, TheTopClassListRemovesAClassUnlessAnotherStationRenumberedOrDeletedIt)
{
    struct Case {
        std::function<void(Database&)> theirs;
        bool fails;
        QString stored;
    };
    const auto renumbered = [](Database& db) { db.update(kind::kindno == "TOOL", {{kind::pkno, 9}}); };
    const auto deleted = [](Database& db) { db.remove(kind::table, kind::kindno == "TOOL"); };
    const auto renamed = [](Database& db) { db.update(kind::kindno == "TOOL", {{kind::kindname, "他的"}}); };
    // LIFT is renamed in the same save as a witness: where removing TOOL fails, LIFT keeps its old
    // name, so the save takes effect as a whole or not at all. A foreign change of the name alone
    // does not stop the removal.
    const Case cases[] = {
        {renumbered, true, "TOOL 電動工具 9 | LIFT 高空作業 2"},
        {deleted, true, "LIFT 高空作業 2"},
        {renamed, false, "LIFT 升降 2"},
    };
    Station other(scratch);
    for (const Case& each : cases) {
        db.remove(kind::table, kind::kindno != "LIFT");
        db.update(kind::kindno == "LIFT", {{kind::kindname, "高空作業"}});
        db.save(Row(kind::table,
                    {{kind::line_no, 1}, {kind::kindno, "TOOL"}, {kind::kindname, "電動工具"}, {kind::pkno, 1}}));
        Window top = open("品項大類建立系統");
        top.press("修改")
            .typeCell(1, "類別名稱", "升降")
            .clickCell(0, "類別代號")
            .key(Qt::Key_Delete, Qt::ControlModifier);
        each.theirs(other.database());
        top.key(Qt::Key_F3);
        station.expectMessage(each.fails ? "存檔不成功!請重存!" : "存檔完畢!").ok();
        EXPECT_EQ(
            listed(db.rows(from(kind::table).orderBy({kind::line_no})), {kind::kindno, kind::kindname, kind::pkno}),
            each.stored);
        top.press("離開");
    }
}

TEST_P(ClassScreens, TheSerialOfAClassRemovedIsGivenToAClassAddedInTheSameSave)
{
    Window top = open("品項大類建立系統");
    // Row 1 is LIFT, which held serial 2. With it gone in the same save, POWER receives 2 and not
    // 3.
    top.press("修改").clickCell(1, "類別代號").key(Qt::Key_Delete, Qt::ControlModifier);
    top.addLine({{"類別代號", "POWER"}, {"類別名稱", "發電設備"}}).key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    EXPECT_EQ(stored({kind::kindno, kind::pkno}), "TOOL 1 | POWER 2");
}

TEST_P(ClassScreens, TheLineButtonKeepsToTheRightsOfTheSubClasses)
{
    // With a 0 in the first place the sub-class window is refused. With a 0 in the second place,
    // further down, it opens but cannot be saved.
    station.grant({2, 3}, "0111111111");
    Window middle = open("品項中類建立系統");
    middle.shot("mkind").clickCell(1, "*");
    station.expectMessage("使用權限不足,不可使用此功能").ok();

    station.grant({2, 3}, "1011111111");
    middle.clickCell(1, "*");
    EXPECT_FALSE(station.window("skind").isEnabled("存檔"));
    station.window("skind").press("離開");

    // While the document is being changed, the line button does not open the sub-class window.
    // That window was closed above, so isOpen tells of this click.
    middle.press("修改").clickCell(0, "*");
    EXPECT_FALSE(station.isOpen("skind"));
}

TEST_P(ClassScreens, ASubClassDocumentNeedsAStoredMiddleClass)
{
    Window sub = open("品項細類建立系統").press("新增").type("中類別代號", "NONE");
    station.expectMessage("無此資料").ok();
    sub.pressBeside("中類別代號");
    station.window("lookmkindi").pick("鷹架");
    EXPECT_EQ(sub.text("中類別代號"), "FRAME");
}

TEST_P(ClassScreens, DocumentsAreFoundAndDeleted)
{
    // LIFT now exists twice with different names, so M00002 appears once under each name in the
    // browsing list below.
    db.save(Row(kind::table, {{kind::kindno, "LIFT"}, {kind::kindname, "升降機"}}));
    Window middle = open("品項中類建立系統").press("查詢");
    station.window("mkindsfmt").fill("至:", "20231231").shot("mkindsfmt").press("確定");
    EXPECT_FALSE(station.isOpen("lookmkind"));

    middle.press("查詢");
    station.window("mkindsfmt").fill("大類別代號", "LIFT").press("確定");
    station.window("lookmkind").pick("升降機");
    middle.press("刪除");
    station.expectMessage("確定刪除本筆資料").answer(Answer::No);
    EXPECT_EQ(middle.text("單號"), "M00001");

    middle.press("瀏灠");
    Window list = station.window("lookmkindbrs").choose("排序欄位", "大類別名稱").shot("lookmkindbrs");
    // Plain Unicode order would put 電動工具 before 高空作業, so sorting that way would fail here.
    EXPECT_THAT(list.column("大類別名稱"), ElementsAre("升降機", "高空作業", "電動工具"));
    list.pick("M00002");
    middle.press("刪除");
    station.expectMessage("確定刪除本筆資料").answer(Answer::Yes);
    station.expectMessage("刪除成功!").ok();
    EXPECT_EQ(stored({mkindi::mkindno}), "DRILL | SAW");
    // Deleting M00002 takes the middle class FRAME with it, yet item B1 keeps the code it was
    // given.
    EXPECT_EQ(item("B1")[goods::mkindno], "FRAME");
}

} // namespace kevra
