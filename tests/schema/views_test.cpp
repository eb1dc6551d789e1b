/*
 * Checks what the views select, in which order, and how rows read through them are saved again.
 * The fixture creates the whole structure, the tests add a few rows, and shown() runs a view's
 * query and returns one column as texts. Expected lists therefore cover both the choice of rows
 * and their order.
 */
#include "schema/creation.h"
#include "schema/views.h"
#include "store/cursor.h"
#include "store/lines.h"
#include "support/engines.h"

namespace kevra {

using testing::ElementsAre;
using testing::IsEmpty;

class Views : public EngineTest {
protected:
    Views() { createMissing(db); }

    // The field may come from a joined table as well as from the view's own. Without a parameter
    // an empty value is passed.
    QStringList shown(const View& view, const Column& field, const Value& parameter = {})
    {
        QStringList texts;
        for (const Row& row : db.rows(view.query(parameter)))
            texts << row.value(field).text();
        return texts;
    }
    void addCheque(const QString& receipt, const QString& number, const QString& customer = {})
    {
        db.save(
            Row(checkin::table, {{checkin::cashino, receipt}, {checkin::checkno, number}, {checkin::ctmno, customer}}));
    }

    Database db{scratch.location()};
};
ON_BOTH_ENGINES(Views);

TEST_P(Views, EveryViewFindsARowByItsKey)
{
    // Some views leave out rows whose supplier is not on file. This blank supplier is the partner
    // of rows with a blank supplier number.
    db.save(Row(sup::table));
    for (const DatabaseDefinition& definition : databases()) {
        for (const View* view : definition.views) {
            SCOPED_TRACE(view->name);
            Row row(view->table());
            if (view->match != View::Match::All)
                row.put(view->matched, "B");
            row = db.save(row);
            EXPECT_EQ(Pager(db, view->query("B")).nextPage(10).size(), 1);
            // The single row has the key B, so a search for C must miss it, unless the view
            // matches all rows.
            EXPECT_EQ(db.count(view->query("C")), view->match == View::Match::All ? 1 : 0);
            EXPECT_EQ(view->sendsUpdates, view->name.ends_with("_v") || view == &views::goods_uv);
            // Several views read the same table, so the row must go before the next view is
            // counted.
            db.remove(row);
        }
    }
}

TEST_P(Views, AReceiptHoldsOnlyItsOwnCheques)
{
    addCheque("", "DEPOSIT");
    addCheque("123456789012345", "K2");
    addCheque("123456789012345", "K1");
    addCheque("1234567890", "K3");
    // An empty receipt number finds nothing, although the first cheque is stored with one.
    EXPECT_THAT(shown(views::checkin_v, checkin::checkno, ""), IsEmpty());
    // The whole receipt number: two receipts that begin alike keep their own cheques.
    EXPECT_THAT(shown(views::checkin_v, checkin::checkno, "123456789012345"), ElementsAre("K1", "K2"));
    EXPECT_THAT(shown(views::checkin_v, checkin::checkno, "1234567890"), ElementsAre("K3"));
}

TEST_P(Views, ChequesAreSoughtByTheirOwnNumber)
{
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同"}}));
    addCheque("A2", "K2", "C1");
    addCheque("A1", "K3");
    addCheque("Z1", "K1");
    // The search starts at cheque number K2, which leaves out K1, and the result is in the order
    // of the receipts: A1 with K3, then A2 with K2.
    EXPECT_THAT(shown(views::checkin_sv, checkin::checkno, "K2"), ElementsAre("K3", "K2"));
    // K3 has no customer and still appears, with an empty name.
    EXPECT_THAT(shown(views::checkin_sv, ctm::ctmname, "K2"), ElementsAre("", "大同"));
}

TEST_P(Views, LeaveOutWhatIsStoppedClosedOrWithoutSupplier)
{
    const std::tuple<const View&, Column, Column> marked[] = {{views::goods_sv, goods::goodno, goods::stopmark},
                                                              {views::svevent_tv, svevent::tradeno, svevent::clsmark},
                                                              {views::wkmsg_tv, wkmsg::tradeno, wkmsg::okmark}};
    for (const auto& [view, key, mark] : marked) {
        // Two rows that differ in the mark: A has it set, B does not.
        db.insert({Row(view.table(), {{key, "A"}, {mark, 1}}), Row(view.table(), {{key, "B"}})});
        EXPECT_THAT(shown(view, key), ElementsAre("B")) << view.name;
    }
    db.save(Row(sup::table, {{sup::supno, "S1"}, {sup::supname, "永豐"}}));
    db.insert({Row(inp::table, {{inp::supno, "GONE"}}), Row(inp::table, {{inp::supno, "S1"}})});
    EXPECT_THAT(shown(views::inp_sv, sup::supname), ElementsAre("永豐"));
}

TEST_P(Views, RenumberedAndRepeatedKeysStillReachTheRightRow)
{
    // All three units get line number 1, so the number cannot tell them apart.
    for (const char* name : {"台", "組", "支"})
        db.save(Row(gunit::table, {{gunit::line_no, 1}, {gunit::unit, name}}));
    Lines units(db, views::gunit_v);
    units.removeIf([](const Row& row) { return row[gunit::unit] == "組"; });
    std::ranges::reverse(units.rows);
    // Leaves 支 as 1 and 台 as 2. Saving must find each stored row by something other than its line
    // number, since both were 1, and must delete the row taken out.
    units.renumber(gunit::line_no);
    units.save(db);
    EXPECT_THAT(shown(views::gunit_v, gunit::unit), ElementsAre("支", "台"));
}

} // namespace kevra
