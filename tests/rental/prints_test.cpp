/*
 * Drives the rental print windows and period reports as a user would and checks the text and rows
 * that come out. The fixture stores two contracts, an issue and a return, and the tests then
 * change master data, codes or settings before they print. Printed pages are checked as text,
 * while report selections are read as rows from the report screen, so a wrong filter shows apart
 * from the layout. After each test the books must still balance, whatever documents the test
 * added.
 */
#include "driver/station.h"
#include "framework/printing/report_screen.h"
#include "rental/documents.h"
#include "rental/reports/document_prints.h"

namespace kevra {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// R1 is issued as D00001, whose first line has come back on B1; R2 is a buy-out without lines.
class RentalPrints : public StationTest {
protected:
    RentalPrints()
    {
        addMasterData(db);
        db.save(Row(tkind::table, {{tkind::tkindno, "K1"}, {tkind::tkindname, "工程租賃"}}));
        // R1 carries a kind that is plain text and not a code such as K1; the contract print is
        // expected to show it as it stands.
        documents.addContract("R1", {{"A", 5}, {"B", 30}},
                              {{rent::taxmark, 1}, {rent::tkindno, "舊類別"}, {rent::erdate, QDate(2024, 4, 4)}});
        documents.addContract("R2", {}, {{rent::buyout, 1}, {rent::ctmno, "C12"}, {rent::tkindno, "K1"}});
        issueWholeContract(station.context(), "R1");
        documents.addReturn("B1", {{{rtobitem::otradeno, "D00001"},
                                    {rtobitem::opkno, 1},
                                    {rtobitem::goodno, "A"},
                                    {rtobitem::tradeqty, 5},
                                    {rtobitem::stno, "S2"}}});
    }

    // Runs after the test body and reads the settings as the test left them, so a test that
    // changes them is balanced against its own values.
    void TearDown() override { EXPECT_TRUE(booksBalance(db, contractTax(station.settings()))); }

    // Opens the screen from the rental menu, prints, and takes the text before the print window is
    // closed. The result is UTF-8, so it can be matched with the string literals of the tests.
    std::string printOf(const QString& bar, const QString& window)
    {
        station.open("租借管理", bar).press("列印");
        const QString text = station.window(window).printed();
        station.window(window).press("結束離開");
        return text.toStdString();
    }

    Documents documents{station.context()};
};
ON_BOTH_ENGINES(RentalPrints);

TEST_P(RentalPrints, EachDocumentPrintsItsPartiesLinesAndSignatures)
{
    // The total is 35 pieces at 100, so 3,500, plus 5 percent tax of 175, which gives 3,675.
    EXPECT_THAT(printOf("租  賃  單管理系統", "prent"),
                AllOf(HasSubstr("大同營造"), HasSubstr("鋁合金鷹架"), HasSubstr("舊類別"), HasSubstr("三聯"),
                      HasSubstr("3,675"), HasSubstr("承租人簽章")));
    EXPECT_THAT(printOf("租借出庫管理系統", "prtoutp"),
                AllOf(HasSubstr("D00001"), HasSubstr("總倉"), HasSubstr("2024.04.04"), HasSubstr("客戶簽收")));
    // The store comes from the return itself: B1 was received in S2, while the issue above shows
    // another store.
    EXPECT_THAT(printOf("出借歸還入庫系統", "prtoutpb"), AllOf(HasSubstr("電動鑽孔機"), HasSubstr("南倉")));
    // R2 holds the code K1, and the print resolves it to the name saved in the constructor.
    EXPECT_EQ(contractPrint(station.context(), "R2").values[textField("lcTkindname")], "工程租賃");
    // No contract R9 is stored, yet the form with its title must still come out.
    EXPECT_THAT(station.ask("prent", {.arguments = {"R9"}}).printed().toStdString(), HasSubstr("租賃合約書"));
}

TEST_P(RentalPrints, TheContractNamesBothPartiesTaxNumbersAndTheStaffMemberNotTheLogin)
{
    station.settings().setValue(setting::taxNumber, "28915434");
    db.update(ctm::ctmno == "C1", {{ctm::idno, "07131039"}});
    // The id and the name are set apart, so that the checks can tell which of the two reaches the
    // paper.
    station.context().user.id = "U7";
    station.context().user.name = "陳美玲";
    const std::string contract = printOf("租  賃  單管理系統", "prent");
    EXPECT_THAT(contract, AllOf(HasSubstr("統一編號 28915434"), HasSubstr("07131039"), HasSubstr("製表 陳美玲")));
    EXPECT_THAT(contract, Not(HasSubstr("U7")));
}

TEST_P(RentalPrints, TheSizeTableWrapsLongNamesAndTotalsNoAmountItDoesNotCharge)
{
    const QString name = "工程用鋁合金高空作業平台（含護欄、腳輪），室內外兩用";
    // Changed after R1 was stored and issued, so the size table has to show the name that the
    // goods table holds now.
    db.update(goods::goodno == "A", {{goods::goodname, name}});
    Window print = station.ask("prent", {.arguments = {"R1"}}).tick("尺寸表");
    const QString page = print.printed();
    EXPECT_THAT(page.toStdString(), HasSubstr(name.toStdString()));
    // Cuts out the totals row: what follows the label at the start of a line, up to the next line
    // break.
    const QString totals = page.section("\n合計", 1).section(u'\n', 0, 0);
    // The quantities 5 and 30 make 35. An amount in another column would remain as a second figure
    // after the white space is collapsed.
    EXPECT_EQ(totals.simplified(), "35") << "only the quantities are added up";
    print.press("結束離開");
}

TEST_P(RentalPrints, TheSizeTableFoldsGroupsAndFillsItsPages)
{
    // Puts S, M and L in slots 0 to 2, which the rows below show as sizeq1 to sizeq3.
    for (int slot = 0; const char* size : {"S", "M", "L"})
        station.settings().set(pos::slot(pos::sizeCodes, slot++, 3), size);
    // The two BLZ-M lines fold into one figure, 3 + 1 = 4. BLZ-XXL has no slot, so its 4 pieces
    // appear in no size column but still count in the amount: (2 + 4 + 4) x 100 = 1000.
    documents.addContract("R3", {{"BLZ-M", 3}, {"A", 1}, {"BLZ-S", 2}, {"BLZ-XXL", 4}, {"BLZ-M", 1}, {"BLZ-L", 7}});
    // A note of its own keeps this line out of the BLZ group, which is why 7 pieces at 700 get a
    // separate row.
    db.update(rentitem::goodno == "BLZ-L", {{rentitem::note, "乙班"}});
    Rows rows = contractSizePrint(station.context(), "R3").rows;
    // Three groups are padded to a full page of 22 rows: first the end marker, then empty rows.
    ASSERT_EQ(rows.size(), 22u);
    rows.resize(5);
    EXPECT_EQ(listed(rows, {textField("goodno2"), numberField("sizeq1"), numberField("sizeq2"), numberField("sizeq3"),
                            numberField("gamount")}),
              "A 0 0 0 100 | BLZ 2 4 0 1000 | BLZ 0 0 7 700 | ***以下空白*** 0 0 0 0 |  0 0 0 0");

    // The page boundary: 22 groups just fill one page, and one more starts a second.
    for (const auto& [groups, pages] : {std::pair{22, 1}, {23, 2}}) {
        std::vector<std::pair<QString, int>> items;
        // Each code has a different part before the size, so no two items fold together and the
        // number of rows equals the number of groups.
        for (int group = 0; group < groups; ++group)
            items.emplace_back(QString("G%1-S").arg(group), 1);
        const QString number = documents.addContract(QString::number(groups), items,
                                                     {{rent::remark, "上午送達\n假日不收貨"}})[rent::tradeno];
        Window print = station.ask("prent", {.arguments = {number}}).tick("尺寸表");
        EXPECT_EQ(print.preview().pageCount(), pages);
        print.press("結束離開");
    }
}

TEST_P(RentalPrints, PeriodReportsSelectByTheirCriteria)
{
    // Reads the rows without a preview. The cast throws if the window holds no report screen,
    // which ends the test at once.
    const auto selected = [](Window window, const std::vector<Column>& fields) {
        return listed(dynamic_cast<ReportScreen&>(window.screen()).report().rows, fields);
    };
    Window contracts = station.open("租借管理", "期間租賃單明細表");
    EXPECT_EQ(selected(contracts, {rent::tradeno, rentitem::goodno}), "R1 A | R1 B");
    EXPECT_THAT(contracts.printed().toStdString(), HasSubstr("金額總計\t3,675"));
    // The default data type leaves the buy-out R2 out. With all types it is found by the name of
    // its kind, and it gives one row although it has no lines.
    EXPECT_EQ(selected(contracts.choose("資料型態", "全部").choose("單據類別", "工程租賃"), {rent::tradeno}), "R2");
    contracts.choose("日期別", "租借止日").type("查詢期間 從", "20240101").press("螢幕預視");
    station.expectMessage("無資料").ok();

    Window issues = station.open("租借管理", "期間租借出庫明細");
    // By default the report takes the returned line A; the open line B appears only under the
    // unreturned status.
    EXPECT_EQ(selected(issues, {rtopitem::goodno}), "A");
    EXPECT_EQ(selected(issues.choose("歸還狀態", "未還"), {rtopitem::goodno}), "B");
    EXPECT_THAT(issues.printed().toStdString(), HasSubstr("鋁合金鷹架"));

    Window returns = station.open("租借管理", "期間歸還入庫明細");
    EXPECT_THAT(returns.type("庫別代號", "S2").printed().toStdString(), HasSubstr("南倉"));
    returns.type("庫別代號", "S1").press("螢幕預視");
    station.expectMessage("無資料").ok();
}

TEST_P(RentalPrints, ARangeOfThePeriodReportsTakesTheCodesThatBeginWithItsEnd)
{
    // C12 begins with C1 and A1 with A.
    db.save(Row(goods::table, {{goods::goodno, "A1"}, {goods::goodname, "電鑽配件"}}));
    // Gives C12 a contract with a line, so that its code also turns up among the issues; R2 has
    // nothing to issue.
    documents.addContract("R3", {{"A1", 1}}, {{rent::ctmno, "C12"}});
    issueWholeContract(station.context(), "R3");

    // The first two cases show both ends of the range: C1 to C1 takes R1's two lines and the C12
    // contracts R2 and R3, while C12 to C12 leaves C1 out. Each contract or issue line is one row,
    // hence the repeated codes.
    const struct {
        QString report, first, last, code;
        Column listed;
        QString expected;
    } cases[] = {
        {"期間租賃單明細表", "lcBctmno", "lcEctmno", "C1", rent::ctmno, "C1 | C1 | C12 | C12"},
        {"期間租賃單明細表", "lcBctmno", "lcEctmno", "C12", rent::ctmno, "C12 | C12"},
        {"期間租借出庫明細", "lcBctmno", "lcEctmno", "C1", rtoutp::ctmno, "C1 | C1 | C12"},
        {"期間租借出庫明細", "lcBgoodno", "lcEgoodno", "A", rtopitem::goodno, "A | A1"},
    };
    for (const auto& test : cases) {
        Window report = station.open("租借管理", test.report);
        // The choices differ between the reports. Without them the defaults would hide the buy-out
        // contract or the lines not yet returned.
        if (report.offers("資料型態"))
            report.choose("資料型態", "全部");
        if (report.offers("歸還狀態"))
            report.choose("歸還狀態", "全部");
        report.type(test.first, test.code).type(test.last, test.code);
        EXPECT_EQ(listed(dynamic_cast<ReportScreen&>(report.screen()).report().rows, {test.listed}), test.expected)
            << test.report.toStdString() << " " << test.code.toStdString();
        report.press("結束離開");
    }
}

TEST_P(RentalPrints, EachFilterOfThePeriodReportsAlsoTakesTheCodesThatBeginWithIt)
{
    // One document of each report holds codes that begin with the entered ones, the other codes that do not.
    for (const Row& code : {Row(sales::table, {{sales::salesno, "E"}}), Row(dept::table, {{dept::deptno, "D"}}),
                            Row(stock::table, {{stock::stno, "S"}}),
                            Row(tkind::table, {{tkind::tkindno, "K"}, {tkind::tkindname, "一般租賃"}})})
        db.save(code);
    db.update(rent::tradeno == "R1", {{rent::salesno, "E1"}, {rent::deptno, "D1"}, {rent::tkindno, "K1"}});
    db.update(rent::tradeno == "R2", {{rent::salesno, "F1"}, {rent::deptno, "G1"}, {rent::tkindno, "L1"}});
    // The lines hold a salesman of their own, which is set to agree with the header.
    db.update(rentitem::tradeno == "R1", {{rentitem::salesno, "E1"}});
    // Issued from T1, so the store filter S has to drop D2 and keep D00001. B2 below names D2 and
    // can only be added after it.
    documents.addIssue("D2", {{{rtopitem::rtradeno, "R1"},
                               {rtopitem::rpkno, 2},
                               {rtopitem::goodno, "B"},
                               {rtopitem::tradeqty, 1},
                               {rtopitem::stno, "T1"}}});
    documents.addReturn("B2", {{{rtobitem::otradeno, "D2"},
                                {rtobitem::opkno, 1},
                                {rtobitem::goodno, "B"},
                                {rtobitem::tradeqty, 1},
                                {rtobitem::stno, "T1"}}});
    // Issues and returns carry their own kind, so changing the contracts above does not reach
    // them.
    db.update(rtoutp::tradeno == "D00001", {{rtoutp::tkindno, "K1"}});
    db.update(rtoutp::tradeno == "D2", {{rtoutp::tkindno, "L1"}});
    db.update(rtoutpb::tradeno == "B1", {{rtoutpb::tkindno, "K1"}});
    db.update(rtoutpb::tradeno == "B2", {{rtoutpb::tkindno, "L1"}});

    const QString contracts = "期間租賃單明細表", issues = "期間租借出庫明細", returns = "期間歸還入庫明細";
    struct Case {
        QString report;
        QString filter;
        QString entered;
        Column listed;
        QString expected;
    };
    // R1 and D00001 have two lines each and are listed twice; B1 has one line and is listed once.
    const Case cases[] = {
        {contracts, "業務代號", "E", rent::tradeno, "R1 | R1"},
        {contracts, "單據類別", "一般租賃", rent::tradeno, "R1 | R1"},
        {contracts, "部門代號", "D", rent::tradeno, "R1 | R1"},
        {issues, "庫別代號", "S", rtoutp::tradeno, "D00001 | D00001"},
        {issues, "單據類別", "一般租賃", rtoutp::tradeno, "D00001 | D00001"},
        {returns, "庫別代號", "S", rtoutpb::tradeno, "B1"},
        {returns, "單據類別", "一般租賃", rtoutpb::tradeno, "B1"},
    };
    for (const Case& test : cases) {
        Window report = station.open("租借管理", test.report);
        // Every document, whatever its kind of contract and its returns.
        if (test.report == contracts)
            report.choose("資料型態", "全部");
        if (test.report == issues)
            report.choose("歸還狀態", "全部");
        if (test.filter == "單據類別")
            report.choose(test.filter, test.entered);
        else
            report.type(test.filter, test.entered);
        // A report may refuse with a message. That text then stands as the result, so the mismatch
        // is shown and the remaining cases still run.
        QString found;
        try {
            found = listed(dynamic_cast<ReportScreen&>(report.screen()).report().rows, {test.listed});
        } catch (const Refusal& refusal) {
            found = refusal.message();
        }
        EXPECT_EQ(found, test.expected) << test.report.toStdString() << " " << test.filter.toStdString();
        report.press("結束離開");
    }
}

} // namespace
} // namespace kevra
