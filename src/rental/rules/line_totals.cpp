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

Decimal LineTotals::of(const LineLink& line) const
{
    const auto found = m_totals.find(line);
    return found == m_totals.end() ? Decimal() : found->second;
}

std::set<QString> LineTotals::documents() const
{
    std::set<QString> numbers;
    for (const auto& [line, total] : m_totals)
        numbers.insert(std::get<0>(line));
    return numbers;
}

void LineTotals::post(Database& database, const Field<Decimal>& field) const
{
    const auto own = [&](const Column& namesake) { return *field.table->column(namesake.name); };
    for (const auto& [line, total] : m_totals) {
        const auto& [document, key, item] = line;
        if (!total.isZero()) {
            database.add(field, total,
                         own(rentitem::tradeno) == document && own(rentitem::pkno) == key
                             && own(rentitem::goodno) == item);
        }
    }
}

} // namespace kevra
