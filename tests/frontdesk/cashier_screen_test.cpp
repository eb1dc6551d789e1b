/*
 * Drives the till's window through whole sales and checks what they leave behind: rows in the
 * books, bytes at serial printers and displays, pages in the paper tray and the messages shown.
 * Cashier supplies master data, settings and helpers, and its teardown checks that the books
 * balance. The invoice tests follow a number from the roll's counter through its sheet to the
 * contract or void that records it. Fixtures built on Cashier stop the server, cut the link or
 * kill the till at a chosen statement, then hold the counter, the paper and the books against one
 * another.
 */
#include "driver/layout_faults.h"
#include "driver/paper_tray.h"
#include "driver/station.h"
#include "framework/printing/report_screen.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/reports/frontdesk_reports.h"
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/standard_invoice.h"
#include "frontdesk/tiles/rental_tile.h"
#include "frontdesk/till.h"
#include "platform/secrets.h"
#include "support/books.h"
#include "support/refused_changes.h"
#include "support/serial_peer.h"
#include "support/server_link.h"

#include "rental/documents.h"
#include "reports/rules/counter_lists.h"

#include <QProcess>

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// One page of the special invoice printer: initialise and feed to the first row, the rows, feed to the cut.
QByteArray specialInvoicePage(const QStringList& rows)
{
    // The literal is split before the d because a hexadecimal escape swallows the hex digits that
    // follow it, so \x1bd would be read as one escape. The closing feed is a fixed 23 whatever the
    // rows are; both callers pass nine rows of 24 columns.
    QByteArray page = QByteArray("\x1b@\x1b"
                                 "d")
                      + char(4);
    for (const QString& row : rows)
        page += toCp950(row) + '\n';
    return page
           + QByteArray("\x1b"
                        "d")
           + char(25 - 9 + 7) + "\x1bo\x0c";
}

/// The sheets that the special invoice printer has cut, each one a number of the roll.
int sheetsCut(const SerialPeer& printer)
{
    // The count runs over all that the printer has received, so tests compare running totals: one
    // sheet from a stopped checkout and two from its retry read as 3.
    return int(printer.received().count("\x1bo\x0c"));
}

/// Every invoice number that the books hold, stored or void.
QStringList invoicesInBooks(Database& db)
{
    QStringList numbers;
    // A sale on the special printer stores its numbers as "/AB00000001/AB00000002" and one in the
    // standard format as "AB00000001/", so the empty part on either side is dropped. Repeats are
    // kept, which lets a comparison with a plain series catch a number booked twice. The numbers
    // have one width, so sorting them as text sorts them by value.
    for (const Row& contract : db.rows(from(rent::table)))
        numbers << contract[rent::rem].split(u'/', Qt::SkipEmptyParts);
    numbers.sort();
    return numbers;
}

class Cashier : public StationTest {
protected:
    /// Both ways of confirming refuse the payment, keep what was typed, go back to it and store nothing.
    void expectRefusedAndKept(Window& payment, const char* field, const char* typed, const char* message)
    {
        // Needs a database without a contract, since the count at the end is over the whole table.
        // The typed text has to be given as the field shows it, "99,999" for five presses of 9,
        // and the field has to be the one at fault, because the focus is expected to return to it.
        for (const char* confirming : {"結帳", "現金"}) {
            payment.press(confirming);
            station.expectMessage(message).ok();
            EXPECT_EQ(payment.text(field), typed) << confirming;
            EXPECT_EQ(payment.focused(), field) << confirming;
        }
        EXPECT_EQ(db.count(from(rent::table)), 0);
    }

    Cashier()
    {
        addMasterData(db);
        // The item under which an allowance on the whole sale is written as a line of its own. The
        // discount setting below names it, and the first sale shows the result as "DIS -20".
        db.insert({Row(goods::table, {{goods::goodno, "DIS"}, {goods::goodname, "折扣"}})});
        // The group that puts A and B on the till's tiles, where the tests press them by their
        // names.
        db.insert({Row(posgset::table, {{posgset::thno, "G1"},
                                        {posgset::thname, "電動工具"},
                                        {posgset::tindex, "1"},
                                        {posgset::goodno1, "A"},
                                        {posgset::goodno2, "B"}})});
        station.settings().set(pos::discountItem, "DIS");
        station.settings().set(pos::frontDeskStore, "S1");
        station.settings().set(pos::defaultMember, "C1");
    }
    // Runs after the tests of this fixture and of those derived from it, so a test that makes a
    // save fail has its books checked without asking for it.
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    Window open() { return station.open("選購精靈", "前檯收銀管理系統"); }
    /// The till, which takes the whole display, on the smallest that it must fit.
    static void onTheSmallestDisplay(Screen& screen)
    {
        // The full-screen state goes first, since a window in that state has the size of the
        // display and not the one asked for.
        act([&] {
            screen.setWindowState(Qt::WindowNoState);
            screen.resize(1024, 768);
        });
    }
    /// The company, a roll of 50 numbers and the special invoice printer on port 1; answers the roll's key.
    QString useInvoicePrinter(const SerialPeer& printer, const QString& last = "00000050")
    {
        db.save(Row(company::table, {{company::titleno, "T1"}, {company::titlename, "大同租賃"}}));
        const QString key = registerInvoiceRoll(station.context(), {"AB", "00000001", last});
        // A port setting counts the entries of this list from 1, separated by semicolons. The list
        // is the printer's path alone here, so the port is " 1"; a test with two printers joins
        // their paths and gives the second " 2".
        station.settings().setValue(setting::serialPorts, printer.path());
        station.settings().set(pos::duplicatePrinterOn, "1");
        station.settings().set(pos::duplicatePrinterPort, " 1");
        return key;
    }
    Row contract() { return db.first(from(rent::table).where(rent::tkindno == "前台收銀")).value(); }

    /// The invoice formats that the sweeps of a two-sheet checkout run through.
    enum class Format { Special, Standard };
    /// A roll of 999 sheets on the special printer or, in the standard format, on the paper tray. Answers its key.
    QString useSweptRoll(const SerialPeer& printer, Format format)
    {
        // The sweeps use up several numbers a round, voids included, so the roll is longer than
        // the usual fifty.
        const QString roll = useInvoicePrinter(printer, "00000999");
        if (format == Format::Standard)
            useStandardFormat();
        return roll;
    }
    /// Invoices printed on plain paper by the page printer in place of the special printer.
    void useStandardFormat()
    {
        // The special printer has to be off for the page printer to get the invoice. The
        // triplicate printer is the one switched on because the till's sales are triplicate unless
        // a test sets another tax kind.
        station.settings().set(pos::duplicatePrinterOn, "0");
        station.settings().set(pos::triplicatePrinterOn, "1");
        station.settings().set(pos::triplicateConnection, "0");
    }
    /// The roll's counter that the format walks: a triplicate sale in the standard format walks the triplicate
    /// counter, a page a number.
    int sweptCounter(const QString& roll, Format format)
    {
        const Field<QString>& walked = format == Format::Standard ? recpseq::nowcount3 : recpseq::nowcount2;
        // The counter is stored as eight digits of text. The roll starts at 00000001, so as a
        // number it is also how many numbers have been given, which the sweeps rely on.
        return db.find(recpseq::tradeno, roll).value()[walked].toInt();
    }
    // Number 7 becomes "AB00000007", the form in which numbers are printed, stored and shown.
    static QString sheet(int number) { return QString("AB%1").arg(number, 8, 10, QChar('0')); }
};
ON_BOTH_ENGINES(Cashier);

TEST_P(Cashier, SellsARentalByTouchAlone)
{
    Window cashier = open();
    cashier.shot("cashier");
    // Two touches and a scan make three lines of 120, 50 and 50, the scanned code being B's
    // barcode.
    cashier.press("電動鑽孔機").press("鋁合金鷹架");
    // A scanner is a keyboard that ends with Enter.
    cashier.keys("4710001\n");
    EXPECT_EQ(cashier.lineCount(), 3);
    EXPECT_EQ(cashier.text("項目:"), "3");

    cashier.press("折扣");
    // 90 is the percentage that stays, and it goes to the line entered last: 50 becomes 45. The 20
    // afterwards comes off the sale, 120 + 50 + 45 − 20 = 195, and is stored as a line of its own
    // although the item count stays at 3. Tax of 9.75 rounds to 10, which makes the total 205.
    station.window("disadd").press("9").press("0").press("單品折扣%");
    EXPECT_EQ(cashier.cell(2, "單價"), "45.00");
    cashier.press("折扣");
    station.window("disadd").press("2").press("0").press("全單折讓");
    EXPECT_EQ(cashier.text("小計金額"), "195");
    EXPECT_EQ(cashier.text("項目:"), "3");
    EXPECT_EQ(cashier.text("TOTAL:"), "205");

    cashier.press("結帳");
    Window payment = station.window("payform");
    // Card 100 and voucher 50 leave 55 of the 205 for cash. The deposit of 500 is money beside the
    // sale: it lowers neither the cash nor the total, and has a record of its own in guart.
    payment.click("刷卡金額").press("1").press("0").press("0");
    payment.click("禮券金額").press("5").press("0");
    payment.click("押金金額").press("5").press("0").press("0");
    payment.shot("payment");
    payment.press("現金");

    const Row sold = contract();
    // Exact cash pays what card and voucher leave.
    EXPECT_EQ(listed({sold}, {rent::amount, rent::tax, rent::tamount, rent::cashpay, rent::crdpay, rent::billpay,
                              rent::retcash, rent::depcash, rent::moneypay}),
              "195 10 205 55 100 50 0 500 205");
    EXPECT_EQ(stored(db, {rentitem::goodno, rentitem::saleprice, rentitem::rem}),
              "A 120  | B 50  | B 45 單品折扣 | DIS -20 全單折讓");
    EXPECT_EQ(db.count(from(recashin::table)), 1);
    EXPECT_EQ(db.count(from(guart::table)), 1);
    EXPECT_EQ(cashier.lineCount(), 0);
    EXPECT_EQ(cashier.text("序號"), "2");
}

TEST_P(Cashier, AQuantityTooWideForItsLineIsRefusedWhereItIsKeyedBeforeCheckout)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("數量修改").press("1");
    // One, nine double zeros and a zero make a figure of twenty digits. The keypad takes them all,
    // and the refusal comes at Enter, while the panel is still open for another figure.
    for (int keys = 0; keys < 9; ++keys)
        cashier.press("00");
    cashier.press("0").press("Enter");
    station.expectMessage("「數量」最大只能是 99999999.9999,請重新輸入").ok();
    cashier.press("清除").press("5").press("Enter").press("確定");
    EXPECT_EQ(cashier.cell(0, "計價數量"), "5");

    // Each in range, a quantity and a price may still make a line the sale cannot hold.
    cashier.press("數量修改");
    // Eight nines are within the limit of a quantity. Two Enters pass the quantity and the issued
    // quantity, and the five nines are then a price. Their product, about ten million million, is
    // beyond what a line's total can hold, so the panel's OK has to check the product as well as
    // its parts.
    cashier.press("清除").press("9").press("9").press("9").press("9").press("9").press("9").press("9").press("9");
    cashier.press("Enter").press("Enter");
    for (const char* key : {"9", "9", "9", "9", "9", "Enter", "確定"})
        cashier.press(key);
    station.expectMessage("「總價」最大只能是 999999999.9999,請重新輸入").ok();
}

TEST_P(Cashier, ThePanelsEnterWithNothingOnTheKeypadSetsZeroWhileItsOkKeepsTheField)
{
    Window cashier = open();
    const auto line = [&] {
        return cashier.cell(0, "計價數量") + " " + cashier.cell(0, "出庫量") + " " + cashier.cell(0, "單價");
    };
    // Enter walks the panel from quantity to issued quantity to price, writing the keypad's figure
    // into each. With nothing on the keypad that figure is 0, so three Enters empty the line.
    cashier.press("電動鑽孔機").press("數量修改").press("Enter").press("Enter").press("Enter");
    EXPECT_EQ(cashier.text("數量:") + " " + cashier.text("出量:") + " " + cashier.text("單價:"), "0 0 0.00");
    cashier.press("確定");
    EXPECT_EQ(line(), "0 0 0.00");
    EXPECT_EQ(cashier.text("TOTAL:"), "0");

    // 確定 takes a figure from the keypad, and with none keeps what the field holds.
    cashier.press("數量修改").press("5").press("Enter").press("確定");
    EXPECT_EQ(line(), "5 0 0.00");
    cashier.press("數量修改").press("確定");
    EXPECT_EQ(line(), "5 0 0.00");
    // The field holds −1 but the keypad is empty, so Enter writes 0 over it and moves on. The 2 is
    // then on the keypad when 確定 is pressed and goes to the issued quantity, which gives "0 2
    // 0.00".
    cashier.press("數量修改").fill("數量:", "-1").press("Enter").press("2").press("確定");
    EXPECT_EQ(line(), "0 2 0.00");
}

TEST_P(Cashier, AFigureTooWideIsRefusedAsTheKeypadRefusesItHoweverItIsTyped)
{
    const QString tooWide = "12345678901234567890";
    Window cashier = open();
    cashier.press("電動鑽孔機").press("數量修改");
    // As a scanner types it, ending with Enter.
    cashier.fill("數量:", tooWide + "\n");
    station.expectMessage("「數量」最大只能是 99999999.9999,請重新輸入").ok();
    EXPECT_EQ(cashier.text("數量:"), tooWide);
    // Pasting brings the figure in without a key for each digit, so the limit has to hold when the
    // field is taken as well as while it is typed. 123456789 is one digit too long for a quantity.
    QGuiApplication::clipboard()->setText("123456789");
    cashier.fill("數量:", "").key(Qt::Key_Insert, Qt::ShiftModifier).press("確定");
    station.expectMessage("「數量」最大只能是 99999999.9999,請重新輸入").ok();
    EXPECT_EQ(cashier.text("數量:"), "123456789");
    cashier.fill("數量:", "2").press("確定");
    EXPECT_EQ(cashier.cell(0, "計價數量"), "2");

    cashier.press("結帳");
    Window payment = station.window("payform");
    // Money may go up to 999,999,999.9999, so of the twenty digits the first nine still fit and a
    // tenth does not. The record therefore holds 123456789 while the box shows the whole text.
    payment.fill("收現金額", tooWide);
    // The change, and all else, see the last figure that fits until the box is left.
    EXPECT_EQ(payment.screen().record()[rent::cashpay], 123456789);
    payment.press("結帳");
    station.expectMessage("「收現金額」最大只能是 999999999.9999,請重新輸入").ok();
    EXPECT_EQ(payment.text("收現金額"), tooWide);
    // Two at 120 with 12 of tax make 252. The refused figure pays nothing, so the change shows the
    // whole sum as owing. The 300 at the end gives 300 − 252 = 48.
    EXPECT_EQ(payment.text("找零金額"), "-252");
    // Dropped text is a further way in beside typing and pasting, and it meets the same refusal
    // when the payment is confirmed.
    payment.fill("收現金額", "").drop("1000000000").press("結帳");
    station.expectMessage("「收現金額」最大只能是 999999999.9999,請重新輸入").ok();
    // The window's own keys refuse the digit that would make the figure too wide.
    payment.fill("收現金額", "");
    payment.click("刷卡金額");
    for (int digit = 0; digit < 10; ++digit)
        payment.press("9");
    station.expectMessage("「刷卡金額」最大只能是 999999999.9999,請重新輸入").ok();
    EXPECT_EQ(payment.text("刷卡金額"), "999,999,999");
    payment.press("歸零").fill("收現金額", "300").press("結帳");
    EXPECT_EQ(listed({contract()}, {rent::tamount, rent::cashpay, rent::retcash}), "252 300 48");
}

TEST_P(Cashier, TheWindowsKeysKeepNoDigitThatTheyRefused)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    payment.click("刷卡金額");
    // Nine of the ten presses fit the field and the tenth is refused. Taking one digit back then
    // has to leave eight nines; had the refused digit been kept out of sight, nine would remain.
    for (int digit = 0; digit < 10; ++digit)
        payment.press("9");
    station.expectMessage("「刷卡金額」最大只能是 999999999.9999,請重新輸入").ok();
    payment.press("←");
    EXPECT_EQ(payment.text("刷卡金額"), "99,999,999");
    payment.press("取消");
}

TEST_P(Cashier, ACommaIsTakenOnlyWhereItGroupsThousandsInThePanelAndTheKeypads)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("數量修改");
    // A comma with one digit behind it groups nothing, so "1,5" is refused instead of being read
    // as 15 or 1.5. "1,000" is a thousand.
    cashier.fill("數量:", "1,5").press("確定");
    station.expectMessage("「1,5」不是數字,此欄只能輸入數字").ok();
    cashier.fill("數量:", "1,000").press("確定");
    EXPECT_EQ(cashier.cell(0, "計價數量"), "1,000");

    cashier.press("折扣");
    station.window("disadd").fill("輸入", "12,5").press("單品折讓");
    station.expectMessage("「12,5」不是數字,此欄只能輸入數字").ok();
    station.window("disadd").press("取消");

    cashier.press("結帳");
    Window payment = station.window("payform");
    // An empty refusal text means that no message is expected, which the test on its first
    // character decides. After "1,5" the voucher is still 0, and after "1,000" it is 1000.
    for (const auto& [typed, refusal, kept] :
         {std::tuple{"1,5", "「1,5」不是數字,此欄只能輸入數字", 0}, {"1,000", "", 1000}}) {
        payment.press("禮券");
        station.window("priceadd").fill("輸入", typed).press("確定");
        if (*refusal)
            station.expectMessage(refusal).ok();
        EXPECT_EQ(payment.screen().record()[rent::billpay], kept) << typed;
    }
    payment.press("取消");
}

TEST_P(Cashier, ThePanelsCancelClosesItWithoutWritingWhateverItsFieldsHold)
{
    Window cashier = open();
    cashier.press("電動鑽孔機");
    // Three ways out of the panel, each tried with a different field holding twenty digits: the
    // cancel key, its shortcut, and a touch on the line list. None may check or write the figure,
    // so the line stays at 1, 120.00 and 1 and the focus returns to the item field.
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"數量:", [&] { cashier.press("取消"); }},
        {"單價:", [&] { cashier.key(Qt::Key_S, Qt::AltModifier); }},
        {"出量:", [&] { cashier.clickCell(0, "品項名稱"); }}};
    for (const auto& [field, cancel] : cancels) {
        cashier.press("數量修改").fill(field, "12345678901234567890");
        cancel();
        EXPECT_EQ(station.message(), "") << field;
        EXPECT_EQ(cashier.focused(), "品號條碼") << field;
        EXPECT_EQ(cashier.cell(0, "計價數量") + " " + cashier.cell(0, "單價") + " " + cashier.cell(0, "出庫量"),
                  "1 120.00 1")
            << field;
    }
}

TEST_P(Cashier, ATouchedLineIsCurrentAtOnceThoughTheItemFieldIsLeftByIt)
{
    Window cashier = open();
    cashier.keys("A\n").keys("B\n");
    // Typed but not entered: the touch leaves the field, which enters the item first.
    cashier.keys("A").clickCell(0, "品項名稱").key(Qt::Key_F8);
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"鋁合金鷹架", "電動鑽孔機"}));
    cashier.click("品號條碼").keys("B\n").clickCell(1, "品項名稱").press("刪除明細");
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"鋁合金鷹架", "鋁合金鷹架"}));
}

TEST_P(Cashier, AClockOutLeavesTheNextSaleWithoutAShift)
{
    db.save(Row(usermark::table,
                {{usermark::logno, "AMY"}, {usermark::logid, hashPassword("1")}, {usermark::salesno, "E07"}}));
    db.save(Row(sales::table, {{sales::salesno, "E07"}, {sales::salesname, "王小美"}}));
    Window cashier = open();
    cashier.press("換班");
    // The shift belongs to the sale in progress and is carried into the next one, which the
    // cancelled sale shows by still reading M.
    station.window("class2").type("人員帳號", "AMY").type("人員密碼", "1").fill("班別", "M").press("確定");
    cashier.press("取消交易");
    EXPECT_EQ(cashier.text("班別"), "M");

    for (const QString& button : {"下班打卡", "加班結束"}) {
        cashier.press("換班");
        station.window("class2").type("人員帳號", "AMY").type("人員密碼", "1").fill("班別", "N").press("確定");
        cashier.press("打卡");
        Window clock = station.window("punch");
        clock.press(button);
        station.window("chklogin2").type("人員帳號", "AMY").fill("人員密碼", "1").key(Qt::Key_Return);
        station.expectMessage("尚未上班").ok(); // refused, and the shift is over all the same
        clock.press("離　　開");
        // Clocking out does not take the shift from the sale already begun, which keeps N. The
        // next sale, started by the cancel, has none. Both ways of clocking out are tried, and the
        // sale stored at the end has an empty shift.
        EXPECT_EQ(cashier.text("班別"), "N") << button.toStdString();
        cashier.press("取消交易");
        EXPECT_EQ(cashier.text("班別"), "") << button.toStdString();
    }
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(contract()[rent::schno], "");
}

TEST_P(Cashier, ABuyOutStaysThroughNewHeldRecalledAndFailedSalesUntilOneIsStored)
{
    Window cashier = open();
    cashier.press("租賃").press("取消交易");
    // The key shows the mode the till is in, so finding 買斷 on it means that the sale is a buy-out.
    // The mode has to outlast a cancel, a hold, a recall and a failed save, and goes back to 租賃
    // once a sale is stored.
    EXPECT_TRUE(cashier.offers("買斷"));
    cashier.keys("A\n").press("保留交易");
    EXPECT_TRUE(cashier.offers("買斷"));
    cashier.press("取回交易");
    station.window("lookrentstatus").clickCell(0, "取回");
    EXPECT_TRUE(cashier.offers("買斷"));

    // The issue's lines cannot be written.
    db.execute("ALTER TABLE rtopitem RENAME TO away");
    cashier.press("結帳");
    Window payment = station.window("payform");
    payment.click("簽帳金額").press("5").press("0");
    payment.press("現金");
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE away RENAME TO rtopitem");
    EXPECT_EQ(db.count(from(rent::table)), 0);
    EXPECT_TRUE(cashier.offers("買斷"));
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"電動鑽孔機"}));
    EXPECT_EQ(cashier.text("客戶代號"), "C1");

    cashier.press("結帳");
    Window again = station.window("payform");
    // The payment typed before the failure is offered again: 50 on account and, for the total of
    // 126, the 76 that exact cash filled in. 結帳 can therefore confirm it as it stands.
    EXPECT_EQ(again.text("簽帳金額"), "50");
    EXPECT_EQ(again.text("收現金額"), "76");
    again.press("結帳");
    EXPECT_EQ(listed({contract()}, {rent::buyout, rent::debtamt, rent::cashpay}), "1 50 76");
    EXPECT_EQ(stored(db, {rtoutp::remark, rtoutp::buyout}), "前台買斷 1");
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -1");
    EXPECT_TRUE(cashier.offers("租賃"));
}

TEST_P(Cashier, ExactCashPaysWhatOnAccountLeavesAndThePaperSaysSo)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    cashier.keys("A\n").keys("B\n").key(Qt::Key_F5);
    Window payment = station.window("payform");
    // A and B come to 170, and tax of 8.5 rounds to 9, so 179 is due. With 100 on account, exact
    // cash is 79, and the receipt in the books counts the 79 alone because the rest has not been
    // paid.
    payment.click("簽帳金額").press("1").press("0").press("0");
    payment.key(Qt::Key_Q, Qt::AltModifier);

    EXPECT_EQ(listed({contract()}, {rent::tamount, rent::debtamt, rent::cashpay, rent::retcash}), "179 100 79 0");
    EXPECT_EQ(stored(db, {recashin::cashpay, recashin::totpay}), "79 79");
    const QString paper = fromCp950(printer.received());
    EXPECT_THAT(paper.toStdString(), testing::HasSubstr("收現:                $79"));
    EXPECT_THAT(paper.toStdString(), testing::HasSubstr("找零:                 $0"));
}

TEST_P(Cashier, AnInvoiceOnPaperIsNeverShownAsTheNextOneAgain)
{
    SerialPeer printer;
    const QString key = useInvoicePrinter(printer);
    // The triplicate track bought apart; the special printer walks the duplicate one for every kind.
    db.save(db.find(recpseq::tradeno, key)->set(recpseq::rphead3, "CD"));
    Window cashier = open();
    EXPECT_EQ(cashier.text("稅　　別"), "三聯");
    EXPECT_EQ(cashier.text("下張發票"), "AB00000001");

    // The invoice is out before the receipt's number can be read, and the retry, which prints nothing more, stops
    // again before the save can write.
    cashier.press("電動鑽孔機");
    const struct {
        const char* table;
        const char* message;
    } stops[] = {{"recashin", "資料庫存取失敗"}, {"recashtra", "存檔不成功,請重存!"}};
    // Each table taken away stops the checkout at another point after the sheet is out. The next
    // number is read while the message still stands, and again afterwards, because the cashier
    // sees the screen behind the message. The sale keeps AB00000001 as its own number through both
    // stops.
    for (const auto& stop : stops) {
        db.execute(QString("ALTER TABLE %1 RENAME TO away").arg(stop.table));
        cashier.press("結帳");
        station.window("payform").press("現金");
        Message stopped = station.expectMessage(stop.message);
        EXPECT_EQ(cashier.text("下張發票"), "AB00000002") << "beside the message";
        stopped.ok();
        db.execute(QString("ALTER TABLE away RENAME TO %1").arg(stop.table));
        EXPECT_EQ(cashier.lineCount(), 1);
        EXPECT_EQ(cashier.text("發票號碼"), "AB00000001") << stop.table;
        EXPECT_EQ(cashier.text("下張發票"), "AB00000002") << stop.table;
    }

    cashier.press("結帳");
    station.window("payform").press("現金");
    // The third try stores the sale under the number of the sheet already on paper, and the roll
    // has not moved on: the next number is still AB00000002.
    EXPECT_EQ(listed({contract()}, {rent::tradeno, rent::recpno}), "R00001 AB00000001");
    EXPECT_EQ(cashier.text("下張發票"), "AB00000002");
}

TEST_P(Cashier, TheVoidsOfTakenNumbersAreInTheInvoiceListingAndNoBrowseOrListOfContracts)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    for (int sale = 0; sale < 2; ++sale) {
        cashier.press("電動鑽孔機").press("結帳");
        station.window("payform").press("現金");
    }
    // The second sale's invoice voided by the invoice screens, under its contract's number: the contract stays.
    Window voiding = station.ask("badrecp");
    voiding.fill("交易日期", "2024.03.05").press("查　詢").clickCell(1, "發票號碼");
    ASSERT_EQ(voiding.text("單據單號"), "R00002");
    voiding.press("作　廢");
    station.expectMessage("作廢成功!").ok();
    voiding.press("離　開");
    // As a till that died after two takes leaves them; their numbers sort before every contract's.
    for (const char* number : {"AB00000003", "AB00000004"})
        db.save(givenVoid(station.context(), number));
    cashier.press("電動鑽孔機").press("還原");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
    // From R00002 the first step back reaches R00001 and the second has to stop there. If the
    // voids were browsed too, the second step would land on one of them, as "AB…" sorts before
    // "R…".
    cashier.press("上筆").press("上筆");
    station.expectMessage("已最上一筆").ok();
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
    EXPECT_EQ(cashier.lineCount(), 1);
    cashier.press("離開");

    Window contracts = station.open("租借管理", "租  賃  單管理系統");
    contracts.press("首筆");
    EXPECT_EQ(contracts.text("租賃單號"), "R00001");
    contracts.press("尾筆");
    EXPECT_EQ(contracts.text("租賃單號"), "R00002");
    contracts.press("查詢");
    station.window("rentsfmt").key(Qt::Key_F2);
    EXPECT_THAT(station.window("seekrent").column("租賃單號"), ElementsAre("R00001", "R00002"));
    station.window("seekrent").key(Qt::Key_Escape);
    station.window("rentsfmt").key(Qt::Key_Escape);
    contracts.press("瀏灠");
    EXPECT_THAT(station.window("lookrentbrs").column("租賃單號"), ElementsAre("R00001", "R00002"));
    station.window("lookrentbrs").key(Qt::Key_Escape);
    EXPECT_EQ(listed(db.rows(rentalContracts("", {QDate(2000, 1, 1), QDate(2099, 12, 31)})), {rent::tradeno}),
              "R00001 | R00002");
    const auto reported = [&](const QString& pad, const QString& bar) {
        Window window = station.open(pad, bar);
        // The cast is to a reference, so a window that is no report throws here instead of giving
        // an empty list.
        return listed(dynamic_cast<ReportScreen&>(window.screen()).report().rows, {rent::tradeno, rent::tamount});
    };
    EXPECT_EQ(reported("租借管理", "期間租賃單明細表"), "R00001 126 | R00002 126");
    // One row stands for the customer, under the first contract's number. Its 240 is 2 × 120
    // before tax, where the listing above shows 126 with tax for each contract.
    EXPECT_EQ(reported("統計分析", "客戶租賃金額統計"), "R00001 240");
    // The invoice listing holds each number, the voids as such.
    Window listing = station.open("選購精靈", "期間發票明細報表");
    EXPECT_EQ(listed(invoiceListing(station.context(), listing.screen().record()).rows, {rent::recpno, rent::outmark}),
              "AB00000001 0 | AB00000002 1 | AB00000003 1 | AB00000004 1");
}

// Plain paper in the standard format carries no number, so there is no sheet to take out after a death.
TEST_P(Cashier, AfterADeathOnlyTheSpecialPrintersTillSaysToTakeOutTheSheetOfItsNumber)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    for (const Format format : {Format::Special, Format::Standard}) {
        if (format == Format::Standard)
            useStandardFormat();
        std::optional<HeldInvoiceNumber> held;
        QStringList lapsed;
        // As a till that died between its take and its print leaves it.
        const QString number =
            takeSheetNumber(station.context(), roll, InvoiceKind::Duplicate, held, lapsed).value_or("NODATA");
        Window cashier = open();
        station.expectMessage("發票" + number + "已作廢").ok();
        if (format == Format::Special)
            station.expectMessage("發票" + number + "未印出,請將印表機中該張空白發票取出").ok();
        EXPECT_EQ(station.message(), "") << number.toStdString();
        cashier.press("離開");
    }
}

TEST_P(Cashier, EverySheetOnPaperIsInTheBooksThoughTheRollRefusesItsNumber)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    const auto counter = [&] { return db.find(recpseq::tradeno, roll).value()[recpseq::nowcount2].toInt(); };
    Window cashier = open();
    // A sheet holds seven items, so the eighth line needs a second sheet and with it a second
    // number.
    for (int line = 0; line < 8; ++line) // two sheets
        cashier.press("電動鑽孔機");
    // The roll refuses every take, then the second sheet's alone; the cashier hears of a sheet that went out.
    const struct {
        const char* refused;
        int sheets;
    } stops[] = {{"TRUE", 0}, {"ROW.nowcount2 = '00000002'", 1}};
    // With "TRUE" the first take already fails and nothing is printed. The other condition lets
    // the first take through and refuses the update that would set the counter to 2, so one sheet
    // is out and the message has to name it.
    for (const auto& stop : stops) {
        refuseChanges(db, "recpseq", stop.refused);
        cashier.press("結帳");
        station.window("payform").press("現金");
        EXPECT_EQ(station.message().contains("已印出發票AB00000001"), stop.sheets == 1)
            << station.message().toStdString();
        // An empty text accepts whatever is said. The one part of it that matters here was checked
        // on the line above.
        station.expectMessage("").ok();
        allowChanges(db, "recpseq");
        EXPECT_EQ(sheetsCut(printer), stop.sheets) << stop.refused;
        EXPECT_EQ(counter(), stop.sheets) << stop.refused;
        EXPECT_EQ(cashier.text("下張發票"), sheet(stop.sheets + 1)) << stop.refused;
    }

    cashier.press("結帳");
    station.window("payform").press("現金");
    // The retry does not go on from the half-printed invoice. It voids number 1 and prints both
    // sheets anew under 2 and 3, which makes three sheets, three numbers in the books and a
    // counter of 3.
    station.expectMessage("發票AB00000001已作廢").ok();
    EXPECT_EQ(sheetsCut(printer), 3);
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001", "AB00000002", "AB00000003"}));
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(cashier.text("下張發票"), "AB00000004");
}

/// The till while its server is stopped and started again. ctest runs it beside a server of its own, since every
/// other test shares the one whose plug it would pull.
class CashierWhileTheServerRestarts : public Cashier {
protected:
    void SetUp() override
    {
        // Skipping in the setup keeps the test body from running, while the teardown still takes
        // place.
        if (!qEnvironmentVariableIsSet("KEVRA_TEST_OWN_SERVER"))
            GTEST_SKIP() << "run beside a server of its own, as the test "
                            "CashierWhileTheServerRestarts.WithAServerOfItsOwn";
    }
};
INSTANTIATE_TEST_SUITE_P(, CashierWhileTheServerRestarts, testing::Values(Engine::Postgres),
                         testing::PrintToStringParamName());

TEST_P(CashierWhileTheServerRestarts, NoSheetGoesOutUnderANumberThatTheServerStoppedBeforeGiving)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機");
    bool restarted = false;
    // The hook restarts the server at the first update of the roll, which is the take of the
    // sheet's number. The flag lets that happen once. Taking the hook off with an empty function
    // afterwards keeps it from the retry's statements.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (!restarted && sql.startsWith("UPDATE") && sql.contains("recpseq"))
            restarted = restartTestServer();
    });
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("與資料庫伺服器的連線中斷").ok();
    db.trace({});
    ASSERT_TRUE(restarted) << "the server did not start again";
    EXPECT_EQ(sheetsCut(printer), 0);
    EXPECT_EQ(cashier.text("下張發票"), "AB00000001");

    cashier.press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(sheetsCut(printer), 1);
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001"}));
    // The stopped try gave back no contract number, so the sale is stored as R00002, while the
    // invoice number was not given and is still AB00000001.
    EXPECT_EQ(stored(db, {rent::tradeno, rent::recpno, rent::outmark}), "R00002 AB00000001 0");
}

TEST_P(CashierWhileTheServerRestarts, ASaleWhoseCommitWasConfirmedIsStoredOnceWhateverFailsAfterIt)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    // Switches to a buy-out, so that the save also writes an issue. The hook below recognises the
    // save by the insert into rtoutp, which a plain rental would not bring.
    cashier.press("租賃");
    for (int line = 0; line < 8; ++line) // two sheets
        cashier.press("電動鑽孔機");
    // Down at the first statement after the sale's commit: the receipt's read of the new contract.
    bool saving = false;
    bool restarted = false;
    // Two steps find the moment: an insert of the issue inside a transaction marks the save as
    // running, and the first statement seen outside a transaction after that means the commit has
    // been answered. From there on the hook does nothing more.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (restarted)
            return;
        if (db.inTransaction() && sql.startsWith("INSERT") && sql.contains("rtoutp"))
            saving = true;
        else if (saving && !db.inTransaction())
            restarted = restartTestServer();
    });
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("已存檔").ok();
    db.trace({});
    ASSERT_TRUE(restarted) << "the server did not start again";
    EXPECT_EQ(sheetsCut(printer), 2);
    EXPECT_EQ(cashier.lineCount(), 0) << "the till goes on to the next sale";
    EXPECT_EQ(cashier.text("下張發票"), "AB00000003");

    // An empty till refuses the checkout, so the stored sale cannot be sent a second time. The
    // books then hold one contract with both numbers, one issue, one receipt and eight pieces out
    // of stock.
    cashier.press("結帳");
    station.expectMessage("無明細,故不可結帳").ok();
    EXPECT_EQ(listed(db.rows(from(rent::table)), {rent::tradeno, rent::rem, rent::outmark}),
              "R00001 /AB00000001/AB00000002 0");
    EXPECT_EQ(stored(db, {rtoutp::remark}), "前台買斷");
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -8");
    EXPECT_EQ(db.count(from(recashin::table)), 1);
}

/// The till reaching its server through a link that the test cuts, which PostgreSQL alone has.
struct Linked {
    ServerLink link;
};
// Linked is the first base, and bases are built in the order they are written, so the link stands
// before the station in Cashier connects through it and is taken down after it.
class CashierOverALink : protected Linked, public Cashier {
protected:
    /// The link fails at the first statement of the till that meets the condition, `times` over.
    void failAt(const std::function<bool(const QString&)>& meets, const std::function<void()>& fail, int times = 1)
    {
        // The failure comes at the match whose count reaches `times`: with 2, the first match
        // passes and the second fails. Later matches do nothing, as the count has reached its
        // limit. The hook stays in place until another call or an empty trace replaces it.
        db.trace([meets, fail, times, seen = 0](const QString& sql, const QVariantList&) mutable {
            if (seen < times && meets(sql) && ++seen == times)
                fail();
        });
    }
    /// A void has no lines.
    static bool savesTheSale(const QString& sql) { return sql.startsWith("INSERT") && sql.contains("\"rentitem\""); }
    void downRightAfterTheCommit(Format format);
};
INSTANTIATE_TEST_SUITE_P(, CashierOverALink, testing::Values(Engine::Postgres), testing::PrintToStringParamName());

TEST_P(CashierOverALink, ASaleWhoseCommitsAnswerWasLostIsFoundInTheBooksAtTheNextAction)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    // The next action after the lost answer: the retry, the cancel, the close.
    const std::function<void()> actions[] = {
        [&] { cashier.press("結帳"); },
        [&] { cashier.press("取消交易"); },
        [&] { cashier.press("離開"); },
    };
    for (int sale = 1; sale <= 3; ++sale) {
        for (int line = 0; line < 8; ++line) // two sheets
            cashier.press("電動鑽孔機");
        // The server carries out the commit and the reply alone is lost. The insert of the sale's
        // lines is the sign that the next commit is the sale's and not that of a number taken
        // earlier.
        failAt(savesTheSale, [&] { link.loseNextCommitAnswer(); });
        cashier.press("結帳");
        station.window("payform").press("現金");
        station.expectMessage("無法確定資料是否已存檔").ok();
        ASSERT_TRUE(link.lostCommitAnswer());
        EXPECT_EQ(sheetsCut(printer), 2 * sale);
        actions[sale - 1]();
        station.expectMessage(QString("交易R0000%1已存檔").arg(sale)).ok();
        // The third action closes the till, so there is no screen left to read.
        if (sale == 3)
            break;
        EXPECT_EQ(cashier.lineCount(), 0) << sale;
        // Each sale uses two numbers, so after sale 1 the next is 3 and after sale 2 it is 5. A
        // till that sold again what was already stored would be two further on.
        EXPECT_EQ(cashier.text("下張發票"), QString("AB0000000%1").arg(2 * sale + 1)) << sale;
    }
    EXPECT_EQ(sheetsCut(printer), 6) << "no sheet again";
    EXPECT_EQ(listed(db.rows(from(rent::table).orderBy({rent::tradeno})), {rent::tradeno, rent::rem, rent::outmark}),
              "R00001 /AB00000001/AB00000002 0 | R00002 /AB00000003/AB00000004 0 | "
              "R00003 /AB00000005/AB00000006 0");
    EXPECT_EQ(db.count(from(recashin::table)), 3);
}

/// A two-sheet sale whose commit the till heard of, with the link down from the first statement after it until the
/// till has told all it tells.
void CashierOverALink::downRightAfterTheCommit(Format format)
{
    SerialPeer printer;
    PaperTray tray(station);
    useSweptRoll(printer, format);
    Window cashier = open();
    // One item more than a page holds, which gives two sheets in either format.
    const int lines =
        format == Format::Standard ? standardInvoiceItems(station.settings()) + 1 : ItemsPerInvoicePage + 1;
    for (int line = 0; line < lines; ++line)
        cashier.press("電動鑽孔機");
    bool saving = false;
    // The insert of the sale's lines inside a transaction marks the save. The first statement
    // after it outside a transaction shows that the commit is over, and the link goes down there,
    // with the contract stored and the receipt still to come.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (db.inTransaction() && savesTheSale(sql))
            saving = true;
        else if (saving && !db.inTransaction())
            link.down();
    });
    cashier.press("結帳");
    station.window("payform").press("現金");
    // Beside every word the next sheet is the one after the sale's, or none while the roll cannot be read.
    QStringList told;
    // Each message is looked at before it is answered: its text is collected, and the next number
    // is read from the screen behind it. The sale took 1 and 2, so 3 is right and blank is allowed
    // while the roll cannot be read; 1 or 2 would name a sheet already printed.
    while (!station.message().isEmpty()) {
        Message shown = station.expectMessage("");
        told << station.message();
        const QString next = cashier.text("下張發票");
        EXPECT_TRUE(next.isEmpty() || next == "AB00000003")
            << next.toStdString() << " beside " << told.last().toStdString();
        shown.ok();
    }
    db.trace({});
    ASSERT_TRUE(saving);
    link.up();
    EXPECT_TRUE(told.join(u'|').contains("交易R00001已存檔,收據未能印出")) << told.join(u'|').toStdString();
    EXPECT_EQ(cashier.lineCount(), 0);

    // The link back, the next key shows the next sale's numbers, and the sale takes them as any other.
    cashier.press("結帳");
    // The refused checkout of the empty till is the first key after the link is back. The number
    // is read while its message still stands, so the screen must have been refreshed before the
    // refusal was shown.
    Message refused = station.expectMessage("無明細,故不可結帳");
    EXPECT_EQ(cashier.text("下張發票"), "AB00000003");
    refused.ok();
    cashier.press("鋁合金鷹架");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
    EXPECT_EQ(cashier.text("下張發票"), "AB00000003");
    cashier.press("結帳");
    station.window("payform").press("現金");
    tray.take();
    EXPECT_EQ(listed(db.rows(from(rent::table).orderBy({rent::tradeno})), {rent::tradeno, rent::outmark}),
              "R00001 0 | R00002 0");
    // The first sale holds numbers 1 and 2 and the second, of one line, holds 3. Neither contract
    // is void, and the roll goes on at 4.
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001", "AB00000002", "AB00000003"}));
    EXPECT_EQ(cashier.text("下張發票"), "AB00000004");
}

TEST_P(CashierOverALink, TheNextSheetAfterAStoredSaleIsNoneOnPaperThoughTheLinkFailsRightAfterItsCommit)
{
    downRightAfterTheCommit(Format::Special);
}

TEST_P(CashierOverALink, TheNextNumberAfterAStoredSaleIsNoneOnPaperThoughTheLinkFailsRightAfterItsCommit)
{
    downRightAfterTheCommit(Format::Standard);
}

TEST_P(CashierOverALink, ASaleBegunWhileTheTillCouldNotLookIsCheckedOutAsItself)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機");
    // The first sale is stored, but its answer is lost. With the link down as well, the cancel
    // cannot find that out, and the question stays open while the next sale is begun.
    failAt(savesTheSale, [&] { link.loseNextCommitAnswer(); });
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("無法確定資料是否已存檔").ok();
    ASSERT_TRUE(link.lostCommitAnswer());
    // The cancel cannot look in the books, and the till takes the next sale all the same.
    link.down();
    cashier.press("取消交易");
    while (!station.message().isEmpty())
        station.expectMessage("").ok();
    link.up();
    cashier.press("鋁合金鷹架");
    cashier.press("結帳");
    // The checkout of the second sale first settles the first one and tells that it was stored,
    // then still opens the payment for the lines now on the screen. Goods A under R00001 and B
    // under R00002 show that neither sale was taken for the other.
    station.expectMessage("交易R00001已存檔").ok();
    station.window("payform").press("現金");
    EXPECT_EQ(cashier.lineCount(), 0);
    EXPECT_EQ(sheetsCut(printer), 2);
    EXPECT_EQ(listed(db.rows(from(rent::table).orderBy({rent::tradeno})), {rent::tradeno, rent::recpno, rent::outmark}),
              "R00001 AB00000001 0 | R00002 AB00000002 0");
    EXPECT_EQ(stored(db, {rentitem::tradeno, rentitem::goodno}), "R00001 A | R00002 B");
}

TEST_P(CashierOverALink, AHoldWhoseCommitsAnswerWasLostIsFoundInTheBooksAtTheNextAction)
{
    Window cashier = open();
    // The next action after the lost answer: the hold again, the checkout.
    int held = 0;
    for (const char* action : {"保留交易", "結帳"}) {
        cashier.press("電動鑽孔機");
        // The quotes around the table's name matter: the name of a held sale's line table contains
        // "rentitem", the table of a stored sale's lines, and the quoted form tells the two apart.
        failAt([](const QString& sql) { return sql.startsWith("INSERT") && sql.contains("\"trentitem\""); },
               [&] { link.loseNextCommitAnswer(); });
        cashier.press("保留交易");
        station.expectMessage("存檔不成功,請重存!").ok();
        ASSERT_TRUE(link.lostCommitAnswer()) << action;
        // The hold is in the books although the till has said that it failed. The next action has
        // to find it there and clear the screen, and the count must stay the same, or the
        // customer's goods would be held twice.
        ASSERT_EQ(db.count(from(trent::table)), ++held) << "held all the same, " << action;
        cashier.press(action);
        station.expectMessage("交易已保留").ok();
        EXPECT_EQ(cashier.lineCount(), 0) << action;
        EXPECT_EQ(db.count(from(trent::table)), held) << action;
        EXPECT_EQ(db.count(from(rent::table)), 0) << action;
    }
    EXPECT_EQ(db.count(from(trentitem::table)), 2);
}

TEST_P(CashierOverALink, WhileTheServerIsDownTheNextInvoiceIsNoneThatIsOnPaper)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    Window cashier = open();
    for (int line = 0; line < 8; ++line)
        cashier.press("電動鑽孔機");
    const auto takesASheet = [](const QString& sql) { return sql.startsWith("UPDATE") && sql.contains("recpseq"); };
    const auto down = [&] { link.down(); };
    // Down at the second sheet's number, then at the save.
    const struct {
        std::function<bool(const QString&)> at;
        int times;
        const char* before;
        const char* message;
        int sheets;
    } outages[] = {{takesASheet, 2, nullptr, "已印出發票AB00000001", 1},
                   {savesTheSale, 1, "發票AB00000001已作廢", "存檔不成功,請重存!", 3}};
    for (const auto& outage : outages) {
        failAt(outage.at, down, outage.times);
        cashier.press("結帳");
        station.window("payform").press("現金");
        if (outage.before)
            station.expectMessage(outage.before).ok();
        // The screen cannot read what it shows, and says so before and after why the checkout stopped.
        for (const char* message : {"無法連接資料庫伺服器", outage.message, "無法連接資料庫伺服器"}) {
            Message shown = station.expectMessage(message);
            EXPECT_EQ(cashier.text("下張發票"), "") << "beside " << message;
            shown.ok();
        }
        EXPECT_EQ(sheetsCut(printer), outage.sheets);
        EXPECT_NE(cashier.text("下張發票"), "AB00000001") << outage.message;
        link.up();
    }
    // The sale has not changed since 2 and 3 were printed, so the last try stores it under those
    // numbers. The count of sheets stays at 3, and the counter agrees with it.
    cashier.press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(sheetsCut(printer), 3) << "the retry prints nothing";
    EXPECT_EQ(cashier.text("下張發票"), "AB00000004");
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001", "AB00000002", "AB00000003"}));
    EXPECT_EQ(db.find(recpseq::tradeno, roll).value()[recpseq::nowcount2], "00000003");
}

TEST_P(CashierOverALink, AnInvoiceOnPaperThatTheCloseCouldNotWriteOffIsToldVoidAtTheNextStart)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    // Held in an optional so that a second till can take its place in the same variable after the
    // first has closed.
    std::optional<Window> cashier = open();
    const auto answerAll = [&] {
        while (!station.message().isEmpty())
            station.expectMessage("").ok();
    };
    cashier->press("電動鑽孔機");
    failAt(savesTheSale, [&] { link.down(); });
    cashier->press("結帳");
    station.window("payform").press("現金");
    answerAll();
    ASSERT_EQ(sheetsCut(printer), 1);
    // Still down at the close, which cannot write the invoice off.
    cashier->press("離開");
    // The close tries to record the invoice as void and says that it could not. The till closes
    // all the same, and the next one to start tells of the void.
    station.expectMessage("作廢不成功,請重存!").ok();
    answerAll();
    link.up();
    cashier.emplace(open());
    station.expectMessage("發票AB00000001已作廢").ok();
    EXPECT_EQ(invoicesInBooks(db), QStringList{"AB00000001"});
}

/// A two-sheet checkout, on the special printer or in the standard format, with the link failing at one statement
/// of it, every statement taken in turn: down until the till has told why, or the answer to the commit that follows
/// lost; then the retry, the cancel or the close. Long, so that each shard takes every Shards-th statement as a test
/// of its own.
class CashierSweep : public CashierOverALink {
protected:
    static constexpr int Shards = 4;
    void sweep(Format format, int shard)
    {
        const bool standard = format == Format::Standard;
        SerialPeer printer;
        PaperTray tray(station);
        const QString roll = useSweptRoll(printer, format);
        const auto counter = [&] { return sweptCounter(roll, format); };
        // The standard format's numbers as printed, each once.
        QStringList printed;
        const auto takePrinted = [&](const std::string& what) {
            static const QRegularExpression number("AB\\d{8}");
            QStringList pages = tray.take();
            // Numbers are picked out of the page text and collected over the whole sweep, so a
            // number printed twice is noticed even when the two pages come from checkouts far
            // apart.
            for (const QString& page : pages) {
                for (const QRegularExpressionMatch& match : number.globalMatch(page)) {
                    EXPECT_FALSE(printed.contains(match.captured())) << match.captured().toStdString() << ", " << what;
                    printed << match.captured();
                }
            }
        };
        std::optional<Window> cashier = open();
        int statements = 0;
        int paper = 0;
        // Every message is answered; a void it tells of is in the books by then.
        const auto answerAll = [&](const std::string& what) {
            static const QRegularExpression voided("發票(AB\\d{8}(、AB\\d{8})*)已作廢");
            int told = 0;
            // Ten messages are the limit, so a till that repeats one without end fails the later
            // checks instead of hanging the test. A message about something else has an empty
            // capture and brings no number to look up.
            for (; told < 10 && !station.message().isEmpty(); ++told) {
                const QRegularExpressionMatch match = voided.match(station.message());
                for (const QString& number : match.captured(1).split(u'、', Qt::SkipEmptyParts))
                    EXPECT_TRUE(db.exists(from(rent::table).where(rent::outmark == 1 && contains(rent::rem, number))))
                        << number.toStdString() << " told void, " << what;
                station.expectMessage("").ok();
            }
            return told;
        };
        // Told something at once, the till has not opened the payment.
        const auto checkOut = [&](const std::string& what) {
            cashier->press("結帳");
            // A count of 0 is what tells that the payment window is there. After an earlier lost
            // answer the checkout may begin by telling that the sale was stored, and then there is
            // nothing left to pay.
            if (answerAll(what) == 0) {
                station.window("payform").press("現金");
                answerAll(what);
            }
            takePrinted(what);
        };
        // Seven items a sheet on the special printer; the standard format's page holds what the settings say.
        const int lines = standard ? standardInvoiceItems(station.settings()) + 1 : ItemsPerInvoicePage + 1;
        const auto sellTwoSheets = [&] {
            for (int line = 0; line < lines; ++line)
                cashier->press("電動鑽孔機");
        };
        // A checkout without a fault counts the statements of one.
        sellTwoSheets();
        // Counts what the till sends from the checkout key until its last message is answered. The
        // faults below are placed by this count, so their checkouts have to be the same sale on
        // the same settings.
        db.trace([&](const QString&, const QVariantList&) { ++statements; });
        checkOut("counting");
        db.trace({});
        paper = 2;
        ASSERT_EQ(standard ? int(printed.size()) : sheetsCut(printer), paper);
        // Keeps the sweep from passing on next to nothing: with too few statements counted, the
        // loop below would hardly run.
        ASSERT_GT(statements, 10);

        enum class Fault { Down, CommitAnswerLost };
        int round = 0;
        // With four shards, shard 0 takes statements 1, 5, 9 and so on, and shard 1 takes 2, 6,
        // 10. Together the shards reach each counted statement once. The tests' names end in the
        // shard's number plus one.
        for (int at = 1 + shard; at <= statements; at += Shards) {
            // Two kinds of fault against three ways of going on: as 2 and 3 share no factor, six
            // rounds in a row bring each fault together with each way.
            for (const Fault fault : {Fault::Down, Fault::CommitAnswerLost}) {
                const std::string what = std::string(fault == Fault::Down ? "down" : "answer lost") + " at statement "
                                         + std::to_string(at) + ", then " + std::to_string(round % 3);
                sellTwoSheets();
                // The count starts again for each checkout, and the fault fires at the one
                // statement that reaches it. For a lost answer that statement arms the link, and
                // the next commit suffers.
                db.trace([&, seen = 0](const QString&, const QVariantList&) mutable {
                    if (++seen != at)
                        return;
                    if (fault == Fault::Down)
                        link.down();
                    else
                        link.loseNextCommitAnswer();
                });
                checkOut(what);
                db.trace({});
                link.up();
                // The answer is not asserted, unlike in the tests above: behind a late statement
                // there may be no further commit, and then nothing was lost.
                link.lostCommitAnswer();
                // A retry, a cancel, or a close followed by a new till. Whatever messages come are
                // answered as they come, since which ones appear depends on the statement that
                // failed.
                switch (round++ % 3) {
                case 0:
                    checkOut(what);
                    break;
                case 1:
                    cashier->press("取消交易");
                    answerAll(what);
                    break;
                case 2:
                    cashier->press("離開");
                    answerAll(what);
                    cashier.emplace(open());
                    answerAll(what);
                    break;
                }
                // The till holds at most one number given: the next sheet's, which is in the printer already on
                // the special printer. Every other number given is in the books, void when it never printed.
                const int given = counter();
                const QStringList books = invoicesInBooks(db);
                // If the counter is at 5 and the books hold four numbers, number 5 is held for the
                // next sheet. More than one unaccounted for, or more in the books than were given,
                // stops the sweep.
                const int held = given - int(books.size());
                ASSERT_TRUE(held == 0 || held == 1) << given << " given, " << what;
                QStringList series;
                for (int number = 1; number <= given - held; ++number)
                    series << sheet(number);
                // An exact comparison with 1, 2, 3 and so on up to the last number not held
                // catches a gap, a repeat and a number that was never given in one step.
                ASSERT_EQ(books, series) << what;
                if (standard) {
                    // The check runs one way for plain paper: what was printed has to be in the
                    // books, but a number in the books may be a void that was never printed. On
                    // the special printer the sheets and the numbers in the books have to be equal
                    // in count.
                    for (const QString& number : printed)
                        ASSERT_TRUE(books.contains(number)) << number.toStdString() << ", " << what;
                } else {
                    paper = sheetsCut(printer);
                    ASSERT_EQ(paper, int(books.size())) << what;
                }
                // Blank when the till could not read the roll since, as when the new sale's numbers failed.
                const QString next = cashier->text("下張發票");
                // A held number is not in the books and is the one for the next sheet, so the
                // number after the booked ones is right whether one is held or not.
                ASSERT_TRUE(next.isEmpty() || next == sheet(int(books.size()) + 1))
                    << next.toStdString() << ", " << what;
            }
        }
    }
};
INSTANTIATE_TEST_SUITE_P(, CashierSweep, testing::Values(Engine::Postgres), testing::PrintToStringParamName());

TEST_P(CashierSweep, EverySheetOfTheSpecialPrinterIsInTheBooksOnceWhereverTheLinkFails1)
{
    sweep(Format::Special, 0);
}

TEST_P(CashierSweep, EveryNumberOfTheStandardFormatIsInTheBooksOnceWhereverTheLinkFails1)
{
    sweep(Format::Standard, 0);
}

TEST_P(CashierSweep, EverySheetOfTheSpecialPrinterIsInTheBooksOnceWhereverTheLinkFails2)
{
    sweep(Format::Special, 1);
}

TEST_P(CashierSweep, EveryNumberOfTheStandardFormatIsInTheBooksOnceWhereverTheLinkFails2)
{
    sweep(Format::Standard, 1);
}

TEST_P(CashierSweep, EverySheetOfTheSpecialPrinterIsInTheBooksOnceWhereverTheLinkFails3)
{
    sweep(Format::Special, 2);
}

TEST_P(CashierSweep, EveryNumberOfTheStandardFormatIsInTheBooksOnceWhereverTheLinkFails3)
{
    sweep(Format::Standard, 2);
}

TEST_P(CashierSweep, EverySheetOfTheSpecialPrinterIsInTheBooksOnceWhereverTheLinkFails4)
{
    sweep(Format::Special, 3);
}

TEST_P(CashierSweep, EveryNumberOfTheStandardFormatIsInTheBooksOnceWhereverTheLinkFails4)
{
    sweep(Format::Standard, 3);
}

/// A till killed in the middle of a checkout of two invoice sheets, before each statement in turn and as each sheet
/// goes to the printer just after its number's take committed, and a new till on the same data after it.
class CashierKilled : public Cashier {
protected:
    void sweep(Format format)
    {
        const bool standard = format == Format::Standard;
        SerialPeer printer;
        PaperTray tray(station);
        const QString roll = useSweptRoll(printer, format);
        // The killed till is a process of its own and gets the data folder as an argument.
        // Settings changed in memory would not reach it, so they are written to disk first.
        station.settings().save();
        const auto counter = [&] { return sweptCounter(roll, format); };
        const QString paperFile = station.context().home.path("paper");
        // Sheets out of the killed till: pages of the special printer, numbers of the standard format.
        const auto killedPaper = [&] {
            // Before the first run there is no file, which reads as no paper. The file survives
            // the process that wrote it and grows from death to death, so the sweep compares
            // counts before and after each one.
            QFile paper(paperFile);
            const QByteArray bytes = paper.open(QIODevice::ReadOnly) ? paper.readAll() : QByteArray();
            return int(standard ? bytes.count('\n') : bytes.count("\x1bo\x0c"));
        };
        const auto killedTill = [&](const QString& at) {
            QProcess till;
            // The arguments are the data folder, the format, the file for the paper and the point
            // of death. A crash exit tells a till that was killed from one that ran to its end,
            // and the text it printed is handed back with it.
            till.start(QCoreApplication::applicationDirPath() + "/killed_till",
                       {station.context().home.root(), standard ? "standard" : "special", paperFile, at});
            EXPECT_TRUE(till.waitForFinished(60'000));
            return std::pair{till.exitStatus() == QProcess::CrashExit, QString(till.readAllStandardOutput())};
        };
        // A checkout that dies nowhere counts its statements.
        const auto [crashed, said] = killedTill("0");
        ASSERT_FALSE(crashed) << said.toStdString();
        ASSERT_TRUE(said.startsWith("stored ")) << said.toStdString();
        // The till reports "stored " and a count. The seven characters before the count are cut
        // off, and the count sets how many deaths follow.
        const int statements = said.mid(7).trimmed().toInt();
        ASSERT_GT(statements, 10);
        ASSERT_EQ(killedPaper(), 2);
        ASSERT_EQ(counter(), 2);

        // Every number given is in the books once, sold or void, and none is there that was not given.
        const auto booksWhole = [&](const std::string& what) {
            QStringList series;
            for (int number = 1; number <= counter(); ++number)
                series << sheet(number);
            ASSERT_EQ(invoicesInBooks(db), series) << what;
        };
        const int lines = standard ? standardInvoiceItems(station.settings()) + 1 : ItemsPerInvoicePage + 1;
        QStringList deaths;
        // One death for each statement, then one for each sheet as it goes to the printer. The
        // last two fall between statements, which the numbers alone would not reach.
        for (int at = 1; at <= statements; ++at)
            deaths << QString::number(at);
        deaths << "sheet1"
               << "sheet2";
        int round = 0;
        int sheetsOnPeer = 0;
        // The special printer's paper bears the roll's numbers: the next blank sheet is the one after every sheet
        // printed or taken out.
        int sheetsTakenOut = 0;
        // After the counting run two sheets are out, so the next is number 3. If the next till
        // dies with 3 given but not printed, the blank taken out counts as one and the next sheet
        // is 4. The sum has to agree with the number the screen shows, or paper and roll have
        // parted.
        const auto nextOnPaper = [&] { return sheet(1 + killedPaper() + sheetsCut(printer) + sheetsTakenOut); };
        for (const QString& at : deaths) {
            const std::string what = "killed at " + at.toStdString() + ", then " + std::to_string(round % 3);
            const int before = counter();
            const int paperBefore = killedPaper();
            const auto [killed, _] = killedTill(at);
            ASSERT_TRUE(killed) << what;
            const int given = counter() - before;
            const int printed = killedPaper() - paperBefore;
            // The number is committed before the sheet goes out, so a death between them can leave
            // a number without a sheet, but no sheet without a number.
            ASSERT_LE(printed, given) << "a sheet without its number, " << what;
            booksWhole("as the till died, " + what);
            // An assertion that fails inside the lambda ends the lambda alone. Without this look
            // at the result the sweep would go on with books already known to be wrong.
            if (HasFatalFailure())
                return;
            const bool stored =
                db.exists(from(rent::table).where(rent::outmark == 0 && contains(rent::rem, sheet(before + 1))));

            // The new till says which of the dead one's numbers are void: each of them, unless its sale got stored.
            Window cashier = open();
            QStringList told;
            while (!station.message().isEmpty()) {
                // The numbers told void are collected over all the messages, since two of them may
                // share one message, joined by "、". The second pattern is the request to take out
                // a blank sheet, and each one seen adds to the paper that is gone.
                static const QRegularExpression voided("發票(AB\\d{8}(、AB\\d{8})*)已作廢");
                static const QRegularExpression blank("發票(AB\\d{8})未印出,請將印表機中該張空白發票取出");
                told << voided.match(station.message()).captured(1).split(u'、', Qt::SkipEmptyParts);
                if (blank.match(station.message()).hasMatch())
                    ++sheetsTakenOut;
                station.expectMessage("").ok();
            }
            QStringList dead;
            for (int number = before + 1; number <= before + given; ++number)
                dead << sheet(number);
            // The order counts too: the till has to name the dead one's numbers from the lowest
            // up, and none besides.
            ASSERT_EQ(told, stored ? QStringList() : dead) << what;
            for (const QString& number : told)
                ASSERT_TRUE(db.exists(from(rent::table).where(rent::outmark == 1 && contains(rent::rem, number))))
                    << number.toStdString() << " told void, " << what;
            if (!standard)
                ASSERT_EQ(cashier.text("下張發票"), nextOnPaper()) << what;

            // The three ways take turns: a sale of two sheets, a cancel, and nothing at all. After
            // each, the till is closed, and the books and the counter have to agree again.
            switch (round++ % 3) {
            case 0:
                for (int line = 0; line < lines; ++line)
                    cashier.press("電動鑽孔機");
                cashier.press("結帳");
                station.window("payform").press("現金");
                if (standard)
                    tray.take();
                sheetsOnPeer += 2;
                break;
            case 1:
                cashier.press("取消交易");
                break;
            case 2:
                break;
            }
            // Read while the window is open and compared after the close, when the counter has
            // settled. A till that kept a number on closing would leave the counter ahead of what
            // it showed.
            const QString next = cashier.text("下張發票");
            cashier.press("離開");
            while (!station.message().isEmpty())
                station.expectMessage("").ok();

            // The counter stands at the last number given, and the next sheet is the one after it.
            booksWhole(what);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(next, sheet(counter() + 1)) << what;
            if (!standard) {
                // Two sheets were added for each sale made here. Any more would mean that a new
                // till had printed something on behalf of the dead one.
                ASSERT_EQ(sheetsCut(printer), sheetsOnPeer) << what;
                ASSERT_EQ(next, nextOnPaper()) << what;
            }
        }
    }
};
ON_BOTH_ENGINES(CashierKilled);

TEST_P(CashierKilled, EverySheetOfTheSpecialPrinterIsInTheBooksOnceWhereverTheTillDies)
{
    sweep(Format::Special);
}

TEST_P(CashierKilled, EveryNumberOfTheStandardFormatIsInTheBooksOnceWhereverTheTillDies)
{
    sweep(Format::Standard);
}

TEST_P(Cashier, ANumberWhoseSheetCouldNotGoOutIsTheNextSheetsOrGoesBackToTheRoll)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    const auto counter = [&] { return db.find(recpseq::tradeno, roll).value()[recpseq::nowcount2]; };
    const auto unplugged = [&](bool off) {
        station.settings().setValue(setting::serialPorts, off ? QString("/nowhere/tty") : printer.path());
    };
    Window cashier = open();
    for (int sale = 1; sale <= 2; ++sale) {
        cashier.press("電動鑽孔機");
        // A port that does not exist stands for the printer being off. The number has been taken
        // by the time this is found out, so the till holds it for the same sale instead of taking
        // another.
        unplugged(true);
        cashier.press("結帳");
        station.window("payform").press("現金");
        station.expectMessage("發票印表機(COM1)無法使用,請檢查").ok();
        unplugged(false);
        EXPECT_EQ(sheetsCut(printer), sale - 1);
        EXPECT_EQ(cashier.text("下張發票"), QString("AB0000000%1").arg(sale));
        if (sale == 2)
            break;
        // With the printer back, the retry uses the held number: one sheet, AB00000001, and the
        // counter still at 1. The second sale stops before its sheet, which leaves number 2 held
        // for the close below.
        cashier.press("結帳");
        station.window("payform").press("現金");
        EXPECT_EQ(sheetsCut(printer), 1);
        EXPECT_EQ(stored(db, {rent::recpno, rent::outmark}), "AB00000001 0");
        EXPECT_EQ(counter(), "00000001");
    }
    // The till that closes holding one gives it back: the sheet in the printer is still the roll's next.
    EXPECT_EQ(counter(), "00000002");
    cashier.press("取消交易").press("離開");
    EXPECT_EQ(counter(), "00000001");
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001"}));
}

TEST_P(Cashier, ANumberHeldForASheetIsRecordedVoidOnceAnotherTillTookTheNextOne)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機");
    station.settings().setValue(setting::serialPorts, QString("/nowhere/tty"));
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("發票印表機(COM1)無法使用,請檢查").ok();
    // The call takes the number straight from the roll and writes no void, which is why AB00000002
    // is not among the books' numbers further down.
    EXPECT_EQ(takeInvoiceNumber(db, roll, InvoiceKind::Duplicate), "AB00000002") << "at another till";
    // Told of the void before the stop, as the printer is still off.
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("發票AB00000001已作廢").ok();
    station.expectMessage("發票印表機(COM1)無法使用,請檢查").ok();
    // The number now held for the sheet in the printer is void until its sale is stored.
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001", "AB00000003"}));
    EXPECT_EQ(cashier.text("下張發票"), "AB00000003");

    station.settings().setValue(setting::serialPorts, printer.path());
    cashier.press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(sheetsCut(printer), 1);
    // The void carries an amount of 0, and the sale holds the 126 under the number that was
    // printed.
    EXPECT_EQ(listed(db.rows(from(rent::table).orderBy({rent::recpno})), {rent::recpno, rent::outmark, rent::tamount}),
              "AB00000001 1 0 | AB00000003 0 126");
    EXPECT_EQ(cashier.text("下張發票"), "AB00000004");
}

TEST_P(Cashier, ANumberWhoseVoidCannotBeWrittenIsNeverGivenNorPrinted)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    const auto counter = [&] { return db.find(recpseq::tradeno, roll).value()[recpseq::nowcount2]; };
    Window till = open();
    const auto checkOut = [&] {
        till.press("結帳");
        station.window("payform").press("現金");
    };
    till.press("電動鑽孔機");
    station.settings().setValue(setting::serialPorts, QString("/nowhere/tty"));
    checkOut();
    station.expectMessage("發票印表機(COM1)無法使用,請檢查").ok();
    EXPECT_EQ(invoicesInBooks(db), QStringList({"AB00000001"})) << "void from its take";
    EXPECT_EQ(takeInvoiceNumber(db, roll, InvoiceKind::Duplicate), "AB00000002") << "at another till";

    // The held number is let go, void already; the next number's void is refused, and with it the take.
    station.settings().setValue(setting::serialPorts, printer.path());
    // Refuses new rows marked void and nothing else, so the void written with a take fails while a
    // stored sale would pass.
    refuseInserts(db, "rent", "ROW.outmark = 1");
    checkOut();
    station.expectMessage("發票AB00000001已作廢").ok();
    station.expectMessage("").ok();
    // The number and its void are written together or not at all. Without the void the counter
    // stays at 2 and nothing is printed, and the next take after the refusal is lifted gets 3.
    EXPECT_EQ(counter(), "00000002") << "the roll gave nothing";
    EXPECT_EQ(sheetsCut(printer), 0);
    allowChanges(db, "rent");
    EXPECT_EQ(till.text("下張發票"), "AB00000003");

    checkOut();
    EXPECT_EQ(sheetsCut(printer), 1);
    EXPECT_EQ(listed(db.rows(from(rent::table).orderBy({rent::recpno})), {rent::recpno, rent::outmark}),
              "AB00000001 1 | AB00000003 0");
    EXPECT_EQ(till.text("下張發票"), "AB00000004");
}

TEST_P(Cashier, ARetryOfAFailedSaveStoresTheInvoiceOnPaperAndThePaymentAsEntered)
{
    SerialPeer printer;
    const QString roll = useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機").press("租賃"); // a buy-out: the save writes an issue
    // The table holds the issue's lines, so the save breaks after the invoice has been printed.
    db.execute("ALTER TABLE rtopitem RENAME TO away");
    cashier.press("結帳");
    Window payment = station.window("payform");
    payment.click("刷卡金額").press("1").press("0").press("0").choose("信用卡別", "JCB");
    payment.press("現金");
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE away RENAME TO rtopitem");
    EXPECT_THAT(fromCp950(printer.received()).toStdString(), testing::HasSubstr("序:R00001"));
    const SerialPeer::Mark printed = printer.mark();
    // The sheet on paper is void in the books until the retry stores its sale.
    EXPECT_EQ(listed(db.rows(from(rent::table)), {rent::tradeno, rent::recpno, rent::outmark}),
              "AB00000001 AB00000001 1");
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
    EXPECT_EQ(cashier.text("發票號碼"), "AB00000001");

    cashier.press("結帳");
    Window again = station.window("payform");
    EXPECT_EQ(again.text("刷卡金額"), "100");
    EXPECT_EQ(again.text("信用卡別"), "JCB");
    // The card and its sum are as entered before, and exact cash has already filled in the rest,
    // so 結帳 confirms the same payment. Nothing new reaches the printer, and the roll's counter
    // stays at 1.
    again.press("結帳");
    EXPECT_EQ(printer.since(printed), "") << "no second invoice";
    EXPECT_EQ(
        stored(db, {rent::tradeno, rent::recpno, rent::rem, rent::buyout, rent::crdpay, rent::cardtype, rent::outmark}),
        "R00001 AB00000001 /AB00000001 1 100 3 0");
    EXPECT_EQ(stored(db, {recashtra::tradeno}), "R00001");
    EXPECT_EQ(stored(db, {rtopitem::rtradeno, rtopitem::goodno}), "R00001 A");
    EXPECT_EQ(db.find(recpseq::tradeno, roll).value()[recpseq::nowcount2], "00000001");
}

TEST_P(Cashier, ASaleChangedBeforeItsRetryVoidsTheInvoiceOnPaperFirst)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    // Four changes, each of which makes the printed invoice untrue: a line, a price, the customer
    // and the tax number. A retry after one of them may not reuse the sheet.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a line", [&] { cashier.press("鋁合金鷹架"); }},
        {"a price",
         [&] {
             cashier.press("折扣");
             station.window("disadd").press("1").press("0").press("單品折讓");
         }},
        {"the customer", [&] { cashier.press("客戶修改").keys("C12\n"); }},
        {"the tax number", [&] { cashier.press("統一編號").keys("12345678\n"); }},
    };
    // What the printer received since the last look.
    SerialPeer::Mark seen = printer.mark();
    const auto fresh = [&] { return fromCp950(printer.take(seen)).toStdString(); };
    int drawn = 0;
    for (const auto& change : changes) {
        // Contract and invoice numbers run in step here, two for each change. The first round uses
        // R00001 with AB00000001 for the void and R00002 with AB00000002 for the sale, and the
        // fourth uses 7 and 8.
        const QString first = QString("%1").arg(++drawn, 5, 10, QChar('0'));
        const QString second = QString("%1").arg(++drawn, 5, 10, QChar('0'));
        cashier.press("電動鑽孔機");
        db.execute("ALTER TABLE recashtra RENAME TO away");
        cashier.press("結帳");
        station.window("payform").press("現金");
        station.expectMessage("存檔不成功,請重存!").ok();
        db.execute("ALTER TABLE away RENAME TO recashtra");
        EXPECT_THAT(fresh(), testing::HasSubstr("序:R" + first.toStdString()));

        change.make();
        cashier.press("結帳");
        station.window("payform").press("現金");
        station.expectMessage("發票AB000" + first + "已作廢").ok();
        EXPECT_THAT(fresh(), testing::HasSubstr("序:R" + second.toStdString())) << change.change;
        EXPECT_EQ(listed(db.rows(from(rent::table)
                                     .where(rent::tradeno == "R" + first || rent::tradeno == "R" + second)
                                     .orderBy({rent::tradeno})),
                         {rent::tradeno, rent::recpno, rent::outmark}),
                  "R" + first + " AB000" + first + " 1 | R" + second + " AB000" + second + " 0")
            << change.change;
        // The void keeps its number and its mark, but none of the goods of the sale it came from.
        EXPECT_FALSE(db.exists(from(rentitem::table).where(rentitem::tradeno == "R" + first)));
    }
    // The void owes nothing and is no longer offered to void; the listing holds every number on paper.
    EXPECT_EQ(cashier.text("目前未收"), "0");
    Window voiding = station.ask("badrecp");
    voiding.press("查　詢");
    EXPECT_EQ(voiding.column("發票號碼"), QStringList({"AB00000002", "AB00000004", "AB00000006", "AB00000008"}));
    voiding.press("離　開");
    Window listing = station.open("選購精靈", "期間發票明細報表");
    EXPECT_EQ(listed(invoiceListing(station.context(), listing.screen().record()).rows, {rent::recpno, rent::outmark}),
              "AB00000001 1 | AB00000002 0 | AB00000003 1 | AB00000004 0 | AB00000005 1 | AB00000006 0 | "
              "AB00000007 1 | AB00000008 0");
}

TEST_P(Cashier, ARetryAtATillThatPrintsNoInvoiceKeepsItsContractNumber)
{
    Window cashier = open();
    cashier.press("電動鑽孔機");
    db.execute("ALTER TABLE recashtra RENAME TO away");
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE away RENAME TO recashtra");
    cashier.press("結帳");
    station.window("payform").press("現金");
    // Without an invoice on paper there is nothing to void, so the retry goes through as the same
    // contract and the next sale is R00002.
    EXPECT_EQ(stored(db, {rent::tradeno, rent::recpno}), "R00001 ");
    EXPECT_EQ(stored(db, {recashtra::tradeno}), "R00001");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
}

TEST_P(Cashier, ASaleDroppedAfterAFailedSaveVoidsTheInvoiceOnPaper)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機");
    db.execute("ALTER TABLE recashtra RENAME TO away");
    cashier.press("結帳");
    station.window("payform").press("現金");
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE away RENAME TO recashtra");
    cashier.press("取消交易");
    station.expectMessage("發票AB00000001已作廢").ok();
    // The cancelled sale's contract number goes to the void, with an amount of 0, and the new sale
    // moves on to R00002.
    EXPECT_EQ(stored(db, {rent::tradeno, rent::recpno, rent::outmark, rent::tamount}), "R00001 AB00000001 1 0");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
}

TEST_P(Cashier, NewShowsTheCountersNextNumberAndTheCheckoutPassesOverStoredOnes)
{
    // Written straight into the books, so the till's counter does not know of it. The screen shows
    // the counter's R00001, but the checkout stores the sale as R00008, one past the contract on
    // file, and the screen goes on from there.
    Documents(station.context()).addContract("R00007", {{"A", 1}});
    Window cashier = open();
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(stored(db, {rent::tradeno}), "R00007 | R00008");
    EXPECT_EQ(cashier.text("租賃單號"), "R00009");
}

TEST_P(Cashier, TheItemFieldKeyTheStockModeAndTheCallNumberBox)
{
    station.settings().set(pos::callNumbers, "1");
    Window cashier = open();
    // F3 throws away what was typed in the item field. The text is no item's code, so if it were
    // entered first, a message would appear.
    cashier.keys("nothing").press("修改數量<F3>");
    EXPECT_EQ(cashier.text("品號條碼"), "");
    EXPECT_EQ(cashier.focused(), "品號條碼");
    EXPECT_EQ(cashier.lineCount(), 0);
    EXPECT_EQ(station.message(), "");
    // Tab enters what was typed and comes back for the next code.
    cashier.keys("A").key(Qt::Key_Tab);
    EXPECT_EQ(cashier.lineCount(), 1);
    EXPECT_EQ(cashier.focused(), "品號條碼");

    cashier.press("查詢庫存");
    // The stock mode lasts while its window is open. Back in the normal mode, the next code typed
    // adds a line.
    EXPECT_EQ(cashier.text("輸入模式"), "查詢庫存");
    station.window("lookgqty").press("結束");
    EXPECT_EQ(cashier.text("輸入模式"), "新增項目");
    cashier.keys("A\n");
    EXPECT_EQ(cashier.lineCount(), 2);

    cashier.shot("cashier_call_number");
    // Looked up by its object name, because the box exists even when the setting hides it. Whether
    // it shows is asked relative to the window.
    auto* box = cashier.screen().findChild<QWidget*>("lcCallNo");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisibleTo(&cashier.screen()));
    EXPECT_EQ(cashier.text("lcCallNo"), cashier.text("序號"));
    // The till is closed before the setting is changed, and the second till is opened after it.
    cashier.press("離開");
    station.settings().set(pos::callNumbers, "0");
    Window without = open();
    EXPECT_FALSE(without.screen().findChild<QWidget*>("lcCallNo")->isVisibleTo(&without.screen()));
}

TEST_P(Cashier, TheKeypadsTakeTheDigitsOfAChineseInputMethod)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("折扣");
    // Full-width digits count as 90, and 90 percent of 120 is 108.
    station.window("disadd").keys("９０").press("單品折扣%");
    EXPECT_EQ(cashier.cell(0, "單價"), "108.00");
}

TEST_P(Cashier, SellsABuyOutByKeyboardAlone)
{
    Window cashier = open();
    cashier.keys("A\n").keys("B\n");
    cashier.key(Qt::Key_M, Qt::AltModifier); // buy-out
    cashier.key(Qt::Key_F5);
    Window payment = station.window("payform");
    payment.key(Qt::Key_Q, Qt::AltModifier);

    EXPECT_EQ(stored(db, {rtoutp::remark, rtoutp::buyout}), "前台買斷 1");
    // A buy-out takes the goods out of the store at once: the save writes the issue and one piece
    // less of each item in S1, and the contract's lines show one piece issued each.
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -1 | S1 B -1");
    EXPECT_EQ(stored(db, {rentitem::goodno, rentitem::brqty}), "A 1 | B 1");
}

TEST_P(Cashier, AHeldSaleIsRecalledAtAnotherTillOnce)
{
    Window first = open();
    first.keys("A\n").keys("B\n").press("保留交易");
    EXPECT_EQ(first.lineCount(), 0);

    Station other(scratch);
    // The second station works on the same data, but the fixture's settings were made on the first
    // one and not saved, so it has to be told its store.
    other.settings().set(pos::frontDeskStore, "S1");
    Window second = other.open("選購精靈", "前檯收銀管理系統");
    second.press("取回交易");
    other.window("lookrentstatus").clickCell(0, "取回");
    EXPECT_EQ(second.lineCount(), 2);
    EXPECT_EQ(second.text("小計金額"), "170");

    first.press("取回交易");
    // The recall removes the held sale from the books, so the till that held it finds nothing more
    // to take back.
    station.expectMessage("查無保留資料").ok();
}

TEST_P(Cashier, TheHeldSalesListRecallsFromTheKeyboard)
{
    Window cashier = open();
    cashier.keys("A\n").key(Qt::Key_F9);
    cashier.key(Qt::Key_F10);
    Window held = station.window("lookrentstatus");
    // Seven steps to the right reach the column that recalls, where Return does what a touch does.
    for (int column = 0; column < 7; ++column)
        held.key(Qt::Key_Right);
    held.key(Qt::Key_Return);
    EXPECT_FALSE(held.isOpen());
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"電動鑽孔機"}));
    EXPECT_EQ(db.count(from(trent::table)), 0);
}

TEST_P(Cashier, TheLineListShowsAnItemsWholeName)
{
    const QString name = "工業用大型移動式空氣壓縮機";
    db.update(goods::goodno == "A", {{goods::goodname, name}});
    Window cashier = open();
    cashier.keys("A\n");
    EXPECT_EQ(cashier.cell(0, "品項名稱"), name);
}

TEST_P(Cashier, ShowsTheNextInvoiceNumberAndNoLineOfTheLastSale)
{
    db.save(Row(company::table, {{company::titleno, "T1"}}));
    Window cashier = open();
    EXPECT_EQ(cashier.text("下張發票"), "");

    // A roll bought at the till is the roll of the next number at once.
    cashier.press("發票管理");
    station.window("recpall").press("購買設定");
    Window keyboard = station.window("recpadd");
    keyboard.press("A").press("B");
    // The roll begins at 7 and not at 1, so the number on the screen has to come from the roll
    // just entered.
    keyboard.fill("發票", "00000007").fill("~", "00000050").press("確定");
    station.expectMessage("新增購買發票序號:N00001").ok();
    EXPECT_EQ(cashier.text("下張發票"), "AB00000007");

    cashier.press("電動鑽孔機");
    EXPECT_EQ(cashier.text("品名"), "電動鑽孔機");
    cashier.press("取消交易");
    EXPECT_EQ(cashier.text("品名"), "");
    EXPECT_EQ(cashier.text("X"), "0");
}

TEST_P(Cashier, TheHeldSalesListShowsTheLinesAndRecallsOnlyByItsKey)
{
    Window cashier = open();
    cashier.keys("A\n").press("保留交易");
    cashier.keys("B\n").keys("B\n").press("保留交易");
    cashier.press("取回交易");
    Window held = station.window("lookrentstatus");
    // Held the same day, they stand in the order of their keys, which are drawn at random.
    const int row = int(held.column("單號").indexOf(db.lookup(trentitem::tradeno, trentitem::goodno == "A")));
    held.clickCell(row, "查看");
    Window lines = station.window("lookrentitem");
    EXPECT_EQ(lines.column("品項名稱"), QStringList({"電動鑽孔機"}));
    EXPECT_EQ(lines.cell(0, "總價"), "120");
    lines.press("確定");
    held.pick("大同營造"); // a double click on the customer closes without a recall
    EXPECT_FALSE(held.isOpen());
    EXPECT_EQ(cashier.lineCount(), 0);

    cashier.press("取回交易");
    station.window("lookrentstatus").clickCell(row, "取回");
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"電動鑽孔機"}));
    // The sale with the two B lines is still held; the recall took the chosen one alone.
    EXPECT_EQ(db.count(from(trent::table)), 1);
}

TEST_P(Cashier, RefusesCheckoutWithoutLinesAndAnUnknownItem)
{
    Window cashier = open();
    cashier.press("結帳");
    station.expectMessage("無明細,故不可結帳").ok();
    cashier.keys("nothing\n");
    station.expectMessage("無此貨品,請重新輸入").ok();
    EXPECT_EQ(cashier.lineCount(), 0);
}

TEST_P(Cashier, AnAllowanceBeyondTheAmountDueIsRefusedAndKept)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    payment.click("現金折讓");
    for (int digit = 0; digit < 5; ++digit)
        payment.press("9");
    expectRefusedAndKept(payment, "現金折讓", "99,999", "現金折讓不可大於應收總計");

    // The allowance up to what is due: the change is what the cash was over the rest.
    payment.click("現金折讓").press("2").press("6");
    payment.click("收現金額").press("2").press("0").press("0");
    payment.press("結帳");
    EXPECT_EQ(listed({contract()}, {rent::tamount, rent::discount, rent::cashpay, rent::retcash}), "126 26 200 100");
    EXPECT_EQ(stored(db, {recashin::cashpay, recashin::dispay, recashin::totpay}), "100 26 126");
}

/// A figure that the payment cannot take is refused as its field is left, as one too wide is, rather than first when
/// the payment is confirmed; the change meanwhile shows what was paid before it.
TEST_P(Cashier, AFigureThePaymentCannotTakeIsRefusedAsItsFieldIsLeft)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    const struct {
        const char* field;
        const char* typed;
        const char* refusal;
    } cases[] = {{"現金折讓", "3,761", "現金折讓不可大於應收總計"},
                 {"現金折讓", "-50", "現金折讓不可為負數"},
                 {"刷卡金額", "-100", "刷卡金額不可為負數"},
                 {"押金金額", "-500", "押金金額不可為負數"}};
    for (const auto& c : cases) {
        // Tab leaves the field, and the refusal has to come then, bring the focus back and leave
        // the figure out of the sum: the change still shows the full 126 as owing. With 0 in its
        // place the field can be left without a word.
        payment.fill(c.field, c.typed).key(Qt::Key_Tab);
        station.expectMessage(c.refusal).ok();
        // The address of the case less that of the first gives its index, which numbers the
        // pictures from 0 to 3.
        payment.shot(QString("payform_refused_%1").arg(&c - cases));
        EXPECT_EQ(payment.focused(), c.field);
        EXPECT_EQ(payment.text("找零金額"), "-126") << c.field;
        payment.fill(c.field, "0").key(Qt::Key_Tab);
        EXPECT_EQ(station.message(), "") << c.field;
    }
    payment.press("取消");
}

TEST_P(Cashier, ASumOnAccountBeyondTheAmountDueIsRefusedAndKept)
{
    // On account, alone or beside an allowance, pays nothing out: the receipt would take in less than nothing.
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    payment.click("現金折讓").press("2").press("6");
    // 26 allowed and 101 on account make 127, one more than is due. With 100 the two cover the 126
    // exactly and the sale goes through without cash.
    payment.click("簽帳金額").press("1").press("0").press("1");
    expectRefusedAndKept(payment, "簽帳金額", "101", "簽帳金額加現金折讓不可大於應收總計");

    payment.click("簽帳金額").press("1").press("0").press("0");
    payment.press("結帳");
    EXPECT_EQ(listed({contract()}, {rent::tamount, rent::discount, rent::debtamt, rent::retcash}), "126 26 100 0");
    // The sum on account is a debt and no payment, so the receipt counts the allowance of 26
    // alone.
    EXPECT_EQ(stored(db, {recashin::cashpay, recashin::dispay, recashin::totpay}), "0 26 26");
}

TEST_P(Cashier, AnAllowanceOrDiscountBelowZeroIsRefused)
{
    // On account beyond the amount due, made up by an allowance below 0: the customer would be charged 176 for 126.
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    // 176 on account and an allowance of −50 add up to exactly 126, so the check on their sum
    // would let them pass. The allowance has to be refused for its sign.
    payment.fill("簽帳金額", "176").fill("現金折讓", "-50");
    expectRefusedAndKept(payment, "現金折讓", "-50", "現金折讓不可為負數");
    payment.press("取消");

    // The four ways of giving a discount share one refusal, and none of them may leave a line or
    // change the total.
    for (const char* kind : {"單品折讓", "單品折扣%", "全單折讓", "全單折扣%"}) {
        cashier.press("折扣");
        station.window("disadd").fill("輸入", "-10").press(kind);
        station.expectMessage("折扣不可為負數").ok();
    }
    EXPECT_EQ(cashier.lineCount(), 1);
    EXPECT_EQ(cashier.text("TOTAL:"), "126");
}

TEST_P(Cashier, AMeansOrDepositBelowZeroIsRefusedAndKept)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    Window payment = station.window("payform");
    // With 1400 in cash the sale stays covered even when a case takes 100 off, so the refusal by
    // 結帳 can come from the sign alone.
    payment.fill("收現金額", "1400");
    const struct {
        const char* field;
        const char* refusal;
    } cases[] = {{"簽帳金額", "簽帳金額不可為負數"},
                 {"刷卡金額", "刷卡金額不可為負數"},
                 {"其它1", "其它1不可為負數"},
                 {"押金金額", "押金金額不可為負數"}};
    for (const auto& c : cases) {
        payment.fill(c.field, "-100");
        expectRefusedAndKept(payment, c.field, "-100", c.refusal);
        payment.fill(c.field, "0");
    }
    // 現金 would put the amount due in its place, so only 結帳 meets cash below 0.
    payment.fill("收現金額", "-100").press("結帳");
    station.expectMessage("收現金額不可為負數").ok();
    EXPECT_EQ(payment.focused(), "收現金額");
    EXPECT_EQ(db.count(from(rent::table)), 0);

    // The figures refused before were set back to 0, and the sale is stored with the cash alone:
    // 200 − 126 leaves 74 in change.
    payment.fill("收現金額", "200").press("結帳");
    EXPECT_EQ(
        listed({contract()}, {rent::cashpay, rent::debtamt, rent::crdpay, rent::othpay1, rent::depcash, rent::retcash}),
        "200 0 0 0 0 74");
}

TEST_P(Cashier, AReturnsDepositBelowZeroIsRefusedForItsRefund)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("數量修改");
    // A quantity of −1 makes the sale a return with a total of −126. Its message differs from the
    // one for an ordinary sale in pointing to the deposit refund, and with the deposit at 0 the
    // return is stored and no deposit record is written.
    cashier.fill("數量:", "-1").press("確定");
    cashier.press("結帳");
    Window payment = station.window("payform");
    payment.fill("押金金額", "-500");
    expectRefusedAndKept(payment, "押金金額", "-500", "押金金額不可為負數,退還押金請以押金退款辦理");
    payment.fill("押金金額", "0").press("結帳");
    EXPECT_EQ(listed({contract()}, {rent::tamount, rent::depcash}), "-126 0");
    EXPECT_EQ(db.count(from(guart::table)), 0);
}

TEST_P(Cashier, AWholeSaleAllowanceBeyondTheSaleIsRefused)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").press("折扣");
    // 121 is one more than the subtotal of 120 but less than the 126 with tax, so the test shows
    // which of the two is the limit.
    station.window("disadd").press("1").press("2").press("1").press("全單折讓");
    station.expectMessage("全單折讓不可大於小計金額").ok();
    EXPECT_EQ(cashier.lineCount(), 1);
    EXPECT_EQ(cashier.text("TOTAL:"), "126");
}

TEST_P(Cashier, ATillWhoseStoreIsNotOnFileSaysSoAndDoesNotCheckOut)
{
    // A setting left blank and a store that is not in the books are treated alike. The till opens
    // and takes items, but the checkout repeats the message and stores nothing.
    for (const QString& store : {QString(), QString("S9")}) {
        station.settings().set(pos::frontDeskStore, store);
        Window cashier = open();
        station.expectMessage("前檯預設庫別設定有誤,請檢查<" + store + ">").ok();
        cashier.press("電動鑽孔機").press("結帳");
        station.expectMessage("前檯預設庫別設定有誤,請檢查<" + store + ">").ok();
        EXPECT_EQ(db.count(from(rent::table)), 0) << store.toStdString();
        cashier.press("離開");
    }
}

TEST_P(Cashier, TheCashierChoosesWhetherADuplicateInvoiceListsItsTaxApart)
{
    PaperTray tray(station);
    db.save(Row(company::table, {{company::titleno, "T1"}, {company::titlename, "大同租賃"}}));
    registerInvoiceRoll(station.context(), {"AB", "00000001", "00000050"});
    station.settings().set(pos::triplicatePrinterOn, "1");
    station.settings().set(pos::triplicateConnection, "0");
    station.settings().set(pos::defaultTaxKind, "1");
    station.settings().set(pos::listsIncludedTax, "1");
    Window cashier = open();
    EXPECT_EQ(cashier.text("稅　　別"), "二聯");
    // A duplicate invoice's 120 includes its tax. Listed apart, that is 120 / 1.05, rounded to
    // 114, and 6 of tax; otherwise 120 stands on both lines. The blanks of the layout are
    // collapsed before the text is compared.
    for (const auto& [answer, amounts] : {std::pair{Answer::Yes, "銷售額合計 114 營業稅（5%） 6 總 計 120"},
                                          std::pair{Answer::No, "銷售額合計 120 總 計 120"}}) {
        cashier.press("電動鑽孔機").press("結帳");
        station.window("payform").press("現金");
        station.expectMessage("二聯發票是否列出稅金?").answer(answer);
        const QStringList pages = tray.take();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_THAT(pages[0].simplified().toStdString(), testing::HasSubstr(amounts));
        if (answer == Answer::No)
            EXPECT_THAT(pages[0].toStdString(), testing::Not(testing::HasSubstr("營業稅")));
    }
}

TEST_P(Cashier, TakesTheWholeDisplayAndFitsTheSmallOnesToo)
{
    Window cashier = open();
    cashier.press("電動鑽孔機").keys("B\n");
    Screen& screen = cashier.screen();
    EXPECT_TRUE(screen.isFullScreen());
    EXPECT_EQ(screen.size(), QSize(1366, 768));
    cashier.shot("cashier_1366");
    EXPECT_THAT(layoutFaults(screen), IsEmpty());
    // The least size is checked first, because a window cannot be made smaller than it: a larger
    // minimum would make the resize below miss 1024 × 768.
    const QSize least = screen.minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 768);
    onTheSmallestDisplay(screen);
    cashier.shot("cashier_1024");
    EXPECT_THAT(layoutFaults(screen), IsEmpty());
}

TEST_P(Cashier, ATileShowsItsWholeNameModelCodeIncludedAtTheSmallestDisplay)
{
    const QStringList names = {"電動鑽孔機 GSB-13RE", "鋁合金施工鷹架 AL-2400X"};
    db.update(goods::goodno == "A", {{goods::goodname, names[0]}});
    db.update(goods::goodno == "B", {{goods::goodname, names[1]}});
    Window cashier = open();
    Screen& screen = cashier.screen();
    for (const int width : {1366, 1024}) {
        if (width == 1024)
            onTheSmallestDisplay(screen);
        cashier.shot(QString("cashier_tiles_%1").arg(width));
        QStringList shown;
        // Not a QObject of its own: findChildren() would take any button for one.
        for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
            // Tiles without an item have an empty code and are passed over. The lines are joined
            // without blanks because a name may wrap at one, so a name that was cut short differs
            // from the expected one.
            if (const auto* tile = dynamic_cast<const RentalTile*>(button); tile && !tile->item().code.isEmpty())
                shown << tile->nameLines().join(QString()).remove(u' ');
        }
        EXPECT_EQ(shown, QStringList({"電動鑽孔機GSB-13RE", "鋁合金施工鷹架AL-2400X"})) << width;
    }
}

TEST_P(Cashier, ItsPanelsLeaveTheWholeDisplayAsItWas)
{
    Window cashier = open();
    Screen& screen = cashier.screen();
    const auto expectAsBefore = [&](const QRect& before, const char* step) {
        EXPECT_EQ(screen.geometry(), before) << step;
        EXPECT_THAT(layoutFaults(screen), IsEmpty()) << step;
    };
    // The second round runs on the small size with the full-screen state gone, so the till has to
    // keep that as well. Each way of closing a panel is followed by a look at the window's place
    // and its layout.
    for (const bool small : {false, true}) {
        if (small)
            onTheSmallestDisplay(screen);
        const QRect before = screen.geometry();
        cashier.press("電動鑽孔機");
        cashier.key(Qt::Key_F3);
        cashier.shot(small ? "cashier_panel_1024" : "cashier_panel");
        EXPECT_THAT(layoutFaults(screen), IsEmpty());
        cashier.press("確定");
        expectAsBefore(before, "確定");
        cashier.key(Qt::Key_F3).press("取消");
        expectAsBefore(before, "取消");
        cashier.press("客戶查詢").shot(small ? "cashier_customers_1024" : "cashier_customers");
        EXPECT_THAT(layoutFaults(screen), IsEmpty());
        cashier.press("dropbtn");
        expectAsBefore(before, "客戶查詢");
        EXPECT_EQ(screen.isFullScreen(), !small);
        cashier.press("取消交易");
    }
}

/// The program's window changing below it leaves the till on the whole display, laid out for all of it: it is no
/// dialog over that window, to be sized to what it holds.
TEST_P(Cashier, StaysOnTheWholeDisplayAsTheProgramsWindowChanges)
{
    Window cashier = open();
    const Screen& screen = cashier.screen();
    const QRect display = screen.screen()->geometry();
    // Where the window system has it; the offscreen platform leaves the widget's own corner where the dialog was
    // first put, and keeps a full-screen window where it is whatever it is asked.
    const auto laidOut = [](const QRect& place, QSize size) {
        return QString("%1, laid out for %2×%3").arg(shownPlace(place)).arg(size.width()).arg(size.height());
    };
    const auto whole = [&] { return laidOut(screen.windowHandle()->geometry(), screen.size()); };
    const QString expected = laidOut(display, display.size());
    // A window system may take a while to place a window, so the test waits for the till to fill
    // the display before the program's window is changed. Place and size are put into one text so
    // that a failure shows both.
    ASSERT_TRUE(awaitDisplay([&] { return whole() == expected; })) << whole().toStdString();
    for (const QSize program : {QSize(1024, 700), QSize(1366, 740)}) {
        station.resizeProgram(program);
        const std::string where = "with the program's window at " + shownSize(program).toStdString();
        EXPECT_EQ(whole().toStdString(), expected.toStdString()) << where;
        EXPECT_TRUE(screen.isFullScreen()) << where;
    }
    cashier.press("離開");
}

TEST_P(Cashier, TheCustomerDisplayFollowsEachTouchAndAFailingOneIsToldOnce)
{
    SerialPeer display;
    // The list has the display first, an empty second entry and a port that does not exist third.
    // Changing the port setting later is enough to make the display fail in the middle of a sale.
    station.settings().setValue(setting::serialPorts, display.path() + ";;/nowhere/tty");
    station.settings().set(pos::customerDisplayOn, "1");
    station.settings().set(pos::customerDisplayPort, " 1");
    station.settings().set(pos::customerDisplayModel, "1");
    Window cashier = open();
    const SerialPeer::Mark touched = display.mark();
    cashier.press("電動鑽孔機");
    // Two rows of twenty characters, filled up with blanks, so that the second starts where the
    // first ends. The price is the item's 120 and the total has the tax in it.
    EXPECT_EQ(display.since(touched), "\x0c"
                                      "PRICE:           120"
                                      "TOTAL:           126");

    station.settings().set(pos::customerDisplayPort, " 3");
    cashier.press("鋁合金鷹架");
    station.expectMessage("客戶顯示器").ok();
    // The second touch after the failure brings no message, and its line is taken. The stored
    // setting is still on, so the failure has not switched the display off for good.
    cashier.press("鋁合金鷹架");
    EXPECT_EQ(cashier.lineCount(), 3);
    EXPECT_EQ(station.message(), "");
    EXPECT_EQ(station.settings().stored(pos::customerDisplayOn), "1");
}

TEST_P(Cashier, AnItemNameReachesEveryCustomerDisplayAsTextAlone)
{
    // Command bytes mixed with plain characters. The control bytes are dropped and the line break
    // leaves one blank, so what stays of it between the name and the last letter is "p0@ ".
    const QString commands = "\x1bp0\x19\x1b@\r\n\x7f\x07";
    db.save(db.find(goods::goodno, "A")->set(goods::goodname, "鑽孔機" + commands + "A"));
    const struct {
        const char* model;
        QByteArray line;         ///< what the typed line shows
        QByteArrayList commands; ///< the display's own
    } displays[] = {
        {"0", poleLine(WideRows, {"鑽孔機p0@ A", 1, 120, 120}, 126, station.settings().decimals()), {"\x0c"}},
        {"1",
         "\x0cPRICE:           120" + QByteArray(40, ' ') + "TOTAL:           126" + QByteArray(10, ' '),
         {"\x0c"}},
        {"2", senddisp8('1', "120.00"), {"\x1bQA", "\r\x1bs"}},
    };
    for (const auto& display : displays) {
        SerialPeer peer;
        station.settings().setValue(setting::serialPorts, peer.path());
        station.settings().set(pos::customerDisplayOn, "1");
        station.settings().set(pos::customerDisplayPort, " 1");
        station.settings().set(pos::customerDisplayModel, display.model);
        Window cashier = open();
        cashier.keys("A\n");
        QByteArray received = peer.received();
        EXPECT_TRUE(received.endsWith(display.line)) << display.model << ' ' << received.toHex(' ').toStdString();
        // The display's own commands are taken out first, so that any control byte left over must
        // have come from the name.
        for (const QByteArray& command : display.commands)
            received.replace(command, "");
        // The cast matters: the bytes of Chinese characters are above 0x7f and would be negative
        // where char is signed, and so seem to lie below a blank.
        EXPECT_TRUE(std::ranges::all_of(received, [](char byte) { return quint8(byte) >= 0x20; }))
            << display.model << ' ' << received.toHex(' ').toStdString();
        cashier.press("取消交易").press("離開");
    }
}

TEST_P(Cashier, TheDigitDisplayShowsPriceTotalPaymentAndChange)
{
    SerialPeer display;
    station.settings().setValue(setting::serialPorts, display.path());
    station.settings().set(pos::customerDisplayOn, "1");
    station.settings().set(pos::customerDisplayPort, " 1");
    station.settings().set(pos::customerDisplayModel, "2");
    Window cashier = open();
    SerialPeer::Mark step = display.mark();
    // What the display got for the step just taken.
    const auto shown = [&] { return display.take(step); };
    cashier.press("電動鑽孔機");
    EXPECT_TRUE(shown().endsWith(senddisp8('1', "120.00")));
    cashier.press("結帳");
    EXPECT_TRUE(shown().endsWith(senddisp8('2', "126")));
    Window payment = station.window("payform");
    payment.click("收現金額").press("2").press("0");
    // Throws away what the first two digits sent, so that the next look sees the answer to the
    // third alone, when the cash reads 200.
    shown();
    payment.press("0");
    const QByteArray paid = shown();
    EXPECT_TRUE(paid.contains(senddisp8('3', "200"))) << paid.toHex().toStdString();
    payment.press("結帳");
    // The change is shown in a window of its own as well as on the display. The leading digits 1
    // to 4 mark price, total, payment and change, in the order of the sale.
    Window change = station.window("dispret");
    EXPECT_EQ(change.text("找零金額"), "74");
    EXPECT_TRUE(shown().contains(senddisp8('4', "74")));
    change.press("關閉");
    EXPECT_EQ(cashier.lineCount(), 0);
}

TEST_P(Cashier, InvoicesOnTheSpecialPrinterUnderTheNumbersOfItsSheets)
{
    SerialPeer printer;
    useInvoicePrinter(printer);
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");

    // The sum on this paper is the 120 before tax, while the cash line shows the 126 that was
    // paid. Each row fills 24 columns, with a Chinese character counting as two.
    const QStringList rows = {"20240305 10:00          ", "統編:         人員:SA   ", "序:R00001     頁:1/1    ",
                              "電動鑽孔機              ", "$120.00*1           120T", "合計:               $120",
                              "其它收款:             $0", "收現:               $126", "找零:                 $0"};
    EXPECT_EQ(printer.received(), specialInvoicePage(rows));
    EXPECT_EQ(listed({contract()}, {rent::recpno, rent::rem}), "AB00000001 /AB00000001");
}

TEST_P(Cashier, AnItemNameAndAPastedTaxIdReachTheInvoiceAndReceiptPrintersAsTextAlone)
{
    // A drawer kick and a printer reset, a line break, delete and bell.
    const QString commands = "\x1bp0\x19\x1b@\r\n\x7f\x07";
    SerialPeer invoicePrinter;
    SerialPeer receiptPrinter;
    useInvoicePrinter(invoicePrinter);
    station.settings().setValue(setting::serialPorts, invoicePrinter.path() + ';' + receiptPrinter.path());
    station.settings().set(pos::receipts[0].on, "1");
    station.settings().set(pos::receipts[0].port, " 2");
    station.settings().set(pos::receipts[0].copies, "01");
    db.save(db.find(goods::goodno, "A")->set(goods::goodname, "鑽孔機" + commands + "A"));
    Window cashier = open();
    cashier.press("統一編號");
    // The field already drops what is pasted of them; the printer would drop them all the same.
    act([&] { QGuiApplication::clipboard()->setText("12" + commands + "34"); });
    cashier.key(Qt::Key_V, Qt::ControlModifier).key(Qt::Key_Return);
    cashier.keys("A\n").press("結帳");
    station.window("payform").press("現金");

    const QStringList rows = {"20240305 10:00          ", "統編:12p0@ 34 人員:SA   ", "序:R00001     頁:1/1    ",
                              "鑽孔機p0@ A             ", "$120.00*1           120T", "合計:               $120",
                              "其它收款:             $0", "收現:               $126", "找零:                 $0"};
    EXPECT_EQ(invoicePrinter.received().toHex(' '), specialInvoicePage(rows).toHex(' '));

    // The receipt program's own initialise, line feeds and cut, and nothing else below a blank.
    const QByteArray receipt = receiptPrinter.received();
    const QByteArray Initialise = "\x1b@";
    const QByteArray Cut = "\n\n\n\n\x1dV\x01";
    ASSERT_TRUE(receipt.startsWith(Initialise) && receipt.endsWith(Cut)) << receipt.toHex(' ').toStdString();
    // The receipt's own opening and closing commands are cut off. What remains may hold line feeds
    // and no other byte below a blank, which shows that nothing in the item's name reached the
    // printer as a command.
    const QByteArray text = receipt.sliced(Initialise.size(), receipt.size() - Initialise.size() - Cut.size());
    EXPECT_TRUE(std::ranges::all_of(text, [](char byte) { return quint8(byte) >= 0x20 || byte == '\n'; }))
        << text.toHex(' ').toStdString();
    EXPECT_THAT(fromCp950(text).toStdString(),
                testing::HasSubstr(('\n' + padToWidth("1 鑽孔機p0@ A", 40) + '\n').toStdString()));
}

TEST_P(Cashier, PrintsTheStandardInvoiceByLayoutAndTheReceiptOnItsPortAfterTheSave)
{
    SerialPeer receiptPrinter;
    PaperTray tray(station);
    db.save(Row(company::table, {{company::titleno, "T1"}, {company::titlename, "大同租賃"}}));
    registerInvoiceRoll(station.context(), {"AB", "00000001", "00000050"});
    station.settings().setValue(setting::serialPorts, receiptPrinter.path());
    station.settings().set(pos::triplicatePrinterOn, "1");
    station.settings().set(pos::triplicateConnection, "0");
    station.settings().set(pos::receipts[0].on, "1");
    station.settings().set(pos::receipts[0].port, " 1");
    station.settings().set(pos::receipts[0].copies, "01");
    station.settings().set(pos::asksPageRange, "1");
    station.settings().save();
    Window cashier = open();
    cashier.press("電動鑽孔機").press("鋁合金鷹架").press("結帳");
    station.window("payform").press("現金");

    // In the standard format the stored list of numbers ends in a slash, where the special
    // printer's begins with one. The receipt is printed after the save, so it can carry both the
    // contract's and the invoice's number.
    EXPECT_EQ(listed({contract()}, {rent::tradeno, rent::recpno, rent::rem, rent::taxmark}),
              "R00001 AB00000001 AB00000001/ 1");
    const QStringList pages = tray.take();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(pages[0].toStdString(), testing::HasSubstr("AB00000001"));
    EXPECT_THAT(pages[0].toStdString(), testing::HasSubstr("R00001"));
    const QString receipt = fromCp950(receiptPrinter.received());
    EXPECT_THAT(receipt.toStdString(), testing::HasSubstr("收　據（顧客收執聯）"));
    EXPECT_THAT(receipt.toStdString(), testing::HasSubstr("單號:R00001"));
    EXPECT_THAT(receipt.toStdString(), testing::HasSubstr("發票:AB00000001"));
    EXPECT_EQ(cashier.lineCount(), 0);
    // The invoice asks no page range for the rest of the run, and the settings file never hears of it.
    EXPECT_EQ(station.settings().get(pos::asksPageRange), "0");
    station.settings().save();
    // A new context reads the settings from disk. The saved file still has the question switched
    // on although the running till has it off, even after a further save.
    EXPECT_EQ(Context(scratch.folder()).settings.get(pos::asksPageRange), "1");
}

TEST_P(Cashier, PrintsTheReceiptByLayoutSkipsAReceiptPrinterThatIsOffOrTheContractFormInstead)
{
    PaperTray tray(station);
    station.settings().setValue(setting::serialPorts, ";;/dev/no-such-receipt-printer");
    // The first receipt has no port and is printed by layout on paper. The second has a port where
    // no printer answers and is skipped without a message, so one page comes out.
    for (const int receipt : {0, 1}) {
        station.settings().set(pos::receipts[receipt].on, "1");
        station.settings().set(pos::receipts[receipt].copies, "01");
    }
    station.settings().set(pos::receipts[1].port, " 3");
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    QStringList pages = tray.take();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(pages[0].toStdString(), testing::HasSubstr("顧客收執聯"));
    EXPECT_EQ(station.message(), "");

    // With this on, the contract form takes the receipt's place, and there is still one page for
    // the sale.
    station.settings().set(pos::dispatchReport, "1");
    cashier.press("鋁合金鷹架").press("結帳");
    station.window("payform").press("現金");
    pages = tray.take();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(pages[0].toStdString(), testing::HasSubstr("R00002"));
    EXPECT_THAT(pages[0].toStdString(), testing::HasSubstr("***以下空")); // the reader takes 白 for a radical
}

TEST_P(Cashier, TheSitesPaymentProgramSeesTheSaleAndTheAdjustKeyEditsTheScreensOwn)
{
    const ProgramFolder& home = station.context().home;
    QDir().mkpath(home.path("prg"));
    QFile program(home.program("scr_payform"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The program sets the key's caption from the sale it is shown: a total of 179, two rows, and
    // B in the second, as rows count from 0. The caption 現金179/2B therefore proves that the lines
    // and the sum were there when it ran.
    program.write("ooKey.control('現金').caption = '現金' + tamount + '/' + rows.length + rows[1].goodno;");
    program.close();
    Window cashier = open();
    EXPECT_FALSE(cashier.offers("adjustbtn"));
    cashier.press("電動鑽孔機").press("鋁合金鷹架").press("結帳");
    Window payment = station.window("payform");
    EXPECT_TRUE(payment.offers("現金179/2B"));
    // Tab past the last field comes back to the allowance.
    payment.click("信用卡號").key(Qt::Key_Tab);
    EXPECT_EQ(payment.focused(), "信用卡別");
    payment.key(Qt::Key_Tab);
    EXPECT_EQ(payment.focused(), "現金折讓");
    payment.press("取消");
    cashier.press("離開");

    // Opening the file for writing is enough to create it, and the temporary object closes it at
    // the end of the statement. The adjust key is offered to a till opened after that.
    QFile(home.path("sysinit.set")).open(QIODevice::WriteOnly);
    Window adjustable = open();
    adjustable.press("adjustbtn");
    station.expectMessage("欄位名稱及程式調整檔(" + home.program("scr_output4") + "),不存在").ok();
}

TEST_P(Cashier, ThePanelFindsACustomerByTheBeginningOfANumberAndAddsOne)
{
    db.save(db.find(ctm::ctmno, "C12")->set(ctm::tel1, "0912345678").set(ctm::addressc, "新竹市"));
    Window cashier = open();
    // The panel's fields share their captions with the sale's.
    cashier.press("客戶查詢").type("lcPanelTel", "0912").type("lcPanelAddress", "台中市").shot("cashier_customers");
    // Here the beginning of a number is enough to find C12, and the address typed into the panel
    // wins over the one on file.
    cashier.press("takebtn");
    EXPECT_EQ(cashier.text("客戶代號"), "C12");
    EXPECT_EQ(cashier.text("送貨地址"), "台中市");

    // Taking over wants the whole number.
    cashier.press("客戶查詢").type("lcPanelTel", "0912").press("代入");
    station.expectMessage("查無此客戶").ok();
    cashier.type("lcPanelTel", "0912345678").press("代入");
    EXPECT_EQ(cashier.text("lcPanelCtmno"), "C12");
    EXPECT_EQ(cashier.text("lcPanelAddress"), "新竹市");
    cashier.press("新增");
    station.expectMessage("此客戶編號已存在,請檢查後再新增").ok();
    // After the reset the panel holds a new customer, who is stored. The sale keeps C12, since
    // adding a customer is not the same as taking one over.
    cashier.press("重置").type("lcPanelCtmno", "C99").type("lcPanelName", "新客戶").press("新增");
    station.expectMessage("新增客戶基本資料成功").ok();
    EXPECT_EQ(db.lookup(ctm::ctmname, ctm::ctmno == "C99"), "新客戶");
    EXPECT_EQ(cashier.text("客戶代號"), "C12");
}

TEST_P(Cashier, ACustomerChangeWithNothingTypedKeepsTheSalesCustomer)
{
    // Neither customer has a card number, which a blank would match.
    station.settings().set(pos::defaultMember, "C12");
    Window cashier = open();
    // Nothing and blanks alone are both an entry without a customer: no message, the same
    // customer, and the till back in its normal mode.
    for (const char* typed : {"", "   "}) {
        cashier.press("客戶修改").keys(QString(typed) + "\n");
        EXPECT_EQ(station.message(), "") << typed;
        EXPECT_EQ(cashier.text("客戶代號"), "C12") << typed;
        EXPECT_EQ(cashier.text("輸入模式"), "新增項目") << typed;
    }
}

TEST_P(Cashier, ASaleWithoutACustomerShowsNoUnpaidTotal)
{
    // Two contracts without a customer, which owe; one of C1, which does too.
    Documents documents(station.context());
    // Each contract comes to 500. If a blank customer matched the two contracts without one, the
    // till would show 1000 of unpaid money that belongs to nobody in particular.
    for (const auto& [contract, customer] : {std::pair{"R90001", ""}, {"R90002", ""}, {"R90003", "C1"}})
        documents.addContract(contract, {{"A", 5}}, {{rent::ctmno, customer}});
    station.settings().set(pos::defaultMember, "");
    Window cashier = open();
    EXPECT_EQ(cashier.text("客戶代號"), "");
    EXPECT_EQ(cashier.text("目前未收"), "");
    cashier.press("客戶修改").keys("C1\n");
    EXPECT_EQ(cashier.text("目前未收"), "500");
    cashier.press("取消交易");
    EXPECT_EQ(cashier.text("目前未收"), "");
}

TEST_P(Cashier, TheCurrentLineAndThePanelShowTheFirstTwelveCharactersOfTheName)
{
    // Sixteen characters, so the last four are left off where twelve are shown, while the tile is
    // still found by the full name.
    const QString name = "靜音柴油發電機組三相四線式加長型";
    db.update(goods::goodno == "A", {{goods::goodname, name}});
    Window cashier = open();
    cashier.press(name);
    EXPECT_EQ(cashier.text("品名"), "靜音柴油發電機組三相四線");
    onTheSmallestDisplay(cashier.screen());
    cashier.shot("cashier_line_name_1024");
    EXPECT_THAT(layoutFaults(cashier.screen()), IsEmpty()); // shown whole on the smallest display
    cashier.key(Qt::Key_F3);
    EXPECT_EQ(cashier.text("lcPanelTitle"), "靜音柴油發電機組三相四線  X 1.00"); // in the price's decimals
    cashier.press("取消");
}

TEST_P(Cashier, ShowsTheCustomersWholeNameOnTheWholeDisplayAndOnTheSmallest)
{
    const QString name = "全陽國際營造工程股份有限公司";
    db.update(ctm::ctmno == "C1", {{ctm::ctmname, name}});
    Window cashier = open();
    cashier.press("客戶修改").keys("C1\n");
    Screen& screen = cashier.screen();
    // The full-screen state is left for the second width, so the width is checked before the
    // layout is judged.
    for (const int width : {1366, 1024}) {
        if (width == 1024)
            onTheSmallestDisplay(screen);
        cashier.shot(QString("cashier_customer_%1").arg(width));
        EXPECT_EQ(screen.width(), width);
        EXPECT_EQ(cashier.text("客戶名稱"), name);
        EXPECT_THAT(layoutFaults(screen), IsEmpty()) << width;
    }
}

TEST_P(Cashier, TheReceiptKeySaysWhyWhenNoReceiptPrinterIsSet)
{
    PaperTray tray(station);
    Window cashier = open();
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(station.message(), ""); // a till without receipts checks out without a word
    // 還原 leaves the empty new sale and shows the stored one, which is where the receipt key can be
    // used. It then explains itself instead of doing nothing.
    cashier.press("還原").press("收據列印");
    station.expectMessage("未設定收據印表機,無法列印收據").ok();
    EXPECT_THAT(tray.take(), IsEmpty());
}

TEST_P(Cashier, ThePeriodRemarkAndCallNumberWindowsChangeTheSaleInProgress)
{
    Window cashier = open();
    const int first = cashier.text("序號").toInt();
    cashier.press("叫號設定");
    // Confirming the window unchanged still moves the sale on to the number after the counter, and
    // the reset puts it back to 1. That 1 is what the contract is stored with.
    station.window("snoset").press("確定");
    EXPECT_EQ(cashier.text("序號").toInt(), first + 1);
    cashier.press("叫號設定");
    station.window("snoset").press("歸零");
    EXPECT_EQ(cashier.text("序號"), "1");

    cashier.press("租期設定");
    station.window("rsetdate").type("租借起日", "20240228").type("租借止日", "20240301").press("確定");
    EXPECT_EQ(cashier.text("租用起日"), "2024.02.28");
    EXPECT_EQ(cashier.text("租用止日"), "2024.03.01");
    // 2024 is a leap year, and both ends count: 28 February, 29 February and 1 March are three
    // days.
    EXPECT_EQ(cashier.text("租用天數"), "3");

    cashier.press("備註說明");
    station.window("rentremark").type("備註說明", "下午取貨").press("離開");
    cashier.press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(contract()[rent::remark], "下午取貨");
    EXPECT_EQ(contract()[rent::useno], "1");
}

TEST_P(Cashier, DispatchesAndReturnsAContractInPartAndTheRentalPadShowsTheSameDocuments)
{
    Documents(station.context()).addContract("R1", {{"A", 5}, {"B", 1}});
    Window cashier = open();
    cashier.press("出庫");
    Window dispatch = station.window("outptran");
    EXPECT_EQ(dispatch.text("客戶名稱"), "大同營造");
    // Two of the five pieces are sent out. The list is read once behind the message and again
    // after it, because the till refreshes it before it speaks.
    dispatch.press("查詢").clickCell(0, "出庫").typeCell(0, "可借出數", "2").shot("outptran").press("存   檔");
    // What the list shows behind the message is what is left to dispatch: nothing, and no tick of a line gone.
    EXPECT_EQ(dispatch.lineCount(), 0);
    station.expectMessage("處理成功").ok();
    EXPECT_EQ(dispatch.lineCount(), 0);
    dispatch.press("存   檔");
    station.expectMessage("無出庫資料!").ok();
    dispatch.press("結   束");

    cashier.press("歸還");
    Window giveBack = station.window("retotran");
    // One of the two pieces comes back, which leaves one out. The rental screens show the same
    // documents, 2 issued and 1 returned, and the store is one piece short.
    giveBack.press("查詢").clickCell(0, "歸還").typeCell(0, "未還數量", "1").press("存   檔");
    station.expectMessage("處理成功").ok();
    giveBack.press("查詢");
    EXPECT_EQ(giveBack.cell(0, "未還數量"), "1");
    giveBack.press("結   束");
    EXPECT_EQ(cashier.lineCount(), 0);

    Window issue = station.open("租借管理", "租借出庫管理系統");
    EXPECT_EQ(issue.text("出借單號"), "D00001");
    EXPECT_EQ(issue.cell(0, "本次數量"), "2");
    EXPECT_EQ(issue.cell(0, "已還數量"), "1");
    Window returned = station.open("租借管理", "出借歸還入庫系統");
    EXPECT_EQ(returned.text("還貨單號"), "B00001");
    EXPECT_EQ(returned.cell(0, "出借單號"), "D00001");
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -1");
}

TEST_P(Cashier, DispatchesByKeyboardAlone)
{
    Documents(station.context()).addContract("R1", {{"A", 5}});
    Window cashier = open();
    cashier.press("出庫");
    Window dispatch = station.window("outptran");
    // The shortcuts run the query and go into the list. Nine steps to the right reach the tick,
    // which Space sets, and with the quantity left as it is the whole 5 is issued.
    dispatch.key(Qt::Key_Q, Qt::AltModifier).key(Qt::Key_F6);
    for (int column = 0; column < 9; ++column)
        dispatch.key(Qt::Key_Right);
    dispatch.key(Qt::Key_Space).key(Qt::Key_S, Qt::AltModifier);
    station.expectMessage("處理成功").ok();
    dispatch.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(dispatch.isOpen());
    EXPECT_EQ(stored(db, {rtopitem::goodno, rtopitem::tradeqty}), "A 5");
}

TEST_P(Cashier, TheKeysOfItsSmallTouchWindowsTakeAFinger)
{
    struct Keys {
        const char* window;
        QStringList names;
        const char* exit;
    };
    const Keys windows[] = {{"punch", {"上班打卡", "下班打卡", "exitbtn"}, "離　　開"},
                            {"badrecp", {"querybtn", "voidbtn", "exitbtn"}, "離　開"}};
    for (const Keys& keys : windows) {
        Window window = station.ask(keys.window);
        // The height is checked key by key, so a failure names the window and the key that is too
        // small for a finger.
        for (const QString& name : keys.names)
            EXPECT_GE(window.screen().button(name).height(), TouchKey::Least)
                << keys.window << " " << name.toStdString();
        window.press(keys.exit);
    }
}

TEST_P(Cashier, TheLookAheadsTickedRowsBecomeLinesOfTheSale)
{
    // Stock that a document brought in.
    Documents(station.context())
        .addReturn("B9", {{{rtobitem::goodno, "B"}, {rtobitem::tradeqty, 4}, {rtobitem::stno, "S1"}}});
    Window cashier = open();
    cashier.press("電動鑽孔機").press("預查庫存");
    Window ahead = station.window("gqtysr");
    ahead.press("選  取");
    station.expectMessage("無選取資料!").ok();
    ahead.press("查詢").shot("gqtysr");
    EXPECT_EQ(ahead.column("品項代號"), QStringList({"B"}));
    EXPECT_EQ(ahead.cell(0, "預估可租數"), "4");
    // The ticked row becomes the sale's second line at its price of 50, and the stored lines are
    // numbered 1 and 2 as if both had been touched.
    ahead.clickCell(0, "選入").press("選  取");
    EXPECT_FALSE(ahead.isOpen());
    EXPECT_EQ(cashier.lineCount(), 2);
    EXPECT_EQ(cashier.cell(1, "品項名稱"), "鋁合金鷹架");
    EXPECT_EQ(cashier.text("小計金額"), "170");
    cashier.press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(stored(db, {rentitem::line_no, rentitem::goodno, rentitem::pkno}), "1 A 1 | 2 B 2");
}

TEST_P(Cashier, TheLookAheadsAdjustButtonFollowsTheCashiersAdjustRight)
{
    // The two grants differ in the seventh digit alone. The look-ahead has no rights of its own
    // here: its adjust button follows the menu cell of the till.
    for (const auto& [digits, adjusts] : {std::pair{"1111111111", true}, {"1111110111", false}}) {
        station.grant({9, 46}, digits);
        Window cashier = open();
        cashier.press("預查庫存");
        Window ahead = station.window("gqtysr");
        auto* adjust = ahead.screen().findChild<QAbstractButton*>("prgsetbtn");
        EXPECT_EQ(adjust->isVisibleTo(&ahead.screen()), adjusts) << digits;
        ahead.press("結   束");
        cashier.press("離開");
    }
}

TEST_P(Cashier, TheStockAndHistoryListsShowWhatTheyAreAskedFor)
{
    Documents documents(station.context());
    documents.addReturn("B9", {{{rtobitem::goodno, "B"}, {rtobitem::tradeqty, 4}, {rtobitem::stno, "S1"}},
                               {{rtobitem::goodno, "A"}, {rtobitem::tradeqty, 2}, {rtobitem::stno, "S2"}}});
    Window cashier = open();
    cashier.press("查詢庫存");
    Window stock = station.window("lookgqty");
    EXPECT_EQ(stock.text("庫別代號"), "S1");
    EXPECT_EQ(stock.column("貨品代號"), QStringList({"A", "B"}));
    // The barcode stays in the field as typed, while the list shows the item it belongs to under
    // the code B.
    stock.type("貨品代號", "4710001"); // B's barcode
    EXPECT_EQ(stock.column("庫別名稱"), QStringList({"總倉"}));
    EXPECT_EQ(stock.text("貨品代號"), "4710001");
    stock.press("代入庫存資料");
    EXPECT_EQ(stock.column("貨品代號"), QStringList({"B"}));
    stock.press("結束");

    cashier.press("客戶歷史");
    station.expectMessage("目前尚無歷史資料").ok();
    documents.addContract("R1", {{"A", 2}, {"B", 1}});
    cashier.press("客戶歷史");
    Window history = station.window("lookrenth");
    EXPECT_EQ(history.column("品項名稱"), QStringList({"電動鑽孔機", "鋁合金鷹架"}));
    // Two pieces at the contract's price of 100.
    EXPECT_EQ(history.cell(0, "總價"), "200");
}

TEST_P(Cashier, TheQuantityKeypadTypesOverItsStartValueAndCancelAnswersOne)
{
    Window keypad = station.ask("qtyadd", {.arguments = {0}});
    // The 7 replaces the starting 0, and two steps make 9. Stepping down from 1 stops at 0 instead
    // of going below it, and a cancel answers 1 whatever the start value was.
    keypad.press("7").press("+1").press("+1");
    EXPECT_EQ(keypad.text("輸入"), "9");
    keypad.press("確定");
    EXPECT_EQ(station.answered()->key, "9");
    station.ask("qtyadd", {.arguments = {1}}).press("-1").press("-1").press("確定");
    EXPECT_EQ(station.answered()->key, "0");
    station.ask("qtyadd", {.arguments = {3}}).press("取消");
    EXPECT_EQ(station.answered()->key, "1");
}

TEST_P(Cashier, BetweenSalesTheBarsBrowseStoredSalesThatOnlyTheReceiptKeyTouches)
{
    PaperTray tray(station);
    station.settings().set(pos::receipts[0].on, "1");
    station.settings().set(pos::receipts[0].copies, "01");
    Window cashier = open();
    // During a sale the bars offer only the save, which is the checkout, and undo.
    for (const QString& key : {"新增", "查詢", "修改", "刪除", "列印", "首筆", "上筆", "下筆", "尾筆", "收據列印"})
        EXPECT_FALSE(cashier.isEnabled(key)) << key.toStdString();
    // The save key of the bar opens the same payment as the checkout key, so cancelling there
    // stores nothing.
    cashier.press("電動鑽孔機").press("存檔");
    station.window("payform").press("取消");
    EXPECT_EQ(db.count(from(rent::table)), 0);
    cashier.press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(tray.take().size(), 1);
    cashier.keys("B\n").keys("B\n").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(tray.take().size(), 1);

    // Undo drops the line just entered and shows the last stored sale: two pieces of B make 100,
    // with 5 of tax.
    cashier.keys("A\n").press("還原");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"鋁合金鷹架", "鋁合金鷹架"}));
    EXPECT_EQ(cashier.text("TOTAL:"), "105");
    cashier.shot("cashier_browsing");
    for (const QString& key : {"存檔", "還原", "修改", "刪除", "列印", "結帳", "刪除明細", "數量修改", "折扣", "租賃",
                               "客戶修改", "保留交易", "取回交易", "電動鑽孔機", "Enter"})
        EXPECT_FALSE(cashier.isEnabled(key)) << key.toStdString();
    // Keyboard shortcuts have to be as dead as the keys on the screen while a stored sale is
    // shown. Without that, F5 would check it out again and F8 would delete a line of it.
    cashier.key(Qt::Key_F5).key(Qt::Key_F8);
    EXPECT_EQ(station.message(), "");
    EXPECT_EQ(cashier.lineCount(), 2);

    cashier.key(Qt::Key_J, Qt::AltModifier); // the previous one
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
    EXPECT_EQ(cashier.column("品項名稱"), QStringList({"電動鑽孔機"}));
    cashier.press("上筆");
    station.expectMessage("已最上一筆").ok();
    cashier.press("收據列印");
    const QStringList again = tray.take();
    ASSERT_EQ(again.size(), 1);
    EXPECT_THAT(again[0].toStdString(), testing::HasSubstr("R00001"));
    cashier.press("尾筆");
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
    cashier.press("查詢");
    station.window("rentsfmt").fill("租賃單號", "R00001").key(Qt::Key_Tab).press("確定");
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
    EXPECT_FALSE(cashier.isEnabled("結帳"));

    cashier.press("新增");
    EXPECT_EQ(cashier.lineCount(), 0);
    EXPECT_EQ(cashier.text("租賃單號"), "R00003");
    EXPECT_FALSE(cashier.isEnabled("收據列印"));
    // Undo on a sale already begun returns to the last stored one and not to the one looked at
    // before. Leaving that view by 取消交易 starts a new sale, which is the third to be stored.
    cashier.press("電動鑽孔機").key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(cashier.text("租賃單號"), "R00002");
    cashier.press("取消交易").press("電動鑽孔機").press("結帳");
    station.window("payform").press("現金");
    EXPECT_EQ(db.count(from(rent::table)), 3);
    EXPECT_EQ(db.count(from(recashin::table)), 3);
}

TEST_P(Cashier, TheBarsTakeNoRightsFromTheMenuCell)
{
    // Enough to open the till, and yet its bars offer more than this one right would give. With no
    // sale in the books, undo shows an empty sale and the first key says that there is nothing.
    station.grant({9, 46}, "1000000000");
    Window cashier = open();
    cashier.press("還原");
    EXPECT_EQ(cashier.text("租賃單號"), "");
    for (const QString& key : {"新增", "查詢", "調整"})
        EXPECT_TRUE(cashier.isEnabled(key)) << key.toStdString();
    cashier.press("首筆");
    station.expectMessage("檔內無任何資料").ok();
    cashier.press("新增");
    EXPECT_EQ(cashier.text("租賃單號"), "R00001");
}

TEST_P(Cashier, TheStartDeskKeyHonoursTheRightsOfItsCell)
{
    // Without the first right the till cannot be opened from the menu at all, while the test above
    // shows that the other nine are not asked for.
    station.grant({9, 46}, "0000000000");
    EXPECT_FALSE(station.canOpen("選購精靈", "前檯收銀管理系統"));
}

} // namespace
} // namespace kevra
