/*
 * Edits the company's own titles, which are kept among the settings. One table drives both
 * directions: the constructor fills a box for each entry from the settings, and the save writes
 * the boxes back in the same order. A field's label doubles as the key of its setting, so a new
 * title needs just a new line in the table.
 */
#include "framework/screens.h"
#include "maintenance/rules/stored_settings.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

struct TitleField {
    const char* caption;
    Field<QString> field;
};

// The number is the width to which a value is padded on saving. The empty caption belongs to the
// second line of the English address, which stands under the first.
constexpr TitleField TitleFields[] = {
    {"公司名稱", textField(setting::title, 60)},
    {"統一編號", textField(setting::taxNumber, 14)},
    {"公司地址", textField(setting::address, 70)},
    {"英文名稱", textField(setting::englishTitle, 70)},
    {"英文地址", textField(setting::englishAddress1, 70)},
    {"", textField(setting::englishAddress2, 70)},
    {"公司電話", textField(setting::tel, 30)},
    {"傳真", textField(setting::fax, 30)},
    {"電子信箱", textField(setting::mail, 70)},
    {"公司網址", textField(setting::web, 70)},
};

class CompanyTitleScreen : public Screen {
public:
    explicit CompanyTitleScreen(const Opening& opening) : Screen(opening)
    {
        Items form;
        for (const auto& [caption, field] : TitleFields)
            form.insert(form.end(), {getkey(caption, field).initially(settings().value(field.label())), br});
        // The buttons are changed before setBody(), because the Strip takes copies of them; a
        // caption set afterwards would not show.
        Command confirm = okButton([this] { save(); });
        Command giveUp = cancelButton().tip("放棄");
        confirm.caption = "確定";
        giveUp.caption = "放棄";
        setTitle("公司抬頭設定");
        setBody(Stack{Card(Form(form)), Strip{stretch, confirm, giveUp}});
    }

private:
    void save()
    {
        // Works on a copy, so the settings in use are not touched while the values are gathered.
        // They are handed over in one go, and if storing throws, neither the message nor the
        // closing of the window is reached.
        Settings changed = settings();
        for (const auto& [caption, field] : TitleFields)
            changed.setValue(field.label(), padToWidth(record()[field], field.width));
        storeSettings(context(), changed);
        inform("更新完成");
        dismiss();
    }

    // Does nothing, so a request to close the window is ignored and the user leaves by one of the
    // two buttons.
    void closeRequested() override {}
};

} // namespace

void registerCompanyTitle(Registry& registry)
{
    registry.add<CompanyTitleScreen>("settitle").modal();
}

} // namespace kevra
