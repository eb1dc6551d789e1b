#pragma once

#include "store/database.h"

#include <map>
#include <set>

namespace kevra {

/// A line of another document as it is pointed at.
struct LineLink {
    QString document;
    int key = 0;
    QString item;

    bool operator==(const LineLink&) const = default;
    std::weak_ordering operator<=>(const LineLink&) const = default;
};

/// The link that other documents hold to this contract or issue line.
LineLink linkTo(const Row& line);
LineLink contractLineOf(const Row& issueLine);
LineLink issueLineOf(const Row& returnLine);
/// The contract line that a return line gives back to, by way of the issue line it points at.
LineLink contractLineOf(const Row& returnLine, const Row& issueLine);

/// For `rentitem` or `rtopitem`: the lines of one document with that item.
Expr linesOfItem(const Table& lines, const QString& document, const QString& item);
/// For `rentitem` or `rtopitem`: the line that the link leads to.
Expr lineAt(const Table& lines, const LineLink& link);

/// Quantities gathered for each line that they belong to: `brqty`, `reqty` or `retqty`.
class LineTotals {
public:
    void add(const LineLink& line, const Decimal& quantity) { m_totals[line] += quantity; }
    Decimal of(const LineLink& line) const;
    std::set<QString> documents() const;

    /// Adds each total to the field of its line. A link that leads nowhere moves nothing.
    void post(Database& database, const Field<Decimal>& field) const;

private:
    std::map<LineLink, Decimal> m_totals;
};

} // namespace kevra
