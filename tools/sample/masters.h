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
/// Post-dated cheques around today in every state, some of them already with the bank; half as many issued.
void writeCheques(Context& context, const Masters& masters, int received);

} // namespace kevra
