/*
 * Builds the settings page for the names users give to their own fields on customers, suppliers,
 * dealer prices and items, and for the pictures of the system. Several names share one setting, so
 * each box edits one slot of it, chosen by index and slot width. The partner and price names are
 * set out as tables under headings, the item names as a form of two lines.
 */
#include "framework/screens.h"
#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"

namespace kevra {

namespace {

constexpr int OwnFields = 5;
// The slot width and the notes shown to the user have to agree: 8 for partner and item names, 2
// for dealer prices. Another width would move where the later slots begin.
constexpr int NameWidth = 8;
constexpr int DealerNameWidth = 2;

// Counts from 1 for the user while the slots count from 0: index 0 is shown as C1 and index 4 as
// C5.
Item ownFieldLabel(int index)
{
    return slabel(QString("自定(C%1)").arg(index + 1));
}

// Serves customers and suppliers alike. The names and the show marks are two settings read with
// the same index, the marks in slots one wide, so row 3 of the table pairs slot 2 of both.
Item partnerFields(SettingsFields& fields, const Position& names, const Position& shown)
{
    std::vector<Items> rows;
    for (int index = 0; index < OwnFields; ++index) {
        rows.push_back({ownFieldLabel(index), fields.text(pos::slot(names, index, NameWidth)).width(10),
                        fields.tick(pos::slot(shown, index, 1))});
    }
    return Stack{fieldTable({"自定欄位", "名    稱", "顯示"}, rows), note("(英文8位)")};
}

Item dealerPrices(SettingsFields& fields)
{
    std::vector<Items> rows;
    for (int index = 0; index < OwnFields; ++index)
        rows.push_back({ownFieldLabel(index), fields.text(pos::slot(pos::dealerPriceNames, index, DealerNameWidth))});
    return Stack{fieldTable({"自定欄位", "名    稱"}, rows), note("(一個中文字或2個英文字)")};
}

Item itemFields(SettingsFields& fields)
{
    Items form;
    for (int index = 0; index < 2 * OwnFields; ++index) {
        const QString caption = QString("自訂欄位%1").arg(index + 1);
        Entry name = fields.text(pos::slot(pos::itemFieldCaptions, index, NameWidth)).width(10);
        name.caption = caption;
        form.push_back(name);
        // Breaks the line after every fifth box: the ten names, index 0 to 9, break after 4 and
        // after 9 and so stand in two lines of five.
        if (index % OwnFields == OwnFields - 1)
            form.push_back(br);
    }
    return Stack{Form(form), note("(英文8位)")};
}

// A folder that was never set shows the shipped default in its box. Besides a blank value, one
// with as many zeros as the setting is wide counts as not set; a real folder name with a few zeros
// in it is kept.
Item deskPictures(SettingsFields& fields, const Settings& settings)
{
    Entry folder = fields.text(pos::pictureFolder);
    if (const QString stored = settings.get(pos::pictureFolder);
        isBlank(stored) || stored.count(u'0') == pos::pictureFolder.width)
        folder.initially(pos::pictureFolder.shipped);
    // clang-format off
    return Form{
        fields.options(pos::ownPictures), folder, br,
        fields.text(pos::logoPicture).width(14).note("(尺寸:219x59)"),
        fields.text(pos::headerPicture).width(14).note("(尺寸:808x59)"), br,
        note("(圖檔名長度10字元含附檔名)").span(2)};
    // clang-format on
}

} // namespace

Item captionsPage(SettingsFields& fields, const Settings& settings)
{
    return Stack{
        slabel("自訂基本資料"),
        Strip{Card("客   戶   自   訂", partnerFields(fields, pos::customerFieldCaptions, pos::customerFieldsShown)),
              Card("廠   商   自   訂", partnerFields(fields, pos::supplierFieldCaptions, pos::supplierFieldsShown)),
              Card("盤   商   自   訂", dealerPrices(fields))},
        Card("貨   品   自   訂", itemFields(fields)), Card("自訂系統圖面", deskPictures(fields, settings))};
}

} // namespace kevra
