#include "framework/screens.h"
#include "partners/screens/screens.h"

namespace kevra {

void registerCodePickers(Registry& registry)
{
    // clang-format off
    registry.add("seekstock", Seek{
        .title = "庫別選擇視窗",
        .view = &views::stock_sv,
        .columns = {{"庫別代號", stock::stno}, {"庫別名稱", stock::stname}}});

    registry.add("lookgunit", Pick{
        .title = "計價單位資料瀏覽視窗",
        .columns = {{"項次", gunit::line_no}, {"計價單位", gunit::unit}},
        .rows = from(gunit::table).orderBy({gunit::line_no}),
        .key = gunit::unit});

    registry.add("lookctmgrade", Pick{
        .title = "客戶等級資料瀏覽視窗",
        .columns = {{"代號", ctmgrade::gradeno}, {"名稱", ctmgrade::gradename}},
        .rows = from(ctmgrade::table)});

    registry.add("lookctmarea", Pick{
        .title = "區別資料瀏覽視窗",
        .columns = {{"代號", ctmarea::areano}, {"名稱", ctmarea::areaname}},
        .rows = from(ctmarea::table).orderBy({ctmarea::line_no})});

    // Its callers hand it one level of the address book, and read the serial and the postal code from the chosen row.
    registry.add("seekcity1", Pick{
        .title = "縣市資料瀏覽",
        .columns = {{"縣市名稱", addr::name}, {"備註", addr::scoop}},
        .rows = from(addr::table).where(addr::fatherno == "").orderBy({addr::serno})});
    // clang-format on
}

} // namespace kevra
