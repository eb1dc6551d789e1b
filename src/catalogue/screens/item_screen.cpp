/*
 * Builds the screen that keeps the item records: its cards of fields, its command buttons and what
 * those do. The constructor assembles the body from identity(), dealerPrices() and
 * stockAndPrices(); after that the buttons and the overrides startNew(), prepareSave() and
 * search() do the work. They share the base class's current record() and open other windows by
 * registered name. An action that cannot go ahead throws a Refusal or simply returns.
 */
#include "catalogue/rules/items.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/item_pickers.h"
#include "catalogue/screens/screens.h"
#include "framework/pickers/rewinding_inquiry.h"
#include "framework/screens.h"

namespace kevra {

namespace {

// The position gives the level: the first price is captioned as level 1, so reordering the array
// puts prices under other captions.
constexpr Field<Decimal> DealerPrices[] = {goods::listprice1, goods::listprice2, goods::listprice3, goods::listprice4,
                                           goods::listprice5};

class ItemScreen : public RecordScreen {
public:
    explicit ItemScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "品項基本資料管理系統",
                                    .key = goods::goodno,
                                    .queryWindow = "goodsfmt",
                                    .browseWindow = "lookgoodbrs",
                                    .printWindow = "pgoods",
                                    .blankKeyMessage = "貨品代號沒有輸入",
                                })
    {
        const Form texts{textget("品項描述", goods::desc2).phrases().lines(3),
                         textget("詳細規格", goods::desc12).phrases().lines(3)};
        const Item photo = getimage(
            goods::photopath, {220, 170}, [this] { ask("goodspg"); }, "檔名");
        // Two pairs to a line of the identity leave room for the dealer prices beside it at 1024 pixels.
        setBody(Stack{Strip{Card("基本資料", identity()), Card("盤商價", dealerPrices()), Card("圖片", photo)},
                      Strip{Card("庫存與價格", stockAndPrices()),
                            Card("自 訂 欄 位", userFieldForm(itemUserFields(settings()), 2))},
                      Card(texts)},
                commands());
        jumpKey(Qt::Key_F7, goods::udcname1);
    }

private:
    // Copying is limited to New mode because copyItem() is handed the record on the screen to
    // fill.
    BarParts commands()
    {
        return {
            scmdbtn("複製", [this] { copyFromItem(); })
                .key('Q')
                .icon("edit-copy")
                .tip("按此鈕可拷貝已存在資料")
                .enabledWhen([this] { return mode() == Mode::New; }),
            scmdbtn("貨組建立", [this] { createGroup(); }).key('G').icon("object-group").needs(Right::New),
        };
    }

    Form identity() const
    {
        ClassFields classes(UpperClass::Required);
        // The pointers change the entries inside classes itself, so this has to come before they
        // are put into the form below.
        for (Entry* level : {&classes.top, &classes.middle, &classes.sub})
            level->width(18).pickOnly(classesAreOnlyPicked(settings()));
        // clang-format off
        return {
            fgetkey("品項代號", goods::goodno).mainKey().search("seekgood"), br,
            getkey("品項名稱", goods::goodname).phrases().span(2), br,
            getkey("品項規格", goods::spec).phrases().span(2), br,
            getkey("條碼編號", goods::gbarcode).phrases().width(22), getkey("原廠貨號", goods::sgoodno).phrases().width(22), br,
            getkey("型　　別", goods::size1).phrases().width(22), getkey("廠　　牌", goods::model).phrases().width(22), br,
            getkey("建檔日期", goods::datadate), chkbox("停產", goods::stopmark), br,
            classes.top, classes.middle, br,
            classes.sub, mainSupplier(), br,
            mainSupplierName().span(2)};
        // clang-format on
    }

    // Not const like identity(), since the button's lambda calls the non-const
    // showStockPerStore().
    Form stockAndPrices()
    {
        const Strip onHand{shown("目前庫存", goods::quantity).mask(Mask::Quantity),
                           scmdbtn("分倉", [this] { showStockPerStore(); })
                               .key('W')
                               .icon("view-list-details")
                               .tip("查詢各個分倉庫存")};
        // clang-format off
        return {
            getkey("計量單位", goods::unit), pricingUnit(), br,
            Entry("標準售價", goods::listprice, Mask::Price), getkey("折　　數", goods::discrate).note("％"), br,
            costField("平均成本", goods::cost), costField("標準成本", goods::scost), br,
            getkey("存放位置", goods::stocks).width(12), Entry("每期用量", goods::reqty, Mask::Quantity), br,
            onHand.span(2)};
        // clang-format on
    }

    Form dealerPrices() const
    {
        Items rows;
        for (int level = 1; const auto& price : DealerPrices) {
            // Level 1 gets its number only if dealer pricing is on; levels 2 to 5 have one
            // regardless. With it off, the first caption is a space and the name, the second "2 "
            // and the name.
            const QString number = level > 1 || dealerPricesOn(settings()) ? QString::number(level) : QString();
            // level goes up only after dealerLevelName() has taken it, so number and name belong
            // to the same level.
            const QString caption = number + ' ' + dealerLevelName(settings(), level++);
            rows.insert(rows.end(), {Entry(caption, price, Mask::Price), br});
        }
        return Form(rows);
    }

    void startNew() override { record().set(goods::datadate, context().today()); }

    bool prepareSave() override
    {
        // The override itself returns true regardless, so a save can be stopped here only by an
        // exception out of this call.
        refuseNegativeCosts(record());
        return true;
    }

    void search() override
    {
        if (const auto code = inquireOrRewind(satellite("goodsfmt"), itemInquiry()))
            goTo(Value(*code));
    }

    void copyFromItem()
    {
        const auto source = ask("goodref");
        // Covers both a dismissed prompt and a blank code; a code that finds no item ends just as
        // quietly below.
        if (!source || isBlank(source->key))
            return;
        if (const auto item = db().find(goods::goodno, source->key))
            copyItem(record(), *item);
    }

    void showStockPerStore()
    {
        const Rows stores = db().rows(stockPerStore(key()));
        if (stores.empty())
            throw Refusal("無分倉庫存");
        ask("looksqty", {.rows = stores});
    }

    void createGroup()
    {
        // Tested before the window opens, so that goTo() below does not pull the screen away from
        // a record still being edited.
        if (isEditing())
            throw Refusal("此功能僅能在查詢狀態下使用");
        if (ask("goodgroup"))
            goTo(Value());
    }
};

} // namespace

void registerItemScreen(Registry& registry)
{
    // QuickAdd checks the right to add against this same name, "goods".
    registry.add<ItemScreen>("goods").modal();
    registry.add("scr_goods", screenAdjustment("調整視窗"));
}

} // namespace kevra
