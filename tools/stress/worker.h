#pragma once

#include "shell/context.h"

namespace kevra {

// A worker tells what it does, a line at a time: "try TABLE NUMBER READ START FIGURES" before a save, then "done END",
// or "failed …" or "refused …" when nothing was stored. After "unsure", or when it dies, the save may or may not have
// been committed. READ (when the document was read), START and END are the machine's monotonic clock in microseconds,
// which all processes share. FIGURES are what the save holds, as name=value separated by '|': "stamp" (the document's
// remark: who wrote it and when), "lines" (how many), "0", "1", … (the figure of each line, in stored order) or "head"
// (the figure of a document without lines), "date". A name after '~' is one that the save left as it read it. The
// figure "refusal" is no figure of the save but the refusal that it courts on purpose, its numbers written '#'; any
// other refusal, in a save or outside one, is a fault. "harmed FIGURE" after the "try" tells that the save carries
// harm done on purpose, which spoils that figure.

inline constexpr char DeletedStamp[] = "-";

struct DocumentKind;
/// The keeper's stocktaking sheets, whose figure is a line's book quantity.
extern const DocumentKind CountSheets;

/// What a clerk means a received cheque to be, and what is read of a stored one: "stamp" (in its remark), "partner",
/// "amount", "date" received, "due", "account" and "sent" (for collection), "state", "receipt" (the number of the
/// receipt that took it).
std::vector<std::pair<QString, QString>> chequeFigures(const Row& cheque);

/// Now on the clock that the reports carry.
qint64 monotonicMicroseconds();

/// The values of KEVRA_STRESS_FAULT that work() knows.
const QStringList& workerFaults();

/// Posts, edits and deletes documents of every kind, its own and the others'. A worker that `keeps` is the one
/// station that receives and counts an item, from a supplier of its own, and takes cheques with receipts, sends and
/// clears them; it
/// tells the item's stock and moving-average cost before and after each purchase or count sheet ("item",
/// "stock-before", "cost-before", "stock-after", "cost-after") and a cheque's figures after each operation.
/// KEVRA_STRESS_FAULT=dropped-edit, repeated-number, half-written, early-date (a new document dated a day before the
/// clerk's date), refused-save (every save refused), last-price (a purchase leaves the line's price as the item's
/// cost), book-any-store (a count sheet's book quantity read in the other store), due-date-sent (a cheque sent for
/// collection takes that date as its due date) or cheque-stateless (a cheque taken with a receipt is stored without
/// its state) makes it do harm that the check must find.
void work(Context& context, int worker, int operations, bool keeps);

} // namespace kevra
