#pragma once

#include "shell/settings.h"

namespace kevra {

bool checksTaxIds(const Settings& settings);
bool hasConsignmentDealers(const Settings& settings);
bool hasCustomerUserPage(const Settings& settings);
bool hasPointCustomers(const Settings& settings);
bool stretchesPictures(const Settings& settings);
/// How many labels each customer has when the count window opens.
int startingMailingLabels(const Settings& settings);

} // namespace kevra
