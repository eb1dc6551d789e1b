#include "rental/rules/line_totals.h"

#include "schema/tables.h"

namespace kevra {

LineLink linkTo(const Row& line)
{
    return {line[rentitem::tradeno], line[rentitem::pkno], line[rentitem::goodno]};
}

LineLink contractLineOf(const Row& issueLine)
{
    return {issueLine[rtopitem::rtradeno], issueLine[rtopitem::rpkno], issueLine[rtopitem::goodno]};
}

LineLink issueLineOf(const Row& returnLine)
{
    return {returnLine[rtobitem::otradeno], returnLine[rtobitem::opkno], returnLine[rtobitem::goodno]};
}

LineLink contractLineOf(const Row& returnLine, const Row& issueLine)
{
    return {issueLine[rtopitem::rtradeno], issueLine[rtopitem::rpkno], returnLine[rtobitem::goodno]};
}

Expr linesOfItem(const Table& lines, const QString& document, const QString& item)
{
    // Keeps the item's index out: SQLite would take it, and read every line that ever named the item.
    const Expr unindexed = orEmpty(lines.namesake(rentitem::goodno));
    return lines.namesake(rentitem::tradeno) == document && unindexed == item;
}

Expr lineAt(const Table& lines, const LineLink& link)
{
    const auto& [document, key, item] = link;
    return linesOfItem(lines, document, item) && lines.namesake(rentitem::pkno) == key;
}

Decimal LineTotals::of(const LineLink& line) const
{
    const auto found = m_totals.find(line);
    return found == m_totals.end() ? Decimal() : found->second;
}

std::set<QString> LineTotals::documents() const
{
    std::set<QString> numbers;
    for (const auto& [line, total] : m_totals)
        numbers.insert(line.document);
    return numbers;
}

void LineTotals::post(Database& database, const Field<Decimal>& field) const
{
    // The lines belong to documents whose headers the caller holds, so the order of their rows does not matter.
    std::vector<std::pair<Expr, Decimal>> changes;
    for (const auto& [line, total] : m_totals) {
        if (!total.isZero())
            changes.emplace_back(lineAt(*field.table, line), total);
    }
    database.add(field, changes);
}

} // namespace kevra
