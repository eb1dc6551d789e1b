/*
 * Builds the fields that the item windows share, so that captions, search windows and cost rules
 * are the same in each. The pick buttons of the middle and the sub-class come from one function,
 * lowerClass, driven by a LowerLevel constant; ClassFields joins them with the top class, and
 * itemSelection puts the code range before them.
 */
#include "catalogue/screens/item_fields.h"

#include "catalogue/rules/item_classes.h"
#include "catalogue/rules/item_criteria.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr char PickTip[] = "按此鈕可選擇資料";

struct LowerLevel {
    Field<QString> field;
    Field<QString> upper;
    const char* window;
    // Gives the classes to offer under an upper code. With UpperClass::Optional that code can be
    // blank.
    Query (*classesOf)(const QString&);
    const char* upperMissing;
};

constexpr LowerLevel MiddleLevel{goods::mkindno, goods::kindno, "lookmkindi", middleClassesOf,
                                 "大類別未輸入，請檢查。"};
constexpr LowerLevel SubLevel{goods::skindno, goods::mkindno, "lookskindi", subClassesOf, "中類別未輸入，請檢查。"};

Entry lowerClass(const QString& caption, const LowerLevel& level, UpperClass upper)
{
    // Level and rule are captured by value, because the button is pressed long after this function
    // has returned.
    return getkey(caption, level.field).button("...", PickTip, [level, upper](Screen& screen, Row& row) {
        // Only the level directly above is checked: for a sub-class, a blank mkindno stops the
        // pick and gets the focus, while kindno is not looked at.
        if (upper == UpperClass::Required && isBlank(row[level.upper])) {
            screen.inform(level.upperMissing);
            screen.focusOn(level.upper);
        } else if (const auto choice = screen.ask(level.window, {.rows = level.classesOf(row[level.upper])});
                   choice && !isBlank(choice->key)) {
            // Without a choice, or with a blank key, the class already in the row stays.
            row.set(level.field, choice->key);
        }
    });
}

} // namespace

Entry itemKey(const QString& caption, const Column& column)
{
    return fgetkey(caption, column).lookup(goods::goodno).search("seekgood");
}

Item itemRange(const QString& caption, RangeStart start)
{
    return pchoice_w(caption, itemCriteria::firstCode, itemCriteria::lastCode, goods::goodno, "seekgood", start);
}

ClassFields::ClassFields(UpperClass upper)
    : top(getkey("大  類  別", goods::kindno).pick("lookkind")), middle(lowerClass("中  類  別", MiddleLevel, upper)),
      sub(lowerClass("細  類  別", SubLevel, upper))
{
}

Items itemSelection(RangeStart start)
{
    ClassFields classes(UpperClass::Optional);
    return {
        itemRange("品項代號 從", start), br, classes.top.note("(空白表全部)"), br, classes.middle, br, classes.sub, br};
}

Entry costField(const QString& caption, const Column& column, Mask mask)
{
    // The right is asked of the screen that shows the field, not when the entry is built.
    return Entry(caption, column, mask).visibleWhen([](Screen& screen) { return screen.context().seesCosts(); });
}

Entry pricingUnit()
{
    return getkey("計價單位", goods::unitp).width(10).pick("lookgunit");
}

Entry mainSupplier()
{
    return fgetkey("主供應商", goods::supno).search("seeksup");
}

Entry mainSupplierName()
{
    return shown("廠商名稱", sup::supname).by(sup::supno, goods::supno);
}

Form userFieldForm(const std::vector<UserField>& fields, int across)
{
    Items items;
    for (int count = 0; const UserField& each : fields) {
        items.push_back(getkey(each.caption, each.field));
        // Breaks the row after every full set: with 7 fields and 5 across, the break follows the
        // fifth and two remain on the second row. The number across must not be 0, as it is a
        // divisor.
        if (++count % across == 0)
            items.push_back(br);
    }
    return Form(items);
}

} // namespace kevra
