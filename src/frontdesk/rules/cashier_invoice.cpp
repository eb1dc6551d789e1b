/*
 * Turns a sale into the rows of its invoice, the rows into printer bytes page by page, and sends
 * each page under a number of its own from the invoice roll. printSpecialInvoice runs the whole
 * path: invoiceRows lays out text, invoicePageBytes adds the store block and the control bytes of
 * the printer model, and each page then takes a number before it is sent. The held number links
 * printing with nextTillInvoice, which shows it again while it still fits the roll and kind.
 * checkInvoiceRoll judges the roll without printing or taking anything.
 */
#include "frontdesk/rules/cashier_invoice.h"

#include "base/text.h"
#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "platform/device_text.h"
#include "rental/rules/rental_settings.h"
#include "schema/tables.h"
#include "shell/context.h"
#include "shell/positions.h"

namespace kevra {

namespace {

using Kind = InvoiceRow::Kind;

InvoiceRow text(const QString& row)
{
    return {Kind::Text, padToWidth(row, InvoiceRowBytes)};
}

/// The label on the left, the figure on the right.
QString spread(const QString& left, const QString& right)
{
    // Two texts that together exceed the row get no blanks between them, since a negative count is
    // raised to 0. With widths 5 and 4, 15 blanks fill the 24.
    const int blanks = std::max(0, InvoiceRowBytes - textWidth(left) - textWidth(right));
    return left + QString(blanks, ' ') + right;
}

QString figure(const Decimal& value, int decimals)
{
    return value.toString(decimals);
}

} // namespace

int invoicePages(const Rows& lines)
{
    // Rounds up to whole pages: 7 lines give (7 + 6) / 7 = 1 page and 8 give 2. A sale without
    // lines still has one page, for its head and totals.
    return std::max<int>(1, (int(lines.size()) + ItemsPerInvoicePage - 1) / ItemsPerInvoicePage);
}

// Each page opens with three head rows, and each item takes two rows, its name and then price by
// quantity with the amount. The four closing rows stand once, after the last item, and the change
// row must be last because it ends the final page.
std::vector<InvoiceRow> invoiceRows(const Row& sale, const Rows& lines,
                                    const std::function<QString(const QString&)>& name, const Settings& settings)
{
    const Decimals decimals = settings.decimals();
    // A zero-rated sale's items carry the zero-rated suffix; both default to "T".
    const bool zeroRated = sale[rent::taxmark] == int(TaxKind::ZeroRated);
    const QString suffix = !settings.is(pos::itemSuffixesOn, u"1") ? QString("T")
                           : zeroRated                             ? settings.get(pos::zeroRatedSuffix).trimmed()
                                                                   : settings.get(pos::taxableSuffix).trimmed();
    const int pages = invoicePages(lines);
    std::vector<InvoiceRow> rows;
    const auto head = [&](int page) {
        rows.push_back(
            text(sale[rent::datadate].toString("yyyyMMdd") + " " + deviceText(sale[rent::tradetime]) + "      "));
        rows.push_back(text("統編:" + padToWidth(deviceText(sale[rent::idno]).trimmed(), 8)
                            + " 人員:" + cutToWidth(deviceText(sale[rent::salesno]), 5)));
        rows.push_back(text("序:" + padToWidth(deviceText(sale[rent::tradeno]), 10) + " 頁:" + QString::number(page)
                            + "/" + QString::number(pages)));
    };
    int page = 1;
    head(page);
    for (int index = 0; index < int(lines.size()); ++index) {
        const Row& line = lines[index];
        // Each line is rounded to whole dollars before it is printed, and the sum below rounds the
        // same way, so the printed total equals the printed lines added up. Two lines of 10.5 are
        // rounded one by one, not as 21.
        const Decimal amount = (line[rentitem::saleprice] * line[rentitem::rentqty]).rounded(0);
        rows.push_back(text(cutToWidth(deviceText(name(line[rentitem::goodno])), InvoiceRowBytes)));
        rows.push_back(text(spread("$" + figure(line[rentitem::saleprice], decimals.price) + "*"
                                       + figure(line[rentitem::rentqty], decimals.quantity),
                                   figure(amount, 0) + suffix)));
        // The test on the page count keeps a full last page from opening an empty one: 14 lines
        // break after the 7th but not after the 14th.
        if (page < pages && (index + 1) % ItemsPerInvoicePage == 0) {
            rows.push_back({Kind::Continued, QString(16, ' ') + "*續下頁*"});
            // Three head rows, 14 item rows, the continuation row and these seven make 25, so the
            // next page starts on a multiple of 25. The feed worked out in invoicePageBytes relies
            // on that.
            rows.insert(rows.end(), 7, InvoiceRow{Kind::Blank, {}});
            head(++page);
        }
    }
    Decimal sum;
    for (const Row& line : lines)
        sum += (line[rentitem::saleprice] * line[rentitem::rentqty]).rounded(0);
    // All means of payment but cash, which has its own row below. The card amount is counted in
    // here, and the deposit is not.
    const Decimal others = sale[rent::discount] + sale[rent::crdpay] + sale[rent::billpay] + sale[rent::othpay3]
                           + sale[rent::pcardpay] + sale[rent::debtamt] + sale[rent::othpay1] + sale[rent::othpay2];
    rows.push_back(text(spread("合計:", "$" + figure(sum, 0))));
    rows.push_back(text(spread("其它收款:", "$" + figure(others, 0))));
    rows.push_back(text(spread("收現:", "$" + figure(sale[rent::cashpay], 0))));
    rows.push_back({Kind::Change, spread("找零:", "$" + figure(sale[rent::retcash], 0))});
    return rows;
}

// Rows are gathered until a continuation or change row closes the page. Rows after the last
// closing row are never returned, so a row list has to end with one.
std::vector<QByteArray> invoicePageBytes(const std::vector<InvoiceRow>& rows, InvoicePrinterModel model,
                                         const StoreBlock& store)
{
    const bool rpu = model == InvoicePrinterModel::Rpu420;
    QByteArray storeBytes;
    if (rpu) {
        for (const QString& line : store.lines)
            storeBytes += deviceBytes(deviceText(line).trimmed()) + '\n';
        // Feeds four lines where the four store lines would stand. The literal is split after \x1b
        // because a following d is itself a hex digit and would be read as part of the escape.
        if (store.lines.isEmpty())
            storeBytes = QByteArray("\x1b"
                                    "d")
                         + char(4);
    } else if (store.lines.isEmpty()) {
        // Without line ends on this model, a row is its full 24 bytes, so four empty rows take 96
        // blanks.
        storeBytes = QByteArray(4 * InvoiceRowBytes, ' ');
    } else {
        // The order of the store lines matters: index 2 must be the address, as
        // printSpecialInvoice fills it, since no other line may run on into a second row.
        for (int index = 0; index < int(store.lines.size()); ++index) {
            const QString line = deviceText(store.lines[index]).trimmed();
            storeBytes += deviceBytes(line, InvoiceRowBytes);
            // The address may take a second row.
            if (index == 2 && textWidth(line) > InvoiceRowBytes)
                storeBytes += deviceBytes(line.mid(cutToWidth(line, InvoiceRowBytes).size()), InvoiceRowBytes);
        }
    }

    std::vector<QByteArray> pages;
    QByteArray page = QByteArray("\x1b@") + storeBytes;
    // Runs on over all pages and also counts the blank rows, which add no bytes of their own.
    // Skipping them in the count would shift the feed of each later page.
    int counted = 0;
    for (const InvoiceRow& row : rows) {
        ++counted;
        if (row.kind != Kind::Blank)
            page += deviceBytes(row.text, InvoiceRowBytes) + (rpu ? "\n" : "");
        if (row.kind != Kind::Continued && row.kind != Kind::Change)
            continue;
        // The feed makes up the rest of the 25 rows and seven more. A continued page closes at row
        // 18 and feeds 25 - 18 + 7 = 14; a single page with one item closes at row 9 and feeds 23.
        if (rpu)
            page += QByteArray("\x1b"
                               "d")
                    + char(25 - counted % 25 + 7) + "\x1bo\x0c";
        else
            page += "\x1b\x0c";
        pages.push_back(page);
        // A following page repeats the store block but not the reset that opens the first page.
        page = row.kind == Kind::Continued ? storeBytes : QByteArray();
    }
    return pages;
}

int invoicePrinterPort(const Settings& settings)
{
    // toInt gives 0 for blank or non-numeric text too, so those also fall back to port 1.
    const int port = settings.get(pos::duplicatePrinterPort).trimmed().toInt();
    return port == 0 ? 1 : port;
}

// Faulty data is reported ahead of a used-up range. A roll that merges its kinds is judged by the
// triplicate fields alone, so whatever its duplicate fields hold is ignored.
RollFault rollFault(const Row& roll)
{
    const auto blank = [&](const Field<QString>& field) { return roll[field].trimmed().isEmpty(); };
    const auto track = [&](const Field<QString>& head, const Field<QString>& first, const Field<QString>& last,
                           const Field<QString>& counter) {
        return (blank(head) || blank(first) || blank(last)) && (blank(counter) || roll[first] > roll[last]);
    };
    const bool merged = roll[recpseq::rfixmark] == 1;
    const bool triplicateWrong = track(recpseq::rphead3, recpseq::init3, recpseq::final3, recpseq::nowcount3);
    const bool duplicateWrong = track(recpseq::rphead2, recpseq::init2, recpseq::final2, recpseq::nowcount2);
    if (triplicateWrong || (!merged && duplicateWrong))
        return RollFault::Wrong;
    // Counters and ends are eight digits, compared as text.
    const bool triplicateUsed = roll[recpseq::nowcount3] >= roll[recpseq::final3];
    const bool duplicateUsed = roll[recpseq::nowcount2] >= roll[recpseq::final2];
    // One exhausted range is enough to refuse an unmerged roll, whichever kind the sale needs. A
    // counter equal to the last number counts as used up.
    if (triplicateUsed || (!merged && duplicateUsed))
        return RollFault::UsedUp;
    return RollFault::None;
}

bool rollServes(const Row& roll, QDate saleDate)
{
    const QString month = rocMonth(saleDate);
    return month == roll[recpseq::brecpmoth].trimmed() || month == roll[recpseq::erecpmoth].trimmed();
}

// The checks run from existence to month to contents, and the first that fails gives the message,
// so a used-up roll of another month is refused for its month.
Row checkInvoiceRoll(Database& database, const Settings& settings, QDate saleDate)
{
    const QString key = settings.get(pos::invoiceRoll).trimmed();
    const std::optional<Row> found = invoiceRoll(database, key);
    if (!found)
        throw Refusal("發票購買序號設定有誤,請檢查<" + key + ">");
    if (!rollServes(*found, saleDate))
        throw Refusal("發票購買序號不屬於此銷貨月份,請檢查");
    switch (rollFault(*found)) {
    case RollFault::Wrong:
        throw Refusal("發票資料設定有誤,請重新確認");
    case RollFault::UsedUp:
        throw Refusal(UsedUpMessage);
    case RollFault::None:
        break;
    }
    return *found;
}

QString nextTillInvoice(Database& database, const Settings& settings, int taxmark,
                        const std::optional<HeldInvoiceNumber>& held)
{
    // The special printer walks the duplicate counter whatever the kind, so the number it prints is never shown
    // again as the next one.
    constexpr int DuplicateTaxmark = 2;
    const bool special = settings.is(pos::duplicatePrinterOn, u"1");
    const QString key = settings.get(pos::invoiceRoll);
    const std::optional<Row> roll = invoiceRoll(database, key);
    if (!roll)
        return {};
    const int kind = special ? DuplicateTaxmark : taxmark;
    // A held number counts only while both its roll and its kind still match; after a change of
    // roll the preview comes from the new roll's counter.
    if (held && held->roll == key.trimmed() && held->kind == invoiceKindOf(*roll, kind))
        return held->number;
    return previewInvoiceNumber(*roll, kind);
}

// The sale is changed in memory only, so the caller has to store `recpno` and `rem`, also after a
// refusal, when earlier pages may already be on paper.
void printSpecialInvoice(Context& context, TillDevices& devices, Row& sale, const Rows& lines, const Row& roll,
                         const std::function<QString(const QString&)>& name, std::optional<HeldInvoiceNumber>& held,
                         QStringList& lapsed)
{
    const Settings& settings = context.settings;
    StoreBlock store;
    // The block has four entries even when the roll's company is not found, as a blank record then
    // stands in for it.
    if (settings.is(pos::invoicePrintsStore, u"1")) {
        const Row title = context.db()
                              .first(from(company::table).where(company::titleno == roll[recpseq::titleno]))
                              .value_or(Row(company::table));
        store.lines = {title[company::titlename], title[company::idno], title[company::addresss], title[company::tel1]};
    }
    const InvoicePrinterModel model =
        settings.is(pos::invoicePrinterModel, u"0") ? InvoicePrinterModel::Rpu420 : InvoicePrinterModel::Wp520;
    const int port = invoicePrinterPort(settings);
    // The duplicate counter serves every kind, unless the roll merges them into the triplicate one.
    const InvoiceKind kind = roll[recpseq::rfixmark] == 1 ? InvoiceKind::Triplicate : InvoiceKind::Duplicate;
    for (const QByteArray& page : invoicePageBytes(invoiceRows(sale, lines, name, settings), model, store)) {
        // The sheet in the printer bears the next number of the roll: it goes out only once the till has it.
        const std::optional<QString> number = takeSheetNumber(context, roll[recpseq::tradeno], kind, held, lapsed);
        if (!number)
            throw Refusal(UsedUpMessage);
        const Refusal unusable(QString("發票印表機(COM%1)無法使用,請檢查").arg(port), Refusal::Tone::Stop);
        // A port that will not open has sent nothing, and the sheet still waits in the printer for the number.
        if (!devices.send(port, {}))
            throw unusable;
        // Comes after the trial opening, so that a port that does not open leaves no sheet noted
        // as out.
        noteSheetOut(context, *number);
        const bool sent = devices.send(port, page);
        // Cut off on the way, the sheet may be out all the same: it is counted as printed.
        held.reset();
        // Each page overwrites `recpno` and adds to `rem`: after two pages `recpno` holds the
        // second number and `rem` ends with both, each behind a slash.
        sale.set(rent::recpno, *number).set(rent::rem, sale[rent::rem] + "/" + *number);
        if (!sent)
            throw unusable;
    }
}

} // namespace kevra
