/*
 * Prepares what the receipts of a stored sale print. receiptReport reads the contract back from
 * the database, merges its equal lines and gathers the named values of the layout;
 * contractFormReport then takes that report and fills it up to whole form pages. Which receipts
 * are printed comes from the settings alone, through receiptsToPrint and printsContractForm, and
 * checkReceiptPrinter refuses when neither yields anything.
 */
#include "frontdesk/rules/cashier_receipts.h"

#include "frontdesk/rules/cashier_sale.h"
#include "shell/context.h"

namespace kevra {

namespace {

// These three fields are put onto the contract lines for the layout. `rem3` also serves as the key
// by which receiptLines recognises equal lines.
constexpr auto rem3 = textField("rem3", 100);
constexpr auto goodname = textField("goodname", 60);
constexpr auto unit = textField("unit", 4);
constexpr char EndOfLines[] = "***以下空白***";

int numberAt(const Settings& settings, const Position& position)
{
    // Blank or non-numeric settings count as 0, which receiptsToPrint reads as switched off or as
    // no copies.
    return settings.get(position).trimmed().toInt();
}

// Fixed widths keep the parts apart, so that the end of an item code cannot pass for the start of
// a remark. The widths 20, 60 and 14 make 94, within the 100 of `rem3`; a price of 12.5 goes in as
// 12.5000 behind seven blanks.
QString keyOf(const Row& line)
{
    return padToWidth(line[rentitem::goodno], 20) + padToWidth(line[rentitem::rem], 60)
           + line[rentitem::saleprice].toString(4).rightJustified(14);
}

// Sorting by the parts of the key brings equal lines together, which the merge needs because it
// compares with the last merged row only. Lines of item A with 2, item B with 1 and item A with 3,
// alike in remark and price, become A with 5 and B with 1.
Rows receiptLines(Database& database, const QString& contract)
{
    Rows lines = database.rows(from(rentitem::table).where(rentitem::tradeno == contract));
    sortBy(lines, {rentitem::goodno, rentitem::rem, rentitem::saleprice});
    Rows merged;
    for (const Row& line : lines) {
        const QString key = keyOf(line);
        if (!merged.empty() && merged.back()[rem3] == key) {
            Row& first = merged.back();
            // Only the quantity is summed; everything else on the row stays as the first of the
            // equal lines had it.
            first.set(rentitem::rentqty, first[rentitem::rentqty] + line[rentitem::rentqty]);
            continue;
        }
        const std::optional<Row> item = database.find(goods::goodno, line[rentitem::goodno]);
        // Line numbers are given anew from 1, without gaps where lines were merged. An item that
        // is no longer in the goods table prints with an empty name and unit instead of stopping
        // the receipt.
        merged.push_back(Row(line)
                             .put(rem3, key)
                             .put(goodname, item ? cutToWidth((*item)[goods::goodname], 60) : QString())
                             .put(unit, item ? (*item)[goods::unit] : QString())
                             .set(rentitem::line_no, int(merged.size()) + 1));
    }
    return merged;
}

// Other marks give an empty name here. Passing them on would not do, because invoiceCaption names
// a sale without a kind as zero-rated.
QString taxNameOf(int taxmark)
{
    switch (taxmark) {
    case 1:
        return invoiceCaption(TaxKind::Triplicate);
    case 2:
        return invoiceCaption(TaxKind::Duplicate);
    case 3:
        return invoiceCaption(TaxKind::ZeroRated);
    default:
        return {};
    }
}

// The field names are what the layouts look values up by, so renaming one here means changing the
// layouts too. A customer or company that is not found leaves its values blank.
Row receiptValues(Context& context, const Row& sale, int lineCount)
{
    Database& database = context.db();
    const Row customer = database.find(ctm::ctmno, sale[rent::ctmno]).value_or(Row(ctm::table));
    const QString cashier = database.lookup(sales::salesname, sales::salesno == sale[rent::salesno]);
    const Row title = database.first(from(company::table).orderBy({company::titleno})).value_or(Row(company::table));
    const int taxmark = sale[rent::taxmark];
    const auto money = [&](const Field<Decimal>& field) { return sale[field]; };
    // Here the card amount is left out, unlike in the other payments of the printed invoice, since
    // `nCrdpay` shows it by itself.
    const Decimal others = money(rent::billpay) + money(rent::discount) + money(rent::pcardpay) + money(rent::othpay1)
                           + money(rent::othpay2) + money(rent::othpay3) + money(rent::debtamt);
    return {{textField("cTradeno"), sale[rent::tradeno]},
            {dateField("dTradedate"), sale[rent::datadate]},
            {textField("cTradetime"), sale[rent::tradetime]},
            {textField("cCtmno"), sale[rent::ctmno]},
            {textField("cCtmname"), customer[ctm::ctmname]},
            {textField("cTel1"), customer[ctm::tel1]},
            {textField("cFax1"), customer[ctm::fax1]},
            {textField("cAddresss"), customer[ctm::addresss]},
            {textField("cIdno"), sale[rent::idno]},
            {textField("cRecpno"), sale[rent::recpno]},
            {intField("nTaxmark"), taxmark},
            {textField("cTaxname"), taxNameOf(taxmark)},
            {textField("cTaxtype"), taxNameOf(taxmark)},
            {textField("cSalesno"), sale[rent::salesno]},
            {textField("cSalesname"), cashier},
            {textField("cStno"), sale[rent::stno]},
            {textField("cUseno"), sale[rent::useno]},
            {textField("cRemark"), sale[rent::remark]},
            {textField("cPayment"), sale[rent::payment]},
            {dateField("dBrdate"), sale[rent::brdate]},
            {dateField("dErdate"), sale[rent::erdate]},
            {numberField("nAmount"), money(rent::amount)},
            {numberField("nTax"), money(rent::tax)},
            {numberField("nTamount"), money(rent::tamount)},
            {numberField("nDepcash"), money(rent::depcash)},
            {numberField("nCashpay"), money(rent::cashpay)},
            {numberField("nRetcash"), money(rent::retcash)},
            {numberField("nCrdpay"), money(rent::crdpay)},
            {numberField("nBillpay"), money(rent::billpay)},
            {numberField("nPcardpay"), money(rent::pcardpay)},
            {numberField("nDebtamt"), money(rent::debtamt)},
            {numberField("nDiscount"), money(rent::discount)},
            {numberField("nOthpay1"), money(rent::othpay1)},
            {numberField("nOthpay2"), money(rent::othpay2)},
            {numberField("nOthpay3"), money(rent::othpay3)},
            {numberField("nOthpay"), others},
            {textField("cCpytel"), title[company::tel1]},
            {intField("nMaxline_no"), lineCount},
            {textField("cReport"), printsContractForm(context.settings) ? QString(ContractFormLayout) : QString()}};
}

} // namespace

// A receipt needs both its switch at 1 and at least one copy. It keeps its own number when others
// are off: with only the first and third on, the second entry is still receipt 3 with `rpoutfmtg3`
// and `rptset3`.
std::vector<ReceiptCopies> receiptsToPrint(const Settings& settings)
{
    static const char* const layouts[] = {"rpoutfmtg", "rpoutfmtg2", "rpoutfmtg3", "rpoutfmtg4"};
    std::vector<ReceiptCopies> printed;
    for (int index = 0; index < int(std::size(pos::receipts)); ++index) {
        const pos::ReceiptPrinter& receipt = pos::receipts[index];
        const int copies = numberAt(settings, receipt.copies);
        if (numberAt(settings, receipt.on) != 1 || copies <= 0)
            continue;
        printed.push_back({index + 1, layouts[index], QString("rptset%1").arg(index + 1),
                           settings.get(receipt.printer).trimmed(), numberAt(settings, receipt.port), copies});
    }
    return printed;
}

bool printsContractForm(const Settings& settings)
{
    return settings.is(pos::dispatchReport, u"1");
}

void checkReceiptPrinter(const Settings& settings)
{
    if (!printsContractForm(settings) && receiptsToPrint(settings).empty())
        throw Refusal("未設定收據印表機,無法列印收據");
}

// The line count in the values is that of the merged lines, not of the stored ones, and it is
// taken before the lines are moved into the report. An unknown contract gives a report with blank
// values.
Report receiptReport(Context& context, const QString& contract)
{
    const Row sale = context.db().find(rent::tradeno, contract).value_or(Row(rent::table));
    Rows lines = receiptLines(context.db(), contract);
    Row values = receiptValues(context, sale, int(lines.size()));
    return {"rpoutfmtg", std::move(lines), std::move(values)};
}

Report contractFormReport(Report receipt)
{
    receipt.layout = ContractFormLayout;
    Rows& rows = receipt.rows;
    // Full pages stay as they are, without the end mark, and so does a receipt with no lines,
    // which gets no blank page.
    if (rows.size() % ContractFormRows == 0)
        return receipt;
    Row blank(rentitem::table);
    // The filler rows need the three added fields as well, so that they carry the same columns as
    // the real lines.
    blank.put(rem3, QString()).put(goodname, QString()).put(unit, QString());
    // The mark goes on a copy, which keeps the filler rows blank. Seven lines get the mark and two
    // fillers; nine get the mark alone. `nMaxline_no` goes on counting the real lines only.
    rows.push_back(Row(blank).set(rentitem::goodno, EndOfLines));
    while (rows.size() % ContractFormRows != 0)
        rows.push_back(blank);
    return receipt;
}

} // namespace kevra
