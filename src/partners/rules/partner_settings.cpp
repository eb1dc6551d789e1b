#include "partners/rules/partner_settings.h"

namespace kevra {

bool checksTaxIds(const Settings& settings)
{
    return settings.getnmark('5', 135) == "1";
}

bool hasConsignmentDealers(const Settings& settings)
{
    return settings.getnmark('9', 4) == "1";
}

bool hasCustomerUserPage(const Settings& settings)
{
    return settings.get2mark(294, 5) != "00000";
}

bool hasPointCustomers(const Settings& settings)
{
    return settings.getnmark('7', 85) != "0";
}

bool stretchesPictures(const Settings& settings)
{
    return settings.getmark(253) != "0";
}

int startingMailingLabels(const Settings& settings)
{
    return settings.get2mark(169) == "0" ? 1 : 0;
}

} // namespace kevra
