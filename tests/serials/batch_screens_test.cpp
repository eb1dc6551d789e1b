/*
 * Drives the screens that enter serial numbers in batches, for goods received and for rentals, and
 * compares the stored rows. SetUp supplies items, suppliers, a warehouse, customers and two
 * contracts; batch() opens a screen from the serial number window. After each test TearDown checks
 * that the books balance, so a batch that posts a document must leave stock and records in
 * agreement.
 */
#include "driver/station.h"
#include "schema/tables.h"
#include "support/books.h"
#include "support/listed.h"

namespace kevra {
namespace {

class BatchScreens : public StationTest {
protected:
    void SetUp() override
    {
        db.insert({Row(goods::table, {{goods::goodno, "G1"},
                                      {goods::goodname, "發電機"},
                                      {goods::supno, "S2"},
                                      {goods::gbarcode, "471000"},
                                      {goods::cost, 50}}),
                   Row(goods::table, {{goods::goodno, "G2"}, {goods::goodname, "抽水機"}})});
        db.insert({Row(sup::table, {{sup::supno, "S1"}, {sup::supname, "大成機械"}, {sup::addresss, "台中市"}}),
                   Row(sup::table, {{sup::supno, "S2"}, {sup::supname, "永信五金"}})});
        db.insert({Row(stock::table, {{stock::stno, "W1"}, {stock::stname, "總倉"}})});
        db.insert({Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "甲公司"}, {ctm::tel1, "02-1"}}),
                   Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "乙公司"}})});
        // The two numbers differ in the last digit alone, so a lookup by a shortened number could
        // not tell C1 from C2.
        db.insert({Row(rent::table, {{rent::tradeno, "R20240305000001"}, {rent::ctmno, "C1"}}),
                   Row(rent::table, {{rent::tradeno, "R20240305000002"}, {rent::ctmno, "C2"}})});
        station.context().settings.set(pos::purchaseNumbering, "0");
        station.context().settings.set(pos::purchasePriceSource, "0");
    }
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    // The serial number window stays open behind the batch screen, so a test can press its buttons
    // again.
    Window batch(const QString& button, const QString& window)
    {
        station.open("選購精靈", "產品序號建立系統").press(button);
        return station.window(window);
    }
};
ON_BOTH_ENGINES(BatchScreens);

TEST_P(BatchScreens, GeneratedAndScannedSerialsBecomeAGoodsReceivedDocument)
{
    Window screen = batch("整批進貨", "inpsnadd");
    // The running number starts at the fourth character: G1- stays as it is, and 0009 counts on to
    // 0010 with its width kept.
    screen.fill("起始序號", "G1-0009").fill("數　　量", "2").fill("第幾碼為流水號開頭", "4").type("產品代號", "G1");
    screen.press("按此鍵產生整批序號");
    EXPECT_EQ(screen.column("序號"), QStringList({"G1-0009", "G1-0010"}));
    // A barcode in the scan area stands for its item; the sub-part serial goes with the scanned row.
    screen.type("lcScangood", "471000").fill("子件序號", "M-1").type("序號條碼", "G1-X");
    // The same serial a second time is refused, and the batch keeps three rows.
    screen.type("序號條碼", "G1-X");
    station.expectMessage("此編號已存在明細中,請重新輸入").ok();
    // The refused serial is cleared before the supplier is entered.
    screen.fill("序號條碼", "").press("進貨廠商");
    station.window("inpsupmemo")
        .choose("進貨庫別", "W1")
        .type("廠商代號", "S1")
        .choose("加  值  稅", "三聯")
        .press("ok");
    EXPECT_EQ(screen.text("廠商代號"), "S1");
    screen.press("轉進貨單");
    station.expectMessage("存檔完成,是否繼續").answer(Answer::No);

    // Three at the cost of 50 with 5 per cent on top: 150, tax 7.5 to whole units.
    EXPECT_EQ(stored(db, {inp::tradeno, inp::supno, inp::stno, inp::amount, inp::tax, inp::tamount}),
              "P00001 S1 W1 150 8 158");
    // The three serials have the same item and become one line with quantity 3.
    EXPECT_EQ(stored(db, {ipitem::goodno, ipitem::tradeqty, ipitem::saleprice}), "G1 3 50");
    EXPECT_EQ(listed(db.rows(from(goods::table).where(goods::goodno == "G1")), {goods::quantity, goods::cost}), "3 50");
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::goodno, dgoods::quantity}), "W1 G1 3");
    // The units carry S2, the supplier on the item's own record, while the document is from S1.
    // The sub-part serial stands on the scanned unit alone, so the generated ones end in a blank.
    EXPECT_EQ(stored(db, {pdsn::sno, pdsn::itradeno, pdsn::supno, pdsn::mchno1}),
              "G1-0009 P00001 S2  | G1-0010 P00001 S2  | G1-X P00001 S2 M-1");
}

TEST_P(BatchScreens, AReceiptOnFileBringsItsSupplier)
{
    db.save(Row(inp::table, {{inp::tradeno, "P00007"}, {inp::supno, "S1"}, {inp::stno, "W1"}}));
    Window screen = batch("整批進貨", "inpsnadd");
    // X is not a supplier on file; it is there to show whether the receipt number overwrites the
    // field.
    screen.type("廠商代號", "X").type("進貨單號", "P00099");
    EXPECT_EQ(screen.text("廠商代號"), "X") << "a number that is not on file is accepted and changes nothing";
    screen.type("進貨單號", "P00007");
    EXPECT_EQ(screen.text("廠商代號"), "S1");
}

TEST_P(BatchScreens, ARentalBatchGivesTheUnitsToTheContractsCustomer)
{
    // U-1 is already on file with another item and customer than the batch enters; U-2 is not.
    db.save(Row(pdsn::table, {{pdsn::sno, "U-1"},
                              {pdsn::goodno, "G1"},
                              {pdsn::ctmno, "C2"},
                              {pdsn::ctmname, "乙公司"},
                              {pdsn::buydate, QDate(2024, 1, 2)}}));
    Window screen = batch("整批租賃", "outpsnadd");
    screen.type("租賃單號", "R20240305000001").type("產品代號", "G2");
    screen.type("序號條碼", "U-1").type("序號條碼", "U-2");
    screen.press("存檔");
    station.expectMessage("存檔完成,是否繼續").answer(Answer::No);
    // U-1 keeps its item G1 although G2 was entered, while the new U-2 takes G2. Both go to C1,
    // the customer of the contract. Of the contract's number the unit holds the first ten
    // characters.
    EXPECT_EQ(stored(db, {pdsn::sno, pdsn::goodno, pdsn::ctmno, pdsn::ctmname, pdsn::otradeno, pdsn::buydate}),
              "U-1 G1 C1 甲公司 R202403050 2024-03-05 | U-2 G2 C1 甲公司 R202403050 2024-03-05");
    // The former holder is kept as a note made of customer number, name and former date, before
    // the new values replace them.
    EXPECT_EQ(db.lookup(pdsn::chgmemo, pdsn::sno == "U-1"), "C2-乙公司-2024.01.02");
}

TEST_P(BatchScreens, TheAdjustPictureShowsOnlyOnAnInstallationMarkedForMaintenance)
{
    // The screen is closed and opened again after the setting changes, so that the second opening
    // reads the new value.
    EXPECT_FALSE(batch("整批進貨", "inpsnadd").offers("adjustbtn"));
    station.window("inpsnadd").press("取　　消");
    station.settings().setValue(setting::maintained, "1");
    station.window("pdsn").press("整批進貨");
    station.window("inpsnadd").press("adjustbtn");
    // No program file was written for this screen, so pressing the picture brings a message with
    // the path it looked for.
    station.expectMessage("欄位名稱調整檔(" + station.context().home.program("scr_inpsnadd") + "),不存在").ok();
}

TEST_P(BatchScreens, TheContractCellLooksUpTheWholeNumber)
{
    Window screen = batch("整批租賃", "outpsnadd");
    screen.addLine({{"序號", "V-1"}, {"租賃單號", "R20240305000002"}});
    // C2 comes from the second contract. Its first ten characters are those of the first one too,
    // so a search by them could bring C1.
    EXPECT_EQ(screen.cell(0, "客戶代號"), "C2");
}

} // namespace
} // namespace kevra
