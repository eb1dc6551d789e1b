/*
 * Describes the export buttons and runs the dialog that asks for the pages and the file name of
 * one export. exportKinds() supplies format, captions and hints, and frmoptions() opens the dialog
 * for one of these kinds. The dialog does no export: it answers with the path as the key and the
 * page range in the row, and frmoptions() repacks both as ExportOptions.
 */
#include "framework/printing/export_options.h"

#include "framework/controls/editors.h"
#include "framework/controls/input.h"
#include "framework/forms/dialog_keys.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Starts at 1 because the option buttons store their position counted from 1.
enum Scope { AllPages = 1, SomePages };
constexpr auto Format = textField("cTarget");
constexpr auto ChosenScope = intField("scope");
constexpr auto TypedRange = textField("cPagescope", 7);
constexpr auto FileName = textField("cOutputFile");

constexpr auto PortableName = "Kevra";

// For the formats that share one warning about inexact results. The name opens the hint as written
// and appears in capitals in the tip, so "Excel" gives "轉EXCEL".
ExportKind reflowed(ExportFormat format, const QString& caption, const QString& icon, const QString& name)
{
    return {
        format,
        caption,
        icon,
        "轉" + name.toUpper(),
        name
            + "轉檔會因資料或系統電腦環境不同如記憶體大小或報表排版方式,產生一些不正確性,可以減少頁數或資料量減少發生,或以資料匯出方式進行",
        name
            + " Conversion information or system computer environment, such as the size of the memory or statements typesetting, some inaccuracies, you can reduce the number of pages or the amount of data to reduce the occurrence or export data"};
}

/// The least width up to `most` at which the text takes no more lines than at `most`: its lines come out evenly
/// full, and the last one never holds a lone character.
int evenWidth(const QFontMetrics& metrics, const QString& text, int most)
{
    // Height stands in for the number of lines: text in one font gets taller only when it wraps
    // into more lines.
    const auto height = [&](int width) {
        return metrics.boundingRect(0, 0, width, QWIDGETSIZE_MAX, Qt::TextWordWrap, text).height();
    };
    const int lines = height(most);
    int least = 1;
    // A binary search, which works because a narrower text is never less tall. `most` always holds
    // a width that fits, and widths below `least` are known to be too narrow. From 1 and 460 the
    // first try is 230: if it fits, `most` becomes 230, otherwise `least` becomes 231. The two
    // meet at the answer.
    while (least < most) {
        const int middle = (least + most) / 2;
        if (height(middle) <= lines)
            most = middle;
        else
            least = middle + 1;
    }
    return most;
}

// The format is fixed by the button that opened the dialog, so its box only shows the caption and
// is disabled. What the user can change is the scope, the range and the file name, all kept in the
// record until generate() reads them.
class OptionsDialog : public Screen {
public:
    OptionsDialog(const Opening& opening, const ExportKind& kind) : Screen(opening)
    {
        const QStringList formats{"Excel", "HTML", "PDF", "Word", PortableName, "XML File", "TXT", "TIF", "JPG"};
        QLabel* hint = noteLabel(localized(kind.hint, kind.englishHint));
        hint->setWordWrap(true);
        // Fixing the width makes the hint wrap at the measured place; 460 is the widest it may
        // get.
        hint->setFixedWidth(evenWidth(hint->fontMetrics(), hint->text(), 460));
        skipOpeningSteps();
        setTitle(localized("轉檔處理視窗", "File conversion window"));
        // clang-format off
        setBody(Stack{
            Card(Form{
                combo(localized("檔案格式:", "Format:"), Format, formats).initially(kind.caption).readOnly(), br,
                getkey(localized("檔案名稱:", "File Name:"), FileName).width(42)
                    .initially("output." + fileExtension(kind.format))
                    .button("...", "選擇存檔位置", [this] { browse(); }), br,
                Strip{opkey({}, ChosenScope, {"全部", "頁次:"}).initially(int(AllPages)),
                      getkey({}, TypedRange).width(9).enabledWhen([this] { return wantsRange(); })}, br,
                note("請輸入頁次範圍,且以一分開(如 5-9)")}),
            hint,
            Strip{stretch,
                  scmdbtn("產生檔案", [this] { generate(); }).key('G').icon("dialog-ok-apply").english("Generated file")
                      .named("ok"),
                  scmdbtn("取   消", [this] { dismiss(); }).key('C').icon("dialog-cancel").english("Canceled")
                      .named("cancel")}});
        // clang-format on
        input(Format).editor()->setEnabled(false);
        // The editors come from the body, so they can be reached only after setBody(). The mask is
        // seven characters long, as is the field: two numbers of up to three digits around a dash.
        qobject_cast<QLineEdit*>(input(TypedRange).editor())->setInputMask("000-000");
        // The two names must match those given to the buttons in the body.
        bindDialogKeys(*this, "ok", "cancel");
    }

private:
    bool wantsRange() const { return record()[ChosenScope] == SomePages; }
    // browse() and generate() both use this path, so a bare name means the same file in the save
    // window, in the question about replacing it and in the answer.
    QString path() const { return context().home.path(record()[FileName].trimmed()); }

    void browse()
    {
        // The file window does not ask about overwriting, because generate() does so for typed
        // names as well; otherwise the user would be asked twice. A cancelled window gives an
        // empty string, and the name in the box stays.
        const QString chosen =
            QFileDialog::getSaveFileName(this, {}, path(), {}, nullptr, QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            record().set(FileName, chosen);
    }

    void generate()
    {
        // An empty file name closes the dialog like a cancel.
        if (record()[FileName].isEmpty())
            return dismiss();
        const QString question = localized("檔案已存在,是否覆蓋?", "The file exists. Replace it?");
        // Only an existing file raises the question, not a folder of that name. Any reply but yes
        // returns to the open dialog, so another name can be typed.
        if (QFileInfo(path()).isFile() && msgbox(MessageKind::YesNo, question, path()) != Answer::Yes)
            return;
        // A range typed before the user went back to all pages is dropped here, since the box
        // keeps its text when it is disabled.
        answer({path(), {{TypedRange, wantsRange() ? record()[TypedRange] : QString()}}});
    }

    // Left empty on purpose of control flow: a request to close neither answers nor dismisses the
    // dialog.
    void closeRequested() override {}
};

} // namespace

// Each caption must also stand in the dialog's list of formats, which is set to it when the dialog
// opens.
std::vector<ExportKind> exportKinds()
{
    return {
        reflowed(ExportFormat::Workbook, "Excel", "x-office-spreadsheet", "Excel"),
        reflowed(ExportFormat::WordProcessor, "Word", "x-office-document", "WORD"),
        {ExportFormat::Pdf, "PDF", "application-pdf", "轉英文PDF",
         "本功能為簡易版,PDF僅支援英文字及英文版文件,可選購KevraPDF轉檔套件",
         "This function is a simplified version of PDF supports only English words and English versions of files, optional  PDF file conversion kit"},
        reflowed(ExportFormat::Html, "HTML", "text-html", "HTML"),
        {ExportFormat::Jpeg, "JPG", "image-jpeg", "轉JPG",
         "本功能為簡易版,JPG轉檔因電腦環境有雜訊干擾或記憶體不足,會造成轉檔雜訊,可利用小畫家等圖形編輯軟體去除,或選購Kevra圖檔轉檔套件",
         "This function is a simple version, JPG file conversion computer environment noise interference or lack of memory, will cause the transcoding noise, can be used to the Paint graphics editing software to remove, or buy drawing file conversion kit"},
        {ExportFormat::Text, "TXT", "text-plain", "轉文字檔TXT",
         "轉文字檔之表頭為欄位排列順序說明,與內容資料非對位,資料內容為對齊",
         "Turn text file header description field order, and content information of non-aligned bit, data content"},
        {ExportFormat::Portable, PortableName, "package-x-generic", "轉可攜式報表檔",
         "可攜式報表檔須以 Kevra 報表預覽器開啟或列印,便於攜帶,內容也不易被他人窺看",
         "A mobile report file is opened or printed with the Kevra report previewer, which keeps it portable and confidential"}};
}

std::optional<ExportOptions> frmoptions(Screen& screen, const ExportKind& kind)
{
    // The row carries the range under the same field that generate() filled, and a dismissed
    // dialog gives no choice at all.
    const auto choice = OptionsDialog(screen.satellite("frmoptions"), kind).run();
    return choice ? std::optional(ExportOptions{choice->row[TypedRange], choice->key}) : std::nullopt;
}

} // namespace kevra
