#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"
#include "store/table_copy.h"

namespace kevra {

/// A stocktaking sheet as it is entered (`sgoods`, `sgitem`).
struct CountSheet {
    static constexpr LineKeys lineKeys{sgitem::pkno, sgoods::imaxno};

    Row header;
    Lines lines{sgitem::table};
    /// Told how far a save is, from 0 to 100; what it throws gives the save up.
    Progress progress;
};

/// Stores the sheet and moves stock by the net change of its differences: what its stored lines posted is taken
/// back, as they are stored when the save runs, and its lines as stored now are posted. Answers the stored header.
Row saveDocument(Posting& posting, const CountSheet& sheet);

/// Takes back what the stored lines posted and removes the sheet. A sheet that is gone already changes nothing.
void deleteDocument(Posting& posting, const CountSheet& sheet);

} // namespace kevra
