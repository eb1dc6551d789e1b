/*
 * Drives the product serial screen as a clerk would, by pressing buttons and filling boxes, and
 * checks what it shows, which messages it raises and what reaches the database. The tests run on
 * both database engines and start from the same customers and goods; serials are typed through the
 * screen, or written straight into its table where a test needs them to exist beforehand. Windows
 * opened from the screen are fetched by name through the shared station, and a raised message is
 * expected and answered before the test goes on.
 */
#include "driver/station.h"
#include "framework/printing/report_screen.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>

namespace kevra {

using testing::ElementsAre;

class Serials : public StationTest {
protected:
    void SetUp() override
    {
        // Of the two customers only C1 has an address, mobile number and email, so finding these
        // in a serial proves they were copied from C1.
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"},
                                 {ctm::ctmname, "大同租賃"},
                                 {ctm::addressc, "台北市中山路1號"},
                                 {ctm::tel1, "02-1111"},
                                 {ctm::fax1, "02-2222"},
                                 {ctm::mobtel, "0911"},
                                 {ctm::email, "a@b.tw"}}));
        // The code begins with "C1" on purpose: typing C1 must bring up that customer's own data,
        // while a search by C1 can reach both.
        db.save(Row(ctm::table, {{ctm::ctmno, "C12"}, {ctm::ctmname, "經銷商甲"}, {ctm::tel1, "03-3333"}}));
        db.save(Row(goods::table, {{goods::goodno, "G1"},
                                   {goods::goodname, "發電機"},
                                   {goods::spec, "5KW"},
                                   {goods::model, "山葉"},
                                   {goods::size1, "汽油"},
                                   {goods::supno, "S1"}}));
        // The supplier differs from G1's, which lets a test tell which of the two items a supplier
        // code came from.
        db.save(Row(goods::table, {{goods::goodno, "P1"}, {goods::goodname, "成品組"}, {goods::supno, "S2"}}));
    }

    // Writes the record directly, past the screen's checks, so the item need not exist: G2 is used
    // without a goods row. The item name follows the code, G1 giving 發電機 and any other code 抽水機,
    // which the tests on sorting rely on.
    void serial(const QString& sno, const QString& goodno = "G1", const QString& ctmname = {},
                const QString& mchno1 = {}, const QString& ctmno2 = {})
    {
        db.save(Row(pdsn::table, {{pdsn::sno, sno},
                                  {pdsn::goodno, goodno},
                                  {pdsn::goodname, goodno == "G1" ? "發電機" : "抽水機"},
                                  {pdsn::ctmname, ctmname},
                                  {pdsn::mchno1, mchno1},
                                  {pdsn::ctmno2, ctmno2}}));
    }

    Window open() { return station.open("選購精靈", "產品序號建立系統"); }

    // Answering No ends the entry after the save. The question appearing at all is part of the
    // check, since a refused save would raise another message.
    void save()
    {
        station.window("pdsn").key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    }

    // Reads the database and not the screen, so call it after save(). The serial must exist, as
    // value() is taken without a test.
    Row stored(const QString& sno) { return db.find(pdsn::sno, sno).value(); }
};
ON_BOTH_ENGINES(Serials);

TEST_P(Serials, TakesTheBuyerAndTheItemFromTheirCodes)
{
    Window screen = open();
    screen.press("新增");
    EXPECT_EQ(screen.text("建檔日期"), station.window("pdsn").text("建檔日期"));
    // C9 is in no customer row, and leaving the box with Tab is what sets off the lookup.
    screen.type("產品序號", "SN-001").fill("客戶代號", "C9").key(Qt::Key_Tab);
    station.expectMessage("資料不存在,請重新輸入").ok();
    // The name typed by hand is there to be overwritten: a valid code entered afterwards replaces
    // it with the customer's own name.
    screen.fill("客戶代號", "").fill("客戶名稱", "手打的").type("客戶代號", "C1");
    EXPECT_EQ(screen.text("客戶名稱"), "大同租賃");
    screen.type("廠商代號", "S9").type("產品代號", "G1");
    EXPECT_EQ(screen.text("產品名稱"), "發電機");
    EXPECT_EQ(screen.text("廠牌"), "山葉");
    EXPECT_EQ(screen.text("廠商代號"), "S9"); // a given supplier stays for the unit's own item
    screen.type("成品代號", "P1");
    EXPECT_EQ(screen.text("廠商代號"), "S2"); // and gives way to the finished product's
    screen.type("經銷代號", "C12").shot("pdsn");
    EXPECT_EQ(screen.text("經銷名稱"), "經銷商甲");
    save();

    // Address, mobile number and email were never typed; they come from C1. The item name is now
    // that of P1, because the finished product entered last replaced 發電機.
    const Row unit = stored("SN-001");
    EXPECT_EQ(unit[pdsn::datadate], QDate(2024, 3, 5));
    EXPECT_EQ(unit[pdsn::addresss], "台北市中山路1號");
    EXPECT_EQ(unit[pdsn::mobtel], "0911");
    EXPECT_EQ(unit[pdsn::email], "a@b.tw");
    EXPECT_EQ(unit[pdsn::goodname], "成品組");
    EXPECT_EQ(unit[pdsn::watype], 0);
}

TEST_P(Serials, RefusesABlankOrTakenSerialButTellsCaseApart)
{
    serial("ab1");
    Window screen = open();
    // Three spaces count as blank, so the serial is trimmed or otherwise tested for content before
    // the save.
    screen.press("新增").fill("產品序號", "   ").key(Qt::Key_F3);
    station.expectMessage("序號不可為空白").ok();
    screen.fill("產品序號", "ab1").key(Qt::Key_Tab);
    station.expectMessage("此編號已存在檔內").ok();
    screen.fill("產品序號", "AB1");
    save();
    // The new record has no item while the old one keeps G1, which shows that "AB1" was added
    // beside "ab1" and did not overwrite it, on either engine.
    EXPECT_EQ(stored("AB1")[pdsn::goodno], "");
    EXPECT_EQ(stored("ab1")[pdsn::goodno], "G1");
}

TEST_P(Serials, OpenedFromAContractPresetsNewRecordsOnly)
{
    serial("A1");
    // B1 has a customer and contract unlike the arguments below, so a preset leaking into an
    // existing record would show.
    db.save(Row(pdsn::table, {{pdsn::sno, "B1"}, {pdsn::ctmno, "C12"}, {pdsn::otradeno, "R000000001"}}));
    const QString contract = "R20240305000042";
    Window screen = station.ask("pdsn", {.arguments = {"C1", contract, "租賃", QDate(2024, 2, 1)}});
    // The arguments do not filter or position the screen: it still opens on the first serial.
    EXPECT_EQ(screen.text("產品序號"), "A1");

    screen.press("新增");
    // A serial keeps ten characters of the contract number, so "R20240305000042" becomes
    // "R202403050".
    EXPECT_EQ(screen.text("租賃單號"), contract.left(10));
    EXPECT_EQ(screen.focused(), "客戶代號");
    screen.type("客戶代號", "C1").type("產品序號", "N1");
    EXPECT_EQ(screen.text("電話號碼"), "02-1111");
    save();
    // The purchase date was not typed; it is the date passed as the last argument.
    EXPECT_EQ(stored("N1")[pdsn::buydate], QDate(2024, 2, 1));
    EXPECT_EQ(stored("N1")[pdsn::otradeno], "R202403050");

    screen.press("查詢");
    station.window("pdsnsfmt").type("產品序號", "B1").press("確定");
    // Editing is where presets could do harm: B1 must keep C12 and R000000001 although the screen
    // was opened for C1 and another contract.
    screen.press("修改");
    EXPECT_EQ(screen.text("客戶代號"), "C12");
    EXPECT_EQ(screen.text("租賃單號"), "R000000001");
    screen.press("還原");
}

TEST_P(Serials, KeepsSubPartsAndTheContractTextInTheScreensRecord)
{
    serial("A1");
    Window screen = open();
    screen.pressBeside("子件序號");
    // Outside editing the sub-part window opens for reading only.
    EXPECT_FALSE(station.window("editmchno").isEnabled("子件序號3"));
    station.window("editmchno").press("離開");

    screen.press("修改").pressBeside("子件序號");
    // Leaving this window writes nothing by itself that the test relies on; its values, like the
    // contract text below, are checked after the one save of the main screen.
    station.window("editmchno").type("子件序號3", "M-3").type("子件序號5", "M-5").shot("editmchno").press("離開");
    screen.press("合約內容");
    station.window("editsvterm").type("合約內容", "每年保養兩次").press("離開");
    save();
    EXPECT_EQ(stored("A1")[pdsn::mchno3], "M-3");
    EXPECT_EQ(stored("A1")[pdsn::mchno5], "M-5");
    EXPECT_EQ(stored("A1")[pdsn::svterm], "每年保養兩次");
}

TEST_P(Serials, QueryTakesTheFirstCriterionAndListsItsHitsInItsOrder)
{
    // Saved out of serial order, so a list that merely followed insertion would fail. The customer
    // names run A, B, C against S3, S2, S1 for the same reason.
    serial("S3", "G1", "A公司", "X-9", "C12");
    serial("S1", "G2", "C公司", "X-10");
    serial("S2", "G1", "B公司", "Y-1");
    const struct {
        QString box, text;
        QStringList listed; // empty where one hit or none is answered at once
        QString shown;
    } cases[] = {
        {"產品序號", "S2", {}, "S2"},
        {"產品代號", "G1", {"S2", "S3"}, "S3"},
        {"客戶名稱", "公司", {"S3", "S2", "S1"}, "S1"}, // by customer name
        {"子件序號1", "X-", {"S1", "S3"}, "S3"},        // by the sub-part serial
        {"子件序號1", "Y_", {}, "S2"},                  // a typed "_" is a wildcard
        {"經銷代號", "C12", {}, "S3"},
        {"產品名稱", "冷氣", {}, "S1"}, // nothing found: the first record
    };
    Window screen = open();
    for (const auto& each : cases) {
        SCOPED_TRACE((each.box + " " + each.text).toStdString());
        screen.press("查詢");
        Window query = station.window("pdsnsfmt").fill(each.box, each.text);
        // Once one box is filled the others close, so a query has a single criterion. The box
        // probed is one other than the box in use.
        EXPECT_FALSE(query.isEnabled(each.box == "產品序號" ? "產品代號" : "產品序號"));
        query.press("確定");
        if (!each.listed.isEmpty()) {
            Window list = station.window("lookpdsn");
            EXPECT_EQ(list.column("產品序號"), each.listed);
            list.pick(each.shown);
        }
        EXPECT_EQ(screen.text("產品序號"), each.shown);
    }

    screen.press("查詢");
    station.window("pdsnsfmt").press("確定");
    station.expectMessage("未條件輸入不正確!").ok();
}

TEST_P(Serials, BrowseListSortsFindsAndCancelsToTheFirstRecord)
{
    serial("S1", "G2");
    serial("S2", "G1");
    // S3 is left out so that the quick search below has a gap to land in.
    serial("S4", "G1");
    Window screen = open();
    screen.press("瀏灠");
    Window list = station.window("lookpdsnbrs").choose("排序欄位", "產品名稱");
    EXPECT_THAT(list.column("產品序號"), ElementsAre("S1", "S2", "S4")); // 抽水機 before 發電機
    // No serial S3 exists, so the search stops at the next one in order, S4, and Return takes it.
    list.choose("排序欄位", "產品序號").type("速查", "S3").shot("lookpdsnbrs").key(Qt::Key_Return);
    EXPECT_EQ(screen.text("產品序號"), "S4");

    screen.press("瀏灠");
    // Cancelling does not go back to S4, which was on the screen before, but to the first record.
    station.window("lookpdsnbrs").press("取消");
    EXPECT_EQ(screen.text("產品序號"), "S1");
}

TEST_P(Serials, TakesTheItemFromALineOfTheDocumentsItNames)
{
    // The contract lines carry no date of their own; these headers supply it. In the lists
    // expected below, P1 from the February documents comes before G1 from January.
    db.save(Row(rent::table, {{rent::tradeno, "R20240101000001"}, {rent::datadate, QDate(2024, 1, 1)}}));
    db.save(Row(rent::table, {{rent::tradeno, "R20240201000001"}, {rent::datadate, QDate(2024, 2, 1)}}));
    db.save(Row(rentitem::table,
                {{rentitem::tradeno, "R20240101000001"}, {rentitem::goodno, "G1"}, {rentitem::ctmno, "C12"}}));
    db.save(Row(rentitem::table,
                {{rentitem::tradeno, "R20240201000001"}, {rentitem::goodno, "P1"}, {rentitem::ctmno, "C1"}}));
    db.save(Row(ipitem::table, {{ipitem::tradeno, "I1"},
                                {ipitem::supno, "S1"},
                                {ipitem::goodno, "G1"},
                                {ipitem::tradedate, QDate(2024, 1, 5)}}));
    db.save(Row(ipitem::table, {{ipitem::tradeno, "I2"},
                                {ipitem::supno, "S1"},
                                {ipitem::goodno, "P1"},
                                {ipitem::tradedate, QDate(2024, 2, 5)}}));
    serial("A1");
    Window screen = open();
    // Two conditions are checked in turn: the record must be in editing, and then it must name a
    // document source, which A1 does not yet.
    screen.press("選擇貨品");
    station.expectMessage("此功能須於增修狀態下才能執行!").ok();

    screen.press("修改").press("選擇貨品");
    station.expectMessage("請輸入客戶代號或租賃單號,才能執行!").ok();

    // The customer "C1" begins "C12" as well; the contract cut to ten characters finds its lines.
    const struct {
        QString box, text, list;
        QStringList items;
    } cases[] = {
        {"客戶代號", "C1", "lookoutg", {"P1", "G1"}},
        {"租賃單號", "R202401010", "lookoutg", {"G1"}},
        {"廠商代號", "S1", "lookinpg2", {"P1", "G1"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box.toStdString());
        // All three boxes are emptied first, so that only the one under test decides which list
        // opens.
        screen.fill("客戶代號", "").fill("租賃單號", "").fill("廠商代號", "").fill(each.box, each.text);
        screen.press("選擇貨品");
        Window list = station.window(each.list);
        EXPECT_EQ(list.column("貨品代號"), each.items);
        list.pick(each.items.back());
        EXPECT_EQ(screen.text("產品代號"), each.items.back());
        EXPECT_EQ(screen.text("成品代號"), "");
        // Gives the next round a finished product to lose, since picking an item must clear this
        // box.
        screen.fill("成品代號", "P1");
    }
    screen.press("還原");
}

TEST_P(Serials, AdjustsTheQueryWindowsProgramUnderItsSecondItem)
{
    Window screen = open();
    screen.press("調整");
    Window adjust = station.window("scr_pdsn").shot("scr_pdsn").choose({}, "查詢欄位名稱調整(Screen)").press("ok");
    // The program named is scr_pdsnsfmt and not scr_pdsn, which proves that the second item was
    // acted on. The message leaves the adjusting window open, so it is cancelled afterwards.
    station.expectMessage("欄位名稱調整檔(" + station.context().home.program("scr_pdsnsfmt") + "),不存在").ok();
    adjust.press("cancel");
}

TEST_P(Serials, ListsTheSerialsOfAContractAReceiptOrBoth)
{
    const auto unit = [&](const QString& sno, const QString& contract, const QString& receipt) {
        db.save(Row(pdsn::table, {{pdsn::sno, sno}, {pdsn::otradeno, contract}, {pdsn::itradeno, receipt}}));
    };
    unit("S1", "R202403050", "I1");
    unit("S2", "R202403050", "I2");
    unit("S3", "R999999999", "I1");
    // An empty message marks a case that yields a report. With both numbers given a serial must
    // match both: R202403050 with I2 leaves S2, while R999999999 with I2 finds nothing, although
    // each number occurs on its own.
    const struct {
        QString contract, receipt;
        QStringList listed;
        QString message;
    } cases[] = {
        {"", "I1", {"S1", "S3"}, {}},
        {"R20240305000042", "", {"S1", "S2"}, {}}, // by the ten characters a serial keeps
        {"R202403050", "I2", {"S2"}, {}},
        {"R999999999", "I2", {}, "無此資料"},
        {"", "", {}, "至少輸入一個租賃單或進貨單"},
    };
    Window screen = open();
    for (const auto& each : cases) {
        SCOPED_TRACE((each.contract + "/" + each.receipt).toStdString());
        screen.press("整批列表");
        Window list = station.window("pdisn").fill("租賃單號", each.contract).fill("進貨單號", each.receipt);
        if (each.message.isEmpty()) {
            // Takes the rows from the report itself without opening a preview. The cast throws if
            // the window is not a report screen.
            const Report report = dynamic_cast<ReportScreen&>(list.screen()).report();
            QStringList listed;
            for (const Row& row : report.rows)
                listed << row[pdsn::sno];
            EXPECT_EQ(listed, each.listed);
            EXPECT_EQ(report.layout, "rpdisn");
        } else {
            list.press("螢幕預視");
            station.expectMessage(each.message).ok();
        }
        list.press("結束離開");
    }
}

} // namespace kevra
