/*
 * Tests the grids in which small code tables are edited: rows are typed, added, copied or deleted
 * in the window and reach the database when F3 saves them. The tests then compare the grid or the
 * stored rows with what was meant. saveGrid waits for the message of a finished save, so it fits
 * only saves that go through. A second Station on the same scratch database plays the colleague
 * who changes rows in the meantime.
 */
#include "partners_test.h"
#include "support/listed.h"

namespace kevra {

class CodeTables : public PartnersTest {
protected:
    void saveGrid(Window& grid)
    {
        grid.key(Qt::Key_F3);
        station.expectMessage("存檔完畢!").ok();
    }
};
ON_BOTH_ENGINES(CodeTables);

TEST_P(CodeTables, KeepFilledRowsAndDropThoseWithoutTheirRequiredField)
{
    // The table is not named here, as the required column carries a pointer to it.
    struct Case {
        QString pad, bar;
        Column required, other;
    };
    const Case cases[] = {
        {"基本資料", "庫別基本資料建立系統", stock::stno, stock::stname},
        {"基本資料", "部門基本資料建立系統", dept::deptno, dept::deptname},
        {"基本資料", "幣別基本資料建立系統", currency::curtype, currency::curname},
        {"基本資料", "單據類別資料建立系統", tkind::tkindname, tkind::tkindno},
        {"基本資料", "計價單位資料建立系統", gunit::unit, gunit::line_no},
        {"客戶管理", "客戶類別建立系統", ckind::ckindno, ckind::line_no},
        {"客戶管理", "客戶等級建立系統", ctmgrade::gradeno, ctmgrade::gradename},
        {"客戶管理", "區域代碼建立系統", ctmarea::areano, ctmarea::areaname},
    };
    for (const Case& each : cases) {
        const Table& table = *each.required.table;
        db.remove(table, {});
        Window grid = station.open(each.pad, each.bar);
        // The second line has its required field blank but 9 in the other, so it is dropped for
        // the missing field and not for being empty.
        grid.press("修改")
            .addLine({{each.required.label(), "A1"}})
            .addLine({{each.required.label(), ""}, {each.other.label(), "9"}});
        saveGrid(grid.shot(table.label()));
        EXPECT_EQ(grid.column(each.required.label()), QStringList{"A1"}) << table.name;
        EXPECT_EQ(db.count(from(table)), 1);
        grid.press("離開");
    }
}

TEST_P(CodeTables, TellTwinRowsApart)
{
    // The rows share line_no 1, so the number cannot tell them apart. The save must rename 組,
    // delete 台 and leave 支 as it is.
    for (const char* unit : {"台", "組", "支"})
        add(gunit::table, {{gunit::line_no, 1}, {gunit::unit, unit}});
    Window units = station.open("基本資料", "計價單位資料建立系統");
    saveGrid(units.press("修改").typeCell(1, "單位名稱", "套").clickCell(0, "單位名稱").press("刪除一行"));
    EXPECT_THAT(units.column("單位名稱"), ElementsAre("套", "支"));

    station.ask("lookgunit").shot("lookgunit").pick("支");
    EXPECT_EQ(station.answered()->key, "支");
}

TEST_P(CodeTables, GiveACopiedCurrencyASerialOfItsOwn)
{
    add(currency::table, {{currency::curtype, "JPY"}, {currency::pkno, 3}});
    add(currency::table, {{currency::curtype, "USD"}, {currency::pkno, 1}});
    Window grid = station.open("基本資料", "幣別基本資料建立系統");
    // The copy of USD gets serial 4, one above the highest, 3. Keeping the copied 1, or counting
    // the rows to get 3, would repeat a serial in use.
    saveGrid(grid.press("修改").clickCell(1, "匯率").press("覆製一行").typeCell(2, "匯率", "31.5"));
    EXPECT_THAT(grid.column("序"), ElementsAre("3", "1", "4"));
    EXPECT_THAT(grid.column("匯率"), ElementsAre("0.0000", "0.0000", "31.5000"));
}

TEST_P(CodeTables, AreKeptByKeyboardAlone)
{
    Window areas = station.open("客戶管理", "區域代碼建立系統");
    areas.key(Qt::Key_E, Qt::AltModifier).keys("\nN\n北區\n").key(Qt::Key_Down).keys("\nS\n南區");
    // Ctrl+D puts a copy of S below it as number 3; Up goes back to number 2 and Ctrl+Delete
    // removes that one, which leaves 1 and 3.
    areas.key(Qt::Key_D, Qt::ControlModifier).key(Qt::Key_Up).key(Qt::Key_Delete, Qt::ControlModifier);
    saveGrid(areas);
    EXPECT_EQ(stored(db, {ctmarea::line_no, ctmarea::areano, ctmarea::areaname}), "1 N 北區 | 3 S 南區");

    // Two newlines step over number and code to the name in the first row; F4 then discards what
    // was typed.
    areas.key(Qt::Key_E, Qt::AltModifier).keys("\n\n中區").key(Qt::Key_F4);
    EXPECT_THAT(areas.column("區別名稱"), ElementsAre("北區", "南區"));
    areas.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(station.isOpen("ctmarea"));
}

TEST_P(CodeTables, ForceTheRowsTheySaveOverWhatAnotherStationChangedMeanwhile)
{
    const auto areas = [&] {
        return listed(db.rows(from(ctmarea::table).orderBy({ctmarea::line_no})),
                      {ctmarea::line_no, ctmarea::areano, ctmarea::areaname});
    };
    const auto rename = [](Window& grid) { grid.typeCell(0, "區別名稱", "北方"); };
    // The inner lambda runs after this call has returned, so it takes copies of field and value;
    // references would dangle.
    const auto theirs = [](const char* area, const Column& field, const Value& value) {
        return [=](Station& other) { other.database().update(ctmarea::areano == area, {{field, value}}); };
    };
    struct Case {
        const char* what;
        std::function<void(Station&)> theirs;
        QString saved;
    };
    const Case cases[] = {
        {"a field both changed", theirs("N", ctmarea::areaname, "北部"), "1 N 北方 | 2 S 南區 | 3 E 東區"},
        // Only the fields this user changed are written: their renumbering stands, and a deleted row comes back.
        {"the key, renumbered", theirs("N", ctmarea::line_no, 3), "2 S 南區 | 3 N 北方 | 3 E 東區"},
        {"the row, deleted", [](Station& other) { other.database().remove(ctmarea::table, ctmarea::areano == "N"); },
         "1 N 北方 | 2 S 南區 | 3 E 東區"},
        {"another row", theirs("S", ctmarea::areaname, "南部"), "1 N 北方 | 2 S 南部 | 3 E 東區"},
    };
    Station other(scratch);
    for (const Case& each : cases) {
        db.remove(ctmarea::table, {});
        add(ctmarea::table, {{ctmarea::line_no, 1}, {ctmarea::areano, "N"}, {ctmarea::areaname, "北區"}});
        add(ctmarea::table, {{ctmarea::line_no, 2}, {ctmarea::areano, "S"}, {ctmarea::areaname, "南區"}});
        Window grid = station.open("客戶管理", "區域代碼建立系統");
        grid.press("修改");
        rename(grid);
        // The grid knows the numbers 1 and 2, so the new row gets 3 even where the other station
        // has meanwhile made N number 3.
        grid.addLine({{"區別代號", "E"}, {"區別名稱", "東區"}});
        // Must come between the edit and the save: the grid already holds the old rows and saves
        // without having seen this change.
        each.theirs(other);
        saveGrid(grid);
        EXPECT_EQ(areas(), each.saved) << each.what;
        EXPECT_EQ(grid.screen().mode(), Mode::Browse) << each.what;
        grid.press("離開");
    }
}

} // namespace kevra
