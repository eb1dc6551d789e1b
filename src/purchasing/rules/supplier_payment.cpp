/*
 * Checks, saves and deletes payments to suppliers and carries their effect to the documents they
 * settle. A new payment is checked first, may then take a voucher number, and is saved last. A
 * save removes the stored lines, posts the difference between old and new lines to purchases and
 * returns, checks again, and inserts the new lines. It then writes the expense voucher of a new
 * payment and the cheque's entry. A delete posts the same way, with no new lines.
 */
#include "purchasing/rules/supplier_payment.h"

#include "cashbook/rules/cash_book.h"
#include "purchasing/rules/open_items.h"
#include "purchasing/rules/purchase_settings.h"
#include "receivables/rules/write_off.h"
#include "schema/tables.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

[[noreturn]] void stop(const QString& message)
{
    throw Refusal(message, Refusal::Tone::Stop);
}

/// The lines of one payment that count.
struct WriteOffs {
    Rows purchases;
    Rows returns;
};

WriteOffs writeOffsOf(const SupplierPayment& payment)
{
    const QString number = payment.header[cashout::cashino];
    WriteOffs kept;
    // A purchase line counts once it has a document number and an amount other than 0, a return
    // line once it has a number and is ticked. Loaded documents that the clerk left alone
    // therefore drop out here.
    for (const Row& line : payment.purchases) {
        if (!line[cashotra::tradeno].isEmpty() && !line[cashotra::tpay].isZero())
            kept.purchases.push_back(line.asNew().set(cashotra::cashino, number));
    }
    for (const Row& line : payment.returns) {
        if (!line[cashotrb::tradeno].isEmpty() && line[cashotrb::cashmark])
            kept.returns.push_back(line.asNew().set(cashotrb::cashino, number));
    }
    return kept;
}

void checkSupplier(Database& database, const Row& header, const Rows& lines, const Field<QString>& number)
{
    for (const Row& line : lines) {
        // A line without a number, or whose document is not found, is passed over. The supplier
        // codes are trimmed on both sides, so that padding does not make them differ.
        const std::optional<Row> document = line[number].isEmpty() ? std::nullopt : database.find(number, line[number]);
        if (document && (*document)[inp::supno].trimmed() != header[cashout::supno].trimmed())
            stop("廠商代號與明細進貨資料不合,請檢查,或重代進貨資料");
    }
}

void checkEachOnce(const Rows& lines)
{
    std::set<QString> seen;
    for (const Row& line : lines) {
        // insert reports false in its second member when the number is in the set already.
        if (!seen.insert(line[cashotra::tradeno]).second)
            stop(QString("單號 %1 在沖帳明細中重複,請合併為一筆").arg(line[cashotra::tradeno]));
    }
}

void checkReturnsAreFree(Database& database, const Row& header, const Rows& returns)
{
    // The number that a new payment shows may meanwhile belong to another.
    const Expr ofOthers = header.isNew() ? Expr() : cashotrb::cashino != header[cashout::cashino];
    // Any stored line of another payment blocks the return, since a return is set off whole and
    // only once.
    for (const Row& line : returns) {
        const QString number = line[cashotrb::tradeno];
        if (const auto held = database.first(from(cashotrb::table).where(cashotrb::tradeno == number && ofOthers)))
            stop(QString("退貨單 %1 已在沖帳單 %2 中沖帳,不可重複沖帳").arg(number, (*held)[cashotrb::cashino]));
    }
}

void checkDocuments(Database& database, const SupplierPayment& payment)
{
    // Runs twice for a payment: from checkPayment, before anything is written, and again inside
    // the save, when the documents are locked.
    const WriteOffs kept = writeOffsOf(payment);
    paymentSplit().refuseBelowZero(payment.header);
    for (const Row& line : kept.purchases)
        refuseBelowZero(line[cashotra::tdis], QString("單號 %1 的本筆折讓金額").arg(line[cashotra::tradeno]));
    checkSupplier(database, payment.header, payment.purchases.rows, inp::tradeno);
    checkSupplier(database, payment.header, kept.returns, inpback::tradeno);
    checkEachOnce(kept.purchases);
    checkEachOnce(kept.returns);
    checkReturnsAreFree(database, payment.header, kept.returns);
}

bool postsVoucher(const Settings& settings, const Row& header)
{
    // Only a new payment makes a voucher, so an edit does not book the money a second time.
    return header.isNew() && paymentsPostVouchers(settings);
}

WriteOffs takeStoredLines(Database& database, const QString& number)
{
    // Both sets are read before the deletes, because posting needs them to take back what they had
    // settled.
    WriteOffs stored{database.rows(from(cashotra::table).where(cashotra::cashino == number)),
                     database.rows(from(cashotrb::table).where(cashotrb::cashino == number))};
    database.remove(cashotra::table, cashotra::cashino == number);
    database.remove(cashotrb::table, cashotrb::cashino == number);
    return stored;
}

void setPaid(Row& document, const Decimal& money, const Decimal& discount, bool closed)
{
    document.set(inp::moneypay, money).set(inp::discount, discount).set(inp::clsmark, closed ? "Y" : "N");
    // The paid amounts must be set first, since unpaidAmount reads them from this same row.
    document.set(inp::unpay, unpaidAmount(document));
}

void postToPurchases(Posting& posting, const Rows& before, const Rows& after)
{
    struct Paid {
        Decimal money;
        Decimal discount;
    };
    // Old lines count negative and new ones positive, so each document is locked and saved once
    // with the net change, in order of its number.
    std::map<QString, Paid> changes;
    const auto add = [&](const Rows& lines, int sign) {
        for (const Row& line : lines) {
            Paid& change = changes[line[cashotra::tradeno]];
            // tpay includes the discount. If a line goes from tpay 500 with tdis 50 to 300 with
            // none, money changes by -450 + 300 = -150 and discount by -50.
            change.money += sign * (line[cashotra::tpay] - line[cashotra::tdis]);
            change.discount += sign * line[cashotra::tdis];
        }
    };
    add(before, -1);
    add(after, 1);

    for (const auto& [number, change] : changes) {
        // A document that is no longer there is skipped, and the rest are still posted.
        if (std::optional<Row> found = posting.lock(inp::tradeno, number)) {
            Row& purchase = *found;
            const Decimal money = purchase[inp::moneypay] + change.money;
            const Decimal discount = purchase[inp::discount] + change.discount;
            // Closed means settled exactly: 950 money and 50 discount close a total of 1000, while
            // an overpaid document stays open.
            setPaid(purchase, money, discount, money + discount == purchase[inp::tamount]);
            posting.db().save(purchase);
        }
    }
}

void postToReturns(Posting& posting, const Rows& before, const Rows& after)
{
    std::map<QString, ReturnMark> marks;
    // The old lines must come first: a return that is still ticked is then overwritten as settled,
    // and one that was unticked stays open.
    for (const Row& line : before)
        marks[line[cashotrb::tradeno]] = ReturnOpen;
    for (const Row& line : after)
        marks[line[cashotrb::tradeno]] = ReturnSettled;

    for (const auto& [number, mark] : marks) {
        if (std::optional<Row> found = posting.lock(inpback::tradeno, number)) {
            // A return is set off for its full amount or not at all, so reopening it puts
            // everything back to 0.
            const Decimal setOff = mark == ReturnSettled ? (*found)[inpback::tamount] : 0;
            setPaid(*found, setOff, 0, mark == ReturnSettled);
            posting.db().save(found->set(inpback::paymark, mark).set(inpback::tpay, setOff).set(inpback::tdis, 0));
        }
    }
}

void post(Posting& posting, const WriteOffs& before, const WriteOffs& after)
{
    postToPurchases(posting, before.purchases, after.purchases);
    postToReturns(posting, before.returns, after.returns);
}

Voucher expenseVoucher(const Posting& posting, const Row& header)
{
    const Row details{{cashi::rem, posting.db().lookup(sup::supname, sup::supno == header[cashout::supno])},
                      {cashi::checkno, header[cashout::checkno]},
                      {cashi::cashdate, header[cashout::cashdate]},
                      {cashi::paybank, header[cashout::paybank]},
                      {cashi::amount, header[cashout::checkpay]},
                      {cashi::cashino2, header[cashout::cashino]}};
    // The voucher has a single line for the whole payment; the cheque's share is only a detail of
    // it.
    return {.side = Voucher::Side::Expense,
            .number = header[cashout::cashno],
            .date = header[cashout::datadate],
            .source = header[cashout::cashino],
            .item = paymentCashBookItem(posting.settings()),
            .total = header[cashout::totpay],
            .lines = {{header[cashout::totpay], details}}};
}

/// The payment's cheque goes into the register of issued cheques, as one row per payment that follows its edits.
void registerCheque(Database& database, const Row& header)
{
    const QString number = header[cashout::checkno];
    if (number.isEmpty())
        return;
    const QString payment = header[cashout::cashino];
    // The row is looked up by payment, not by cheque number, so a corrected number changes the
    // same row. outchk is set only on a new row, and an edit leaves it as it stands.
    Row cheque = database.first(from(checkout::table).where(checkout::cashino == payment).locked())
                     .value_or(Row(checkout::table, {{checkout::cashino, payment}}));
    // Uncleared, so that the clearing batch and the lists see it.
    if (cheque.isNew())
        cheque.set(checkout::outchk, 1);
    cheque.copy(header, {checkout::checkno, checkout::cashdate, checkout::supno, checkout::accno, checkout::outplace,
                         checkout::cashday, checkout::pcashdate});
    cheque.set(checkout::amount, header[cashout::checkpay]).set(checkout::datadate, header[cashout::paydate]);
    cheque.setValue(checkout::paybank, checkout::paybank.kept(header[cashout::paybank]));
    cheque.set(checkout::chksname, database.lookup(sup::supname, sup::supno == header[cashout::supno]));
    database.save(cheque);
}

} // namespace

const PaymentSplit& paymentSplit()
{
    using namespace cashout;
    // Built once and shared by all callers. The five parts make up totpay: 600 in cash, a cheque
    // of 300 and a discount of 100 give 1000.
    static const PaymentSplit split{totpay,
                                    {{cashpay, "本次付現"},
                                     {checkpay, "期票金額"},
                                     {dispay, "折讓金額"},
                                     {prepay, "預付金額"},
                                     {backpay, "退貨金額"}}};
    return split;
}

bool linesMatchTotal(const SupplierPayment& payment, const Decimals& decimals)
{
    // Only the goods-received lines are added up; return lines do not enter. Lines of 600 and 400
    // match a payment of 700 in cash and a cheque of 300.
    return roundedTotal(payment.purchases, cashotra::tpay, decimals.amount) == paymentSplit().sum(payment.header);
}

void checkPayment(Context& context, const SupplierPayment& payment)
{
    checkDocuments(context.db(), payment);
    if (paymentCashBookItem(context.settings).isEmpty())
        stop("租借轉收支單的科目未設定 , 請至系統參數設定中設定");
    // The voucher's number is drawn by takePaymentVoucherNumber without the clerk, so the
    // numbering has to be automatic.
    if (postsVoucher(context.settings, payment.header) && !voucherNumbering(context.settings).isAutomatic())
        stop("欲拋轉收支單，請先設定為流水號");
}

void takePaymentVoucherNumber(Context& context, Row& header)
{
    // This has to run before the save, which writes a voucher only if cashno is filled. An edited
    // payment keeps the number it has.
    if (postsVoucher(context.settings, header))
        header.set(cashout::cashno, voucherNumbering(context.settings).take(context));
}

Row saveDocument(Posting& posting, const SupplierPayment& payment)
{
    Database& database = posting.db();
    Row header = posting.lockForSave(cashout::cashino, payment.header);
    paymentSplit().recompute(header);
    header = database.save(header);

    const WriteOffs kept = writeOffsOf(payment);
    // The old lines leave the tables here and the new ones go in only after the check. For a new
    // payment, checkReturnsAreFree leaves no payment out, so it would otherwise find these very
    // lines and refuse them.
    post(posting, takeStoredLines(database, header[cashout::cashino]), kept);
    // Only now are the documents locked, so that no other workstation can set the same return off.
    checkDocuments(database, payment);
    database.insert(kept.purchases);
    database.insert(kept.returns);

    // Whether the payment is new is asked of the row as entered, because header has been saved by
    // now.
    if (payment.header.isNew() && !header[cashout::cashno].isEmpty())
        saveDocument(posting, expenseVoucher(posting, header));
    registerCheque(database, header);
    return header;
}

void deleteDocument(Posting& posting, const SupplierPayment& payment)
{
    const QString number = payment.header[cashout::cashino];
    // Posting against an empty set gives the purchases their unpaid amounts back and reopens the
    // returns. A payment that is gone already changes nothing.
    if (const std::optional<Row> header = posting.lock(cashout::cashino, number)) {
        post(posting, takeStoredLines(posting.db(), number), {});
        posting.db().remove(*header);
    }
}

} // namespace kevra
