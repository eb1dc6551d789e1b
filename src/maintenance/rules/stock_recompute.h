#pragma once

#include "shell/settings.h"
#include "store/database.h"

namespace kevra {

/// Works out `dgoods` and `goods.quantity` anew from the documents, in one transaction that holds postings back.
/// Stocktaking sheets count only while their module is on. `onItem` is told each item code as its turn comes.
void recomputeStock(Database& database, const Settings& settings,
                    const std::function<void(const QString&)>& onItem = {});

} // namespace kevra
