#pragma once

#include "store/database.h"

namespace kevra {

/// Works out `dgoods` and `goods.quantity` anew from the documents, in one transaction that holds postings back.
/// `onItem` is told each item code as its turn comes.
void recomputeStock(Database& database, const std::function<void(const QString&)>& onItem = {});

} // namespace kevra
