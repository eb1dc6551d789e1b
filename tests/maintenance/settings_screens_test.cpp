/*
 * Drives the system settings screen, the company title window, the service window kvtool and the
 * about window, and checks what reaches sysinit.ovl, the database and the running settings. In
 * SettingsScreens, save confirms the screen and dismisses the message, and stored reads the file
 * afresh, apart from the copy in memory. ServiceWindowOnAServer is for PostgreSQL alone and sets
 * up a role that must give a password, so that the sources of a wrong password can be told apart.
 * To do so it changes the access rules of the test server itself.
 */
#include "driver/layout_faults.h"
#include "driver/station.h"
#include "installation.h"
#include "maintenance/rules/accounts.h"
#include "maintenance/rules/rights_rows.h"
#include "shell/login.h"
#include "shell/numbering.h"
#include "shell/remote.h"
#include "support/small_disk.h"

#include "platform/whole_file.h"

#include <QTabWidget>

namespace kevra {

namespace {

/// A part of the test server's address, such as its "host".
QString testServer(const QString& part)
{
    // The variable holds pairs such as "host=db port=5432"; a part that is not there gives an
    // empty string.
    return QRegularExpression(part + R"(=(\S+))").match(qEnvironmentVariable("KEVRA_TEST_SERVER")).captured(1);
}

} // namespace

class SettingsScreens : public StationTest {
protected:
    Window open() { return station.open("系統維護", "系統參數設定"); }
    void save(Window& screen)
    {
        screen.press("確定");
        station.expectMessage("系統參數更新完成,請關閉本系統,重新進入").ok();
    }
    Settings stored() { return Settings(station.context().home.path("sysinit.ovl")); }

    Settings& settings = station.settings();
};
ON_BOTH_ENGINES(SettingsScreens);

TEST_P(SettingsScreens, AnUntouchedSaveChangesNothingAndKeepsLongPaths)
{
    settings.setValue(setting::tempFolder, "a folder whose name is much longer than thirty positions\\");
    settings.setValue(setting::backupFolder, "備份\\很長很長很長很長很長很長很長很長的目錄");
    settings.setmark('2', 299, 2, "留");
    const Settings before = settings;
    Window screen = open();
    for (const char* page : {"general", "numbering", "captions", "barcode"})
        screen.shot(QString("setmark_") + page).key(Qt::Key_PageDown, Qt::ControlModifier);
    save(screen);

    for (const QString& name : Settings::names()) {
        // Given -1, left returns the whole string, so only _xsysmark0 is compared in part, by its
        // first 400 positions.
        const int compared = name == "_xsysmark0" ? 400 : -1;
        EXPECT_EQ(stored().value(name).left(compared), before.value(name).left(compared)) << name.toStdString();
    }
}

/// In the program's window of the smallest display, and after it has grown back, every page is whole: the captions
/// that go on two lines there are as tall as their two lines.
TEST_P(SettingsScreens, EveryPageIsWholeInTheSmallestProgramsWindow)
{
    station.resizeProgram(1024, 740);
    Window screen = open();
    const auto* tabs = screen.screen().findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    // The width goes up and back down, so a layout that fails to shrink again is caught as well.
    for (const int width : {1024, 1366, 1024}) {
        station.resizeProgram(width, 740);
        for (int page = 0; page < tabs->count(); ++page) {
            EXPECT_EQ(layoutFaults(screen.screen()).join(u'\n'), "")
                << width << " " << tabs->tabText(tabs->currentIndex()).toStdString();
            screen.key(Qt::Key_PageDown, Qt::ControlModifier);
        }
    }
    screen.press("取消");
}

TEST_P(SettingsScreens, EachKindOfControlReachesItsPosition)
{
    Window screen = open();
    screen.choose("[01]日期型態", "日月年")
        .type("[06]總價小數", "2")
        .type("[03]暫存目錄", " work ")
        .type("台幣別", "NTDX");
    screen.type("mark3_130", "XL").choose("mark1_309", "年月").type("mark1_310", "Z");
    // The limit of eight positions applies to the text as typed: the leading blank and three
    // characters make 7, and a fourth would need 9. The blank is then trimmed, and 出廠年 with its 6
    // positions is padded to 8.
    screen.type("自訂欄位10", " 出廠年份月").tick("mark2_345").type("mark2_354", "戊").choose({}, "Brother QL500");
    save(screen);

    const Settings saved = stored();
    // In turn "3", "2", "NTD" and "3Z": the X of NTDX falls outside the three positions.
    EXPECT_EQ(saved.get(pos::dateForm) + saved.get(pos::amountDecimals) + saved.get(pos::localCurrency)
                  + saved.getmark(309, 2),
              "32NTD3Z");
    EXPECT_EQ(saved.getnmark('3', 130, 4) + saved.getnmark('3', 28), "XL 07");
    EXPECT_EQ(saved.get2mark(246, 8) + saved.get2mark(345) + saved.get2mark(354, 3), "出廠年  1戊0");
    EXPECT_EQ(saved.value(setting::tempFolder), "work\\");
    EXPECT_EQ(settings.decimals().amount, 2);
}

TEST_P(SettingsScreens, TheLinesLeftAfterABatchAreAWholeNumberOrRefused)
{
    Window screen = open();
    screen.type("[13]貨品整批代入預留筆數", "1,5");
    station.expectMessage("「1,5」不是數字,此欄只能輸入數字").ok();
    screen.fill("[13]貨品整批代入預留筆數", "5");
    save(screen);
    EXPECT_EQ(stored().get(pos::purchaseBlankLines), "5 ");
}

TEST_P(SettingsScreens, ACounterIsWrittenOnLeavingButOnlyWhenChanged)
{
    Window screen = open();
    const Numbering customers = customerNumbering(settings);
    // Taking a number moves the counter on behind the open screen. Passing through ctmseqno
    // without a change must not write the older value back, or C00001 would be given out twice.
    EXPECT_EQ(customers.take(station.context()), "C00001");
    screen.click("ctmseqno").key(Qt::Key_Tab).choose("mark1_299", "自定").fill("rentseqno", "A00100").press("取消");

    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(customerNumbering(settings).peek(station.context()), "C00002");
    // The counter was stored although the screen was cancelled, so 101 follows the 100 typed. The
    // choice in mark1_299 was dropped with the cancel, and the number still begins with R, not A.
    EXPECT_EQ(contractNumbering(settings).peek(station.context()), "R00101");
}

TEST_P(SettingsScreens, NobodyCanBeLockedOut)
{
    Window screen = open();
    screen.choose({}, "啟動密碼").press("確定");
    station.expectMessage("至少要有一位可登入的使用者").ok();
    // The screen stays open through both refusals. Once a user can log in the first one no longer
    // comes, but "0" as the single account is still turned down.
    saveUser(station.context(), Row(usermark::table, {{usermark::logno, "A"}, {usermark::logid, "x"}}), menuitem(),
             false);
    screen.type("mark2_346", "0").press("確定");
    station.expectMessage("單一帳號").ok();
    EXPECT_FALSE(settings.loginOn() || stored().loginOn());

    save(screen.type("mark2_346", "甲"));
    EXPECT_TRUE(stored().loginOn());
}

TEST_P(SettingsScreens, TheCompanyTitleIsKeptOnlyOnConfirm)
{
    station.open("系統維護", "公司抬頭設定").type("公司名稱", "不要").press("放棄");
    EXPECT_EQ(settings.company().title, "Kevra");
    station.open("系統維護", "公司抬頭設定")
        .type("公司名稱", "大安設備租賃")
        .type("傳真", "02-2700")
        .shot("settitle")
        .press("確定");
    station.expectMessage("更新完成").ok();
    EXPECT_EQ(stored().company().title + stored().company().fax, "大安設備租賃02-2700");
}

TEST_P(SettingsScreens, ACompanyTitleSavedOnAFullDiskKeepsTheOldFileAndSaysTheDiskIsFull)
{
    const QString folder = station.context().home.path("full");
    QDir().mkpath(folder);
    const SmallDisk disk(folder, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    const QString file = folder + "/sysinit.ovl";
    // The station's settings now live on the small disk. Their file has to be there before fill
    // takes the remaining space.
    settings = Settings(file);
    disk.fill();
    const QByteArray before = readWholeFile(file);

    station.open("系統維護", "公司抬頭設定").type("公司名稱", "大安設備租賃").press("確定");
    EXPECT_THAT(station.expectMessage("磁碟空間不足").text().toStdString(), testing::HasSubstr("sysinit.ovl"));
    station.expectMessage("磁碟空間不足").ok();
    station.window("公司抬頭設定").press("放棄");
    EXPECT_EQ(readWholeFile(file), before);
    // Besides the filler only the settings file may remain, so a half-written file left beside it
    // would fail here.
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), testing::ElementsAre("filler", "sysinit.ovl"));
    // The title in memory must not keep the typed name either, or the program would show one that
    // the file does not have.
    EXPECT_EQ(Settings(file).company().title, settings.company().title);
}

TEST_P(SettingsScreens, TheServiceWindowEditsPositionsAndVariables)
{
    settings.save();
    Window service = station.ask("kvtool");
    const auto answer = [&](const QString& text) {
        station.window("kvtoolask").key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys(text + "\n");
    };
    const auto setVariable = [&](const QString& name, const QString& value, const QString& message) {
        service.keys("B\n");
        answer(name);
        // An empty value goes with a name that is refused, in which case the window does not ask
        // for a value.
        if (!value.isEmpty())
            answer(value);
        station.expectMessage(message).ok();
    };
    // The x is no choice and the window simply waits for the next one; a asks for a position and
    // then for its character. Small letters work like capitals.
    service.shot("kvtool").keys("x\na\n");
    station.window("kvtoolask").keys("400\n");
    station.window("kvtoolask").keys("!\n");
    station.expectMessage("參數設定完成").ok();
    service.keys("k\n");
    station.expectMessage("頁數選擇設定完成").ok();
    EXPECT_EQ(service.text("choice"), "K");
    // Position 399 is still "0" and 400 holds the new mark; the closing "1" is the page choice set
    // by K.
    EXPECT_EQ(stored().getnmark('0', 399, 2) + stored().get(pos::asksPageRange), "0!1");

    service.keys("C\n");
    answer("INSERT INTO gunit DEFAULT VALUES");
    // The window goes on asking for statements after a success and after an error, until it gets
    // an empty answer.
    answer("nonsense");
    station.expectMessage("nonsense").ok();
    answer("");
    EXPECT_EQ(db.count(from(gunit::table)), 1);

    setVariable("_xsysmark2", {}, "逐位設定");
    setVariable("_xnothing", {}, "沒有這個參數名稱");
    // An address with a password in it is refused with a message about the password file. Without
    // one it is stored, and the variable's name may be written in capitals.
    setVariable("_xserver", "host=db password=secret", "密碼檔");
    const QString server = "host=a.rather.long.name.example dbname=kevra user=kevra";
    setVariable("_XSERVER", server, "變數設定完成");
    EXPECT_EQ(stored().value(setting::server), server);
    // The value is not stored as typed, yet checkLogin accepts it as the password.
    setVariable("_xpasshash", "secret", "變數設定完成");
    EXPECT_FALSE(readFile(station.context().home.path("sysinit.ovl")).contains("secret"));
    settings.set(pos::singleAccountSwitch, "0");
    EXPECT_NO_THROW(checkLogin(station.context(), "", "secret"));

    service.keys("B\n");
    answer("");
    EXPECT_FALSE(service.isOpen());
}

TEST_P(SettingsScreens, TheServiceWindowEndsOnZeroAndOneEnter)
{
    Window service = station.ask("kvtool");
    service.keys("\n");
    EXPECT_FALSE(service.isOpen());

    // After a choice that stays in the box, 0 typed over it ends the window just as well.
    service = station.ask("kvtool");
    service.keys("k\n");
    station.expectMessage("頁數選擇設定完成").ok();
    service.keys("0\n");
    EXPECT_FALSE(service.isOpen());
}

TEST_P(SettingsScreens, TheServiceWindowTestsAConnection)
{
    Window service = station.ask("kvtool");
    // The second name has quotes in it. Pasted in as it stands it would end the quoted value and
    // add dbname=postgres, and the connection would succeed; the failure shows that it is taken as
    // one name.
    for (const auto& [database, message] :
         {std::pair{"postgres", "通道測試成功"}, {"x' dbname='postgres", "測試失敗"}}) {
        service.keys("J\n");
        Window entries = station.window("kvtoolask");
        entries.type("Server:", testServer("host") + "," + testServer("port"))
            .type("Dbc:", database)
            .type("Uid:", testServer("user"));
        entries.keys("pw").shot("kvtool_connection").keys("\n");
        station.expectMessage(message).ok();
    }
    service.keys("\n");
    EXPECT_FALSE(service.isOpen());
}

/// The test server trusts whoever connects; a role of this test's own has to give its password, by a rule for it alone.
class ServiceWindowOnAServer : public testing::Test {
protected:
    static constexpr const char* Role = "kevra_sealed";

    // The constructor returns once a wrong password is refused, because until then the old rules
    // still let the role in and a test of a wrong password would fail. After 30 seconds it stops
    // waiting.
    ServiceWindowOnAServer()
    {
        Database server(scratch.location());
        // The tests of this fixture run side by side, and the first of them to come makes the role.
        server.execute(QString("DO $$ BEGIN CREATE ROLE %1 LOGIN PASSWORD 'right'; "
                               "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
                           .arg(Role));
        const QString rules = server.execute("SELECT pg_read_file(current_setting('hba_file'))").front().at(0).text();
        const QString own = QString("local all %1 scram-sha-256\n").arg(Role);
        // PostgreSQL goes by the first line that matches, so the rule has to stand at the top;
        // finding it there means that it was added before. A local line covers only connections
        // through a Unix socket.
        if (!rules.startsWith(own)) {
            // As bytes, through a large object; each step in a statement of its own, or the export misses it.
            const Value written =
                server.execute("SELECT lo_from_bytea(0, convert_to(?, 'UTF8'))", {own + rules}).front().at(0);
            server.execute("SELECT lo_export(?, current_setting('hba_file'))", {written});
            server.execute("SELECT lo_unlink(?)", {written});
            server.execute("SELECT pg_reload_conf()");
        }
        // The server takes the rules up in its own time.
        for (const QDeadlineTimer patience(30'000);
             getcnt(place(), "postgres", Role, "wrong") && !patience.hasExpired();)
            QThread::msleep(50);
    }

    static QString place() { return testServer("host") + "," + testServer("port"); }

    std::string testConnection(const QString& password)
    {
        Window service = station.ask("kvtool");
        service.keys("J\n");
        station.window("kvtoolask")
            .type("Server:", place())
            .type("Dbc:", "postgres")
            .type("Uid:", Role)
            .type("Pwd:", password)
            .keys("\n");
        const QString told = station.message();
        station.expectMessage("").ok();
        service.keys("\n");
        return told.toStdString();
    }

    ScratchDatabase scratch{Engine::Postgres};
    Station station{scratch};
    QTemporaryDir folder;
};

TEST_F(ServiceWindowOnAServer, AWrongPasswordIsBlamedOnWhereItCameFrom)
{
    const QString passwords = folder.filePath("pgpass");
    // A null array means that the variable was not set at all, so it is unset again afterwards
    // instead of being left empty.
    const QByteArray previous = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", passwords.toLocal8Bit());
    const auto restore =
        qScopeGuard([&] { previous.isNull() ? qunsetenv("PGPASSFILE") : qputenv("PGPASSFILE", previous); });
    const auto keep = [&](const QString& password) {
        writeWholeFile(passwords, QString("*:*:*:%1:%2\n").arg(Role, password).toUtf8());
        // On Unix, libpq ignores a password file that the group or others may read.
        QFile::setPermissions(passwords, QFile::ReadOwner | QFile::WriteOwner);
    };

    using testing::HasSubstr;
    // A typed password wins over the file, and an empty one falls back on it. The message
    // therefore has to name the typed password in the first case, and .pgpass once the file holds
    // a stale one or is gone.
    keep("right");
    EXPECT_THAT(testConnection("wrong"),
                testing::AllOf(HasSubstr("密碼不符,請檢查輸入的密碼"), testing::Not(HasSubstr("pgpass"))));
    EXPECT_THAT(testConnection("right"), HasSubstr("通道測試成功"));
    EXPECT_THAT(testConnection(""), HasSubstr("通道測試成功"));
    keep("stale");
    EXPECT_THAT(testConnection(""), HasSubstr("密碼不符,請檢查 .pgpass"));
    QFile::remove(passwords);
    EXPECT_THAT(testConnection(""), HasSubstr("沒有密碼,請檢查 .pgpass"));
}

TEST_F(ServiceWindowOnAServer, ARefusedPasswordInAnAddressWrittenWithSemicolonsIsBlamedOnThatPassword)
{
    QStringList address{"host=" + testServer("host"), "dbname=postgres", QString("user=") + Role, "password=wrong"};
    if (const QString port = testServer("port"); !port.isEmpty())
        address << "port=" + port;
    try {
        // The refusal counts whether it comes from the constructor or from the first statement.
        Database(Location{Engine::Postgres, address.join(u';')}).execute("SELECT 1");
        ADD_FAILURE() << "connected";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("密碼不符,請檢查輸入的密碼"));
    }
}

TEST_P(SettingsScreens, TheAboutWindowShowsOnlyTheLinksThatAreSet)
{
    settings.setValue(setting::makerWeb, "file:///etc/passwd");
    Window about = station.open("系統維護", "軟體版本說明");
    about.shot("versview");
    EXPECT_FALSE(about.offers("調整"));
    QList<QLabel*> links = about.screen().findChildren<QLabel*>();
    links.removeIf([](const QLabel* label) { return label->toolTip().isEmpty(); });
    ASSERT_EQ(links.size(), 1);
    // The signal is sent directly, without a click on the text. The address set above names a
    // local file, and the window answers with a message.
    act([&] { Q_EMIT links[0]->linkActivated({}); });
    station.expectMessage("網路無法連接").ok();
}

} // namespace kevra
