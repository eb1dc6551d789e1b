/*
 * Plays the work at the contract, issue and return screens key by key and checks what the screens
 * show as well as what is stored. A contract is issued, which raises its issued quantity and
 * lowers the store; a return raises the returned quantity and the store it comes into. Deleting
 * takes the same steps backwards. Tests begin with master data only and add the documents they
 * need, some through the screens and some directly behind an open screen to imitate another user.
 * A message has to be expected and answered before the script goes on.
 */
#include "driver/station.h"
#include "rental/documents.h"

namespace kevra {
namespace {

using testing::ElementsAre;

// The helpers for contracts and issues take the station as a parameter because one test works at
// two stations; returns are entered at the fixture's own.
class RentalScreens : public StationTest {
protected:
    RentalScreens() { addMasterData(db); }
    // Also holds for the tests that provoke a failed posting: whatever was refused must leave no
    // half-written books.
    void TearDown() override { EXPECT_TRUE(booksBalance(db, contractTax(station.settings()))); }

    static Window contracts(Station& at) { return at.open("租借管理", "租  賃  單管理系統"); }
    static Window issues(Station& at) { return at.open("租借管理", "租借出庫管理系統"); }
    Window returns() { return station.open("租借管理", "出借歸還入庫系統"); }

    // Saves with F3 and declines to go on, so the saved record stays on the screen for the checks
    // that follow. The question may be only a part of the message: the contract's is matched both
    // in full and by its ending.
    void saveAndStop(Window& window, const QString& question = "是否繼續")
    {
        window.key(Qt::Key_F3);
        station.expectMessage(question).answer(Answer::No);
    }
    // Confirms the question only. Where the deletion is refused, the caller still has to expect
    // the message that follows.
    void remove(Window& window, const QString& question)
    {
        window.press("刪除");
        station.expectMessage(question).answer(Answer::Yes);
    }
    // The choice window is looked up at the given station, so that must be the one on which the
    // issue is open.
    static void bringInContract(Station& at, Window& issue, const QString& number)
    {
        issue.press("帶入租賃單");
        at.window("rentchoice").fill("租賃單號", number).press("確定");
    }
    /// Issued and returned of the first contract line, then item A in both stores.
    QString figures()
    {
        // Dereferences the first contract line, so at least one must be stored when this is
        // called.
        const Row line = *db.first(from(rentitem::table));
        return QString("%1 %2 / %3 %4")
            .arg(line[rentitem::brqty].toString(), line[rentitem::reqty].toString(),
                 documents.inStore("A", "S1").toString(), documents.inStore("A", "S2").toString());
    }

    Documents documents{station.context()};
};
ON_BOTH_ENGINES(RentalScreens);

TEST_P(RentalScreens, ARentalRunsOutAndBackAndLeavesNoTrace)
{
    // Taken before the first document, to be compared with the state after the last deletion.
    const Figures untouched = figuresOf(db);
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C1").type("出庫庫別", "S1").type("租借止日", "20240331");
    // The charged quantity and the quantity to issue differ on purpose: the amount goes by the
    // first, 8 x 120 = 960, and 5 percent tax makes it 1,008.
    contract.addLine({{"品項代號", "A"}, {"計價數量", "8"}, {"出庫數量", "5"}});
    EXPECT_EQ(contract.text("金額總計"), "1,008");
    saveAndStop(contract, "存檔完畢!是否繼續");
    EXPECT_EQ(contract.text("租賃單號"), "R00001");
    EXPECT_EQ(contract.text("金額總計"), "1,008");

    Window issue = issues(station);
    bringInContract(station, issue.press("新增"), "R00001");
    EXPECT_EQ(issue.text("送貨地址"), "台北市中山北路1號");
    EXPECT_EQ(issue.cell(0, "預計歸還日"), "2024.03.31");
    // Typed straight into the line brought in: 3 of the 5 pieces go out, and since A starts at
    // zero the store falls to -3.
    issue.keys("3");
    saveAndStop(issue, "存檔完成,是否繼續");
    EXPECT_EQ(figures(), "3 0 / -3 0");
    EXPECT_EQ(issue.cell(0, "已出數量"), "3");

    // Changing the store of a saved issue has to undo the posting in S1 as well as make it in S2,
    // while the contract's issued quantity stays 3.
    issue.press("修改").typeCell(0, "出庫庫別", "S2").key(Qt::Key_F3);
    EXPECT_EQ(figures(), "3 0 / 0 -3");

    Window back = returns();
    back.press("新增").fill("出借單號", "D00001").pressBeside("出借單號");
    EXPECT_EQ(back.cell(0, "借出數量"), "3");
    // Two of the three come back, into S1 and not into S2 where they were issued from, so the
    // stores end at 2 and -3.
    back.keys("2\nS1");
    saveAndStop(back);
    EXPECT_EQ(back.text("客戶名稱"), "大同營造");
    EXPECT_EQ(figures(), "3 2 / 2 -3");

    // The copy is a new line without returns, so it starts at 0 while the original keeps its 2.
    issue.press("修改").clickCell(0, "說明").press("覆製一行");
    EXPECT_THAT(issue.column("已還數量"), ElementsAre("2", "0"));
    // Once something has been returned, the line cannot be deleted, the lines cannot be brought in
    // again, and the issue cannot be deleted.
    issue.clickCell(0, "說明").press("刪除一行");
    station.expectMessage("已有歸還記錄").ok();
    issue.press("帶入未出");
    station.expectMessage("已有歸還記錄").ok();
    remove(issue.key(Qt::Key_F4), "確定刪除本筆資料");
    station.expectMessage("已有歸還記錄").ok();
    // Deletion goes in the reverse order of entry, because the return is what blocks the issue.
    // After both are gone the contract shows nothing issued.
    remove(back, "確定刪除本筆資料");
    remove(issue, "確定刪除本筆資料");
    EXPECT_EQ(figures(), "0 0 / 0 0");
    remove(contract, "是否確定刪除?");
    EXPECT_TRUE(figuresUnchanged(untouched, db));
}

TEST_P(RentalScreens, AQuantityTooWideForItsLineIsRefusedHoweverItArrivesAndNothingIsCut)
{
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C1").addLine({{"品項代號", "A"}, {"計價數量", "8"}});
    const QString largest = "「計價數量」最大只能是 99999999.9999,請重新輸入";
    // The box keeps every digit, while the line holds the last figure that fits.
    const auto refused = [&](const QString& shown, const QString& message, const QString& fitting = "0") {
        station.expectMessage(message).ok();
        EXPECT_EQ(contract.focused(), "計價數量");
        EXPECT_EQ(qobject_cast<QLineEdit*>(contract.screen().activeInput()->editor())->text(), shown);
        EXPECT_EQ(contract.cell(0, "計價數量"), fitting);
    };
    // Digits reach the line one by one: 12345678 still fits under the limit, and the ninth digit
    // would exceed it.
    contract.typeCell(0, "計價數量", "12345678901234567890");
    refused("12345678901234567890", largest, "12,345,678");
    // Full-width, through the input method.
    contract.typeCell(0, "計價數量", "１２３４５６７８９");
    refused("123456789", largest, "12,345,678");
    // The lower limit has one digit less before the point, so the line stops at seven nines.
    contract.typeCell(0, "計價數量", "-99999999");
    refused("-99999999", "「計價數量」最小只能是 -9999999.9999,請重新輸入", "-9,999,999");

    // A paste arrives in one piece, so no shorter figure has fitted before it and the line stays
    // at 0. Both key combinations for pasting are tried.
    QGuiApplication::clipboard()->setText("1234567890123");
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_V, Qt::ControlModifier), {Qt::Key_Insert, Qt::ShiftModifier}}) {
        contract.clickCell(0, "計價數量").key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete);
        contract.key(key, modifiers).key(Qt::Key_Tab);
        refused("1234567890123", largest);
    }
    contract.clickCell(0, "計價數量").key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete);
    // Dropped text takes a different way in than keys or the clipboard, and its full-width digits
    // must be converted and refused alike.
    contract.drop("９８７６５４３２１").key(Qt::Key_Tab);
    refused("987654321", largest);

    // Eight nines lie just inside the limit and must be stored unchanged.
    contract.typeCell(0, "計價數量", "99999999").typeCell(0, "單價", "1");
    saveAndStop(contract, "存檔完畢!是否繼續");
    EXPECT_EQ(db.lookup(rentitem::rentqty, rentitem::goodno == "A"), Decimal(99999999));
}

// Every keystroke refreshes the whole screen, so what it shows of other tables is read once and kept.
TEST_P(RentalScreens, AKeystrokeInTheHeaderSendsNoQueryWhenNothingItShowsHasChanged)
{
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C1").type("出庫庫別", "S1");
    contract.addLine({{"品項代號", "A"}, {"計價數量", "8"}});
    // Moves the cursor before the count starts, so that only the four typed letters are measured.
    contract.click("付款方式");
    int statements = 0;
    db.trace([&](const QString&, const QVariantList&) { ++statements; });
    contract.keys("cash");
    // Ends the trace before the local counter goes out of scope, since the callback holds it by
    // reference.
    db.trace({});
    EXPECT_EQ(statements, 0);

    // Typed anew, the code finds the customer as stored now.
    db.update(ctm::ctmno == "C1", {{ctm::ctmname, "大同營造股份有限公司"}});
    // Entering another customer first makes the return to C1 a real change, so its name has to be
    // read again.
    contract.type("客戶代號", "C12");
    EXPECT_EQ(contract.text("客戶名稱"), "永豐工程");
    contract.type("客戶代號", "C1");
    EXPECT_EQ(contract.text("客戶名稱"), "大同營造股份有限公司");
    contract.key(Qt::Key_F4);
}

TEST_P(RentalScreens, AnOrderDatePastedOverWithTextKeepsTheDateItHad)
{
    documents.addContract("R1", {{"A", 5}});
    const QDate dated = db.lookup(rent::datadate, rent::tradeno == "R1");
    ASSERT_TRUE(dated.isValid());
    Window contract = contracts(station);
    // The whole date is selected, so an accepted paste would replace all of it.
    contract.press("修改").click("下單日期").key(Qt::Key_A, Qt::ControlModifier);
    const QString shown = contract.text("下單日期");
    QGuiApplication::clipboard()->setText("abc");
    contract.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownTip(), "「abc」不是日期,此欄只能輸入日期");
    EXPECT_EQ(contract.text("下單日期"), shown);
    // Saving shows that the stored date survived too, and not only the text in the field.
    saveAndStop(contract);
    EXPECT_EQ(db.lookup(rent::datadate, rent::tradeno == "R1"), dated);
}

// A refused key is reported in a tip and not in a message box, so no message has to be answered
// between the cases.
TEST_P(RentalScreens, AKeyThatTheDatesMaskDropsIsNamedInTheTipAndTheDateStaysAsItWas)
{
    // Typed over the whole date. The date's own separator is taken wherever a part of the date remains for it.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"0", "12/31", "「/」不可輸入,日期的格式是 YYYY.MM.DD", "2026.12.30"},
        {"0", "/", "「/」不可輸入,日期的格式是 YYYY.MM.DD", "2026.12.30"},
        {"0", "2027-", "「-」不可輸入,日期的格式是 YYYY.MM.DD", "2026.12.30"},
        {"0", "20270102.", "「.」不可輸入,日期的格式是 YYYY.MM.DD", "2027.01.02"},
        {"0", "202701025", "「5」不可輸入,日期的格式是 YYYY.MM.DD", "2027.01.02"},
        {"0", "2027.1.2", "", "2027.01.02"},
        {"2", "2027.", "「.」不可輸入,日期的格式是 YYYY/MM/DD", "2026/12/30"},
        {"1", "01/02/2027", "", "01/02/2027"}};
    Window contract = contracts(station);
    QString opened;
    for (const auto& [format, typed, told, shown] : cases) {
        // The mask follows the format each time the record is opened for input.
        if (opened != format) {
            // Cancels the record opened under the previous format; before the first case none is
            // open.
            if (!opened.isEmpty())
                contract.key(Qt::Key_F4);
            station.settings().set(pos::dateForm, format);
            contract.press("新增");
            opened = format;
        }
        // Puts back 30 December 2026 in the digit order of the format, then selects it so that the
        // keys type over it. The format is a plain character pointer, and the QString makes this a
        // comparison of texts.
        contract.fill("下單日期", format == QString("1") ? "12302026" : "20261230").key(Qt::Key_A, Qt::ControlModifier);
        // A tip left over from the previous case would otherwise be read as the answer to this
        // one.
        QToolTip::hideText();
        contract.keys(typed);
        EXPECT_EQ(shownTip(), told) << typed;
        EXPECT_EQ(contract.text("下單日期"), shown) << typed;
    }
    contract.fill("下單日期", "01022027").key(Qt::Key_F4);
}

// The contract is open with unsaved changes while the second station posts an issue against it.
// Saving must write the new price and keep the issued quantity that was stored in the meantime.
TEST_P(RentalScreens, AContractEditedWhileAnotherStationIssuesKeepsBothChanges)
{
    documents.addContract("R1", {{"A", 5}});
    Window contract = contracts(station);
    contract.press("修改").typeCell(0, "單價", "90").type("付款方式", "月結");

    // A second station over the same data as the fixture's.
    Station other(scratch);
    Window issue = issues(other);
    bringInContract(other, issue.press("新增"), "R1");
    // 6 exceeds the 5 of the contract. That is a warning only, and after it the issue is saved
    // with 6.
    issue.keys("6\n");
    other.expectMessage("本次數量大於可出數量，請確認").ok();
    issue.key(Qt::Key_F3);
    other.expectMessage("存檔完成").answer(Answer::No);

    saveAndStop(contract);
    // The 6 comes from the other station, and the total from the price typed here: 5 x 90 = 450,
    // without tax on this contract.
    EXPECT_EQ(contract.cell(0, "已借出數"), "6");
    EXPECT_EQ(contract.text("金額總計"), "450");
}

TEST_P(RentalScreens, AnIssueWarnsOfAQuantityBeyondWhatItsContractLineLeavesItNotOfItsOwn)
{
    documents.addContract("R1", {{"A", 5}});
    Window issue = issues(station);
    bringInContract(station, issue.press("新增"), "R1");
    issue.keys("3");
    saveAndStop(issue, "存檔完成,是否繼續");

    // The stored issued quantity counts this issue's own 3, so 5 is what it may hold.
    issue.press("修改").clickCell(0, "本次數量").key(Qt::Key_Tab);
    EXPECT_EQ(station.message(), "");
    // 5 is the issue's own 3 plus the 2 still open; 6 is the first quantity beyond that.
    issue.typeCell(0, "本次數量", "5");
    EXPECT_EQ(station.message(), "");
    issue.typeCell(0, "本次數量", "6");
    station.expectMessage("本次數量大於可出數量，請確認").ok();
    issue.key(Qt::Key_F4);

    // Another issue of the same line has only what is open.
    bringInContract(station, issue.press("新增"), "R1");
    // For a new issue only 5 - 3 = 2 are open, so the same 3 that was accepted before now draws
    // the warning.
    issue.keys("3\t");
    station.expectMessage("本次數量大於可出數量，請確認").ok();
    issue.key(Qt::Key_F4);
}

TEST_P(RentalScreens, LinesArePricedByLevelButScannedAtTheListPrice)
{
    station.settings().set(pos::showsAvailability, "1");
    station.settings().set(pos::availabilityPeriod, "1");
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C12").type("租借起日", "20240310");
    // The line ends at 100.00 for this customer although 77 is typed, while A scanned below comes
    // at 120.00.
    contract.addLine({{"品項代號", "A"}, {"計價數量", "1"}, {"單價", "77"}, {"註記", "一樓"}});
    EXPECT_EQ(contract.cell(0, "本次可用量"), "20");
    contract.clickCell(0, "品項代號").key(Qt::Key_Down);

    // Item codes and barcodes are both accepted: 4710001 is item B, as the lookup at the end
    // shows. Z is unknown and adds no line, and the empty entry after it ends the scanning.
    contract.press("刷條碼").keys("A\nB\n4710001\nZ\n");
    station.expectMessage("無此貨品條碼").ok();
    contract.keys("\n");
    EXPECT_EQ(contract.focused(), "客戶代號");
    EXPECT_THAT(contract.column("品項代號"), ElementsAre("A", "A", "B", "B"));
    EXPECT_THAT(contract.column("單價"), ElementsAre("100.00", "120.00", "50.00", "50.00"));
    // 100 + 120 + 50 + 50 = 320, and 5 percent tax of 16 gives 336.
    EXPECT_EQ(contract.text("金額總計"), "336");
    // The line numbers have a gap at 2. It is not closed on screen, and saving leaves it as well.
    EXPECT_THAT(contract.column("序"), ElementsAre("1", "3", "4", "5"));

    contract.clickCell(1, "註記").press("刷條碼").keys("B");
    contract.key(Qt::Key_F3).key(Qt::Key_F3);
    station.expectMessage("存檔完畢").answer(Answer::No);
    EXPECT_THAT(contract.column("序"), ElementsAre("1", "3", "4", "5", "6"));
    EXPECT_EQ(contract.cell(1, "註記"), "一樓");

    // With no record open for input, a scan looks up the item and its list price. An empty entry
    // closes the scanning again.
    contract.press("刷條碼").keys("4710001\n");
    EXPECT_EQ(contract.text("貨品"), "B#鋁合金鷹架");
    EXPECT_EQ(contract.text("標準售價"), "50.00");
    contract.keys("\n");
    EXPECT_FALSE(contract.offers("條碼編號"));
}

TEST_P(RentalScreens, ATypedTaxStandsOnlyWhereTheSettingsSaySo)
{
    documents.addContract("R1", {{"A", 10}});
    Window contract = contracts(station);
    contract.press("修改").choose("稅別", "三聯");
    // 10 x 100 = 1,000 plus 5 percent; the tax is calculated, so its field is closed to typing.
    EXPECT_EQ(contract.text("金額總計"), "1,050");
    EXPECT_FALSE(contract.isEnabled("加值稅"));

    // Takes effect on the contract already open for input. The typed 7 then replaces the
    // calculated tax: 20 x 100 + 7 = 2,007.
    station.settings().set(pos::taxIsTyped, "1");
    contract.typeCell(0, "計價數量", "20").type("加值稅", "7");
    saveAndStop(contract);
    EXPECT_EQ(contract.text("金額總計"), "2,007");
}

TEST_P(RentalScreens, NumbersFollowTheOrderDateOrAreTyped)
{
    // Numbers built from the order date cannot be made without one, so an empty date is refused at
    // once.
    station.settings().set(pos::contractNumbering, "2");
    Window contract = contracts(station);
    contract.press("新增").type("下單日期", "");
    station.expectMessage("下單日期未輸入").ok();
    contract.type("下單日期", "20240102");
    // Composed of 0113 for the year, 2024 - 1911 = 113, then 0102 for month and day, then 01 as
    // the first number of that day.
    EXPECT_EQ(contract.text("租賃單號"), "0113010201");
    contract.key(Qt::Key_F4).press("離開");

    station.settings().set(pos::contractNumbering, "1");
    contract = contracts(station);
    contract.press("新增").click("客戶訂單").key(Qt::Key_F3);
    station.expectMessage("租賃單號不可為空白").ok();
    EXPECT_EQ(contract.focused(), "租賃單號");
    contract.type("租賃單號", "R1");
    // Stored after the number was typed, so the duplicate can only be noticed by the check made on
    // saving.
    documents.addContract("R1", {{"A", 1}});
    contract.key(Qt::Key_F3);
    station.expectMessage("此編號已存在檔內").ok();
    contract.key(Qt::Key_F4);

    // The contract on the screen is gone, and its number belongs to a newer one.
    documents.deleteContract("R1");
    documents.addContract("R1", {{"B", 1}});
    // Although the question is confirmed, the newer R1 must survive: the screen then shows its
    // item B.
    remove(contract, "是否確定刪除?");
    EXPECT_EQ(contract.cell(0, "品項代號"), "B");
}

TEST_P(RentalScreens, AWholeContractIsIssuedAndACopiedLineStartsUnissued)
{
    documents.addContract("R1", {{"A", 5}});
    Window contract = contracts(station);
    contract.press("轉出庫");
    station.expectMessage("轉入出借單成功").ok();
    // While the contract is being edited, its stored lines may differ from the screen, and issuing
    // is refused.
    contract.press("修改").press("轉出庫");
    station.expectMessage("新增或修改狀態下無法使用此功能").ok();
    contract.clickCell(0, "備註").press("覆製一行");
    // The original keeps its 5 issued; the copy has had no issue and starts at 0.
    EXPECT_THAT(contract.column("已借出數"), ElementsAre("5", "0"));

    contract.press("按此鈕可開啟附件視窗");
    station.window("atpath").type("附件(二)", "\\scan\\a.pdf").press("open_atpath2");
    // The path was typed without a drive. It is completed with C: only for opening, and the
    // contract keeps it as typed.
    station.expectMessage("附件C:\\scan\\a.pdf不存在,無法開啟").ok();
    station.window("atpath").press("離開");
    saveAndStop(contract);
    EXPECT_EQ(documents.contract("R1").header[rent::atpath2], "\\scan\\a.pdf");
}

TEST_P(RentalScreens, AFailedPostingUsesUpItsNumberAndNothingElse)
{
    documents.addContract("R1", {{"A", 5}});
    // With this table renamed, both ways of posting an issue fail in the middle of their work, and
    // everything already written has to be taken back.
    db.execute("ALTER TABLE dgoods RENAME TO away");
    contracts(station).press("轉出庫");
    station.expectMessage("轉入出借單失敗").ok();
    Window issue = issues(station);
    bringInContract(station, issue.press("新增"), "R1");
    issue.keys("5").key(Qt::Key_F3);
    station.expectMessage("存檔不成功,請重存!").ok();

    db.execute("ALTER TABLE away RENAME TO dgoods");
    EXPECT_EQ(figures(), "0 0 / 0 0");
    // The two failed attempts used up D00001 and D00002, so the next new issue is offered D00003.
    EXPECT_EQ(issue.press("新增").text("出借單號"), "D00003");
}

TEST_P(RentalScreens, InstalmentsAndTheDepositStartFromTheContract)
{
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C1").addLine({{"品項代號", "A"}, {"計價數量", "8"}});
    contract.key(Qt::Key_F, Qt::AltModifier);
    // The total of 1,008 is split evenly over two instalments of 504.
    station.window("coscpay").type("期別", "2").press("期別計算").press("確定");
    saveAndStop(contract);
    EXPECT_EQ(listed(documents.contract("R00001").instalments.rows, {rentitemd::pamount}), "504 | 504");

    contract.press("收押金");
    station.window("newguart2").type("現金", "300").press("存檔");
    station.expectMessage("處理成功").ok();
    EXPECT_EQ(contract.text("押金金額"), "300.00");
    // The deposit just taken is recorded on the contract, so a second one is refused.
    contract.press("收押金");
    station.expectMessage("此租賃單已收過押金，請確認。").ok();
}

TEST_P(RentalScreens, TheDepositButtonGoesByTheContractAsItIsStoredNow)
{
    documents.addContract("R1", {{"A", 1}}, {{rent::grtno, "G1"}});
    documents.addContract("R2", {{"A", 1}});
    Window contract = contracts(station);
    // Changes the contract behind the open screen, which was loaded while a deposit number was
    // set. The button must read it again: it lets the deposit through and files it under
    // department 02.
    db.update(rent::tradeno == "R1", {{rent::grtno, ""}, {rent::deptno, "02"}});
    contract.press("收押金");
    station.window("newguart2").press("存檔");
    station.expectMessage("處理成功").ok();
    EXPECT_EQ(db.lookup(guart::deptno, guart::tradeno == "R1"), "02");

    contract.press("下筆");
    // R2 is on the screen but no longer stored, and the button has to say so instead of opening
    // the deposit window.
    documents.deleteContract("R2");
    contract.press("收押金");
    station.expectMessage("已被其他使用者刪除").ok();
}

TEST_P(RentalScreens, TheSerialScreenOpensBesideTheContractWhichGoesOn)
{
    documents.addContract("R1", {{"A", 1}});
    Window contract = contracts(station);
    contract.press("序號");
    EXPECT_TRUE(station.window("pdsn").isOpen());
    // No modal window may be active, or the contract could not be worked on while the serial
    // screen is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(contract.text("租賃單號"), "R1");
}

TEST_P(RentalScreens, ButtonsThatWriteAnotherScreensDocumentNeedItsRightToAdd)
{
    documents.addContract("R1", {{"A", 5}});
    // Two of these grants hold a zero, and that is enough to stop both buttons, although the
    // contract screen itself can be opened.
    station.grant({4, 1}, "1111111111");
    station.grant({5, 1}, "1011111111");
    station.grant({4, 2}, "0111111111");
    Window contract = contracts(station);
    for (const char* button : {"收押金", "轉出庫"}) {
        contract.press(button);
        station.expectMessage("使用權限不足,不可使用此功能").ok();
    }
    // The sum is zero only if neither a deposit nor an issue was written, so the refusal came
    // before any posting.
    EXPECT_EQ(db.count(from(guart::table)) + db.count(from(rtoutp::table)), 0);
    EXPECT_EQ(figures(), "0 0 / 0 0");

    station.grant({5, 1}, "1111111111");
    station.grant({4, 2}, "1111111111");
    contract.press("轉出庫");
    station.expectMessage("轉入出借單成功").ok();
    EXPECT_EQ(db.count(from(rtoutp::table)), 1);
}

TEST_P(RentalScreens, JumpingToTheCustomersNameKeepsATypedAddress)
{
    Window issue = issues(station);
    // The address is typed over the customer's own. Going back to the name and leaving it with
    // Enter must not fetch the customer's address again.
    issue.press("新增").type("客戶代號", "C1").type("送貨地址", "工地").key(Qt::Key_F7);
    EXPECT_EQ(issue.focused(), "客戶名稱");
    issue.keys("x\n");
    EXPECT_EQ(issue.focused(), "送貨地址");
    EXPECT_EQ(issue.text("送貨地址"), "工地");
}

TEST_P(RentalScreens, ACustomersOpenLinesAreTickedAndBroughtIn)
{
    documents.addContract("R1", {{"A", 5}, {"B", 3}});
    documents.addContract("R2", {{"A", 2}});
    Window issue = issues(station);
    // The refusals come in order: first no record open for input, then no customer, then a
    // customer without open lines.
    issue.press("帶入未出");
    station.expectMessage("此功能僅能在新增跟修改狀態下使用。").ok();
    issue.press("新增").press("帶入未出");
    station.expectMessage("請輸入客戶代號。").ok();
    issue.keys("C12").press("帶入未出");
    station.expectMessage("此客戶無未出庫品項，請重新選擇客戶。").ok();
    issue.type("客戶代號", "C1").press("帶入未出");
    // The open lines are A 5 and B 3 of R1 and A 2 of R2. Ticking the first and the third brings
    // in 5 and 2.
    station.window("lookunout").clickCell(0, "選擇").clickCell(2, "選擇").press("確定");
    issue.press("帶入未出");
    // Answering No keeps the lines that were brought in before.
    station.expectMessage("此明細已有資料，是否重代？").answer(Answer::No);
    EXPECT_THAT(issue.column("本次數量"), ElementsAre("5", "2"));
    saveAndStop(issue);

    Window back = returns();
    back.press("新增").type("客戶代號", "C1").press("帶入未還");
    // Worked by keyboard alone: space ticks a line, and Ctrl with Enter confirms.
    station.window("lookunin").keys(" ").key(Qt::Key_Down).keys(" ").key(Qt::Key_Return, Qt::ControlModifier);
    // The store is typed on the first line only, yet all 7 pieces arrive in S2, so the second line
    // takes it over.
    back.typeCell(0, "入庫庫別", "S2").clickCell(1, "入庫庫別");
    saveAndStop(back);
    EXPECT_EQ(figures(), "5 5 / -7 7");

    back.press("新增").type("出借單號", "D00001").pressBeside("出借單號");
    station.expectMessage("此出借單無未還品項，請重新選擇出借單。").ok();
    // A refused number is cleared from the screen; for the contract below, the customer typed
    // before it is cleared as well.
    EXPECT_EQ(back.text("出借單號"), "");
    bringInContract(station, issue.press("新增").type("客戶代號", "C1"), "R2");
    station.expectMessage("此租賃單無未出庫品項，請重新選擇租賃單。").ok();
    EXPECT_EQ(issue.text("客戶代號"), "");
}

TEST_P(RentalScreens, ContractsAreFoundByNumberDateAndCustomer)
{
    documents.addContract("R1", {}, {{rent::datadate, QDate(2023, 1, 2)}});
    documents.addContract("R2", {}, {{rent::ctmno, "C12"}});
    documents.addContract("R3", {});
    Window contract = contracts(station);

    contract.press("查詢");
    // C1 also finds the contracts of C12, whose code begins with it.
    station.window("rentsfmt").type("客戶代號", "C1").press("確定");
    // R1 belongs to the same customer as R3 but is dated 2023, and the dates preset in the query
    // leave it out.
    EXPECT_THAT(station.window("lookrent").column("客戶名稱"), ElementsAre("永豐工程", "大同營造"));
    station.window("lookrent").pick("R3");
    EXPECT_EQ(contract.text("租賃單號"), "R3");

    contract.press("查詢");
    Window query = station.window("rentsfmt").type("租賃單號", "R9");
    station.expectMessage("此資料不在檔內").ok();
    // The number in the field is where the search list begins, so R1 does not appear in it.
    query.fill("租賃單號", "R2").key(Qt::Key_F2);
    EXPECT_THAT(station.window("seekrent").column("租賃單號"), ElementsAre("R2", "R3"));
    station.window("seekrent").pick("R2");
    // Leaving the field fetches the customer of the contract found and locks the customer field,
    // since the number already decides it.
    query.key(Qt::Key_Tab);
    EXPECT_EQ(query.text("客戶名稱"), "永豐工程");
    EXPECT_FALSE(query.isEnabled("客戶代號"));
    query.press("確定");
    EXPECT_EQ(contract.text("租賃單號"), "R2");

    db.save(Row(tkind::table, {{tkind::tkindno, "K1"}, {tkind::tkindname, "工程"}}));
    contract.press("修改").pressBeside("單據類別");
    station.window("looktkind").pick("工程");
    EXPECT_EQ(contract.text("單據類別"), "K1");
}

/// On a display 1024 wide the lines scroll sideways, and the cell being typed in stands whole in sight, however it was
/// reached and however the program's window changes under it.
TEST_P(RentalScreens, TheCellBeingTypedInStandsWholeInTheLinesOfANarrowWindow)
{
    station.resizeProgram(1024, 740);
    Window contract = contracts(station);
    contract.press("新增").type("客戶代號", "C1").addLine({{"品項代號", "A"}, {"計價數量", "8"}});
    // Climbs from the focused editor to the table around it and compares both in viewport
    // coordinates, as the editor's own position says nothing about scrolling. A failed ASSERT
    // leaves only this lambda, not the test.
    const auto expectInSight = [&](const std::string& where) {
        const QWidget* editor = contract.screen().focusWidget();
        const QAbstractItemView* lines = nullptr;
        for (const QWidget* up = editor; up && !lines; up = up->parentWidget())
            lines = qobject_cast<const QAbstractItemView*>(up);
        ASSERT_TRUE(lines) << where;
        const QRect cell(editor->mapTo(lines->viewport(), QPoint()), editor->size());
        EXPECT_TRUE(lines->viewport()->rect().contains(cell))
            << where << ": " << cell.left() << " to " << cell.right() << " of " << lines->viewport()->width();
    };
    // At most 20 steps, so a field that cannot be reached fails the check below instead of looping
    // without end.
    for (int step = 0; step < 20 && contract.focused() != "備註"; ++step)
        contract.key(Qt::Key_Return);
    ASSERT_EQ(contract.focused().toStdString(), "備註");
    expectInSight("reached by Enter");
    // Widening first makes the second call a real narrowing while the cell is still being edited,
    // which could push it out of sight.
    station.resizeProgram(1366, 740);
    station.resizeProgram(1024, 740);
    contract.shot("rentitem_rem_1024");
    expectInSight("after the program's window narrowed");
    contract.key(Qt::Key_F4);
}

} // namespace
} // namespace kevra
