/*
 * Reads the catalogue's options out of the positional settings strings. Captions and switches are
 * found by a field's index in `UserFields`, so the order of that array is tied to stored data and
 * must not change.
 */
#include "catalogue/rules/catalogue_settings.h"

#include "schema/tables.h"

namespace kevra {

namespace {

constexpr Field<QString> UserFields[] = {
    goods::udcname1,  goods::udcname2,  goods::udcname3,  goods::udcname4,  goods::udcname5,
    goods::udcname6,  goods::udcname7,  goods::udcname8,  goods::udcname9,  goods::udcname10,
    goods::udcname11, goods::udcname12, goods::udcname13, goods::udcname14, goods::udcname15,
};
constexpr int ItemScreenFields = 10;
constexpr int DealerNameWidth = 2;

} // namespace

std::vector<UserField> itemUserFields(const Settings& settings)
{
    std::vector<UserField> fields;
    // The item screen has captions only for the first ten fields, at a position of their own,
    // apart from those of the searches.
    for (int index = 0; index < ItemScreenFields; ++index)
        fields.push_back(userField(settings, UserFields[index], pos::itemFieldCaptions, index));
    return fields;
}

std::vector<UserField> searchedUserFields(const Settings& settings)
{
    std::vector<UserField> fields;
    for (int index = 0; index < std::ssize(UserFields); ++index) {
        // Switch and caption both go by the field's own index, not by how many were found. If only
        // `udcname3` is on, it still takes the third caption.
        if (settings.is(pos::slot(pos::searchedItemFields, index, 1), u"1"))
            fields.push_back(userField(settings, UserFields[index], pos::searchedItemFieldCaptions, index));
    }
    return fields;
}

bool classesAreOnlyPicked(const Settings& settings)
{
    return settings.is(pos::classesLimitedToParent, u"1");
}

bool dealerPricesOn(const Settings& settings)
{
    return settings.is(pos::dealerPriceLevels, u"1");
}

QString dealerLevelName(const Settings& settings, int level)
{
    // Names lie side by side, two wide, and slots count from 0: level 3 is read from slot 2.
    return settings.get(pos::slot(pos::dealerPriceNames, level - 1, DealerNameWidth)).trimmed();
}

QString sizeSeparator(const Settings& settings)
{
    return settings.get(pos::sizeSeparator).trimmed();
}

} // namespace kevra
