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

/// What the buttons of a record's command bar do; one without an action stands disabled. Query and print stand only
/// where they have a window, or where the screen prints by itself.
struct RecordCommands {
    Hook add, search, edit, remove, close, save, undo, print;
    QString queryWindow;
    QString printWindow;
    bool printsItself = false;
};
/// "新增" … "調整", as every record screen has them.
BarParts recordCommandBar(const RecordCommands& commands);

/// Calculator, help and calendar, at the right end of a bar.
void addHelpBar(BarParts& bar, const QString& topic);

} // namespace kevra
