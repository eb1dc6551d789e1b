#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "scratch_test.h"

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

} // namespace kevra
