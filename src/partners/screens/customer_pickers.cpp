/*
 * Provides the windows in which a customer is sought, chosen or browsed. The query window gathers
 * criteria, customersMatching turns them into a query, and lookctm lists the customers to choose
 * from. The criteria entries lock one another through conditions on which fields are blank.
 */
#include "partners/screens/customer_pickers.h"

#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// The criterion has a field of its own, eight long, but keeps the column's name, because the query
// reads what was typed through ctm::idno.
constexpr auto TaxId = textField("idno", 8);

// The customer code plays no part here. The salesperson must match exactly if given, while the
// texts and the user fields need just contain what was typed.
Query customersMatching(const Row& criteria)
{
    return from(ctm::table)
        .where(containsCriteria(criteria, {ctm::idno, ctm::tel1, ctm::ctmname, ctm::addressc, ctm::shortname})
               && equalsUnlessBlank(ctm::salesno, criteria[ctm::salesno])
               && customerUserFieldsMatch(criteria, UserFieldMatch::Contains));
}

/// The customer is sought by one of these at a time.
Entry alone(Entry criterion)
{
    // The entry's own column is left out of the test; otherwise the first character typed would
    // disable the entry itself. With a name typed, for example, the telephone and the address are
    // locked until the name is cleared.
    return criterion.enabledWhen(allBlankBut(
        {ctm::ctmno, ctm::salesno, TaxId, ctm::tel1, ctm::ctmname, ctm::addressc, ctm::shortname}, criterion.column));
}

Entry userCriterion(const UserField& user)
{
    // User fields are looser: they lock just on a code or a tax number, so they can be combined
    // with each other and with a name or an address.
    return getkey(user.caption, user.field).enabledWhen(allBlank({ctm::ctmno, TaxId}));
}

} // namespace

// Both the registered window ctmsfmt and the customer screen's own search use this description, so
// a change here reaches both.
Inquiry customerInquiry()
{
    // clang-format off
    const Form criteria{
        alone(customerKey("客戶代號", ctm::ctmno)), alone(staffKey(ctm::salesno)), br,
        alone(getkey("統一編號", TaxId)), alone(getkey("電        話", ctm::tel1)), br,
        alone(getkey("客戶名稱", ctm::ctmname).span(2)), br,
        alone(getkey("公司地址", ctm::addressc).span(2)), br,
        alone(getkey("客戶簡稱", ctm::shortname).span(2))};
    // clang-format on
    return {.title = "客戶主檔查詢視窗",
            .criteria = Strip{criteria, customerUserFieldForm(userCriterion)},
            .key = ctm::ctmno,
            .find = customersMatching,
            .pickWindow = "lookctm"};
}

void registerCustomerPickers(Registry& registry)
{
    // Other windows refer to these by name: the customer screen searches with seekctm and browses
    // with lookctmbrs, and the inquiry above picks with lookctm.
    registry.add("ctmsfmt", customerInquiry());

    // clang-format off
    registry.add("seekctm", Seek{
        .title = "客戶查詢視窗",
        .view = &views::ctm_sv,
        .columns = {{"客戶代號", ctm::ctmno}, getkey("客  戶  名  稱", ctm::ctmname).width(44)}});

    registry.add("lookctm", Pick{
        .title = "客戶資料瀏覽視窗",
        .columns = {{"客戶代號", ctm::ctmno}, {"客  戶  名  稱", ctm::ctmname}, getkey("電      話", ctm::tel1).width(14),
                    {"統一編號", ctm::idno}, getkey("公  司  地  址", ctm::addressc).width(36),
                    {"送 貨 地 址 1", ctm::addresss}, {"送 貨 地 址 2", ctm::addresss2}, {"送 貨 地 址 3", ctm::addresss3}},
        .rows = from(ctm::table)});

    registry.add("lookctmbrs", Browse{
        .title = "客戶基本資料瀏覽",
        .rows = from(ctm::table),
        .columns = {{"客戶代號", ctm::ctmno}, {"客  戶  名  稱", ctm::ctmname}, getkey("電      話", ctm::tel1).width(14),
                    getkey("傳       真", ctm::fax1).width(14), {"統一編號", ctm::idno},
                    getkey("公司地址", ctm::addressc).width(36), {"發票地址", ctm::addressr},
                    {"送 貨 地 址 1", ctm::addresss}, {"送 貨 地 址 2", ctm::addresss2}, {"送 貨 地 址 3", ctm::addresss3},
                    getkey("聯絡人", ctm::attention).width(12), getkey("行動電話", ctm::mobtel).width(14),
                    paymentTermsColumn(), {"結帳日", ctm::debtday}, {"E-MAIL", ctm::email}},
        .sorts = {{"客戶代號", ctm::ctmno}, {"客戶名稱", ctm::ctmname}, {"統一編號", ctm::idno}, {"電話", ctm::tel1},
                  {"傳真", ctm::fax1}, {"公司地址", ctm::addressc}}});
    // clang-format on
}

} // namespace kevra
