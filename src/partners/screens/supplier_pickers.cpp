/*
 * Registers the windows that find suppliers: a seek list, a query by code or text, a pick list and
 * a browse list. The column entries are defined once and reused, so captions and widths agree
 * between the lists. The query passes its criteria to suppliersMatching(), and "looksup" offers
 * the matches.
 */
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// Bears the name "addressc" because containsCriteria() fetches the criterion by the column
// sup::addressc; under another name the typed address would not reach the search.
constexpr auto Address = textField("addressc", 60);

Query suppliersMatching(const Row& criteria)
{
    // Supplier name, tax number, telephone and company address are joined with "and". The code is
    // not tested here, as it is the inquiry's key.
    return from(sup::table).where(containsCriteria(criteria, {sup::supname, sup::idno, sup::tel1, sup::addressc}));
}

} // namespace

void registerSupplierPickers(Registry& registry)
{
    // A typed code disables the text boxes, and a typed text disables the code. A new text
    // criterion has to be added to withoutTexts as well, or code and text could be filled in
    // together.
    const Condition withoutCode = allBlank({sup::supno});
    const Condition withoutTexts = allBlank({sup::idno, sup::tel1, sup::supname, Address});
    const Entry code{"廠商代號", sup::supno};
    const Entry name{"廠  商  名  稱", sup::supname};
    const Entry telephone = getkey("電      話", sup::tel1).width(14);
    const Entry contact = getkey("聯絡人", sup::attention).width(12);
    const Entry address = getkey("公  司  地  址", sup::addressc).width(36);

    // clang-format off
    registry.add("seeksup", Seek{
        .title = "廠商選擇視窗",
        .view = &views::sup_sv,
        .columns = {code, name, contact, telephone, getkey("傳    真", sup::fax1).width(14), address}});

    registry.add("supssfmt", Inquiry{
        .title = "廠商資料查詢",
        .criteria = Form{
            supplierKey("廠商代號", sup::supno).enabledWhen(withoutTexts), br,
            getkey("統一編號", sup::idno).enabledWhen(withoutCode), getkey("電        話", sup::tel1).enabledWhen(withoutCode), br,
            getkey("廠商名稱", sup::supname).enabledWhen(withoutCode).span(2), br,
            getkey("公司地址", Address).enabledWhen(withoutCode).span(2)},
        .key = sup::supno,
        .find = suppliersMatching,
        .pickWindow = "looksup"});

    registry.add("looksup", Pick{
        .title = "廠商資料瀏覽視窗",
        .columns = {code, name, telephone, {"統一編號", sup::idno}, address},
        .rows = from(sup::table)});

    // Sorting is offered for six stored columns. The payment terms are shown through
    // paymentTermsColumn(), which computes its text, and have no sort entry.
    registry.add("looksupbrs", Browse{
        .title = "廠商基本資料瀏覽",
        .rows = from(sup::table),
        .columns = {code, name, telephone, getkey("傳       真", sup::fax1).width(14), {"統一編號", sup::idno},
                    getkey("公司地址", sup::addressc).width(36), {"發票地址", sup::addressr},
                    {"送 貨 地 址 1", sup::addresss}, contact, getkey("行動電話", sup::mobtel).width(14),
                    paymentTermsColumn(), {"結帳日", sup::debtday}, {"E-MAIL", sup::email}},
        .sorts = {{"廠商代號", sup::supno}, {"廠商名稱", sup::supname}, {"統一編號", sup::idno}, {"電話", sup::tel1},
                  {"傳真", sup::fax1}, {"公司地址", sup::addressc}},
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
