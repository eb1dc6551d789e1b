/*
 * Drives the printed reports through their own windows and checks figures that can be worked out
 * from one small set of books. The fixture stores three contracts, two instalments, one receipt,
 * one deposit and its refund, and the tests then read printed text back as strings. Each document
 * builds on rows saved before it, so the order in the constructor matters. Most expected figures
 * are sums or differences of the amounts there, so changing one amount means reworking the figures
 * in several tests.
 */
#include "clerk.h"
#include "driver/event_loop.h"
#include "framework/printing/preview_window.h"
#include "receivables/rules/deposit.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/refund.h"

namespace kevra {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class PrintTest : public ClerkTest {
protected:
    PrintTest()
    {
        // The three contracts come to 126,000 + 48,500 + 7,350 = 181,850. With the 60,000 receipt
        // taken off, 121,850 is owed, the figure two of the reports must show.
        const Row period{{rent::brdate, QDate(2024, 3, 1)}, {rent::erdate, QDate(2024, 5, 31)}, {rent::curtype, "NTD"}};
        const Row contract = addContract(db, "R00001", "C1", 126'000, period);
        addContract(db, "R00002", "C1", 48'500, period);
        addContract(db, "R00003", "C1", 7'350, {{rent::datadate, QDate(2024, 1, 9)}});
        // The two instalments add up to the contract's 126,000. The receipt settles the first in
        // full, so 66,000 is what remains on the plan.
        addInstalment(db, contract, 1, 60'000, QDate(2024, 3, 1));
        addInstalment(db, contract, 2, 66'000, QDate(2024, 3, 5));

        Receipt receipt = Receipt::blank();
        // The customer, date and currency are copied from the contract so that the receipt agrees
        // with the contract it settles.
        receipt.header.set(recashin::cashino, "A00001").copy(contract, {rent::ctmno, rent::datadate, rent::curtype});
        receipt.header.set(recashin::ttpay, 59'500).set(recashin::dispay, 500);
        // The line total includes the discount: 59,500 paid + 500 discount = 60,000. The header,
        // this line and the instalment line below have to tell the same story.
        receipt.contracts.append()
            .set(recashtra::tradeno, "R00001")
            .set(recashtra::tpay, 60'000)
            .set(recashtra::tdis, 500);
        receipt.instalments.append()
            .set(recashtrd::tradeno, "R00001")
            .set(recashtrd::pkno, 1)
            .set(recashtrd::tpay, 60'000)
            .set(recashtrd::recpno, "AB12345678");
        saveDocument(station.context(), receipt);

        // Cash 5,000 + cheque 25,000 makes the 30,000 deposit. Only R00001 has one, which leaves
        // 48,500 + 7,350 = 55,850 for the report of contracts without a deposit.
        saveDocument(station.context(), Deposit{depositFor(contract, QDate(2024, 3, 1))
                                                    .set(guart::grtno, "G00001")
                                                    .set(guart::cashpay, 5'000)
                                                    .set(guart::checkpay, 25'000)
                                                    .set(guart::checkno, "CK0012345")
                                                    .set(guart::paybank, "台灣銀行")
                                                    .set(guart::cashdate, QDate(2024, 4, 1))
                                                    .set(guart::remark, "退租驗收後無息退還")});
        // The refund gives back 28,800 and keeps 1,200, together the whole 30,000 of G00001.
        Row refund(bguart::table, {{bguart::bgrtno, "F00001"},
                                   {bguart::grtno, "G00001"},
                                   {bguart::datadate, QDate(2024, 3, 4)},
                                   {bguart::ttpay, 28'800},
                                   {bguart::bpay, 1'200},
                                   {bguart::brem, "護欄刮傷"},
                                   {bguart::remark, "匯入原帳戶"}});
        // The refund refers to G00001, so this has to follow the saving of that deposit.
        loadDeposit(db, refund);
        saveDocument(station.context(), Refund{refund});
    }
};
ON_BOTH_ENGINES(PrintTest);

TEST_P(PrintTest, EveryReportPrintsFromItsMenuBar)
{
    // Each row gives the menu, the entry in it and one text that the printout must contain.
    const struct {
        const char *pad, *bar, *figure;
    } reports[] = {
        {"帳款管理", "請款對帳單明細表", "121,850"}, {"帳款管理", "押金未繳明細報表", "55,850"},
        {"帳款管理", "期間押金繳款明細", "30,000"},  {"帳款管理", "期間收款明細報表", "59,500"},
        {"帳款管理", "期間押金退款明細", "28,800"},  {"帳款管理", "客戶應收帳款統計", "121,850"},
        {"選購精靈", "分期付款對帳單表", "66,000"},  {"選購精靈", "期間分期付款統計", "66,000"},
        {"選購精靈", "期間分期付款明細", "60,000"},  {"選購精靈", "期間分期沖帳明細", "AB12345678"},
    };
    for (const auto& [pad, bar, figure] : reports) {
        Window report = station.open(pad, bar);
        report.type("lcEctmno", "C1").shot("window_" + report.screen().name());
        EXPECT_THAT(report.printed().toStdString(), HasSubstr(figure)) << bar;
        report.press("結束離開");
    }
    // These two print a single document, so they are asked for by name with the document's number
    // instead of being opened from the menu.
    EXPECT_THAT(station.ask("pguart", {.arguments = {"G00001"}}).printed().toStdString(), HasSubstr("CK0012345"));
    station.window("pguart").press("結束離開");
    EXPECT_THAT(station.ask("pbguart", {.arguments = {"F00001"}}).printed().toStdString(), HasSubstr("1,200"));
}

TEST_P(PrintTest, AnEmptySelectionPrintsNothing)
{
    // Every contract in the fixture belongs to C1, so choosing C2 selects nothing. The empty third
    // message means that pcoscpayl stays silent, and then there is no message box to answer.
    for (const auto& [name, message] :
         {std::pair("ptguart", "無資料"), {"pcoscpay", "查無資料01"}, {"pcoscpayl", ""}}) {
        Window report = station.ask(name).type("lcBctmno", "C2").press("螢幕預視");
        EXPECT_EQ(station.message(), message);
        if (*message)
            station.expectMessage(message).ok();
        report.press("結束離開");
    }
}

TEST_P(PrintTest, TheStatementSaysWhomToBillAndEachContractsBalanceBeneathItsLines)
{
    db.update(ctm::ctmno == "C1", {{ctm::addressr, "臺中市西屯區臺灣大道三段99號"}, {ctm::idno, "07131039"}});
    // 30 × 4,200 = 126,000, so the quantity and price agree with the line amount expected below.
    db.update(rentitem::tradeno == "R00001",
              {{rentitem::rentqty, 30}, {rentitem::saleprice, 4'200}, {rentitem::unitp, "天"}});
    // 126,000 + 6,300 tax = 132,300. Less the 60,000 received, the balance is 72,300.
    db.update(rent::tradeno == "R00001", {{rent::tax, 6'300}, {rent::tamount, 132'300}});
    Window statements = station.open("帳款管理", "請款對帳單明細表").type("lcEctmno", "C1");
    const QString page = statements.printed().section(u'\f', 0, 0);
    EXPECT_THAT(page.toStdString(), AllOf(HasSubstr("臺中市西屯區臺灣大道三段99號"), HasSubstr("07131039")));

    // The text is cut right after the contract number, so lines[0] is the rest of the heading,
    // lines[1] the item and lines[2] the subtotal. The size check must come first because all
    // three are indexed.
    const QStringList lines = page.section("租賃單 R00001", 1).split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_THAT(lines[0].toStdString(), AllOf(HasSubstr("2024.03.01"), HasSubstr("租期 2024.03.01 ～ 2024.05.31")));
    EXPECT_THAT(lines[1].toStdString(), AllOf(HasSubstr("高空作業車"), HasSubstr("30\t天"), HasSubstr("126,000")));
    EXPECT_THAT(lines[1].toStdString(), Not(HasSubstr("132,300"))) << "the contract's sums stand beneath its lines";
    EXPECT_THAT(lines[2].toStdString(),
                AllOf(HasSubstr("本單小計"), HasSubstr("132,300"), HasSubstr("60,000"), HasSubstr("72,300")));
}

TEST_P(PrintTest, StatementsFollowEachOtherUntilF4)
{
    Window statements = station.open("帳款管理", "請款對帳單明細表");
    // Returns the first page of the preview on top, or an empty string when the last screen is not
    // a preview. The text is read before the key and the dismissal, while the preview is certainly
    // still there.
    const auto closePreview = [&](bool pressesF4) {
        auto* preview = dynamic_cast<PreviewWindow*>(statements.screen().workspace().screens().back());
        if (!preview)
            return std::string();
        const QString text = preview->document().pageText(0);
        Window(preview).key(pressesF4 ? Qt::Key_F4 : Qt::Key_F9);
        act([=] { preview->dismiss(); });
        return text.toStdString();
    };
    statements.press("螢幕預視");
    EXPECT_THAT(closePreview(false), HasSubstr("大同營造"));
    EXPECT_THAT(closePreview(false), HasSubstr("永豐水電"));
    // After F9 the next customer's statement followed; after F4 none may, so the second call finds
    // no preview and returns an empty string.
    statements.press("螢幕預視");
    EXPECT_THAT(closePreview(true), HasSubstr("大同營造"));
    EXPECT_EQ(closePreview(false), "");
}

} // namespace
} // namespace kevra
