#include "framework/screens.h"
#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"

namespace kevra {

namespace {

constexpr int OwnFields = 5;
constexpr int NameWidth = 8;
constexpr int DealerNameWidth = 2;
constexpr int FolderWidth = 40;

Item ownFieldLabel(int index)
{
    return slabel(QString("自定(C%1)").arg(index + 1));
}

Item partnerFields(SettingsFields& fields, int firstName, int firstTick)
{
    std::vector<Items> rows;
    for (int index = 0; index < OwnFields; ++index) {
        rows.push_back({ownFieldLabel(index),
                        fields.text({}, {'2', firstName + index * NameWidth}, NameWidth).width(10),
                        fields.tick({}, {'2', firstTick + index})});
    }
    return Stack{fieldTable({"自定欄位", "名    稱", "顯示"}, rows), note("(英文8位)")};
}

Item dealerPrices(SettingsFields& fields)
{
    std::vector<Items> rows;
    for (int index = 0; index < OwnFields; ++index)
        rows.push_back({ownFieldLabel(index), fields.text({}, {'2', 346 + index * DealerNameWidth}, DealerNameWidth)});
    return Stack{fieldTable({"自定欄位", "名    稱"}, rows), note("(一個中文字或2個英文字)")};
}

Item itemFields(SettingsFields& fields)
{
    Items form;
    for (int index = 0; index < 2 * OwnFields; ++index) {
        const QString caption = QString("自訂欄位%1").arg(index + 1);
        form.push_back(fields.text(caption, {'2', 174 + index * NameWidth}, NameWidth).width(10));
        if (index % OwnFields == OwnFields - 1)
            form.push_back(br);
    }
    return Stack{Form(form), note("(英文8位)")};
}

Item deskPictures(SettingsFields& fields, const Settings& settings)
{
    Entry folder = fields.text("[2]圖檔存放目錄", {'0', 1}, FolderWidth);
    if (const QString stored = settings.getnmark('0', 1, FolderWidth);
        isBlank(stored) || stored.count(u'0') == FolderWidth)
        folder.initially("jpg\\");
    // clang-format off
    return Form{
        fields.noYes("[1]自訂系統圖面", {'1', 115}), folder, br,
        fields.text("[3]LOGO圖檔名", {'0', 41}, 10).width(14).note("(尺寸:219x59)"),
        fields.text("[4]標頭圖檔名", {'0', 51}, 10).width(14).note("(尺寸:808x59)"), br,
        note("(圖檔名長度10字元含附檔名)").span(2)};
    // clang-format on
}

} // namespace

Item captionsPage(SettingsFields& fields, const Settings& settings)
{
    return Stack{slabel("自訂基本資料"),
                 Strip{Card("客   戶   自   訂", partnerFields(fields, 254, 294)),
                       Card("廠   商   自   訂", partnerFields(fields, 301, 341)),
                       Card("盤   商   自   訂", dealerPrices(fields))},
                 Card("貨   品   自   訂", itemFields(fields)), Card("自訂系統圖面", deskPictures(fields, settings))};
}

} // namespace kevra
