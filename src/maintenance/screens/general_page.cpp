/*
 * Builds the general settings page as two cards side by side, mostly from fields bound to
 * positions in the settings. The background colour is the exception: its number lives in the
 * screen's record under a column of its own, is changed by a button and shown by painting an empty
 * box. The size codes share one setting and are spread over three lines of boxes.
 */
#include "framework/forms/theme.h"
#include "framework/screens.h"
#include "maintenance/screens/settings_pages.h"

#include <QColorDialog>

namespace kevra {

namespace {

constexpr int MostDecimals = 4;
constexpr int SizeCodes = 14;
constexpr int SizeCodesInALine = 5;
constexpr int SizeCodeWidth = 3;

/// A caption that would widen its column past 1024 pixels goes on two lines, after `end`.
Entry twoLines(Entry entry, const QString& end)
{
    entry.caption.replace(end, end + u'\n');
    return entry;
}

void chooseColour(Screen& screen, Row& record)
{
    // The dialog opens on the colour from the settings, and cancelling it puts that same colour
    // into the record.
    const QColor stored = theme::fromRgbNumber(screen.settings().formRgb());
    const QColor chosen = QColorDialog::getColor(stored, &screen, "更改顏色");
    const QColor colour = chosen.isValid() ? chosen : stored;
    // Packs red into the lowest byte, green into the second and blue into the third: red 255,
    // green 128, blue 0 gives 255 + 128 * 256 = 33023. The same number is read back by
    // theme::fromRgbNumber().
    record.set(SwatchColour, colour.red() | colour.green() << 8 | colour.blue() << 16);
}

/// An empty box in the colour, so that it stands in line with the other fields.
Entry swatch(const QString& caption)
{
    return shown(caption, textField("swatchbox"), [] { return Value(); }).width(10);
}

Item colourChoice()
{
    // The order matters: the strip is built first, because the editor of the swatch exists only
    // after that, and the refresh hook keeps a pointer to it. The hook reads the record at each
    // refresh, so a colour just chosen shows before it is saved.
    return Item([](Screen& screen) {
        const Entry box = swatch("[02]背景顏色");
        QWidget* strip = Strip{box, scmdbtn("更改顏色", &chooseColour)}.build(screen);
        screen.record().put(SwatchColour, screen.settings().formRgb());
        screen.onRefresh([&screen, editor = screen.input(box.column).editor()] {
            QPalette colours;
            colours.setColor(QPalette::Base, theme::fromRgbNumber(screen.record()[SwatchColour]));
            editor->setPalette(colours);
        });
        return strip;
    });
}

// Makes one line of at most five boxes, beginning at code `first`, with a caption on the first box
// if asked for.
Item sizeCodes(SettingsFields& fields, int first, bool captioned)
{
    Items boxes;
    // The end is held to the 14 codes there are: from 0 come codes 0 to 4, from 5 come 5 to 9, and
    // from 10 just 10 to 13, four boxes instead of five.
    for (int code = first; code < std::min(first + SizeCodesInALine, SizeCodes); ++code) {
        const Entry box = fields.text(pos::slot(pos::sizeCodes, code, SizeCodeWidth));
        boxes.push_back(code == first && captioned ? box : uncaptioned(box));
    }
    return Strip(boxes);
}

} // namespace

// Most fields are tied to a position, while the temporary folder and the two backup fields are
// tied to a setting by name. The caption texts given to twoLines() must occur in the captions, or
// the lines are not broken.
Item generalPage(SettingsFields& fields)
{
    // clang-format off
    const Form basics{
        fields.options(pos::dateForm), br,
        colourChoice(), br,
        fields.named("[03]暫存目錄", setting::tempFolder), br,
        fields.digit(pos::quantityDecimals, MostDecimals).note("位(0..3)"), br,
        fields.digit(pos::priceDecimals, MostDecimals).note("位(0..4)"), br,
        fields.digit(pos::amountDecimals, MostDecimals).note("位(0..4)"), br,
        fields.options(pos::loginCheck), br,
        twoLines(fields.options(pos::classesLimitedToParent), "限制"), br,
        fields.text(pos::attachmentDrive), br,
        Strip{fields.options(pos::purchasesUseCurrencies), fields.text(pos::localCurrency)}, br,
        fields.options(pos::defaultTaxKind), br,
        twoLines(fields.options(pos::itemMatching), ","), br,
        fields.count(pos::purchaseBlankLines), br,
        fields.options(pos::reportRules), br,
        fields.options(pos::purchasePrintForm), br,
        fields.options(pos::purchasePriceSource), br,
        fields.options(pos::purchaseReturnPriceSource)};
    // The three calls to sizeCodes() begin at 0, 5 and 10 and together cover the 14 codes; a
    // larger number of codes than 15 would need a further line. One caption serves them all.
    const Form further{
        fields.named("[18]備份磁碟", setting::backupDrive).width(20).note("[例如 C ]").tip("磁碟代碼,或備份磁碟掛載的目錄"), br,
        fields.named("備份目錄", setting::backupFolder).width(20).note("[例如 KV_BACK ]"), br,
        twoLines(fields.options(pos::averageCostFollowsChanges), "加權"), br,
        fields.options(pos::taxIsTyped), br,
        twoLines(fields.options(pos::purchaseAddsItems), "資料"), br,
        fields.options(pos::purchaseReturnPrintForm), br,
        fields.options(pos::dealerPrices), br,
        fields.options(pos::statisticsIncludeTax), br,
        fields.options(pos::accountYears), br,
        fields.text(pos::sizeSeparator), br,
        sizeCodes(fields, 0, true), br,
        sizeCodes(fields, SizeCodesInALine, false), br,
        sizeCodes(fields, 2 * SizeCodesInALine, false), br,
        note("(代碼長度為3個字元)"), br,
        twoLines(fields.options(pos::showsAvailability), "顯示"), br,
        fields.options(pos::availabilityPeriod)};
    // clang-format on
    return Strip{Card(basics), Card(further)};
}

} // namespace kevra
