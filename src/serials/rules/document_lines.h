#pragma once

#include "schema/tables.h"
#include "store/query.h"

#include <optional>

namespace kevra {

/// The lines of the documents that a serial record names, from which its item code is taken.
struct DocumentLines {
    enum class Kind { Rental, Purchase };

    Kind kind;
    /// Rental lines with `rent::datadate`, purchase lines as they are; both with the item's name, unit and spec.
    Query rows;
};

/// The contract number, else the customer, else the receipt number, else the supplier, each matched as a beginning
/// (a contract number cut to ten characters still finds its contract); the newest first. Nothing when the serial
/// names none of them.
std::optional<DocumentLines> documentLinesOf(const Row& serial);

} // namespace kevra
