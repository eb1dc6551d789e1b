#include "platform/staged_files.h"
#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "scratch_test.h"
#include "store/database.h"
#include "support/small_disk.h"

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

TEST_F(WholeFile, AReplacedFileKeepsItsMode)
{
    const QString file = write("shared", "old");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    writeWholeFile(file, "new");
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    writeWholeFile(file, "secret", FileAccess::OwnerOnly);
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList("shared"))
        << "no draft is left behind";
}

TEST_F(WholeFile, ALinkPlantedAtTheFileOrItsDraftIsReplacedAndNeverWrittenThrough)
{
    QDir().mkpath(path("elsewhere"));
    const QString target = write("elsewhere/target", "theirs");
    for (const FileAccess access : {FileAccess::AsCreated, FileAccess::OwnerOnly}) {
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
            EXPECT_THAT(error.message().toStdString(),
                        AllOf(HasSubstr(path("full/sysinit.ovl").toStdString() + " 未寫入"), Not(HasSubstr(".part"))));
        }
    }
    EXPECT_EQ(QDir(path("full")).entryList(QDir::Files), QStringList("filler"));
}

} // namespace kevra
