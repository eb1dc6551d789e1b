#pragma once

#include "shell/context.h"

namespace kevra {

// A worker tells what it does, a line at a time: "try TABLE NUMBER STAMP" before a save, then "done", or "failed" when
// nothing was stored. After "unsure", or when it dies, the save may or may not have been committed.
// The stamp is the document's remark: who wrote it, and how many lines it has.

inline constexpr char DeletedStamp[] = "-";

/// Posts, edits and deletes documents of every kind. It builds on anybody's documents but changes only its own.
void work(Context& context, int worker, int operations);

} // namespace kevra
