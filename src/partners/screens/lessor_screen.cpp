/*
 * Defines the window for lessor records and registers it as "renter", together with an adjustment
 * window. The constructor tells RecordScreen the key field and the names of the query, browse and
 * print windows, then lays out three forms: identity above contact in one column, staff and
 * remarks beside them. A new record gets its date and sex from startNew().
 */
#include "framework/forms/card_column.h"
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// Option codes count from 1 in the order of the captions, so 1 is 男, the first of 男, 女, 法人 below.
// Reordering those captions would change what this default and the stored codes mean.
constexpr int Male = 1;

class LessorScreen : public RecordScreen {
public:
    explicit LessorScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "出租人基本資料管理系統",
                                    .key = renter::renno,
                                    .queryWindow = "rentersfmt",
                                    .browseWindow = "lookrenterbrs",
                                    .printWindow = "prenter",
                                    .blankKeyMessage = {},
                                })
    {
        // clang-format off
        const Form identity{
            fgetkey("出租人代號", renter::renno).mainKey().search("seekrenter").width(18), br,
            getkey("出租人名稱", renter::renname).phrases().span(2), br,
            getkey("簡        稱", renter::shotname), opkey("性        別", renter::sex, {"男", "女", "法人"}), br,
            getkey("統編/證號", renter::idno), br,
            getkey("負  責  人", renter::president).width(20), getkey("聯  絡  人", renter::attention).width(20)};
        const Form contact{
            getkey("電 話(一)", renter::tel1), getkey("電 話(二)", renter::tel2), br,
            getkey("傳 真(一)", renter::fax1), getkey("傳 真(二)", renter::fax2), br,
            getkey("行動電話", renter::mobtel), br,
            getkey("E_MAIL", renter::email).span(2), br,
            getkey("公司地址", renter::addressc).phrases().addressButton().span(2), br,
            getkey("發票地址", renter::addressr).addressButton().span(2), br,
            getkey("郵遞區號", renter::areano), getkey("區  域  別", renter::placeno).pick("lookctmarea", "按此鈕選取區域別")};
        // The staff name is display only: it is found through the sales row whose salesno equals
        // the lessor's salesno, so the lessor record keeps just the code.
        const Form care{
            staffKey(renter::salesno), br,
            shown("業務名稱", sales::salesname).by(sales::salesno, renter::salesno), br,
            getkey("建檔日期", renter::datadate), br,
            textget("備     註", renter::remark).phrases().width(28).lines(14)};
        // clang-format on
        setBody(Strip{CardColumn{Card("基本資料", identity), Card("聯絡方式", contact)}, Card("業務與備註", care)});
    }

private:
    // Both defaults go into the record before the user types, so they can still be changed in the
    // form.
    void startNew() override { record().set(renter::datadate, context().today()).set(renter::sex, Male); }
};

} // namespace

void registerLessorScreen(Registry& registry)
{
    registry.add<LessorScreen>("renter");
    registry.add("scr_renter", screenAdjustment("調整視窗"));
}

} // namespace kevra
