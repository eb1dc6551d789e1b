/*
 * Turns contract lines into a table with one column per size. Each line's item code is split into
 * a group and a size, and its quantity goes to the slot of that size; lines of the same note and
 * group are then summed into one row. The page is filled up last, since only the folded rows show
 * how many are missing. putSizeValues gives the layout the matching headings and page length.
 */
#include "rental/reports/size_table.h"

#include "base/text.h"
#include "rental/rules/rental_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// Used both to fill up the last page and as the xpage_line value, so that rows and layout agree on
// the page length.
constexpr int RowsPerPage = 22;
constexpr int SizeCodeWidth = 3;
constexpr char EndMarker[] = "***以下空白***";

constexpr auto goodno = textField("goodno", 20);
constexpr auto tradeqty = numberField("tradeqty", 14, 4);
constexpr auto saleprice = numberField("saleprice", 14, 4);
constexpr auto goodname = textField("goodname", 60);
constexpr auto gamount = numberField("gamount", 14, 4);
constexpr auto goodno2 = textField("goodno2", 20);
constexpr auto sizeno = numberField("sizeno", 13, 3);
constexpr auto sortno = numberField("sortno", 13, 3);
constexpr auto lineNote = textField("note", 20);

using SlotNames = std::array<std::string_view, RentalSettings::SizeSlots>;
// Quantities and Headings run in the same slot order as the configured size codes. Reordering one
// alone would print quantities under the wrong size.
constexpr SlotNames Quantities{"sizeq1", "sizeq2", "sizeq3",  "sizeq4",  "sizeq5",  "sizeq6",  "sizeq7",
                               "sizeq8", "sizeq9", "sizeq10", "sizeq11", "sizeq12", "sizeq13", "sizeq14"};
constexpr SlotNames Headings{"lcSize1", "lcSize2", "lcSize3",  "lcSize4",  "lcSize5",  "lcSize6",  "lcSize7",
                             "lcSize8", "lcSize9", "lcSize10", "lcSize11", "lcSize12", "lcSize13", "lcSize14"};

std::vector<Column> slotQuantities()
{
    std::vector<Column> columns;
    for (const std::string_view name : Quantities)
        columns.push_back(numberField(name, 13, 3));
    return columns;
}

// Every row of the table starts as a copy of this one, so all have the same columns, and slots
// without a quantity are empty.
Row blankRow()
{
    std::vector<Column> columns = slotQuantities();
    columns.insert(columns.begin(), {goodno, tradeqty, saleprice, goodname, gamount, goodno2});
    columns.insert(columns.end(), {sizeno, sortno, lineNote});
    Row row;
    for (const Column& column : columns)
        row.put(column, column.empty());
    return row;
}

// With "-" as the separator, A100-XL gives group A100 and size XL; if XL is the third configured
// code, the quantity goes to sizeq3 and sortno is 3. A code without a separator becomes its own
// group, and its beginning is tried as the size.
Row sizeRow(Row row, const Row& line, const RentalSettings& settings)
{
    const QString code = line[rentitem::goodno];
    const qsizetype separator = code.indexOf(settings.sizeSeparator());
    const QString group = separator < 0 ? QString() : code.left(separator).trimmed();
    const QString size = cutToWidth(code.mid(separator + 1).trimmed(), SizeCodeWidth).trimmed();
    const qsizetype slot = settings.sizeCodes().indexOf(size);

    row.copy(line, {goodno, tradeqty, saleprice, goodname, lineNote});
    row.set(goodno2, group.isEmpty() ? code : group)
        .set(sizeno, Decimal::parse(size).value_or(0))
        .set(sortno, slot + 1);
    // A size that is not configured has slot -1: its quantity still counts in tradeqty but shows
    // under no size.
    if (slot >= 0)
        row.setValue(slotQuantities()[slot], line[rentitem::tradeqty]);
    return row;
}

} // namespace

Rows sizeTable(const Rows& lines, const Settings& settings)
{
    const Row blank = blankRow();
    Rows rows;
    for (const Row& line : lines)
        rows.push_back(sizeRow(blank, line, RentalSettings(settings)));
    sortBy(rows, {lineNote, goodno2});

    std::vector<Column> sums = slotQuantities();
    sums.push_back(tradeqty);
    rows = summedBy(rows, {lineNote, goodno2}, sums);
    // Worked out after the fold, from the summed quantity: lines of 3 and 2 at a price of 100 give
    // 5 * 100 = 500, rounded once.
    for (Row& row : rows)
        row.set(gamount, (row[saleprice] * row[tradeqty]).rounded(settings.decimals().amount));

    // With 20 rows, the marker and one blank row make 22. A page that is exactly full gets no
    // marker, and a table without lines stays empty.
    if (rows.size() % RowsPerPage != 0)
        rows.emplace_back(blank).set(goodno, EndMarker).set(goodno2, EndMarker);
    while (rows.size() % RowsPerPage != 0)
        rows.push_back(blank);
    return rows;
}

void putSizeValues(Row& values, const Settings& settings)
{
    for (int slot = 0; const QString& code : RentalSettings(settings).sizeCodes())
        values.put(textField(Headings[slot++]), code);
    values.put(intField("xpage_line"), RowsPerPage);
}

} // namespace kevra
