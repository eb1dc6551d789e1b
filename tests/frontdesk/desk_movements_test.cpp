/*
 * Dispatches rented goods and takes them back through openMovementLines and storeMovement, on both
 * database engines. A test reads the lines still open for a customer, ticks some with a quantity,
 * stores them as an issue or a return, and reads documents, contract lines and stock back.
 * Contracts and earlier issues come from the documents helper, which works on the same context as
 * the calls under test. The checks follow a quantity from contract to issue to stock, and show
 * what is refused when rows are stale, missing or numbered by hand.
 */
#include "frontdesk/rules/desk_movements.h"
#include "frontdesk/till.h"
#include "support/refusal.h"

namespace kevra {
namespace {

class DeskMovements : public TillTest {
protected:
    // The criteria are customer, goods code, first day and last day. The default leaves the goods
    // code and first day empty, so it lists C1's lines for any goods up to 5 March 2024.
    Rows open(DeskMovement movement, MovementCriteria criteria = {"C1", "", {}, {2024, 3, 5}})
    {
        return openMovementLines(db(), movement, criteria);
    }
    /// Ticks the rows with a quantity to move; the others stay unticked.
    static Rows ticking(Rows rows, DeskMovement movement, std::initializer_list<std::pair<int, int>> quantities)
    {
        // The indexes count in the list as offered, so rows are dropped only after the quantities
        // are set; erasing earlier would shift them. A quantity of 0 still leaves its row ticked.
        for (const auto& [index, quantity] : quantities)
            rows[index].set(ticked, 1).set(movedQuantity(movement), quantity);
        std::erase_if(rows, [](const Row& row) { return row[ticked] != 1; });
        return rows;
    }
    QString store(DeskMovement movement, const Rows& rows)
    {
        return storeMovement(context, movement, rows, "C1", sale);
    }

    Documents documents{context};
    // Not saved by the fixture: it hands its number and address to storeMovement, and both turn up
    // in the issue's header.
    Row sale{rent::table, {{rent::salesno, "E1"}, {rent::addresss, "台中市公園路2號"}}};
};
ON_BOTH_ENGINES(DeskMovements);

TEST_P(DeskMovements, DispatchInPartThenReturnInPartAsTheRentalPadDoes)
{
    using enum DeskMovement;
    documents.addContract("R1", {{"A", 5}, {"B", 2}}, {{rent::erdate, QDate(2024, 3, 9)}});
    // C12 begins with C1, so matching the customer by prefix would wrongly offer this contract
    // too.
    documents.addContract("R2", {{"A", 1}}, {{rent::ctmno, "C12"}});
    const Rows offered = open(Dispatch);
    EXPECT_EQ(listed(offered, {rentitem::tradeno, rentitem::goodno, rentitem::pkno, dispatchedNow, ticked}),
              "R1 A 1 5 0 | R1 B 2 2 0");

    // Index 0 is R1's line for A: 3 of its 5 go out, and B stays behind.
    const QString issue = store(Dispatch, ticking(offered, Dispatch, {{0, 3}}));
    EXPECT_EQ(issue, "D00001");
    const Entered issued = documents.issue(issue);
    // The contract number in the header stays empty; each line names its own contract, since one
    // issue can draw on several.
    EXPECT_EQ(listed({issued.header}, {rtoutp::ctmno, rtoutp::salesno, rtoutp::addresss, rtoutp::datadate,
                                       rtoutp::imaxno, rtoutp::rtradeno, rtoutp::buyout}),
              "C1 E1 台中市公園路2號 2024-03-05 1  0");
    EXPECT_EQ(listed(issued.lines.rows,
                     {rtopitem::line_no, rtopitem::pkno, rtopitem::rtradeno, rtopitem::rpkno, rtopitem::goodno,
                      rtopitem::tradeqty, rtopitem::stno, rtopitem::pretdate, rtopitem::ctmno, rtopitem::salesno}),
              "1 1 R1 1 A 3 S1 2024-03-09 C1 E1");
    // Stock starts at 0 and may fall below it, so dispatching 3 leaves -3.
    EXPECT_EQ(documents.inStore("A", "S1"), -3);
    EXPECT_EQ(listed(open(Dispatch), {rentitem::goodno, dispatchedNow}), "A 2 | B 2");

    // Expected back on the 9th: only a range that reaches it offers the line.
    EXPECT_TRUE(open(Return).empty());
    const Rows out = open(Return, {"C1", "", {}, {2024, 3, 9}});
    EXPECT_EQ(listed(out, {rtopitem::tradeno, rtopitem::pkno, rtopitem::rtradeno, returnedNow}), "D00001 1 R1 3");
    const QString giveBack = store(Return, ticking(out, Return, {{0, 1}}));
    EXPECT_EQ(giveBack, "B00001");
    EXPECT_EQ(listed(documents.giveBack(giveBack).lines.rows,
                     {rtobitem::line_no, rtobitem::otradeno, rtobitem::opkno, rtobitem::goodno, rtobitem::tradeqty,
                      rtobitem::stno, rtobitem::ctmno, rtobitem::salesno}),
              "1 D00001 1 A 1 S1 C1 E1");
    // The contract line counts both ways: brqty holds the 3 sent out and reqty the 1 that came
    // back.
    EXPECT_EQ(stored(db(), {rentitem::tradeno, rentitem::goodno, rentitem::brqty, rentitem::reqty}),
              "R1 A 3 1 | R1 B 0 0 | R2 A 0 0");
    EXPECT_EQ(documents.inStore("A", "S1"), -2);
    EXPECT_EQ(db().lookup(goods::quantity, goods::goodno == "A"), -2);

    // The rental pad deletes what the desk wrote as its own.
    documents.deleteReturn(giveBack);
    // The return went first because its line refers to this issue. Stock goes from -2 to -3 as the
    // returned 1 is undone, then to 0 as the issued 3 is.
    documents.deleteIssue(issue);
    EXPECT_EQ(documents.inStore("A", "S1"), 0);
    EXPECT_TRUE(booksBalance(db()));
}

TEST_P(DeskMovements, TickedRowsKeepTheirOrderAndAnyQuantityWithoutAWord)
{
    using enum DeskMovement;
    documents.addContract("R1", {{"A", 2}});
    documents.addContract("R2", {{"B", 1}, {"A", 4}}, {{rent::stno, "S2"}});
    const Rows offered = open(Dispatch);
    // The indexes below rely on the order R1 A, R2 B, R2 A.
    ASSERT_EQ(offered.size(), 3u);
    // The second left out; a quantity above what is open, and one of 0, go as they stand.
    const QString issue = store(Dispatch, ticking(offered, Dispatch, {{0, 9}, {2, 0}}));
    const Entered issued = documents.issue(issue);
    EXPECT_EQ(issued.header[rtoutp::imaxno], 2);
    EXPECT_EQ(listed(issued.lines.rows, {rtopitem::line_no, rtopitem::pkno, rtopitem::rtradeno, rtopitem::goodno,
                                         rtopitem::tradeqty, rtopitem::stno}),
              "1 1 R1 A 9 S1 | 2 2 R2 A 0 S2");
    // R1 had 2 of A and sent 9, so nothing is left to offer; R2's A moved by 0 and stays on the
    // list.
    EXPECT_EQ(listed(open(Dispatch), {rentitem::tradeno, rentitem::goodno}), "R2 B | R2 A");
    // Each line moves the stock of its own contract's store, and a quantity of 0 still leaves a
    // stock row. B, which was not ticked, has none.
    EXPECT_EQ(stored(db(), {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -9 | S2 A 0");
    EXPECT_TRUE(booksBalance(db()));
}

TEST_P(DeskMovements, ALineMovedByAnotherTillSinceTheListWasReadIsRefusedAndNothingIsStored)
{
    using enum DeskMovement;
    documents.addContract("R1", {{"A", 10}}, {{rent::erdate, QDate(2024, 3, 9)}});
    // Due back on 5 March, so the default range offers it for return. Issues made from R1 during
    // the test are due on the 9th and stay off that list, which keeps D1 at index 0.
    documents.addIssue("D1", {{{rtopitem::rtradeno, "R1"},
                               {rtopitem::rpkno, 1},
                               {rtopitem::goodno, "A"},
                               {rtopitem::tradeqty, 4},
                               {rtopitem::ctmno, "C1"},
                               {rtopitem::pretdate, QDate(2024, 3, 5)}}});
    const struct {
        DeskMovement movement;
        QString refusal;
        std::vector<Column> moved;
    } cases[] = {
        {Dispatch, "租賃單 R1 第 1 項已由其他工作站出庫,請重新查詢", {rentitem::tradeno, rentitem::brqty}},
        {Return, "出庫單 D1 第 1 項已由其他工作站歸還,請重新查詢", {rtopitem::tradeno, rtopitem::retqty}},
    };
    for (const auto& [movement, refusal, moved] : cases) {
        SCOPED_TRACE(int(movement));
        // Both tills read the same open quantity; the first to save moves it.
        const Rows first = ticking(open(movement), movement, {{0, 1}});
        const Rows second = ticking(open(movement), movement, {{0, 1}});
        store(movement, first);
        // Taken after the first save, so that only what the refused one might leave behind would
        // show.
        const Figures before = figuresOf(db());
        EXPECT_EQ(refusalOf([&] { store(movement, second); }), refusal);
        EXPECT_TRUE(figuresUnchanged(before, db()));
        // Read again, the list offers what is left, and that goes; the refused save's number stays taken.
        store(movement, ticking(open(movement), movement, {{0, 1}}));
    }
    // D1 accounts for 4 and the two accepted dispatches for 1 each.
    EXPECT_EQ(stored(db(), {rentitem::tradeno, rentitem::brqty}), "R1 6");
    // D00002 is missing because the refused dispatch used up that number.
    EXPECT_EQ(stored(db(), {rtopitem::tradeno, rtopitem::retqty}), "D1 2 | D00001 0 | D00003 0");
    EXPECT_TRUE(booksBalance(db()));
}

TEST_P(DeskMovements, BuyOutsNeverComeBackAndTheCriteriaNarrowTheList)
{
    using enum DeskMovement;
    documents.addContract("R1", {{"A", 2}, {"B", 2}}, {{rent::datadate, QDate(2024, 3, 1)}});
    documents.addIssue("D1", {{{rtopitem::rtradeno, "R1"},
                               {rtopitem::rpkno, 1},
                               {rtopitem::goodno, "A"},
                               {rtopitem::tradeqty, 2},
                               {rtopitem::ctmno, "C1"}}});
    documents.addIssue("D2", {{{rtopitem::rtradeno, "R1"},
                               {rtopitem::rpkno, 2},
                               {rtopitem::goodno, "B"},
                               {rtopitem::tradeqty, 2},
                               {rtopitem::ctmno, "C1"}}});
    db().save(db().find(rtoutp::tradeno, "D2")->set(rtoutp::buyout, 1));

    // D1 has no expected date and is still found, because the range has no first day.
    EXPECT_EQ(listed(open(Return), {rtopitem::tradeno, rtopitem::goodno}), "D1 A");
    documents.addContract("R2", {{"A", 1}, {"B", 1}}, {{rent::datadate, QDate(2024, 3, 4)}});
    // R1 is fully dispatched, so only R2, ordered on 4 March, can appear. An empty goods code
    // matches any goods, but an empty customer matches nobody.
    const struct {
        MovementCriteria criteria;
        QString found;
    } cases[] = {
        {{"C1", "", {}, {2024, 3, 5}}, "R2 A | R2 B"},
        {{"C1", "B", {}, {2024, 3, 5}}, "R2 B"},
        {{"C1", "", {2024, 3, 5}, {2024, 3, 5}}, ""},
        {{"C1", "", {}, {}}, ""}, // an empty end finds only contracts without an order date
        {{"", "", {}, {2024, 3, 5}}, ""},
    };
    for (const auto& [criteria, found] : cases)
        EXPECT_EQ(listed(open(Dispatch, criteria), {rentitem::tradeno, rentitem::goodno}), found);
}

TEST_P(DeskMovements, RefusesNothingTickedAndNumbersTypedByHandBeforeTakingANumber)
{
    using enum DeskMovement;
    documents.addContract("R1", {{"A", 1}});
    const Rows one = ticking(open(Dispatch), Dispatch, {{0, 1}});
    const struct {
        DeskMovement movement;
        QString mode;
        Rows rows;
        QString refusal;
    } cases[] = {
        {Dispatch, "0", {}, "無出庫資料!"},
        {Return, "0", {}, "無歸還資料!"},
        {Dispatch, "1", one, "出庫單號請選擇流水號"},
        {Return, "1", one, "歸還單號請選擇流水號"},
    };
    for (const auto& [movement, mode, rows, refusal] : cases) {
        context.settings.set(movement == Dispatch ? pos::issueNumbering : pos::returnNumbering, mode);
        EXPECT_EQ(refusalOf([&] { store(movement, rows); }), refusal);
    }
    // No counter row exists yet, so neither kind of document has drawn a number.
    EXPECT_EQ(stored(db(), {reseqno::rtoseqno, reseqno::reobseqno}), "");
    // Anything but "1" numbers by itself here, unlike the rental pad.
    context.settings.set(pos::issueNumbering, "2");
    EXPECT_EQ(store(Dispatch, one), "D00001");
}

} // namespace
} // namespace kevra
