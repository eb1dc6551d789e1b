/*
 * Exercises the availability look-ahead, which adds the rentals due back within a range of days to
 * an item's stock and lists the days on which something is available. The fixture seeds goods and
 * stock over the till's own data, each stock test writes issue lines through due(), and
 * listedFor() renders the result as one string to compare. The last test takes chosen rows onward
 * into a sale's lines.
 */
#include "frontdesk/rules/availability_lookahead.h"
#include "frontdesk/till.h"

namespace kevra {
namespace {

using namespace lookahead;

class LookAhead : public TillTest {
protected:
    LookAhead()
    {
        db().insert({Row(goods::table, {{goods::goodno, "C"}, {goods::goodname, "發電機"}, {goods::kindno, "K2"}}),
                     Row(goods::table, {{goods::goodno, "D"}, {goods::goodname, "鷹架連接器"}})});
        stock({{"A", 3}, {"B", 0}, {"C", 4}, {"D", -2}});
    }
    /// Figures written straight in: the look-ahead reads them, and posts nothing.
    void stock(std::initializer_list<std::pair<QString, int>> quantities)
    {
        for (const auto& [item, quantity] : quantities)
            db().save(db().find(goods::goodno, item)->set(goods::quantity, quantity));
    }
    // The issue header is written once per tradeno, so buyout counts only on the first call for
    // that issue. What is still out is issued less returned: 5 issued and 1 returned leaves 4.
    void due(const QString& issue, const QString& item, int day, int issued, int returned = 0, int buyout = 0)
    {
        if (!db().find(rtoutp::tradeno, issue))
            db().insert({Row(rtoutp::table, {{rtoutp::tradeno, issue}, {rtoutp::buyout, buyout}})});
        db().insert({Row(rtopitem::table, {{rtopitem::tradeno, issue},
                                           {rtopitem::goodno, item},
                                           {rtopitem::pretdate, QDate(2024, 3, day)},
                                           {rtopitem::tradeqty, issued},
                                           {rtopitem::retqty, returned}})});
    }
    QString listedFor(LookAheadCriteria criteria)
    {
        return listed(lookAhead(db(), criteria), {goodno, pretdate, quantity, brqty, tradeqty});
    }

    LookAheadCriteria tenDays{.first = {2024, 3, 1}, .last = {2024, 3, 10}};
};
ON_BOTH_ENGINES(LookAhead);

TEST_P(LookAhead, CountsStockAndWhatIsDueBackByEachDayAsAHandCountDoes)
{
    due("D1", "A", 5, 2);
    due("D1", "A", 8, 1);
    due("D2", "A", 8, 5, 1);    // 4 still out
    due("D3", "A", 6, 7, 0, 1); // a buy-out stays with the customer
    due("D2", "A", 11, 1);      // after the last day
    due("D2", "A", 2, 3, 3);    // all back already
    due("D1", "D", 3, 1);
    due("D1", "D", 6, 3);
    // For A, 3 in stock plus 2 due on the 5th gives 5, and 1 + 4 more on the 8th gives 10. D
    // starts at -2, so the 1 due on the 3rd leaves -1 and no row, and the 3 due on the 6th bring
    // it to 2. C has nothing due and shows a blank date.
    EXPECT_EQ(listedFor(tenDays), "A 2024-03-05 3 2 5 | A 2024-03-08 3 5 10 | C  4 0 4 | D 2024-03-06 -2 3 2");

    // A day already past never counts, and nor does a range that ends before it starts.
    EXPECT_EQ(listedFor({.first = {2024, 3, 6}, .last = {2024, 3, 10}}),
              "A 2024-03-08 3 5 8 | C  4 0 4 | D 2024-03-06 -2 3 1");
    // With an empty last day nothing due counts, which leaves A and C with their bare stock and D,
    // at -2, out of the list.
    EXPECT_EQ(listedFor({.first = {2024, 3, 6}, .last = {}}), "A  3 0 3 | C  4 0 4");
}

TEST_P(LookAhead, TheCriteriaCutBothTheLinesDueAndTheCatalogue)
{
    due("D1", "A", 5, 2);
    const struct {
        LookAheadCriteria criteria;
        QString found;
    } cases[] = {
        {{.item = "A"}, "A 2024-03-05"},
        {{.kind = "K2"}, "C "},
        {{.name = "鷹架"}, ""}, // B has nothing in stock, D is short of it
        {{.name = "鑽孔"}, "A 2024-03-05"},
        {{.item = "NONE"}, ""},
    };
    // Each case is taken by copy because the range of days is filled in here.
    for (auto [criteria, found] : cases) {
        criteria.first = tenDays.first;
        criteria.last = tenDays.last;
        EXPECT_EQ(listed(lookAhead(db(), criteria), {goodno, pretdate}), found);
    }
}

TEST_P(LookAhead, GivesEachItemTheDatesOfItsLatestContract)
{
    Documents documents(context);
    documents.addContract("R1", {{"A", 1}}, {{rent::brdate, QDate(2024, 2, 1)}, {rent::erdate, QDate(2024, 2, 9)}});
    const Rows rows = lookAhead(db(), {.item = "A", .first = tenDays.first, .last = tenDays.last});
    EXPECT_EQ(listed(rows, {goodno, lastout, lastin}), "A 2024-02-01 2024-02-09");
}

TEST_P(LookAhead, TickedRowsBecomeLinesAtTheCustomersPriceWithKeysFromTheSale)
{
    context.settings.set(pos::dealerPrices, "1");
    Sale sale = saleOf({"B", "B"});
    sale.header.set(rent::ctmno, "C12").set(rent::imaxno, 7);
    const Rows chosen = {Row({{goodno, QString("A")}}), Row({{goodno, QString("A")}})};
    // The header holds 7 as the last key used, so the two rows take 8 and 9 and the header moves
    // on to 9. Line numbers run on from the sale's own two lines.
    addLookAheadLines(context, sale.header, sale.lines, chosen);
    EXPECT_EQ(listed(sale.lines.rows, {rentitem::line_no, rentitem::goodno, rentitem::pkno, rentitem::rentqty,
                                       rentitem::tradeqty, rentitem::saleprice, rentitem::unitp}),
              "1 B 1 1 1 50  | 2 B 2 1 1 50  | 3 A 8 1 1 100 天 | 4 A 9 1 1 100 天");
    EXPECT_EQ(sale.header[rent::imaxno], 9);
}

} // namespace
} // namespace kevra
