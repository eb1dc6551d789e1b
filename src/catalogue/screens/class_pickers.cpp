/*
 * Registers the windows in which users find item classes and the documents that created them. The
 * windows for the classes themselves are written out one by one, while registerDocumentWindows
 * makes a matching set of four for middle-class and sub-class documents from one description.
 * Within a set the inquiry is the hub: its number box opens the seek window, and what it finds is
 * shown in the pick window. Windows refer to one another by registered name only.
 */
#include "catalogue/rules/item_classes.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

/// What the windows that find a middle-class or a sub-class document differ in.
struct DocumentWindows {
    ClassDocument document;
    // Handed on to the seek window as a pointer, so the view has to outlive the registration; both
    // callers pass one from views.
    const View* view;
    QString name;
    QString level;
    QString upperLevel;
    // Must be the name of a seek window that is registered for the level above, such as "seekkind"
    // for the middle classes.
    QString upperSeek;
};

// The two ends of the inquiry's date range. They exist only in its criteria; the documents have a
// single date.
constexpr auto FirstDay = dateField("firstday");
constexpr auto LastDay = dateField("lastday");

void registerDocumentWindows(Registry& registry, const DocumentWindows& windows)
{
    const ClassDocument& document = windows.document;
    // The name "mkind" gives seekmkind and lookmkind here, and lookmkindbrs and mkindsfmt further
    // down. The class screens open these windows by the full names, so a changed prefix or suffix
    // has to be changed there too.
    const QString seek = "seek" + windows.name;
    const QString pick = "look" + windows.name;
    const Entry date("建檔日期", document.date);
    const Entry upperCode(windows.upperLevel + "代號", document.upperClass);
    const Entry upperName = getkey(windows.upperLevel + "名稱", document.upperName).width(30);
    // Used to switch off the other criteria as soon as a document number is filled in.
    const Condition withoutNumber = allBlank({document.number});

    // clang-format off
    registry.add(seek, Seek{
        .title = windows.level + "查詢視窗",
        .view = windows.view,
        .columns = {{windows.level + "單號", document.number}, upperCode,
                    Entry(upperName).by(document.upperCode, document.upperClass), date}});

    // The sort captions are taken from the entries, so they stay equal to the column headings when
    // a level words them differently.
    registry.add(pick + "brs", Browse{
        .title = windows.level + "資料瀏覽",
        .rows = document.withUpperNames(),
        .columns = {{"類別單號", document.number}, date, upperCode, upperName},
        .sorts = {{"類別單號", document.number}, {date.caption, document.date},
                  {upperCode.caption, document.upperClass}, {upperName.caption, document.upperName}}});

    // The number and the upper class lock each other: filling in one disables the other. The dates
    // do not lock the number, because the last day starts as today and would keep it disabled from
    // the outset.
    registry.add(windows.name + "sfmt", Inquiry{
        .title = windows.level + "資料查詢視窗",
        .criteria = Form{
            fgetkey(windows.level + "單號", document.number).lookup(document.number).search(seek)
                .enabledWhen(allBlank({document.upperClass})), br,
            fgetkey(upperCode.caption, document.upperClass).lookup(document.upperCode).search(windows.upperSeek)
                .enabledWhen(withoutNumber), br,
            range(getkey("查詢建立日期範圍 從:", FirstDay).enabledWhen(withoutNumber),
                  getkey("至:", LastDay).today().enabledWhen(withoutNumber))},
        .key = document.number,
        .find = [document](const Row& criteria) {
            // The lambda holds its own copy of the document. The description passed in is a
            // temporary that ends with the registration, while this runs whenever a user searches.
            return document.matching(criteria[document.upperClass], criteria[FirstDay], criteria[LastDay]);
        },
        .pickWindow = pick,
        .skipsEmptyList = true});

    // Names no rows of its own, unlike the class lists below: the inquiry above uses it as its
    // pick window and supplies what it found.
    registry.add(pick, Pick{
        .title = windows.level + "資料瀏覽視窗",
        .columns = {{"單號", document.number}, date, upperCode, upperName}});
    // clang-format on
}

} // namespace

void registerClassPickers(Registry& registry)
{
    // Shared by the pick list and the seek window of the middle classes, so both show the same
    // columns.
    const std::vector<Entry> middleClass{{"中類別代號", mkindi::mkindno},
                                         getkey("中類別名稱", mkindi::mkindname).width(36)};
    // clang-format off
    registry.add("lookkind", Pick{
        .title = "品項大類別資料瀏覽視窗",
        .columns = {{"類別代號", kind::kindno}, getkey("類別名稱", kind::kindname).width(36)},
        .rows = from(kind::table)});

    registry.add("lookmkindi", Pick{.title = "中類別資料瀏覽視窗", .columns = middleClass, .rows = from(mkindi::table)});

    registry.add("lookskindi", Pick{
        .title = "細類別資料瀏覽視窗",
        .columns = {{"細類別代號", skindi::skindno}, getkey("細類別名稱", skindi::skindname).width(36)},
        .rows = from(skindi::table)});

    registry.add("seekkind", Seek{
        .title = "大類別查詢視窗",
        .view = &views::kind_sv,
        .columns = {{"大類別代號", kind::kindno}, getkey("大 類 別 名 稱", kind::kindname).width(36)}});

    registry.add("seekmkindi", Seek{.title = "中類別查詢視窗", .view = &views::mkindi_sv, .columns = middleClass});
    // clang-format on

    registerDocumentWindows(registry, {middleClassDocument, &views::mkind_sv, "mkind", "中類別", "大類別", "seekkind"});
    // The upper level of a sub-class is the middle class, hence its captions and its seek window
    // here.
    registerDocumentWindows(registry, {subClassDocument, &views::skind_sv, "skind", "細類別", "中類別", "seekmkindi"});
}

} // namespace kevra
