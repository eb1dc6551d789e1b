/*
 * Registers the search, query and browse windows for stocktaking sheets under the names by which
 * the sheet screen opens them. The query's number field opens the search window in turn.
 */
#include "framework/screens.h"
#include "stock/screens/screens.h"

namespace kevra {

namespace {

// The form stores the number under this field and the answer reads it back, so both must use the
// same one.
constexpr auto SoughtNumber = sgoods::tradeno.as("number");

Entry storeName()
{
    return shown("庫別名稱", stock::stname).by(stock::stno, sgoods::stno);
}

} // namespace

void registerStocktakingPickers(Registry& registry)
{
    using namespace sgoods;
    // clang-format off
    registry.add("seekchkst", Seek{"盤點單號查詢視窗", &views::sgoods_sv,
                                   {{"盤點單號", tradeno}, {"盤點日期", datadate}, {"庫別代號", stno}, storeName()}});
    registry.add("chkstsfmt", Prompt{
        .title = "貨品盤點查詢",
        .body = Form{fgetkey("盤點單號", SoughtNumber).lookup(tradeno).search("seekchkst")},
        .answer = [](Screen&, Row& criteria) { return std::optional<Choice>(Choice{criteria[SoughtNumber]}); }});
    registry.add("lookchsbrs", Browse{
        .title = "盤點資料瀏覽",
        .rows = from(table),
        .columns = {{"盤點單號", tradeno}, {"盤點日期", datadate}, {"庫別代號", stno}, storeName()},
        .sorts = {{"盤點單號", tradeno}, {"庫別代號", stno}},
        .key = tradeno,
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
