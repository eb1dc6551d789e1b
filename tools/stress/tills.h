#pragma once

#include "shell/context.h"
#include "support/engines.h"

namespace kevra {

/// One till of tillRun(): so many sales, each with its standard-format invoice. A failure is a line on the error
/// output.
void tillWork(Context& context, int sales);

/// Two tills in processes of their own check out so many sales each on one invoice roll; answers how many things
/// are wrong: a number given twice, a sale missing, books that do not balance.
int tillRun(Engine engine, int sales);

} // namespace kevra
