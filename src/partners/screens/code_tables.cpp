#include "framework/screens.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

void numberNewCurrencies(Database&, Lines& currencies)
{
    int highest = 0;
    for (const Row& row : currencies)
        highest = std::max(highest, row[currency::pkno]);
    for (Row& row : currencies) {
        if (row[currency::pkno] == 0)
            row.set(currency::pkno, ++highest);
    }
}

} // namespace

void registerCodeTables(Registry& registry)
{
    // clang-format off
    registry.add("stock", CodeTable{
        .title = "庫別基本資料建立系統",
        .view = &views::stock_v,
        .columns = {{"庫別代號", stock::stno}, {"庫   別   名   稱", stock::stname}},
        .required = stock::stno,
        .helpTopic = "CH08"});

    registry.add("curtype", CodeTable{
        .title = "幣別基本資料建立系統",
        .view = &views::cur_v,
        .columns = {{"幣別代號", currency::curtype}, {"匯        率", currency::exrate}, {"幣別名稱", currency::curname},
                    shown("更新日期", currency::datadate), shown("序", currency::pkno)},
        .required = currency::curtype,
        .helpTopic = "CH09",
        .notCopied = {currency::pkno},
        .beforeSave = numberNewCurrencies});

    registry.add("ctmarea", CodeTable{
        .title = "區域別資料建立系統",
        .view = &views::ctmarea_v,
        .columns = {{"項次", ctmarea::line_no}, {"區別代號", ctmarea::areano}, {"區別名稱", ctmarea::areaname}},
        .required = ctmarea::areano});

    registry.add("lookctmarea", Pick{
        .title = "區別資料瀏覽視窗",
        .columns = {{"代號", ctmarea::areano}, {"名稱", ctmarea::areaname}},
        .rows = from(ctmarea::table)});
    // clang-format on
}

} // namespace kevra
