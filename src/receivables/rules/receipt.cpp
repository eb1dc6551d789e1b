/*
 * Saves and deletes receipts with their write-off lines, and keeps the paid amounts on contracts
 * and instalments in step. A save replaces the stored lines: their payments are taken back, those
 * of the new lines added, and the net change posted at once; cheques and the cash book voucher
 * follow. For a voucher, takeVoucherNumber() has to run before the save, which posts one for a new
 * receipt that has a voucher number. Instalment lines hold a shortened receipt number, so new
 * receipts must differ in that too.
 */
#include "receivables/rules/receipt.h"

#include "cashbook/rules/cash_book.h"
#include "receivables/rules/payment_total.h"
#include "receivables/rules/receivable_settings.h"
#include "receivables/rules/write_off.h"
#include "schema/views.h"
#include "shell/numbering.h"

#include <set>

namespace kevra {

namespace {

void claimShortNumber(Database& database, const QString& number)
{
    // Stored instalment lines are removed by the short number alone, so two receipts sharing one
    // would lose each other's lines. The lock comes before the search, so that two new receipts
    // cannot both find the number free.
    const QString wanted = shortNumber(number);
    database.lockKey(recashtrd::cashino, wanted);
    const Query alike = from(recashin::table).select({recashin::cashino}).where(beginsWith(recashin::cashino, wanted));
    for (const Row& other : database.rows(alike)) {
        // The prefix search also finds longer numbers: for R1 it gives R12, whose own short number
        // is R12, so that is no clash.
        if (shortNumber(other[recashin::cashino]) == wanted)
            throw Refusal(NumberInUse, Refusal::Tone::Stop);
    }
}

bool writesNothingOff(const Row& line)
{
    // Instalment lines are tested through these fields as well, by their names.
    return line[recashtra::tradeno].isEmpty() || line[recashtra::tpay].isZero();
}

void refuseRepeats(const Lines& lines, const std::vector<Column>& key, const QString& message)
{
    std::set<std::vector<Value>> seen;
    for (const Row& line : lines) {
        std::vector<Value> values;
        for (const Column& column : key)
            values.push_back(line.value(column));
        if (!writesNothingOff(line) && !seen.insert(values).second)
            throw Refusal(message.arg(line[recashtra::tradeno]));
    }
}

/// The changes to the paid amounts, gathered first so that every workstation reaches the rows in the same order.
class PaidAmounts {
public:
    void apply(const Receipt& receipt) { add(receipt, 1); }
    void undo(const Receipt& receipt) { add(receipt, -1); }

    void post(Posting& posting) const
    {
        // Both maps are sorted by key, so the changes come out by contract number, then by `pkno`.
        std::vector<std::pair<Expr, Decimal>> money;
        std::vector<std::pair<Expr, Decimal>> discounts;
        std::vector<std::pair<Expr, Decimal>> instalments;
        std::set<QString> contracts;
        for (const auto& [contract, change] : m_contracts) {
            add(money, rent::tradeno == contract, change.money, contracts, contract);
            add(discounts, rent::tradeno == contract, change.discount, contracts, contract);
        }
        for (const auto& [key, paid] : m_instalments)
            add(instalments, rentitemd::tradeno == key.first && rentitemd::pkno == key.second, paid, contracts,
                key.first);
        // Before the updates, which reach rows in any order.
        posting.lock(rent::tradeno, contracts);
        Database& database = posting.db();
        database.add(rent::moneypay, money);
        database.add(rent::discount, discounts);
        database.add(rentitemd::moneypay, instalments);
    }

private:
    struct ContractChange {
        Decimal money;
        Decimal discount;
    };

    void add(const Receipt& receipt, int sign)
    {
        for (const Row& line : receipt.contracts) {
            ContractChange& change = m_contracts[line[recashtra::tradeno]];
            // `tpay` includes the discount: 500 with a discount of 50 adds 450 to the money and 50
            // to the discount. Undoing takes the same sums with sign -1.
            change.money += sign * (line[recashtra::tpay] - line[recashtra::tdis]);
            change.discount += sign * line[recashtra::tdis];
        }
        for (const Row& line : receipt.instalments)
            m_instalments[{line[recashtrd::tradeno], line[recashtrd::pkno]}] += sign * line[recashtrd::tpay];
    }

    static void add(std::vector<std::pair<Expr, Decimal>>& changes, const Expr& row, const Decimal& change,
                    std::set<QString>& contracts, const QString& contract)
    {
        // A receipt saved again with the same amounts nets to 0 here, so it neither locks nor
        // updates its contracts.
        if (change.isZero())
            return;
        changes.emplace_back(row, change);
        contracts.insert(contract);
    }

    std::map<QString, ContractChange> m_contracts;
    std::map<std::pair<QString, int>, Decimal> m_instalments;
};

Receipt withoutEmptyLines(Receipt receipt)
{
    receipt.contracts.removeIf(writesNothingOff);
    receipt.instalments.removeIf(writesNothingOff);
    receipt.cheques.removeIf(
        [](const Row& cheque) { return cheque[checkin::checkno].isEmpty() || cheque[checkin::amount].isZero(); });
    return receipt;
}

/// Takes the stored write-off lines away, whoever saved them last, and notes what they had paid.
void withdrawLines(Database& database, const Row& header, PaidAmounts& paid)
{
    // The stored lines are read before they are removed, since undo() needs their amounts.
    const QString number = header[recashin::cashino];
    // Only what the amounts need: the cheques stay.
    paid.undo({header, Lines(database, views::recashtra_v, number), Lines(database, views::recashtrd_v, number),
               Lines(checkin::table)});
    database.remove(recashtra::table, recashtra::cashino == number);
    // This table holds the short number, the one above the full number.
    database.remove(recashtrd::table, recashtrd::cashino == shortNumber(number));
}

void insertLines(Database& database, const Lines& lines, const Column& link, const QString& number)
{
    Rows rows;
    // withdrawLines() has removed the old rows by now, so even a line that was read from the
    // database goes in as a new one.
    for (const Row& line : lines)
        rows.push_back(line.asNew().setValue(link, number));
    database.insert(rows);
}

void saveCheques(Database& database, const Row& header, Lines cheques)
{
    for (Row& cheque : cheques) {
        // Number, customer and date follow the header on stored cheques too, so a change there
        // reaches them.
        cheque.copy(header, {checkin::cashino, checkin::ctmno, checkin::datadate});
        // Uncleared, so that the collection and clearing batches see it.
        if (cheque.isNew() && cheque[checkin::outchk] == 0)
            cheque.set(checkin::outchk, 1);
    }
    cheques.save(database);
}

Voucher incomeVoucher(const Settings& settings, const Receipt& receipt)
{
    const Row& header = receipt.header;
    Row details{{cashi::ctmno, header[recashin::ctmno]}};
    if (header[recashin::checkpay] > 0) {
        // The voucher shows a single cheque: the receipt's first, or blank cheque fields when none
        // is listed.
        const Row cheque = receipt.cheques.empty() ? Row(checkin::table) : receipt.cheques.rows.front();
        details.put(cashi::amount, header[recashin::checkpay]);
        for (const Column& field : std::initializer_list<Column>{cashi::checkno, cashi::cashdate, cashi::paybank})
            details.put(field, cheque.value(field));
    }
    Voucher voucher{.side = Voucher::Side::Income,
                    .number = header[recashin::cashno],
                    .date = header[recashin::datadate],
                    .source = shortNumber(header[recashin::cashino]),
                    .item = receiptCashBookItem(settings),
                    .total = header[recashin::totpay]};
    // One voucher line for each contract line, with the discount still in its `tpay`. `details` is
    // shared; just the remark changes from line to line.
    for (const Row& line : receipt.contracts)
        voucher.lines.push_back({line[recashtra::tpay], details.put(cashi::rem, line[recashtra::rem])});
    return voucher;
}

} // namespace

Receipt Receipt::blank()
{
    return {Row(recashin::table), Lines(recashtra::table), Lines(recashtrd::table), Lines(checkin::table)};
}

Receipt Receipt::read(Database& database, const Row& header)
{
    const QString number = header[recashin::cashino];
    return {header, Lines(database, views::recashtra_v, number), Lines(database, views::recashtrd_v, number),
            Lines(database, views::checkin_v, number)};
}

QString shortNumber(const QString& number)
{
    // kept() gives the part of the number that the narrower field of the instalment lines can
    // hold.
    return recashtrd::cashino.kept(number).text();
}

void checkDiscounts(const Receipt& receipt)
{
    refuseBelowZero(receipt.header[recashin::dispay], "折讓");
    // A discount of -50 on a line of 500 would post 550 as money, more than the line pays.
    for (const Row& line : receipt.contracts)
        refuseBelowZero(line[recashtra::tdis], QString("租賃單 %1 的本筆折讓").arg(line[recashtra::tradeno]));
}

void checkLines(Database& database, const Receipt& receipt)
{
    checkDiscounts(receipt);
    // The first contract of each number, all in one query.
    std::vector<Value> numbers;
    for (const Row& line : receipt.contracts)
        numbers.emplace_back(line[recashtra::tradeno]);
    std::map<QString, QString> customers;
    if (!numbers.empty()) {
        for (const Row& contract : database.rows(
                 from(rent::table).select({rent::tradeno, rent::ctmno}).where(isOneOf(rent::tradeno, numbers))))
            customers.try_emplace(contract[rent::tradeno], contract[rent::ctmno]);
    }
    for (const Row& line : receipt.contracts) {
        // A contract number that is not found passes; the customer is compared for those that are,
        // without surrounding blanks.
        const auto customer = customers.find(line[recashtra::tradeno]);
        if (customer != customers.end() && customer->second.trimmed() != receipt.header[recashin::ctmno].trimmed())
            throw Refusal("客戶代號與明細租賃資料不合,請檢查,或重代租賃資料");
    }
    refuseRepeats(receipt.contracts, {recashtra::tradeno}, "租賃單 %1 在沖帳明細中重複，請合併為一筆");
    // The key is contract and `pkno`, so one receipt may pay several instalments of a contract,
    // but each just once.
    refuseRepeats(receipt.instalments, {recashtrd::tradeno, recashtrd::pkno},
                  "租賃單 %1 的同一期在分期明細中重複，請合併為一筆");
}

void checkMeans(const Receipt& receipt)
{
    receiptSplit().refuseBelowZero(receipt.header);
}

void checkCashBook(const Settings& settings, const Row& header)
{
    // The item is required for stored receipts too, the automatic number just for new ones that
    // post a voucher, as takeVoucherNumber() takes one for exactly those.
    if (receiptCashBookItem(settings).isEmpty())
        throw Refusal("應收沖帳轉收支單的科目未設定 , 請至系統參數設定中設定");
    if (header.isNew() && receiptsPostVouchers(settings) && !voucherNumbering(settings).isAutomatic())
        throw Refusal("收支單號未設定流水號 , 請至系統參數設定中設定");
}

void takeVoucherNumber(Context& context, Row& header)
{
    if (header.isNew() && receiptsPostVouchers(context.settings))
        header.set(recashin::cashno, voucherNumbering(context.settings).take(context));
}

Row saveDocument(Posting& posting, const Receipt& entered)
{
    Database& database = posting.db();
    Receipt receipt = withoutEmptyLines(entered);
    const QString number = receipt.header[recashin::cashino];
    checkLines(database, receipt);
    if (entered.header.isNew())
        claimShortNumber(database, number);
    // From here on `receipt.header` is the stored row with its recomputed total, which the voucher
    // below shows.
    receipt.header = receiptSplit().save(posting, receipt.header);

    // Old and new payments meet in one PaidAmounts: a line changed from 500 to 700 gives -500 and
    // +700, and post() adds 200.
    PaidAmounts paid;
    withdrawLines(database, receipt.header, paid);
    insertLines(database, receipt.contracts, recashtra::cashino, number);
    insertLines(database, receipt.instalments, recashtrd::cashino, number);
    paid.apply(receipt);
    paid.post(posting);

    saveCheques(database, receipt.header, receipt.cheques);
    // Asked of `entered`, because `receipt.header` has been saved by now. Just the first save
    // posts a voucher, so saving again does not enter a second one.
    if (entered.header.isNew() && !receipt.header[recashin::cashno].isEmpty())
        saveDocument(posting, incomeVoucher(posting.settings(), receipt));
    return receipt.header;
}

void deleteDocument(Posting& posting, const Receipt& receipt)
{
    // A receipt that is already gone needs no more work. Otherwise the amounts are taken back from
    // the lines as stored, not as the caller holds them.
    const std::optional<Row> stored = posting.lockStored(receipt.header);
    if (!stored)
        return;
    PaidAmounts paid;
    withdrawLines(posting.db(), *stored, paid);
    paid.post(posting);
    posting.db().remove(*stored);
}

} // namespace kevra
