/*
 * Builds new rows that hold a line's values followed by its item's `goods` values, working out
 * each row shape and each item once per call.
 */
#include "purchasing/reports/linked_items.h"

#include "catalogue/rules/items.h"
#include "schema/tables.h"
#include "store/row_shape.h"

namespace kevra {

namespace {

QList<Value> valuesOf(const Row& row)
{
    QList<Value> values;
    for (int index = 0; index < std::ssize(row.columns()); ++index)
        values << row.at(index);
    return values;
}

QList<Value> itemValues(Context& context, const QString& code)
{
    const Row item = context.db().find(goods::goodno, code).value_or(Row(goods::table));
    QList<Value> values;
    // A hidden cost keeps its place as an empty value, since the values must match
    // withItemColumns() in number and order.
    for (const Column* field : goods::table.columns)
        values << (isCostField(*field) && !context.seesCosts() ? field->empty() : item.value(*field));
    return values;
}

std::shared_ptr<const RowShape> withItemColumns(std::vector<Column> columns)
{
    for (const Column* field : goods::table.columns)
        columns.push_back(*field);
    return std::make_shared<RowShape>(nullptr, std::move(columns));
}

} // namespace

Rows withItems(Context& context, const Rows& lines)
{
    // Keyed by the address of the column list, so lines that share one list share a shape.
    std::map<const std::vector<Column>*, std::shared_ptr<const RowShape>> shapes;
    std::map<QString, QList<Value>> items;
    Rows linked;
    for (const Row& line : lines) {
        auto& shape = shapes[&line.columns()];
        if (!shape)
            shape = withItemColumns(line.columns());
        auto& item = items[line[ipitem::goodno]];
        // A missing item still gets a full list of blanks, so an empty list means not yet read.
        if (item.isEmpty())
            item = itemValues(context, line[ipitem::goodno]);
        linked.emplace_back(shape, valuesOf(line) + item, line.id());
    }
    return linked;
}

} // namespace kevra
