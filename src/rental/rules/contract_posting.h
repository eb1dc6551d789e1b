#pragma once

#include "shell/context.h"
#include "store/lines.h"

namespace kevra {

/// Stores a contract with its item lines (`rentitem`) and instalments (`rentitemd`) and totals it. What issues,
/// returns, receipts and deposits have written meanwhile is kept. Answers the stored header.
///
/// Refuses to remove an instalment that a receipt has paid.
Row saveContract(Context& context, const Row& header, const Lines& items, const Lines& instalments);

/// Issues, receipts and the deposit stay as they are.
void deleteContract(Database& database, const QString& number);

/// Writes one issue for the whole quantity of every line of the stored contract, and answers its header.
/// Refuses under typed issue numbers, for a contract without lines, and for one that an issue's header names.
Row issueWholeContract(Context& context, const QString& number);

} // namespace kevra
