#include "framework/screens.h"
#include "maintenance/rules/sms_balance.h"
#include "maintenance/rules/stored_settings.h"
#include "maintenance/screens/module_pages.h"
#include "maintenance/screens/screens.h"
#include "platform/sms_gateway.h"
#include "shell/menu_table.h"

#include <QTabWidget>

namespace kevra {

namespace {

constexpr int ReservedPages = 7;
constexpr auto SmsAnswer = textField("smsanswer");

class ModuleParameterScreen : public Screen {
public:
    explicit ModuleParameterScreen(const Opening& opening) : Screen(opening)
    {
        // Quit too leaves the field, since a counter is written on leaving.
        Command quit = cancelButton();
        quit.options.skipsChecks = false;
        std::vector<Pages::Page> pages{
            {"分期精靈", Stack{}},
            {"來電精靈", callerPage(m_fields)},
            {"簡訊精靈", smsPage(m_fields, [this] { askBalance(); })},
            {"郵件精靈", mailPage(m_fields)},
            {"待辦精靈", todoPage(m_fields)},
            {"票據精靈", Stack{}},
            {"盤點精靈", stocktakingPage(m_fields)},
            {"發票精靈", invoicePage(m_fields)},
            {"前檯精靈", frontDeskPage(m_fields)},
            {"收支精靈", cashBookPage(m_fields)},
            {"序號精靈", serialPage(m_fields)},
        };
        for (int reserved = 0; reserved < ReservedPages; ++reserved)
            pages.emplace_back("預留精靈", Stack{});
        setTitle("進階系統參數設定");
        // The buttons stay in sight below a page that the display is too small for.
        setBody(Pages(std::move(pages)), std::nullopt,
                Strip{textget({}, SmsAnswer).lines(1).readOnly(), okButton([this] { save(); }), quit});
        if (auto* tabs = findChild<QTabWidget*>(); tabs && argument(0).number().toInt() > 0)
            tabs->setCurrentIndex(argument(0).number().toInt() - 1);
    }

private:
    void save()
    {
        Settings changed = m_fields.applied(record());
        // The password is kept sealed, never in the string.
        changed.set(pos::smsPassword, {});
        storeSettings(context(), changed);
        inform("進階參數更新完成,請關閉本系統,重新進入");
        dismiss();
    }

    /// Asks with what is stored, not with what the page shows: a changed account counts after the save.
    void askBalance()
    {
        if (!settings().is(pos::smsProvider, u"0"))
            return;
        const SmsAccount account{.host = settings().value(setting::smsHost),
                                 .user = settings().get(pos::smsAccount).trimmed(),
                                 .password = settings().secret(setting::smsPassword)};
        status("網頁讀取中....");
        QString page;
        try {
            page = SmsGateway(account, context().trace).balancePage();
        } catch (const Error&) {
            inform("查詢簡訊主機失敗,請檢查是否可上網或是稍候再查詢");
            return;
        }
        const SmsBalance balance = readSmsBalance(page);
        record().set(SmsAnswer, balance.answer);
        if (balance.count)
            inform("目前簡訊剩餘" + *balance.count + "通");
    }

    void closeRequested() override {}

    SettingsFields m_fields{settings()};
};

} // namespace

void registerModuleSettings(Registry& registry)
{
    registry.add<ModuleParameterScreen>(ModuleSettingsScreen);
}

} // namespace kevra
