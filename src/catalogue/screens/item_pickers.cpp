/*
 * Registers the windows through which items are sought, listed and picked, each under a string
 * name. Those names are the links: the item screen opens "goodsfmt", "lookgoodbrs", "goodref" and
 * "looksqty" by them, and the inquiry names "lookgood" as the window for its finds. Renaming one
 * here means changing it wherever it is opened. The inquiry itself comes from itemInquiry(), which
 * the item screen also calls directly.
 */
#include "catalogue/screens/item_pickers.h"

#include "catalogue/rules/item_search.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr auto SoughtName = textField("goodname", 40);
constexpr auto SoughtSpec = textField("spec", 40);
constexpr auto SoughtMakersCode = textField("sgoodno", 25);

} // namespace

// An item is sought either by its code or by any mix of the other four criteria. Typing a code
// disables those four, and typing in one of them disables the code, until the typed text is
// cleared again.
Inquiry itemInquiry()
{
    const Condition withoutCode = allBlank({goods::goodno});
    const Condition withoutTexts = allBlank({SoughtName, SoughtSpec, SoughtMakersCode, goods::gbarcode});
    // clang-format off
    const Form criteria{
        itemKey("品項代號", goods::goodno).keepCase().enabledWhen(withoutTexts), br,
        getkey("品項名稱", SoughtName).enabledWhen(withoutCode), br,
        getkey("品項規格", SoughtSpec).enabledWhen(withoutCode), br,
        getkey("原廠貨號", SoughtMakersCode).enabledWhen(withoutCode), br,
        getkey("條碼編號", goods::gbarcode).enabledWhen(withoutCode)};
    // clang-format on
    return {.title = "品項查詢視窗",
            .criteria = criteria,
            .key = goods::goodno,
            .find = itemsContaining,
            .pickWindow = "lookgood",
            .skipsShortList = true};
}

void registerItemPickers(Registry& registry)
{
    // These entries are shared by lookgood and lookgoodbrs, so a new width here changes both
    // windows. seekgood takes only the code from here and sets its own name width, 44 instead of
    // 30.
    const Entry code("品項代號", goods::goodno);
    const Entry name = getkey("品項名稱", goods::goodname).width(30);
    const Entry spec = getkey("品項規格", goods::spec).width(20);
    const Entry makersCode = getkey("原廠貨號", goods::sgoodno).width(14);
    const Entry barcode = getkey("條碼編號", goods::gbarcode).width(14);

    // clang-format off
    registry.add("seekgood", Seek{
        .title = "品項查詢視窗",
        .view = &views::goods_sv,
        .columns = {code, getkey("品項名稱", goods::goodname).width(44), {"單位", goods::unit}}});

    registry.add("goodsfmt", itemInquiry());

    registry.add("lookgood", Pick{.title = "品項資料瀏覽視窗", .columns = {code, name, spec, makersCode, barcode}});

    registry.add("lookgoodbrs", Browse{
        .title = "品項基本資料瀏覽",
        .rows = from(goods::table),
        .columns = {code, name, spec, {"單位", goods::unit}, {"標準售價", goods::listprice, Mask::Price},
                    {"目前庫存", goods::quantity, Mask::Quantity},
                    Entry("安全庫存", goods::safeqty, Mask::Quantity).visible(false), {"存放位置", goods::stocks},
                    costField("平均成本", goods::cost, Mask::Amount), costField("標準成本", goods::scost, Mask::Amount),
                    {"主供應商", goods::supno}, mainSupplierName().width(24), getkey("廠牌", goods::model).width(14),
                    getkey("型別", goods::size1).width(14), barcode, makersCode,
                    getkey("最近入庫日", goods::lastin).visible(false),
                    getkey("最近出庫日", goods::lastout).visible(false), getkey("類別", goods::kindno).width(12)},
        .sorts = {{"品項代號", goods::goodno}, {"品項名稱", goods::goodname}, {"品項規格", goods::spec},
                  {"主供應商", goods::supno}, {"原廠貨號", goods::sgoodno}, {"條碼編號", goods::gbarcode}},
        .findCaption = "速        查"});

    // Answers the typed code unchecked; copyFromItem() on the item screen deals with a blank or
    // unknown one before it copies.
    registry.add("goodref", Prompt{
        .title = "品項基本拷貝資料輸入",
        .body = Form{itemKey("產品代號", goods::goodno)},
        .answer = [](const Row& typed) { return Choice{typed[goods::goodno]}; }});

    // Names no rows of its own: showStockPerStore() passes them when it opens the window.
    registry.add("looksqty", Pick{
        .title = "分倉庫存查詢",
        .columns = {{"庫別代號", dgoods::stno}, {"分倉庫存", dgoods::quantity, Mask::Quantity}}});
    // clang-format on
}

} // namespace kevra
