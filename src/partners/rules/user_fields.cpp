/*
 * Works out which of the five fields left to the installation are in use and what they are called.
 * The settings hold a block of switches and a block of captions; switchedOn walks both by the same
 * index as the series of fields, and userField finds the caption. The search condition is built
 * apart from the switches, over the whole customer series.
 */
#include "partners/rules/user_fields.h"

#include "schema/tables.h"

namespace kevra {

namespace {

using Series = std::array<Field<QString>, 5>;

// The order counts, since the place in the series picks both the switch and the caption.
constexpr Series CustomerFields{ctm::udcname1, ctm::udcname2, ctm::udcname3, ctm::udcname4, ctm::udcname5};
constexpr Series SupplierFields{sup::udcname1, sup::udcname2, sup::udcname3, sup::udcname4, sup::udcname5};
constexpr int CaptionLength = 8;

std::vector<UserField> switchedOn(const Settings& settings, const Series& series, const Position& captions,
                                  const Position& switches)
{
    std::vector<UserField> fields;
    for (int index = 0; index < std::ssize(series); ++index) {
        if (settings.is(pos::slot(switches, index, 1), u"1"))
            fields.push_back(userField(settings, series[index], captions, index));
    }
    return fields;
}

} // namespace

UserField userField(const Settings& settings, const Field<QString>& field, const Position& captions, int index)
{
    QString own = settings.get(pos::slot(captions, index, CaptionLength)).trimmed();
    // Eight zeros count as no caption, like blanks, so index 0 then shows 自定(C1).
    if (own == QString(CaptionLength, u'0'))
        own.clear();
    return {field, own, own.isEmpty() ? QString("自定(C%1)").arg(index + 1) : own};
}

std::vector<UserField> customerUserFields(const Settings& settings)
{
    return switchedOn(settings, CustomerFields, pos::customerFieldCaptions, pos::customerFieldsShown);
}

std::vector<UserField> supplierUserFields(const Settings& settings)
{
    return switchedOn(settings, SupplierFields, pos::supplierFieldCaptions, pos::supplierFieldsShown);
}

Expr customerUserFieldsMatch(const Row& criteria, UserFieldMatch match)
{
    Expr condition;
    for (const Field<QString>& field : CustomerFields) {
        // A criteria row without the field counts as blank there, so a window that leaves out some
        // user fields can pass its row too.
        const QString wanted = criteria.has(field) ? criteria[field].trimmed() : QString();
        condition =
            condition && (match == UserFieldMatch::Equals ? equalsUnlessBlank(field, wanted) : contains(field, wanted));
    }
    return condition;
}

} // namespace kevra
