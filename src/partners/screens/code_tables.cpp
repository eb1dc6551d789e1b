/*
 * Registers the editing windows of small code tables, such as warehouses, departments and
 * currencies. Each is described by data: the view it lists, its columns and the column that must
 * be filled. Currencies alone bring code of their own, which numbers new lines before they are
 * saved.
 */
#include "framework/screens.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// Lines numbered 0 count as new and are numbered on from the highest present: 3, 0, 7, 0 becomes
// 3, 8, 7, 9. The highest must be known before the first number is given out, hence the two
// passes.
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

    registry.add("dept", CodeTable{
        .title = "部門基本資料建立系統",
        .view = &views::dept_v,
        .columns = {{"部門代號", dept::deptno}, {"部 門 名 稱", dept::deptname}},
        .required = dept::deptno});

    // The number is shown but not typed. It is left out when a line is copied, or the copy would
    // carry a number other than 0, numberNewCurrencies would pass it over, and two lines would
    // share one number.
    registry.add("curtype", CodeTable{
        .title = "幣別基本資料建立系統",
        .view = &views::cur_v,
        .columns = {{"幣別代號", currency::curtype}, {"匯        率", currency::exrate}, {"幣別名稱", currency::curname},
                    shown("更新日期", currency::datadate), shown("序", currency::pkno)},
        .required = currency::curtype,
        .helpTopic = "CH09",
        .notCopied = {currency::pkno},
        .beforeSave = numberNewCurrencies});

    // Here the name is what must be filled, not the code as for warehouses or departments.
    registry.add("tkind", CodeTable{
        .title = "單據類別建立系統",
        .view = &views::tkind_v,
        .columns = {{"單據代號", tkind::tkindno}, {"單  據  名 稱", tkind::tkindname}},
        .required = tkind::tkindname});

    registry.add("gunit", CodeTable{
        .title = "計價單位資料建立系統",
        .view = &views::gunit_v,
        .columns = {{"項次", gunit::line_no}, {"單 位 名 稱", gunit::unit}},
        .required = gunit::unit});

    registry.add("ckind", CodeTable{
        .title = "客戶類別資料建立系統",
        .view = &views::ckind_v,
        .columns = {{"項次", ckind::line_no}, {"客戶類別", ckind::ckindno}},
        .required = ckind::ckindno});

    registry.add("ctmgrade", CodeTable{
        .title = "客戶等級資料建立系統",
        .view = &views::ctmgrade_v,
        .columns = {{"代號", ctmgrade::gradeno}, {"名稱", ctmgrade::gradename}},
        .required = ctmgrade::gradeno});

    registry.add("ctmarea", CodeTable{
        .title = "區域別資料建立系統",
        .view = &views::ctmarea_v,
        .columns = {{"項次", ctmarea::line_no}, {"區別代號", ctmarea::areano}, {"區別名稱", ctmarea::areaname}},
        .required = ctmarea::areano});
    // clang-format on
}

} // namespace kevra
