/*
 * Sets up the goods catalogue pages: a record screen that edits one page with its 18 item slots,
 * and the query, search and browse windows around it. The windows find one another only by string
 * key: the screen names posgsetsfmt, lookposgsetbrs and seekposgset, and registerGoodsPages has to
 * register them under exactly these names.
 */
#include "framework/screens.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

// Slot [r-c] is goodno 3 × (r − 1) + c; the cashier shows the first 18.
const Column& tileSlot(int row, int column)
{
    // Row 4, column 2 gives 3 × 3 + 2 = 11, so goodno11. The column found is dereferenced at once,
    // so the table must have goodno1 to goodno18.
    return *posgset::table.column("goodno" + std::to_string(3 * (row - 1) + column));
}

// Lays the slots out as the caption numbers them, with a break after each third box, so that the
// form has six rows of three.
Form tileSlots()
{
    Items slots;
    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 3; ++column)
            slots.push_back(fgetkey(QString("[%1-%2]商品").arg(row).arg(column), tileSlot(row, column))
                                .lookup(goods::goodno)
                                .search("seekgood"));
        slots.push_back(br);
    }
    return Form(std::move(slots));
}

class GoodsPagesScreen : public RecordScreen {
public:
    explicit GoodsPagesScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "商品目錄設定",
                                    .key = posgset::thno,
                                    .queryWindow = "posgsetsfmt",
                                    .browseWindow = "lookposgsetbrs",
                                })
    {
        // clang-format off
        const Form page{
            fgetkey("設定編號", posgset::thno).mainKey().searchUnder("seekposgset"), getkey("設定名稱", posgset::thname),
            getkey("排　　序", posgset::tindex)};
        // clang-format on
        setBody(Stack{Card("目錄", page), Card("商品", tileSlots())});
    }
};

} // namespace

void registerGoodsPages(Registry& registry)
{
    // The search window and the browse window both copy this list, which keeps their columns the
    // same.
    const std::vector<Entry> columns{
        {"設定編號", posgset::thno}, {"設定名稱", posgset::thname}, {"排序", posgset::tindex}};

    registry.add<GoodsPagesScreen>("posgset");
    registry.add("scr_posgset", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"}));

    // clang-format off
    registry.add("posgsetsfmt", Prompt{
        .title = "商品目錄設定查詢視窗",
        .body = Form{fgetkey("設定編號", posgset::thno).lookup(posgset::thno).searchUnder("seekposgset")},
        .answer = [](Row& row) { return Choice{row[posgset::thno].trimmed()}; }});

    registry.add("seekposgset", Seek{.title = "商品目錄查詢視窗", .view = &views::posgset_sv, .columns = columns});

    registry.add("lookposgsetbrs", Browse{
        .title = "商品目錄設定資料瀏覽",
        .rows = from(posgset::table),
        .columns = columns,
        .sorts = {{"設定編號", posgset::thno}, {"設定名稱", posgset::thname}, {"排序", posgset::tindex}},
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
