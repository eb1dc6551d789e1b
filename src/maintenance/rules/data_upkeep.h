#pragma once

#include "maintenance/rules/rebuild.h"
#include "shell/context.h"

namespace kevra {

// `order` is what the operator typed into the folder box. Both jobs answer false, having changed nothing, when
// another workstation is in the system.

inline constexpr char StandardOrder[] = "BAK\\";
bool isStandardOrder(const QString& order);

/// Packs and reindexes the tables. "ZAP" first empties them, after a dated backup; "#CTM@statement" runs the statement
/// when that table's turn comes.
[[nodiscard]] bool maintainTables(Context& context, const TableList& tables, const QString& order,
                                  const Progress& progress);

enum class UpdateStage { Checking, FirstCopy, SecondCopy, Reloading };

struct UpdateWatch {
    Progress progress;
    std::function<void(UpdateStage)> stage = [](UpdateStage) {};
    DisplayStatus creating = [](const QString&) {};
};

/// Brings every table to the current structure, after a dated backup. The listed tables get their rows from themselves
/// ("BAK\"), from the sample data ("SMP\"), from nowhere ("NEW") or from the backup in another folder.
[[nodiscard]] bool updateStructure(Context& context, const TableList& tables, const QString& order,
                                   const UpdateWatch& watch);

} // namespace kevra
