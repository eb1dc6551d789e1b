/*
 * Runs the mail windows against a real SMTP process on loopback and checks what reached it. The
 * fixture starts the server, learns its port from its output and hands the station an account for
 * it. Each test then stores customers, sends from the single or the batch window, and reads the
 * arrived mails back from the folder shared with the server. Delivery is judged by that folder,
 * failure by the message the station shows.
 */
#include "driver/station.h"
#include "schema/tables.h"

namespace kevra {

using testing::ElementsAre;
using testing::HasSubstr;

/// A TLS mail server on loopback that keeps what it takes in the folder's `mails`.
class Mailing : public StationTest {
protected:
    void SetUp() override
    {
        // Keeps clients that honour this variable from taking the loopback connection through a
        // proxy. It is set for the whole process and stays set after the test.
        qputenv("no_proxy", "*");
        // With -u Python does not buffer its output, so the line with the port arrives at once
        // instead of waiting in the pipe.
        m_server.start("/usr/bin/python3", {"-u", SMTP_SERVER, m_folder.path()});
        // Loops because one wait may bring only part of a line. If the server exits or the wait
        // times out, SetUp stops here with the server's own error text.
        while (!m_server.canReadLine())
            ASSERT_TRUE(m_server.waitForReadyRead()) << m_server.readAllStandardError().toStdString();
        const SmtpAccount account{"127.0.0.1", "clerk", "secret", m_server.readLine().trimmed().toUShort(),
                                  m_folder.filePath("cert.pem")};
        // The account is captured by value because the callback outlives this local variable.
        station.context().mailAccount = [account](const Settings&) { return account; };
        station.settings().setValue(setting::mail, "desk@shop.tw");
    }

    void TearDown() override
    {
        // Closing the server's input is its cue to end, so the wait after it does not have to run
        // into its timeout.
        m_server.closeWriteChannel();
        m_server.waitForFinished();
    }

    // Reads the file afresh on each call, one JSON object per line. A file that does not exist yet
    // gives an empty list, which is what the tests for "nothing was sent" rely on.
    std::vector<QJsonObject> mails() const
    {
        QFile file(m_folder.filePath("mails"));
        std::vector<QJsonObject> found;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    found.push_back(QJsonDocument::fromJson(line).object());
        return found;
    }

    // The default postal code and address are the ones that the batch test filters for, so a
    // customer drops out of its list only where a test passes something else.
    void customer(const QString& code, const QString& email, const QString& postCode = "114",
                  const QString& address = "台北市內湖區")
    {
        db.save(Row(ctm::table, {{ctm::ctmno, code},
                                 {ctm::ctmname, "客戶" + code},
                                 {ctm::email, email},
                                 {ctm::areano, postCode},
                                 {ctm::addressc, address}}));
    }

    // Declared before the process, so it is destroyed after it and the folder outlives the server
    // that writes there.
    QTemporaryDir m_folder;

private:
    QProcess m_server;
};
ON_BOTH_ENGINES(Mailing);

TEST_P(Mailing, OneMailGoesWholeWithItsFileFromTheCustomerScreen)
{
    customer("C1", "buyer@client.tw");
    const QString file = m_folder.filePath("報價單.pdf");
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(QByteArray(5000, 'x'));
    pdf.close();

    Window screen = station.open("客戶管理", "客戶資料管理系統");
    screen.press("傳郵件");
    Window mail = station.window("addmail");
    EXPECT_EQ(mail.text("代        號"), "C1");
    EXPECT_EQ(mail.text("類別"), "客戶");
    EXPECT_EQ(mail.text("EMAIL"), "buyer@client.tw");
    // The blanks around subject and path are deliberate: the mail must arrive with the subject
    // trimmed, and the file must still be found.
    mail.fill("主      題", "  三月報價  ").fill("內      容", "您好\n附上報價。").fill("郵件附件", " " + file + " ");
    mail.shot("addmail").press("傳郵件");

    ASSERT_EQ(mails().size(), 1u);
    const QJsonObject arrived = mails().front();
    EXPECT_EQ(arrived["to"].toString(), "buyer@client.tw");
    EXPECT_EQ(arrived["subject"].toString(), "三月報價");
    // The line feed typed in the window arrives as CR LF, the line ending that mail uses.
    EXPECT_EQ(arrived["body"].toString(), "您好\r\n附上報價。");
    EXPECT_EQ(arrived["files"].toString(), "報價單.pdf:5000");
    // The window stays as it was, for another send.
    EXPECT_EQ(mail.text("主      題"), "  三月報價");

    // The server refuses this recipient, and its 550 reply must show in the message. Looking at a
    // message does not close it, so it is fetched once for its text and again to press OK.
    mail.fill("EMAIL", "nobody@client.tw").press("傳郵件");
    EXPECT_THAT(station.expectMessage("電子郵件服務程式未安裝完整").text().toStdString(), HasSubstr("550"));
    station.expectMessage("電子郵件服務程式未安裝完整").ok();
    EXPECT_EQ(mails().size(), 1u);
    mail.press("離開");
}

// The account is no address, so without the company's address there is no sender: the clerk is told where to set one.
TEST_P(Mailing, WithoutASenderNothingIsSentAndTheMessageSaysWhereToSetOne)
{
    station.settings().setValue(setting::mail, "");
    customer("C1", "buyer@client.tw");
    station.open("客戶管理", "客戶資料管理系統").press("傳郵件");
    Window mail = station.window("addmail");
    mail.fill("主      題", "報價").press("傳郵件");
    EXPECT_THAT(station.expectMessage("電子郵件服務程式未安裝完整").text().toStdString(),
                HasSubstr("請在「系統維護 → 公司抬頭設定」填入電子信箱"));
    station.expectMessage("電子郵件服務程式未安裝完整").ok();
    EXPECT_TRUE(mails().empty());

    // The window is still open from the refused attempt. That the same button now works shows that
    // the sender is read at each send, not when the window opens.
    station.settings().setValue(setting::mail, "desk@shop.tw");
    mail.press("傳郵件");
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_THAT(mails().front()["envelope"].toString().toStdString(), HasSubstr("desk@shop.tw >"));
    mail.press("離開");
}

// Of 13 customers the query keeps 11: C12 and C13 fall to the filters. Sending drops C11, which
// has no address, and leaves 10 rows, of which 9 arrive and C10 is refused.
TEST_P(Mailing, ABatchGoesToTheTickedAndNamesWhoFailed)
{
    for (int n = 1; n <= 9; ++n)
        customer(QString("C%1").arg(n), QString("c%1@client.tw").arg(n));
    customer("C10", "nobody@client.tw");
    customer("C11", "", "114");                         // no address: left out
    customer("C12", "far@client.tw", "1140");           // another postal code
    customer("C13", "near@client.tw", "114", "新北市"); // another address

    Window batch = station.open("選購精靈", "客戶整批郵件發送");
    EXPECT_EQ(batch.text("客戶代號 從"), "C1");
    batch.fill("郵遞區號", "114").fill("地        址 從", "台北").press("查詢資料");
    // C11 is still listed here, since the query does not look at the address. C12 is not, so "114"
    // has to match the whole postal code and not just its beginning.
    EXPECT_EQ(batch.column("客戶代號").size(), 11u);
    batch.press("全選/全不選");
    batch.fill("主旨", "租賃到期通知").fill("發送內容", "您好\n請留意到期日。");
    batch.press("E-Mail");
    const std::string report = station.expectMessage("通知郵件傳送完成!").text().toStdString();
    station.expectMessage("通知郵件傳送完成!").ok();
    EXPECT_THAT(report, HasSubstr("傳送 9 筆"));
    // Only C10 counts as failed; C11 was left out before sending and is in neither figure.
    EXPECT_THAT(report, HasSubstr("失敗 1 筆"));
    EXPECT_THAT(report, HasSubstr("C10"));

    ASSERT_EQ(mails().size(), 9u);
    EXPECT_EQ(mails().front()["subject"].toString(), "租賃到期通知");
    EXPECT_EQ(mails().front()["body"].toString(), "您好\r\n請留意到期日。");
    // What was not sent to is gone from the list.
    EXPECT_EQ(batch.column("客戶代號").size(), 10u);

    batch.press("全選/全不選").press("全選/全不選");
    // A query that finds nothing leaves nothing to send, so the next press of E-Mail is refused
    // instead of mailing the earlier rows again.
    batch.fill("郵遞區號", "999").press("查詢資料");
    station.expectMessage("無此期間資料").ok();
    batch.press("E-Mail");
    station.expectMessage("傳送資料未建立!").ok();
    batch.press("結束作業");
}

} // namespace kevra
