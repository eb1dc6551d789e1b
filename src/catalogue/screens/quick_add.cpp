#include "catalogue/rules/items.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

/// Adds the item whose code, its first argument, was typed into a document's line. Answers the stored item.
class QuickAdd : public Screen {
public:
    explicit QuickAdd(const Opening& opening) : Screen(opening)
    {
        // Whoever may not add on the item screen may not add here either.
        context().refuseUnlessMayAdd("goods");
        setTitle("貨品資料線上新增");
        setMode(Mode::New);
        record() = Row(goods::table, {{goods::goodno, argument(0)}, {goods::gbarcode, argument(0)}});
        // clang-format off
        const Form fields{
            fgetkey("貨品代號", goods::goodno).mainKey().search("seekgood"), br,
            getkey("貨品名稱", goods::goodname).span(2), br,
            getkey("貨品規格", goods::spec).span(2), br,
            getkey("條碼編號", goods::gbarcode), getkey("原廠貨號", goods::sgoodno), br,
            getkey("計量單位", goods::unit), br,
            getkey("大  單  位", goods::punit1), getkey("換  算  值", goods::pquan1), br,
            getkey("中  單  位", goods::punit2), getkey("換  算  值", goods::pquan2), br,
            getkey("單位重量", goods::gw), Entry("安全庫存", goods::safeqty, Mask::Quantity), br,
            getkey("存放位置", goods::stocks), getkey("折        數", goods::discrate), br,
            costField("平均成本", goods::cost), costField("標準成本", goods::scost), br,
            textget("產品描述", goods::desc2).span(2)};
        // clang-format on
        setBody(Stack{Card(fields), okCancel([this] { save(); })});
    }

private:
    void save()
    {
        try {
            const Row stored = addItem(db(), record());
            answer({stored[goods::goodno], stored});
        } catch (const StoreError& error) {
            msgbox(MessageKind::Information, "存檔不成功,請重試!", error.message());
            dismiss();
        }
    }
};

} // namespace

void registerQuickAdd(Registry& registry)
{
    registry.add<QuickAdd>("newgoods");
}

} // namespace kevra
