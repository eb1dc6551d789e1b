/*
 * Drives the cheque windows by keys, buttons and captions, then checks what the screens show, what
 * the lists print and what the tables hold. The cases start from the records that the fixture
 * saves, add their own cheques through db or through a screen, and open the window under test by
 * its caption. A message or a second window that a step brings up is answered at that point,
 * before the case returns to its screen. Several cases store records out of order, so that the
 * order a screen uses can be told from the order of storing. Dates left untyped come out as 5
 * March 2024.
 */
#include "driver/station.h"
#include "schema/tables.h"
#include "shell/positions.h"
#include "support/listed.h"

namespace kevra {

using testing::ElementsAre;

// Holds one customer, one supplier, one account and three banks for the cases to refer to. Another
// row here can break expectations further down, because some cases name the first code of a table
// or the first two accounts in their order.
class ChequeScreens : public StationTest {
protected:
    ChequeScreens()
    {
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同工程"}}));
        db.save(Row(sup::table, {{sup::supno, "S1"}, {sup::supname, "台陽機械"}}));
        db.save(Row(
            account::table,
            {{account::accno, "A1"}, {account::accname, "第一商業銀行內湖分行"}, {account::bkaccno, "162-10-012345"}}));
        // 商業 is part of all three names and 台新 of one alone. The bank query depends on this:
        // several matches open a pick list, while a single match is taken at once.
        for (const auto& [code, name] :
             {std::pair{"007", "第一商業銀行"}, {"008", "華南商業銀行"}, {"812", "台新國際商業銀行"}})
            db.save(Row(tbank::table, {{tbank::bankno, code}, {tbank::bankname, name}}));
    }

    // Each row belongs to C1 and is worth 1000, so a printed total of 3,000 means three cheques. A
    // number may be stored twice this way, which the batch cases use to have two rows called K1.
    Row received(const QString& number, int state, QDate due = {2024, 3, 1}, QDate taken = {2024, 2, 1})
    {
        return db.save(Row(checkin::table, {{checkin::checkno, number},
                                            {checkin::outchk, state},
                                            {checkin::cashdate, due},
                                            {checkin::datadate, taken},
                                            {checkin::ctmno, "C1"},
                                            {checkin::amount, 1000}}));
    }
    Window open(const QString& bar) { return station.open("選購精靈", bar); }
    // Fits a save that goes through, since it expects 存檔完畢 and answers it. A case whose save must
    // be refused presses F3 itself and expects the message of the refusal.
    void saveNew(Window& screen)
    {
        screen.key(Qt::Key_F3);
        station.expectMessage("存檔完畢").answer(Answer::No);
    }
};
// The cases are TEST_P, which GoogleTest runs only for a suite that has been instantiated, so the
// fixture needs this line.
ON_BOTH_ENGINES(ChequeScreens);

TEST_P(ChequeScreens, AnAccountTakesItsCurrencysRateAndItsCodeIsTestedAgainInsideTheSave)
{
    db.save(Row(currency::table, {{currency::curtype, "USD"}, {currency::exrate, 30.5_d}}));
    Window accounts = open("銀行帳戶資料建立");
    accounts.press("新增").type("帳戶代號", "A2").type("銀行全稱", "玉山商業銀行").choose("幣別", "USD");
    EXPECT_EQ(accounts.text("匯率=NT$"), "30.5000");
    // Choosing the currency wrote its rate, 30.5. Choosing USD again changes nothing, so the typed
    // 29 must stay and not go back to 30.5.
    accounts.fill("匯率=NT$", "29").choose("幣別", "USD");
    EXPECT_EQ(accounts.text("匯率=NT$"), "29.0000");

    // Another workstation stores the same code after it was tested at the field.
    db.save(Row(account::table, {{account::accno, "A2"}}));
    // The save has to look for the code once more, because A2 was still free when the field tested
    // it. A refusal leaves the entry on the screen and adds no second row.
    accounts.shot("account").key(Qt::Key_F3);
    station.expectMessage("此編號已存在檔內").ok();
    EXPECT_EQ(accounts.text("銀行全稱"), "玉山商業銀行");
    EXPECT_EQ(db.count(from(account::table).where(account::accno == "A2")), 1);
}

TEST_P(ChequeScreens, AReceivedChequeStartsUnclearedAndABankQueryThatChoosesNoneEmptiesItsBank)
{
    Window cheques = open("應收票據處理系統");
    cheques.press("新增");
    EXPECT_EQ(cheques.text("沖帳單號"), "0000");
    cheques.type("支票號碼", "AB100")
        .type("收票日期", "20240301")
        .type("兌現日期", "20240301")
        .type("票面金額", "12345.6")
        .type("客戶代號", "C1")
        .type("預計兌現天數", "10");
    // 1 March and 10 expected days give 11 March. The date is worked out as soon as the days are
    // entered, before any save.
    EXPECT_EQ(cheques.text("預估兌現日期"), "2024.03.11");
    EXPECT_EQ(cheques.text("客戶名稱"), "大同工程");

    // What the query window is given, and whether the pick list opens and is cancelled.
    const struct {
        QString name;
        bool picks;
        bool cancelled;
        QString expected;
    } queries[] = {
        {"商業", true, false, ""},
        {"郵局", false, false, ""},
        {"", false, false, ""},
        {"", false, true, ""},
        {"台新", false, false, "台新國際商業銀行"},
    };
    // The 台新 row has to come last: the bank that it leaves in the field is the one that the save
    // further down stores.
    for (const auto& query : queries) {
        // A bank outside the table is typed first, so that a field emptied by the query differs
        // from one that was never filled. Without it the four rows that expect an empty bank would
        // pass even if the query did nothing.
        cheques.type("付款銀行", "自填的銀行").pressBeside("付款銀行");
        Window window = station.window("tbanksfmt");
        if (query.cancelled) {
            window.shot("tbanksfmt").press("取消");
        } else {
            window.type("銀行名稱", query.name).press("確定");
            // The pick list opens for 商業 alone. No match, an empty name and a single match all
            // return straight to the cheque.
            if (query.picks)
                station.window("looktbank").shot("looktbank").press("取消");
        }
        EXPECT_EQ(cheques.text("付款銀行"), query.expected) << query.name.toStdString();
        EXPECT_EQ(cheques.focused(), "付款銀行");
    }

    // The customer query behaves differently from the bank query: cancelling it keeps the code
    // that was there.
    cheques.pressBeside("客戶代號");
    station.window("ctmsfmt").press("取消");
    EXPECT_EQ(cheques.text("客戶代號"), "C1");
    saveNew(cheques.shot("checkin"));
    // The state 1 and the write-off number 0000 were not typed. They come from the new entry
    // itself, and the expected date is stored as it was worked out.
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::cashino, checkin::outchk, checkin::amount, checkin::paybank,
                          checkin::pcashdate}),
              "AB100 0000 1 12345.6 台新國際商業銀行 2024-03-11");
}

TEST_P(ChequeScreens, AChequeNumberThatAReceiptStoredIsRefusedEvenWhenItArrivesDuringTheEntry)
{
    Window cheques = open("應收票據處理系統");
    cheques.press("新增").type("支票號碼", "K1").type("收票日期", "20240301");
    // The row arrives after the number was typed and before F3, so a test made at the field alone
    // would miss it.
    received("K1", 0);
    cheques.key(Qt::Key_F3);
    station.expectMessage("此編號已存在檔內").ok();
    EXPECT_EQ(cheques.text("支票號碼"), "K1");
    // Still one row: the refused save stored nothing beside the cheque that got there first.
    EXPECT_EQ(db.count(from(checkin::table)), 1);

    // An issued cheque may carry the number of a received one.
    Window issued = open("應付票據處理系統");
    issued.press("新增").type("開票日期", "20240301").type("票據號碼", "K1");
    saveNew(issued);
    EXPECT_EQ(db.count(from(checkout::table)), 1);
}

TEST_P(ChequeScreens, TheClosingDateRefusesEditDeleteAndSaveOnOrBeforeIt)
{
    station.settings().set(pos::dateForm, "2");
    // The setting counts years from 1912 as year 1, so 0098 is 98 + 1911 = 2009, the year that the
    // messages show.
    station.settings().set(pos::closingDate, "0098/12/31");
    // The due date lies after the closing date and the receipt on it. Edit and delete are refused
    // all the same, so it is the date of receipt that counts.
    received("K1", 1, {2010, 1, 31}, {2009, 12, 31});
    Window cheques = open("應收票據處理系統");
    cheques.press("修改");
    station.expectMessage("日期小於關帳日(2009/12/31)無法修改").ok();
    cheques.press("刪除");
    station.expectMessage("日期小於關帳日(2009/12/31)無法刪除").ok();

    // The closing date itself is closed too: a cheque received on 2009/12/31 is refused, and one
    // received the day after is stored.
    cheques.press("新增").type("支票號碼", "K2").type("收票日期", "2009/12/31").key(Qt::Key_F3);
    station.expectMessage("日期小於關帳日(2009/12/31)無法存檔").ok();
    EXPECT_EQ(cheques.text("支票號碼"), "K2");
    // The refusal kept the entry, so correcting the date is enough to save K2.
    cheques.type("收票日期", "2010/01/01");
    saveNew(cheques);
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::datadate}), "K1 2009-12-31 | K2 2010-01-01");
}

TEST_P(ChequeScreens, AnEditKeepsTheDigitsOfAnAmountThatWasNotTouched)
{
    received("K1", 0);
    // The screen shows two decimals and the table holds four. A save that wrote back the text of
    // the field would turn 100.1234 into 100.12, although the edit touched the bank account alone.
    db.update(checkin::checkno == "K1", {{checkin::amount, 100.1234_d}});
    Window cheques = open("應收票據處理系統");
    EXPECT_EQ(cheques.text("票面金額"), "100.12");
    cheques.press("修改").type("銀行帳號", "123-456").key(Qt::Key_F3);
    station.expectMessage("存檔完畢").answer(Answer::No);
    // A state that no option shows stays as it was, too.
    EXPECT_EQ(stored(db, {checkin::amount, checkin::outchk, checkin::bkaccno}), "100.1234 0 123-456");
}

// Both cheque screens begin a new cheque at its number.
TEST_P(ChequeScreens, NewStartsAtTheChequeNumberAndWhatIsTypedThereIsStoredAsIt)
{
    for (const auto& [bar, number, date] : {std::tuple{"應收票據處理系統", "支票號碼", "收票日期"},
                                            std::tuple{"應付票據處理系統", "票據號碼", "開票日期"}}) {
        // Names the screen in a failure, since both pass through the same expectations.
        SCOPED_TRACE(bar);
        Window cheques = open(bar);
        cheques.press("新增");
        EXPECT_EQ(cheques.focused(), number);
        // The keys go to whatever has the focus, without naming a field. They reach the number
        // only if 新增 put the focus there, and Tab then leaves the field.
        cheques.keys("N1").key(Qt::Key_Tab);
        EXPECT_EQ(cheques.text(number), "N1");
        cheques.type(date, "20240301");
        saveNew(cheques);
        cheques.press("離開");
    }
    EXPECT_EQ(db.count(from(checkin::table).where(checkin::checkno == "N1")), 1);
    EXPECT_EQ(db.count(from(checkout::table).where(checkout::checkno == "N1")), 1);
}

TEST_P(ChequeScreens, EnterGoesDownAReceivedChequeInTheOrderOfItsScreen)
{
    Window cheques = open("應收票據處理系統");
    cheques.press("新增").keys("N1");
    // The field that has the focus at the start is noted first, so 13 presses of Return give 14
    // names.
    QStringList visited{cheques.focused()};
    for (int field = 0; field < 13; ++field)
        visited << cheques.key(Qt::Key_Return).focused();
    EXPECT_EQ(visited.join(' ').toStdString(),
              "支票號碼 收票日期 兌現日期 票面金額 客戶代號 託收銀行 託收日期 票據狀況 "
              "付款銀行 銀行帳號 沖帳單號 外地 預計兌現天數 備註");
    // Passing through dates the cheque and its due date, but does not send it for collection.
    saveNew(cheques.shot("checkin-new"));
    // The expected text ends in a blank because the fourth column, the collection date, is empty.
    // A date filled in by passing through its field would show up there.
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::datadate, checkin::cashdate, checkin::wdatadate}),
              "N1 2024-03-05 2024-03-05 ");
}

TEST_P(ChequeScreens, EnterGoesDownAnIssuedChequeInTheOrderOfItsScreen)
{
    Window cheques = open("應付票據處理系統");
    cheques.press("新增").keys("N1");
    QStringList visited{cheques.focused()};
    // 12 presses after the starting field give the 13 names of this screen, one fewer than a
    // received cheque has.
    for (int field = 0; field < 12; ++field)
        visited << cheques.key(Qt::Key_Return).focused();
    EXPECT_EQ(visited.join(' ').toStdString(),
              "票據號碼 開票日期 兌現日期 票面金額 廠商代號 支票抬頭 付款銀行 轉帳日期 票據狀況 "
              "沖帳單號 外地 預計兌現天數 備註");
    // Passing through dates the cheque and its due date, but not its transfer.
    saveNew(cheques.shot("checkout-new"));
    // As with a received cheque, the blank at the end stands for an empty fourth column, here the
    // transfer date.
    EXPECT_EQ(stored(db, {checkout::checkno, checkout::datadate, checkout::cashdate, checkout::indate}),
              "N1 2024-03-05 2024-03-05 ");
}

TEST_P(ChequeScreens, TheSupplierWritesThePayeeAndACancelledQueryEmptiesTheCodeAndThenThePayee)
{
    Window cheques = open("應付票據處理系統");
    cheques.press("新增");
    EXPECT_EQ(cheques.text("沖帳單號"), "0000");
    cheques.type("開票日期", "20240301").type("票據號碼", "P1").type("廠商代號", "S1");
    EXPECT_EQ(cheques.text("支票抬頭"), "台陽機械");
    // A payee of its own is written over the supplier's name, so that the steps below show when
    // the name is written again and when it is emptied.
    cheques.fill("支票抬頭", "台陽機械股份有限公司");
    cheques.pressBeside("廠商代號");
    station.window("supssfmt").press("取消");
    // Cancelling empties the code at once, but the payee waits until the field is left. The focus
    // is still on the code, and the Return below is what empties the payee.
    EXPECT_EQ(cheques.text("廠商代號"), "");
    EXPECT_EQ(cheques.text("支票抬頭"), "台陽機械股份有限公司");
    EXPECT_EQ(cheques.shot("supssfmt_cancelled").focused(), "廠商代號");
    cheques.key(Qt::Key_Return);
    EXPECT_EQ(cheques.text("支票抬頭"), "");

    // Confirming the query writes the supplier's name into the payee at once, with no need to
    // leave the field first.
    cheques.pressBeside("廠商代號");
    station.window("supssfmt").fill("廠商代號", "S1").press("確定");
    EXPECT_EQ(cheques.text("廠商代號"), "S1");
    EXPECT_EQ(cheques.text("支票抬頭"), "台陽機械");
    EXPECT_EQ(cheques.focused(), "廠商代號");
    // The payee is changed once more so that the save can be seen to store what the field holds
    // and not the supplier's name.
    cheques.fill("支票抬頭", "台陽機械股份有限公司");
    cheques.choose("付款銀行", "A1");
    EXPECT_EQ(cheques.text("帳號簡稱"), "第一商業銀行內湖分行");
    saveNew(cheques.shot("checkout"));
    EXPECT_EQ(stored(db, {checkout::checkno, checkout::supno, checkout::chksname, checkout::accno, checkout::outchk}),
              "P1 S1 台陽機械股份有限公司 A1 1");
}

TEST_P(ChequeScreens, ACancelledBrowseListShowsTheFirstRecordOfTheOrder)
{
    // With A1 from the fixture the accounts are stored as A1, A2, A0, so showing A0 first cannot
    // come from the order of storing.
    db.save(Row(account::table, {{account::accno, "A2"}}));
    db.save(Row(account::table, {{account::accno, "A0"}}));
    // The namesake of a checkin column is its counterpart in the other table, which lets one loop
    // fill both.
    for (const Table* table : {&checkin::table, &checkout::table}) {
        // Written off in an order of their own, which the screen opens in: K3, K1, K2.
        for (const auto& [number, writeOff] : {std::pair("K2", "R3"), {"K3", "R1"}, {"K1", "R2"}})
            db.save(Row(*table, {{table->namesake(checkin::checkno), QString(number)},
                                 {table->namesake(checkin::cashino), QString(writeOff)}}));
    }
    const struct {
        QString bar, browse, caption, query;
        std::vector<QString> shown;
    } screens[] = {
        {"銀行帳戶資料建立", "lookaccountbrs", "帳戶代號", {}, {"A0", "A1"}},
        {"應收票據處理系統", "lookchkinbrs", "支票號碼", "chkinsfmt", {"K3", "K1"}},
        {"應付票據處理系統", "lookchkoutbrs", "票據號碼", "chkoutsfmt", {"K3", "K1"}},
    };
    for (const auto& screen : screens) {
        Window window = open(screen.bar);
        const auto browseAndCancel = [&] {
            window.press("瀏灠");
            station.window(screen.browse).press("取消");
            return window.shot(screen.browse + "_cancelled").text(screen.caption);
        };
        EXPECT_EQ(window.text(screen.caption), screen.shown[0]);
        // Moves off the first record, because a cancelled list that left the screen alone would
        // otherwise look the same as one that returned to the first.
        EXPECT_EQ(window.press("下筆").text(screen.caption), screen.shown[1]);
        EXPECT_EQ(browseAndCancel(), screen.shown[0]) << screen.bar.toStdString();
        if (!screen.query.isEmpty()) {
            // After a search the order is the cheque number's.
            window.press("查詢");
            station.window(screen.query).type(screen.caption, "K2").press("確定");
            // K1 is the first by number, where the same steps gave K3 in the order of write-off
            // before the search.
            EXPECT_EQ(browseAndCancel(), "K1") << screen.bar.toStdString();
        }
        window.press("離開");
    }
}

TEST_P(ChequeScreens, TheBrowseListNamesOnlyTheThreeStates)
{
    // State 0 is included although it has no name, to show that the list leaves its cell empty.
    for (int state = 0; state <= 3; ++state)
        received(QString("K%1").arg(state), state);
    Window cheques = open("應收票據處理系統");
    cheques.press("瀏灠");
    Window list = station.window("lookchkinbrs");
    // Row n is cheque Kn: 1 reads 未兌, 2 reads 兌現 and 3 reads 退票.
    EXPECT_THAT(list.column("票據狀況"), ElementsAre("", "未兌", "兌現", "退票"));
    list.shot("lookchkinbrs").pick("K2");
    EXPECT_EQ(cheques.text("支票號碼"), "K2");
}

TEST_P(ChequeScreens, ThePeriodListPrintsTheChequesOfItsChoices)
{
    received("K1", 1, {2024, 3, 1});
    received("K2", 2, {2024, 3, 2});
    received("K3", 3, {2024, 3, 3});
    db.save(Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永信"}}));
    Window list = open("期間應收票據查詢");
    list.rightClick("客戶代號從");
    station.window("ctmsfmt").press("取消");
    EXPECT_EQ(list.text("客戶代號從"), "C1");

    // Printed before any state is chosen: the list starts with cleared cheques, so K2 with state 2
    // is there and K1 and K3 are not.
    const QString cleared = list.printed();
    EXPECT_TRUE(cleared.contains("K2") && !cleared.contains("K1") && !cleared.contains("K3")) << cleared.toStdString();
    list.choose("票據狀況", "全部");
    const QString all = list.shot("pckin").printed();
    EXPECT_TRUE(all.contains("K1") && all.contains("退票") && all.contains("3,000")) << all.toStdString();
    // The state reads as the criteria name it, and the total says what of it each state holds.
    const QStringList lines = all.split(u'\n');
    // Finds the line of a cheque by its whole number and cuts it into cells at the tabs. If no
    // line has it, value(0) gives an empty text, so the expectation fails instead of reading past
    // the list.
    const auto lineOf = [&](const QString& number) {
        return lines.filter(QRegularExpression("\\b" + number + "\\b")).value(0).split(u'\t');
    };
    // The cell must equal 已兌 as a whole. The browse list words the same state as 兌現.
    EXPECT_TRUE(lineOf("K2").contains("已兌")) << lineOf("K2").join(" | ").toStdString();
    EXPECT_TRUE(lineOf("K3").contains("退票"));
    for (const char* share : {"其中未兌 1 張\t1,000", "已兌 1 張\t1,000", "退票 1 張\t1,000"})
        EXPECT_TRUE(all.contains(share)) << share;
    list.press("結束離開");

    // State 3 has another name on this side: 作廢 for an issued cheque, 退票 for a received one. The
    // two cheques of 500 make the total 1,000.
    for (const auto& [number, state] : {std::pair{"P1", 1}, {"P2", 3}})
        db.save(Row(checkout::table, {{checkout::checkno, number},
                                      {checkout::outchk, state},
                                      {checkout::cashdate, QDate(2024, 3, 1)},
                                      {checkout::supno, "S1"},
                                      {checkout::amount, 500}}));
    Window issued = open("期間應付票據查詢");
    issued.choose("票據狀況", "全部");
    const QString written = issued.printed();
    EXPECT_TRUE(written.contains("作廢 1 張\t500") && written.contains("1,000")) << written.toStdString();
}

TEST_P(ChequeScreens, TheIssuedListTakesAnAccountPickedInTheSearchWindowAloneAndATypedOneAsABeginning)
{
    // A10 begins with A1, so its cheque P2 tells the two readings apart: a beginning takes both
    // accounts, a picked account takes A1 alone.
    db.save(Row(account::table, {{account::accno, "A10"}, {account::accname, "第一商業銀行南港分行"}}));
    // State 2 gets both cheques into the list without a choice of state.
    for (const auto& [number, bank] : {std::pair{"P1", "A1"}, {"P2", "A10"}})
        db.save(Row(checkout::table, {{checkout::checkno, number},
                                      {checkout::outchk, 2},
                                      {checkout::cashdate, QDate(2024, 3, 1)},
                                      {checkout::supno, "S1"},
                                      {checkout::accno, bank},
                                      {checkout::amount, 500}}));
    Window issued = open("期間應付票據查詢");
    // Empties the field before the search, so that what the previous entry left in it does not
    // carry over into the pick.
    const auto pickA1 = [&] {
        issued.fill("付款銀行", "").key(Qt::Key_F2);
        station.window("seekaccount").pick("A1");
    };
    // One window serves all the entries in turn, so each also shows that a mark left by the entry
    // before it does not linger.
    const struct {
        const char* entry;
        std::function<void()> enter;
        bool listsA10;
    } entries[] = {
        {"typed", [&] { issued.fill("付款銀行", "A1"); }, true},
        {"picked", pickA1, false},
        {"picked, then the search window cancelled",
         [&] {
             pickA1();
             issued.key(Qt::Key_F2);
             station.window("seekaccount").key(Qt::Key_Escape);
         },
         false},
        {"picked, then typed over",
         [&] {
             pickA1();
             issued.fill("付款銀行", "A1");
         },
         true},
        {"typed, then picked as it stands",
         [&] {
             issued.fill("付款銀行", "A1").key(Qt::Key_F2);
             station.window("seekaccount").pick("A1");
         },
         false},
        // A paste of the same code is an edit that leaves the value as it was.
        {"picked, then the same code pasted over it",
         [&] {
             pickA1();
             QGuiApplication::clipboard()->setText("A1");
             issued.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_V, Qt::ControlModifier);
         },
         false},
        // Only the field that the search window answered is marked; S1 to S1 still takes both cheques.
        {"typed, then a supplier picked",
         [&] {
             issued.fill("付款銀行", "A1").click("廠商代號 從").key(Qt::Key_F2);
             station.window("seeksup").pick("S1");
         },
         true},
    };
    for (const auto& [entry, enter, listsA10] : entries) {
        enter();
        issued.key(Qt::Key_Tab);
        // The field reads A1 after each way of entering it. The difference shows in the print
        // alone, by whether P2 is listed.
        EXPECT_EQ(issued.text("付款銀行"), "A1") << entry;
        const QString printed = issued.printed();
        EXPECT_TRUE(printed.contains(QRegularExpression("\\bP1\\b"))) << entry;
        EXPECT_EQ(printed.contains(QRegularExpression("\\bP2\\b")), listsA10) << entry;
    }
}

TEST_P(ChequeScreens, TheQueryWindowSelectsByEitherDateAndListsByTheDueDate)
{
    db.save(Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永信"}}));
    // Due dates run K3, K2, K1 and dates of receipt run K1, K2, K3, so the two orders cannot be
    // confused.
    received("K1", 1, {2024, 4, 1}, {2024, 1, 10});
    received("K2", 1, {2024, 3, 1}, {2024, 1, 20});
    received("K3", 1, {2024, 2, 1}, {2024, 2, 20});
    db.update(checkin::checkno == "K3", {{checkin::ctmno, "C2"}});
    Window cheques = open("應收票據處理系統");

    cheques.press("查詢");
    Window query = station.window("chkinsfmt");
    // The period starts at the earliest date of the chosen kind: K3's due date of 1 February, then
    // K1's receipt on 10 January.
    EXPECT_EQ(query.text("查詢期間從"), "2024.02.01");
    query.choose("查詢方式", "開票日");
    EXPECT_EQ(query.text("查詢期間從"), "2024.01.10");
    query.type("查詢期間從", "20240115").shot("chkinsfmt").press("確定");
    // From 15 January by receipt, K1 drops out. The two left are listed by due date, so K3 of 1
    // February stands before K2 of 1 March although K2 was received first.
    EXPECT_THAT(station.window("lookchkin").column("支票號碼"), ElementsAre("K3", "K2"));
    station.window("lookchkin").pick("K2");
    EXPECT_EQ(cheques.text("支票號碼"), "K2");

    cheques.press("查詢");
    station.window("chkinsfmt").type("客戶代號", "C2").press("確定");
    // A search by customer opens its list even for one match.
    EXPECT_THAT(station.window("lookchkin").column("支票號碼"), ElementsAre("K3"));
    station.window("lookchkin").press("取消");
    EXPECT_EQ(cheques.text("支票號碼"), "K3");
}

TEST_P(ChequeScreens, ASearchTurnsToNumberOrderAndEndingOnNoChequeShowsTheLastByNumber)
{
    const struct {
        QString bar, query, pick;
        const Table& table;
        Column number, due, writeOff;
        QString caption;
    } screens[] = {{"應收票據處理系統", "chkinsfmt", "lookchkin", checkin::table, checkin::checkno, checkin::cashdate,
                    checkin::cashino, "支票號碼"},
                   {"應付票據處理系統", "chkoutsfmt", "lookchkout", checkout::table, checkout::checkno,
                    checkout::cashdate, checkout::cashino, "票據號碼"}};
    for (const auto& each : screens) {
        // Stored out of order, so that the last by number is neither the first nor the last stored; and written off
        // in an order of their own.
        for (const auto& [number, writeOff] : {std::pair("K2", "R3"), {"K3", "R1"}, {"K1", "R2"}})
            db.save(Row(
                each.table,
                {{each.number, QString(number)}, {each.due, QDate(2024, 3, 1)}, {each.writeOff, QString(writeOff)}}));
        Window cheques = open(each.bar);
        EXPECT_EQ(cheques.text(each.caption), "K3");
        EXPECT_EQ(cheques.press("下筆").text(each.caption), "K1");

        const auto search = [&](const QString& number) {
            cheques.press("查詢");
            station.window(each.query).type(each.caption, number).press("確定");
            return cheques.text(each.caption);
        };
        // No cheque has this number, and the screen goes to the last by number without a message.
        EXPECT_EQ(search("Z9"), "K3");
        EXPECT_EQ(search("K1"), "K1");
        EXPECT_EQ(cheques.press("下筆").text(each.caption), "K2");
        cheques.press("查詢");
        // Cancelling the query window leaves the cheque where it was. Cancelling the list that
        // follows a confirmed query moves to the last by number, as the next steps show.
        station.window(each.query).press("取消");
        EXPECT_EQ(cheques.text(each.caption), "K2");

        cheques.press("查詢");
        station.window(each.query).press("確定");
        station.window(each.pick).press("取消");
        EXPECT_EQ(cheques.text(each.caption), "K3") << each.bar.toStdString();
        cheques.press("離開");
    }
}

TEST_P(ChequeScreens, CollectionStampsExactlyTheTickedChequesAndItsPrintNeedsTheAdjustRight)
{
    // Two rows share the number K1 and one of them is ticked later. A save that found its rows by
    // number would stamp both.
    received("K1", 1);
    received("K1", 1);
    received("K2", 3);
    station.grant({9, 28}, "1111110111");
    Window batch = open("應收票據託收處理");
    // There is nothing to save until cheques have been brought in.
    EXPECT_FALSE(batch.isEnabled("存檔"));
    // The first fourteen characters of the account's name, however wide they are.
    db.save(Row(account::table, {{account::accno, "A2"}, {account::accname, "台灣中小企業銀行股份有限公司內湖分行"}}));
    batch.type("託收帳號", "A2");
    EXPECT_EQ(batch.text("銀行名稱"), "台灣中小企業銀行股份有限公司");
    // This name has ten characters, fewer than fourteen, so it is shown whole.
    batch.type("託收帳號", "A1");
    EXPECT_EQ(batch.text("銀行名稱"), "第一商業銀行內湖分行");
    batch.type("託收日期", "20240306").press("代入資料");
    EXPECT_THAT(batch.column("支票號碼"), ElementsAre("K1", "K1", "K2"));
    // Rows count from 0, so these are the second K1 and K2.
    batch.clickCell(1, "託收").clickCell(2, "託收").shot("ckcasha");

    batch.press("列印");
    EXPECT_FALSE(station.window("pckcasha").offers("程式調整"));
    // The ticked rows, though not yet saved.
    const QString printed = station.window("pckcasha").printed();
    // 2,000 is the two ticked cheques of 1000 each. The K1 left unticked would make it 3,000.
    EXPECT_TRUE(printed.contains("K2") && printed.contains("2,000") && printed.contains("第一商業銀行內湖分行"))
        << printed.toStdString();
    act([&] { station.window("pckcasha").screen().dismiss(); });

    batch.press("存檔");
    station.expectMessage("存檔完成,是否繼續").answer(Answer::No);
    // The first K1 has neither account nor date, hence the three blanks before its state.
    // Collection leaves the states as they were, 1 and 3.
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::accno, checkin::wdatadate, checkin::outchk}),
              "K1   1 | K1 A1 2024-03-06 1 | K2 A1 2024-03-06 3");
}

TEST_P(ChequeScreens, ClearingClearsExactlyTheTickedRows)
{
    received("K1", 1, {2024, 3, 5});
    received("K1", 1, {2024, 3, 5});
    received("K2", 1, {2024, 3, 6});
    received("K3", 3, {2024, 3, 1});
    Window batch = open("應收票據兌現處理");
    batch.press("代入資料");
    // No date is typed. K2 falls due a day after 5 March and K3 has state 3, so each is left out
    // for a reason of its own.
    EXPECT_THAT(batch.column("支票號瑪"), ElementsAre("K1", "K1"));
    batch.clickCell(0, "是否兌現").shot("ckcashin").press("存檔");
    // Yes goes on with an empty batch, and the save is disabled again until more cheques are
    // brought in.
    station.expectMessage("存檔完成,是否繼續").answer(Answer::Yes);
    EXPECT_EQ(batch.lineCount(), 0);
    EXPECT_FALSE(batch.isEnabled("存檔"));
    // One of the two K1 rows went from 1 to 2. The other stays at 1, although number and due date
    // are the same.
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::outchk}), "K1 1 | K1 2 | K2 1 | K3 3");

    // The cheques of this case fall due in March, so 1 February finds none, and a message says so.
    batch.type("兌現日期", "20240201").press("代入資料");
    station.expectMessage("無此期間資料").ok();
}

} // namespace kevra
