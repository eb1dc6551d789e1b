/*
 * Covers the settings file, from single positions in its strings up to the checks made when the
 * program starts, together with the trace log and the names in the program folder. Settings tests
 * write a file or fill a Settings object, save it and read it back through a new object. The tests
 * at the end open real data on each engine and check when it is created, refused or left alone.
 */
#include "base/text.h"
#include "office.h"
#include "schema/tables.h"
#include "shell/mail_account.h"
#include "shell/start_checks.h"

namespace kevra {
namespace {

class SettingsFile : public testing::Test {
protected:
    // Must stay above file, whose initial value is taken from it.
    QTemporaryDir folder;
    QString file = folder.filePath("sysinit.ovl");
};

TEST(Settings, PositionsCountCodePageBytes)
{
    Settings settings;
    // A Chinese character takes two bytes, and so does the emoji, though the code page lacks it: 4
    // + 2 leaves two blanks of the 8. Of the four characters below, three fit into 7 bytes, and
    // the odd byte is filled with a blank.
    settings.setmark('2', 254, 8, "會員😀");
    settings.setmark('2', 262, 7, "一二三四");
    EXPECT_EQ(settings.get2mark(254, 16), "會員😀  一二三  ");
    // Position 255 is the second half of the first character and 258 the first half of the emoji.
    // Each half reads as a blank.
    EXPECT_EQ(settings.get2mark(255, 4), " 員 ");
    EXPECT_EQ(settings.get2mark(294), "0");

    // Overwrites the second half of one character and the first half of the next. What is left of
    // either turns blank, so later positions do not shift.
    settings.setmark('2', 255, 2, "ab");
    EXPECT_EQ(settings.get2mark(254, 8), " ab 😀  ");
    EXPECT_EQ(textWidth(settings.value("_xsysmark2")), 500);

    // The strings end at position 500: a read across the end returns what is there, and a write
    // across it throws.
    EXPECT_EQ(settings.getmark(499, 5), "00");
    EXPECT_EQ(settings.getmark(501), "");
    EXPECT_EQ(settings.getnmark('A', 7), "0");
    EXPECT_EQ(settings.getnmark('k', 7), "");
    EXPECT_THROW(settings.setmark('1', 500, 2, "xx"), Error);
}

TEST_F(SettingsFile, ARunTimeOverrideIsReadButNeverSaved)
{
    const Position& display = pos::customerDisplayOn;
    Settings settings(file);
    settings.set(display, "1");
    settings.save();
    // The override reaches is(), while getnmark and save still go by the stored value.
    settings.overrideForThisRun(display, "0");
    EXPECT_TRUE(settings.is(display, u"0"));
    EXPECT_EQ(settings.getnmark(display.set, display.at), "1");
    settings.save();
    EXPECT_TRUE(Settings(file).is(display, u"1"));
}

TEST(Trace, KeepsFaultsAndTrafficWithTheirTimeButNoSecret)
{
    QTemporaryDir folder;
    const Trace trace(folder.filePath("log"));
    // The line break in the message becomes a slash, which keeps one fault on one line of the log.
    trace.fault("收款沖帳", "savebtn", "無法寫入\n磁碟已滿");
    trace.sent("COM3", QByteArray("\x1b@12", 4));
    trace.note("SMS", "帳號 kevra 密碼 " + masked("open-sesame"));
    const std::string log = readFile(trace.file()).toStdString();
    EXPECT_THAT(log, testing::HasSubstr("收款沖帳 | savebtn | 無法寫入 / 磁碟已滿"));
    EXPECT_THAT(log, testing::HasSubstr("COM3 → <1b>@12"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("open-sesame")));
    // The second argument is how many last characters stay readable. Of 16 characters, 12 are
    // starred; a text shorter than that number stays as it is.
    EXPECT_EQ(masked("4311222233334444", 4), "************4444");
    EXPECT_EQ(masked("12", 4), "12");
    Trace().fault("x", "y", "z"); // no folder, no file, no complaint
}

TEST_F(SettingsFile, ComesBackAsSavedWithoutShowingItsSecrets)
{
    Settings settings(file);
    settings.setValue(setting::title, "大同 \"租賃\"  ");
    settings.set(pos::dateForm, "3");
    settings.setSecret(setting::smsPassword, "open-sesame");
    settings.setValue(setting::smtpServer, "mail.example ");
    settings.save();
    // Finding the title proves that the file holds plain text, so the search for the password
    // would find it too if it were written as typed.
    EXPECT_TRUE(readFile(file).contains("大同"));
    EXPECT_FALSE(readFile(file).contains("open-sesame"));

    const Settings again(file);
    EXPECT_EQ(again.company().title, "大同 \"租賃\"");
    EXPECT_EQ(again.dateFormat(), DateFormat::DayMonthYear);
    EXPECT_EQ(again.secret(setting::smsPassword), "open-sesame");
    EXPECT_EQ(defaultMailAccount(again).server, "mail.example");
    // No mail password was set, which gives an empty one and not an error.
    EXPECT_EQ(defaultMailAccount(again).password, "");
    // The window title drops the blanks inside the company title. The version is part of this
    // literal and has to change with the program's.
    EXPECT_EQ(mainWindowTitle(again), "Kevra設備租賃管理系統 公司名稱:大同\"租賃\"   軟體版本:V06.00.0054");
}

TEST_F(SettingsFile, MissingStringsGetTheirDefaults)
{
    // An empty string is treated like a missing one and gets its default, while a short one such
    // as "123" keeps what it has: nine characters from position 2 give "23". A name the program
    // does not know is not kept.
    writeFile(file, R"({"_xserver": "", "_xsysmarka": "123", "_xformrgb": "", "_xother": "x"})");
    const Settings settings(file);
    EXPECT_EQ(settings.getmark(1, 600), QString(500, u' '));
    EXPECT_EQ(settings.get2mark(400, 2), "0 ");
    EXPECT_EQ(settings.getnmark('a', 2, 9), "23");
    EXPECT_EQ(settings.getnmark('b', 500), "0");
    EXPECT_EQ(settings.formRgb(), 14215660u);
    EXPECT_EQ(settings.value("_xother"), "");
    EXPECT_FALSE(structureUpdateIsDue(settings));
}

TEST_F(SettingsFile, AnUnreadableOneIsNeverOverwritten)
{
    // An empty file, a list where an object belongs, and an entry cut off in the middle. Taking
    // one of them for a new installation would replace the user's settings with defaults.
    for (const QByteArray content : {"", "[]", R"({"_xtitle": "cut off)"}) {
        writeFile(file, content);
        EXPECT_THROW(Context{folder.path()}, Error);
        EXPECT_EQ(readFile(file), content);
    }
}

TEST_F(SettingsFile, AValueOfTheWrongKindIsRefusedByName)
{
    const QByteArray server = R"("_xserver": "host=db1 dbname=kevra")";
    const QByteArray string = R"("_xsysmark": "0000")";
    struct Case {
        QByteArray content;
        const char* named;
    };
    // Each error must name the entry at fault, so that it can be corrected by hand. The lone byte
    // b0 is not valid UTF-8, so there the file is named. That literal is split because the zeros
    // after b0 would otherwise be read as part of the escape.
    for (const auto& [content, named] :
         {Case{R"({"_xserver": ["host=db1"]})", "_xserver"}, Case{R"({"_xservdr": "host=db1"})", "_xserver"},
          Case{"{" + server + R"(, "_xformrgb": 14215660})", "_xformrgb"},
          Case{"{" + string + R"(, "_xsysmarkb": {"a": 1}})", "_xsysmarkb"}, Case{R"({"_xtitle": null})", "_xtitle"},
          Case{"{\"_xsysmark\": \"00\xb0"
               "00\"}",
               "sysinit.ovl"}}) {
        writeFile(file, content);
        try {
            Context{folder.path()};
            // Reached when no error was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << content.toStdString() << " was taken";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(named));
        }
        EXPECT_EQ(readFile(file), content);
    }
    // The same server entry alone is accepted, so the refusals above were due to what stood beside
    // it.
    writeFile(file, "{" + server + "}");
    EXPECT_EQ(Settings(file).value(setting::server), "host=db1 dbname=kevra");
}

TEST_F(SettingsFile, IsReadableByItsOwnerOnly)
{
    Settings settings(file);
    settings.setValue(setting::singleAccountHash, "$argon2id$v=19$m=65536,t=2,p=1$x");
    settings.save();
    // Qt reports the owner's rights and those of the current user separately, so both are taken
    // out before checking that nothing remains.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
}

TEST_F(SettingsFile, AStartMakesACopiedFileOwnerOnly)
{
    Settings(file).save();
    // Stands for a file copied in with wider rights, which opening it does not change; the call
    // below narrows them.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadGroup | QFile::ReadOther);
    Context context(folder.path());
    keepProgramFolderPrivate(context.home);
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SettingsFile, OnlyThisProgramsFileLetsItStart)
{
    const auto start = [&] {
        Context context(folder.path());
        return refusalOf([&] { checkInstallation(context); });
    };
    // With no file in the folder the start is that of a new installation and passes.
    EXPECT_EQ(start(), "");
    writeFile(file, R"({"_xprogram": "07KVERP_REV60 "})");
    // The first start rewrites the program name and asks to be started again; the second finds the
    // new name and passes. A file without the name is refused, unlike a missing one.
    EXPECT_EQ(start(), "版本調整完成,請重新進入");
    EXPECT_EQ(Settings(file).value(setting::program), "07KV_REV60");
    EXPECT_EQ(start(), "");
    writeFile(file, "{}");
    EXPECT_EQ(start(), "版本不符,無法使用");
}

TEST_F(SettingsFile, NamesInTheProgramFolderMatchWhateverTheirCase)
{
    QDir(folder.path()).mkdir("PRG");
    writeFile(folder.filePath("PRG/Ex_Rent.JS"), "");
    Context context(folder.path());
    const ProgramFolder& home = context.home;
    // An existing file is returned as it is spelled on disk. One that does not exist gets the
    // folder's real spelling and a lower-case name.
    EXPECT_EQ(home.program("EX_RENT"), folder.filePath("PRG/Ex_Rent.JS"));
    EXPECT_EQ(home.program("Other"), folder.filePath("PRG/other.js"));
    EXPECT_EQ(home.path("JPG\\Logo.png"), folder.filePath("jpg/Logo.png"));
    // Drive letters become folders below drives, and the backslash at the end is dropped.
    EXPECT_EQ(home.path("Z:\\Phone\\data\\"), folder.filePath("drives/z/Phone/data"));
    EXPECT_EQ(home.path("/usr/Share"), "/usr/Share");

    // None of these names may lead anywhere but to tmp, so that temporary files do not land in the
    // program folder itself.
    for (const char* named : {"tmp\\", "", "\\", "sysinit.ovl\\below"}) {
        context.settings.setValue(setting::tempFolder, named);
        EXPECT_THAT(context.tempPath("csv").toStdString(), testing::MatchesRegex(".*/tmp/_[0-9A-Z]{9}\\.csv"));
        EXPECT_EQ(context.tempFolder(), folder.filePath("tmp"));
    }
    EXPECT_NE(context.tempPath("csv"), context.tempPath("csv"));
}

using NewInstallation = OfficeTest;
ON_BOTH_ENGINES(NewInstallation);

TEST_P(NewInstallation, IsReadyForWork)
{
    EXPECT_EQ(db().engine(), GetParam());
    EXPECT_FALSE(settings.loginOn() || settings.changeLogOn() || settings.usesSingleAccount());
    EXPECT_FALSE(structureUpdateIsDue(settings));
    // The settings name two items by number at these positions, and both must exist from the
    // start. The field is ten wide, hence the trimming.
    for (const int position : {332, 343})
        EXPECT_TRUE(db().exists(costi::itemno, settings.getnmark('6', position, 10).trimmed()));

    // Starting rows belong to the creation of the data. If a later opening added them again,
    // records a user had deleted would come back.
    db().remove(costi::table, {});
    Context second(scratch.folder());
    second.openData();
    EXPECT_EQ(second.db().count(from(costi::table)), 0);
    EXPECT_NE(second.runId(), context.runId());
}

TEST_P(NewInstallation, RecordsAVersionOnlyOverACurrentStructure)
{
    // Reads the settings from disk through a new context, so it notices a version that was set but
    // not saved.
    const auto dueAtNextStart = [&] { return structureUpdateIsDue(Context(scratch.folder()).settings); };
    settings.setValue(setting::updatedVersion, "06.00.0001");
    settings.save();
    db().execute("ALTER TABLE costi DROP COLUMN bmark");
    // With a column missing, the version must not be recorded, or the next start would skip the
    // update that is still needed.
    EXPECT_FALSE(recordUpdatedVersion(context));
    EXPECT_TRUE(dueAtNextStart());

    db().execute("ALTER TABLE costi ADD COLUMN bmark INTEGER");
    EXPECT_TRUE(recordUpdatedVersion(context));
    EXPECT_FALSE(dueAtNextStart());
}

using DataAtStart = EngineTest;
ON_BOTH_ENGINES(DataAtStart);

TEST_P(DataAtStart, OnlyAMissingFileStartsANewCompany)
{
    const auto start = [&] {
        Context context(scratch.folder());
        scratch.configure(context.settings);
        return refusalOf([&] { context.openData(); });
    };
    // A database with tables of another kind must be refused, not filled with this program's
    // tables.
    Database(scratch.location()).execute("CREATE TABLE other (name TEXT)");
    EXPECT_THAT(start().toStdString(), testing::HasSubstr("不是本系統的資料"));
    if (GetParam() == Engine::Sqlite) {
        const QString file = scratch.location().address;
        // An empty SQLite file may be what is left of lost data, so it is refused by name and
        // stays at 0 bytes. Once it is removed, a new company is started.
        writeFile(file, "");
        EXPECT_THAT(start().toStdString(), testing::HasSubstr(QDir::toNativeSeparators(file).toStdString()));
        EXPECT_EQ(QFileInfo(file).size(), 0);
        QFile::remove(file);
    } else {
        // On the server there is no file to be missing; a database without tables counts as new.
        Database(scratch.location()).execute("DROP TABLE other");
    }
    EXPECT_EQ(start(), "");
    // The first start created the data and this one must accept it.
    EXPECT_EQ(start(), "");
}

} // namespace
} // namespace kevra
