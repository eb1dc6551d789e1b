/*
 * Runs one action on one `.dbf` file, with the same window serving two jobs that differ in their
 * texts, preset file and function. The conversion turns a postal list into the import file in the
 * program's home, and the import window offers that very file as its preset, so the two are meant
 * to run in that order. Each window reads its path from the record when started, runs the job,
 * reports success and then answers its caller.
 */
#include "framework/dialogs/file_dialog.h"
#include "framework/screens.h"
#include "maintenance/rules/address_book.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

constexpr auto Path = textField("path");
// Shared by both jobs: convertList() writes this name and the import window presets it, so the
// output of one is found by the other.
constexpr char ImportFile[] = "oaddr.dbf";

/// A window that does one thing with one `.dbf` file, and answers when it has.
struct FileJob {
    using Window = class FileJobWindow;

    QString title;
    QString presetFile;
    Item hint;
    QString button;
    // Gets the window, for its status line, database and context, and the path as resolved against
    // the home folder. It reports failure by throwing, as there is no result to return.
    std::function<void(Screen&, const QString&)> run;
    QString doneMessage;
};

class FileJobWindow : public Screen {
public:
    // The job has been moved into the member by the time the body runs, so everything below reads
    // `m_job` and not the parameter.
    FileJobWindow(const Opening& opening, FileJob job) : Screen(opening), m_job(std::move(job))
    {
        const Entry path = getkey("全省地址資料檔", Path)
                               .width(50)
                               .initially(QDir::toNativeSeparators(context().home.path(m_job.presetFile)))
                               .button("瀏覽", ChooseFileToImport, [this] { browse(); });
        setTitle(m_job.title);
        setBody(Stack{Card(Stack{path, m_job.hint}),
                      Strip{stretch, scmdbtn(m_job.button, [this] { start(); }).icon("dialog-ok-apply"),
                            cancelButton().icon("application-exit").tip("離開")}});
    }

private:
    void browse()
    {
        record().set(Path, askForFile(this, {ChooseFileToImport, context().home.root(), "DBF (*.dbf *.DBF)"}));
    }

    // A blank path does nothing and leaves the window open. If the job throws, neither the success
    // message nor the answer is reached, so a caller waiting on the answer does not take the work
    // as done.
    void start()
    {
        if (isBlank(record()[Path]))
            return;
        m_job.run(*this, context().home.path(record()[Path]));
        inform(m_job.doneMessage);
        answer();
    }

    FileJob m_job;
};

void importBook(Screen& screen, const QString& file)
{
    screen.status("匯入資料中");
    importAddresses(screen.db(), file);
}

void convertList(Screen& screen, const QString& list)
{
    screen.status("地址轉檔中");
    convertPostalList(list, screen.context().home.path(ImportFile));
}

} // namespace

void registerAddressFiles(Registry& registry)
{
    registry.add("addrtran", FileJob{"全省地址匯入系統", ImportFile, {}, "匯入資料", importBook, "匯入資料成功。"});
    registry.add("addrtran2", FileJob{"全省地址轉檔處理", "rall1.dbf", note("*此處理可產生全省地址匯入所需的檔案"),
                                      "地址轉檔", convertList, "地址轉檔處理完成。"});
}

} // namespace kevra
