/*
 * Prints barcode labels for a range of items or for one goods-received document. printLabels makes
 * lines from the criteria, has their counts edited in BarcodeCountWindow, settles the barcodes and
 * hands the lines to print, which passes the labels to the service chosen in the settings. If the
 * settings ask for the user's own program, that program takes over the sequence and gets the
 * editing, printing and message steps as callbacks. The settings are built afresh for each
 * command.
 */
#include "catalogue/rules/barcode/barcode_files.h"
#include "catalogue/rules/barcode/barcode_libraries.h"
#include "catalogue/rules/barcode/barcode_program.h"
#include "catalogue/rules/barcode/barcode_templates.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

// The preview and the designer both use this name, so the layout that is edited is the one that
// gets previewed.
constexpr char FontLayout[] = "lplabelg2";

// Works on a copy, so the width of the shared column definition stays as it is for other windows.
Column narrowed(Column column, int width)
{
    column.width = width;
    return column;
}

class BarcodeCountWindow : public Screen {
public:
    // The grid works on the caller's own lines. The answer therefore carries no rows and tells
    // only that OK was pressed.
    BarcodeCountWindow(const Opening& opening, const QString& title, Lines& lines) : Screen(opening)
    {
        setTitle(title);
        const BarcodeSettings barcode(settings());
        const std::vector<Entry> columns{
            getkey("列印數量", barcodeLine::nw).width(8),
            {"貨品代號", goods::goodno},
            getkey("貨品名稱", narrowed(goods::goodname, barcode.nameLength)).width(30),
            getkey("條碼編號", narrowed(goods::gbarcode, barcode.barcodeLength)).width(20),
            {"標準售價", goods::listprice, Mask::Price},
        };
        setBody(
            Stack{xbrowse(lines, columns).visibleRows(14).buttons(true, true, false),
                  Strip{stretch, okButton([this] { answer(); }).captioned("確定"), cancelButton().captioned("取消")}});
    }
};

/// With the arguments "INP" and a number it starts on that goods-received document.
class BarcodeScreen : public Screen {
public:
    explicit BarcodeScreen(const Opening& opening) : Screen(opening)
    {
        setTitle("品項條碼列印系統");
        Items byRange = itemSelection(RangeStart::Lowest);
        byRange.push_back(getkey("列印數量", barcodeCriteria::count).width(6).initially(1));
        // Opened with "INP" and a document number, the box starts with that number; with another
        // first argument, or none, it starts empty.
        const Form byPurchase{fgetkey("進貨單號", barcodeCriteria::purchase)
                                  .lookup(inp::tradeno)
                                  .search("seekinp")
                                  .initially(argument(0).text() == "INP" ? argument(1) : Value())
                                  .note("(有單號時,依該單的品項與數量列印)")};
        const Bar commands({
            scmdbtn("條碼列印", [this] { printLabels(); }).key('W').icon("document-print"),
            br,
            scmdbtn("報表格式", [this] { editLayout(); }).key('A').icon("document-edit").needs(Right::Adjust),
            scmdbtn("程序調整", [this] { editOwnProgram(); }).key('P').icon("configure").needs(Right::Adjust),
            stretch,
            scmdbtn("結束離開", [this] { dismiss(); }).key('H').icon("application-exit").skipsChecks(),
        });
        setBody(Stack{Card("依品項範圍", Form(byRange)), Card("依進貨單", byPurchase), commands});
    }

private:
    void printLabels()
    {
        const BarcodeSettings barcode(settings());
        if (barcode.usesOwnProgram) {
            // Returns without making lines or settling barcodes here: the program decides when the
            // callbacks run. They capture this, so they are valid only while the screen exists.
            return runBarcodeProgram(context(), record(),
                                     {.editCounts = [this](Lines& lines) { return editCounts(lines); },
                                      .print = [this](const Lines& lines) { print(lines); },
                                      .inform = [this](const QString& text) { inform(text); }});
        }
        Lines lines = barcodeLines(db(), barcode, record());
        if (!editCounts(lines))
            return;
        // Comes after the editing, because the count window also lets the user change the
        // barcodes.
        settleBarcodes(lines, barcode);
        print(lines);
    }

    bool editCounts(Lines& lines, const QString& title = "貨品標籤列印")
    {
        // The window yields a value only when it is confirmed, so cancelling gives false. Blank
        // lines are dropped in both cases.
        const bool isConfirmed = BarcodeCountWindow(satellite("plabbrog2"), title, lines).run().has_value();
        dropBlankLines(lines);
        return isConfirmed;
    }

    // Takes the lines by value, so a second round of editing does not reach the lines of the
    // caller, which may be the user's own program.
    void print(Lines lines)
    {
        const BarcodeSettings barcode(settings());
        // This service shows the lines once more after the barcodes are settled, and cancelling
        // here prints nothing. For the other services the first test fails and no window opens.
        if (barcode.service == BarcodeService::Brother && !editCounts(lines, "列印內容確認"))
            return;
        const BarcodeLabels labels = barcodeLabels(lines, barcode);
        // Each case returns. There is no default, so a new service needs a case of its own here or
        // nothing is printed for it.
        switch (barcode.service) {
        case BarcodeService::Font:
            return preview(labels);
        case BarcodeService::LabelView:
            return printWithLabelView(context().home, labels);
        case BarcodeService::Sato:
            return printWithSato(context(), labels);
        case BarcodeService::Argox:
            return printWithArgox(context(), labels);
        case BarcodeService::Godex:
            return printWithGodex(context(), labels);
        case BarcodeService::Csv:
            return warn("轉檔完成,檔名:" + writeBarcodeCsv(context(), labels));
        case BarcodeService::Tsc:
            return printWithTsc(context(), labels);
        case BarcodeService::Brother:
            return printWithBrother(context().home, labels);
        }
    }

    /// One to a label, whatever its count.
    void preview(const BarcodeLabels& labels)
    {
        Report report{FontLayout};
        for (const BarcodeLabel& label : labels) {
            // The count becomes a field of the row instead of repeating it: a label with a count
            // of 5 gives one row whose nw is 5.
            report.rows.push_back(Row(barcodeLine::table, {{goods::goodno, label.code},
                                                           {goods::goodname, label.name},
                                                           {goods::gbarcode, label.barcode},
                                                           {goods::listprice, label.price},
                                                           {barcodeLine::nw, label.count}}));
        }
        // Without labels no preview opens.
        if (!labels.empty())
            xReport2(*this, Output::Preview, report);
    }

    void editLayout()
    {
        // The other services do not go through the report layout, so editing it is refused for
        // them before the designer opens.
        if (BarcodeSettings(settings()).service != BarcodeService::Font)
            throw Refusal("服務程式採條碼字型者,才能使用!,請調整參數!", Refusal::Tone::Stop);
        warn("採條碼字型者,因字型不同須自行依字型檔使用方法或由Kevra調整但須酌收費用!");
        ask("designer", {.arguments = {FontLayout}});
    }

    void editOwnProgram()
    {
        if (!BarcodeSettings(settings()).usesOwnProgram)
            throw Refusal("系統程序須調整為可修改模式,方能修改.請調整參數設定!", Refusal::Tone::Stop);
        // The program is looked up under the same home and name that the editor is then given, so
        // the editor is not opened on a file that does not exist.
        if (!QFile::exists(context().home.program(BarcodeProgram)))
            throw Refusal("檔案不存在,執行預設程式!");
        editProgram(*this, BarcodeProgram);
    }
};

} // namespace

void registerBarcodeScreen(Registry& registry)
{
    registry.add<BarcodeScreen>("plabelg2");
}

} // namespace kevra
