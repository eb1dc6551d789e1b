#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

/// A contract as it is entered, with its item lines (`rentitem`) and instalments (`rentitemd`).
struct Contract {
    static constexpr LineKeys itemKeys{rentitem::pkno, rent::imaxno};
    static constexpr LineKeys instalmentKeys{rentitemd::pkno, rent::imaxno2};

    Row header;
    Lines items{rentitem::table};
    Lines instalments{rentitemd::table};
};

/// Stores the contract with its lines and totals it. What issues, returns, receipts and deposits have written
/// meanwhile is kept. Answers the stored header.
///
/// Refuses to remove an instalment that a receipt has paid.
Row saveDocument(Posting& posting, const Contract& contract);

/// Issues, receipts and the deposit stay as they are.
void deleteDocument(Posting& posting, const Contract& contract);

/// Writes one issue for the whole quantity of every line of the stored contract, and answers its header.
/// Refuses under typed issue numbers, for a contract without lines, and for one that an issue's header names.
Row issueWholeContract(Context& context, const QString& number);

} // namespace kevra
