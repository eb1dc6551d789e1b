#pragma once

#include "catalogue/rules/item_criteria.h"
#include "store/database.h"

namespace kevra {

// Each search reads its criteria under the names of the item's fields and of itemCriteria. All find discontinued items.

/// From `firstCode` to `lastCode`.
Expr inCodeRange(const Row& criteria);

/// Name, `spec`, maker's number and barcode each contain their criterion, in which "%" and "_" are wildcards.
Query itemsContaining(const Row& criteria);

/// The first item with that maker's number, or with that barcode, or else all whose name contains the text, by name.
Rows quickSearch(Database& database, const Row& criteria);

/// By any mix of the item's fields and the partners' own codes for it. Refuses criteria that are all blank.
Query multiFieldSearch(const Row& criteria);

/// What a batch pick adds to the fields of an item.
namespace batchPick {
inline constexpr auto chktype = intField("chktype", 1); ///< 1 when ticked
inline constexpr auto tradeqty = numberField("tradeqty", 13, 3);
inline constexpr auto saleprice = goods::listprice.as("saleprice");
inline constexpr auto saleprice2 = goods::listprice.as("saleprice2");
} // namespace batchPick

/// Unticked, without a quantity, and priced at the list price. Of the item a row holds `goodno`, `goodname`, `spec`,
/// `unit`, `quantity`, `listprice`, `cost` and the user-defined fields that the criteria have.
Query batchPickSearch(const Row& criteria);

} // namespace kevra
