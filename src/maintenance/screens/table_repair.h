#pragma once

#include "framework/forms/messages.h"

namespace kevra {

struct RepairRequest {
    /// Without one the user picks a file.
    QString path;
    bool keepsCopy = false;
    bool displays = false;
};

/// fixTable() with its file picker and its messages.
int repairTable(const Messages& user, RepairRequest request = {});

} // namespace kevra
