#include "contacts/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

// Numbers longer than this are reached through the lists.
constexpr auto SoughtNumber = textField("lcTradeno", 10);
constexpr auto SoughtCreator = wkmsg::tsalesno.as("lcTsalesno");
constexpr auto SoughtSubject = textField("lcWksub", 40);
constexpr auto SoughtContent = textField("lcWkmemo", 40);
constexpr auto HandlerName = sales::salesname.as("handlername");

/// The creator, else the subject, else the content; with nothing given, every item.
Query itemsMatching(const Row& criteria)
{
    Expr wanted;
    if (const QString creator = criteria[SoughtCreator].trimmed(); !creator.isEmpty())
        wanted = wkmsg::tsalesno == creator;
    else if (const QString subject = criteria[SoughtSubject].trimmed(); !subject.isEmpty())
        wanted = contains(wkmsg::wksub, subject);
    else if (const QString content = criteria[SoughtContent].trimmed(); !content.isEmpty())
        wanted = contains(wkmsg::wkmemo, content);
    return from(wkmsg::table).where(wanted).orderBy({wkmsg::tradeno});
}

} // namespace

void registerToDoPickers(Registry& registry)
{
    const std::vector<Column> criteria{SoughtNumber, SoughtCreator, SoughtSubject, SoughtContent};
    const auto exceptFor = [&](const Column& kept) { return allBlankBut(criteria, kept); };
    const auto creatorName = shown("人員名稱", sales::salesname).by(sales::salesno, wkmsg::tsalesno);

    // clang-format off
    registry.add("seekwkmsg", Seek{
        .title = "待辦事項選擇視窗",
        .view = &views::wkmsg_sv,
        .columns = {{"待辦單號", wkmsg::tradeno}, {"建檔日期", wkmsg::tradedate}, {"待辦主旨", wkmsg::wksub}}});

    registry.add("wkmsgsfmt", Inquiry{
        .title = "待辦事項查詢視窗",
        .criteria = Form{
            fgetkey("待辦單號", SoughtNumber).lookup(wkmsg::tradeno).search("seekwkmsg")
                .enabledWhen(exceptFor(SoughtNumber)), br,
            fgetkey("建檔人員", SoughtCreator).lookup(sales::salesno).search("seeksales")
                .enabledWhen(exceptFor(SoughtCreator)), br,
            getkey("待辦主旨", SoughtSubject).enabledWhen(exceptFor(SoughtSubject)), br,
            getkey("待辦內容", SoughtContent).enabledWhen(exceptFor(SoughtContent))},
        .key = SoughtNumber,
        .find = itemsMatching,
        .pickWindow = "lookwkmsg"});

    registry.add("lookwkmsg", Pick{
        .title = "待辦事項資料瀏覽視窗",
        .columns = {{"待辦單號", wkmsg::tradeno}, {"待辦日期", wkmsg::tradedate}, {"待辦主旨", wkmsg::wksub},
                    {"建檔人員", wkmsg::tsalesno}, creatorName}});

    registry.add("lookwkmsgbrs", Browse{
        .title = "待辦事項記錄資料瀏覽",
        .rows = from(wkmsg::table).selectAll(wkmsg::table)
                    .select({lookup(sales::salesname, sales::salesno, wkmsg::salesno).as(HandlerName)}),
        .columns = {{"待辦單號", wkmsg::tradeno}, {"建檔日期", wkmsg::tradedate}, {"處理人員", wkmsg::salesno},
                    {"人員名稱", HandlerName}, {"待辦主旨", wkmsg::wksub},
                    shown("處理說明", wkmsg::wkmemo, [](const Row& row) { return row[wkmsg::wkmemo].left(100); }),
                    {"結案日期", wkmsg::okdate}},
        .sorts = {{"待辦單號", wkmsg::tradeno}, {"建檔日期", wkmsg::tradedate}, {"處理人員", wkmsg::salesno},
                  {"人員名稱", HandlerName}, {"結案日期", wkmsg::okdate}}});
    // clang-format on
}

} // namespace kevra
