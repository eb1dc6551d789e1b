/*
 * Decides which indexes a table has and defines the conditions that tell special contracts from
 * ordinary ones. Indexes come from the tags in databases(), from the searched fields listed here
 * and, for rent alone, from a conditional index. Since createMissing compares against this result,
 * an entry added to either list reaches an existing database the next time that runs.
 */
#include "schema/indexes.h"

#include "schema/databases.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// Left out: what a tag starts with, and codes with so few values (currency, department) that no engine would use them.
// clang-format off
constexpr Column searchedFields[] = {
    addr::serno, addr::fatherno,
    ctm::salesno, ctm::ctmno2, ctm::cardno,
    mkindi::mtno, mkindi::mkindno,
    skindi::sktno, skindi::skindno,
    goods::supno, goods::kindno, goods::mkindno, goods::skindno,
    cgitem::goodno, cgitem::ctmno,
    sqitem::goodno, sqitem::supno,
    usermark::logno,
    useritem::logno,

    sgoods::datadate,
    sgitem::goodno,
    inp::supno,
    ipitem::goodno, ipitem::supno, ipitem::tradedate,
    inpback::supno, inpback::otradeno,
    ibitem::goodno, ibitem::supno, ibitem::tradedate,
    cashout::supno,
    cashotra::tradeno,
    cashotrb::tradeno,

    rent::ctmno, rent::datadate, rent::salesno, rent::grtno, rent::recpno,
    rentitem::tradeno, rentitem::goodno, rentitem::ctmno,
    rentitemd::tradeno, rentitemd::ctmno, rentitemd::ppaydate,
    trentitem::tradeno,
    rtoutp::ctmno, rtoutp::rtradeno, rtoutp::datadate,
    rtopitem::tradeno, rtopitem::rtradeno, rtopitem::goodno, rtopitem::ctmno,
    rtoutpb::ctmno, rtoutpb::otradeno, rtoutpb::datadate,
    rtobitem::tradeno, rtobitem::otradeno, rtobitem::goodno, rtobitem::ctmno,

    guart::ctmno, guart::tradeno, guart::datadate,
    bguart::ctmno, bguart::grtno, bguart::tradeno, bguart::datadate,
    recashin::ctmno, recashin::datadate,
    recashtra::cashino, recashtra::tradeno,
    recashtrd::cashino, recashtrd::tradeno,
    cash::datadate, cash::cashino2,
    cashi::itemno, cashi::datadate, cashi::ctmno, cashi::goodno, cashi::renno,
    checkin::ctmno,
    checkout::supno,

    tsclasslog::salesno,
    svevent::tradedate, svevent::supno,
    pdsn::ctmno, pdsn::goodno, pdsn::itradeno, pdsn::otradeno,
};
// clang-format on

} // namespace

// A total of 1000 with 700 paid and a discount of 50 leaves 250.
Expr contractBalance()
{
    return rent::tamount - rent::moneypay - rent::discount;
}

// Tests for non-zero, not for positive: with a total of 1000 and a discount of 50, paying 950
// gives 0 and settles the contract, while paying 1000 gives -50 and keeps it open. Queries should
// use this same expression, because a conditional index helps only where the query's condition
// implies its own.
Expr contractIsOpen()
{
    return isNonZero(contractBalance());
}

// A void contract under its own number does not match: tradeno "A1" with recpno "X9" fails the
// last comparison.
Expr isNumbersVoid()
{
    return rent::outmark == 1 && rent::recpno != QString() && rent::tradeno == rent::recpno;
}

std::vector<Index> indexesOf(const Table& table)
{
    std::vector<Index> indexes;
    for (const DatabaseDefinition& definition : databases()) {
        // Tables are compared by address, and a tag over several columns counts for the table of
        // its first one.
        std::ranges::copy_if(definition.tags, std::back_inserter(indexes),
                             [&](const Index& tag) { return tag.columns.front().table == &table; });
    }
    // The index takes the name of the field, so goods::supno gives an index "supno" on goods.
    for (const Column& field : searchedFields) {
        if (field.table == &table)
            indexes.push_back({field.name, {field}});
    }
    // Stands beside the full index on rent::ctmno from the searched fields, which also covers
    // settled contracts. The condition is stored as the function itself, not as its result.
    if (&table == &rent::table)
        indexes.push_back({.name = "open", .columns = {rent::ctmno}, .condition = contractIsOpen});
    return indexes;
}

} // namespace kevra
