#include "cashbook/rules/voucher.h"

#include "schema/tables.h"

namespace kevra {

void settleVoucher(Row& voucher, Lines& lines)
{
    lines.removeIf([](const Row& line) { return line[cashi::itemno].trimmed().isEmpty(); });

    Decimal highest;
    for (const Row& line : lines)
        highest = std::max(highest, line[cashi::line_no]);
    for (Row& line : lines) {
        // A line whose number cell was never entered keeps its amounts, behind the others.
        if (line[cashi::line_no].isZero())
            line.set(cashi::line_no, highest = highest.truncated() + 1);
    }

    lines.stamp(cashi::tradeno, voucher.value(cash::tradeno));
    lines.stamp(cashi::datadate, voucher.value(cash::datadate));
    voucher.set(cash::tpricea, total(lines.rows, cashi::tpricea));
    voucher.set(cash::tpriceb, total(lines.rows, cashi::tpriceb));
}

} // namespace kevra
