/*
 * Makes up the main customer screen: cards of fields in two columns, buttons for copying and for
 * the extra pages, and the steps taken on a new record, before a save and in a search.
 * PartnerScreen supplies the common working and is steered by the options given to its constructor
 * and by the overrides here. The cards are plain functions that describe entries and hold no
 * state. The extra pages edit this screen's record, so their changes are kept or dropped with it.
 */
#include "framework/forms/card_column.h"
#include "framework/pickers/rewinding_inquiry.h"
#include "partners/rules/partner_records.h"
#include "partners/rules/partner_settings.h"
#include "partners/screens/customer_pickers.h"
#include "partners/screens/partner_screen.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

constexpr char BlankCode[] = "客戶代號無法為空白";

// This just informs: a second customer of the same name is allowed, and the user may go on.
void noticeNamesake(Screen& screen, const Row& customer)
{
    if (const auto other = namesakeOf(screen.db(), customer))
        screen.inform("有相同之客戶名稱,客戶代號為 " + *other);
}

Command page(const QString& caption, const QString& window)
{
    // The window name is captured by value, since the button is pressed after this function has
    // returned.
    return scmdbtn(caption, [window](Screen& screen) { screen.ask(window); });
}

// clang-format off
Card identity()
{
    // Leaving the name has two effects, the notice about a namesake and the filling of the short
    // name.
    return {"基本資料", Form{
        Strip{fgetkey("客戶代號", ctm::ctmno).mainKey().search("seekctm"),
              getkey("客戶名稱", ctm::ctmname).phrases().width(40).span(2)
                  .onLeave(noticeNamesake).onLeave(fillsShortName(ctm::ctmname, ctm::shortname))}.span(2), br,
        getkey("客戶簡稱", ctm::shortname).width(20), taxId("統一編號", ctm::idno), br,
        getkey("負  責  人", ctm::president).width(20), getkey("聯  絡  人", ctm::attention).width(20), br,
        customerKey("集團編號", ctm::ctmno2), chkbox("暫停交易", ctm::stopmk)}};
}

Card telephones()
{
    return {"聯絡方式", Form{
        getkey("電 話(一)", ctm::tel1), getkey("電話(二)", ctm::tel2), br,
        getkey("傳 真(一)", ctm::fax1), getkey("傳真(二)", ctm::fax2), br,
        getkey("行動電話", ctm::mobtel), br,
        getkey("E_MAIL", ctm::email).span(2)}};
}

Card addresses()
{
    return {"地址", Form{
        getkey("郵遞區號", ctm::areano), getkey("國  家  別", ctm::countryno), br,
        getkey("公司地址", ctm::addressc).phrases().addressButton().span(2), br,
        getkey("發票地址", ctm::addressr).addressButton().span(2), br,
        getkey("送貨地址 1", ctm::addresss).addressButton().span(2), br,
        getkey("2", ctm::addresss2).addressButton().span(2), br,
        getkey("3", ctm::addresss3).addressButton().span(2)}};
}

Card invoicing()
{
    // The title and number for invoices are kept apart from the customer's own name and tax
    // number, and the page ctmm shows the same fields. The note means that a price of 105 with tax
    // included stands for 100 before tax.
    return {"發票", Form{
        invoiceTitle().width(44).span(2), br,
        taxId("發票統編", ctm::ctmidno), br,
        Strip{opkey("加  值  稅", ctm::taxmark, {"三聯", "二聯", "零稅"}),
              chkbox("三聯稅內含", ctm::tax3in).note("(銷貨單售價除1.05)")}.span(2)}};
}

Card terms()
{
    // The order of the payment choices matters, because paymentTerms reads type 1 as 貨到, the first
    // one. The payment kind may be left blank: prepareSave then fills in what the note promises.
    // The credit used is shown but cannot be typed.
    return {"交易條件", Form{
        Strip{opkey("付款方式", ctm::paytype, {"貨到", "月結"}), spin({}, ctm::payday, 0, 999).note("天")},
        spin("結  帳  日", ctm::debtday, 0, 31), br,
        getkey("付款種類", ctm::paytrem).width(12).tip("期票,現金,T/T,其他").note("(空白表期票)"),
        spin("收款天數", ctm::paymday, 0, 999), br,
        getkey("信用額度", ctm::credit).mask(Mask::Amount).width(12), shown("使用額度", ctm::usecredit).width(12), br,
        getkey("折數", ctm::discrate).width(12).note("％"), getkey("盤商等級", ctm::outside).note("(0~5)"), br,
        getkey("帳　　號", ctm::taccount), getkey("卡　　號", ctm::cardno)}};
}

Card classification(const Settings& settings)
{
    // Sorted by code, so that the list of departments keeps a steady order.
    const Query departments = from(dept::table).select({dept::deptno, dept::deptname}).orderBy({dept::deptno});
    // The name of the salesperson is not typed here but found through the code beside it. The box
    // for consignment dealers is decided once, when the card is built, which is why this card
    // needs the settings.
    return {"業務與分類", Form{
        combo("業務代號", ctm::salesno, staffChoices()), shown("業務名稱", sales::salesname).by(sales::salesno, ctm::salesno), br,
        combo("部門代號", ctm::deptno, departments), combo("客戶類別", ctm::ctmkname, kindChoices()).width(10), br,
        getkey("客戶等級", ctm::crgradeno).pick("lookctmgrade"), getkey("區  域  別", ctm::crareano).pick("lookctmarea"), br,
        getkey("建檔日期", ctm::datadate), chkbox("託售商", ctm::csmark).visible(hasConsignmentDealers(settings)), br,
        textget("備        註", ctm::rem).phrases().lines(2).span(2)}};
}
// clang-format on

/// Its second argument is the number of the missed-call message that it is opened for.
class CustomerScreen : public PartnerScreen {
public:
    // The numbering takes its settings from the opening, because the base class, and with it
    // settings(), is not ready until this call has finished.
    explicit CustomerScreen(const Opening& opening)
        : PartnerScreen(opening, {
                                     .title = "客戶基本資料管理系統",
                                     .key = ctm::ctmno,
                                     .numbering = customerNumbering(opening.workspace.context().settings),
                                     .queryWindow = "ctmsfmt",
                                     .browseWindow = "lookctmbrs",
                                     .printWindow = "pctm",
                                     .blankKeyMessage = BlankCode,
                                 })
    {
        // The copy leaves the customer code alone, so the new record keeps its own. The page
        // buttons name windows registered as children of this screen, and the one for user fields
        // is hidden when all five are switched off.
        setForm(Fold{CardColumn{identity(), telephones(), addresses()},
                     CardColumn{invoicing(), terms(), classification(settings())}},
                {
                    copyCommand("ctmcopy", BlankCode, copyCustomer),
                    page("MORE", "ctmm").key('N').icon("documentinfo"),
                    page("聯絡人", "attention").key('T').icon("im-user"),
                    page("照　片", "ctmpict").key('H').icon("camera-photo"),
                    page("自定頁", "ctmsusr").key('F').icon("view-form").visible(hasCustomerUserPage(settings())),
                });
        jumpKey(Qt::Key_F7, ctm::ctmname);
    }

private:
    // A new customer is dated today, but the date stays open to change on the classification card.
    void startNew() override { record().set(ctm::datadate, context().today()); }

    // The missed call that the screen was opened for belongs to that customer alone.
    Value missedCall(const QString& code) const override { return code == argument(0).text() ? argument(1) : Value(); }

    // Fills in the default kind of payment just before the record is stored, so that a blank one
    // is not saved. It returns true in every case and so never stops a save.
    bool prepareSave() override
    {
        if (isBlank(record()[ctm::paytrem]))
            record().set(ctm::paytrem, "期票");
        return true;
    }

    void search() override
    {
        // If the inquiry ends without a code, the screen stays on the customer it shows.
        if (const auto code = inquireOrRewind(satellite("ctmsfmt"), customerInquiry()))
            goTo(Value(*code));
    }
};

} // namespace

void registerCustomerScreen(Registry& registry)
{
    // With both a code and a message number the window is opened for a missed call and does not
    // block the others; with a code alone, or nothing, it is modal. A denied screen has no closing
    // that could clear the call flags, so releaseCalls does it, or the poll would go on waiting.
    registry.add<CustomerScreen>("ctm")
        .modalUnless([](const Request& request) {
            return !request.arguments.value(0).isEmpty() && !request.arguments.value(1).isEmpty();
        })
        .onDenied(releaseCalls);
    // This is the prompt that the copy button asks for by name; the two names must agree.
    registry.add("ctmcopy", copyPrompt("客戶資料複製視窗", customerKey("客戶代號", ctm::ctmno)));

    Adjustment adjustment = screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"});
    // One adjustment window serves three screens: this one, the contacts and the page behind the
    // MORE button.
    adjustment.screenPrograms = {{"客戶基本", "scr_ctm"}, {"聯絡人", "scr_attention"}, {"More", "scr_ctmm"}};
    registry.add("scr_ctm", adjustment);
}

} // namespace kevra
