#pragma once

#include "framework/forms/layout.h"

namespace kevra {

using BarParts = std::vector<std::variant<Command, Item>>;

// The buttons that both command bars have.
Command editCommand(Hook action);
Command saveCommand(Hook action);
Command undoCommand(Hook action);
Command closeCommand(Hook action);
Command adjustCommand();

/// Calculator, help and calendar, at the right end of a bar.
void addHelpBar(BarParts& bar, const QString& topic);

} // namespace kevra
