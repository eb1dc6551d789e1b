/*
 * Remembers a sale whose checkout stopped after numbers were drawn, and settles what becomes of
 * them. The snapshot is compared with the sale now on the till; a match lets restoreInto put the
 * old numbers back, and otherwise writeOffInvoice stores the invoice as void from the snapshot's
 * header.
 */
#include "frontdesk/rules/stopped_checkout.h"

#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "rental/rules/contract_totals.h"

namespace kevra {

namespace {

/// What an invoice prints of a line.
const std::vector<Column> StatedColumns = {rentitem::goodno, rentitem::rentqty, rentitem::saleprice};

// Order and count matter: the same lines rearranged, or one line more, no longer match.
bool sameLines(const Rows& stated, const Rows& lines)
{
    return std::ranges::equal(stated, lines, [](const Row& left, const Row& right) {
        return std::ranges::all_of(StatedColumns,
                                   [&](const Column& column) { return left.value(column) == right.value(column); });
    });
}

} // namespace

// Header and lines are copied, so later edits on the till can be told from what was printed.
StoppedCheckout::StoppedCheckout(const Sale& sale, bool finished)
    : m_header(sale.header), m_lines(sale.lines.rows), m_kind(sale.kind), m_finished(finished)
{
}

bool StoppedCheckout::states(const Sale& sale) const
{
    return sale.kind == m_kind && sale.header[rent::ctmno] == m_header[rent::ctmno]
           && sale.header[rent::idno] == m_header[rent::idno] && sameLines(m_lines, sale.lines.rows);
}

bool StoppedCheckout::servesRetryOf(const Sale& sale, bool wantsInvoice) const
{
    // A checkout that finished without an invoice does not serve a retry that now wants one.
    return m_finished && !contract().isEmpty() && (hasInvoice() || !wantsInvoice) && states(sale);
}

void StoppedCheckout::restoreInto(Sale& sale) const
{
    // Everything else, payment fields included, stays as the retry entered it.
    sale.header.copy(m_header,
                     {rent::tradeno, rent::recpno, rent::rem, rent::datadate, rent::tradetime, rent::taxmark});
}

QString writeOffInvoice(Context& context, const Row& sold)
{
    Database& database = context.db();
    QString number = sold[rent::tradeno];
    // A checkout stopped before its contract number was drawn left none.
    if (number.isEmpty())
        number = drawContractNumber(context, sold[rent::datadate]);
    database.transaction([&] {
        database.lockKey(rent::tradeno, number);
        // This leaves only the lambda: the number is still returned, and a repeated write-off
        // changes nothing.
        if (database.exists(rent::tradeno, number))
            return;
        // One void under the contract in place of those that the takes wrote.
        clearGivenVoids(database, invoiceNumbersOf(sold));
        Row voided(rent::table);
        voided
            .copy(sold, {rent::datadate, rent::tradetime, rent::ctmno, rent::idno, rent::salesno, rent::schno,
                         rent::stno, rent::useno, rent::taxmark, rent::recpno, rent::rem})
            .set(rent::tradeno, number)
            .set(rent::tkindno, FrontDeskKind)
            .set(rent::curtype, context.settings.localCurrency())
            .set(rent::exrate, 1)
            .set(rent::outmark, 1);
        database.save(voided);
    });
    return number;
}

} // namespace kevra
