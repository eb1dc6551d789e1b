#pragma once

#include "sample/clerk.h"

namespace kevra {

struct Masters {
    Rows customers;
    Rows suppliers;
    Rows items;
};

/// The code tables, staff, partners and catalogue of an invented Taiwanese rental company.
Masters writeMasters(Context& context, Clerk& clerk, int customers, int items);

} // namespace kevra
