#include "framework/dialogs/file_dialog.h"
#include "framework/forms/progress_window.h"
#include "framework/screens.h"
#include "platform/whole_file.h"
#include "stock/rules/count_file.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stock_settings.h"
#include "stock/screens/screens.h"

#include <QFile>

namespace kevra {

namespace {

// Shown 50 wide, but a chosen path is taken whole.
constexpr auto Path = textField("path", 254);

/// Blank when the user thinks better of it.
void choose(Screen& screen, Row& row)
{
    row.set(Path, askForFile(&screen, {.title = "請選擇欲匯入之資料檔", .filter = "所有檔案 (*)"}));
}

/// Reads a count terminal's file into the lines of the sheet that opened it; nothing is stored before its save.
class CountImportWindow : public Screen {
public:
    explicit CountImportWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("盤點資料匯入");
        // clang-format off
        setBody(Stack{
            Card(Form{getkey("匯入檔案名稱", Path).width(50).initially(QString("C:\\TEMP\\"))
                          .button("瀏覽", "請選擇欲匯入之資料檔", choose)}),
            Strip{stretch,
                  scmdbtn("匯入", [this] { import(); }).key('I').icon("document-import"),
                  scmdbtn("離開", [this] { dismiss(); }).key('C').icon("window-close")}});
        // clang-format on
    }

private:
    void import()
    {
        Lines& lines = opener().lines(sgitem::table);
        CountImport import{.matchesBarcodes = countFilesCarryBarcodes(settings()),
                           .priceDecimals = settings().decimals().price};
        if (!lines.empty() && !lines.rows.front()[sgitem::goodno].isEmpty()) {
            const Answer answer = msgbox(MessageKind::YesNoCancel, "此盤點單已有資料,是否刪除重新抓入");
            if (answer == Answer::Cancel)
                return dismiss();
            import.mode = answer == Answer::Yes ? CountImport::Mode::Replace : CountImport::Mode::Merge;
        }
        const QString path = record()[Path];
        if (!path.toUpper().contains(".TXT"))
            throw Refusal("所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入");
        const CountFileLayout layout = countFileLayout(settings());
        if (!layout.readsAnything())
            throw Refusal("參數匯入檔案格式至少要選擇一個");
        QFile file(context().home.path(path));
        if (!file.open(QIODevice::ReadOnly))
            throw Refusal("無法讀取匯入檔案:" + path + "\n" + fileProblem(file, FileUse::Read));
        file.close();
        {
            // The file is walked under the window, which answers from its first line on.
            ProgressWindow progress(*this, "已停止匯入,盤點單未變更");
            importCounts(db(), opener().record(), lines, countFileRecords(file.fileName(), layout), import,
                         progress.progress());
        }
        dismiss();
    }
};

} // namespace

void registerCountImport(Registry& registry)
{
    registry.add<CountImportWindow>("chkstockin").childOf("chkstock");
}

} // namespace kevra
