/*
 * Turns a sale into the report that prints its invoice in the standard format, and draws the
 * numbers it needs. prepareStandardInvoice checks the roll, draws the contract number and then the
 * invoice numbers, writing them into the sale's header as it goes. standardInvoiceReport then
 * builds the detail rows and the named values from that header, so it must come after the draws;
 * it can also be called alone with numbers already taken. Page count and numbering mode have to
 * agree between the two steps, since rows find their invoice number by page.
 */
#include "frontdesk/rules/standard_invoice.h"

#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "purchasing/rules/capital_numerals.h"
#include "shell/numbering.h"

#include <mutex>
#include <set>

namespace kevra {

namespace {

/// The roll in use, refused with the standard format's own messages; a missing roll counts as a blank one.
Row checkedRoll(Database& database, const Settings& settings, QDate stamped)
{
    const Row roll = invoiceRoll(database, settings.get(pos::invoiceRoll).trimmed()).value_or(Row(recpseq::table));
    switch (rollFault(roll)) {
    case RollFault::Wrong:
        // The roll's rfixmark decides which of the two setup messages the cashier sees.
        throw Refusal(roll[recpseq::rfixmark] == 1 ? "發票資料設定有誤,請重新確認02" : "發票資料設定有誤,請重新確認03");
    case RollFault::UsedUp:
        throw Refusal(UsedUpMessage);
    case RollFault::None:
        break;
    }
    if (!rollServes(roll, stamped))
        throw Refusal("發票購買序號不屬於此銷貨月份,請檢查");
    return roll;
}

/// `cRecpno1`, `cRecpno2` …: a value's name must outlast the row, and the pages have no limit.
Field<QString> pageNumberField(int page)
{
    // A std::set never moves its strings when others are added, so a name handed out earlier stays
    // valid. Asking for the same page again finds the existing entry, and the mutex guards the
    // shared set against concurrent calls.
    static std::mutex guard;
    static std::set<std::string> names;
    const std::lock_guard lock(guard);
    return textField(*names.insert("cRecpno" + std::to_string(page)).first);
}

bool numbersEachPage(const Sale& sale, const Row& roll)
{
    // A roll with rfixmark 1 numbers each page even for a duplicate sale. The draw and the layout
    // both ask this function, so they cannot disagree.
    return sale.kind == TaxKind::Triplicate || roll[recpseq::rfixmark] == 1;
}

/// Page i's number goes into `cRecpno<i>`; the sale keeps the last one taken and lists each one as it is taken, so
/// that a checkout that stops before the print records them all void.
QStringList takeNumbers(Context& context, Sale& sale, const Row& roll, int pages,
                        std::optional<HeldInvoiceNumber>& held, QStringList& lapsed)
{
    const bool perPage = numbersEachPage(sale, roll);
    // The kind passed on follows the numbering mode, not the sale: a duplicate sale on a roll with
    // rfixmark 1 takes its numbers as Triplicate.
    const InvoiceKind kind = perPage ? InvoiceKind::Triplicate : InvoiceKind::Duplicate;
    QStringList numbers;
    // A sale without lines has 0 pages but still takes one number. Without page numbering one
    // number covers the sale, however many pages it fills.
    for (int page = 0; page < (perPage ? std::max(pages, 1) : 1); ++page) {
        const std::optional<QString> taken = takeSheetNumber(context, roll[recpseq::tradeno], kind, held, lapsed);
        if (!taken)
            throw Refusal(UsedUpMessage);
        // The held take is settled by the first number; cleared here, it cannot be used again for
        // the next page.
        held.reset();
        numbers << *taken;
        sale.header.set(rent::recpno, *taken);
        // The list ends in a slash as well: two pages numbered A and B leave "A/", then "A/B/".
        // With one number for the whole sale, rem is left as it was.
        if (perPage && pages > 0)
            sale.header.set(rent::rem, numbers.join(u'/') + "/");
    }
    return numbers;
}

/// The lines filled up to whole pages; each row also names the invoice it is printed on, and whether that invoice is
/// the last, which carries the sums.
Rows detailRows(const Sale& sale, const GoodsNames& name, int perPage, const QStringList& numbers, bool eachPage)
{
    constexpr auto goodname2 = textField("goodname2", 60);
    constexpr auto invoiceno = textField("invoiceno", 10);
    constexpr auto lastsheet = intField("lastsheet");
    Rows rows;
    for (const Row& line : sale.lines)
        rows.push_back(Row(line).put(goodname2, name(line[rentitem::goodno])));
    // With 8 lines a page, 10 lines get 6 fillers to make 16 rows, and the first filler carries
    // the blank-below text. Lines that already fill their pages get none. perPage must be above
    // zero, which standardInvoiceItems ensures.
    for (int filler = 0; rows.size() % perPage != 0; ++filler)
        rows.push_back(Row(rentitem::table).put(goodname2, filler == 0 ? QString(BlankBelow) : QString()));
    for (int index = 0; index < int(rows.size()); ++index) {
        // With 8 a page and two numbers, rows 0 to 7 are sheet 0 with lastsheet 0, and rows 8 to
        // 15 are sheet 1 with lastsheet 1. Under a single number, sheet stays 0 and lastsheet is 1
        // on every row.
        const int sheet = eachPage ? index / perPage : 0;
        rows[index].put(invoiceno, numbers.value(sheet)).put(lastsheet, sheet + 1 >= numbers.size() ? 1 : 0);
    }
    return rows;
}

Row invoiceValues(Context& context, const Sale& sale, const QStringList& numbers, bool eachPage, int pages)
{
    const Row& header = sale.header;
    Database& database = context.db();
    const Row title = database.first(from(company::table).orderBy({company::titleno})).value_or(Row(company::table));
    const std::optional<Row> cashier = database.find(sales::salesno, header[rent::salesno]);
    // Taken before the split below, so listing the tax apart leaves the total as it was.
    const Decimal total = header[rent::amount] + header[rent::tax];
    // A duplicate invoice holds its tax within the amount; the cashier may have it listed apart.
    Decimal amount = header[rent::amount];
    Decimal tax = header[rent::tax];
    if (sale.kind == TaxKind::Duplicate && sale.listsTax && context.settings.is(pos::listsIncludedTax, u"1")) {
        // An amount of 1050 gives 1050 - 1050 / 1.05 = 50 of tax and leaves 1000 as the amount.
        // Subtracting the rounded tax keeps the two parts adding up to the original amount.
        tax = (amount - amount / 1.05_d).rounded(context.settings.decimals().amount);
        amount -= tax;
    }
    const int kind = sale.kind == TaxKind::Triplicate ? 1 : sale.kind == TaxKind::Duplicate ? 2 : 3;
    // lnRecprec passes on the setting as entered, while lnSpace has the default applied: a setting
    // of 0 gives 0 and 8.
    Row values{{intField("lnTaxmark"), kind},
               {intField("nTaxmark"), kind},
               {textField("cTradeno"), header[rent::tradeno]},
               {dateField("dTradedate"), header[rent::datadate]},
               {textField("cRecpno"), header[rent::recpno]},
               {textField("lcRecplist"), numbers.isEmpty() ? QString() : numbers.join(u'/') + "/"},
               {intField("lnPagecount"), pages},
               {intField("lnRecprec"), context.settings.get(pos::invoiceLinesPerPage).trimmed().toInt()},
               {intField("lnSpace"), standardInvoiceItems(context.settings)},
               {textField("cCtmno"), header[rent::ctmno]},
               {textField("cCtmname"), database.lookup(ctm::ctmname, ctm::ctmno == header[rent::ctmno])},
               {textField("cIdno"), header[rent::idno]},
               {textField("cAddresss"), header[rent::addresss]},
               {textField("cRemark"), header[rent::remark]},
               {textField("cAreano"), QString()},
               {textField("cSalesno"), header[rent::salesno]},
               {textField("cSalesname"), cashier ? (*cashier)[sales::salesname] : QString(10, ' ')},
               {numberField("nAmount"), amount},
               {numberField("nTax"), tax},
               {numberField("nTamount"), total},
               {intField("nTaxrate"), 5},
               {textField("cCapprice"), capprice(total)},
               {numberField("lnCashpay"), header[rent::cashpay]},
               {numberField("lnCrdpay"), header[rent::crdpay]},
               {numberField("lnTamount"), header[rent::tamount]},
               {textField("lcTitleno"), title[company::titleno]},
               {textField("lcTitlename"), title[company::titlename]},
               {textField("lcTaddresss"), title[company::addresss]},
               {textField("lcTtel1"), title[company::tel1]},
               {textField("lcTidno"), title[company::idno]},
               {intField("nTotpage"), -1}};
    // Page fields count from 1, so numbers[0] goes into cRecpno1. Without page numbering, cRecpno
    // alone carries the number.
    if (eachPage)
        for (int page = 0; page < numbers.size(); ++page)
            values.put(pageNumberField(page + 1), numbers[page]);
    return values;
}

} // namespace

int standardInvoiceItems(const Settings& settings)
{
    // toInt gives 0 for blank or non-numeric text, so these fall back to 8 as well, as does a
    // negative setting.
    const int items = settings.get(pos::invoiceLinesPerPage).trimmed().toInt();
    return items > 0 ? items : 8;
}

Report standardInvoiceReport(Context& context, const Sale& sale, const QStringList& numbers, bool eachPage,
                             const GoodsNames& name)
{
    const int perPage = standardInvoiceItems(context.settings);
    // Rounds up to whole pages: 10 lines at 8 a page is 17 / 8 = 2, 16 lines is 23 / 8 = 2, and no
    // lines is 0.
    const int pages = (sale.lines.size() + perPage - 1) / perPage;
    return {StandardInvoiceLayout, detailRows(sale, name, perPage, numbers, eachPage),
            invoiceValues(context, sale, numbers, eachPage, pages)};
}

std::optional<Report> prepareStandardInvoice(Context& context, Sale& sale, const GoodsNames& name,
                                             std::optional<HeldInvoiceNumber>& held, QStringList& lapsed)
{
    const int perPage = standardInvoiceItems(context.settings);
    // Must match the count in standardInvoiceReport: with too few numbers, rows on the later pages
    // would print a blank one.
    const int pages = (sale.lines.size() + perPage - 1) / perPage;
    // Set before the kinds part ways, so a zero-tax sale carries these payment and currency fields
    // too.
    sale.header.set(rent::moneypay, sale.header[rent::tamount])
        .set(rent::taxmark, int(sale.kind))
        .set(rent::curtype, context.settings.localCurrency())
        .set(rent::exrate, 1);
    const QDate stamped = sale.header[rent::datadate];
    if (sale.kind != TaxKind::Triplicate && sale.kind != TaxKind::Duplicate) {
        // Past any stored number of the same form, as the ordinary draw goes.
        sale.header.set(rent::tradeno, zeroTaxContractNumbering(context.settings).take(context, stamped));
        return std::nullopt;
    }
    // Checked before either draw, so a refused roll does not use up a contract number.
    const Row roll = checkedRoll(context.db(), context.settings, stamped);
    // The contract number first, so that whatever stops the checkout after the invoice numbers, their void has
    // the contract it was for.
    sale.header.set(rent::tradeno, drawContractNumber(context, stamped));
    const QStringList numbers = takeNumbers(context, sale, roll, pages, held, lapsed);
    return standardInvoiceReport(context, sale, numbers, numbersEachPage(sale, roll), name);
}

} // namespace kevra
