/*
 * Creates a whole group of items at once from a group code, a list of sizes and the fields they
 * have in common. createItems picks the item fields out of the form's record and passes them with
 * the code and the sizes to createItemGroup. The dialog stays open afterwards, and m_hasTried
 * remembers the attempt until the user closes it.
 */
#include "catalogue/rules/item_group.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/screens.h"

namespace kevra {

namespace {

// Based on the item code but under its own name, so the group code does not pass for the code of a
// single item.
constexpr auto GroupCode = goods::goodno.as("group");
// Likewise apart from rem, so the list of sizes is not taken for the items' remark.
constexpr auto Sizes = goods::rem.as("sizes");

void pickPicture(Screen& screen, Row& shared)
{
    const QString path = askForFile(&screen, {ChooseFileToImport});
    // Tested before the field is set: a path wider than the column is refused whole, since a
    // shortened one would no longer lead to the picture.
    if (textWidth(path) > goods::photopath.width)
        throw Refusal("檔案路徑太長,無法儲存", Refusal::Tone::Stop);
    shared.set(goods::photopath, path);
}

/// Answers once a group has been tried, stored or not; the item screen then starts again from its first item.
class ItemGroupDialog : public Screen {
public:
    explicit ItemGroupDialog(const Opening& opening) : Screen(opening)
    {
        setTitle("貨品整批建立處理");
        // The upper class comes first here: the sub-class button sends the user to an empty middle
        // class instead of opening its list.
        const ClassFields classes(UpperClass::Required);
        // clang-format off
        const Form group{
            getkey("貨組代號", GroupCode), br,
            textget("尺寸明細", Sizes).phrases("尺寸明細").lines(3).tip("各尺寸以逗號或換行分隔")};
        const Form shared{
            getkey("品項名稱", goods::goodname).phrases().span(2), br,
            getkey("品項規格", goods::spec).phrases().span(2), br,
            classes.top, classes.middle, br,
            classes.sub, br,
            getkey("計量單位", goods::unit), pricingUnit(), br,
            mainSupplier(), mainSupplierName().width(28), br,
            getkey("型　　別", goods::size1).phrases().width(28), getkey("廠　　牌", goods::model).phrases().width(28), br,
            Entry("每期用量", goods::reqty, Mask::Quantity), br,
            Entry("標準售價", goods::listprice, Mask::Price), costField("標準成本", goods::scost), br,
            getkey("貨品圖片", goods::photopath).span(2).button("瀏覽", ChooseFileToImport, pickPicture)};
        // clang-format on
        const Strip buttons{stretch, okButton([this] { createItems(); }).captioned("確　定"),
                            cancelButton([this] { closeRequested(); }).captioned("結　束")};
        setBody(Stack{Card("貨組與尺寸", group), Card("共同資料", shared), buttons});
    }

private:
    void createItems()
    {
        // Spaces and line breaks alone count as no sizes. This returns before m_hasTried is set,
        // so closing afterwards still counts as doing nothing.
        if (record()[Sizes].trimmed().isEmpty()) {
            inform("尺寸明細未輸入");
            return focusOn(Sizes);
        }
        Row shared(goods::table);
        for (const Column& field : record().columns()) {
            // Fields of other tables, such as the supplier's name that is only displayed, stay out
            // of the shared row.
            if (field.table == &goods::table)
                shared.setValue(field, record().value(field));
        }
        // Set before the attempt, so that a failed one counts too.
        m_hasTried = true;
        try {
            createItemGroup(context(), record()[GroupCode], record()[Sizes], shared);
            inform("存檔成功");
        } catch (const StoreError& error) {
            // The form keeps its input after a failure, so the user can correct it and try again.
            msgbox(MessageKind::Information, GroupNotSaved, error.message());
        }
    }

    // The cancel button comes here too, so leaving that way also answers once something was tried
    // and dismisses otherwise.
    void closeRequested() override { m_hasTried ? answer() : dismiss(); }

    bool m_hasTried = false;
};

} // namespace

void registerItemGroup(Registry& registry)
{
    registry.add<ItemGroupDialog>("goodgroup");
}

} // namespace kevra
