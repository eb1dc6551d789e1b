/*
 * Answers questions about the installation from single settings. The switches compared with "1"
 * are off for any other value, while those that negate a comparison with zeros are on for any
 * other value.
 */
#include "partners/rules/partner_settings.h"

namespace kevra {

bool checksTaxIds(const Settings& settings)
{
    return settings.is(pos::checksTaxIds, u"1");
}

bool hasConsignmentDealers(const Settings& settings)
{
    return settings.is(pos::consignmentDealers, u"1");
}

bool hasCustomerUserPage(const Settings& settings)
{
    // One digit stands for each of the five user fields, so the page goes when all are off.
    return !settings.is(pos::customerFieldsShown, u"00000");
}

bool hasPointCustomers(const Settings& settings)
{
    return !settings.is(pos::pointCustomers, u"0");
}

bool stretchesPictures(const Settings& settings)
{
    return !settings.is(pos::stretchesPictures, u"0");
}

int startingMailingLabels(const Settings& settings)
{
    return settings.is(pos::mailingLabelsFromFirst, u"0") ? 1 : 0;
}

} // namespace kevra
