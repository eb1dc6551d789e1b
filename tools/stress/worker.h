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
// other refusal, in a save or outside one, is a fault.

inline constexpr char DeletedStamp[] = "-";

/// Now on the clock that the reports carry.
qint64 monotonicMicroseconds();

/// The values of KEVRA_STRESS_FAULT that work() knows.
const QStringList& workerFaults();

/// Posts, edits and deletes documents of every kind, its own and the others'.
/// KEVRA_STRESS_FAULT=dropped-edit, repeated-number, half-written, early-date (a new document dated a day before the
/// clerk's date) or refused-save (every save refused) makes it do harm that the check must find.
void work(Context& context, int worker, int operations);

} // namespace kevra
