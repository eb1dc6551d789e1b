/*
 * Builds slips (a header with its lines and instalments) for rentals, deposits, receipts and
 * purchases from customer, supplier, item and earlier document rows, with some random choices, and
 * saves them. A table of document kinds ties a header's key column, line view and numbering to its
 * save and delete functions, so that blank(), read() and post() work for nine sorts of document
 * alike. A builder fills a slip and returns it; post() then takes a number if needed and saves.
 * Builders that follow an earlier document look up its data in the database by number, so that
 * document has to be posted first.
 */
#include "sample/clerk.h"

#include "purchasing/rules/open_items.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_posting.h"
#include "purchasing/rules/supplier_payment.h"
#include "purchasing/rules/supplier_terms.h"
#include "receivables/rules/deposit.h"
#include "receivables/rules/instalment_plan.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/refund.h"
#include "receivables/rules/write_off.h"
#include "rental/rules/contract_posting.h"
#include "rental/rules/contract_totals.h"
#include "rental/rules/issue_entry.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/line_pricing.h"
#include "rental/rules/return_entry.h"
#include "rental/rules/return_posting.h"
#include "schema/tables.h"
#include "schema/views.h"

#include <set>

namespace kevra {

// clang-format off
const DocumentKind Contracts{rent::tradeno, &views::rentitem_v, rentitem::rentqty, contractNumbering,
    [](Context& context, const Slip& slip) {
        // A contract without a plan has no instalments set, so an empty set for the table is
        // passed in their place.
        return saveDocument(context, Contract{slip.header, *slip.lines,
                                              slip.instalments.value_or(Lines(rentitemd::table))});
    },
    [](Context& context, const Row& header) { deleteDocument(context, Contract{header}); }};

// The lines are dereferenced unchecked here, so a slip of a kind with a line view must carry them,
// even if empty; blank() and read() see to that.
const DocumentKind Issues{rtoutp::tradeno, &views::rtopitem_v, rtopitem::tradeqty, issueNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, Issue{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, Issue{header}); }};

const DocumentKind Returns{rtoutpb::tradeno, &views::rtobitem_v, rtobitem::tradeqty, returnNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, RentalReturn{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, RentalReturn{header}); }};

// The null view marks a kind without lines: blank() and read() then leave the slip's lines unset,
// and saving passes on the header alone.
const DocumentKind Deposits{guart::grtno, nullptr, guart::cashpay, depositNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, Deposit{slip.header}); },
    [](Context& context, const Row& header) { deleteDocument(context, Deposit{header}); }};

const DocumentKind Refunds{bguart::bgrtno, nullptr, bguart::cashpay, refundNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, Refund{slip.header}); },
    [](Context& context, const Row& header) { deleteDocument(context, Refund{header}); }};

const DocumentKind Receipts{recashin::cashino, &views::recashtra_v, recashtra::tpay, receiptNumbering,
    [](Context& context, const Slip& slip) {
        return saveDocument(context, Receipt{slip.header, *slip.lines,
                                             slip.instalments.value_or(Lines(recashtrd::table))});
    },
    [](Context& context, const Row& header) { deleteDocument(context, Receipt{header}); }};

const DocumentKind GoodsReceived{inp::tradeno, &views::ipitem_v, ipitem::tradeqty, purchaseNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, Purchase{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, Purchase{header}); }};

const DocumentKind GoodsSentBack{inpback::tradeno, &views::ibitem_v, ibitem::tradeqty, purchaseReturnNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, PurchaseReturn{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, PurchaseReturn{header}); }};

const DocumentKind Payments{cashout::cashino, &views::cashotra_v, cashotra::tpay, paymentNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, SupplierPayment{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, SupplierPayment{header}); }};
// clang-format on

const std::vector<const DocumentKind*>& documentKinds()
{
    // Holds pointers to the constants above, not copies, so a kind can be compared by address. A
    // new kind has to be entered here to be found through this list.
    static const std::vector kinds{&Contracts, &Issues,        &Returns,       &Deposits, &Refunds,
                                   &Receipts,  &GoodsReceived, &GoodsSentBack, &Payments};
    return kinds;
}

QString Slip::number() const
{
    // Empty until takeNumber() or post() has filled the key column, or a saved header was read.
    return header.value(kind->key).text();
}

Slip Clerk::blank(const DocumentKind& kind) const
{
    Slip slip{&kind, Row(*kind.key.table)};
    if (kind.lines)
        slip.lines.emplace(kind.lines->table());
    // Header tables name their date column in one of two ways, and one without datadate gets
    // today's date in tradedate. A new kind needs one of the two.
    slip.header.setValue(slip.header.has(rent::datadate) ? rent::datadate : inp::tradedate, m_context.today());
    return slip;
}

Slip Clerk::contract(const Row& customer, const Rows& items)
{
    // The term is drawn from this list, and 30 days is the one value that makes the contract type
    // L and, further down, 30 times the pieces in rentqty.
    constexpr int RentalDays[] = {1, 2, 3, 5, 7, 10, 14, 30};
    const int days = oneOf(RentalDays);
    Slip slip = blank(Contracts);
    Row& header = slip.header;
    std::vector<int> counts;
    // The wanted counts are drawn before the store is chosen, because storeFor() compares them
    // with the stock, place by place with the items.
    for (size_t index = 0; index < items.size(); ++index)
        counts.push_back(between(1, 3));
    const QString store = storeFor(items, counts);
    header.copy(customer, {rent::ctmno, rent::addresss, rent::salesno, rent::deptno, rent::taxmark})
        .set(rent::brdate, m_context.today())
        .set(rent::erdate, m_context.today().addDays(days))
        .set(rent::tkindno, days == 30 ? "L" : "S")
        .set(rent::stno, store)
        .set(rent::curtype, "NTD")
        .set(rent::exrate, 1)
        .set(rent::payment, customer[ctm::paytype] == 1 ? "貨到付現" : "月結30天");
    for (size_t index = 0; index < items.size(); ++index) {
        const Row& item = items[index];
        // A clerk rents out only what the store has on its shelves.
        const int count = std::min(counts[index], onHand(store, item[goods::goodno]));
        // An item the store has run out of gets no line, so the contract can have fewer lines than
        // items, or none.
        if (count <= 0)
            continue;
        // The rented quantity is pieces times days: 2 pieces for 7 days give 14.
        Row& line = slip.lines->append()
                        .set(rentitem::goodno, item[goods::goodno])
                        .set(rentitem::tradeqty, count)
                        .set(rentitem::rentqty, count * days);
        // Pricing reads both header and line, so the dates, the customer's data and the quantities
        // are set before it.
        priceLine(m_context.db(), header, line);
    }
    slip.lines->renumber(rentitem::line_no);
    Contract::itemKeys.handOut(header, *slip.lines);
    // Totals come last, once the lines are complete and priced; splitIntoInstalments() and
    // depositOn() later work from tamount.
    totalContract(header, slip.lines->rows, m_context.settings);
    return slip;
}

int Clerk::onHand(const QString& store, const QString& item) const
{
    // Asks the database at each call. Building a slip does not lower the figure.
    return m_context.db().lookup(dgoods::quantity, dgoods::stno == store && dgoods::goodno == item).rounded(0).toInt();
}

/// The usual store, unless only the other has every line on hand.
QString Clerk::storeFor(const Rows& items, const std::vector<int>& counts)
{
    const QString usual = chance(70) ? "TP" : "TC";
    const QString other = usual == "TP" ? "TC" : "TP";
    const auto holdsAll = [&](const QString& store) {
        for (size_t index = 0; index < items.size(); ++index) {
            if (onHand(store, items[index][goods::goodno]) < counts[index])
                return false;
        }
        return true;
    };
    // With counts 2 and 3, TP holding 2 and 1 and TC holding 2 and 3, a usual TP gives way to TC.
    // If neither store suffices the usual one stays, and contract() cuts the counts to its stock.
    return holdsAll(usual) || !holdsAll(other) ? usual : other;
}

void Clerk::splitIntoInstalments(Slip& contract, int parts)
{
    // Divides the contract's tamount, so the slip must already be totalled. Calling it again
    // replaces the earlier plan instead of adding to it.
    dividePlan(m_context.db(), contract.header, contract.instalments.emplace(rentitemd::table),
               {contract.header[rent::tamount], parts, m_context.today()});
}

Slip Clerk::issueOf(const Row& contract)
{
    Slip slip = blank(Issues);
    bringInContract(m_context.db(), slip.header, *slip.lines, contract[rent::tradeno]);
    // Replaces the quantity brought in with what is still open on the contract line, so that a
    // contract already issued in part is not issued twice over.
    for (Row& line : *slip.lines)
        line.set(rtopitem::tradeqty, openQuantity(findContractLine(m_context.db(), line)));
    slip.header.set(rtoutp::sendtype, chance(60) ? "本公司運送" : "客戶自取");
    return slip;
}

Slip Clerk::returnOf(const Row& issue)
{
    Slip slip = blank(Returns);
    const Lines issued(m_context.db(), views::rtopitem_v, issue[rtoutp::tradeno]);
    bringInIssueLines(slip.header, *slip.lines, issued.rows);
    // Stores are matched by position: the first return line takes the store of the first issue
    // line, and so on. This relies on the lines being brought in in the order of the issue, one
    // for one.
    for (int index = 0; Row & line : *slip.lines)
        line.set(rtobitem::stno, issued.rows[index++][rtopitem::stno]);
    slip.header.copy(issue, {rtoutpb::ctmno, rtoutpb::salesno, rtoutpb::deptno, rtoutpb::tkindno})
        .set(rtoutpb::otradeno, issue[rtoutp::tradeno])
        .set(rtoutpb::retway, chance(60) ? "本公司收回" : "客戶送回");
    return slip;
}

Slip Clerk::depositOn(const Row& contract)
{
    // A fifth of the total in whole thousands, plus one thousand: 12000 / 5000 is 2.4, rounded to
    // 2, plus 1 makes a deposit of 3000. The extra thousand keeps a small contract from getting a
    // deposit of 0.
    const Decimal thousands = (contract[rent::tamount] / 5000).rounded(0) + 1;
    return {&Deposits, depositFor(contract, m_context.today()).set(guart::cashpay, thousands * 1000)};
}

Slip Clerk::refundOf(const Row& deposit)
{
    Slip slip = blank(Refunds);
    // The deposit's number must be in the header before the call, as that is how the deposit to
    // load is known.
    loadDeposit(m_context.db(), slip.header.set(bguart::grtno, deposit[guart::grtno]));
    // In 15 of 100 refunds 500 is held back. A deposit of 3000 then shows 500 in bpay and 2500 in
    // cashpay, which together make up the deposit.
    const Decimal kept = chance(15) ? 500 : 0;
    slip.header.copy(deposit, {bguart::salesno, bguart::deptno, bguart::curtype})
        .set(bguart::bpay, kept)
        .set(bguart::brem, kept.isZero() ? "" : "清潔及耗材費")
        .set(bguart::cashpay, deposit[guart::totpay] - kept);
    return slip;
}

// Needs at least one contract, because the header is copied from the first; the others should
// share its customer, currency and rate. The percentage applies to what each contract still owes.
Slip Clerk::receiptFor(const Rows& contracts, int percent)
{
    Slip slip = blank(Receipts);
    for (const Row& contract : contracts) {
        const Decimal owed = balanceOf(m_context.db(), contract[rent::tradeno]);
        slip.lines->append()
            .set(recashtra::tradeno, contract[rent::tradeno])
            .set(recashtra::tpay, (owed * percent / 100).rounded(0));
    }
    const Decimal paid = total(slip.lines->rows, recashtra::tpay);
    // The whole sum goes to one means of payment: above 20000 to ttpay, up to and including 20000
    // to cashpay. The total is the same sum, so header and lines agree.
    slip.header
        .copy(contracts.front(),
              {recashin::ctmno, recashin::salesno, recashin::deptno, recashin::curtype, recashin::exrate})
        .set(paid > 20000 ? recashin::ttpay : recashin::cashpay, paid)
        .set(recashin::totpay, paid);

    // One instalment at a time.
    bringInInstalments(m_context.db(), *slip.lines, slip.instalments.emplace(recashtrd::table));
    // The minimum matters when nothing was brought in: resizing to 1 outright would add a blank
    // instalment.
    slip.instalments->rows.resize(std::min(slip.instalments->size(), 1));
    for (Row& line : *slip.instalments) {
        const Expr named = rentitemd::tradeno == line[recashtrd::tradeno] && rentitemd::pkno == line[recashtrd::pkno];
        const Decimal lacking =
            m_context.db().value(from(rentitemd::table).select({instalmentBalance()}).where(named)).number();
        // A part payment covers no more than the instalment lacks: 50 percent of 10000 pays 5000,
        // and an instalment lacking 3000 takes 3000. At 100 percent it is settled in full.
        line.set(recashtrd::tpay, percent == 100 ? lacking : std::min(paid, lacking));
    }
    return slip;
}

Slip Clerk::purchase(const Row& supplier, const Rows& items)
{
    Slip slip = blank(GoodsReceived);
    slip.header.set(inp::supno, supplier[sup::supno])
        .set(inp::stno, chance(70) ? "TP" : "TC")
        .set(inp::taxmark, 1)
        .set(inp::curtype, m_context.settings.localCurrency())
        .set(inp::exrate, 1);
    takePurchaseTerms(m_context, slip.header, supplier);
    for (const Row& item : items) {
        const int count = between(8, 20);
        // A list price of 40 gives 1200 for 30 days, and a draw of 97 makes the purchase price
        // 1164. The quantities are set before the packing is filled in from the item.
        fillPacking(slip.lines->append()
                        .set(ipitem::goodno, item[goods::goodno])
                        .set(ipitem::pqty4, count)
                        .set(ipitem::tradeqty, count)
                        // A month's rent buys the piece.
                        .set(ipitem::saleprice, (item[goods::listprice] * 30 * between(95, 105) / 100).rounded(0)),
                    item);
    }
    slip.lines->renumber(ipitem::line_no);
    return slip;
}

Slip Clerk::purchaseReturnOf(const Row& purchase)
{
    Slip slip = blank(GoodsSentBack);
    slip.header
        .copy(purchase,
              {inpback::supno, inpback::stno, inpback::taxmark, inpback::curtype, inpback::exrate, inpback::monthsec})
        .set(inpback::otradeno, purchase[inp::tradeno])
        .set(inpback::paymark, ReturnOpen);
    copyPurchaseLines(m_context, purchase[inp::tradeno], *slip.lines);
    // Another workstation may have deleted the purchase meanwhile, leaving only the blank lines, which the rules drop.
    slip.lines->removeIf([](const Row& line) { return line[ibitem::goodno].isEmpty(); });
    // Follows the removal of blank lines, or a blank one could be the line that is kept. The
    // minimum leaves a slip without lines empty.
    slip.lines->rows.resize(std::min(slip.lines->size(), 1));
    slip.lines->stamp(ibitem::pqty4, 1);
    slip.lines->stamp(ibitem::tradeqty, 1);
    slip.lines->stamp(ibitem::rem, "外觀瑕疵");
    return slip;
}

Slip Clerk::paymentFor(const Row& purchase)
{
    Slip slip = blank(Payments);
    // Nothing for a purchase paid in full or beyond it, since no means of a payment is below 0.
    const Decimal owed = std::max(unpaidAmount(purchase), Decimal());
    slip.header.copy(purchase, {cashout::supno, cashout::monthsec, cashout::curtype, cashout::exrate})
        .set(cashout::cashpay, owed)
        .set(cashout::totpay, owed);
    // The single line carries the same amount as the header, so the payment is fully assigned to
    // this purchase.
    slip.lines->append().set(cashotra::tradeno, purchase[inp::tradeno]).set(cashotra::tpay, owed);
    return slip;
}

Slip Clerk::read(const DocumentKind& kind, const Row& header)
{
    Slip slip{&kind, header};
    // Lines are loaded by the header's number. Instalments stay unset, even for contracts and
    // receipts.
    if (kind.lines)
        slip.lines.emplace(m_context.db(), *kind.lines, slip.number());
    return slip;
}

void Clerk::takeNumber(Slip& slip)
{
    // A slip that already has a number keeps it, so calling this before post() does not use up a
    // second one.
    if (slip.number().isEmpty())
        slip.header.setValue(slip.kind->key, slip.kind->numbering(m_context.settings).take(m_context));
}

// The slip is taken by value, so a number drawn here does not reach the caller's copy; read it
// from the returned row, or call takeNumber() beforehand.
Row Clerk::post(Slip slip)
{
    takeNumber(slip);
    return slip.kind->save(m_context, slip);
}

Rows Clerk::someOf(const Rows& rows, int count)
{
    // The set drops repeated draws and sorts the places, so the chosen rows are distinct and keep
    // their order: draws 4, 1, 4, 0 for a count of 3 give rows 0, 1 and 4. Asking for more than
    // there are returns them all, and an empty list ends the loop before a draw.
    std::set<int> places;
    while (int(places.size()) < std::min(count, int(rows.size())))
        places.insert(between(0, int(rows.size()) - 1));
    Rows chosen;
    for (const int place : places)
        chosen.push_back(rows[place]);
    return chosen;
}

} // namespace kevra
