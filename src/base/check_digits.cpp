/*
 * Tests identity numbers by weighted digit sums that must be divisible by ten. chkid trims the
 * text and picks the rule for its kind.
 */
#include "base/check_digits.h"

#include <array>

namespace kevra {

namespace {

int digitAt(QStringView number, qsizetype at)
{
    // Places past the end read as 0, so callers need not check the length first.
    const char16_t character = at < number.size() ? number[at].unicode() : u'0';
    return character >= u'0' && character <= u'9' ? character - u'0' : 0;
}

bool isCompanyNumber(QStringView number)
{
    constexpr std::array weights{1, 2, 1, 2, 1, 2, 4, 1};
    if (number.size() != std::ssize(weights))
        return false;
    int sum = 0;
    for (qsizetype at = 0; at < number.size(); ++at) {
        const int product = digitAt(number, at) * weights[at];
        // A product of two digits counts as the sum of both. 12345675 adds up to 39, and passes
        // only because its seventh digit is 7 and 39 + 1 is 40.
        sum += product / 10 + product % 10;
    }
    // A 7 in the seventh place gives 28, which may count as 10 or as 1.
    return sum % 10 == 0 || (digitAt(number, 6) == 7 && (sum + 1) % 10 == 0);
}

bool isPersonalNumber(QStringView number)
{
    constexpr QStringView lettersByCode = u"ABCDEFGHJKLMNPQRSTUVXYWZIO";
    constexpr int firstCode = 10;
    // Some letters beyond ASCII, such as the dotless i, turn into plain capitals in toUpper and
    // would pass as valid.
    if (number.isEmpty() || number.front().unicode() > u'z')
        return false;
    const qsizetype letter = lettersByCode.indexOf(number.front().toUpper());
    if (letter < 0)
        return false;
    const int code = firstCode + int(letter);
    int sum = code / 10 + code % 10 * 9 + digitAt(number, number.size() - 1);
    for (int at = 1; at <= 8; ++at)
        sum += digitAt(number, at) * (9 - at);
    return sum % 10 == 0;
}

} // namespace

bool chkid(IdKind kind, const QString& number)
{
    const QString trimmed = number.trimmed();
    return kind == IdKind::Company ? isCompanyNumber(trimmed) : isPersonalNumber(trimmed);
}

} // namespace kevra
