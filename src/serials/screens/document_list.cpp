/*
 * Registers a modal report that lists the serials of a rental or purchase document, and the window
 * that adjusts its layout. The user gives the document number, and documentSerials builds the
 * report from it.
 */
#include "framework/screens.h"
#include "serials/reports/document_serials.h"
#include "serials/screens/screens.h"

namespace kevra {

void registerDocumentList(Registry& registry)
{
    // clang-format off
    registry.add("pdisn", ReportForm{
        .title = "進銷貨產品序號列表",
        .criteria = Form{
            fgetkey("租賃單號", document_serials::contract)
                .search("seekrent").keepCase(), br,
            fgetkey("進貨單號", document_serials::receipt).search("seekinp").keepCase()},
        .build = documentSerials,
        .emptyMessage = "無此資料"}).modal();
    registry.add("scr_pdisn", printAdjustment("調整處理視窗", "rpdisn"));
    // clang-format on
}

} // namespace kevra
