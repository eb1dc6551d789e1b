#include "partners/rules/user_fields.h"

#include "schema/tables.h"

namespace kevra {

namespace {

using Series = std::array<Field<QString>, 5>;

constexpr Series CustomerFields{ctm::udcname1, ctm::udcname2, ctm::udcname3, ctm::udcname4, ctm::udcname5};
constexpr Series SupplierFields{sup::udcname1, sup::udcname2, sup::udcname3, sup::udcname4, sup::udcname5};
constexpr int CaptionLength = 8;

/// In string 2 the switches follow the captions.
std::vector<UserField> switchedOn(const Settings& settings, const Series& series, int firstCaption)
{
    const int firstSwitch = firstCaption + int(series.size()) * CaptionLength;
    std::vector<UserField> fields;
    for (int index = 0; index < std::ssize(series); ++index) {
        if (settings.get2mark(firstSwitch + index) == "1")
            fields.push_back(userField(settings, series[index], '2', firstCaption, index));
    }
    return fields;
}

} // namespace

UserField userField(const Settings& settings, const Field<QString>& field, char set, int firstCaption, int index)
{
    QString own = settings.getnmark(set, firstCaption + index * CaptionLength, CaptionLength).trimmed();
    if (own == QString(CaptionLength, u'0'))
        own.clear();
    return {field, own, own.isEmpty() ? QString("自定(C%1)").arg(index + 1) : own};
}

std::vector<UserField> customerUserFields(const Settings& settings)
{
    return switchedOn(settings, CustomerFields, 254);
}

std::vector<UserField> supplierUserFields(const Settings& settings)
{
    return switchedOn(settings, SupplierFields, 301);
}

Expr customerUserFieldsMatch(const Row& criteria, UserFieldMatch match)
{
    Expr condition;
    for (const Field<QString>& field : CustomerFields) {
        const QString wanted = criteria.has(field) ? criteria[field].trimmed() : QString();
        condition =
            condition && (match == UserFieldMatch::Equals ? equalsUnlessBlank(field, wanted) : contains(field, wanted));
    }
    return condition;
}

} // namespace kevra
