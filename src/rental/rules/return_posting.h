#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

/// A return of rented goods as it is entered (`rtoutpb`, `rtobitem`).
struct RentalReturn {
    static constexpr LineKeys lineKeys{rtobitem::pkno, rtoutpb::imaxno};

    Row header;
    Lines lines{rtobitem::table};
};

/// Stores the return and moves the returned quantities of its issue and contract lines and the stock by the
/// difference to what was stored. Answers the stored header.
Row saveDocument(Posting& posting, const RentalReturn& giveBack);

/// Takes back what the stored lines moved.
void deleteDocument(Posting& posting, const RentalReturn& giveBack);

/// The issue line that a return line points at, whatever its item.
std::optional<Row> findIssueLine(Database& database, const Row& returnLine);

} // namespace kevra
