/*
 * Builds the settings pages of the single modules, from caller identification and short messages
 * to the front desk and serial numbers. Most boxes are bound to positions in the settings, and the
 * buttons read the record when pressed, so they see choices not yet saved. Shared helpers make the
 * parts that recur: the numbering table, a printer name with its chooser, and buttons that open a
 * layout or a program. The company boxes on the invoice page stand apart, as they write to the
 * company table as soon as the user leaves them.
 */
#include "maintenance/screens/module_pages.h"
#include "framework/printing/adjustment.h"
#include "framework/printing/printer.h"
#include "framework/screens.h"
#include "maintenance/screens/field_table.h"

namespace kevra {

namespace {

constexpr int DisplayModelDisp8 = 3;
/// Room for a usual name; a longer one scrolls.
constexpr int PrinterNameWidth = 22;

// A table of a single row that joins a numbering mode, its letter and the running number. The box
// is made two wider than the counter itself: a counter of width 10 gets 12.
Item numbering(SettingsFields& fields, const Position& mode, const Position& letter, const Field<QString>& counter)
{
    return fieldTable(NumberingHeadings, {numberingRow(fields, mode, letter, counter, counter.width + 2)});
}

/// Written when the user leaves it, into the first company in the order of its code; the first entry makes one.
Entry companyBox(const QString& caption, const Field<QString>& field)
{
    const auto firstCompany = [](Database& db) { return db.first(from(company::table).orderBy({company::titleno})); };
    // Held by a shared pointer because the change hook and the leave hook are separate objects
    // with their own copies of the captures; a plain bool would give each its own flag.
    const auto isEdited = std::make_shared<bool>(false);
    return getkey(caption, field)
        .initiallyFrom([firstCompany, field](Screen& screen) {
            // With no company stored yet, the box starts with an empty text.
            const std::optional<Row> stored = firstCompany(screen.db());
            return stored ? Value((*stored)[field]) : Value(QString());
        })
        .onChange([isEdited] { *isEdited = true; })
        .onLeave([isEdited, firstCompany, field](Screen& screen, Row& record) {
            // The company is read again at this point, so that values saved from the sibling boxes
            // in the meantime are not overwritten with old ones. If there is none, a new row is
            // begun. The flag is cleared after the save: if saving throws, it stays set and the
            // next leave tries again.
            if (*isEdited)
                screen.db().save(firstCompany(screen.db()).value_or(Row(company::table, {})).set(field, record[field]));
            *isEdited = false;
        });
}

/// The "..." of a printer name: the chosen printer, or none when the dialog is cancelled.
Entry printerName(Entry name, std::optional<Column> port = {})
{
    // The hook keeps the column and not the entry, and writes into the record of the moment. Where
    // a port is given, it is set to 0 once a printer has been chosen; a cancelled choice empties
    // the name but leaves the port alone.
    return name.button("...", "選擇印表機", [name = name.column, port](Screen& screen, Row& record) {
        const std::optional<Choice> choice = screen.ask("getprinter");
        record.setValue(name, choice ? choice->key : QString());
        if (port && choice && !choice->key.trimmed().isEmpty())
            record.setValue(*port, 0);
    });
}

/// Makes the named printer current and opens a layout in the designer.
Command layoutButton(const QString& tip, const Column& printer, const QString& layout)
{
    return scmdbtn({},
                   [printer, layout](Screen& screen) {
                       // The name is read when the button is pressed. A blank one skips the choice
                       // and leaves the shared printer as it was.
                       if (const QString name = screen.record().value(printer).text().trimmed(); !name.isEmpty())
                           screen.workspace().shared<Printer>().choose(name);
                       screen.ask("designer", {.arguments = {layout}});
                   })
        .icon("document-edit")
        .tip(tip)
        .opens("designer");
}

Command programButton(const QString& tip, const QString& program, const QString& what)
{
    return scmdbtn({}, [program, what](Screen& screen) { editProgram(screen, program, what); })
        .icon("text-x-script")
        .tip(tip)
        .opens("prgedit");
}

// Makes the line of one receipt printer; `index` counts from 0 and must lie within pos::receipts.
Item receipt(SettingsFields& fields, int index)
{
    const pos::ReceiptPrinter& receipt = pos::receipts[index];
    const QString number = QString::number(index + 1);
    // The first layout carries no number but the first program does: index 0 gives "rpoutfmtg" and
    // "rptset1", index 1 gives "rpoutfmtg2" and "rptset2".
    const QString suffix = index == 0 ? QString() : number;
    // Made before the printer, because the printer's chooser needs the column of this port to
    // reset it.
    const Entry port = fields.port(receipt.port);
    const Entry printer = printerName(fields.text(receipt.printer).width(PrinterNameWidth), port.column);
    return Strip{fields.tick(receipt.on),
                 printer,
                 port,
                 fields.text(receipt.copies).width(3),
                 layoutButton("收據" + number + "報表格式", printer.column, "rpoutfmtg" + suffix),
                 programButton("收據" + number + "欄位名稱調整", "rptset" + number, "欄位名稱調整檔"),
                 stretch};
}

} // namespace

// The number of outside lines is passed with 4 as its highest and 1 as its lowest value, in line
// with the note beside it.
Item callerPage(SettingsFields& fields)
{
    // clang-format off
    return Stack{Card(Form{
        fields.options(pos::callerIdMode), br,
        fields.text(pos::telephonyFolder).note("(伺服器位置設定如:Z:\\KVCTI\\DATA\\,最長40碼)"), br,
        fields.options(pos::extensionSource), br,
        fields.text(pos::stationExtension).note("(最長5碼)"), br,
        fields.digit(pos::outsideLines, 4, 1).note("(1-4支)"), br,
        fields.options(pos::answersCalls), br,
        fields.count(pos::callWindowSeconds).note("秒(最長2碼)")}),
        Card(numbering(fields, pos::phoneMessageNumbering, pos::phoneMessageLetter, crseqno::sveventno))};
    // clang-format on
}

// The balance query comes from the caller as a hook, so this page needs to know nothing of the
// provider. The password is tied to its setting by name and takes just its caption and width from
// the position.
Item smsPage(SettingsFields& fields, Hook askBalance)
{
    // clang-format off
    return Card(Form{
        fields.options(pos::smsProvider), br,
        fields.text(pos::smsAccount).note("最長輸入20碼英數字"), br,
        fields.secret(captionOf(pos::smsPassword), setting::smsPassword, pos::smsPassword.width)
            .note("最長輸入20碼英數字"), br,
        Strip{scmdbtn("簡訊餘額查詢", std::move(askBalance)).icon("view-refresh"), stretch}});
    // clang-format on
}

Item mailPage(SettingsFields& fields)
{
    return Card(Form{fields.options(pos::mailShowsWindow)});
}

Item todoPage(SettingsFields& fields)
{
    return Card(numbering(fields, pos::todoNumbering, pos::todoLetter, crseqno::wkmsgno));
}

Item stocktakingPage(SettingsFields& fields)
{
    std::vector<Items> rows;
    // Gives four cells for each column of the count file: label, start, length and tick. The label
    // is the caption of the start field, which is why that field drops its own; the first heading
    // is empty to stand above the labels.
    for (const pos::CountColumn& column : pos::countColumns) {
        rows.push_back({slabel(captionOf(column.start)), uncaptioned(fields.text(column.start)).width(5),
                        fields.text(column.length).width(5), fields.tick(column.taken)});
    }
    return Stack{Card("[02]匯入檔案格式設定", fieldTable({{}, "起始位置", "擷取字元個數", "選擇"}, rows)),
                 Card(numbering(fields, pos::stocktakingNumbering, pos::stocktakingLetter, seqno::chkstockno))};
}

// The company card is edited apart from the settings: companyBox() stores each value on leaving
// the box, so giving up the page afterwards does not take it back.
Item invoicePage(SettingsFields& fields)
{
    // clang-format off
    return Stack{Card(Form{fields.text(pos::invoiceRoll)}),
                 Card(numbering(fields, pos::invoiceRollNumbering, pos::invoiceRollLetter, seqno::recpseqno)),
                 Card("[02]公司資訊", Form{
                     companyBox("公司代號", company::titleno), br,
                     companyBox("公司名稱", company::titlename), br,
                     companyBox("公司地址", company::addresss), br,
                     companyBox("公司電話", company::tel1), br,
                     companyBox("統一編號", company::idno)})};
    // clang-format on
}

// Puts four cards together. The fields that hooks or conditions refer to are made first, since
// those need their columns; the forms then place them.
Item frontDeskPage(SettingsFields& fields)
{
    const Entry duplicatePort = fields.port(pos::duplicatePrinterPort);
    const Entry statusCode = fields.text(pos::invoicePrinterStatusCode);
    // The port as it stands on the page, saved or not; nothing is stored before the save.
    const Hook detect = [port = duplicatePort.column, code = statusCode.column](Screen& screen, Row& record) {
        // Asks the check window for a status code on the chosen port. No answer, an empty key, a
        // text that is no number and "0" all come to 0 through toInt() and count as nothing found;
        // a key such as " 3 " is stored trimmed, as "3".
        const std::optional<Choice> answer =
            screen.ask(InvoicePrinterCheck, {.arguments = {record.value(port).number().toInt()}});
        const QString found = answer ? answer->key.trimmed() : QString();
        if (found.toInt() != 0) {
            record.setValue(code, found);
            return;
        }
        screen.inform("偵測不到發票機,請檢查是否有開機或錢櫃未關上");
        // Overwrites a code from an earlier detection, so that it does not stay on the page after
        // a failed one.
        record.setValue(code, QString("0"));
    };
    // Both ticks are made before their hooks are attached, as each hook needs the other's column.
    // The form later attaches them to copies, since these entries are const.
    const Entry duplicate = fields.tick(pos::duplicatePrinterOn);
    const Entry triplicate = fields.tick(pos::triplicatePrinterOn);
    const Entry model = fields.options(pos::customerDisplayModel);
    const Entry triplicatePrinter = printerName(fields.text(pos::triplicatePrinter).width(PrinterNameWidth));
    // Makes a hook for two ticks that exclude each other: setting one clears the other, while
    // clearing one does nothing, so both may be off. The two hooks cannot chase each other,
    // because the tick being cleared is no longer 1 when its own hook looks at it.
    const auto untick = [](const Column& ticked, const Column& other) {
        return [ticked, other](Row& record) {
            if (record.value(ticked).number().toInt() == 1)
                record.setValue(other, 0);
        };
    };
    // Reads the model from the record, so the touch option follows the choice on the page and not
    // the stored setting.
    const Condition showsDisp8 = [model = model.column](Screen& screen) {
        return screen.record().value(model).number().toInt() == DisplayModelDisp8;
    };
    const Command invoiceLayout =
        scmdbtn({},
                [triplicatePrinter = triplicatePrinter.column](Screen& screen) {
                    if (const QString name = screen.record().value(triplicatePrinter).text().trimmed(); !name.isEmpty())
                        screen.workspace().shared<Printer>().choose(name);
                    // The connection comes from the settings, whereas the printer name above comes
                    // from the record. Connection "0" opens the layout in the designer; any other
                    // opens the program that writes the invoice.
                    if (screen.settings().is(pos::triplicateConnection, u"0"))
                        screen.ask("designer", {.arguments = {QString("rprecps")}});
                    else
                        editProgram(screen, "udf_recppr3", "匯出檔");
                })
            .icon("document-edit")
            .tip("發票報表格式");

    // clang-format off
    const Form invoicePrinters{
        slabel("[02]是否連接發票機"), br,
        Strip{Entry(duplicate).onChange(untick(duplicate.column, triplicate.column)), duplicatePort, stretch}, br,
        fields.options(pos::invoicePrinterModel), br,
        Strip{statusCode,
              scmdbtn("偵測", detect).icon("edit-find").opens(InvoicePrinterCheck), stretch}, br,
        fields.options(pos::checkoutTestsInvoicePrinter), br,
        fields.tick(pos::itemSuffixesOn), br,
        Strip{fields.text(pos::taxableSuffix), fields.text(pos::taxFreeSuffix), fields.text(pos::zeroRatedSuffix), stretch}, br,
        Strip{Entry(triplicate).onChange(untick(triplicate.column, duplicate.column)), triplicatePrinter,
              invoiceLayout, stretch}, br,
        fields.options(pos::triplicateConnection), br,
        fields.options(pos::listsIncludedTax), br,
        fields.count(pos::invoiceLinesPerPage).note("(連接方式走COM時，筆數最大為15筆)"), br,
        fields.tick(pos::invoicePrintsStore)};
    // The model is the entry made above, so the condition on the last line looks at the same
    // column that the user changes here.
    const Form devices{
        slabel("[03]是否連接錢櫃"), br,
        Strip{fields.tick(pos::cashDrawerOn), fields.port(pos::cashDrawerPort), stretch}, br,
        Strip{fields.tick(pos::drawerOnReceiptPrinter), fields.tick(pos::receiptOpensDrawer), stretch}, br,
        slabel("[04]是否連接客顯"), br,
        Strip{fields.tick(pos::customerDisplayOn), fields.port(pos::customerDisplayPort), model, stretch}, br,
        Entry(fields.options(pos::displayOnTouch)).visibleWhen(showsDisp8)};
    const Form receipts{
        receipt(fields, 0), br,
        receipt(fields, 1), br,
        receipt(fields, 2), br,
        receipt(fields, 3)};
    // The discount item and the default member are codes that must exist in the item and customer
    // files, as their notes tell the user. The dispatch button opens its layout without choosing a
    // printer first, unlike layoutButton().
    const Form behaviour{
        fields.options(pos::opensQuantityWindow), br,
        fields.text(pos::frontDeskStore).note("(最長10個字元)"), br,
        fields.text(pos::discountItem).width(14).note("(需建立在貨品檔)"), br,
        fields.text(pos::defaultMember).note("(需建立在客戶檔)"), br,
        fields.text(pos::otherPayment1), br,
        Strip{fields.text(pos::otherPayment2), fields.text(pos::otherPayment3), stretch}, br,
        fields.options(pos::issuesOnSave), br,
        Strip{fields.options(pos::dispatchReport),
              scmdbtn({}, [](Screen& screen) { screen.ask("designer", {.arguments = {QString("rprentm")}}); })
                  .icon("document-edit").tip("送單報表格式").opens("designer"),
              stretch}};
    // clang-format on
    return Stack{Fold{Card(invoicePrinters), Card(behaviour)}, Fold{Card(devices), Card(receipts)}};
}

// Receivables and payables are set up alike, each with a cash item and an option for making
// vouchers; the numbering above them is that of the vouchers.
Item cashBookPage(SettingsFields& fields)
{
    // clang-format off
    return Stack{Card(numbering(fields, pos::voucherNumbering, pos::voucherLetter, seqno::casseqno)),
                 Card(Form{
                     fields.text(pos::receivableCashItem), br,
                     fields.options(pos::receivablesMakeVouchers), br,
                     fields.text(pos::payableCashItem), br,
                     fields.options(pos::payablesMakeVouchers)})};
    // clang-format on
}

// The compare length counts characters from the left, so a value of 5 is meant for the first five
// characters of a serial number.
Item serialPage(SettingsFields& fields)
{
    // clang-format off
    return Card(Form{
        fields.count(pos::serialCompareLength).note("(從左邊開始算)"), br,
        fields.options(pos::warrantyReportAtLogin)});
    // clang-format on
}

} // namespace kevra
