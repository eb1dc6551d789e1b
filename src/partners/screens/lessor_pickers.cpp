/*
 * Registers the windows in which a lessor is sought, chosen or browsed. The query window takes
 * either a code or other criteria, and lessorsMatching turns the latter into a query whose results
 * lookrenter lists. Several windows share the same column descriptions, so a width or caption
 * changed there changes in each of them.
 */
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// These criteria have fields of their own, but rows are read by field name, so the names must stay
// those of the columns that the query below reads.
constexpr auto TaxId = textField("idno", 8);
constexpr auto Name = textField("renname", 50);
constexpr auto ShortName = textField("shotname", 50);

// The salesperson is matched by how the code begins, so "A1" also finds "A12", while the other
// texts may stand anywhere in the column. The lessor code is not used here.
Query lessorsMatching(const Row& criteria)
{
    return from(renter::table)
        .where(beginsWith(renter::salesno, criteria[renter::salesno])
               && containsCriteria(criteria, {renter::idno, renter::tel1, renter::renname, renter::shotname}))
        .orderBy({renter::renno});
}

} // namespace

void registerLessorPickers(Registry& registry)
{
    // These two conditions shut each other out: a typed code disables the other criteria, and any
    // of those disables the code. Among themselves the others stay open and can be combined,
    // unlike the customer's.
    const Condition withoutCode = allBlank({renter::renno});
    // A criterion added to the form must be listed here too, or the code would stay open beside
    // it.
    const Condition withoutOthers = allBlank({TaxId, renter::tel1, Name, ShortName, renter::salesno});
    const Entry code = getkey("出租人代號", renter::renno).width(14);
    const Entry name{"出租人名稱", renter::renname};
    const Entry telephone = getkey("電      話", renter::tel1).width(14);

    // clang-format off
    registry.add("seekrenter", Seek{.title = "出租人查詢視窗", .view = &views::renter_sv, .columns = {code, name}});

    registry.add("rentersfmt", Inquiry{
        .title = "出租人資料查詢視窗",
        .criteria = Form{
            fgetkey("出租人代號", renter::renno).lookup(renter::renno).search("seekrenter").width(10).enabledWhen(withoutOthers), br,
            getkey("統一編號", TaxId).enabledWhen(withoutCode), getkey("電        話", renter::tel1).enabledWhen(withoutCode), br,
            getkey("出租人名稱", Name).enabledWhen(withoutCode).span(2), br,
            getkey("簡　　稱", ShortName).enabledWhen(withoutCode).span(2), br,
            staffKey(renter::salesno).enabledWhen(withoutCode)},
        .key = renter::renno,
        .find = lessorsMatching,
        .pickWindow = "lookrenter",
        .skipsShortList = true});

    // Sorted by code like the query above, so the list has the same order with or without
    // criteria.
    registry.add("lookrenter", Pick{
        .title = "出租人資料瀏覽視窗",
        .columns = {code, name, telephone, {"統一編號", renter::idno}, getkey("公  司  地  址", renter::addressc).width(36)},
        .rows = from(renter::table).orderBy({renter::renno})});

    // The browse starts from the whole table and offers its own choice of sort columns, so no
    // order is fixed in its query.
    registry.add("lookrenterbrs", Browse{
        .title = "出租人基本資料瀏覽",
        .rows = from(renter::table),
        .columns = {code, name, telephone, getkey("傳       真", renter::fax1).width(14), {"統編/證號", renter::idno},
                    {"公司地址", renter::addressc}, {"發票地址", renter::addressr}},
        .sorts = {{"出租人代號", renter::renno}, {"出租人名稱", renter::renname}, {"統編/證號", renter::idno},
                  {"電話", renter::tel1}, {"傳真", renter::fax1}, {"公司地址", renter::addressc}}});
    // clang-format on
}

} // namespace kevra
