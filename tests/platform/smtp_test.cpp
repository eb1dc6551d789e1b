/*
 * Sends mail to a local Python server over a connection proven by a certificate, and checks the
 * outcome shown to the user against what the server took in. SetUp starts the server and learns
 * its port, and the server leaves each accepted mail as a line of JSON in "mails". The failure
 * tests start from the working mail or account, change one field and expect a reason with nothing
 * delivered.
 */
#include "platform/smtp.h"
#include "scratch_test.h"

namespace kevra {

class Smtp : public ScratchTest {
protected:
    void SetUp() override
    {
        // Keeps a proxy set in the environment from taking over the connection to the local
        // server.
        setVariable("no_proxy", "*");
        m_server.start("/usr/bin/python3", {"-u", SMTP_SERVER, path(".")});
        // The server's first line is its port, so the account cannot be filled in before that line
        // is there; an empty line would give port 0.
        while (!m_server.canReadLine())
            ASSERT_TRUE(m_server.waitForReadyRead()) << m_server.readAllStandardError().toStdString();
        account = {"127.0.0.1", "clerk", "secret", m_server.readLine().trimmed().toUShort(), path("cert.pem")};
    }

    void TearDown() override
    {
        // The server keeps its files in the scratch folder, so its input is closed and its end
        // awaited before the folder is removed.
        m_server.closeWriteChannel();
        m_server.waitForFinished();
    }

    QString received(const QString& field) const
    {
        // The last line is the latest mail. With no mail the index is -1, for which value() gives
        // an empty string, and the field then reads as empty.
        const QStringList mails = lines("mails");
        return QJsonDocument::fromJson(mails.value(mails.size() - 1).toUtf8())[field].toString();
    }

    void expectFailure(const OutgoingMail& attempt, const SmtpAccount& through, const std::string& reason) const
    {
        const MailOutcome outcome = SendMailByGmail(attempt, through);
        EXPECT_FALSE(outcome.sent);
        EXPECT_EQ(outcome.title, "傳送失敗");
        EXPECT_THAT(outcome.text.toStdString(), testing::HasSubstr(reason));
        EXPECT_THAT(lines("mails"), testing::IsEmpty());
    }

    SmtpAccount account;
    // A line holding a single dot ends the message in SMTP, so this body arrives whole only if the
    // dot is escaped on the way.
    OutgoingMail mail{"me@shop.tw", "you@client.tw", "對帳單", "您好\n.\n再見"};

private:
    QProcess m_server;
};

TEST_F(Smtp, DeliversWithABlindCopyToTheSender)
{
    const MailOutcome outcome = SendMailByGmail(mail, account);
    ASSERT_TRUE(outcome.sent) << outcome.text.toStdString();
    EXPECT_EQ(outcome.title, "傳送成功");
    EXPECT_EQ(outcome.text, "郵件已傳送成功至\nyou@client.tw");
    // The sender is in the envelope but not in the To header below, which is what makes the copy a
    // blind one.
    EXPECT_EQ(received("envelope"), "me@shop.tw > you@client.tw me@shop.tw");
    EXPECT_EQ(received("to"), "you@client.tw");
    EXPECT_EQ(received("type"), "text/plain unicode-1-1-utf-8");
    EXPECT_EQ(received("body"), "您好\r\n.\r\n再見");
}

TEST_F(Smtp, CarriesNamesHtmlAndAttachments)
{
    // Semicolons part the recipients; the comma belongs to a quoted name and must not split it.
    // The empty piece after the last semicolon is no recipient.
    mail.to = "\"王, 小明\" <a@client.tw>; b@client.tw;";
    // Twelve repeats make 288 bytes of UTF-8, too long for one encoded word, so the header has to
    // be split without cutting a character, not even the four-byte one.
    mail.subject = QString("三月份 𠮷 對帳單").repeated(12);
    mail.body = "<html>您好</html>";
    // The empty entry ends the list: c.txt does not exist, yet it is neither sent nor reported,
    // while a missing file ahead of such an entry fails the mail, as the next test shows.
    mail.attachments = write("帳單.pdf", QByteArray(200'000, '\xff')) + ';' + write("b.txt", "") + ";;" + path("c.txt");
    ASSERT_TRUE(SendMailByGmail(mail, account).sent);
    EXPECT_EQ(received("envelope"), "me@shop.tw > a@client.tw b@client.tw me@shop.tw");
    EXPECT_EQ(received("to"), "\"王, 小明\" <a@client.tw>, b@client.tw");
    EXPECT_EQ(received("subject"), mail.subject);
    EXPECT_EQ(received("type"), "text/html unicode-1-1-utf-8");
    EXPECT_EQ(received("files"), "帳單.pdf:200000 b.txt:0");
}

TEST_F(Smtp, SendsNothingOfAFaultyMail)
{
    const QString file = write("a.txt", "a") + ';';
    // The file list holds 100 entries, one more than the 99 named in the message. A line break in
    // a header field would start a new header, so it is refused. In the last case one good
    // recipient does not save the mail: the server's 550 for the other stops it for both.
    const std::tuple<QString OutgoingMail::*, QString, std::string> cases[] = {
        {&OutgoingMail::attachments, file + path("none.pdf"), "none.pdf"},
        {&OutgoingMail::attachments, file.repeated(100), "99"},
        {&OutgoingMail::subject, "a\r\nBcc: c@x.tw", "不可換行"},
        {&OutgoingMail::to, "a@x.tw\nDATA", "不可換行"},
        {&OutgoingMail::from, "me@shop.tw\n", "不可換行"},
        {&OutgoingMail::to, "a@x.tw> NOTIFY=NEVER", "郵件地址不正確"},
        {&OutgoingMail::to, " ; ", "未設定收件人"},
        {&OutgoingMail::to, "a@x.tw;nobody@x.tw", "550"},
    };
    for (const auto& [field, value, reason] : cases) {
        OutgoingMail faulty = mail;
        faulty.*field = value;
        expectFailure(faulty, account, reason);
    }
}

TEST_F(Smtp, SendsNothingToAnUnprovenServerOrUnderAWrongAccount)
{
    // Reaching the same server as "localhost" gives the same error number as having no certificate
    // file, so the name has to match the certificate too. An empty or malformed server name is
    // turned down with a message about the server itself.
    const std::tuple<QString SmtpAccount::*, QString, std::string> cases[] = {
        {&SmtpAccount::certificateFile, "", "錯誤代號:         60\n錯誤行號: "},
        {&SmtpAccount::server, "localhost", "錯誤代號:         60"},
        {&SmtpAccount::password, "wrong", "錯誤代號:         67"},
        {&SmtpAccount::server, "", "郵件伺服器"},
        {&SmtpAccount::server, "x@127.0.0.1/", "郵件伺服器"},
    };
    for (const auto& [field, value, reason] : cases) {
        SmtpAccount faulty = account;
        faulty.*field = value;
        expectFailure(mail, faulty, reason);
    }
}

} // namespace kevra
