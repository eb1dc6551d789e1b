#include "stock/rules/document_store.h"

#include <set>

namespace kevra {

namespace {

void stamp(const LineTable& table, const Row& header, Lines& lines)
{
    lines.stamp(table.number, header[table.number]);
    for (const Column& field : table.copies)
        lines.stamp(field, header.value(field));
    if (table.renumbered)
        lines.renumber(table.position);
}

/// Two workstations may have handed out the same key; the line stored first keeps it.
void giveKeys(const LineTable& table, Row& header, Lines& lines)
{
    // Lines not stored yet are the youngest.
    std::vector<Row*> byAge;
    for (Row& line : lines)
        byAge.push_back(&line);
    std::ranges::stable_sort(byAge, {}, [](const Row* line) { return std::pair(line->isNew(), line->id()); });

    const LineKeys& keys = table.keys;
    int last = std::max(header[keys.counter], table.keysRestart ? 0 : header.asRead()[keys.counter]);
    std::set<int> taken;
    for (Row* line : byAge) {
        last = std::max(last, (*line)[keys.key]);
        if (!taken.insert((*line)[keys.key]).second)
            line->set(keys.key, 0);
    }
    header.set(keys.counter, last);
    keys.handOut(header, lines);
}

} // namespace

Query LineTable::of(const QString& document) const
{
    return from(*number.table).where(number == document).orderBy({position});
}

bool LineChange::wasStored(const Row& line, const std::vector<Column>& fields) const
{
    const auto old = std::ranges::find(before, line.id(), &Row::id);
    return old != before.end()
           && std::ranges::all_of(fields, [&](const Column& field) { return old->value(field) == line.value(field); });
}

LineChange storeLines(Database& database, const LineTable& table, Row& header, Lines lines)
{
    const Query stored = table.of(header[table.number]);
    Rows before = database.rows(stored.locked());
    stamp(table, header, lines);
    // New lines go in with their keys, so that the pass below mostly finds nothing to change.
    giveKeys(table, header, lines);
    // Whoever adds lines holds the header first, so with none stored and none to store there are none now.
    if (before.empty() && lines.empty())
        return {};
    lines.save(database);

    Lines merged(database, stored);
    stamp(table, header, merged);
    giveKeys(table, header, merged);
    merged.save(database);

    Rows after;
    for (const Row& line : merged)
        after.push_back(line.asStored(line.id()));
    return {std::move(before), std::move(after)};
}

Rows removeLines(Database& database, const LineTable& table, const QString& document)
{
    Rows lines = database.rows(table.of(document));
    database.remove(*table.number.table, table.number == document);
    return lines;
}

} // namespace kevra
