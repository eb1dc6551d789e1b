/*
 * Converts menu places to codes such as "04-01" and back, and keeps rights as exactly ten digits.
 */
#include "shell/rights.h"

namespace kevra {

namespace {

constexpr int DigitCount = 10;
constexpr int MostPads = 60;

} // namespace

QString Cell::code() const
{
    return QString::asprintf("%02d-%02d", pad, row);
}

std::optional<Cell> Cell::fromCode(const QString& code)
{
    // Text that is no number converts to 0, which the range check below refuses.
    const Cell cell{code.left(2).toInt(), code.mid(3, 2).toInt()};
    if (cell.pad < 1 || cell.pad > MostPads || cell.row < 1)
        return std::nullopt;
    return cell;
}

Rights::Rights(QString digits)
{
    // Cut or filled to ten, so "01" becomes "0111111111" and allows() can index any digit from 1
    // to 10.
    for (const QChar digit : digits.leftJustified(DigitCount, u'1', true))
        m_digits += digit == u'0' ? u'0' : u'1';
}

bool Rights::allows(int digit) const
{
    // A digit outside 1 to 10 is allowed.
    return digit < 1 || digit > DigitCount || m_digits[digit - 1] != u'0';
}

Rights Rights::with(Right right, bool allowed) const
{
    return Rights(digits().replace(int(right) - 1, 1, allowed ? u'1' : u'0'));
}

} // namespace kevra
