#pragma once

#include "schema/tables.h"
#include "serials/rules/serial_generation.h"
#include "shell/context.h"
#include "store/lines.h"

namespace kevra {

/// The working table of a batch screen: every field of `pdsn`, the row's display number and the whole number of the
/// contract that the row names, of which the serial keeps ten characters.
namespace snbatch {
extern Table table;
inline constexpr Field<Decimal> line_no{{&table, "line_no", Type::Number, 6, 1}};
inline constexpr Field<QString> contract{{&table, "rtradeno", Type::Text, rent::tradeno.width}};
} // namespace snbatch

/// Replaces the batch by the serials generated, each row with the values given; answers what the run says besides.
GeneratedSerials fillWithGenerated(Lines& batch, const SerialRun& run, const Row& values);
/// Adds a scanned serial with the values given, unless the code is blank. Refuses a serial that the batch holds.
/// Answers whether a row was added.
bool addScanned(Lines& batch, const QString& code, int scanLength, const Row& values);

/// The head of a purchase batch.
struct PurchaseBatch {
    /// Blank when the batch is to become a receipt of its own.
    QString receipt;
    QDate warrantyEnd;
    QString store;
    QString supplier;
    int taxKind = 0;
};

/// Stores the serials as new records of the receipt named ("序號存檔"). Drops the rows without a serial first.
void storePurchaseSerials(Context& context, Lines& batch, const PurchaseBatch& head);
/// Writes a goods-received document of the serials, one line per item, through the purchasing rule, and the serials
/// pointing at it, in one transaction ("轉進貨單"). Answers the receipt as stored.
Row receiveSerials(Context& context, Lines& batch, const PurchaseBatch& head);

/// The head of a rental batch.
struct RentalBatch {
    QDate warrantyEnd;
    QDate buyDate;
};

/// The customer of the contract with that number, blank when there is none.
QString customerOfContract(Database& database, const QString& contract);
/// Gives every serial of the batch to the customer of its contract: a serial on file changes owner, with an entry
/// for the one before in its history when the customer changes; another becomes a new record.
void storeRentalSerials(Context& context, Lines& batch, const RentalBatch& head);

/// The owner history with an entry for the serial's present customer.
QString withEarlierOwner(const QString& history, const Row& serial, DateFormat format);

} // namespace kevra
