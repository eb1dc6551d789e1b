/*
 * Checks that a file is replaced whole or not at all, and that failures name the file the user
 * asked for. New content goes to a draft that takes the file's place only when it is complete, so
 * most tests end by listing the folder to see that no draft remains. Links, a full disk and a
 * faulty sync are set up to disturb that path at different points. StagedFiles needs commit() to
 * put its files in place; without it, the drafts go when the object does.
 */
#include "platform/staged_files.h"
#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "scratch_test.h"
#include "store/database.h"
#include "support/small_disk.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kevra {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using WholeFile = ScratchTest;

TEST_F(WholeFile, AFailureNamesTheFileInOurWordsAndLeavesTheSystemsForTheLog)
{
    write("file", "x");
    // In the fourth case "file" is an ordinary file, so the folder that "file/new" needs cannot
    // exist.
    const struct {
        std::function<void()> attempt;
        QString file;
        QString problem;
    } cases[] = {
        {[&] { readWholeFile(path("missing")); }, path("missing"), "檔案不存在"},
        {[&] { readWholeFile(path(".")); }, path("."), "這是資料夾,不是檔案"},
        {[&] { writeWholeFile(path("none/new"), "x"); }, path("none/new"), "資料夾 " + path("none") + " 不存在"},
        {[&] { writeWholeFile(path("file/new"), "x"); }, path("file/new"), "不存在"},
        {[&] { WorkbookRows(path("missing.xlsx")); }, path("missing.xlsx"), "檔案不存在"},
    };
    for (const auto& [attempt, file, problem] : cases) {
        try {
            attempt();
            ADD_FAILURE() << file.toStdString() << " did not fail";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(),
                        AllOf(HasSubstr(file.toStdString()), HasSubstr(problem.toStdString()),
                              Not(HasSubstr("No such file")), Not(HasSubstr("directory"))));
            // The system's own text is kept apart in reason(), so the log has the cause although
            // the message leaves it out.
            EXPECT_FALSE(error.reason().isEmpty()) << file.toStdString();
        }
    }
}

TEST_F(WholeFile, AReplacedFileKeepsItsMode)
{
    const QString file = write("shared", "old");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    writeWholeFile(file, "new");
    EXPECT_EQ(readWholeFile(file), "new");
    // Qt also reports what the current user may do, which repeats the owner's bits when the owner
    // runs the test. Those bits are masked out before comparing.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The file was readable by its group until now; OwnerOnly has to take that away and not carry
    // the old mode over.
    writeWholeFile(file, "secret", FileAccess::OwnerOnly);
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    // Hidden and system entries are listed too, so a draft under a dotted name or a dangling link
    // would show.
    EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList("shared"))
        << "no draft is left behind";
}

TEST_F(WholeFile, ALinkPlantedAtTheFileOrItsDraftIsReplacedAndNeverWrittenThrough)
{
    // The target sits in a folder of its own, so the listing at the end of each round holds just
    // the files written there.
    QDir().mkpath(path("elsewhere"));
    const QString target = write("elsewhere/target", "theirs");
    for (const FileAccess access : {FileAccess::AsCreated, FileAccess::OwnerOnly}) {
        // The link is planted either at the file itself or at the ".part" name that StagedFiles
        // gives its draft. The order matters: the last case copies "file", which holds "ours"
        // because the first case wrote it.
        const struct {
            QString planted, file;
            std::function<void()> writes;
        } cases[] = {
            {"file", "file", [&] { writeWholeFile(path("file"), "ours", access); }},
            {"staged.part", "staged",
             [&] {
                 StagedFiles staged(access);
                 staged.write(path("staged"), "ours");
                 staged.commit();
             }},
            {"copied.part", "copied",
             [&] {
                 StagedFiles staged(access);
                 staged.copy(path("file"), path("copied"));
                 staged.commit();
             }},
        };
        for (const auto& [planted, file, writes] : cases) {
            SCOPED_TRACE(planted.toStdString());
            // A link cannot be made over an existing name, and in the second round "file" is still
            // there from the first.
            QFile::remove(path(planted));
            ASSERT_TRUE(QFile::link(target, path(planted)));
            writes();
            EXPECT_EQ(readWholeFile(target), "theirs");
            EXPECT_FALSE(QFileInfo(path(file)).isSymLink());
            EXPECT_EQ(readWholeFile(path(file)), "ours");
        }
        EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({"copied", "file", "staged"}));
    }
}

TEST_F(WholeFile, AFileStagedOnAFullDiskIsNamedAndItsDraftIsNot)
{
    QDir().mkpath(path("full"));
    const SmallDisk disk(path("full"), 16);
    // Mounting takes rights that the account running the test may lack, so the test is skipped,
    // not failed.
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    disk.fill();
    for (const FileAccess access : {FileAccess::AsCreated, FileAccess::OwnerOnly}) {
        StagedFiles staged(access);
        try {
            staged.write(path("full/sysinit.ovl"), QByteArray(64'000, '{'));
            ADD_FAILURE() << "said it was written";
        } catch (const Error& error) {
            EXPECT_TRUE(isDiskFull(error));
            // The bytes were going to the draft when room ran out, but the message must give the
            // name the caller passed, without ".part".
            EXPECT_THAT(error.message().toStdString(),
                        AllOf(HasSubstr(path("full/sysinit.ovl").toStdString() + " 未寫入"), Not(HasSubstr(".part"))));
        }
    }
    // The staged files were never committed, so leaving the loop has to clear their drafts and
    // leave just the file that filled the disk.
    EXPECT_EQ(QDir(path("full")).entryList(QDir::Files), QStringList("filler"));
}

/// A disk that cannot be had at will, in place of the system's sync while it lives.
class DiskStandIn {
public:
    // The swap hands back the sync that was in use, which the destructor restores even when a test
    // leaves early.
    explicit DiskStandIn(DiskSync sync) : m_replaced(replaceDiskSync(sync)) {}
    ~DiskStandIn() { replaceDiskSync(m_replaced); }
    DiskStandIn(const DiskStandIn&) = delete;
    DiskStandIn& operator=(const DiskStandIn&) = delete;

private:
    DiskSync m_replaced;
};

TEST_F(WholeFile, ADiskThatFailsOrAltersTheBytesAtTheSyncLeavesTheOldFileWhole)
{
    // Takes what it is handed and finds only at the sync that it has no room, as a disk over the network may: bytes
    // still held in the program's own buffer get past it.
    const DiskSync fullAtTheSync = [](int handle) {
        // The size is asked of the open file itself, so it counts what has reached the system.
        // Were the bytes still in the program's buffer, the size would be 0, the sync would report
        // success, and the test would fail.
        struct stat handed {};
        return ::fstat(handle, &handed) == 0 && handed.st_size > 0 ? ENOSPC : 0;
    };
    // Keeps other bytes than it was given, and says nothing.
    const DiskSync altering = [](int handle) { return ::pwrite(handle, "?", 1, 0) == 1 ? 0 : errno; };
    const struct {
        DiskSync sync;
        bool isFull;
    } cases[] = {{fullAtTheSync, true}, {altering, false}};
    const QString file = write("file", "old");
    for (const auto& [sync, isFull] : cases) {
        const DiskStandIn disk(sync);
        try {
            writeWholeFile(file, "new bytes");
            ADD_FAILURE() << "the write said it was done";
        } catch (const Error& error) {
            // Altered bytes are an error of another kind and must not be reported as a full disk.
            EXPECT_EQ(isDiskFull(error), isFull) << error.message().toStdString();
        }
        EXPECT_EQ(QString(readWholeFile(file)), "old");
        EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList("file"));
    }
}

} // namespace kevra
