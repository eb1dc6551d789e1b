/*
 * Turns an open sale into stored documents. The contract number is drawn first,
 * takeDocumentNumbers adds the others, and storeSale takes sale and numbers together; a blank
 * receipt, deposit or issue number there means that the document is skipped. The contract is
 * stored before the rest, which copy from its stored row. The payment figures come from the sale's
 * own header, since the contract's copy has them cleared when a receipt follows.
 */
#include "frontdesk/rules/cashier_save.h"

#include "base/text.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "receivables/rules/deposit.h"
#include "receivables/rules/receipt.h"
#include "rental/rules/contract_posting.h"
#include "rental/rules/contract_totals.h"
#include "rental/rules/issue_entry.h"
#include "rental/rules/issue_posting.h"
#include "schema/views.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

// Works on a copy of the header. storeReceipt and storeDeposit later read the allowance and the
// amounts from the sale's, so that one has to stay as it is.
Row contractOf(const Context& context, const Sale& sale, const SaleNumbers& numbers)
{
    const Decimals decimals = context.settings.decimals();
    Row header = sale.header;
    // Taken before tax and total are set again below, so it rests on the total that the sale
    // carried, the same one storeReceipt works from.
    const Decimal settled = settledAmount(header);
    header.set(rent::tradeno, numbers.contract)
        .set(rent::tkindno, FrontDeskKind)
        .set(rent::curtype, context.settings.localCurrency())
        .set(rent::exrate, 1)
        .set(rent::taxmark, int(sale.kind))
        .set(rent::crdno, keptCardNumber(header[rent::crdno]));
    if (sale.mode == SaleMode::BuyOut)
        header.set(rent::buyout, 1);
    // The front desk rounds its tax to the amount decimals.
    header.set(rent::tax,
               sale.kind == TaxKind::Triplicate ? (header[rent::amount] * 0.05_d).rounded(decimals.amount) : Decimal());
    // Follows the tax just set: an amount of 1000 on a triplicate invoice gives tax 50 and total
    // 1050, on the other kinds tax 0 and total 1000.
    header.set(rent::tamount, header[rent::amount] + header[rent::tax]);
    // Without a receipt nothing later in the save brings the payment in, so the header takes it
    // directly and keeps its allowance.
    if (numbers.receipt.isEmpty()) {
        header.set(rent::moneypay, settled);
    } else {
        // The receipt's write-off brings them in.
        header.set(rent::moneypay, 0).set(rent::discount, 0);
    }
    if (!numbers.deposit.isEmpty())
        header.set(rent::grtno, numbers.deposit);
    return header;
}

// The receipt total counts the allowance as well as the money: for a sale of 1050 with 50 left on
// account and an allowance of 100, cash is 900, allowance 100 and total 1000, and its one line
// writes off the same 1000.
void storeReceipt(Posting& posting, const Row& contract, const Row& sold, const QString& number)
{
    const Decimal settled = settledAmount(sold);
    const Decimal discount = sold[rent::discount];
    Receipt receipt = Receipt::blank();
    receipt.header.set(recashin::cashino, number)
        .copy(contract, {recashin::ctmno, recashin::datadate, recashin::curtype, recashin::exrate, recashin::salesno})
        .set(recashin::cashpay, settled)
        .set(recashin::dispay, discount)
        .set(recashin::totpay, settled + discount);
    const Row line = Row(recashtra::table)
                         .set(recashtra::cashino, number)
                         .set(recashtra::tradeno, contract[rent::tradeno])
                         .set(recashtra::tdis, discount)
                         .set(recashtra::tpay, settled + discount);
    receipt.contracts.rows.push_back(line);
    saveDocument(posting, receipt);
    // A receipt leaves out a line that writes nothing off; the front desk's names its sale all the same, so that
    // a sale with nothing settled lists with its contract. The line moves no amount.
    if (line[recashtra::tpay].isZero())
        posting.db().insert({line});
}

// Cash and total are both the sale's depcash; takeDocumentNumbers draws a deposit number when that
// is above zero.
void storeDeposit(Posting& posting, const Row& contract, const Row& sold, const QString& number)
{
    Deposit deposit{depositFor(contract, contract[rent::datadate])};
    deposit.header.set(guart::grtno, number)
        .set(guart::cashpay, sold[rent::depcash])
        .set(guart::totpay, sold[rent::depcash]);
    saveDocument(posting, deposit);
}

void storeIssue(Posting& posting, const Row& contract, const SaleMode mode, const QString& issueNumber)
{
    const bool buyOut = mode == SaleMode::BuyOut;
    Issue issue{Row(rtoutp::table)};
    issue.header.set(rtoutp::tradeno, issueNumber)
        .copy(contract, {rtoutp::datadate, rtoutp::ctmno, rtoutp::salesno, rtoutp::addresss})
        .set(rtoutp::tkindno, FrontDeskKind)
        .set(rtoutp::remark, buyOut ? "前台買斷" : "前台租賃")
        .set(rtoutp::buyout, buyOut ? 1 : 0);
    const QString number = contract[rent::tradeno];
    // Reads the lines back through the posting instead of taking the sale's, so it has to run
    // after the contract is saved. Each line is issued with its whole tradeqty.
    for (const Row& line :
         posting.db().rows(from(rentitem::table).where(rentitem::tradeno == number).orderBy({rentitem::line_no})))
        issue.lines.rows.push_back(issueLineFor(contract, line, line[rentitem::tradeqty]));
    saveDocument(posting, issue);
}

} // namespace

void checkContractNumbering(const Settings& settings)
{
    if (!frontDeskContractNumbering(settings).isAutomatic())
        throw Refusal("租賃單號請選擇流水號");
}

void checkTillStore(Database& database, const QString& store)
{
    if (isBlank(store) || !database.exists(stock::stno, store.trimmed()))
        throw Refusal("前檯預設庫別設定有誤,請檢查<" + store.trimmed() + ">");
}

QString drawContractNumber(Context& context, QDate date)
{
    return frontDeskContractNumbering(context.settings).take(context, date);
}

// A buy-out issues whatever the setting says; a rental does so when the setting is "1".
bool issuesAtOnce(const Settings& settings, const Sale& sale)
{
    return sale.mode == SaleMode::BuyOut || settings.is(pos::issuesOnSave, u"1");
}

SaleNumbers takeDocumentNumbers(Context& context, const Sale& sale, const QString& contract)
{
    const Settings& settings = context.settings;
    SaleNumbers numbers{.contract = contract};
    // Drawn even when the sale settles nothing; storeReceipt covers that case.
    if (const Numbering receipts = receiptNumbering(settings); receipts.isAutomatic())
        numbers.receipt = receipts.aboveHighest().take(context);
    if (const Numbering deposits = depositNumbering(settings); deposits.isAutomatic() && sale.header[rent::depcash] > 0)
        numbers.deposit = deposits.aboveHighest().take(context);
    if (const Numbering issues = issueNumbering(settings); issues.isAutomatic() && issuesAtOnce(settings, sale))
        numbers.issue = issues.take(context);
    return numbers;
}

Decimal settledAmount(const Row& header)
{
    return header[rent::tamount] - header[rent::debtamt] - header[rent::discount];
}

Row storeSale(Context& context, const Sale& sale, const SaleNumbers& numbers)
{
    // Both checks stand before the transaction, so a refusal writes no document, though the
    // numbers are already taken.
    if (const std::optional<PaymentRefusal> refusal = paymentRefusal(context.settings, sale.header))
        throw Refusal(refusal->message);
    if (leavesOnAccountBeyondDue(sale.header))
        throw Refusal(OnAccountBeyondDue);
    const Row header = contractOf(context, sale, numbers);
    Contract entry{.header = header, .items = sale.lines};
    // Drops lines without an item code from the entry's copy; the sale itself keeps them.
    entry.items.removeIf([](const Row& line) { return line[rentitem::goodno].isEmpty(); });
    // Every document is new, so each holds its own lock; the stock posts once, when all is written.
    return post(context, [&](Posting& posting) {
        // The sale takes the place of the voids that its numbers had since their take, all or nothing.
        clearGivenVoids(posting.db(), invoiceNumbersOf(header));
        const Row contract = saveDocument(posting, entry);
        if (!numbers.receipt.isEmpty())
            storeReceipt(posting, contract, sale.header, numbers.receipt);
        if (!numbers.deposit.isEmpty())
            storeDeposit(posting, contract, sale.header, numbers.deposit);
        // The issue alone marks the lines as issued.
        if (!numbers.issue.isEmpty())
            storeIssue(posting, contract, sale.mode, numbers.issue);
        // Read again because the receipt's write-off comes after `contract` was returned: that row
        // would still show moneypay and discount at 0.
        return *posting.db().find(rent::tradeno, numbers.contract);
    });
}

} // namespace kevra
