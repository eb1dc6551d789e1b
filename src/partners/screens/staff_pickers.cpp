/*
 * Registers the windows that find staff: a code seek, a query by code or text, a pick list for its
 * matches and a sortable browse list. The query window turns its criteria into a search through
 * staffMatching() and names "looksales" as the window to pick from. "seeksales" also serves the
 * staff code entries of other screens.
 */
#include "framework/screens.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// A criterion with its own name, separate from the salesname column it is compared with.
constexpr auto SoughtName = textField("name", 50);

Query staffMatching(const Row& criteria)
{
    // A blank criterion adds no condition. Otherwise the trimmed text is matched anywhere in the
    // field: " 王 " becomes "%王%". Name, telephone and address must match together, and if the
    // three are blank nothing narrows the list.
    const auto like = [&](const Column& field, const Field<QString>& criterion) {
        const QString text = criteria[criterion].trimmed();
        return text.isEmpty() ? Expr() : matchesPattern(field, "%" + text + "%");
    };
    return from(sales::table)
        .where(like(sales::salesname, SoughtName) && like(sales::tel, sales::tel) && like(sales::saddr, sales::saddr))
        .orderBy({sales::salesno});
}

} // namespace

void registerStaffPickers(Registry& registry)
{
    // These two conditions make the code and the texts exclude each other: typing a code disables
    // the three text boxes, and typing in one of those disables the code. A search is thus by code
    // or by text, and staffMatching() has no need to test the code.
    const Condition withoutCode = allBlank({sales::salesno});
    const Condition withoutTexts = allBlank({SoughtName, sales::tel, sales::saddr});

    // clang-format off
    registry.add("seeksales", Seek{
        .title = "業務選擇視窗",
        .view = &views::sales_sv,
        .columns = {{"業務代號", sales::salesno}, {"業 務 名 稱", sales::salesname}}});

    registry.add("salessfmt", Inquiry{
        .title = "業務人員資料查詢",
        .criteria = Form{
            fgetkey("業務代號", sales::salesno).lookup(sales::salesno).search("seeksales").enabledWhen(withoutTexts), br,
            getkey("業務名稱", SoughtName).enabledWhen(withoutCode), br,
            getkey("電        話", sales::tel).enabledWhen(withoutCode), br,
            getkey("地        址", sales::saddr).enabledWhen(withoutCode)},
        .key = sales::salesno,
        .find = staffMatching,
        .pickWindow = "looksales",
        .skipsShortList = true});

    registry.add("looksales", Pick{
        .title = "業務人員瀏覽視窗",
        .columns = {{"業務代號", sales::salesno}, {"業務名稱", sales::salesname}, {"電      話", sales::tel},
                    {"地址", sales::saddr}}});

    registry.add("looksalesbrs", Browse{
        .title = "業務基本資料瀏覽",
        .rows = from(sales::table),
        .columns = {{"業務代號", sales::salesno}, {"業務名稱", sales::salesname}, {"電      話", sales::tel},
                    {"手      機", sales::mobile}, {"到職日期", sales::startdate}, {"聘用方式", sales::emptype},
                    {"離職日期", sales::leftdate}, {"地      址", sales::saddr}},
        .sorts = {{"業務代號", sales::salesno}, {"業務名稱", sales::salesname}, {"電話", sales::tel},
                  {"手機", sales::mobile}, {"到職日期", sales::startdate}, {"離職日期", sales::leftdate},
                  {"地址", sales::saddr}},
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
