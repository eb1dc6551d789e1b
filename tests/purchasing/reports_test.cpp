/*
 * Checks the purchasing reports and printed forms, both as the rows that the report functions
 * return and as the text that the windows print. All tests read one set of books, made in the
 * fixture's constructor, with amounts chosen so that a total shows which documents went into it.
 * The criteria row is shared by the report functions, while the windows are filled in by their
 * labels.
 */
#include "driver/station.h"
#include "framework/printing/report_output.h"
#include "purchases.h"
#include "purchasing/reports/document_print.h"
#include "purchasing/reports/payment_print.h"
#include "purchasing/reports/period_reports.h"
#include "purchasing/reports/purchase_criteria.h"
#include "purchasing/reports/supplier_statement.h"

namespace kevra {
namespace {

/// February leaves 100 dollars and a return open; March has a paid purchase, an open one and two returns.
class PurchasingReports : public StationTest {
protected:
    PurchasingReports()
    {
        addMasterData(db);
        const QDate february(2024, 2, 10);
        // 25 × 4 = 100 dollars at a rate of 30 make 3000 in local money, and the return below
        // takes off 200. These leave the 2800 carried over into March.
        buyer.receive(
            "P1", {{"A", 25, 4}},
            {{inp::monthsec, "202402"}, {inp::tradedate, february}, {inp::curtype, "USD"}, {inp::exrate, 30}});
        buyer.sendBack("Q1", {{"A", 2, 100}}, {{inp::monthsec, "202402"}, {inp::tradedate, february}});
        buyer.receive("P2", {{"B", 1, 500}});
        // 54,000 + 50,020 + 980 = 105,000, and 5% tax of 5,250 brings P3 to 110,250.
        buyer.receive("P3", {{"A", 12, 4500}, {"B", 40, 1250.5_d}, {"A", 1, 980}},
                      {{inp::taxmark, 1},
                       {inp::curtype, "NTD"},
                       {inp::recpno, "AB12345678"},
                       {inp::payment, "月結 30 天內期票"},
                       {inp::addresss, "新北市五股區五工路66號"},
                       {inp::remark, "請於上午送達"}});
        // Q2 comes to 5,000 + 250 = 5,250 and stays open; Q3 comes to 1,000 + 50 = 1,050 and is
        // settled by Y1.
        buyer.sendBack("Q2", {{"A", 1, 4500}, {"B", 2, 250}}, {{inp::taxmark, 1}, {inpback::otradeno, "P3"}});
        buyer.sendBack("Q3", {{"B", 4, 250}}, {{inp::taxmark, 1}, {inpback::otradeno, "P3"}});

        SupplierPayment first = Buyer::payment("Y1", {{"P2", 500}, {"P3", 10'000}}, {"Q3"});
        first.header.set(cashout::checkno, "FA0012345").set(cashout::paybank, "第一銀行 五股分行");
        saveDocument(context, first);
        for (const char* supplier : {"S2", "S1"}) {
            SupplierPayment later = Buyer::payment(QString("Y") + supplier, {});
            later.header.set(cashout::supno, supplier).set(cashout::cashpay, 700);
            // The comparison adds one day for S1 and none for S2. By date the payments therefore
            // run S1, S2, S1, which keeps a supplier's payments from standing together by chance.
            later.header.set(cashout::datadate, first.header[cashout::datadate].addDays(supplier[1] == '1'));
            saveDocument(context, later);
        }
    }

    Context& context = station.context();
    Buyer buyer{context};
    // The empty first date leaves the period open at its start, so February is included.
    Row criteria{{criterion::period.first, QDate()}, {criterion::period.last, QDate(2025, 1, 1)},
                 {criterion::suppliers.first, ""},   {criterion::suppliers.last, "Z"},
                 {criterion::items.first, "A"},      {criterion::items.last, "A"},
                 {criterion::month, "202403"},       {criterion::listing, 2}};
};
ON_BOTH_ENGINES(PurchasingReports);

TEST_P(PurchasingReports, TheStatementHoldsWhatIsStillOpen)
{
    const Report statement = supplierStatement(context, criteria, *db.find(sup::supno, "S1"));
    // P2 and Q3 are settled and missing. The 100,250 is P3 less the 10,000 paid, and the 5,250 is
    // Q2.
    EXPECT_EQ(listed(statement.rows, {inp::tradeno, inp::clsmark}), "上期未付 u | P3 N | P3 N | P3 N | Q2 a | Q2 a");
    EXPECT_EQ(
        listed({statement.values}, {numberField("lnPredebt"), numberField("lnPredent"), numberField("lnPredent1")}),
        "2800 100250 5250");

    Window window = station.open("進貨管理", "進貨對帳明細報表").shot("psupde");
    window.press("螢幕預視");
    // A reference to the live list, so its last element changes as previews open and close.
    const std::vector<Screen*>& open = station.mainWindow().workspace().screens();
    Window(open.back()).key(Qt::Key_F4);
    act([&] { open.back()->dismiss(); });
    EXPECT_EQ(open.back(), &window.screen()) << "the second supplier's statement follows";
    // 2,800 + 100,250 - 5,250 = 97,800.
    EXPECT_TRUE(window.type("lcEsupno", "S1").type("對帳月份", "202403").printed().contains("97,800"));
}

TEST_P(PurchasingReports, ADocumentsTaxCountsOnceOnItsLastListedLine)
{
    EXPECT_EQ(listed(periodPurchases(context, criteria).rows, {inp::tradeno, inp::tax}),
              "P1 0 | P2 0 | P3 0 | P3 0 | P3 5250");
    // The item range leaves just the first line of Q2, and the whole tax of 250 moves onto it.
    // Putting the tax on the last stored line would lose it here.
    EXPECT_EQ(listed(periodPurchaseReturns(context, criteria).rows, {inp::tradeno, inp::tax}), "Q1 0 | Q2 250");

    Window purchases = station.open("進貨管理", "期間入庫明細報表");
    // 100 + 500 + 105,000 + 5,250 = 110,850, with P1 counted by its 100 dollars, not converted.
    EXPECT_TRUE(purchases.printed().contains("110,850"));
    purchases.press("結束離開");
    Window returns = station.open("進貨管理", "期間進貨退庫明細").shot("pdayib");
    // Without the item range all three returns count: 200 + 5,250 + 1,050 = 6,500.
    EXPECT_TRUE(returns.printed().contains("6,500"));
    returns.type("lcBsupno", "S2").press("螢幕預視");
    station.expectMessage("查無資料").ok();
}

TEST_P(PurchasingReports, ALineBringsItsWholeItemButNoForbiddenCost)
{
    const auto firstLine = [&] {
        return listed({periodPurchases(context, criteria).rows.front()},
                      {ipitem::supno, goods::supno, goods::punit1, goods::scost});
    };
    // The item gets a supplier other than the one on the line, so a join that mixes up the two
    // supno columns shows at once.
    db.update(goods::goodno == "A", {{goods::supno, "S2"}, {goods::scost, 75}});
    EXPECT_EQ(firstLine(), "S1 S2 箱 75");
    station.settings().set(pos::loginCheck, "1");
    context.user.seesCosts = false;
    EXPECT_EQ(firstLine(), "S1 S2 箱 0");
}

TEST_P(PurchasingReports, PaymentsAreTotalledBySupplierAcrossDays)
{
    Window window = station.open("進貨管理", "期間付款沖帳明細").shot("pdaysis");
    // S1 has 10,500 and 700 on two different days, 11,200 together. With the 700 of S2 the whole
    // report comes to 11,900.
    EXPECT_TRUE(window.choose("查詢方式", "依廠商做小計").printed().contains("11,200"));
    EXPECT_TRUE(window.choose("查詢方式", "依日小計").printed().contains("11,900"));
    EXPECT_TRUE(window.choose("查詢方式", "一般").printed().contains("11,900"));
    EXPECT_TRUE(window.choose("查詢方式", "票據").printed().contains("FA0012345"));
}

TEST_P(PurchasingReports, SupplierSubtotalsFollowAllThePaymentsInTheirOwnOrder)
{
    const Report report = periodPayments(context, criteria);
    // The payments keep their date order, and the supplier sums follow as rows without a payment
    // number. The grand total must count 3 payments, not these 5 rows.
    EXPECT_EQ(listed(report.rows, {cashout::cashino, cashout::supno, intField("supcount"), numberField("suptotpay")}),
              "Y1 S1 0 0 | YS2 S2 0 0 | YS1 S1 0 0 |  S1 2 11200 |  S2 1 700");
    const QString page = render(report, reportStyle(context)).pageText(0);
    EXPECT_GT(page.indexOf("期間小計（2 筆）"), page.indexOf("YS1")) << "no subtotal stands among the payments";
    EXPECT_THAT(page.toStdString(), testing::HasSubstr("總計（共 3 筆）")) << "the sums are no payments";
}

TEST_P(PurchasingReports, APaymentPrintsItsReturnsWithTheirTax)
{
    const Rows rows = paymentPrint(context, "Y1").rows;
    // The purchase is printed with its full 110,250, not with the 10,000 paid. Extra spaces are
    // folded so that empty columns do not matter.
    EXPECT_EQ(listed(rows, {textField("col1"), textField("col3")}).simplified(),
              "進貨資料 | 進貨單號 進貨金額 | P2 500 | P3 110,250 | 合計 110,750 | "
              "退貨資料 | 退貨單號 退貨金額 | Q3 1,050 | 合計 1,050");

    station.open("進貨管理", "應付沖帳管理系統").press("列印");
    Window print = station.window("pcashout");
    EXPECT_TRUE(print.printed().contains("100,250"));
    // YS2 is a payment in cash without lines, so there is nothing to print.
    print.type("沖帳序號", "YS2").press("螢幕預視");
    station.expectMessage("無資料").ok();
}

TEST_P(PurchasingReports, EveryFormHoldsTenRowsOnOnePage)
{
    // Rows are filled up to whole tens: 9 lines give 10 rows, 11 give 20, and none stay none. The
    // first pair is written out because the list takes its element type from it.
    for (const auto& [lines, rows] : {std::pair(0, 0), {9, 10}, {10, 10}, {11, 20}})
        EXPECT_EQ(std::ssize(purchasePrint(context, Row(inp::table), Rows(lines, Row(ipitem::table))).rows), rows);

    // Holds the address of each setting, so that one loop can switch the form of either document.
    // The totals are 110,250 and 5,250 in words.
    for (const auto& [screen, number, print, position, total] :
         {std::tuple("input", "P3", "pinput", &pos::purchasePrintForm, "壹拾壹萬零貳佰伍拾圓整"),
          {"inpback", "Q2", "pinpback", &pos::purchaseReturnPrintForm, "伍仟貳佰伍拾圓整"}}) {
        Window document = station.ask(screen, {.arguments = {number}}).press("列印");
        for (const char* form : {"0", "1", "2"}) {
            // The print window stays open while the form changes, so the setting has to be read
            // anew for each printout.
            station.settings().set(*position, form);
            const QString printed = station.window(print).printed();
            EXPECT_TRUE(printed.contains(total) && printed.contains("***以下空白***")) << printed.toStdString();
            EXPECT_TRUE(printed.contains("1 / 1")) << print << form;
        }
        station.window(print).press("結束離開");
        document.press("離開");
    }
}

} // namespace
} // namespace kevra
