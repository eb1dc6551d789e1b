/*
 * Registers the print windows for purchases, returns and payments, and the windows that adjust
 * their layouts and programs. The two goods documents print from the screen that opened the
 * window, taking its record and lines as they stand there. The payment print takes only a number
 * and leaves it to its report function to work from that.
 */
#include "framework/screens.h"
#include "purchasing/reports/document_print.h"
#include "purchasing/reports/payment_print.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

constexpr auto Number = inp::tradeno.as("number");

/// Prints the document that its opener shows.
class DocumentPrint : public ReportScreen {
public:
    using Print = Report (*)(Context&, const Row&, const Rows&);

    // The opener is reached only when the report is built. `lines` names the table whose grid is
    // taken from it, so it must be one that the opener shows. The criteria row goes unused,
    // because the number is merely displayed.
    DocumentPrint(const Opening& opening, const QString& word, const Table* lines, Print print)
        : ReportScreen(opening, {.title = word + "單列印",
                                 .criteria = Form{shown(word + "單號", Number).initiallyFrom(openedKey)},
                                 .build =
                                     [this, lines, print](Context& context, const Row&) {
                                         return print(context, opener().record(), opener().lines(*lines).rows);
                                     },
                                 .emptyMessage = {}})
    {
    }
};

/// Its layout is the form that the settings choose.
class DocumentAdjustment : public AdjustmentWindow {
public:
    // The layout is worked out from the settings as they are when the window opens, so `layout` is
    // passed as a function and not as a finished name.
    DocumentAdjustment(const Opening& opening, const QString& word, QString (*layout)(const Settings&))
        : AdjustmentWindow(opening, {.title = word + "單管理調整劃面",
                                     .items = {{word + "單格式調整(Report)", Adjustment::File::Layout},
                                               {"欄位名稱調整(Screen)", Adjustment::File::ScreenProgram}},
                                     .layouts = {{{}, layout(opening.workspace.context().settings)}}})
    {
    }
};

} // namespace

void registerPurchasePrints(Registry& registry)
{
    // These windows are children of the screens whose record and lines they print, so the parent
    // names must match the names under which those screens are registered.
    registry.add<DocumentPrint>("pinput", "進貨", &ipitem::table, purchasePrint).childOf("input");
    registry.add<DocumentPrint>("pinpback", "進退", &ibitem::table, purchaseReturnPrint).childOf("inpback");
    registry.add<DocumentAdjustment>("scr_input", "進貨", purchaseLayout);
    registry.add<DocumentAdjustment>("scr_inpback", "進退", purchaseReturnLayout);

    // clang-format off
    const Adjustment programs{
        .title = "調整劃面",
        .items = {{"匯出程式調整(Export)", Adjustment::File::ExportProgram},
                  {"欄位名稱調整(Screen)", Adjustment::File::ScreenProgram}},
        .preselected = 2};
    registry.add("scr_pinput", programs);
    registry.add("scr_pinpback", programs);

    // Unlike the goods documents, this form lets the user type or search for another number; the
    // opener's key is only its starting value.
    registry.add("pcashout", ReportForm{
        .title = "應付沖帳資料列印",
        .criteria = Form{fgetkey("沖帳序號", Number).lookup(cashout::cashino).search("seekcashout").initiallyFrom(openedKey)},
        .build = [](Context& context, const Row& criteria) { return paymentPrint(context, criteria[Number]); }});
    // clang-format on
    registry.add("scr_pcashout", printAdjustment("調整處理視窗", "rpcashout"));
}

} // namespace kevra
