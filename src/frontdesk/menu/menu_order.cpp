/*
 * Does the arithmetic of an order: line amounts, totals with tax and the quantity each menu shows.
 * Lines are sorted into discount, service, attached and component lines by their marker words and
 * names, for which the callers pass a `LineWords` in the screen's language. Nothing here reads the
 * store, and only `totalOrder` changes the order, writing three of its boxes.
 */
#include "frontdesk/menu/menu_order.h"

#include "base/text.h"

namespace kevra {

LineWords LineWords::of(const MenuCommon& common)
{
    if (common.english)
        return {common.englishAttached, common.englishService, common.englishDiscount};
    return {Attached, "服務費", Discounted};
}

bool LineWords::isDiscount(const Row& line) const
{
    const QString kind = line[opitem::okind].trimmed();
    return kind == discount.trimmed() || kind == Discounted;
}

bool LineWords::isAttached(const Row& line) const
{
    return line[opitem::okind].trimmed() == attached.trimmed();
}

bool LineWords::isService(const Row& line) const
{
    return line[opitem::goodname2].trimmed() == service.trimmed();
}

Decimal lastLineNo(const Lines& lines)
{
    Decimal last;
    for (const Row& line : lines)
        last = std::max(last, line[opitem::line_no]);
    return last;
}

Decimal orderLineAmount(const Row& line, const Decimals& decimals)
{
    return (line[opitem::tradeqty] * line[opitem::saleprice]).rounded(decimals.amount);
}

// Discount lines count in the amount as well; their sum is kept apart only for its own box. When
// the kind adds tax, an amount of 1000 at rate 5 gives 50 tax and a total of 1050; otherwise the
// tax box is added as it stands.
void totalOrder(MenuOrder& order, const LineWords& words, const Decimals& decimals, const Decimal& taxRate)
{
    Decimal amount, discount;
    for (const Row& line : order.lines) {
        const Decimal lineTotal = orderLineAmount(line, decimals);
        amount += lineTotal;
        if (words.isDiscount(line))
            discount += lineTotal;
    }
    const QString kind = order.taxKind.trimmed();
    const bool addsTax = kind == "三聯" || kind == "Plus_tax";
    const Decimal tax = addsTax ? (amount * taxRate * 0.01_d).rounded(decimals.amount) : order.taxBox;
    order.boxes.amount = amount;
    order.boxes.discount = discount;
    order.boxes.total = tax + amount;
}

namespace {

bool isComponentName(const Row& line)
{
    return line[opitem::goodname2].startsWith('-');
}

} // namespace

Decimal fullMenuQuantity(const Lines& lines, const LineWords& words)
{
    Decimal quantity;
    for (const Row& line : lines) {
        const QString kind = line[opitem::okind].trimmed();
        if (kind == Discounted || kind == Deleted || words.isDiscount(line) || words.isService(line)
            || isComponentName(line))
            continue;
        // Each line is rounded before it is added, so two lines of 0.4 count as 0, not 1.
        quantity += line[opitem::tradeqty].rounded(0);
    }
    return quantity;
}

Decimal simpleMenuQuantity(const Lines& lines, const LineWords& words, const Decimals& decimals)
{
    Decimal quantity;
    for (const Row& line : lines)
        if (!words.isDiscount(line) && !words.isService(line) && !words.isAttached(line))
            quantity += line[opitem::tradeqty].rounded(decimals.quantity);
    return quantity;
}

// Unlike `fullMenuQuantity`, this does not leave out deleted lines.
Decimal toggledQuantity(const Lines& lines, const LineWords& words, const Decimals& decimals)
{
    Decimal quantity;
    for (const Row& line : lines)
        if (!words.isDiscount(line) && !words.isService(line) && !isComponentName(line))
            quantity += line[opitem::tradeqty].rounded(0);
    return quantity.rounded(decimals.quantity);
}

QString fixedWidth(const QString& text, int width)
{
    // `leftJustified` alone would let longer texts through, hence the cut first.
    return text.left(width).leftJustified(width, ' ');
}

QString rightAligned(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, ' ');
}

} // namespace kevra
