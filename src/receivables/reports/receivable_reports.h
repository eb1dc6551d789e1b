#pragma once

#include "store/query.h"
#include "store/row.h"

namespace kevra {

/// The contracts, once for each of their lines, with the item, its quantity and its price.
Query withItemLines(const Query& contracts);

Query contractsWithoutDeposit(const Row& criteria);
Query depositsOfPeriod(const Row& criteria);
Query receiptsOfPeriod(const Row& criteria);
Query refundsOfPeriod(const Row& criteria);
Query contractsWithBalance(const Row& criteria);

/// The deposit or refund with that number, as its print needs it.
Query printedDocument(const Column& key, const QString& number);

} // namespace kevra
