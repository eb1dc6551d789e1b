/*
 * Offers two ways to find an item: a short prompt, "getgoods1", that takes one criterion, and a
 * window, "getgoods", that can combine many. The prompt runs quickSearch() and passes the rows to
 * chooseAmong(); the window leaves the searching to its base class, with multiFieldSearch as the
 * find function. Both name "lookgetg" as the list to choose from.
 */
#include "catalogue/rules/item_search.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr char Title[] = "貨品資料查詢選擇";
constexpr auto SoughtName = textField("goodname", 50);
constexpr auto SoughtSpec = textField("spec", 50);

/// The list is shown only when there is something to choose.
std::optional<Choice> chooseAmong(Screen& screen, Rows found)
{
    // Moving found is possible because this branch returns at once; the lines below still need it
    // intact.
    if (found.size() > 1)
        return screen.ask("lookgetg", {.rows = std::move(found)});
    if (found.empty())
        return {};
    return Choice{found.front()[goods::goodno], found.front()};
}

Inquiry multiFieldInquiry(const Settings& settings)
{
    const Query classes = from(kind::table).select({kind::kindno});
    // Without such fields the standard form stands alone, with no empty card beneath it.
    const std::vector<UserField> own = searchedUserFields(settings);
    // clang-format off
    const Form standard{
        getkey("原廠貨號", goods::sgoodno), getkey("條碼編號", goods::gbarcode), br,
        getkey("貨品名稱", SoughtName).span(2), br,
        getkey("貨品規格", SoughtSpec).span(2), br,
        combo("貨品類別", goods::kindno, classes), br,
        fgetkey("廠商代號", goods::supno).lookup(sup::supno).search("seeksup"),
        getkey("廠商貨號", itemCriteria::suppliersCode).width(25), br,
        fgetkey("客戶代號", ctm::ctmno).lookup(ctm::ctmno).search("seekctm"),
        getkey("客戶貨號", itemCriteria::customersCode)};
    // clang-format on
    return {.title = Title,
            .criteria = own.empty() ? Item(standard) : Stack{standard, Card("自訂欄位", userFieldForm(own, 2))},
            .find = multiFieldSearch,
            .pickWindow = "lookgetg",
            .skipsShortList = true};
}

class MultiFieldSearch : public InquiryWindow {
public:
    // The settings are taken from opening because the base class is not built yet while its
    // argument is evaluated, so settings() cannot be called here. The inquiry is made anew for
    // each window, since its criteria depend on those settings.
    explicit MultiFieldSearch(const Opening& opening)
        : InquiryWindow(opening, multiFieldInquiry(opening.workspace.context().settings))
    {
    }
};

} // namespace

// In getgoods1 an entry is enabled only while the other two are blank: typing a barcode disables
// the maker's code and the name, so quickSearch() works from one criterion at a time.
void registerItemSearches(Registry& registry)
{
    // clang-format off
    registry.add("getgoods1", Prompt{
        .title = Title,
        .body = Form{
            getkey("原廠代號", goods::sgoodno).enabledWhen(allBlank({goods::gbarcode, SoughtName})), br,
            getkey("條碼編號", goods::gbarcode).enabledWhen(allBlank({goods::sgoodno, SoughtName})), br,
            getkey("貨品名稱", SoughtName).enabledWhen(allBlank({goods::sgoodno, goods::gbarcode}))},
        .answer = [](Screen& screen, Row& criteria) { return chooseAmong(screen, quickSearch(screen.db(), criteria)); }});

    registry.add<MultiFieldSearch>("getgoods");

    registry.add("lookgetg", Pick{
        .title = "貨品資料瀏覽視窗",
        .columns = {{"貨品代號", goods::goodno}, getkey("貨品名稱", goods::goodname).width(30),
                    getkey("規     格", goods::spec).width(20), {"主供應商", goods::supno},
                    getkey("原廠貨號", goods::sgoodno).width(14), getkey("條碼編號", goods::gbarcode).width(14),
                    {"目前庫存", goods::quantity, Mask::Quantity}}});
    // clang-format on
}

} // namespace kevra
