#include "contacts/rules/mailing.h"
#include "contacts/screens/partner_batch.h"
#include "contacts/screens/screens.h"
#include "framework/forms/batch_run.h"
#include "framework/screens.h"
#include "platform/mail.h"

namespace kevra {

namespace {

constexpr char NoMailService[] = "電子郵件服務程式未安裝完整,請洽硬體資訊人員";

namespace letter {
constexpr auto code = textField("cTno", 10);
constexpr auto kind = textField("cTtype", 4);
constexpr auto name = textField("cTname", 50);
constexpr auto address = textField("cEmail", 60);
constexpr auto attention = textField("cAttn", 30);
constexpr auto subject = textField("cSubject", 60);
constexpr auto text = textField("cText");
constexpr auto attachment = textField("cAttach", 260);
} // namespace letter

/// One message to one partner, with at most one file.
class MailWindow : public Screen {
public:
    explicit MailWindow(const Opening& opening) : Screen(opening)
    {
        using namespace letter;
        setTitle("郵件傳送視窗");
        record().put(kind, argument(0)).put(code, argument(1)).put(letter::name, argument(2)).put(address, argument(3));
        // clang-format off
        const Form fields{
            shown("代        號", code), shown("類別", kind), br,
            getkey("名　　稱", letter::name).span(2), br,
            getkey("EMAIL", address).span(2), br,
            getkey("ATTN.", attention).span(2), br,
            getkey("主      題", subject).span(2), br,
            textget("內      容", text).lines(10).span(2), br,
            getkey("郵件附件", attachment).width(60).span(2)
                .fileButton("請選擇檔案:", localized("所有檔案 (*)", "All files (*)")).tip("輸選擇附件檔案")};
        setBody(Stack{Card(fields),
                      Strip{stretch,
                            scmdbtn(localized("傳郵件", "Mail"), [this] { send(); }).key('M').icon("mail-send"),
                            scmdbtn("離開", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()}});
        // clang-format on
    }

private:
    void send()
    {
        using namespace letter;
        const Row& mail = record();
        if (settings().is(pos::mailShowsWindow, u"1")) {
            // The desktop's own mail program, where the clerk looks the message over and sends it.
            kvmail({mail[address], mail[subject], mail[text], mail[attachment].trimmed()});
            return;
        }
        const OutgoingMail message{.to = mail[address].trimmed(),
                                   .subject = mail[subject].trimmed(),
                                   .body = mail[text],
                                   .attachments = mail[attachment].trimmed()};
        MailOutcome outcome;
        runBatch(
            *this, 1, [](int) { return QString("郵件傳送中...."); },
            [&](int) { outcome = sendPartnerMail(context(), message); });
        if (!outcome.sent)
            throw Error(QString(NoMailService) + '\n' + outcome.text);
        status(outcome.text);
    }
};

const BatchKind ByMail{
    .title = "整批郵件發送", .customerAddress = ctm::email, .supplierAddress = sup::email, .addressCaption = "E-MAIL"};

/// The same message to every ticked partner of a list.
class BatchMail : public PartnerBatch {
public:
    BatchMail(const Opening& opening, const Correspondents& to) : PartnerBatch(opening, to, ByMail)
    {
        const Form message{getkey("主旨", Subject).phrases().width(60), br,
                           textget("發送內容", Text).phrases().lines(5)};
        setBody(message, scmdbtn("E-Mail", [this] { send(); }).key('M').icon("mail-send"));
    }

private:
    static constexpr auto Subject = textField("lcSubject", 150);
    static constexpr auto Text = textField("lcText");

    void send()
    {
        keepOnlyTicked();
        const int total = int(m_list.size());
        const QString subjectLine = record()[Subject].trimmed();
        const QString body = record()[Text];
        QStringList failed;
        const int done = runBatch(
            *this, total,
            [total](int row) { return QString("傳送郵件中,共%1筆/目前第%2筆").arg(total, 5).arg(row + 1, 5); },
            [&](int row) {
                const Row& line = m_list[size_t(row)];
                const MailOutcome outcome =
                    sendPartnerMail(context(), {.to = addressOf(line).trimmed(), .subject = subjectLine, .body = body});
                if (!outcome.sent)
                    failed << nameOf(line) + ": " + outcome.text.section('\n', 0, 0);
            });
        QString report = QString("通知郵件傳送完成!\n傳送 %1 筆").arg(done - int(failed.size()));
        if (done < total)
            report += QString(",未傳送 %1 筆").arg(total - done);
        if (!failed.isEmpty())
            report += QString(",失敗 %1 筆:\n").arg(failed.size()) + failed.join('\n');
        inform(report);
    }
};

} // namespace

void registerMailWindows(Registry& registry)
{
    registry.add<MailWindow>("addmail").modal();
    registry.add<BatchMail>("mailctm", Customers).modal();
    registry.add<BatchMail>("mailsup", Suppliers).modal();
}

} // namespace kevra
