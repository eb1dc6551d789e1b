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

} // namespace

std::vector<UserField> itemUserFields(const Settings& settings)
{
    std::vector<UserField> fields;
    for (int index = 0; index < ItemScreenFields; ++index)
        fields.push_back(userField(settings, UserFields[index], '2', 174, index));
    return fields;
}

std::vector<UserField> searchedUserFields(const Settings& settings)
{
    std::vector<UserField> fields;
    for (int index = 0; index < std::ssize(UserFields); ++index) {
        if (settings.getnmark('4', 1 + index) == "1")
            fields.push_back(userField(settings, UserFields[index], '4', 21, index));
    }
    return fields;
}

bool classesAreOnlyPicked(const Settings& settings)
{
    return settings.getmark(41) == "1";
}

bool dealerPricesOn(const Settings& settings)
{
    return settings.getmark(274) == "1";
}

QString dealerLevelName(const Settings& settings, int level)
{
    return settings.get2mark(346 + 2 * (level - 1), 2).trimmed();
}

QString sizeSeparator(const Settings& settings)
{
    return settings.getnmark('3', 90).trimmed();
}

} // namespace kevra
