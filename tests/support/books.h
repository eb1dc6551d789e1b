#pragma once

#include "store/database.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kevra {

/// Holds every running total against the documents behind it, in SQL that shares nothing with the postings.
/// A failure names each broken rule and the first rows that break it.
///
/// Stock counts only when a document brought it in: a fixture that sets `goods.quantity` by hand does not balance.
testing::AssertionResult booksBalance(Database& database);

/// Whether the stocktaking module is on, so that its sheets' differences count in the stock.
enum class Stocktaking { Counted, Ignored };
testing::AssertionResult booksBalance(Database& database, Stocktaking stocktaking);

/// What main setting 338 makes of the tax that a contract screen saves.
enum class ContractTax { AsTyped, Computed };
/// With `Computed`, also that every contract's tax is 5 per cent of its amount in whole units for a triplicate invoice,
/// and 0 for any other kind. Only for data that no front desk wrote.
testing::AssertionResult booksBalance(Database& database, ContractTax tax,
                                      Stocktaking stocktaking = Stocktaking::Counted);

/// Every stored row, by table, as text. Left out is what a save may leave behind and a delete need not take back:
/// counters, `dgoods` rows at 0, cheques, vouchers and the change log.
using Figures = std::map<QString, std::multiset<QString>>;
Figures figuresOf(Database& database);
/// That a document's save and delete, or a save that changed nothing or failed, left the books as they were. A failure
/// names the rows that went and those that came.
testing::AssertionResult figuresUnchanged(const Figures& before, Database& database);

} // namespace kevra
