/*
 * Edits the system parameters on four pages and stores them as one changed Settings. The pages
 * share m_fields, which starts from the current settings. On OK, save() has entered() lay the
 * record's values over them, checks the result, stores it between two log lines and closes the
 * window.
 */
#include "framework/screens.h"
#include "maintenance/rules/accounts.h"
#include "maintenance/rules/stored_settings.h"
#include "maintenance/screens/screens.h"
#include "maintenance/screens/settings_pages.h"

namespace kevra {

namespace {

constexpr int UsedPositionsOfSet0 = 400;

class SystemSettingsScreen : public Screen {
public:
    explicit SystemSettingsScreen(const Opening& opening) : Screen(opening)
    {
        // Quit too leaves the field, since a counter is written on leaving.
        Command quit = cancelButton();
        quit.options.skipsChecks = false;
        setTitle("系統參數設定處理");
        setBody(Stack{Pages{{"一般設定", generalPage(m_fields)},
                            {"單號設定", numberingPage(m_fields)},
                            {"自訂欄位", captionsPage(m_fields, settings())},
                            {"條碼列印", barcodePage(m_fields)}},
                      Strip{stretch, okButton([this] { save(); }), quit}});
    }

private:
    Settings entered() const
    {
        Settings changed = m_fields.applied(record());
        // A folder typed as D:\TMP is stored with a closing backslash; one that already ends in a
        // backslash stays as it is.
        if (const QString folder = changed.value(setting::tempFolder); !folder.endsWith(u'\\'))
            changed.setValue(setting::tempFolder, folder + u'\\');
        changed.setValue(setting::formRgb, QString::number(record()[SwatchColour]));
        changed.setValue(Settings::stringName('0'), changed.getnmark('0', 1, UsedPositionsOfSet0));
        changed.set(pos::exportFileType, "00");
        changed.set(pos::purchaseReturnCopyLines, "0000");
        return changed;
    }

    void save()
    {
        const Settings changed = entered();
        // Stands before the START log line and the store, so that a refusal leaves the stored
        // settings as they were.
        refuseLockOut(changed, db());
        log({}, "s參數設定-START");
        storeSettings(context(), changed);
        log({}, "s參數設定-END");
        inform("系統參數更新完成,請關閉本系統,重新進入");
        dismiss();
    }

    void closeRequested() override {}

    // The pages take this by reference, so it has to be a member that lives as long as the screen.
    SettingsFields m_fields{settings()};
};

} // namespace

void registerSystemSettings(Registry& registry)
{
    registry.add<SystemSettingsScreen>("setmark").modal();
}

} // namespace kevra
