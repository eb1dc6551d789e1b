/*
 * Turns a selection of items into label rows. sheetLabelCounts lists the selected items with a
 * count of 1, completeSheetLabel fills in a line from the item it names, and sheetLabels repeats
 * each line by its count. All of them take their fields from printedFields, so a field added there
 * is read, filled in and printed.
 */
#include "catalogue/rules/sheet_labels.h"

#include "base/text.h"
#include "catalogue/rules/item_classes.h"
#include "catalogue/rules/item_search.h"

namespace kevra {

namespace {

constexpr const Column* Columns[] = {&goods::goodno,   &goods::goodname, &goods::nw,
                                     &goods::gwunit,   &goods::udcname1, &goods::udcname2,
                                     &goods::udcname3, &goods::unit,     &sheetLabel::count};

std::vector<Column> printedFields()
{
    using namespace goods;
    return {goodno, goodname, nw, gwunit, udcname1, udcname2, udcname3};
}

} // namespace

const Table sheetLabel::table{"sheetlabel", Columns};

Lines sheetLabelCounts(Database& database, const Row& criteria)
{
    std::vector<Column> fields = printedFields();
    // The unit is read for the count lines only; the label rows do not carry it.
    fields.push_back(goods::unit);
    const Query items = from(goods::table)
                            .select({fields.begin(), fields.end()})
                            .where(inCodeRange(criteria) && inClasses(criteria))
                            .orderBy({goods::goodno});
    Lines counts(sheetLabel::table);
    database.each(items, [&](Row&& item) { counts.append().copy(item, fields).set(sheetLabel::count, 1); });
    return counts;
}

void completeSheetLabel(Database& database, Row& line)
{
    const auto item = isBlank(line[goods::goodno]) ? std::nullopt : database.find(goods::goodno, line[goods::goodno]);
    if (!item)
        return;
    for (const Column& field : printedFields()) {
        // Text that already stands in the line wins over the stored item.
        if (line.value(field).isEmpty())
            line.setValue(field, item->value(field));
    }
    // Reached only when the item was found, so a line with an unknown code keeps its 0.
    if (line[sheetLabel::count] == 0)
        line.set(sheetLabel::count, 1);
}

Rows sheetLabels(const Lines& counts)
{
    Rows labels;
    for (const Row& line : counts) {
        // Counts of 2, 0 and 3 give five rows. A line without a code gives none, whatever its
        // count.
        if (!isBlank(line[goods::goodno]) && line[sheetLabel::count] > 0)
            labels.insert(labels.end(), line[sheetLabel::count], Row(goods::table).copy(line, printedFields()));
    }
    return labels;
}

} // namespace kevra
