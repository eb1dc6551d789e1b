#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "scratch_test.h"
#include "store/database.h"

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
    const struct {
        std::function<void()> attempt;
        QString file;
        QString problem;
    } cases[] = {
        {[&] { readWholeFile(path("missing")); }, path("missing"), "檔案不存在"},
        {[&] { readWholeFile(path(".")); }, path("."), "這是資料夾,不是檔案"},
        {[&] { writeWholeFile(path("none/new"), "x"); }, path("none/new"), "資料夾 " + path("none") + " 不存在"},
        {[&] { writeWholeFile(path("file/new"), "x"); }, path("file/new"), "不存在"},
        {[&] { readWorkbook(path("missing.xlsx")); }, path("missing.xlsx"), "檔案不存在"},
    };
    for (const auto& [attempt, file, problem] : cases) {
        try {
            attempt();
            ADD_FAILURE() << file.toStdString() << " did not fail";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(),
                        AllOf(HasSubstr(file.toStdString()), HasSubstr(problem.toStdString()),
                              Not(HasSubstr("No such file")), Not(HasSubstr("directory"))));
            EXPECT_FALSE(error.reason().isEmpty()) << file.toStdString();
        }
    }
}

TEST_F(WholeFile, AReplacedFileKeepsItsModeAndALinkStaysALink)
{
    const QString file = write("shared", "old");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(file, path("link")));
    writeWholeFile(path("link"), "new");
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    writeWholeFile(file, "secret", FileAccess::OwnerOnly);
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"link", "shared"}))
        << "no draft is left behind";
}

/// A disk that cannot be had at will, in place of the system's sync while it lives.
class DiskStandIn {
public:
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
            EXPECT_EQ(isDiskFull(error), isFull) << error.message().toStdString();
        }
        EXPECT_EQ(QString(readWholeFile(file)), "old");
        EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList("file"));
    }
}

} // namespace kevra
