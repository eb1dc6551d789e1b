#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

/// An issue as it is entered (`rtoutp`, `rtopitem`).
struct Issue {
    static constexpr LineKeys lineKeys{rtopitem::pkno, rtoutp::imaxno};

    Row header;
    Lines lines{rtopitem::table};
};

/// Stores the issue and moves the issued quantities of its contract lines and the stock by the difference to what
/// was stored. Answers the stored header.
///
/// Refuses to remove a line that a return points at, or to change its item or contract line.
Row saveDocument(Posting& posting, const Issue& issue);

/// Takes back what the stored lines moved. Refuses while a return points at one of them.
void deleteDocument(Posting& posting, const Issue& issue);

} // namespace kevra
