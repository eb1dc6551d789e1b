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
    [](Context& context, const Draft& draft) {
        return saveContract(context, draft.header, *draft.lines, draft.instalments.value_or(Lines(rentitemd::table)));
    },
    [](Context& context, const Row& header) { deleteContract(context.db(), header[rent::tradeno]); }};

const DocumentKind Issues{rtoutp::tradeno, &views::rtopitem_v, rtopitem::tradeqty, issueNumbering,
    [](Context& context, const Draft& draft) { return saveIssue(context.db(), draft.header, *draft.lines); },
    [](Context& context, const Row& header) { deleteIssue(context.db(), header[rtoutp::tradeno]); }};

const DocumentKind Returns{rtoutpb::tradeno, &views::rtobitem_v, rtobitem::tradeqty, returnNumbering,
    [](Context& context, const Draft& draft) { return saveReturn(context.db(), draft.header, *draft.lines); },
    [](Context& context, const Row& header) { deleteReturn(context.db(), header[rtoutpb::tradeno]); }};

const DocumentKind Deposits{guart::grtno, nullptr, guart::cashpay, depositNumbering,
    [](Context& context, const Draft& draft) { return saveDeposit(context.db(), draft.header); },
    [](Context& context, const Row& header) { deleteDeposit(context.db(), header); }};

const DocumentKind Refunds{bguart::bgrtno, nullptr, bguart::cashpay, refundNumbering,
    [](Context& context, const Draft& draft) { return saveRefund(context.db(), draft.header); },
    [](Context& context, const Row& header) { deleteRefund(context.db(), header); }};

const DocumentKind Receipts{recashin::cashino, &views::recashtra_v, recashtra::tpay, receiptNumbering,
    [](Context& context, const Draft& draft) {
        return saveReceipt(context, {draft.header, *draft.lines, draft.instalments.value_or(Lines(recashtrd::table)),
                                     Lines(checkin::table)});
    },
    [](Context& context, const Row& header) { deleteReceipt(context.db(), header); }};

const DocumentKind GoodsReceived{inp::tradeno, &views::ipitem_v, ipitem::tradeqty, purchaseNumbering,
    [](Context& context, const Draft& draft) { return savePurchase(context, draft.header, *draft.lines); },
    [](Context& context, const Row& header) { deletePurchase(context, header[inp::tradeno]); }};

const DocumentKind GoodsSentBack{inpback::tradeno, &views::ibitem_v, ibitem::tradeqty, purchaseReturnNumbering,
    [](Context& context, const Draft& draft) { return savePurchaseReturn(context, draft.header, *draft.lines); },
    [](Context& context, const Row& header) { deletePurchaseReturn(context, header[inpback::tradeno]); }};

const DocumentKind Payments{cashout::cashino, &views::cashotra_v, cashotra::tpay, paymentNumbering,
    [](Context& context, const Draft& draft) {
        return savePayment(context, {draft.header, *draft.lines, Lines(cashotrb::table)});
    },
    [](Context& context, const Row& header) { deletePayment(context.db(), header[cashout::cashino]); }};
// clang-format on

const std::vector<const DocumentKind*>& documentKinds()
{
    static const std::vector kinds{&Contracts, &Issues,        &Returns,       &Deposits, &Refunds,
                                   &Receipts,  &GoodsReceived, &GoodsSentBack, &Payments};
    return kinds;
}

QString Draft::number() const
{
    return header.value(kind->key).text();
}

Draft Clerk::blank(const DocumentKind& kind) const
{
    Draft draft{&kind, Row(*kind.key.table)};
    if (kind.lines)
        draft.lines.emplace(kind.lines->table());
    draft.header.setValue(draft.header.has(rent::datadate) ? rent::datadate : inp::tradedate, m_context.today());
    return draft;
}

Draft Clerk::contract(const Row& customer, const Rows& items)
{
    constexpr int RentalDays[] = {1, 2, 3, 5, 7, 10, 14, 30};
    const int days = oneOf(RentalDays);
    Draft draft = blank(Contracts);
    Row& header = draft.header;
    header.copy(customer, {rent::ctmno, rent::addresss, rent::salesno, rent::deptno, rent::taxmark})
        .set(rent::brdate, m_context.today())
        .set(rent::erdate, m_context.today().addDays(days))
        .set(rent::tkindno, days == 30 ? "L" : "S")
        .set(rent::stno, chance(70) ? "TP" : "TC")
        .set(rent::curtype, "NTD")
        .set(rent::exrate, 1)
        .set(rent::payment, customer[ctm::paytype] == 1 ? "貨到付現" : "月結30天");
    for (const Row& item : items) {
        const int count = between(1, 3);
        Row& line = draft.lines->append()
                        .set(rentitem::goodno, item[goods::goodno])
                        .set(rentitem::tradeqty, count)
                        .set(rentitem::rentqty, count * days);
        priceLine(m_context.db(), header, line);
    }
    draft.lines->renumber(rentitem::line_no);
    draft.lines->assignKeys(rentitem::pkno, header, rent::imaxno);
    totalContract(header, draft.lines->rows, m_context.settings);
    return draft;
}

void Clerk::splitIntoInstalments(Draft& contract, int parts)
{
    dividePlan(m_context.db(), contract.header, contract.instalments.emplace(rentitemd::table),
               {contract.header[rent::tamount], parts, m_context.today()});
}

Draft Clerk::issueOf(const Row& contract)
{
    Draft draft = blank(Issues);
    bringInContract(m_context.db(), draft.header, *draft.lines, contract[rent::tradeno]);
    for (Row& line : *draft.lines)
        line.set(rtopitem::tradeqty, openQuantity(findContractLine(m_context.db(), line)));
    draft.header.set(rtoutp::sendtype, chance(60) ? "本公司運送" : "客戶自取");
    return draft;
}

Draft Clerk::returnOf(const Row& issue)
{
    Draft draft = blank(Returns);
    const Lines issued(m_context.db(), views::rtopitem_v, issue[rtoutp::tradeno]);
    bringInIssueLines(draft.header, *draft.lines, issued.rows);
    for (int index = 0; Row & line : *draft.lines)
        line.set(rtobitem::stno, issued.rows[index++][rtopitem::stno]);
    draft.header.copy(issue, {rtoutpb::ctmno, rtoutpb::salesno, rtoutpb::deptno, rtoutpb::tkindno})
        .set(rtoutpb::otradeno, issue[rtoutp::tradeno])
        .set(rtoutpb::retway, chance(60) ? "本公司收回" : "客戶送回");
    return draft;
}

Draft Clerk::depositOn(const Row& contract)
{
    const Decimal thousands = (contract[rent::tamount] / 5000).rounded(0) + 1;
    return {&Deposits, depositFor(contract, m_context.today()).set(guart::cashpay, thousands * 1000)};
}

Draft Clerk::refundOf(const Row& deposit)
{
    Draft draft = blank(Refunds);
    loadDeposit(m_context.db(), draft.header.set(bguart::grtno, deposit[guart::grtno]));
    const Decimal kept = chance(15) ? 500 : 0;
    draft.header.copy(deposit, {bguart::salesno, bguart::deptno, bguart::curtype})
        .set(bguart::bpay, kept)
        .set(bguart::brem, kept.isZero() ? "" : "清潔及耗材費")
        .set(bguart::cashpay, deposit[guart::totpay] - kept);
    return draft;
}

Draft Clerk::receiptFor(const Rows& contracts, int percent)
{
    Draft draft = blank(Receipts);
    for (const Row& contract : contracts) {
        const Decimal owed = balanceOf(m_context.db(), contract[rent::tradeno]);
        draft.lines->append()
            .set(recashtra::tradeno, contract[rent::tradeno])
            .set(recashtra::tpay, (owed * percent / 100).rounded(0));
    }
    const Decimal paid = total(draft.lines->rows, recashtra::tpay);
    draft.header
        .copy(contracts.front(),
              {recashin::ctmno, recashin::salesno, recashin::deptno, recashin::curtype, recashin::exrate})
        .set(paid > 20000 ? recashin::ttpay : recashin::cashpay, paid)
        .set(recashin::totpay, paid);

    // One instalment at a time.
    bringInInstalments(m_context.db(), *draft.lines, draft.instalments.emplace(recashtrd::table));
    draft.instalments->rows.resize(std::min(draft.instalments->size(), 1));
    draft.instalments->stamp(recashtrd::tpay, paid);
    return draft;
}

Draft Clerk::purchase(const Row& supplier, const Rows& items)
{
    Draft draft = blank(GoodsReceived);
    draft.header.set(inp::supno, supplier[sup::supno])
        .set(inp::stno, chance(70) ? "TP" : "TC")
        .set(inp::taxmark, 1)
        .set(inp::exrate, 1);
    takePurchaseTerms(m_context, draft.header, supplier);
    for (const Row& item : items) {
        const int count = between(8, 20);
        fillPacking(draft.lines->append()
                        .set(ipitem::goodno, item[goods::goodno])
                        .set(ipitem::pqty4, count)
                        .set(ipitem::tradeqty, count)
                        .set(ipitem::saleprice, (item[goods::scost] * between(95, 105) / 100).rounded(0)),
                    item);
    }
    draft.lines->renumber(ipitem::line_no);
    return draft;
}

Draft Clerk::purchaseReturnOf(const Row& purchase)
{
    Draft draft = blank(GoodsSentBack);
    draft.header.copy(purchase, {inpback::supno, inpback::stno, inpback::taxmark, inpback::exrate, inpback::monthsec})
        .set(inpback::otradeno, purchase[inp::tradeno])
        .set(inpback::paymark, ReturnOpen);
    copyPurchaseLines(m_context, purchase[inp::tradeno], *draft.lines);
    draft.lines->rows.resize(std::min(draft.lines->size(), 1));
    draft.lines->stamp(ibitem::pqty4, 1);
    draft.lines->stamp(ibitem::tradeqty, 1);
    draft.lines->stamp(ibitem::rem, "外觀瑕疵");
    return draft;
}

Draft Clerk::paymentFor(const Row& purchase)
{
    Draft draft = blank(Payments);
    const Decimal owed = unpaidAmount(purchase);
    draft.header.copy(purchase, {cashout::supno, cashout::monthsec, cashout::exrate})
        .set(cashout::cashpay, owed)
        .set(cashout::totpay, owed);
    draft.lines->append().set(cashotra::tradeno, purchase[inp::tradeno]).set(cashotra::tpay, owed);
    return draft;
}

Draft Clerk::read(const DocumentKind& kind, const Row& header)
{
    Draft draft{&kind, header};
    if (kind.lines)
        draft.lines.emplace(m_context.db(), *kind.lines, draft.number());
    return draft;
}

void Clerk::takeNumber(Draft& draft)
{
    if (draft.number().isEmpty())
        draft.header.setValue(draft.kind->key, draft.kind->numbering(m_context.settings).take(m_context));
}

Row Clerk::post(Draft draft)
{
    takeNumber(draft);
    return draft.kind->save(m_context, draft);
}

Rows Clerk::someOf(const Rows& rows, int count)
{
    std::set<int> places;
    while (int(places.size()) < std::min(count, int(rows.size())))
        places.insert(between(0, int(rows.size()) - 1));
    Rows chosen;
    for (const int place : places)
        chosen.push_back(rows[place]);
    return chosen;
}

} // namespace kevra
