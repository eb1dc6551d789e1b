/*
 * Checks the catalogue's rules against a freshly seeded database: item groups, class serials and
 * documents, item searches, code ranges and sheet labels. A test stores what it needs beyond the
 * seeded items A1, A2, B1 and Z9, calls a rule, and compares a flattened listing in which " | "
 * parts the rows and a space parts the fields. The expected strings therefore depend on the seeded
 * rows and on their order as well as on the rule.
 */
#include "catalogue/reports/item_list.h"
#include "catalogue/rules/item_classes.h"
#include "catalogue/rules/item_group.h"
#include "catalogue/rules/item_search.h"
#include "catalogue/rules/sheet_labels.h"
#include "catalogue/rules_fixture.h"
#include "schema/views.h"

namespace kevra {

using CatalogueRules = CatalogueFixture;
ON_BOTH_ENGINES(CatalogueRules);

// A size becomes a code of prefix, separator and size. T-M is stored beforehand under another
// name, to show that an existing item is left as it was.
TEST_P(CatalogueRules, AGroupAddsOnlyTheMissingSizesAndAllOrNone)
{
    const Row shared(goods::table, {{goods::goodname, "安全帽"}});
    const Query group = from(goods::table).where(beginsWith(goods::goodno, "T"));
    database.save(Row(goods::table, {{goods::goodno, "T-M"}, {goods::goodname, "別台存入"}}));

    // The limit counts a Chinese character as two: "T-" and nine of them make exactly 20, and the
    // added X makes 21. The valid size S of the same call isn't stored either, since the later
    // call still counts it as new.
    EXPECT_THAT([&] { createItemGroup(context, "T", "S,一二三四五六七八九X", shared); }, failsWith("超過20字元"));
    EXPECT_EQ(createItemGroup(context, "T", ",\n,", shared), 0);
    // Sizes are split at commas and line breaks and trimmed, and a space within one is kept. Of
    // the five entries M exists already and the second S is a repeat, which leaves three.
    EXPECT_EQ(createItemGroup(context, " T ", " S ,M\r\nX L,S,一二三四五六七八九", shared), 3);
    EXPECT_EQ(listed(database.rows(group), {goods::goodno, goods::goodname}),
              "T-M 別台存入 | T-S 安全帽 | T-X L 安全帽 | T-一二三四五六七八九 安全帽");
    EXPECT_EQ(database.lookup(goods::datadate, goods::goodno == "T-S"), context.today());

    // The separator is read from the settings at each call, so the next group gets U0S instead of
    // U-S.
    context.settings.set(pos::sizeSeparator, "0");
    createItemGroup(context, "U", "S", shared);
    EXPECT_TRUE(database.exists(goods::goodno, "U0S"));
}

// Two edits start from the same two stored lines. The first drops the last line and adds X, which
// takes over the freed serial 2. The second still holds the dropped line and adds Y, which must go
// past X to 3 without bringing the dropped line back.
TEST_P(CatalogueRules, TopClassSerialsPassThoseStoredMeanwhileButNotThoseDeleted)
{
    const auto save = [&](Lines classes) {
        // Serials are given in the transaction that saves them, so that they are worked out from
        // what is stored at that moment.
        database.transaction([&] {
            giveTopClassSerials(database, classes);
            classes.save(database);
        });
        return listed(database.rows(from(kind::table)), {kind::kindno, kind::pkno});
    };
    Lines here(database, views::kind_v), there(database, views::kind_v);
    there.rows.pop_back();
    there.append().set(kind::kindno, "X");
    here.append().set(kind::kindno, "Y");
    EXPECT_EQ(save(there), "TOOL 1 | X 2");
    EXPECT_EQ(save(here), "TOOL 1 | X 2 | Y 3");
}

// The same edited lines are stored twice, as if two users had each added a third line. The second
// attempt must fail and leave the first one's line alone, instead of overwriting it or adding a
// fourth.
TEST_P(CatalogueRules, TheLaterOfTwoEditsThatAddClassLinesFails)
{
    const Row header = *database.find(mkind::mtno, "M00001");
    Lines lines(database, views::mkindi_v, "M00001");
    lines.append().set(mkindi::mkindno, "NEW");
    const auto save = [&](const Lines& edited) {
        database.transaction([&] { middleClassDocument.store(database, header, edited); });
    };
    save(lines);
    EXPECT_THROW(save(lines), StoreError);
    // The new line comes back with the kindno TOOL, which the test never set on it.
    EXPECT_EQ(listed(database.rows(views::mkindi_v.query("M00001")), {mkindi::pkno, mkindi::kindno}),
              "1 TOOL | 2 TOOL | 3 TOOL");
}

// A second class row with the code TOOL makes the document M00001 appear twice. M3, whose class is
// TOOLS, stays out, so a short code isn't taken as a prefix. M4 is found by a code that differs
// from its own in the eleventh character alone.
TEST_P(CatalogueRules, ClassDocumentsMatchOnTenCharactersAndRepeatWithTheirClass)
{
    database.insert({Row(mkind::table, {{mkind::mtno, "M3"}, {mkind::kindno, "TOOLS"}}),
                     Row(mkind::table, {{mkind::mtno, "M4"}, {mkind::kindno, "0123456789A"}})});
    database.save(Row(kind::table, {{kind::kindno, "TOOL"}, {kind::kindname, "手工具"}}));
    const auto found = [&](const QString& code, QDate last = {2024, 12, 31}) {
        return listed(database.rows(middleClassDocument.matching(code, {}, last)), {mkind::mtno});
    };
    EXPECT_EQ(found("TOOL"), "M00001 | M00001");
    EXPECT_EQ(found("0123456789B"), "M4");
    EXPECT_EQ(found("LIFT", {2024, 2, 4}), "");
}

TEST_P(CatalogueRules, ItemSearches)
{
    using namespace itemCriteria;
    database.insert({Row(cgitem::table, {{cgitem::ctmno, "C1"}, {cgitem::ctmgno, "OUR-7"}, {cgitem::goodno, "B1"}})});
    database.insert({Row(sqitem::table, {{sqitem::supno, "S2"}, {sqitem::sgoodno, "THEIRS"}, {sqitem::goodno, "A1"}})});
    // Each case pairs a query with the item codes it must give. In the second, "%" stands for the
    // 孔 of 電動鑽孔機 and the leading space is ignored. R-7 is found inside OUR-7, but under customer
    // C1 and not C2. A first class of ZZ without a last class restricts nothing, so just the code
    // range from A2 applies.
    const std::pair<Query, QString> cases[] = {
        {itemsContaining(criteria()), "A1 | A2 | B1 | Z9"},
        {itemsContaining(criteria({{goods::goodname, " 鑽%機"}, {goods::spec, "1_V"}})), "A1 | A2"},
        {itemsContaining(criteria({{goods::sgoodno, "hd"}})), ""},
        {multiFieldSearch(criteria({{goods::sgoodno, "HD"}})), ""},
        {multiFieldSearch(criteria({{goods::udcname1, "藍"}, {goods::kindno, "TOOL"}})), "A1"},
        {multiFieldSearch(criteria({{customersCode, "R-7"}, {ctm::ctmno, "C1"}})), "B1"},
        {multiFieldSearch(criteria({{customersCode, "R-7"}, {ctm::ctmno, "C2"}})), ""},
        {multiFieldSearch(criteria({{suppliersCode, "THE"}})), "A1"},
        {multiFieldSearch(criteria({{goods::supno, "S1"}})), ""},
        {batchPickSearch(criteria({{lastClass, "LIFT"}})), "B1 | Z9"},
        {batchPickSearch(criteria({{firstClass, "ZZ"}, {firstCode, "A2"}})), "A2 | B1 | Z9"},
        {batchPickSearch(criteria({{goods::gbarcode, "4710001"}, {goods::sgoodno, "CD-18"}})), "A2"},
        {batchPickSearch(criteria({{goods::supno, "S1"}})), "A1"},
    };
    for (int number = 0; const auto& [query, expected] : cases)
        EXPECT_EQ(listed(database.rows(query), {goods::goodno}), expected) << "case " << ++number;

    // The multi-field search goes by the supplier in the sqitem row inserted above and shows that
    // one. Under S1 it finds nothing, although the batch pick finds A1 there.
    EXPECT_EQ(listed(database.rows(multiFieldSearch(criteria({{goods::supno, "S2"}}))), {goods::supno}), "S2");
    // A customer without a customer's code doesn't count as a condition.
    EXPECT_THAT([] { multiFieldSearch(criteria({{ctm::ctmno, "C1"}})); }, failsWith("未輸入任何條件"));

    EXPECT_EQ(listed(quickSearch(database, criteria({{goods::gbarcode, "4710001"}})), {goods::goodno}), "A1");
    EXPECT_EQ(listed(quickSearch(database, criteria({{goods::goodname, "機"}})), {goods::goodno}), "A2 | A1 | Z9");
    // Blank criteria give no rows here, whereas itemsContaining answers them with the whole
    // catalogue.
    EXPECT_EQ(listed(quickSearch(database, criteria()), {goods::goodno}), "");
}

TEST_P(CatalogueRules, OnlyTheBarcodesTakeUpToACodeTheCodesThatBeginWithIt)
{
    using namespace itemCriteria;
    // A10 begins with A1 and sorts between A1 and A2, so it tells a prefix match from a comparison
    // of whole codes.
    database.save(Row(goods::table, {{goods::goodno, "A10"}, {goods::goodname, "鎚鑽"}}));
    using Rule = std::function<Rows(const Row&)>;
    const Rule barcodes = [&](const Row& range) {
        return barcodeLines(database, BarcodeSettings(context.settings), range).rows;
    };
    const Rule sheets = [&](const Row& range) { return sheetLabelCounts(database, range).rows; };
    const Rule list = [&](const Row& range) { return itemList(context, Row(range).put(itemListLayout, 1)).rows; };
    const Rule pick = [&](const Row& range) { return database.rows(batchPickSearch(range)); };
    // The cases refer to the rules above instead of copying them, so those must outlive the table.
    // An upper end of "A" takes in A1, A10 and A2 for the barcodes, and a blank one leaves the
    // range open.
    const struct {
        const Rule& rule;
        QString first, last, expected;
    } cases[] = {
        {barcodes, "A1", "A1", "A1 | A10"},
        {barcodes, "A10", "A2", "A10 | A2"},
        {barcodes, "", "A", "A1 | A10 | A2"},
        {barcodes, "B1", "", "B1 | Z9"},
        // The sheet labels, the item list and the batch pick compare whole codes.
        {sheets, "A1", "A1", "A1"},
        {list, "A1", "A1", "A1"},
        {pick, "A1", "A1", "A1"},
    };
    for (int number = 0; const auto& [rule, first, last, expected] : cases)
        EXPECT_EQ(listed(rule(criteria({{firstCode, first}, {lastCode, last}})), {goods::goodno}), expected)
            << "case " << ++number;
}

// The count of a line says how often it is printed: 2 prints the first line twice and 0 drops the
// second. The third line gets no count here and is printed once.
TEST_P(CatalogueRules, SheetLabelsRepeatAndCompleteTheirLines)
{
    Lines counts = sheetLabelCounts(database, criteria({{goods::mkindno, "DRILL"}}));
    counts.rows[0].set(sheetLabel::count, 2);
    counts.rows[1].set(sheetLabel::count, 0);
    // Completing fills in the colour of A1 but keeps the name that was typed.
    completeSheetLabel(database, counts.append().set(goods::goodno, "A1").set(goods::goodname, "自填"));
    // A line without an item prints nothing, even with a count of 5.
    counts.append().set(sheetLabel::count, 5);
    EXPECT_EQ(listed(sheetLabels(counts), {goods::goodname, goods::udcname1, goods::unit}),
              "電動鑽孔機 藍色  | 電動鑽孔機 藍色  | 自填 藍色 ");
}

} // namespace kevra
