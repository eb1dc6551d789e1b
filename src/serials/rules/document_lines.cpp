/*
 * Chooses the document lines that can supply a serial's item code and returns them as a query that
 * has not been run. `documentLinesOf` tries four fields of the serial in a fixed order; the first
 * two lead to `rentalLines`, the last two to `purchaseLines`.
 */
#include "serials/rules/document_lines.h"

namespace kevra {

namespace {

std::vector<Expr> itemParticulars(const Column& code)
{
    return {lookup(goods::goodname, goods::goodno, code), lookup(goods::unit, goods::goodno, code),
            lookup(goods::spec, goods::goodno, code)};
}

DocumentLines rentalLines(const Expr& wanted)
{
    // The join supplies the contract's date, which is shown and sorted by. Purchase lines carry
    // their own date and need no join.
    Query rows = from(rentitem::table)
                     .join(rent::table, rent::tradeno == rentitem::tradeno)
                     .select({rentitem::tradeno, rent::datadate, rentitem::ctmno, rentitem::rem, rentitem::goodno,
                              rentitem::saleprice, rentitem::tradeqty})
                     .select(itemParticulars(rentitem::goodno))
                     .where(wanted)
                     .orderByDescending({rent::datadate, rentitem::tradeno, rentitem::line_no});
    return {DocumentLines::Kind::Rental, std::move(rows)};
}

DocumentLines purchaseLines(const Expr& wanted)
{
    Query rows = from(ipitem::table)
                     .select({ipitem::tradeno, ipitem::tradedate, ipitem::rem, ipitem::goodno, ipitem::saleprice,
                              ipitem::tradeqty})
                     .select(itemParticulars(ipitem::goodno))
                     .where(wanted)
                     .orderByDescending({ipitem::tradedate, ipitem::tradeno, ipitem::line_no});
    return {DocumentLines::Kind::Purchase, std::move(rows)};
}

} // namespace

std::optional<DocumentLines> documentLinesOf(const Row& serial)
{
    const auto given = [&](const Field<QString>& field) { return serial[field].trimmed(); };
    // The first filled field decides alone: a contract number without lines does not fall through
    // to the customer. Blank fields must be skipped, since an empty text is the beginning of every
    // number.
    if (const QString contract = given(pdsn::otradeno); !contract.isEmpty())
        return rentalLines(beginsWith(rentitem::tradeno, contract));
    // As a beginning, customer "C1" also brings the lines of "C10".
    if (const QString customer = given(pdsn::ctmno); !customer.isEmpty())
        return rentalLines(beginsWith(rentitem::ctmno, customer));
    if (const QString receipt = given(pdsn::itradeno); !receipt.isEmpty())
        return purchaseLines(beginsWith(ipitem::tradeno, receipt));
    if (const QString supplier = given(pdsn::supno); !supplier.isEmpty())
        return purchaseLines(beginsWith(ipitem::supno, supplier));
    return std::nullopt;
}

} // namespace kevra
