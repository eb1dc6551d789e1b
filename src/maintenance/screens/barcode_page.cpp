/*
 * Lays out the barcode settings as three cards: content and service, the printed lengths, and the
 * printer. The lengths go through fieldTable(), which lines them up under headings.
 */
#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"

namespace kevra {

Item barcodePage(SettingsFields& fields)
{
    // Makes one table row of two cells. The caption becomes a label in the first cell, so the
    // field has to drop its own or it would appear twice; the permitted range follows the field as
    // a note.
    const auto length = [&fields](const Position& position, const QString& hint) {
        return Items{slabel(captionOf(position)), uncaptioned(fields.text(position)).note(hint)};
    };
    // clang-format off
    const Form service{
        fields.options(pos::barcodeContent), br,
        fields.options(pos::barcodeService), br,
        note("(服務程式因原廠提版本(型號)不同,產生不同列印結果,非本公司軟體問題,須洽原廠)")};
    const Item lengths = fieldTable({"欄位", "長度"}, {
        length(pos::barcodeLabelLength, "最長可設25個字元,至少5個字元"),
        length(pos::nameLabelLength, "最長可設40個字元,至少10個字元"),
        length(pos::priceLabelLength, "最長可設14個字元(包含小數位數,小數位數參考單價小數)")});
    const Form printer{
        fields.options(pos::barcodeOwnProgram), br,
        fields.text(pos::labelPrinter).note("(適用:Godex/Tsc)")};
    // clang-format on
    return Stack{Card(service), Card("[03]條碼內容輸出長度設定", lengths), Card(printer)};
}

} // namespace kevra
