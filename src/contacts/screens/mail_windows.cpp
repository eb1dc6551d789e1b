#include "contacts/rules/mailing.h"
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
        const MailOutcome outcome = sendPartnerMail(context(), {.to = mail[address].trimmed(),
                                                                .subject = mail[subject].trimmed(),
                                                                .body = mail[text],
                                                                .attachments = mail[attachment].trimmed()});
        if (!outcome.sent)
            throw Error(QString(NoMailService) + '\n' + outcome.text);
        status(outcome.text);
    }
};

/// Whom a batch goes to: customers or suppliers, and how their table names its fields.
struct Correspondents {
    QString title;
    QString caption; ///< "客戶" or "廠商"
    QString seek;
    Field<QString> code, name, tel, fax, address, email, postCode;
    std::optional<Field<QString>> staff;
};

const Correspondents Customers{"客戶整批郵件發送", "客戶",        "seekctm",  ctm::ctmno,  ctm::ctmname, ctm::tel1,
                               ctm::fax1,          ctm::addressc, ctm::email, ctm::areano, ctm::salesno};
const Correspondents Suppliers{"廠商整批郵件發送", "廠商",        "seeksup",  sup::supno,  sup::supname, sup::tel1,
                               sup::fax1,          sup::addressc, sup::email, sup::areano, std::nullopt};

namespace batch {
constexpr auto firstCode = textField("lcBeginno", 10);
constexpr auto lastCode = textField("lcEndno", 10);
constexpr auto staff = sales::salesno.as("lcSalesno");
constexpr auto postCode = textField("lcAreano", 10);
constexpr auto address = textField("lcAddress", 60);
constexpr auto subject = textField("lcSubject", 150);
constexpr auto text = textField("lcText");
constexpr auto ticked = intField("sendmark", 1);
} // namespace batch

/// The same message to every ticked partner of a list.
class BatchMail : public Screen {
public:
    BatchMail(const Opening& opening, const Correspondents& to) : Screen(opening), m_to(to)
    {
        using namespace batch;
        setTitle(to.title);
        const QString blankIsAll = "(空白表全部)";
        Items criteria{pchoice_w(to.caption + "代號 從", firstCode, lastCode, to.code, to.seek), br};
        if (to.staff) {
            criteria.push_back(
                combo("業務代號", staff,
                      from(sales::table).select({sales::salesno, sales::salesname}).orderBy({sales::salesno}))
                    .width(12)
                    .note(blankIsAll));
            criteria.push_back(br);
        }
        criteria.push_back(getkey("郵遞區號", postCode).width(10).note(blankIsAll));
        criteria.push_back(getkey("地        址 從", address).width(40));
        const Form message{getkey("主旨", subject).phrases().width(60), br,
                           textget("發送內容", text).phrases().lines(5)};
        // clang-format off
        setBody(Stack{
            Card(Form(criteria)),
            xbrowse(m_list, {fgetkey(to.caption + "代號", to.code).lookup(to.code).search(to.seek)
                                 .onLeave([this](Row& line) { fillFromPartner(line); }),
                             shown(to.caption + "名稱", to.name).width(20), shown("電話", to.tel),
                             shown("傳真", to.fax), shown("公司地址", to.address).width(24),
                             {"E-MAIL", to.email}, chkbox("通知", ticked)})
                .buttons(false, true, false).visibleRows(12),
            Card(message),
            Bar({scmdbtn("查詢資料", [this] { query(); }).key('Q').icon("edit-find"),
                 scmdbtn("全選/全不選", [this] { tickAllOrNone(); }).key('A').icon("edit-select-all")
                     .tip("全選/全不選"),
                 stretch,
                 scmdbtn("E-Mail", [this] { send(); }).key('M').icon("mail-send"),
                 scmdbtn("結束作業", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()
                     .named("closebtn")})});
        // clang-format on
    }

private:
    void query()
    {
        using namespace batch;
        const Row& criteria = record();
        Expr wanted = between(m_to.code, criteria[firstCode], criteria[lastCode]);
        if (m_to.staff && !isBlank(criteria[staff]))
            wanted = wanted && *m_to.staff == criteria[staff].left(10).trimmed();
        if (!isBlank(criteria[postCode]))
            wanted = wanted && m_to.postCode == criteria[postCode].trimmed();
        if (const QString part = criteria[address].trimmed(); !part.isEmpty())
            wanted = wanted && contains(m_to.address, part);
        m_list = db().rows(from(*m_to.code.table).where(wanted).orderBy({m_to.code}));
        for (Row& partner : m_list)
            partner.put(ticked, 0);
        if (m_list.empty()) {
            warn("無此期間資料");
            button("closebtn").setFocus();
        }
    }

    void fillFromPartner(Row& line)
    {
        const QString code = line.value(m_to.code).text();
        if (code.trimmed().isEmpty())
            return;
        if (const std::optional<Row> partner = db().find(m_to.code, code))
            line.copy(*partner, {m_to.name, m_to.tel, m_to.fax, m_to.address, m_to.email});
    }

    void tickAllOrNone()
    {
        if (m_list.empty())
            return;
        const bool ticks = !m_list.front().value(batch::ticked).flag();
        for (Row& line : m_list)
            line.put(batch::ticked, ticks ? 1 : 0);
    }

    void send()
    {
        using namespace batch;
        std::erase_if(m_list, [this](const Row& line) {
            return isBlank(line.value(m_to.code).text()) || isBlank(line.value(m_to.email).text())
                   || !line.value(ticked).flag();
        });
        if (m_list.empty())
            throw Refusal("傳送資料未建立!", Refusal::Tone::Stop);
        const int total = int(m_list.size());
        const QString subjectLine = record()[subject].trimmed();
        const QString body = record()[text];
        QStringList failed;
        const int done = runBatch(
            *this, total,
            [total](int row) { return QString("傳送郵件中,共%1筆/目前第%2筆").arg(total, 5).arg(row + 1, 5); },
            [&](int row) {
                const Row& line = m_list[size_t(row)];
                const MailOutcome outcome = sendPartnerMail(
                    context(), {.to = line.value(m_to.email).text().trimmed(), .subject = subjectLine, .body = body});
                if (!outcome.sent)
                    failed << line.value(m_to.code).text() + " " + line.value(m_to.name).text() + ": "
                                  + outcome.text.section('\n', 0, 0);
            });
        QString report = QString("通知郵件傳送完成!\n傳送 %1 筆").arg(done - int(failed.size()));
        if (done < total)
            report += QString(",未傳送 %1 筆").arg(total - done);
        if (!failed.isEmpty())
            report += QString(",失敗 %1 筆:\n").arg(failed.size()) + failed.join('\n');
        inform(report);
    }

    const Correspondents m_to;
    Rows m_list;
};

} // namespace

void registerMailWindows(Registry& registry)
{
    registry.add<MailWindow>("addmail").modal();
    registry.add<BatchMail>("mailctm", Customers).modal();
    registry.add<BatchMail>("mailsup", Suppliers).modal();
}

} // namespace kevra
