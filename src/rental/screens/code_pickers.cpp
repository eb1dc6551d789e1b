/*
 * Registers two choosers under the names other screens open them by: "seekdept" searches
 * departments through a view, and "looktkind" lists the kinds of document from a query.
 */
#include "framework/screens.h"
#include "rental/screens/screens.h"

namespace kevra {

void registerRentalCodePickers(Registry& registry)
{
    // clang-format off
    registry.add("seekdept", Seek{
        .title = "部門選擇視窗",
        .view = &views::dept_sv,
        .columns = {{"部門代號", dept::deptno}, Entry("部 門 名 稱", dept::deptname).width(24)}});

    registry.add("looktkind", Pick{
        .title = "單據別資料瀏覽視窗",
        .columns = {{"項次", tkind::tkindno}, {"單據名稱", tkind::tkindname}},
        .rows = views::tkind_cv.query()});
    // clang-format on
}

} // namespace kevra
