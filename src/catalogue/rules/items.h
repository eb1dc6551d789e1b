#pragma once

#include "shell/context.h"

namespace kevra {

/// A cost below zero would turn into profit on the reports and into the price of purchase lines.
void refuseNegativeCosts(const Row& item);
/// Stores a new item; refuses a blank code, one that is in use and a cost below zero.
Row addItem(Database& database, const Row& item);
/// Gives a new item what Copy takes from a stored one.
void copyItem(Row& item, const Row& source);
/// `stno` and `quantity`, by store.
Query stockPerStore(const QString& code);
/// Whatever tells what an item costs the company.
bool isCostField(const Column& field);
/// Every field of the items. For a user who may not see costs they are all 0, so that no layout or export can show
/// them.
Query reportedItems(const Context& context);

} // namespace kevra
