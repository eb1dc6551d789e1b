/*
 * Touches table buttons on two kinds of map and checks the rows, messages and order openings that
 * follow: one map keeps a tstable row per table, the other a slot_tstable row per area with a
 * group of columns per table. A fixture fills the database and draws the buttons, and a test then
 * sets state.command to choose what the next touch does. Maps built inside a test share the
 * fixture's host and state, so they go on from where the last touch left off. Reading host.shown()
 * also empties it, so each check lists the messages since the one before.
 */
#include "menu_host.h"
#include "table_host.h"

namespace kevra {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(TableTime, ASwitchOfDayKeepsTheMealsMinutes)
{
    const QDateTime now({2024, 3, 5}, {0, 10});
    struct Case {
        const char* start;
        QDateTime now;
        int minutes;
    };
    // A start later on the clock than now belongs to the day before: 23:30 to 00:10 is 30 + 10 =
    // 40 minutes, and 22:40 to 01:10 is 80 + 70 = 150. A start equal to now gives 0 and not a full
    // day, and so does an empty start.
    for (const Case& meal :
         {Case{"23:30", now, 40}, Case{"22:40", now.addSecs(3600), 150},
          Case{"09:30", QDateTime({2024, 3, 5}, {11, 0}), 90}, Case{"00:10", now, 0}, Case{"", now, 0}}) {
        SCOPED_TRACE(meal.start);
        EXPECT_EQ(dinedMinutes(meal.start, meal.now), meal.minutes);
    }
    // The share of the allowed minutes, to four decimal places at the finest here: 90 / 120 is
    // 0.75, and 40 / 120 is 0.3333. With 0 minutes allowed there is nothing to divide by, so the
    // result is empty and not zero.
    EXPECT_EQ(timeUsed(90, 120), Decimal::scaled(75, 2));
    EXPECT_EQ(timeUsed(100, 120), Decimal::scaled(8333, 4)); // cut, not rounded
    EXPECT_EQ(timeUsed(40, 120), Decimal::scaled(3333, 4));
    EXPECT_EQ(timeUsed(90, 0), std::nullopt);
}

/// A restaurant of areas A and B, at 12:30.
class TableMapTest : public EngineTest {
protected:
    // The rows and state.area must be in place before the buttons are shown, since show() looks
    // each number up by area and key. The station's names are replaced by fixed ones so that the
    // holder of a table's lock can be checked.
    TableMapTest()
    {
        createMenuTables(db);
        // The one table with a meal: from 11:00 to the fixture's 12:30 is 90 of its 120 minutes.
        addTable("A", 1, "A1",
                 {{tstable::nowcond, Dining},
                  {tstable::intime, "11:00"},
                  {tstable::inpeople, 4},
                  {tstable::tamount, 1000},
                  {tstable::usetime, 120},
                  {tstable::prncond, 1}});
        addTable("A", 2, "A2");
        addTable("A", 3, "A3", {{tstable::nowcond, Reserved}});
        addTable("B", 1, "B1");
        // The order is tied to its table by deskno alone, so the tests of a change of table read
        // this row to see where the order went.
        db.save(Row(toutp::table, {{toutp::tradeno, "T001"}, {toutp::deskno, "A1"}}));
        // imaxno matches the highest key in area A, so a split numbers its new tables from 4.
        db.save(Row(tsarea::table, {{tsarea::areano, "A"}, {tsarea::imaxno, 3}}));
        state.area = "A";
        state.login = "AMY";
        map.runId = [] { return QString("RUN1"); };
        map.machineName = [] { return QString("POS1"); };
        for (int key : {1, 2, 3})
            show(key);
    }

    void addTable(const QString& area, int key, const QString& number,
                  std::initializer_list<std::pair<Column, Value>> values = {})
    {
        Row row(tstable::table, {{tstable::areano, area},
                                 {tstable::pkno, key},
                                 {tstable::line_no, key},
                                 {tstable::tableno, number},
                                 {tstable::tbwidth, 100},
                                 {tstable::tbheight, 80}});
        // Set after the defaults, so a pair that names one of those columns replaces its value.
        for (const auto& [field, value] : values)
            row.setValue(field, value);
        db.save(row);
    }
    TableButton& show(int key)
    {
        TableButton& button = host.addButton(key);
        // The key alone would not do, as A1 and B1 both have key 1 in their own areas.
        button.number = db.lookup(tstable::tableno, tstable::areano == state.area && tstable::pkno == key);
        map.draw(button);
        return button;
    }
    // The number must belong to a saved table, since the result is dereferenced at once. The row
    // comes back by value, so a caller that keeps it keeps the table as it was at that moment.
    Row table(const QString& number) { return *db.first(from(tstable::table).where(tstable::tableno == number)); }
    QString stateOf(const QString& number) { return table(number)[tstable::nowcond]; }
    TableButton& button(int key) { return host.buttons.at(key); }
    void command(TableCommand command) { state.command = command; }

    Database db{scratch.location()};
    TableHost host;
    TableMapState state;
    TableMapOptions options;
    // Declared last because it is built from the members above, and members are built in the order
    // of their declaration.
    RestaurantTableMap map{{&db}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
};
// Cases written with TEST_P run only once their fixture is instantiated with parameters, so this
// line has to follow the fixture.
ON_BOTH_ENGINES(TableMapTest);

TEST_P(TableMapTest, ATableIsDrawnFromItsRow)
{
    const TableFace& dining = button(1).face;
    EXPECT_EQ(dining.state, Dining);
    EXPECT_EQ(dining.startTime, "11:00");
    EXPECT_EQ(dining.diners, "4人");
    EXPECT_EQ(dining.colour, TableColour::Dining);
    EXPECT_TRUE(dining.printed);
    EXPECT_EQ(dining.timeUsed, Decimal::scaled(75, 2)); // 90 of 120 minutes
    EXPECT_FALSE(dining.firstWarning);
    EXPECT_EQ(button(2).face.colour, TableColour::Empty);
    EXPECT_EQ(button(3).face.colour, TableColour::Reserved);

    TableMapOptions shown;
    shown.showsAmount = true;
    shown.surchargePercent = 10;
    // The same row eleven minutes later, with the amount shown: 1000 and 10 percent make 1100.
    // From 11:00 to 12:41 is 101 of 120 minutes, about 0.84, which brings the first warning that
    // 0.75 did not.
    RestaurantTableMap surcharged{{&db}, shown, host, state, [] { return QDateTime({2024, 3, 5}, {12, 41}); }};
    surcharged.draw(button(1));
    EXPECT_EQ(button(1).face.diners, "4人$1100");
    EXPECT_TRUE(button(1).face.firstWarning); // 101 of 120 minutes
    // A paid table shows its stored amount without the surcharge, so the same 1000 now stays 1000.
    db.update(tstable::tableno == "A1", {{tstable::nowcond, Paid}});
    surcharged.draw(button(1));
    EXPECT_EQ(button(1).face.diners, "4人$1000");
}

TEST_P(TableMapTest, TheMidnightMealCountsFortyMinutes)
{
    // Seen at 00:10 the next day, the plain difference of the clock times would be 10 - 1410 =
    // -1400 minutes. Counted across midnight it is 40, and 40 / 120 gives 0.3333, too little for a
    // warning.
    db.update(tstable::tableno == "A1", {{tstable::intime, "23:30"}});
    RestaurantTableMap late{{&db}, options, host, state, [] { return QDateTime({2024, 3, 6}, {0, 10}); }};
    late.draw(button(1));
    EXPECT_EQ(button(1).face.timeUsed, Decimal::scaled(3333, 4));
    EXPECT_FALSE(button(1).face.firstWarning);
}

TEST_P(TableMapTest, AnOrderHoldsTheTableForItsStationUntilTheOrderScreenCloses)
{
    Row during;
    // Runs while the order screen is open. The lock is gone again when touch() returns, so this
    // copy is the one chance to see opmark at 1 and the run id in opuser.
    host.whileOrdering = [&] { during = table("A2"); };
    EXPECT_TRUE(map.touch(button(2)));
    ASSERT_EQ(host.orders.size(), 1);
    const OrderOpening& opened = host.orders.front();
    EXPECT_EQ(opened.table, "A2");
    EXPECT_EQ(opened.time, "12:30");
    EXPECT_EQ(opened.area, "A");
    EXPECT_EQ(opened.staff, "S01");
    EXPECT_EQ(during[tstable::opmark], 1);
    EXPECT_EQ(during[tstable::opuser], "RUN1");
    EXPECT_EQ(table("A2")[tstable::opmark], 0);
    EXPECT_EQ(state.shift, "A");
    EXPECT_THAT(host.staffWindows, ElementsAre("class2"));
    EXPECT_TRUE(host.refreshing);

    // Another station's lock keeps the order screen shut; this station's own lets it open and stays.
    db.update(tstable::tableno == "A2", {{tstable::opmark, 1}, {tstable::opuser, "RUN9"}});
    map.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S 目前此桌RUN9已在點餐中"));
    EXPECT_EQ(host.orders.size(), 1);
    db.update(tstable::tableno == "A2", {{tstable::opuser, "RUN1"}});
    map.touch(button(2));
    EXPECT_EQ(host.orders.size(), 2);
    // The mark is still 1, unlike after the first touch, which had set it itself and cleared it on
    // the way out.
    EXPECT_EQ(table("A2")[tstable::opmark], 1);
}

TEST_P(TableMapTest, AnOrderIsRefusedUnlessTheStaffIsConfirmedAndTheTableFree)
{
    // A reserved table is refused before the staff is asked for, so no staff window opens, and the
    // refresh timer runs again afterwards.
    map.touch(button(3));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌保留中,無法執行點餐作業!"));
    EXPECT_THAT(host.staffWindows, IsEmpty());
    EXPECT_TRUE(host.refreshing);

    // An empty staff stands for a window that confirmed nobody. The touch ends before an order
    // opens and leaves no lock behind on A2.
    host.staff = {};
    map.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S 請輸入正確的資訊"));
    EXPECT_THAT(host.orders, IsEmpty());
    EXPECT_EQ(table("A2")[tstable::opmark], 0);

    // By the login's staff number instead of a window.
    options.staffByWindow = false;
    RestaurantTableMap byLogin{{&db}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    // The staff number now comes from the row whose logno equals state.login, so the order opens
    // for S07 and not for the window's S01.
    db.save(Row(psusermark::table, {{psusermark::logno, "AMY"}, {psusermark::salesno, "S07"}}));
    byLogin.touch(button(2));
    ASSERT_EQ(host.orders.size(), 1);
    EXPECT_EQ(host.orders.front().staff, "S07");

    db.update(tstable::tableno == "A2", {{tstable::nowcond, Paid}});
    // The row was changed behind the button's back, so the button is drawn again before the touch.
    // A paid table has to be cleared before it takes an order, and touch() answers false.
    map.draw(button(2));
    EXPECT_FALSE(map.touch(button(2)));
    EXPECT_THAT(host.shown(), ElementsAre("S  請先清桌後,再行點餐!"));
}

TEST_P(TableMapTest, AnOrderMovesToAFreeTableInOneStep)
{
    // A change of table takes two touches: the first picks the source and frames it, the second
    // names the target. The refresh timer stays stopped in between.
    command(TableCommand::ChangeTable);
    map.touch(button(1));
    EXPECT_EQ(button(1).frame, TableFrame::Selected);
    EXPECT_FALSE(host.refreshing);
    map.touch(button(2));
    // The first letter of a recorded message is its kind. Y is a question, which the host answers
    // with yes unless host.answers says otherwise; S and W are notices.
    EXPECT_THAT(host.shown(), ElementsAre("Y確定換桌至A2?", "S換桌完成!"));
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T001"), "A2");
    // The meal is carried over as a whole: start time, diners and amount arrive on A2, while A1
    // goes back to an empty state and an amount of 0.
    EXPECT_EQ(stateOf("A1"), "");
    EXPECT_EQ(table("A1")[tstable::tamount], 0);
    EXPECT_EQ(stateOf("A2"), Dining);
    EXPECT_EQ(table("A2")[tstable::intime], "11:00");
    EXPECT_EQ(table("A2")[tstable::inpeople], 4);
    EXPECT_EQ(table("A2")[tstable::tamount], 1000);
    EXPECT_EQ(button(1).frame, TableFrame::None);
    EXPECT_EQ(button(1).face.timeUsed, Decimal());
    // The command falls back to Order and the source is forgotten, so the next touch is a plain
    // order touch.
    EXPECT_EQ(state.command, TableCommand::Order);
    EXPECT_EQ(state.sourceKey, 0);
    EXPECT_TRUE(host.refreshing);
}

TEST_P(TableMapTest, AChangeOfTableThatFailsMidwayLeavesBothTablesAsTheyWere)
{
    // Lets the move start and then fail when it writes A2's row. Were the steps not one
    // transaction, the order could sit on a table that does not show it, or A1 could be emptied
    // with its meal nowhere.
    refuseChanges(db, "tstable", "ROW.tableno = 'A2'");
    command(TableCommand::ChangeTable);
    map.touch(button(1));
    EXPECT_THROW(map.touch(button(2)), StoreError);
    EXPECT_THAT(host.shown(), ElementsAre("Y確定換桌至A2?")); // and no success
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T001"), "A1");
    EXPECT_EQ(stateOf("A1"), Dining);
    EXPECT_EQ(table("A1")[tstable::tamount], 1000);
    EXPECT_EQ(stateOf("A2"), "");
    // The source and the command are reset although the touch threw, so a failed move does not
    // leak into the next touch.
    EXPECT_EQ(state.sourceKey, 0);
    EXPECT_EQ(state.command, TableCommand::Order);
}

TEST_P(TableMapTest, ARefusedSourceIsForgottenAndARefusedTargetKeepsTheSource)
{
    command(TableCommand::ChangeTable);
    map.touch(button(3));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌保留中,無法執行換桌作業!"));
    command(TableCommand::ChangeTable);
    // A2 is judged as a source here, which shows that the refused A3 was not kept. Otherwise this
    // touch would have asked to move an order to A2.
    map.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌無點餐資料,不須執行換桌作業!"));

    command(TableCommand::ChangeTable);
    map.touch(button(1));
    map.touch(button(3)); // not free
    EXPECT_THAT(host.shown(), ElementsAre("W本桌不是空桌,無法執行換桌作業,請重新點選"));
    EXPECT_EQ(state.command, TableCommand::Order);
    EXPECT_TRUE(host.refreshing);
    // The source outlives the refused target, even though the command has gone back to Order.
    EXPECT_EQ(state.sourceKey, 1);
    // Started again, the first touch is the target, and A1's order moves there.
    command(TableCommand::ChangeTable);
    map.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("Y確定換桌至A2?", "S換桌完成!"));
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T001"), "A2");
    EXPECT_EQ(state.sourceKey, 0);
    map.draw(button(1)); // as the host's refresh does
    map.draw(button(2));

    // The next question is answered with no. Nothing moves, and the source is forgotten, unlike
    // after a target that is not free.
    host.answers = {false};
    command(TableCommand::ChangeTable);
    map.touch(button(2));
    map.touch(button(1));
    EXPECT_THAT(host.shown(), ElementsAre("Y確定換桌至A1?"));
    EXPECT_EQ(stateOf("A1"), "");
    EXPECT_EQ(state.sourceKey, 0);

    // An order touch forgets a source that a refused target kept.
    command(TableCommand::ChangeTable);
    map.touch(button(2));
    map.touch(button(3));
    EXPECT_EQ(state.sourceKey, 2);
    host.shown();
    // The refused target has put the command back to Order, so this is an order touch, and it
    // drops A2 as the source.
    map.touch(button(1));
    EXPECT_EQ(state.sourceKey, 0);
}

TEST_P(TableMapTest, ClearAndMergeGatherTheirTables)
{
    // A clear gathers tables touch by touch. A2 touched twice stays in the list once, and the
    // refresh timer stays stopped while tables are being picked.
    command(TableCommand::Clear);
    map.touch(button(2));
    map.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌已選入,不必重覆選取"));
    EXPECT_THAT(state.picked, ElementsAre(2));
    EXPECT_FALSE(host.refreshing);

    // The picked list outlives a change of command, so without this the merge would begin with A2
    // from the clear.
    state.picked.clear();
    command(TableCommand::Merge);
    map.touch(button(2)); // the main table
    EXPECT_EQ(state.mergeMain, "A2");
    map.touch(button(1)); // dining: not in a merge
    EXPECT_THAT(host.shown(), ElementsAre("W本桌用餐中無法執行併桌作業,請重新選擇"));
    // A merge for checkout accepts the dining table that a plain merge has just refused. The main
    // table A2 is held in mergeMain and is not in picked, which lists A1 alone.
    command(TableCommand::MergeForCheckout);
    map.touch(button(1));
    EXPECT_EQ(button(1).frame, TableFrame::Merged);
    EXPECT_THAT(state.picked, ElementsAre(1));

    // A main table's clear takes its merged tables along; an order touch on it shows its meal on them.
    db.update(tstable::tableno == "A1", {{tstable::tablebind, 1}});
    // btableno names the main table that A2 is merged into, and both rows share the bind number 1.
    db.update(tstable::tableno == "A2", {{tstable::tablebind, 1}, {tstable::btableno, "A1"}});
    // Drawing the main table is enough to pass its state on: A2's row and A2's button both turn to
    // Dining without being touched.
    map.draw(button(1));
    EXPECT_EQ(stateOf("A2"), Dining);
    EXPECT_EQ(button(2).face.state, Dining);
    state.picked.clear();
    button(1).bind = 1;
    command(TableCommand::Clear);
    // One touch on the main table picks keys 1 and 2, and A2 gets its frame as well.
    map.touch(button(1));
    EXPECT_THAT(state.picked, ElementsAre(1, 2));
    EXPECT_EQ(button(2).frame, TableFrame::Selected);
}

TEST_P(TableMapTest, ATableIsSplitAndUnsplitInOneStepEach)
{
    const auto part = [](const QString& number, int left) {
        return Row(tstable::table, {{tstable::tableno, number},
                                    {tstable::tbtop, 10},
                                    {tstable::tbleft, left},
                                    {tstable::tbwidth, 50},
                                    {tstable::tbheight, 40},
                                    {tstable::usetime, 120}});
    };
    // The parent stands in the middle on purpose. The part with the number A1 goes to the existing
    // row and uses up no key, so the other two get 3 + 1 = 4 and 3 + 2 = 5, and imaxno rises to 5.
    host.parts = Rows{part("A1-1", 0), part("A1", 60), part("A1-2", 120)};
    command(TableCommand::Split);
    map.touch(button(1));
    EXPECT_THAT(host.splitAsked, ElementsAre("A1 A 1"));
    EXPECT_THAT(host.shown(), ElementsAre("WA1拆桌作業完成!"));
    EXPECT_EQ(db.lookup(tsarea::imaxno, tsarea::areano == "A"), 5);
    const Row parent = table("A1"), first = table("A1-1"), second = table("A1-2");
    EXPECT_EQ(parent[tstable::kvmark], 1);
    EXPECT_EQ(parent[tstable::tablebind], 2);
    // The place during the split goes into actleft and acttop, while the tb columns of the parent
    // keep its home place. The undo depends on that to put the button back at its old size and
    // position.
    EXPECT_EQ(parent[tstable::actleft], 60);
    EXPECT_EQ(parent[tstable::tbwidth], 100); // its home place stays
    EXPECT_EQ(first[tstable::pkno], 4);
    EXPECT_EQ(second[tstable::pkno], 5);
    EXPECT_EQ(first[tstable::line_no], 4);
    EXPECT_EQ(second[tstable::line_no], 5);
    EXPECT_EQ(first[tstable::mpkno], 1);
    EXPECT_EQ(first[tstable::sonmark], 1);
    EXPECT_EQ(first[tstable::acttop], 10);
    // The parts carry no meal, so the split must leave the parent's own meal columns alone.
    EXPECT_EQ(button(1).face.state, Dining); // the parent keeps its meal
    EXPECT_EQ(button(1).face.timeUsed, Decimal::scaled(75, 2));
    EXPECT_EQ(button(4).face.diners, "0人");
    EXPECT_EQ(button(4).place, QRectF(0, 10, 50, 40));
    EXPECT_EQ(state.command, TableCommand::Order);
    EXPECT_TRUE(host.refreshing);

    // Undone only on the parent, and not while a table of the split is seated.
    command(TableCommand::Split);
    // The command stays on Split after this refusal, so the next touch is taken as an undo without
    // choosing the command again.
    map.touch(button(4));
    EXPECT_THAT(host.shown(), ElementsAre("W還原拆桌請點選主桌,請重新選擇"));
    EXPECT_EQ(state.command, TableCommand::Split);
    // The parent is emptied first because a seated parent is refused on its own account, and the
    // check of the other tables would not be reached.
    db.update(tstable::tableno == "A1", {{tstable::nowcond, ""}});
    db.update(tstable::tableno == "A1-2", {{tstable::nowcond, AwaitingCheckout}});
    map.touch(button(1));
    // The question comes first, and the seated table is found after the yes. All rows are still
    // there: the four of the fixture and two from the split.
    EXPECT_THAT(host.shown(), ElementsAre("Y確定執行還原拆桌處理?", "W桌位A1-2待結帳無法取消拆桌!"));
    EXPECT_EQ(db.count(from(tstable::table)), 6);

    db.update(tstable::tableno == "A1-2", {{tstable::nowcond, ""}});
    command(TableCommand::Split);
    map.touch(button(1));
    EXPECT_THAT(host.shown(), ElementsAre("Y確定執行還原拆桌處理?", "S桌位併桌已取消完成!"));
    EXPECT_EQ(db.count(from(tstable::table)), 4);
    EXPECT_EQ(table("A1")[tstable::kvmark], 0);
    EXPECT_EQ(table("A1")[tstable::tablebind], 0);
    EXPECT_EQ(table("A1")[tstable::actleft], 0);
    EXPECT_EQ(button(1).place, QRectF(0, 0, 100, 80));
    EXPECT_EQ(button(1).face.diners, "0人");
    EXPECT_FALSE(host.button(4));
    EXPECT_EQ(state.command, TableCommand::Split); // it stays on
    // The area's highest number is not taken back with the tables: it stays at 5 although the
    // highest key is 3 again.
    EXPECT_EQ(db.lookup(tsarea::imaxno, tsarea::areano == "A"), 5);
}

TEST_P(TableMapTest, ASplitOrUndoThatFailsMidwayChangesNothing)
{
    host.parts = Rows{Row(tstable::table, {{tstable::tableno, "A1"}, {tstable::tbleft, 60}}),
                      Row(tstable::table, {{tstable::tableno, "A1-1"}})};
    // The split must raise imaxno from 3 to 4, which is refused here. The new table's row and the
    // parent's new place have to be undone with it, and neither a button nor a success message may
    // appear.
    refuseChanges(db, "tsarea", "ROW.imaxno > 3");
    command(TableCommand::Split);
    EXPECT_THROW(map.touch(button(1)), StoreError);
    EXPECT_EQ(db.count(from(tstable::table)), 4);
    EXPECT_EQ(table("A1")[tstable::kvmark], 0);
    EXPECT_EQ(table("A1")[tstable::actleft], 0);
    EXPECT_FALSE(host.button(4));
    EXPECT_THAT(host.shown(), IsEmpty());

    allowChanges(db, "tsarea");
    command(TableCommand::Split);
    map.touch(button(1));
    db.update(tstable::tableno == "A1", {{tstable::nowcond, ""}});
    // Makes the undo fail at the split-off table. The parent must then still count as split and
    // keep its place at 60, with 4 + 1 = 5 rows in the table.
    refuseChanges(db, "tstable", "ROW.tableno = 'A1-1'", true);
    command(TableCommand::Split);
    EXPECT_THROW(map.touch(button(1)), StoreError);
    EXPECT_EQ(db.count(from(tstable::table)), 5);
    EXPECT_EQ(table("A1")[tstable::kvmark], 1);
    EXPECT_EQ(table("A1")[tstable::actleft], 60);
}

TEST_P(TableMapTest, ASeatedParentIsNotUndoneAndAGivenUpSplitWritesNothing)
{
    // host.parts is left empty, which is how a split that was given up comes back: a notice, no
    // new rows, and the command back on Order.
    command(TableCommand::Split);
    map.touch(button(1));
    EXPECT_THAT(host.shown(), ElementsAre("W放棄拆桌作業"));
    EXPECT_EQ(db.count(from(tstable::table)), 4);
    EXPECT_EQ(state.command, TableCommand::Order);

    // kvmark 1 makes a touch under Split an undo, without a real split before it. The state of the
    // parent is checked before the question, so only the refusal is shown.
    db.update(tstable::tableno == "A1", {{tstable::kvmark, 1}, {tstable::mpkno, 1}, {tstable::nowcond, Dining}});
    command(TableCommand::Split);
    map.touch(button(1));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌用餐中,無法取消拆桌作業,請重新選擇"));
    db.update(tstable::tableno == "A1", {{tstable::nowcond, AwaitingCheckout}});
    command(TableCommand::Split);
    map.touch(button(1));
    EXPECT_THAT(host.shown(), ElementsAre("W本桌待結帳,無法取消拆桌作業,請重新選擇"));
}

TEST_P(TableMapTest, TheSecondScreenProgramStartsByItsFullPath)
{
    options.secondScreen = true;
    options.secondScreenProgram = "/opt/pos/tsscreen2";
    RestaurantTableMap shown{{&db}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    shown.touch(button(2));
    EXPECT_THAT(host.started, ElementsAre("/opt/pos/tsscreen2"));
    EXPECT_EQ(db.value(from(scr2_data::table).select({scr2_data::autoexit})).number(), 1);
    // The first touch left autoexit at 1, and while it stands so the program is not started a
    // second time.
    shown.touch(button(2)); // it runs already
    EXPECT_EQ(host.started.size(), 1);

    // Takes away the mark of a running program, so that what holds the next start back is the name
    // alone, which is not a full path.
    db.update({}, {{scr2_data::autoexit, -1}});
    options.secondScreenProgram = "tsscreen2.Exe";
    RestaurantTableMap relative{{&db}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    relative.touch(button(2));
    EXPECT_EQ(host.started.size(), 1);
}

TEST_P(TableMapTest, OnTheServerTheCheckoutLockHoldsOrdersBack)
{
    // The true marks the database as the server, and on such a map paylock counts. With
    // lockProcessing set, a touch turns the lock over and uses the flag up; without it, a locked
    // table is refused.
    RestaurantTableMap server{{&db, true}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    state.lockProcessing = true;
    server.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S A2用餐結帳鎖定,目前無法再加點餐!"));
    EXPECT_EQ(table("A2")[tstable::paylock], 1);
    EXPECT_FALSE(state.lockProcessing);
    server.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S A2目前此桌用餐結帳鎖定,無法加點餐!"));
    EXPECT_THAT(host.orders, IsEmpty());
    state.lockProcessing = true;
    // The unlocking touch goes straight on to the order, so one order opens without another touch.
    server.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S A2用餐結帳鎖定已解鎖,目前可再加點餐!"));
    EXPECT_EQ(host.orders.size(), 1);
    // The host's own tables know no checkout lock.
    db.update(tstable::tableno == "A2", {{tstable::paylock, 1}});
    map.touch(button(2));
    EXPECT_EQ(host.orders.size(), 2);
}

TEST_P(TableMapTest, AFailedServerReadEndsTheTouchWithTheTimerStopped)
{
    // This database has no tables, so the reads of the map built on it fail. The failure ends in a
    // message and a false result, not in an exception, and the timer stopped for the touch is not
    // started again.
    ScratchDatabase empty{GetParam()};
    Database server{empty.location()};
    RestaurantTableMap lost{{&server, true}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    EXPECT_FALSE(lost.touch(button(2)));
    EXPECT_THAT(host.shown(), ElementsAre("S 無法建立通道,請重新進入系統"));
    EXPECT_FALSE(host.refreshing);
    EXPECT_THAT(host.orders, IsEmpty());
}

TEST_P(TableMapTest, LayoutEditingSelectsOneTableAtATime)
{
    button(1).layoutEditing = button(2).layoutEditing = true;
    map.touch(button(1));
    // Selecting A2 takes the frame off A1, and state.layout then holds A2's row.
    map.touch(button(2));
    EXPECT_EQ(button(1).frame, TableFrame::None);
    EXPECT_EQ(button(2).frame, TableFrame::Layout);
    ASSERT_TRUE(state.layout);
    EXPECT_EQ((*state.layout)[tstable::tableno], "A2");
    EXPECT_EQ(state.selectedInLayout, 2);
    EXPECT_TRUE(host.refreshing); // the map's timer is not touched

    // While a table is being moved, a touch does not select, so A2 stays the selected one.
    state.layoutMoving = true;
    map.touch(button(1));
    EXPECT_EQ(button(1).frame, TableFrame::None);
    EXPECT_EQ(state.selectedInLayout, 2);
}

TEST_P(TableMapTest, CompactSplitLabelsShowTheNumberAndTheStartTimeAlone)
{
    options.compactSplitLabels = true;
    RestaurantTableMap compact{{&db}, options, host, state, [] { return QDateTime({2024, 3, 5}, {12, 30}); }};
    // The one part does not bear the number A2, so no part goes to the parent's row: A2 is not
    // marked as split, while A2-1 becomes a new table with key 4.
    host.parts = Rows{Row(tstable::table, {{tstable::tableno, "A2-1"}})};
    command(TableCommand::Split);
    compact.touch(button(2));
    EXPECT_TRUE(button(4).compact);
    EXPECT_EQ(button(4).bind, 2);
    EXPECT_EQ(button(4).name, "A2-1");
    EXPECT_EQ(button(2).bind, 0); // no part of the split kept the parent's number
    EXPECT_EQ(table("A2")[tstable::kvmark], 0);
}

/// A quick map of areas A and B, 25 tables a row, at 12:30.
class QuickTableTest : public EngineTest {
protected:
    QuickTableTest()
    {
        createMenuTables(db);
        // A1 is given no state, yet its start time makes it dining. A2 has nothing but a colour of
        // its own, and A3 names A1 in btrem as its main table. All three are columns of one row,
        // so a write to any of them changes area A's row.
        db.save(Row(slot_tstable::table, {{slot_tstable::areano, "A"}, {slot_tstable::usetime, 120}})
                    .setValue(tableSlot(1).tabno, "A1")
                    .setValue(tableSlot(1).ttime, "11:00")
                    .setValue(tableSlot(1).tmqty, 2)
                    .setValue(tableSlot(1).tamo, 300)
                    .setValue(tableSlot(2).tabno, "A2")
                    .setValue(tableSlot(2).tabcolor, 255)
                    .setValue(tableSlot(3).tabno, "A3")
                    .setValue(tableSlot(3).ttime, "12:00")
                    .setValue(tableSlot(3).btrem, "A1"));
        db.save(Row(slot_tstable::table, {{slot_tstable::areano, "B"}}).setValue(tableSlot(1).tabno, "B1"));
        db.save(Row(toutp::table, {{toutp::tradeno, "T9"}, {toutp::deskno, "A1"}}));
        state.area = "A";
        state.login = "AMY";
        for (int slot : {1, 2, 3})
            show(slot, "A" + QString::number(slot));
    }

    // A test can pass a map of its own to redraw a button of the shared host; without one the
    // fixture's map draws it.
    TableButton& show(int slot, const QString& number, QuickTableMap* on = nullptr)
    {
        TableButton& button = host.addButton(slot);
        button.number = number;
        (on ? *on : map).draw(button);
        return button;
    }
    Row area(const QString& code) { return *db.first(from(slot_tstable::table).where(slot_tstable::areano == code)); }
    TableButton& button(int key) { return host.buttons.at(key); }

    Database db{scratch.location()};
    TableHost host;
    TableMapState state;
    TableMapOptions options;
    std::function<QDateTime()> clock = [] { return QDateTime({2024, 3, 5}, {12, 30}); };
    QuickTableMap map{{&db}, options, host, state, clock};
};
ON_BOTH_ENGINES(QuickTableTest);

TEST_P(QuickTableTest, ASlotIsDrawnFromItsAreaRow)
{
    EXPECT_EQ(button(1).face.state, Dining);
    // The amount appears although showsAmount was not switched on, unlike on the other map.
    EXPECT_EQ(button(1).face.diners, "2人$300");
    EXPECT_EQ(button(1).face.colour, TableColour::Dining);
    EXPECT_EQ(button(1).face.timeUsed, Decimal::scaled(75, 2));
    EXPECT_EQ(button(2).face.diners, "0人");
    EXPECT_EQ(button(2).face.colour, TableColour::Own);
    EXPECT_EQ(button(3).mainTable, "A1");
    // Being merged outweighs having a start time: A3 has 12:00 set and still gets the combined
    // colour.
    EXPECT_EQ(button(3).face.colour, TableColour::Combined);

    options.english = true;
    QuickTableMap english{{&db}, options, host, state, clock};
    show(1, "A1", &english);
    EXPECT_EQ(button(1).face.state, "Dine In");
}

TEST_P(QuickTableTest, AMergedTableOpensItsMainTablesOrder)
{
    map.touch(button(3));
    ASSERT_EQ(host.orders.size(), 1);
    EXPECT_EQ(host.orders.front().table, "A1");
    EXPECT_EQ(host.orders.front().area, "A");
    // The staff is the login itself, with no window and no look into psusermark.
    EXPECT_EQ(host.orders.front().staff, "AMY");
    EXPECT_THAT(host.staffWindows, IsEmpty());
    map.touch(button(2));
    EXPECT_EQ(host.orders.back().table, "A2");
    EXPECT_TRUE(host.refreshing);
}

TEST_P(QuickTableTest, OnTheServerASlotIsHeldByTheStationThatOrders)
{
    // A station holds a slot under its machine name, or under its account name on a remote
    // desktop. The slot still names POS1 after the order's touch has ended, and the second station
    // is refused because of it.
    QuickTableMap first{{&db, true}, options, host, state, clock};
    first.machineName = [] { return QString("POS1"); };
    first.remoteDesktop = [] { return false; };
    first.touch(button(2));
    EXPECT_EQ(area("A").value(tableSlot(2).opuser).text(), "POS1");

    QuickTableMap second{{&db, true}, options, host, state, clock};
    second.remoteDesktop = [] { return true; };
    second.accountName = [] { return QString("amy"); };
    second.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("S 目前此桌POS1已在點餐中"));
    EXPECT_EQ(host.orders.size(), 1);
    first.touch(button(2)); // the same station again
    EXPECT_EQ(host.orders.size(), 2);
}

TEST_P(QuickTableTest, AnOrderMovesToAnotherAreaInOneStep)
{
    state.command = TableCommand::ChangeTable;
    map.touch(button(1));
    // This button is not one of the host's, and state.area is still A, so the row of area B has to
    // be found by the number B1.
    TableButton target{.key = 1, .number = "B1"};
    map.touch(target);
    EXPECT_THAT(host.shown(), ElementsAre("Y確定換桌至B1?", "S換桌完成!"));
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T9"), "B1");
    EXPECT_EQ(area("A").value(tableSlot(1).ttime).text(), "");
    EXPECT_EQ(area("A").value(tableSlot(1).tamo).number(), 0);
    EXPECT_EQ(area("B").value(tableSlot(1).ttime).text(), "11:00");
    EXPECT_EQ(area("B").value(tableSlot(1).tmqty).number(), 2);
    EXPECT_EQ(area("B").value(tableSlot(1).tamo).number(), 300);
    EXPECT_EQ(button(1).face.state, Dining); // another area's change leaves the source's button as it was

    // Moving back from B1 to A2 must write the rows of both areas, and A's is refused. The order
    // and B's slot must then stay as they are.
    refuseChanges(db, "slot_tstable", "ROW.areano = 'A'");
    state.command = TableCommand::ChangeTable;
    // Never drawn, so its state is set by hand to let it pass as a source with a meal.
    TableButton dining{.key = 1, .number = "B1", .face = {.state = Dining}};
    map.touch(dining);
    EXPECT_THROW(map.touch(button(2)), StoreError);
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T9"), "B1");
    EXPECT_EQ(area("B").value(tableSlot(1).ttime).text(), "11:00");
    EXPECT_EQ(area("A").value(tableSlot(2).ttime).text(), "");
    EXPECT_EQ(state.sourceKey, 0);
}

TEST_P(QuickTableTest, ItsMessagesFollowTheEnglishSwitch)
{
    options.english = true;
    QuickTableMap english{{&db}, options, host, state, clock};
    state.command = TableCommand::Clear;
    english.touch(button(2));
    english.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("WThis table has been selected,do not have to repeat the selected"));
    state.command = TableCommand::ChangeTable;
    english.touch(button(2));
    EXPECT_THAT(host.shown(), ElementsAre("WThis table without order item,not required to perform change table!"));
    state.command = TableCommand::Merge;
    english.touch(button(2));
    EXPECT_FALSE(host.refreshing); // a command it does not serve stops the timer alone
}

} // namespace
} // namespace kevra
