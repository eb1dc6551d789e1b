#include "framework/screens.h"
#include "maintenance/screens/settings_pages.h"

#include <QColorDialog>

namespace kevra {

namespace {

constexpr int MostDecimals = 4;
constexpr int SizeCodes = 14;

QColor colourOf(quint32 rgb)
{
    return QColor(rgb & 0xff, rgb >> 8 & 0xff, rgb >> 16 & 0xff);
}

void chooseColour(Screen& screen, Row& record)
{
    const QColor stored = colourOf(screen.settings().formRgb());
    const QColor chosen = QColorDialog::getColor(stored, &screen, "更改顏色");
    const QColor colour = chosen.isValid() ? chosen : stored;
    record.set(SwatchColour, colour.red() | colour.green() << 8 | colour.blue() << 16);
}

/// An empty box in the colour, so that it stands in line with the other fields.
Entry swatch(const QString& caption)
{
    return shown(caption, textField("swatchbox"), [] { return Value(); }).width(10);
}

Item colourChoice()
{
    return Item([](Screen& screen) {
        const Entry box = swatch("[02]背景顏色");
        QWidget* strip = Strip{box, scmdbtn("更改顏色", &chooseColour)}.build(screen);
        screen.record().put(SwatchColour, screen.settings().formRgb());
        screen.onRefresh([&screen, editor = screen.input(box.column).editor()] {
            QPalette colours;
            colours.setColor(QPalette::Base, colourOf(screen.record()[SwatchColour]));
            editor->setPalette(colours);
        });
        return strip;
    });
}

Item sizeCodes(SettingsFields& fields, int first, const QString& caption)
{
    Items boxes;
    for (int code = first; code < first + SizeCodes / 2; ++code)
        boxes.push_back(fields.text(code == first ? caption : QString(), {'3', 91 + 3 * code}, 3));
    return Strip(boxes);
}

} // namespace

Item generalPage(SettingsFields& fields)
{
    const QStringList printFormats{"標準", "A5(橫式)", "300型"};
    const QStringList pricePresets{"依貨品檔平均成本", "依最近進貨價格"};
    // clang-format off
    const Form basics{
        fields.options("[01]日期型態", {'1', 31}, {"台灣年", "月日年", "年月日", "日月年"}), br,
        colourChoice(), br,
        fields.named("[03]暫存目錄", setting::tempFolder), br,
        fields.digit("[04]數量小數", {'1', 250}, MostDecimals).note("位(0..3)"), br,
        fields.digit("[05]單價小數", {'1', 251}, MostDecimals).note("位(0..4)"), br,
        fields.digit("[06]總價小數", {'1', 252}, MostDecimals).note("位(0..4)"), br,
        fields.options("[07]密碼檢查", {'1', 40}, {"不使用", "啟動密碼"}), br,
        fields.noYes("[08]類別資料限制母類別項目", {'1', 41}), br,
        fields.text("[09]附件存放磁碟代碼", {'1', 311}, 1), br,
        Strip{fields.options("[10]採購/進貨/進退", {'1', 324}, {"無幣別", "有幣別"}), fields.text("台幣別", {'1', 321}, 3)}, br,
        fields.options("[11]稅別預設值", {'1', 320}, {"三聯", "二聯", "零稅"}), br,
        fields.options("[12]單據明細輸入時,貨品比對的方式", {'1', 325}, {"標準", "依貨品條碼編號"}), br,
        fields.text("[13]貨品整批代入預留筆數", {'1', 326}, 2), br,
        fields.options("[14]報表格線", {'1', 328}, {"劃線", "不劃線"}), br,
        fields.options("[15]進貨單列印格式", {'1', 329}, printFormats), br,
        fields.options("[16]進貨單價預設", {'1', 330}, pricePresets), br,
        fields.options("[17]進退單價預設", {'1', 331}, pricePresets)};
    const Form further{
        fields.named("[18]備份磁碟", setting::backupDrive).width(20).note("[例如 C ]").tip("磁碟代碼,或備份磁碟掛載的目錄"), br,
        fields.named("備份目錄", setting::backupFolder).width(20).note("[例如 KV_BACK ]"), br,
        fields.noYes("[19]自動計算移動加權平均修改/刪除", {'1', 337}), br,
        fields.noYes("[20]稅金是否可輸入", {'1', 338}), br,
        fields.noYes("[21]進貨貨品資料是否線上新增", {'1', 334}), br,
        fields.options("[22]進退單列印格式", {'1', 335}, printFormats), br,
        fields.options("[23]貨品檔有無盤商價", {'1', 336}, {"無", "有"}), br,
        fields.noYes("[24]統計分析是否含稅金", {'1', 339}), br,
        fields.options("[25]帳款月份年度", {'1', 340}, {"依日期型態", "採民國年"}), br,
        fields.text("[26]尺寸分界符號", {'3', 90}, 1), br,
        sizeCodes(fields, 0, "尺寸代碼排序表"), br,
        sizeCodes(fields, SizeCodes / 2, {}), br,
        note("(代碼長度為3個字元)"), br,
        fields.noYes("[27]租賃單是否顯示本期可用量", {'3', 133}), br,
        fields.options("[28]每期可用期數採", {'3', 134}, {"週", "月", "年"})};
    // clang-format on
    return Strip{Card(basics), Card(further)};
}

} // namespace kevra
