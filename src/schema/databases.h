#pragma once

#include "store/view.h"

namespace kevra {

/// One of the six groups of tables that share the physical database. Everything is listed in the order of creation.
struct DatabaseDefinition {
    std::string_view name;
    std::vector<const Table*> tables;
    std::vector<Index> tags;
    std::vector<const View*> views;
};

/// ST, RE, GA, CK, CR and SV, in the order in which they are created.
const std::vector<DatabaseDefinition>& databases();

} // namespace kevra
