/*
 * Tests how the program works with the desktop around it: opening files and pages, mail, fax,
 * shortcuts, sound and input method, and what it finds out about its workstation. The programs it
 * would call are replaced by small scripts in a scratch folder. A script writes its arguments to a
 * log, one per line, and the tests compare these lines. Its exit code plays the part of success or
 * failure.
 */
#include "platform/command.h"
#include "platform/desktop.h"
#include "platform/fax.h"
#include "platform/mail.h"
#include "platform/shortcut.h"
#include "platform/windows_version.h"
#include "platform/workstation.h"
#include "scratch_test.h"

#include <QNetworkInterface>
#include <QTest>
#include <QTimer>

namespace kevra {

using testing::ElementsAre;

using Desktop = ScratchTest;

/// For a program started in the background, which a loaded machine may run late.
constexpr int Patience = 60'000;

TEST_F(Desktop, SaysWhatItCannotDo)
{
    hideInstalledPrograms();
    EXPECT_THAT([&] { openWithDesktop(path("none.pdf")); }, failsWith("none.pdf"));
    EXPECT_THAT([] { startCalculator(); }, failsWith("計算機"));
    EXPECT_THAT([] { kvmail({}); }, failsWith("電子郵件服務程式未安裝完整"));
    // A mail program that is present but fails gives the same message as one that is missing.
    install("xdg-email", "exit 3");
    EXPECT_THAT([] { kvmail({}); }, failsWith("電子郵件服務程式未安裝完整"));
}

TEST_F(Desktop, OpensOnlyWhatTheOpenerSaysItOpened)
{
    hideInstalledPrograms();
    const QString file = write("清單 1.csv", "a\n");
    // Either exit code must raise an error, and the wording differs between a file and a web page.
    for (const char* refusal : {"exit 3", "exit 4"}) {
        install("xdg-open", refusal);
        EXPECT_THAT([&] { openWithDesktop(file); },
                    failsWith(("沒有可開啟此檔案的程式:" + QDir::toNativeSeparators(file)).toStdString()));
        EXPECT_THAT([] { openWebPage("kevra.example"); }, failsWith("無法開啟網址:kevra.example"));
    }
    install("xdg-open");
    openWithDesktop(file);
    openWebPage("kevra.example/說明");
    // Two rounds with two refused calls each have already left four lines in the log, so the new
    // ones start at index 4. The web address gets its https and is percent-encoded, while the file
    // name with its space arrives as one argument.
    EXPECT_THAT(lines("xdg-open.log").mid(4), ElementsAre(file, "https://kevra.example/%E8%AA%AA%E6%98%8E"));

    // The windows are painted while the opener makes up its mind.
    install("xdg-open", "/bin/sleep 0.3; exit 3");
    // The script takes 0.3 seconds, enough for about 30 ticks of 10 milliseconds. More than five
    // prove that events were handled meanwhile and leave room for a slow machine.
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(10);
    EXPECT_THROW(openWithDesktop(file), Error);
    EXPECT_GT(ticks, 5);
}

TEST_F(Desktop, UsesTheProgramsThatAreThere)
{
    hideInstalledPrograms();
    // Without the input method program this call does nothing and raises no error. The log
    // therefore holds just the two calls that follow the installation.
    switchInputMethod(true);
    install("fcitx-remote");
    switchInputMethod(true);
    switchInputMethod(false);
    EXPECT_THAT(lines("fcitx-remote.log"), ElementsAre("-o", "-c"));

    install("paplay");
    bellbox(write("bell.wav", "RIFF"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines("paplay.log").contains(path("bell.wav")); }, Patience));
}

TEST_F(Desktop, AShortcutRunsItsTargetAndNothingElse)
{
    // Both folders are moved into the scratch area, so that the shortcut does not land on the real
    // desktop.
    setVariable("HOME", path("home").toUtf8());
    setVariable("XDG_CONFIG_HOME", path("config").toUtf8());
    // The line break in the icon has to be written as an escape, or the rest would start an Exec
    // line of its own. In the target the percent sign is doubled, because a desktop entry uses it
    // for its field codes, and the dollar sign is escaped.
    genlnk({"租賃", "/opt/a $b/100%", "icon\nExec=evil", "/opt"});
    EXPECT_THAT(lines("home/Desktop/租賃.desktop"),
                testing::IsSupersetOf({R"(Exec="/opt/a \\$b/100%%")", "Path=/opt", R"(Icon=icon\nExec=evil)"}));
}

TEST_F(Desktop, MailReachesTheMailProgramAsWritten)
{
    setVariable("MAILER", install("mailer").toUtf8());
    kvmail({});
    // The semicolon between recipients becomes a comma. The & and = of the subject are encoded, so
    // they remain part of it and add no field, and the line break in the body becomes %0D%0A.
    kvmail({"a@x.tw;--b@x.tw", "租 &bcc=$(id)", "c:\\temp\n2", write("r.pdf", "%PDF")});
    EXPECT_THAT(
        lines("mailer.log"),
        ElementsAre("mailto:", testing::ResultOf([](const QString& url) { return url.section("attach=", 0, 0); },
                                                 "mailto:a@x.tw,--b@x.tw?subject=%E7%A7%9F%20%26bcc%3D%24%28id%29"
                                                 "&body=c%3A%5Ctemp%0D%0A2&")));
    EXPECT_TRUE(lines("mailer.log").last().endsWith("/r.pdf"));

    EXPECT_THAT([&] { kvmail({.attachment = path("none.pdf")}); }, failsWith("none.pdf"));
    EXPECT_THAT([] { kvmail({.subject = "a\nBcc: c@x.tw"}); }, failsWith("不可換行"));
    // The two refused mails never reached the mail program: the log still has one line for each of
    // the first two.
    EXPECT_EQ(lines("mailer.log").size(), 2);
}

TEST_F(Desktop, AProgramThatStaysIsLeftRunning)
{
    // The script waits for a file before it ends, so the test decides how long it runs.
    const QString program = install("slow", "until [ -e \"$0.go\" ]; do sleep 0.01; done; echo ended >>\"$0.log\"");
    // The wait of one millisecond is over long before the program ends, and a program that is
    // still running counts as handed over. The word ended in the log shows later that it was not
    // stopped.
    EXPECT_TRUE(ExternalCommand{program}.handOver(std::chrono::milliseconds(1)));
    write("slow.go", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines("slow.log").contains("ended"); }, Patience));
}

TEST_F(Desktop, AFaxGoesStepByStep)
{
    hideInstalledPrograms();
    install("faxstat");
    install("sendfax", "echo 'request id is 42 (group id 7) for host fax1 (1 file)'");
    const QString document = write("a.pdf", "%PDF");
    Fax fax;
    // Only the first word names the fax device; the log below shows fax1 after -h.
    fax.MSFaxon("fax1 upstairs");
    EXPECT_EQ(fax.status(), Fax::Status::Connected);
    EXPECT_THAT([&] { fax.MSFaxSetdoc(""); }, failsWith("未設定傳真文件檔!"));
    // A step that throws also leaves its own failure as the status. The next attempt at that step
    // can still succeed.
    EXPECT_EQ(fax.status(), Fax::Status::DocumentFailed);
    fax.MSFaxSetdoc(document);
    EXPECT_EQ(fax.status(), Fax::Status::DocumentSet);
    EXPECT_THAT([&] { fax.MSFaxsend("王", ""); }, failsWith("未設定傳真號碼!"));
    EXPECT_EQ(fax.status(), Fax::Status::SendFailed);

    // The @ in the name becomes a blank, because sendfax uses that sign to separate the name from
    // the number.
    fax.MSFaxsend("王@0900", "02-1234", "李", "03-5678");
    EXPECT_EQ(fax.status(), Fax::Status::Sent);
    // The answer of the script also contains the group number 7, which must not be taken for the
    // job.
    EXPECT_EQ(fax.jobNumber(), 42);
    EXPECT_THAT(lines("sendfax.log"),
                ElementsAre("-n", "-h", "fax1", "-f", "李", "-S", "03-5678", "-d", "王 0900@02-1234", document));

    install("sendfax", "exit 1");
    // A failing program shows in the status alone, whereas a missing number throws.
    fax.MSFaxsend("王", "02-1234");
    EXPECT_EQ(fax.status(), Fax::Status::SendFailed);
}

TEST_F(Desktop, WithoutAFaxServiceEveryStepFails)
{
    hideInstalledPrograms();
    Fax fax;
    // No step throws here; each one reports through the status, even though the step before it has
    // failed.
    fax.MSFaxon();
    EXPECT_EQ(fax.status(), Fax::Status::ConnectFailed);
    fax.MSFaxSetdoc(write("a.pdf", "%PDF"));
    EXPECT_EQ(fax.status(), Fax::Status::DocumentFailed);
    fax.MSFaxsend("王", "02-1234");
    EXPECT_EQ(fax.status(), Fax::Status::SendFailed);
}

TEST_F(Desktop, KnowsARemoteUser)
{
    // Emptied first, because the tests themselves may be running in a remote session.
    for (const char* name : {"XRDP_SESSION", "X2GO_SESSION", "VNCDESKTOP", "SSH_CONNECTION"})
        setVariable(name, {});
    // A host name before the colon means a display on another machine. A session variable is
    // enough even when the display is local, as the last check shows.
    setVariable("DISPLAY", "office:0");
    EXPECT_TRUE(ISTS());
    setVariable("DISPLAY", ":0");
    EXPECT_FALSE(ISTS());
    setVariable("XRDP_SESSION", "1");
    EXPECT_TRUE(ISTS());
}

TEST_F(Desktop, FindsItsAddressWithoutRunningAnything)
{
    hideInstalledPrograms();
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // toIPv4Address gives 0 for an ordinary IPv6 address, so those are left out together with
        // the loopback.
        if (address.toIPv4Address() && !address.isLoopback())
            addresses << address.toString();
    }
    // The four exclamation marks are accepted as well, so the test also passes on a machine that
    // has no address to offer.
    EXPECT_THAT(addresses << "!!!!", testing::Contains(GetLoIp()));
}

TEST(WindowsVersions, AreNamedAndGuarded)
{
    // The second member tells two systems with the same number apart: 6.01 is WIN7, or WIN2008R2
    // when it is false. Support does not depend on a known name, since 6.03 and 10.00 are both
    // unknown and only 10.00 is supported.
    const std::tuple<WindowsVersion, QString, bool> cases[] = {
        {{"Windows 6.01"}, "WIN7", true},       {{"Windows 6.01", false}, "WIN2008R2", true},
        {{"Windows 6.02"}, "WIN8", true},       {{"Windows 5.00"}, "WIN2000", true},
        {{"Windows 6.03"}, "(Unknown)", false}, {{"Windows 10.00"}, "(Unknown)", true},
    };
    for (const auto& [version, name, supported] : cases) {
        EXPECT_EQ(version.shortName(), name);
        EXPECT_EQ(version.isSupported(), supported) << version.text.toStdString();
    }
    EXPECT_TRUE(operatingSystemIsSupported());
}

} // namespace kevra
