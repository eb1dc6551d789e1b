#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"
#include "store/lines.h"

namespace kevra {

/// A customer's payment and what it settles.
struct Receipt {
    Row header{recashin::table};
    Lines contracts{recashtra::table};
    Lines instalments{recashtrd::table};
    Lines cheques{checkin::table};

    static Receipt blank();
    static Receipt read(Database& database, const Row& header);
};

/// Instalment lines and cheques have room for the beginning of the receipt number only.
QString shortNumber(const QString& number);

/// Refuses a discount below 0, of the receipt or of a line.
void checkDiscounts(const Receipt& receipt);
/// Refuses a receipt that names another customer's contract, or a contract or an instalment twice, and as
/// checkDiscounts() does.
void checkLines(Database& database, const Receipt& receipt);
/// Refuses a means of payment below 0, under its caption. No part of checkLines(), since the till's receipt of a
/// return pays its money back through them.
void checkMeans(const Receipt& receipt);
/// Refuses while the cash book is not set up for receipts.
void checkCashBook(const Settings& settings, const Row& header);
/// Before the save's transaction: numbers the voucher of a new receipt, where the settings ask for one.
void takeVoucherNumber(Context& context, Row& header);

/// Stores the receipt, its cheques and its effect on contracts and instalments. A new receipt with a voucher number
/// also posts that voucher. Answers the header as stored.
Row saveDocument(Posting& posting, const Receipt& receipt);
/// Gives the amounts back to the contracts and instalments. The cheques and the voucher stay.
void deleteDocument(Posting& posting, const Receipt& receipt);

} // namespace kevra
