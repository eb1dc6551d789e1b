/*
 * Holds the rules for a sale while it is being entered: opening it, adding, changing and removing
 * lines, discounts, the customer, and the totals. The header, the lines and the shown counts live
 * together in one Sale and have to be kept in step. Most changes to lines end in totalSale, which
 * works out the amount from the lines and then the tax from the amount; addItem does not, so its
 * caller must. Lines are found by `pkno` or by `line_no`, and the latter changes when lines are
 * renumbered.
 */
#include "frontdesk/rules/cashier_sale.h"

#include "base/text.h"
#include "frontdesk/rules/call_numbers.h"
#include "rental/rules/contract_totals.h"
#include "rental/rules/line_pricing.h"
#include "schema/views.h"
#include "shell/counters.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

// Stands in the order of EntryMode, whose value is the index. A mode beyond the list gets an empty
// caption.
const QStringList EntryModeCaptions = {"新增項目", "修改數量", "修改單價", "修改出量",
                                       "客戶修改", "修改統編", "查詢庫存"};

Decimal quantityCharged(const Sale& sale, const Settings& settings)
{
    return total(sale.lines.rows, rentitem::rentqty).rounded(settings.decimals().quantity);
}

/// The tax steps of the totals rule, on the amount as it stands.
void taxSale(Sale& sale, const Settings& settings)
{
    // Needs the amount to be set already. On a triplicate sale an amount of 1,000 gives a tax of
    // 50 and a total due of 1,050.
    Row& header = sale.header;
    header.set(rent::taxamount, header[rent::amount]);
    if (sale.kind == TaxKind::Triplicate)
        header.set(rent::tax, (header[rent::amount] * 0.05_d).rounded(settings.decimals().amount));
    header.set(rent::tamount, header[rent::amount] + header[rent::tax]);
}

} // namespace

QString entryModeCaption(EntryMode mode)
{
    return EntryModeCaptions.value(int(mode));
}

// Takes the highest number and not the count of lines, so a gap in the numbering cannot lead to a
// number given twice. Without lines it is 0, and the first line becomes 1.
Decimal Sale::lastLineNumber() const
{
    Decimal last;
    for (const Row& line : lines)
        last = std::max(last, line[rentitem::line_no]);
    return last;
}

int Sale::indexOfKey(int key) const
{
    const auto found = std::ranges::find_if(lines.rows, [&](const Row& line) { return line[rentitem::pkno] == key; });
    return found == lines.rows.end() ? -1 : int(found - lines.rows.begin());
}

int Sale::indexOfNumber(const Decimal& number) const
{
    const auto found =
        std::ranges::find_if(lines.rows, [&](const Row& line) { return line[rentitem::line_no] == number; });
    return found == lines.rows.end() ? -1 : int(found - lines.rows.begin());
}

// Looks at the first line only: a blank first line makes the sale count as empty whatever follows
// it.
bool Sale::hasItems() const
{
    return !lines.empty() && !lines.rows.front()[rentitem::goodno].isEmpty();
}

// A new sale always starts with a real kind; a site default of none becomes triplicate.
// invoiceCaption treats none differently and shows it as zero-rated.
TaxKind defaultInvoiceKind(const Settings& settings)
{
    const TaxKind kind = RentalSettings(settings).defaultTaxKind();
    return kind == TaxKind::None ? TaxKind::Triplicate : kind;
}

QString invoiceCaption(TaxKind kind)
{
    return taxName(kind == TaxKind::None ? TaxKind::ZeroRated : kind);
}

QString previewContractNumber(Context& context, QDate date)
{
    return frontDeskContractNumbering(context.settings).peek(context, date);
}

Sale blankSale(const Context& context, const QString& shift)
{
    const Settings& settings = context.settings;
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime now = context.clock();
    Sale sale;
    sale.kind = defaultInvoiceKind(settings);
    sale.header.set(rent::stno, settings.get(pos::frontDeskStore).trimmed())
        .set(rent::schno, shift)
        .set(rent::salesno, context.user.id)
        .set(rent::ctmno, settings.get(pos::defaultMember).trimmed())
        .set(rent::tradetime, now.toString("HH:mm"))
        .set(rent::datadate, now.date())
        .set(rent::taxmark, int(sale.kind));
    return sale;
}

Sale newSale(Context& context, const QString& shift)
{
    Sale sale = blankSale(context, shift);
    // The number is previewed for the date that the sale itself carries, so the blank sale has to
    // be made first.
    const QDate date = sale.header[rent::datadate];
    sale.header.set(rent::tradeno, previewContractNumber(context, date)).set(rent::useno, nextCallNumber(context.db()));
    return sale;
}

// The amounts stay as they were stored and are not worked out again; only the shown quantity is
// taken from the lines.
Sale storedSale(Database& database, const Row& contract, const Settings& settings)
{
    Sale sale;
    sale.header = contract;
    sale.lines = Lines(database, views::rentitem_v, contract[rent::tradeno]);
    sale.kind = TaxKind(int(contract[rent::taxmark]));
    sale.shownQuantity = quantityCharged(sale, settings);
    return sale;
}

Decimal lineAmountOf(const Row& line, const Settings& settings)
{
    return lineAmount(line, settings.decimals());
}

// The amount must be set before the tax, which is based on it. Both shown counts are reset as
// well, so a caller that wants to keep them has to save them first, as giveDiscount does.
void totalSale(Sale& sale, const Settings& settings)
{
    sale.shownQuantity = quantityCharged(sale, settings);
    sale.uncountedLines = 0;
    sale.header.set(rent::amount, contractAmount(sale.lines.rows, settings.decimals()));
    taxSale(sale, settings);
}

std::optional<Row> findItem(Database& database, const QString& code)
{
    const QString wanted = withoutTrailingBlanks(code);
    if (wanted.isEmpty())
        return {};
    return findScannedItem(database, wanted);
}

// Only the setting "0" gives everyone the list price; with anything else, blank included, the
// price depends on the customer.
Decimal frontDeskPrice(Database& database, const Settings& settings, const Row& item, const QString& customer)
{
    return settings.is(pos::dealerPrices, u"0") ? item[goods::listprice] : priceFor(database, item, customer);
}

// The key comes from a counter on the header that removeLine does not lower, so a removed line's
// key is not given to a later one. The line number is left for the caller to set.
int appendItemLine(Row& header, Lines& lines, const Row& item, const Decimal& price)
{
    const int key = header[rent::imaxno] + 1;
    header.set(rent::imaxno, key);
    lines.append()
        .set(rentitem::goodno, item[goods::goodno])
        .set(rentitem::rentqty, 1)
        .set(rentitem::tradeqty, 1)
        .set(rentitem::saleprice, price)
        .set(rentitem::pkno, key)
        .set(rentitem::unitp, item[goods::unitp]);
    return lines.size() - 1;
}

// The price is that of the customer now on the header; lines already entered are not priced again
// when the customer changes. Nothing is added for an unknown code.
std::optional<int> addItem(Sale& sale, Context& context, const QString& code)
{
    const std::optional<Row> item = findItem(context.db(), code);
    if (!item)
        return {};
    const Decimal number = sale.lastLineNumber() + 1;
    const Decimal price = frontDeskPrice(context.db(), context.settings, *item, sale.header[rent::ctmno]);
    const int added = appendItemLine(sale.header, sale.lines, *item, price);
    sale.lines.rows[added].set(rentitem::line_no, number);
    return added;
}

// Answers the line to select next, or -1 when none is left. Removing index 2 selects 1, and
// removing index 0 selects the new first line. An index out of range removes nothing.
int removeLine(Sale& sale, int index, const Settings& settings)
{
    if (index < 0 || index >= sale.lines.size())
        return sale.lines.empty() ? -1 : 0;
    sale.lines.rows.erase(sale.lines.rows.begin() + index);
    // With its last line gone the sale falls back to the default invoice kind, and the amounts are
    // cleared here because totalSale is not reached.
    if (sale.lines.empty()) {
        sale.header.set(rent::amount, 0).set(rent::taxamount, 0).set(rent::tax, 0).set(rent::tamount, 0);
        sale.shownQuantity = 0;
        sale.uncountedLines = 0;
        sale.kind = defaultInvoiceKind(settings);
        return -1;
    }
    sale.lines.renumber(rentitem::line_no);
    totalSale(sale, settings);
    return std::max(index - 1, 0);
}

bool applyPanel(Sale& sale, const Decimal& lineNumber, const PanelValues& values, const Settings& settings)
{
    const int index = sale.indexOfNumber(lineNumber);
    if (index < 0)
        return false;
    sale.lines.rows[index]
        .set(rentitem::rentqty, values.quantity)
        .set(rentitem::saleprice, values.price)
        .set(rentitem::tradeqty, values.out);
    sale.lines.renumber(rentitem::line_no);
    // Has to run before the count is set below, since it would overwrite it with the quantity
    // charged. With 3 charged and 2 going out, the panel leaves 2 showing.
    totalSale(sale, settings);
    // After the panel the count shows what goes out.
    sale.shownQuantity = total(sale.lines.rows, rentitem::tradeqty).rounded(settings.decimals().quantity);
    return true;
}

void checkDiscountAllowed(const Sale& sale, const Context& context)
{
    if (context.discountsRestricted())
        throw Refusal("無折扣權限!");
    if (sale.lines.empty())
        throw Refusal("無商品明細,故不可折扣");
}

// A line discount changes the price of the current line, while a discount on the whole sale adds a
// line with a negative price. For the percent kinds the value is the part still to be paid, so 90
// takes off a tenth. Refusals come before any change, so a refused discount leaves the sale as it
// was.
void giveDiscount(Sale& sale, int current, DiscountKind kind, const Decimal& value, const Settings& settings)
{
    // Typed at the keypad's keyboard: a discount below 0 would raise the price it was given on.
    if (value.isNegative())
        throw Refusal("折扣不可為負數");
    const Decimals decimals = settings.decimals();
    const auto addSaleLine = [&](const QString& remark, const Decimal& off) {
        const QString item = settings.get(pos::discountItem).trimmed();
        // The save drops a line without an item but keeps the total it made.
        if (item.isEmpty())
            throw Refusal("前檯折扣代號未設定,不可全單折扣,請至系統參數設定中設定");
        const int key = sale.header[rent::imaxno] + 1;
        sale.header.set(rent::imaxno, key);
        const Decimal number = sale.lastLineNumber() + 1;
        sale.lines.append()
            .set(rentitem::goodno, item)
            .set(rentitem::rem, remark)
            .set(rentitem::saleprice, -off)
            .set(rentitem::rentqty, 1)
            .set(rentitem::line_no, number)
            .set(rentitem::pkno, key);
    };
    const auto currentLine = [&]() -> Row& {
        if (current < 0 || current >= sale.lines.size())
            throw Refusal("請先點選要折扣的明細");
        return sale.lines.rows[current];
    };
    switch (kind) {
    case DiscountKind::LineAmount: {
        Row& line = currentLine();
        // The value comes off the unit price: 10 off a price of 100 at quantity 3 lowers the line
        // by 30.
        line.set(rentitem::saleprice, line[rentitem::saleprice] - value).set(rentitem::rem, "單品折讓");
        break;
    }
    case DiscountKind::LinePercent: {
        Row& line = currentLine();
        const Decimal price = line[rentitem::saleprice];
        // The reduced price is rounded to whole dollars first: 99 at 85 percent is 84.15, hence
        // 84, and 15 comes off.
        const Decimal off = (price - (price * value / 100).rounded(0)).rounded(decimals.price);
        line.set(rentitem::saleprice, price - off).set(rentitem::rem, "單品折扣");
        break;
    }
    case DiscountKind::SaleAmount:
        // A sale below nothing would pay money out as change.
        if (value > contractAmount(sale.lines.rows, decimals))
            throw Refusal("全單折讓不可大於小計金額");
        addSaleLine("全單折讓", value);
        break;
    case DiscountKind::SalePercent: {
        const Decimal sum = contractAmount(sale.lines.rows, decimals);
        // A sum of 1,050 at 90 percent leaves 945 to pay, so the added line has the price -105.
        addSaleLine("全單折扣", (sum - (sum * value / 100).rounded(0)).rounded(decimals.amount));
        break;
    }
    }
    // Neither count is redone by a discount: the next entry does it.
    const Decimal shown = sale.shownQuantity;
    // Both are saved because totalSale overwrites them. The line added by a whole-sale discount
    // has quantity 1 but is no goods, so the shown quantity stays and the uncounted lines go up by
    // one.
    const int uncounted = sale.uncountedLines;
    totalSale(sale, settings);
    sale.shownQuantity = shown;
    sale.uncountedLines = uncounted + (kind == DiscountKind::SaleAmount || kind == DiscountKind::SalePercent ? 1 : 0);
}

bool changeCustomer(Sale& sale, Database& database, const QString& text, const Settings& settings)
{
    // A blank is no code or card: it would find the first customer whose card number is left blank.
    if (isBlank(text))
        return false;
    // The customer code goes before the card number, so a text that matches one customer's code
    // and another's card finds the former.
    std::optional<Row> customer = database.find(ctm::ctmno, ctm::ctmno.kept(text.trimmed()));
    if (!customer)
        customer = database.find(ctm::cardno, ctm::cardno.kept(text.trimmed()));
    if (!customer)
        return false;
    sale.header.set(rent::ctmno, (*customer)[ctm::ctmno]).set(rent::addresss, (*customer)[ctm::addressc]);
    // The lines and their prices are untouched, so the tax steps are enough; totalSale would also
    // reset the shown counts.
    taxSale(sale, settings);
    return true;
}

} // namespace kevra
