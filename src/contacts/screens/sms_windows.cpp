#include "contacts/rules/sms.h"
#include "contacts/screens/partner_batch.h"
#include "contacts/screens/screens.h"
#include "framework/forms/batch_run.h"

namespace kevra {

namespace {

constexpr char NotSent[] = "傳送有誤,請檢查";

/// One message to one mobile number.
class SmsWindow : public Screen {
public:
    explicit SmsWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("發送簡訊視窗");
        record().put(Mobile, argument(0));
        // clang-format off
        setBody(Stack{Card(Form{getkey("手機號碼", Mobile).width(20), br,
                                textget("簡訊內容", Text).phrases().lines(5).width(40)}),
                      Strip{stretch,
                            scmdbtn("傳送", [this] { send(); }).key('S').icon("mail-send"),
                            scmdbtn("離開", [this] { dismiss(); }).key('C').icon("application-exit")
                                .skipsChecks()}});
        // clang-format on
    }

private:
    static constexpr auto Mobile = textField("cMobtel", 20);
    static constexpr auto Text = textField("cSmbody");

    void send()
    {
        const QString mobile = record()[Mobile].trimmed();
        const QString text = record()[Text];
        if (mobile.isEmpty() || text.trimmed().isEmpty())
            throw Refusal("手機號碼或是簡訊內容未輸入");
        checkSmsText(text);
        // Only the first provider has a request; for the others there is nothing to do.
        if (!smsProviderSends(context()))
            return;
        bool isSent = false;
        runBatch(
            *this, 1, [](int) { return QString("簡訊傳送中...."); },
            [&](int) {
                try {
                    sendSms(context(), mobile, text);
                    isSent = true;
                } catch (const Error&) {
                }
            });
        if (!isSent)
            throw Refusal(NotSent);
        inform("已成功傳送");
        record().set(Text, QString());
        dismiss();
    }
};

const BatchKind BySms{.title = "整批簡訊發送",
                      .customerAddress = ctm::mobtel,
                      .supplierAddress = sup::mobtel,
                      .addressCaption = "行動電話",
                      .customerTickCaption = "發送"};

/// The same text to every ticked partner of a list, one request after the other.
class BatchSms : public PartnerBatch {
public:
    BatchSms(const Opening& opening, const Correspondents& to) : PartnerBatch(opening, to, BySms)
    {
        setBody(Form{textget("發送內容", Text).phrases().lines(5)},
                scmdbtn("發送簡訊", [this] { send(); }).key('M').icon("mail-send"));
    }

private:
    static constexpr auto Text = textField("lcText");

    void send()
    {
        const QString folder = folderFromRoot(QDir::currentPath());
        keepOnlyTicked();
        const QString text = record()[Text];
        checkSmsText(text);
        // Only the first provider has a request: with the others the list is gone through without one.
        if (smsProviderSends(context()))
            sendToList(text);
        inform("簡訊傳送完成!" + folder);
    }

    /// As the folder reads from the root of its drive, the drive letter left out.
    static QString folderFromRoot(const QString& folder)
    {
        QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
        if (native.size() >= 2 && native[1] == u':')
            native.remove(0, 2);
        return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
    }

    void sendToList(const QString& text)
    {
        std::vector<bool> failed(m_list.size());
        runBatch(
            *this, int(m_list.size()), [](int) { return QString("簡訊傳送中...."); },
            [&](int row) {
                try {
                    sendSms(context(), addressOf(m_list[size_t(row)]), text);
                } catch (const Error&) {
                    failed[size_t(row)] = true;
                }
            },
            [&](int row) {
                if (failed[size_t(row)])
                    inform(padToWidth(addressOf(m_list[size_t(row)]), 20) + NotSent + "!");
            });
    }
};

} // namespace

void registerSmsWindows(Registry& registry)
{
    registry.add<SmsWindow>("addmsg2").modal();
    registry.add<BatchSms>("smsgctm", Customers).modal();
    registry.add<BatchSms>("smsgsup", Suppliers).modal();
}

} // namespace kevra
