/*
 * Exercises the saving and deleting of rental contracts, issues and returns, together with the
 * pricing, numbering, availability and attachment rules around them. Documents go in through the
 * Documents helper, and their effect on contract lines and stock is read back from the database.
 * Issuing raises brqty on the contract line and lowers the store's stock; returning raises reqty
 * and puts the stock back. After each test on the fixture, TearDown checks the books as a whole,
 * so a test may end without an assertion of its own but must not leave rows behind that no posting
 * accounts for.
 */
#include "rental/documents.h"
#include "rental/rules/attachments.h"
#include "rental/rules/contract_totals.h"
#include "rental/rules/issue_entry.h"
#include "rental/rules/line_pricing.h"
#include "rental/rules/return_entry.h"
#include "shell/numbering.h"
#include "support/refusal.h"

#include <thread>

namespace kevra {
namespace {

using testing::HasSubstr;

class Posting : public EngineTest {
protected:
    Posting()
    {
        // The settings have to be filled before openData uses them. They are also saved, because
        // the stations test opens further Contexts that are given nothing but this folder.
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        addMasterData(db());
    }
    // Runs when the locals of the test body are gone, so threads held in a std::jthread have been
    // joined before the books are checked.
    void TearDown() override { EXPECT_TRUE(booksBalance(db(), contractTax(context.settings))); }

    Database& db() { return context.db(); }
    // Gives item, issued and returned quantity for each contract line: "A 5 2" is a line of A with
    // 5 issued and 2 of them back.
    QString progress(const QString& contract)
    {
        return listed(documents.contract(contract).lines.rows, {rentitem::goodno, rentitem::brqty, rentitem::reqty});
    }
    /// R1 with 5 of A and 3 of B, wholly issued; the answer is the issue's number.
    QString issuedContract()
    {
        documents.addContract("R1", {{"A", 5}, {"B", 3}});
        // The number is drawn by the numbering rules, so tests keep the returned value instead of
        // assuming one.
        return issueWholeContract(context, "R1")[rtoutp::tradeno];
    }
    void giveBack(const QString& number, const QString& issue, const Decimal& quantity)
    {
        documents.addReturn(number, {{{rtobitem::otradeno, issue},
                                      {rtobitem::opkno, 1},
                                      {rtobitem::goodno, "A"},
                                      {rtobitem::tradeqty, quantity}}});
    }

    // Must be declared before documents, which holds a reference to it: members are built in this
    // order and destroyed in reverse.
    Context context{scratch.folder()};
    Documents documents{context};
};
ON_BOTH_ENGINES(Posting);

TEST_P(Posting, AContractInNoCurrencyIsStoredInTheLocalOneAtRateOne)
{
    documents.addContract("R1", {{"A", 1}});
    // The setting is read at each save, so R1 keeps the NTD it was stored with and only later
    // contracts get RMB.
    context.settings.set(pos::localCurrency, "RMB");
    // A rate of 0 counts as not given and becomes 1.
    documents.addContract("R2", {{"A", 1}}, {{rent::exrate, 0}});
    documents.addContract("R3", {{"A", 1}}, {{rent::curtype, "USD"}, {rent::exrate, 31.5_d}});
    // A rate typed without a currency is the clerk's own.
    documents.addContract("R4", {{"A", 1}}, {{rent::exrate, 30}});
    EXPECT_EQ(stored(db(), {rent::tradeno, rent::curtype, rent::exrate}),
              "R1 NTD 1 | R2 RMB 1 | R3 USD 31.5 | R4 RMB 30");
}

TEST(ContractTotals, LinesRoundFirstAndTaxRoundsToWholeUnits)
{
    // Each line of 0.125 rounds to 0.13 and two make 0.26. Adding first would give 0.25.
    const Row eighth(rentitem::table, {{rentitem::rentqty, 1}, {rentitem::saleprice, 0.125_d}});
    EXPECT_EQ(contractAmount({eighth, eighth}, {.amount = 2}), 0.26_d);

    // The columns are amount, tax kind, typed tax, entry mode and expected tax. Kind 1 adds 5
    // percent: 1010 gives 50.5, so 51, and 1009 gives 50.45, so 50; a negative half rounds away
    // from zero, to -51. Computed overwrites the typed 7. Stands keeps it for kinds 1 and 3 alike,
    // but a typed 0 counts as nothing typed, so kind 1 is then computed after all.
    const std::tuple<int, int, int, TaxEntry, int> cases[] = {
        {1010, 1, 7, TaxEntry::Computed, 51},   {1009, 1, 0, TaxEntry::Computed, 50},
        {-1010, 1, 0, TaxEntry::Computed, -51}, {1010, 2, 7, TaxEntry::Computed, 0},
        {1010, 1, 7, TaxEntry::Stands, 7},      {1010, 1, 0, TaxEntry::Stands, 51},
        {1010, 3, 7, TaxEntry::Stands, 7},      {1010, 0, 0, TaxEntry::Stands, 0}};
    for (const auto& [amount, kind, typed, entry, tax] : cases) {
        Row contract(rent::table, {{rent::amount, amount}, {rent::taxmark, kind}, {rent::tax, typed}});
        recalculateTax(contract, entry);
        EXPECT_EQ(contract[rent::tamount], amount + tax) << amount << " of kind " << kind;
    }
}

// Each statement is a round trip to the server, so a long document must not send more of them than a short one.
TEST_P(Posting, ALongDocumentSendsNoMoreStatementsThanAShortOne)
{
    Rows items;
    // Padding to two digits gives I01 to I20, so the order as text is also the order by number.
    for (int index = 1; index <= 20; ++index)
        items.push_back(Row(goods::table, {{goods::goodno, QString("I%1").arg(index, 2, 10, QChar('0'))}}));
    db().insert(items);
    int statements = 0;
    // Counts the statements sent while work runs. The trace is taken off afterwards so that the
    // reads and checks between the measurements are not counted.
    const auto counted = [&](const std::function<void()>& work) {
        statements = 0;
        db().trace([&](const QString&, const QVariantList&) { ++statements; });
        work();
        db().trace({});
        return statements;
    };
    // Takes one contract through saving, issuing and returning and gives the statement count of
    // each step, so that the tuples of a short and a long document can be compared whole.
    const auto costs = [&](const QString& contract, int lines) {
        std::vector<std::pair<QString, int>> quantities;
        // Quantities run 1, 2, 3 and so on, so the last line of the long contract has 20 of I20
        // and a mix-up between lines would show.
        for (int index = 0; index < lines; ++index)
            quantities.emplace_back(items[index][goods::goodno], index + 1);
        const int saving = counted([&] { documents.addContract(contract, quantities); });
        QString issue;
        const int issuing = counted([&] { issue = issueWholeContract(context, contract)[rtoutp::tradeno]; });
        Entered giveBack{Row(rtoutpb::table, {{rtoutpb::tradeno, "B" + contract}, {rtoutpb::ctmno, "C1"}}),
                         Lines(rtobitem::table)};
        for (int index = 0; index < lines; ++index) {
            giveBack.lines.append()
                .set(rtobitem::otradeno, issue)
                .set(rtobitem::opkno, index + 1)
                .set(rtobitem::goodno, quantities[index].first)
                .set(rtobitem::stno, "S1")
                .set(rtobitem::tradeqty, 1);
        }
        const int returning = counted([&] { documents.save(giveBack); });
        return std::tuple(saving, issuing, returning);
    };

    costs("R0", 1); // sets up the numbering
    const auto shortOne = costs("R1", 2);
    const auto longOne = costs("R2", 20);
    // SQLite takes new rows one by one, since it has no server to go to.
    if (GetParam() == Engine::Postgres)
        EXPECT_EQ(longOne, shortOne);
    const Rows lines = documents.contract("R2").lines.rows;
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.back()[rentitem::brqty], 20);
    EXPECT_EQ(lines.back()[rentitem::reqty], 1);
    // Only the long contract has I20: 20 out and 1 back leave -19. I01 went out once and came back
    // once in each of the three contracts, which leaves 0.
    EXPECT_EQ(documents.inStore("I20", "S1"), -19);
    EXPECT_EQ(db().lookup(goods::quantity, goods::goodno == "I20"), -19);
    EXPECT_EQ(db().lookup(goods::quantity, goods::goodno == "I01"), 0);
}

// The front desk saves a contract and its issue at once: both or neither.
TEST_P(Posting, OneTransactionSavesAContractWithItsIssueOrNeither)
{
    const auto contractAndIssue = [&](const QString& number, const Decimal& quantity) {
        // The name has to be qualified, since Posting alone means the test fixture here. Both
        // saves share this one posting and so stand or fall together.
        post(context, [&](kevra::Posting& posting) {
            Contract contract{Row(rent::table, {{rent::tradeno, number}, {rent::ctmno, "C1"}, {rent::stno, "S1"}})};
            contract.items.append().set(rentitem::goodno, "A").set(rentitem::rentqty, 2).set(rentitem::tradeqty, 2);
            saveDocument(posting, contract);
            Issue issue{Row(rtoutp::table, {{rtoutp::tradeno, "O" + number}, {rtoutp::rtradeno, number}})};
            issue.lines.append()
                .set(rtopitem::goodno, "A")
                .set(rtopitem::rtradeno, number)
                .set(rtopitem::rpkno, 1)
                .set(rtopitem::stno, "S1")
                .set(rtopitem::tradeqty, quantity);
            saveDocument(posting, issue);
        });
    };
    contractAndIssue("R1", 2);
    EXPECT_EQ(progress("R1"), "A 2 0");
    EXPECT_EQ(documents.inStore("A", "S1"), -2);

    // The quantity goes into the issue only, so the refusal comes after the contract R2 has been
    // saved in the same posting. R2 must be gone again and the stock untouched.
    EXPECT_THROW(contractAndIssue("R2", 99'999'999), Refusal);
    EXPECT_FALSE(db().find(rent::tradeno, "R2"));
    EXPECT_EQ(documents.inStore("A", "S1"), -2);
}

TEST_P(Posting, AvailabilityCountsContractsOrderedInThePeriodOfTheRentalStart)
{
    // 10 March 2024 is a Sunday, the last day of a week that starts on Monday. R1 on the 4th is in
    // that week, R2 on the 11th is in the next week but the same month, and R3 shares only the
    // year.
    const QDate sunday(2024, 3, 10);
    documents.addContract("R1", {{"A", 1}}, {{rent::datadate, sunday.addDays(-6)}});
    documents.addContract("R2", {{"A", 2}}, {{rent::datadate, sunday.addDays(1)}});
    documents.addContract("R3", {{"A", 4}}, {{rent::datadate, QDate(2024, 12, 31)}});
    context.settings.set(pos::showsAvailability, "0");
    EXPECT_FALSE(availableQuantity(context, "A", sunday));
    // The first digit turns the display on and the second chooses week, month or year. From the 20
    // of item A this leaves 20 - 1 = 19, 20 - 3 = 17 and 20 - 7 = 13.
    for (const auto& [marks, left] : {std::pair{"10", 19}, {"11", 17}, {"12", 13}}) {
        context.settings.set(pos::showsAvailability, QString(marks).left(1));
        context.settings.set(pos::availabilityPeriod, QString(marks).mid(1));
        EXPECT_EQ(availableQuantity(context, "A", sunday), Decimal(left));
    }
    // The display is still on here, so it is the missing date that leaves the question without an
    // answer.
    EXPECT_FALSE(availableQuantity(context, "A", {}));
}

TEST_P(Posting, BlankAndRepeatedNumbersAreRefused)
{
    const QString issue = issuedContract();
    giveBack("B1", issue, 1);
    EXPECT_THAT(refusalOf([&] { documents.addContract("", {}); }).toStdString(), HasSubstr("不可為空白"));
    EXPECT_EQ(refusalOf([&] { documents.addIssue("", {}); }), "出借單號不可為空白，請確認。");
    EXPECT_EQ(refusalOf([&] { documents.addReturn("", {}); }), "歸還單號不可為空白，請確認。");
    EXPECT_EQ(refusalOf([&] { documents.addContract("R1", {}); }), "此編號已存在檔內");
    EXPECT_EQ(refusalOf([&] { documents.addIssue(issue, {}); }), "此編號已存在檔內");
    EXPECT_EQ(refusalOf([&] { documents.addReturn("B1", {}); }), "此編號已存在檔內");

    // Counters set back pass over the numbers in use.
    const Numbering kinds[] = {contractNumbering(context.settings), issueNumbering(context.settings),
                               returnNumbering(context.settings)};
    // Contract and return numbers are taken and used here so that each kind has one in the way
    // once the counters are blanked. The issue number was already used by issuedContract.
    documents.addContract(kinds[0].take(context), {});
    documents.addReturn(kinds[2].take(context), {});
    // The empty condition reaches every row of the counter table.
    db().update({}, {{reseqno::rentseqno, ""}, {reseqno::rtoseqno, ""}, {reseqno::reobseqno, ""}});
    for (const Numbering& kind : kinds)
        EXPECT_FALSE(db().exists(kind.key, kind.take(context))) << kind.key.label().toStdString();
    documents.addContract("R2", {{"A", 1}});
    // Compares the numbers as text: although the counter was blanked, the next issue sorts after
    // the first one.
    EXPECT_GT(issueWholeContract(context, "R2")[rtoutp::tradeno], issue);
}

TEST_P(Posting, AContractLineCountsOnlyTheDocumentsThatMatchIt)
{
    giveBack("B1", issuedContract(), 2);
    Entered entry = documents.contract("R1");
    entry.lines.rows.push_back(entry.lines.rows[0].asNew().set(rentitem::pkno, 0));
    entry.lines.rows[0].set(rentitem::goodno, "B");
    documents.save(entry);
    EXPECT_EQ(progress("R1"), "B 0 0 | B 3 0 | A 0 0");

    entry = documents.contract("R1");
    entry.lines.rows[0].set(rentitem::goodno, "A");
    // A line without an item is dropped by the save. The rest are renumbered in line_no, but pkno
    // stays 1 and 3, because issues refer to it.
    entry.lines.rows[1].set(rentitem::goodno, "");
    documents.save(entry);
    EXPECT_EQ(progress("R1"), "A 5 2 | A 0 0");
    EXPECT_EQ(listed(documents.contract("R1").lines.rows, {rentitem::line_no, rentitem::pkno}), "1 1 | 2 3");
}

TEST_P(Posting, TwoEditsOfOneContractKeepTheLinesOfBoth)
{
    documents.addContract("R1", {{"A", 1}}, {{rent::taxmark, 1}});
    Entered first = documents.contract("R1");
    Entered second = first;
    // Both edits claim pkno 2 for their new line, as two screens do that opened the contract at
    // the same time.
    for (Entered* entry : {&first, &second}) {
        entry->lines.rows.push_back(entry->lines.rows[0].asNew().set(rentitem::pkno, 2));
        entry->header.set(rent::imaxno, 2);
    }
    first.header.set(rent::ctmno, "C12");
    documents.save(first);
    // The second save must move its line to pkno 3 instead of replacing the first one's. It also
    // leaves C12 alone, since it never changed the customer it had read. Three lines of 100 plus 5
    // percent make 315.
    EXPECT_EQ(listed({documents.save(second)}, {rent::ctmno, rent::imaxno, rent::tamount}), "C12 3 315");

    documents.deleteContract("R1");
    EXPECT_THAT(refusalOf([&] { documents.save(second); }).toStdString(), HasSubstr("已被其他使用者刪除"));
}

TEST_P(Posting, APaidInstalmentCannotVanish)
{
    documents.addContract("R1", {{"A", 1}});
    Entered entry = documents.contract("R1");
    // The 9 typed as paid is not taken over: the stored instalment shows 0. Its customer is filled
    // in from the contract.
    entry.instalments.append().set(rentitemd::line_no, 1).set(rentitemd::paynum, "1").set(rentitemd::moneypay, 9);
    // Has no paynum, so the save drops it and one instalment remains.
    entry.instalments.append().set(rentitemd::line_no, 2);
    documents.save(entry);
    entry = documents.contract("R1");
    EXPECT_EQ(listed(entry.instalments.rows, {rentitemd::pkno, rentitemd::ctmno, rentitemd::moneypay}), "1 C1 0");

    const Row payment = db().save(Row(recashtrd::table, {{recashtrd::tradeno, "R1"}, {recashtrd::pkno, 1}}));
    // Blanking paynum would drop the instalment as above, but now a write-off refers to it and the
    // save is refused.
    entry.instalments.rows[0].set(rentitemd::paynum, "");
    EXPECT_THAT(refusalOf([&] { documents.save(entry); }).toStdString(), HasSubstr("已有收款沖帳"));
    EXPECT_EQ(documents.contract("R1").instalments.size(), 1);
    // The write-off was stored directly and not through a posting, so it is removed before
    // TearDown checks the books.
    db().remove(payment);
}

TEST_P(Posting, AWholeContractIsIssuedOnceWhateverWasIssuedBefore)
{
    documents.addContract("R0", {});
    EXPECT_EQ(refusalOf([&] { issueWholeContract(context, "R0"); }), "明細無資料");

    documents.addContract("R1", {{"A", 5}, {"B", 0}});
    // Names no store, so these 2 count towards the contract line but not towards the stock of S1.
    documents.addIssue(
        "X", {{{rtopitem::rtradeno, "R1"}, {rtopitem::rpkno, 1}, {rtopitem::goodno, "A"}, {rtopitem::tradeqty, 2}}});
    const QString issue = issueWholeContract(context, "R1")[rtoutp::tradeno];
    // The whole 5 are issued on top of the 2 already out, not just the remaining 3. B gets its
    // line in the issue too, although its quantity is 0.
    EXPECT_EQ(progress("R1"), "A 7 0 | B 0 0");
    EXPECT_EQ(documents.issue(issue).lines.size(), 2);
    EXPECT_EQ(documents.inStore("A", "S1"), -5);
    EXPECT_EQ(refusalOf([&] { issueWholeContract(context, "R1"); }), "此單號已轉出庫，請確認");

    // R1 has already been issued, yet the complaint is about numbers typed by hand, so that check
    // comes first.
    context.settings.set(pos::issueNumbering, "1");
    EXPECT_EQ(refusalOf([&] { issueWholeContract(context, "R1"); }), "收費單號不可為自行輸入");
    // Deleting the contract leaves its issues and the stock they moved as they are.
    documents.deleteContract("R1");
    EXPECT_EQ(documents.inStore("A", "S1"), -5);
}

TEST_P(Posting, AnIssueLineWithReturnsKeepsItsPlace)
{
    const QString issue = issuedContract();
    giveBack("B1", issue, 2);
    const std::function<void(Entered&)> breaks[] = {
        [](Entered& entry) { entry.lines.rows.erase(entry.lines.begin()); },
        [](Entered& entry) { entry.lines.rows[0].set(rtopitem::goodno, "B"); },
        [](Entered& entry) { entry.lines.rows[0].set(rtopitem::rpkno, 2); },
        [](Entered& entry) { entry.lines.rows[0].set(rtopitem::rtradeno, "R2"); }};
    for (const auto& change : breaks) {
        // Read afresh each time, so that one change does not carry over into the next.
        Entered entry = documents.issue(issue);
        change(entry);
        EXPECT_THAT(refusalOf([&] { documents.save(entry); }).toStdString(), HasSubstr("已有歸還記錄"));
    }
    EXPECT_THAT(refusalOf([&] { documents.deleteIssue(issue); }).toStdString(), HasSubstr("已有歸還記錄"));

    Entered entry = documents.issue(issue);
    // Quantity and store may still change on a line with returns, as they do not affect what the
    // return refers to.
    entry.lines.rows[0].set(rtopitem::tradeqty, 4).set(rtopitem::stno, "S2");
    // Overwrites the line of B, which has no returns and may go. The copy of A gets the new key 3,
    // not the freed 2, and starts with nothing returned, so A has 4 + 4 = 8 issued.
    entry.lines.rows[1] = entry.lines.rows[0].asNew().set(rtopitem::pkno, 0);
    documents.save(entry);
    EXPECT_EQ(progress("R1"), "A 8 2 | B 0 0");
    EXPECT_EQ(listed(documents.issue(issue).lines.rows, {rtopitem::pkno, rtopitem::retqty}), "1 2 | 3 0");
}

TEST_P(Posting, AnIssueLineKeepsTheContractItCameFrom)
{
    documents.addContract("R1", {{"A", 5}, {"A", 3}});
    // R10 and C12 begin with R1 and C1, so a match by prefix would bring this line in as well.
    documents.addContract("R10", {{"A", 7}}, {{rent::ctmno, "C12"}});
    EXPECT_EQ(openContractLines(db(), "C1").size(), 2u);

    Entered entry{Row(rtoutp::table, {{rtoutp::tradeno, "X"}}), Lines(rtopitem::table)};
    bringInContract(db(), entry.header, entry.lines, "R1");
    followItem(db(), entry.lines.rows[1]);
    entry.lines.append().set(rtopitem::rtradeno, "R10").set(rtopitem::goodno, "A");
    followItem(db(), entry.lines.rows[2]);
    entry.lines.append().set(rtopitem::goodno, "B");
    entry.lines.stamp(rtopitem::tradeqty, 1);
    // The lines belong to two contracts, so the stored header names neither.
    EXPECT_EQ(documents.save(entry)[rtoutp::rtradeno], "");
    entry = documents.issue("X");
    EXPECT_EQ(listed(entry.lines.rows, {rtopitem::rtradeno, rtopitem::rpkno}), "R1 1 | R1 2 | R10 1 | R1 0");

    // The brought-in lines replace those in the entry and carry what is still open after 1 was
    // issued on each: 5 - 1 = 4 and 3 - 1 = 2. Their keys go on from 5, behind the four stored
    // ones.
    bringInContractLines(db(), entry.header, entry.lines, openContractLines(db(), "C1"));
    EXPECT_EQ(listed(entry.lines.rows, {rtopitem::pkno, rtopitem::tradeqty}), "5 4 | 6 2");
    documents.save(entry);
}

TEST_P(Posting, AReturnBringsInTheLinesOfTheWholeIssueNumberAndCustomerCode)
{
    const QString issue = issuedContract();
    documents.addContract("R2", {{"A", 4}}, {{rent::ctmno, "C12"}});
    // The longer number begins with the first issue's number, which would let a prefix match bring
    // in its lines too.
    documents.addIssue(
        issue + "0",
        {{{rtopitem::rtradeno, "R2"}, {rtopitem::rpkno, 1}, {rtopitem::goodno, "A"}, {rtopitem::tradeqty, 4}}});
    // addIssue writes C1 into the header, so the customer is corrected in the tables directly, for
    // header and lines alike.
    db().update(rtoutp::tradeno == issue + "0", {{rtoutp::ctmno, "C12"}});
    db().update(rtopitem::tradeno == issue + "0", {{rtopitem::ctmno, "C12"}});

    Entered entry{Row(rtoutpb::table, {{rtoutpb::tradeno, "B1"}, {rtoutpb::otradeno, issue}}), Lines(rtobitem::table)};
    bringInIssue(db(), entry.header, entry.lines);
    EXPECT_EQ(listed(entry.lines.rows, {rtobitem::otradeno, rtobitem::goodno}), issue + " A | " + issue + " B");
    EXPECT_EQ(entry.header[rtoutpb::ctmno], "C1");
    EXPECT_EQ(listed(unreturnedIssueLines(db(), "C1"), {rtopitem::tradeno}), issue + " | " + issue);
}

TEST_P(Posting, AnIssueUndoesWhatIsStoredNotWhatWasRead)
{
    const QString issue = issuedContract();
    Entered stale = documents.issue(issue);
    Entered fresh = stale;
    fresh.lines.rows[0].set(rtopitem::tradeqty, 2);
    documents.save(fresh);
    // stale still holds 5 of A, but that figure was not edited here, so the save must leave the
    // stored 2 alone and move only B from S1 to S2.
    stale.lines.rows[1].set(rtopitem::stno, "S2");
    documents.save(stale);
    EXPECT_EQ(progress("R1"), "A 2 0 | B 3 0");
    EXPECT_EQ(QStringList({documents.inStore("A", "S1").toString(), documents.inStore("B", "S1").toString(),
                           documents.inStore("B", "S2").toString()}),
              QStringList({"-2", "0", "-3"}));
}

TEST_P(Posting, AReturnUndoesWhatIsStoredNotWhatWasRead)
{
    const QString issue = issuedContract();
    giveBack("B1", issue, 5);
    Entered stale = documents.giveBack("B1");
    Entered fresh = stale;
    fresh.lines.rows[0].set(rtobitem::tradeqty, 3);
    documents.save(fresh);
    // The 5 in stale is out of date, as the stored return is down to 3. Those 3 must move to S2,
    // not the 5 that were read.
    stale.lines.rows[0].set(rtobitem::stno, "S2");
    // Refers to no issue line, so it leaves the returned quantity of B at 0.
    stale.lines.append().set(rtobitem::goodno, "B");
    documents.save(stale);
    EXPECT_EQ(progress("R1"), "A 5 3 | B 3 0");
    EXPECT_EQ(documents.inStore("A", "S2"), 3);
    EXPECT_EQ(listed(unreturnedIssueLines(db(), "C1"), {rtopitem::goodno, rtopitem::retqty}), "A 3 | B 0");

    // The second round finds nothing to delete and must not take the quantities back again. The
    // return goes first each time, since an issue with returns refuses to be deleted.
    for (int time = 0; time < 2; ++time) {
        documents.deleteReturn("B1");
        documents.deleteIssue(issue);
    }
    EXPECT_EQ(progress("R1"), "A 0 0 | B 0 0");
    EXPECT_EQ(documents.inStore("A", "S1"), 0);
}

TEST_P(Posting, AFailedSaveChangesNothing)
{
    const QString issue = issuedContract();
    const Figures before = figuresOf(db());
    Entered entry = documents.issue(issue);
    // The refusal has to undo whatever the save had already written, so all figures are compared
    // and not just the line at fault.
    entry.lines.rows[1].set(rtopitem::tradeqty, 99'999'999);
    entry.lines.rows.push_back(entry.lines.rows[1].asNew());
    EXPECT_THROW(documents.save(entry), Refusal);
    EXPECT_TRUE(figuresUnchanged(before, db()));
}

TEST_P(Posting, SavingUnchangedMovesNothingAndDeletingTakesEverythingBack)
{
    const Figures untouched = figuresOf(db());
    const QString issue = issuedContract();
    giveBack("B1", issue, 2);
    const Figures posted = figuresOf(db());
    // Saving takes the old quantities back and posts the new ones, so with nothing edited the two
    // must cancel out exactly.
    for (const Entered& entry : {documents.contract("R1"), documents.issue(issue), documents.giveBack("B1")})
        documents.save(entry);
    EXPECT_TRUE(figuresUnchanged(posted, db()));

    // Deleted in the reverse of the order in which they were made, down to the figures that held
    // when only the master data existed.
    documents.deleteReturn("B1");
    documents.deleteIssue(issue);
    documents.deleteContract("R1");
    EXPECT_TRUE(figuresUnchanged(untouched, db()));
}

TEST_P(Posting, StationsWorkingOnOneContractKeepTheBooks)
{
    const QString issue = issuedContract();
    // Each station opens its own Context inside its thread, so no connection is shared. A Refusal
    // leaving a step would escape the thread and end the program, so all 15 rounds have to go
    // through.
    const auto station = [&](const std::function<void(Documents&, int)>& step) {
        return std::jthread([this, step] {
            Context own(scratch.folder());
            Documents documents(own);
            for (int round = 1; round <= 15; ++round)
                step(documents, round);
        });
    };
    const auto editing = station([](Documents& own, int round) {
        Entered entry = own.contract("R1");
        entry.lines.rows[0].set(rentitem::goodno, round % 2 ? "B" : "A");
        own.save(entry);
    });
    const auto issuing = station([&](Documents& own, int round) {
        Entered entry = own.issue(issue);
        entry.lines.stamp(rtopitem::tradeqty, round);
        own.save(entry);
    });
    // The threads refer to issue, which is declared before them and so outlives them. They are
    // joined at the end of the body, and TearDown then makes the only check.
    const auto returning = station([&](Documents& own, int round) {
        own.addReturn(
            QString::number(round),
            {{{rtobitem::otradeno, issue}, {rtobitem::opkno, 1}, {rtobitem::goodno, "A"}, {rtobitem::tradeqty, 1}}});
    });
}

TEST_P(Posting, AnAttachmentKeepsItsWholePathWithoutTheDrive)
{
    const QString name = QString(60, u'x') + ".pdf";
    QFile file(context.home.createFolder("F:/docs") + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    context.settings.set(pos::attachmentDrive, "F");

    // The same document is picked once from another drive and once from where it really lies. Both
    // are stored without the drive and open from the drive in the settings, so the letter may
    // differ between stations.
    for (const QString& picked : {"E:/docs/" + name, file.fileName()}) {
        const Row contract =
            documents.addContract(picked.left(1), {}, {{rent::atpath1, storedAttachmentPath(context, picked)}});
        EXPECT_EQ(contract[rent::atpath1], "\\docs\\" + name);
        EXPECT_EQ(attachmentFile(context, contract[rent::atpath1]), file.fileName());
    }
    EXPECT_EQ(refusalOf([&] { attachmentFile(context, ""); }), "附件F:不存在,無法開啟");
    // A path that is too long is refused rather than cut short, as a shortened one would no longer
    // lead to the file.
    EXPECT_THROW(storedAttachmentPath(context, QString(300, u'x')), Refusal);
}

} // namespace
} // namespace kevra
