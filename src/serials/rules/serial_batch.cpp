/*
 * Fills a batch of serials and stores it as purchase or rental records. Rows enter through
 * `fillWithGenerated` or `addScanned`, which both build them with `rowOf` on a working table that
 * gets its columns at start-up. Each store function first drops the rows without a serial. The two
 * purchase paths then refuse serials on file and build new records with `newSerial`, while the
 * rental path also updates existing ones. The writes run inside `storing`, which turns a database
 * error into a refusal.
 */
#include "serials/rules/serial_batch.h"

#include "base/text.h"
#include "purchasing/rules/accounts_month.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_posting.h"
#include "shell/numbering.h"

#include <array>
#include <map>

namespace kevra {

namespace snbatch {
// Filled below from the columns of `pdsn`, which are constant from the start.
constinit Table table{"snbatch", {}};
} // namespace snbatch

namespace {

// The table's span points into this array and owns nothing, so the array must live as long as the
// table. It holds the columns of `pdsn` and two more; should they outgrow 128, `at` throws at
// start-up.
std::array<const Column*, 128> BatchColumns;

// The flag exists for its initializer, which fills the table during static initialization. Static
// data in other sources must not build a batch, as the columns may not be there yet.
const bool BatchColumnsFilled = [] {
    size_t count = 0;
    for (const Column* column : pdsn::table.columns)
        BatchColumns.at(count++) = column;
    BatchColumns.at(count++) = &snbatch::line_no;
    BatchColumns.at(count++) = &snbatch::contract;
    // The span covers only the filled entries, so the null pointers behind them are never seen as
    // columns.
    snbatch::table.columns = std::span(BatchColumns.data(), count);
    return true;
}();

constexpr std::array SubParts{pdsn::mchno1, pdsn::mchno2, pdsn::mchno3, pdsn::mchno4, pdsn::mchno5};

const QString StoreFailed = "存檔不成功,請重存!";

Row rowOf(const Lines& batch, const QString& serial, int number, const Row& values)
{
    Row row(batch.table());
    for (const Column& field : values.columns())
        row.setValue(field, values.value(field));
    // Set after the copy, so that a serial or a line number among the values cannot replace the
    // row's own.
    return row.set(pdsn::sno, serial).set(snbatch::line_no, number);
}

void dropBlankSerials(Lines& batch)
{
    batch.removeIf([](const Row& row) { return isBlank(row[pdsn::sno]); });
}

void refuseSerialsOnFile(Database& database, const Lines& batch)
{
    for (const Row& row : batch) {
        // The first serial found ends the check, so the message names one even when several are on
        // file.
        if (database.find(pdsn::sno, row[pdsn::sno]))
            throw Refusal("產品序號" + withoutTrailingBlanks(row[pdsn::sno]) + "已存在,請檢查");
    }
}

/// Every sub-part serial that the row was given, in its own place.
void takeSubParts(Row& serial, const Row& row)
{
    // A blank sub-part leaves what the record holds, which matters when a rental updates a serial
    // on file.
    for (const auto& field : SubParts) {
        if (!isBlank(row[field]))
            serial.set(field, row[field]);
    }
}

// Builds the part of a record that both purchase paths share; the callers add supplier, receipt
// and dates. Without an item, the name, size, brand and spec are left unset and the serial still
// keeps its item code.
Row newSerial(const Row& row, const std::optional<Row>& item)
{
    Row serial(pdsn::table);
    serial.set(pdsn::sno, row[pdsn::sno]).set(pdsn::goodno, row[pdsn::goodno]).set(pdsn::lotno, row[pdsn::lotno]);
    if (item) {
        serial.set(pdsn::goodname, (*item)[goods::goodname])
            .set(pdsn::size1, (*item)[goods::size1])
            .set(pdsn::model, (*item)[goods::model])
            .set(pdsn::spec, (*item)[goods::spec]);
    }
    takeSubParts(serial, row);
    return serial;
}

/// The items of the batch, each read once.
std::map<QString, std::optional<Row>> itemsOf(Database& database, const Lines& batch)
{
    std::map<QString, std::optional<Row>> items;
    for (const Row& row : batch) {
        const QString code = row[pdsn::goodno];
        // An unknown code is kept as an empty entry. It is not read again, and `items.at` in the
        // callers finds a key for every row of the same batch.
        if (!items.contains(code))
            items.emplace(code, database.find(goods::goodno, code));
    }
    return items;
}

/// A store that the database refuses, such as a serial stored meanwhile, leaves the batch for another try; its
/// reason goes to the fault log.
template <class Work>
auto storing(Context& context, const QString& action, const Work& work)
{
    try {
        return work();
    } catch (const StoreError& error) {
        context.trace.fault("產品序號", action, error.message());
        throw Refusal(StoreFailed);
    }
}

Row receiptHeader(Context& context, const PurchaseBatch& head)
{
    const QString currency = context.settings.localCurrency();
    const Decimal rate = context.db().lookup(currency::exrate, currency::curtype == currency);
    const std::optional<Row> supplier = context.db().find(sup::supno, head.supplier);
    const QDate today = context.today();
    Row header(inp::table);
    // An unknown supplier does not stop the receipt: the address stays empty and the accounts
    // month is worked out with a debit day of 0.
    header.set(inp::supno, head.supplier)
        .set(inp::addresss, supplier ? (*supplier)[sup::addresss] : QString())
        .set(inp::stno, head.store)
        .set(inp::monthsec, getdebtm(context.settings, supplier ? (*supplier)[sup::debtday] : 0, today))
        .set(inp::tradedate, today)
        .set(inp::taxmark, head.taxKind)
        .set(inp::curtype, currency.trimmed().isEmpty() ? QString("NTD") : currency)
        // Lines and header carry one rate, so that an edit or a delete takes back what was posted.
        .set(inp::exrate, rate.isZero() ? Decimal(1) : rate);
    return header;
}

/// One line per item, in item order, with the number of its serials.
Lines receiptLines(Context& context, const Row& header, const Lines& batch)
{
    std::map<QString, int> counts;
    for (const Row& row : batch)
        ++counts[row[pdsn::goodno]];
    const PriceSource source = purchasePriceSource(context.settings);
    Lines lines(ipitem::table);
    int number = 0;
    for (const auto& [item, count] : counts) {
        lines.append()
            .set(ipitem::line_no, ++number)
            .set(ipitem::goodno, item)
            .set(ipitem::tradeqty, count)
            .set(ipitem::saleprice, defaultPurchasePrice(context, source, header, item));
    }
    return lines;
}

} // namespace

GeneratedSerials fillWithGenerated(Lines& batch, const SerialRun& run, const Row& values)
{
    // Generate before clearing: a refused run throws here and leaves the old rows in place.
    GeneratedSerials made = generateSerials(run);
    batch.rows.clear();
    batch.rows.reserve(made.serials.size());
    int number = 0;
    for (const QString& serial : made.serials)
        batch.rows.push_back(rowOf(batch, serial, ++number, values));
    return made;
}

bool addScanned(Lines& batch, const QString& code, int scanLength, const Row& values)
{
    // The cut comes before the duplicate check, so codes that differ only beyond the scan length
    // count as the same serial. With a length of 4, "AB123" and "AB124" both become "AB12", and
    // the second is refused.
    const QString serial = scannedSerial(code, scanLength);
    if (isBlank(serial))
        return false;
    if (std::ranges::any_of(batch, [&](const Row& row) { return row[pdsn::sno] == withoutTrailingBlanks(serial); }))
        throw Refusal("此編號已存在明細中,請重新輸入");
    // Numbers go on from the last row, not from the row count. If row 2 of 3 was removed, the next
    // is 4; counting the rows would give 3 twice.
    const int last = batch.empty() ? 0 : batch.rows.back()[snbatch::line_no].truncated().toInt();
    batch.rows.push_back(rowOf(batch, serial, last + 1, values));
    return true;
}

void storePurchaseSerials(Context& context, Lines& batch, const PurchaseBatch& head)
{
    dropBlankSerials(batch);
    refuseSerialsOnFile(context.db(), batch);
    const std::map<QString, std::optional<Row>> items = itemsOf(context.db(), batch);
    Rows serials;
    for (const Row& row : batch) {
        const std::optional<Row>& item = items.at(row[pdsn::goodno]);
        Row serial = newSerial(row, item);
        // A supplier given on the row wins over the item's own. With neither a supplier nor a
        // known item, the field stays blank.
        const QString supplier = isBlank(row[pdsn::supno]) && item ? (*item)[goods::supno] : row[pdsn::supno];
        serials.push_back(serial.set(pdsn::supno, supplier)
                              .set(pdsn::itradeno, head.receipt)
                              .set(pdsn::wddate, head.warrantyEnd)
                              .set(pdsn::datadate, context.today())
                              .set(pdsn::watype, 1));
    }
    storing(context, "序號存檔", [&] { context.db().transaction([&] { context.db().insert(serials); }); });
}

Row receiveSerials(Context& context, Lines& batch, const PurchaseBatch& head)
{
    if (!isBlank(head.receipt))
        throw Refusal("進貨單號已存在，不得轉進貨單");
    // This check and those on the batch come before `numbering.take`, so that a refusal here does
    // not use up a number.
    const Numbering numbering = purchaseNumbering(context.settings);
    if (!numbering.isAutomatic())
        throw Refusal("請將單號調整成自訂以外的格式");
    dropBlankSerials(batch);
    refuseSerialsOnFile(context.db(), batch);

    Row header = receiptHeader(context, head);
    const Lines lines = receiptLines(context, header, batch);
    const std::map<QString, std::optional<Row>> items = itemsOf(context.db(), batch);
    // The number stays used when the store fails.
    header.set(inp::tradeno, numbering.take(context));
    return storing(context, "轉進貨單", [&] {
        return post(context, [&](Posting& posting) {
            // The document is saved first because the serials take their receipt number from the
            // stored row.
            const Row stored =
                saveDocument(posting, Purchase{.header = header, .lines = lines, .datesLatestReceipt = false});
            Rows serials;
            for (const Row& row : batch) {
                const std::optional<Row>& item = items.at(row[pdsn::goodno]);
                serials.push_back(newSerial(row, item)
                                      .set(pdsn::supno, item ? (*item)[goods::supno] : QString())
                                      .set(pdsn::itradeno, stored[inp::tradeno])
                                      .set(pdsn::wddate, head.warrantyEnd)
                                      .set(pdsn::datadate, context.today()));
            }
            // Inserted through the posting's database, so that receipt and serials are stored
            // together or not at all.
            posting.db().insert(serials);
            return stored;
        });
    });
}

QString customerOfContract(Database& database, const QString& contract)
{
    if (isBlank(contract))
        return {};
    return database.lookup(rent::ctmno, rent::tradeno == withoutTrailingBlanks(contract));
}

QString withEarlierOwner(const QString& history, const Row& serial, DateFormat format)
{
    // An entry reads code, name and purchase date, joined by hyphens.
    const QString entry = serial[pdsn::ctmno].trimmed() + "-" + serial[pdsn::ctmname].trimmed() + "-"
                          + formatDate(serial[pdsn::buydate], format).trimmed();
    if (history.isEmpty())
        return entry;
    // Entries are parted by one comma; a history that already ends in a comma gets no second one.
    return history.endsWith(u',') ? history + entry : history + "," + entry;
}

void storeRentalSerials(Context& context, Lines& batch, const RentalBatch& head)
{
    dropBlankSerials(batch);
    Database& database = context.db();
    const DateFormat format = context.settings.dateFormat();
    storing(context, "整批租賃", [&] {
        // One transaction spans the whole batch: an error at the fifth row also takes back the
        // four before it.
        database.transaction([&] {
            for (const Row& row : batch) {
                const QString customerCode = row[pdsn::ctmno];
                // An unknown customer gives an empty row, so the serial gets the code with blank
                // contact details.
                const Row customer = database.find(ctm::ctmno, customerCode).value_or(Row(ctm::table));
                std::optional<Row> found = database.find(pdsn::sno, row[pdsn::sno]);
                Row serial = found.value_or(Row(pdsn::table));
                if (!found) {
                    serial.set(pdsn::sno, row[pdsn::sno]).set(pdsn::goodno, row[pdsn::goodno]);
                } else if (serial[pdsn::ctmno].trimmed() != customerCode.trimmed()) {
                    // Must run before the customer fields are set below, since the entry is made
                    // from the owner still in the record. Both codes are compared trimmed, so
                    // padding alone does not count as a change of owner.
                    serial.set(pdsn::chgmemo, withEarlierOwner(serial[pdsn::chgmemo], serial, format));
                }
                takeSubParts(serial, row);
                // Unlike the sub-parts, these fields are overwritten even when the new value is
                // blank, so no contact details of an earlier owner remain.
                serial.set(pdsn::otradeno, row[snbatch::contract])
                    .set(pdsn::wddate, head.warrantyEnd)
                    .set(pdsn::ctmno, customerCode)
                    .set(pdsn::ctmname, customer[ctm::ctmname])
                    .set(pdsn::addresss, customer[ctm::addressc])
                    .set(pdsn::tel1, customer[ctm::tel1])
                    .set(pdsn::fax1, customer[ctm::fax1])
                    .set(pdsn::mobtel, customer[ctm::mobtel])
                    .set(pdsn::email, customer[ctm::email])
                    .set(pdsn::buydate, head.buyDate)
                    .set(pdsn::prodno, row[pdsn::prodno]);
                database.save(serial);
            }
        });
    });
}

} // namespace kevra
