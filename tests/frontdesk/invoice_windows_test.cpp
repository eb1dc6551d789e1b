/*
 * Works the invoice windows as a cashier would and checks both what they show and what they leave
 * in the tables. Rolls are bought, switched and corrected, invoices are voided and listed, and the
 * printer code is detected. SetUp saves the one company row that a roll purchase needs. A purchase
 * through buy also puts the new roll in use, so the order of the buy calls decides what inUse
 * answers. Contracts skip the windows: addContract writes them straight to the table, dated on the
 * station's own day.
 */
#include "driver/station.h"
#include "frontdesk/reports/frontdesk_reports.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "support/serial_peer.h"

namespace kevra {

using testing::ElementsAre;
using testing::HasSubstr;

class InvoiceWindows : public StationTest {
protected:
    void SetUp() override { db.save(Row(company::table, {{company::titleno, "01"}})); }

    /// Through the keyboard window of the management window.
    void buy(const QString& track, const QString& first, const QString& last, const QString& key)
    {
        Window manage = station.ask("recpall");
        manage.press("購買設定");
        Window keyboard = station.window("recpadd");
        // The track goes in letter by letter on the keys of the window, while the two numbers are
        // filled straight into their boxes.
        for (const QChar letter : track)
            keyboard.press(letter);
        keyboard.fill("發票", first).fill("~", last).press("確定");
        station.expectMessage("新增購買發票序號:" + key).ok();
        // A purchase that succeeds closes the management window as well; a refused one leaves it
        // open for another try.
        EXPECT_FALSE(manage.isOpen());
    }
    // The defaults make a valid invoice with its tax still inside the amount: 1050 is both the
    // total and the taxable amount. An outmark of 1 makes the contract void, and rem can carry
    // several invoice numbers, each ended by a slash.
    void addContract(const QString& tradeno, const QString& recpno, int outmark = 0, const QString& rem = {})
    {
        db.save(Row(rent::table, {{rent::tradeno, tradeno},
                                  {rent::datadate, station.context().today()},
                                  {rent::recpno, recpno},
                                  {rent::outmark, outmark},
                                  {rent::rem, rem},
                                  {rent::taxmark, 2},
                                  {rent::taxamount, 1050},
                                  {rent::tamount, 1050}}));
    }
    // Trimmed, so that padding around the stored key does not upset the comparisons.
    QString inUse() { return station.settings().get(pos::invoiceRoll).trimmed(); }
};
ON_BOTH_ENGINES(InvoiceWindows);

TEST_P(InvoiceWindows, RegisterRollsWithTheirPeriodAndTracksOnce)
{
    buy("XY", "00000001", "00000400", "N00001");
    const Row roll = invoiceRoll(db, "N00001").value();
    // The period is the Taiwan year followed by the month: 2024 less 1911 is 113, and March 2024
    // falls in the two months 11303 to 11304.
    EXPECT_EQ(roll[recpseq::brecpmoth], "11303");
    EXPECT_EQ(roll[recpseq::erecpmoth], "11304");
    // The counter holds the last number used, not the next one, so 00000000 makes the preview
    // below answer XY00000001.
    EXPECT_EQ(roll[recpseq::nowcount2], "00000000");
    EXPECT_EQ(roll[recpseq::titleno], "01");
    EXPECT_EQ(inUse(), "N00001");
    EXPECT_EQ(previewInvoiceNumber(db, station.settings().get(pos::invoiceRoll), 2), "XY00000001");

    buy("XY", "00000401", "00000450", "N00002");
    // By keys alone: Alt+B, the fields in turn, Ctrl+Enter.
    station.ask("recpall").key(Qt::Key_B, Qt::AltModifier);
    // Each line break moves on to the next field. The track is typed in small letters and still
    // reaches the table as QR.
    station.window("recpadd").keys("qr\n00000001\n00000050").key(Qt::Key_Return, Qt::ControlModifier);
    station.expectMessage("新增購買發票序號:N00003").ok();
    EXPECT_EQ(inUse(), "N00003");
    // All three rolls belong to the same period, so they share one head row, dated on the last day
    // of that period.
    EXPECT_EQ(db.count(from(rphead::table)), 1);
    EXPECT_EQ(db.value(from(rphead::table).select({rphead::rpedate})).date(), QDate(2024, 4, 30));
    QStringList items;
    for (const Row& item : db.rows(from(rphitem::table).orderBy({rphitem::line_no})))
        items << item[rphitem::line_no].toString() + item[rphitem::taxtype] + item[rphitem::recphead];
    EXPECT_THAT(items, ElementsAre("12XY", "23XY", "32QR", "43QR"));
}

TEST_P(InvoiceWindows, RefuseAnIncompleteRollOrOneWithoutACompany)
{
    Window manage = station.ask("recpall");
    manage.key(Qt::Key_B, Qt::AltModifier);
    // Leaving by Escape is answered with the same message as an incomplete entry, and the
    // management window stays usable behind it.
    station.window("recpadd").key(Qt::Key_Escape);
    station.expectMessage("輸入資料不完整,請檢查").ok();
    manage.press("購買設定");
    station.window("recpadd").press("A").press("確定");
    station.expectMessage("輸入資料不完整,請檢查").ok();

    // The empty condition matches every row, so no company is left. The fields are filled in this
    // time, which leaves the company as the reason for the refusal.
    db.remove(company::table, Expr());
    manage.press("購買設定");
    station.window("recpadd").press("A").fill("發票", "1").fill("~", "9").press("確定");
    station.expectMessage("未設定公司代號,請檢查").ok();
    EXPECT_TRUE(manage.isOpen());
    // None of the three refusals may leave a trace: no roll, no track lines and no roll in use.
    EXPECT_EQ(db.count(from(recpseq::table)), 0);
    EXPECT_EQ(db.count(from(rphitem::table)), 0);
    EXPECT_EQ(inUse(), "");
    manage.press("取消");
}

TEST_P(InvoiceWindows, ARollIsSwitchedToByTouchAlone)
{
    buy("XY", "00000001", "00000400", "N00001");
    buy("XY", "00000401", "00000450", "N00002");
    // Argument 1 opens the window for switching rolls, argument 2 for correcting the counter of
    // the roll in use.
    Window switching = station.ask("recpseqset", {.arguments = {"1"}});
    for (const QString key : {"N", "0", "0", "0", "0", "1"})
        switching.press(key);
    // Nothing was clicked first, so the keys must find the roll box by themselves.
    EXPECT_EQ(switching.text("發票購買序號"), "N00001");
    switching.press("確定");
    station.expectMessage("系統參數更新完成").ok();
    EXPECT_EQ(inUse(), "N00001");
}

TEST_P(InvoiceWindows, SwitchRollsAndCorrectTheDuplicateCounterUnlessTheNextNumberWasIssued)
{
    buy("XY", "00000001", "00000400", "N00001");
    buy("XY", "00000401", "00000450", "N00002");

    Window switching = station.ask("recpseqset", {.arguments = {"1"}});
    EXPECT_EQ(switching.text("目前購買序號"), "N00002");
    EXPECT_FALSE(switching.isEnabled("調整使用發票"));
    // The box has the focus; a click in it lists the open rolls.
    switching.keys("N00009").key(Qt::Key_Tab);
    // An unknown roll is refused as soon as Tab leaves the box, before anything is confirmed.
    station.expectMessage("此資料不在檔內").ok();
    switching.click("發票購買序號");
    station.window("lookrecpseq").pick("N00001");
    EXPECT_EQ(switching.text("發票購買序號"), "N00001");
    switching.shot("recpseqset").press("確定");
    station.expectMessage("系統參數更新完成").ok();
    EXPECT_EQ(inUse(), "N00001");

    // The contract is void and its recpno is empty; the numbers stand in rem alone. They must
    // count as issued all the same, or a corrected counter could hand them out again.
    addContract("R1", "", 1, "XY00000011/XY00000012/");
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // The check looks at the number after the typed one, since the counter holds the last number
    // used: 00000010 would issue XY00000011 next, and 00000011 would issue XY00000012. The first
    // case has only seven digits.
    for (const Case& c :
         {Case{"0000001", "新的購買序號未輸入或輸入長度不為8碼,請檢查"},
          Case{"00000010", "發票號碼:XY00000011已開過,請檢查"}, Case{"00000011", "發票號碼:XY00000012已開過,請檢查"}}) {
        Window adjusting = station.ask("recpseqset", {.arguments = {"2"}});
        for (const QChar digit : QString(c.typed))
            adjusting.press(digit);
        adjusting.press("確定");
        station.expectMessage(c.refusal).ok();
        EXPECT_TRUE(adjusting.isOpen());
        adjusting.press("取消");
    }
    Window adjusting = station.ask("recpseqset", {.arguments = {"2"}});
    // Still at zero, so the refused corrections wrote nothing. The 00000020 typed next is accepted
    // because XY00000021 is free.
    EXPECT_EQ(adjusting.text("目前發票序號"), "XY00000000");
    adjusting.fill("調整使用發票", "00000020").press("確定");
    EXPECT_FALSE(adjusting.isOpen());
    EXPECT_EQ(invoiceRoll(db, "N00001").value()[recpseq::nowcount2], "00000020");
    EXPECT_EQ(previewInvoiceNumber(db, "N00001", 2), "XY00000021");

    // With a setting that names no roll there is no counter to correct, and the window stays open
    // after the message.
    station.settings().set(pos::invoiceRoll, "N00009");
    station.ask("recpseqset", {.arguments = {"2"}}).fill("調整使用發票", "00000020").press("確定");
    station.expectMessage("發票購買序號設定有誤,請檢查<N00009>").ok();
    EXPECT_TRUE(station.window("recpseqset").isOpen());
}

TEST_P(InvoiceWindows, AVoidMarksTheContractChosenFromTheDaysValidInvoices)
{
    // Only R1 can be voided: R2 has no invoice number and R3 is void already.
    addContract("R1", "XY00000001");
    addContract("R2", "");
    addContract("R3", "XY00000002", 1);
    Window voiding = station.ask("badrecp");
    voiding.press("作　廢");
    station.expectMessage("未選擇租賃單據!").ok();
    voiding.press("選擇日期");
    station.window("calendar").press("day6").press("確定"); // 1 March 2024, a Friday
    EXPECT_EQ(voiding.text("交易日期"), "2024.03.01");
    // The contracts are dated 5 March, so the list for 1 March is empty.
    EXPECT_EQ(voiding.lineCount(), 0);
    voiding.fill("交易日期", "2024.03.05").press("查　詢");
    EXPECT_THAT(voiding.column("租賃單號"), ElementsAre("R1"));
    voiding.clickCell(0, "發票號碼").shot("badrecp");
    EXPECT_EQ(voiding.text("單據單號"), "R1");
    voiding.press("作　廢");
    station.expectMessage("作廢成功!").ok();
    // The voided contract leaves the list, but its number stays in the box, which is what lets the
    // second press below void it again.
    EXPECT_EQ(voiding.lineCount(), 0);
    EXPECT_EQ(voiding.text("單據單號"), "R1");
    EXPECT_EQ(db.lookup(rent::outmark, rent::tradeno == "R1"), 1);
    // Voiding sets the mark alone; the contract keeps its invoice number.
    EXPECT_EQ(db.lookup(rent::recpno, rent::tradeno == "R1"), "XY00000001");
    voiding.press("作　廢");
    station.expectMessage("作廢成功!").ok();
    // Voiding a void contract again succeeds, whereas a contract number that does not exist is
    // refused.
    EXPECT_THAT([&] { voidInvoice(db, "R9"); }, testing::ThrowsMessage<Refusal>(HasSubstr("作廢不成功,請重存!")));
}

TEST_P(InvoiceWindows, TheListingWorksTheTaxOfDuplicatesBackOut)
{
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同租賃"}, {ctm::idno, "12345678"}}));
    addContract("R1", "XY00000002");
    addContract("R2", "XY00000001", 1);
    db.save(Row(rent::table, {{rent::tradeno, "R3"},
                              {rent::recpno, "XY00000003"},
                              {rent::taxmark, 1},
                              {rent::taxamount, 1000},
                              {rent::tax, 50},
                              {rent::tamount, 1050}}));
    // A contract without a customer is listed while the customer range is as it opens, and not once one is typed.
    addContract("R4", "XY00000004");
    db.update(rent::tradeno != "R4", {{rent::ctmno, "C1"}});
    // With no taxable amount, the whole total of R1 moves to the ntxamount column, 1050 against 0
    // for the others.
    db.update(rent::tradeno == "R1", {{rent::taxamount, Decimal(0)}});
    station.settings().set(pos::amountDecimals, "2");
    Window listing = station.open("選購精靈", "期間發票明細報表");
    const Report plain = invoiceListing(station.context(), listing.screen().record());
    QStringList seen;
    for (const Row& row : plain.rows)
        seen << row[rent::tradeno] + " " + row.value(rent::tamount.as("ntxamount")).text();
    // The rows follow the invoice numbers, not the contract numbers: R2 holds XY00000001 and so
    // comes before R1.
    EXPECT_THAT(seen, ElementsAre("R2 0", "R1 1050", "R3 0", "R4 0"));
    listing.screen().record().set(criterion::customers.first, "C1").set(criterion::customers.last, "C1");
    db.save(Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永信"}}));

    listing.tick("排除發票作廢").tick("二聯反算稅金");
    // R1 gets its taxable amount back, so that there is tax to take out of it.
    db.update(rent::tradeno == "R1", {{rent::taxamount, Decimal(1050)}});
    const Report backedOut = invoiceListing(station.context(), listing.screen().record());
    // R2 is left out as void and R4 for want of a customer. R1 is worked back from 1050 to 1000
    // and 50 of tax; R3 already keeps them apart and stays at 1000. Together they give the
    // 2,000.00 looked for in the print.
    ASSERT_EQ(backedOut.rows.size(), 2u);
    EXPECT_EQ(backedOut.rows[0][rent::taxamount], 1000);
    EXPECT_EQ(backedOut.rows[0][rent::tax], 50);
    EXPECT_EQ(backedOut.rows[1][rent::taxamount], 1000);
    const QString printed = listing.printed();
    EXPECT_THAT(printed.toStdString(), HasSubstr("大同租賃"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("2,000.00"));
    listing.preview();

    // A right click asks the customer query window; leaving it empty-handed keeps the box.
    const QString first = listing.text("客戶代號從");
    listing.rightClick("客戶代號從");
    station.window("ctmsfmt").press("取消");
    EXPECT_EQ(listing.text("客戶代號從"), first);
    listing.rightClick("客戶代號從");
    station.window("ctmsfmt").fill("客戶代號", "C2").press("確定");
    EXPECT_EQ(listing.text("客戶代號從"), "C2");
}

TEST_P(InvoiceWindows, TheListingAsItOpensLeavesNoSaleOut)
{
    db.insert({Row(sales::table, {{sales::salesno, "S1"}}), Row(sales::table, {{sales::salesno, "S2"}})});
    db.insert({Row(ctm::table, {{ctm::ctmno, "C1"}}), Row(ctm::table, {{ctm::ctmno, "C2"}})});
    addContract("R1", "XY00000001");
    addContract("R2", "XY00000002");
    addContract("R3", "XY00000003");
    db.update(rent::tradeno == "R1", {{rent::salesno, "S1"}});
    // The cashier of a till without a login is a user, not a member of staff.
    db.update(rent::tradeno == "R2", {{rent::salesno, "SA"}});
    db.update(rent::tradeno != "R3", {{rent::ctmno, "C1"}});
    Window listing = station.open("選購精靈", "期間發票明細報表");
    const auto listed = [&] {
        QStringList numbers;
        for (const Row& row : invoiceListing(station.context(), listing.screen().record()).rows)
            numbers << row[rent::tradeno];
        return numbers;
    };
    // SA sorts after S2, the end of the staff range, and R3 has neither cashier nor customer.
    // Untouched ranges must not filter, or both contracts would be missing.
    EXPECT_THAT(listed(), ElementsAre("R1", "R2", "R3"));

    Row& criteria = listing.screen().record();
    criteria.set(criterion::staff.first, "S1").set(criterion::staff.last, "S1");
    EXPECT_THAT(listed(), ElementsAre("R1"));
    // Back as it opened, the staff range leaves no cashier out; the typed customer range leaves out R3.
    criteria.set(criterion::staff.first, "").set(criterion::staff.last, "S2");
    criteria.set(criterion::customers.first, "C1").set(criterion::customers.last, "C1");
    EXPECT_THAT(listed(), ElementsAre("R1", "R2"));
}

TEST_P(InvoiceWindows, TheDetectionWindowAnswersTheCodeOrZero)
{
    FakeInvoicePrinter printer(22);
    station.settings().setValue(setting::serialPorts, printer.path());
    // Argument 1 reaches the fake printer through the serial port setting; argument 0 below stands
    // for no port.
    station.ask("checkrecp", {.arguments = {1}}).shot("checkrecp").press("檢查");
    EXPECT_EQ(station.answered().value().key, "22");
    station.ask("checkrecp", {.arguments = {0}}).press("檢查");
    station.expectMessage("發票連接埠未設定").ok();
    station.window("checkrecp").press("關閉");
    // Closing the window after the failure still gives its caller an answer, "0", rather than
    // none.
    EXPECT_EQ(station.answered().value().key, "0");
    station.ask("errorhint").shot("errorhint").press("關閉");
}

} // namespace kevra
