/*
 * Builds the extra pages of the customer screen: further data, pictures, user fields and contacts.
 * They are one class with different bodies, and the bodies are made at registration, before a page
 * is open. What depends on the settings is therefore handed over as a function to be asked later.
 * A page edits the record of the screen that opened it and has no saving of its own.
 */
#include "framework/forms/layout.h"
#include "partners/rules/partner_settings.h"
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

/// More fields of the customer screen's record, which that screen saves or undoes.
class CustomerPage : public Screen {
public:
    CustomerPage(const Opening& opening, const QString& title, const Item& body, const QString& closeCaption = {})
        : Screen(opening)
    {
        // Without this the page would not work on the customer screen's record, and what is typed
        // here would not reach it.
        shareOpenersRecord();
        setTitle(title);
        // The button just closes the page, since the edits already stand in the shared record.
        Command close = okButton([this] { dismiss(); });
        close.caption = closeCaption;
        setBody(Stack{body, Strip{stretch, close}});
    }
};

Entry manOrWoman(const QString& caption, const Column& field)
{
    return opkey(caption, field, {"男", "女"});
}

Item furtherData()
{
    // No settings are at hand while the form is being built, so the question is put to the screen
    // that shows it.
    const Condition withPoints = [](Screen& screen) { return hasPointCustomers(screen.settings()); };
    Entry education =
        combo("最高學歷", ctm::aceseundem, {"國中以下", "國中", "高中／職", "大學／大專", "碩士", "博士"});
    // The list is a help: another level of education may be typed as well.
    education.options.isListOnly = false;

    // clang-format off
    const Form english{
        getkey("英文名稱", ctm::ectmname).phrases().span(2), br,
        getkey("英文簡稱", ctm::abbrname), shown("資料來源", ctm::dts), br,
        getkey("英文地址1", ctm::addr1).phrases().span(2), br,
        getkey("2", ctm::addr2).phrases().span(2), br,
        getkey("3", ctm::addr3).phrases().span(2), br,
        getkey("4", ctm::addr4).phrases().span(2), br,
        getkey("公司網址", ctm::website).phrases().span(2)};
    // The two customer codes at the end appear just where the installation has point customers.
    // The invoice number is the same field as on the customer screen's invoice card.
    const Form accounts{
        invoiceTitle().span(2), br,
        taxId("發票統編", ctm::ctmidno), chkbox("不列發票", ctm::recpmk), br,
        textget("銀行資料", ctm::tbkname).phrases().lines(2).note("(Bank)").span(2), br,
        customerKey("點數客戶", ctm::rctmno1).visibleWhen(withPoints),
        customerKey("紅利客戶", ctm::rctmno2).visibleWhen(withPoints)};
    // Go by the captions, not the field names: ctmname2 holds the employer, and the sysfld fields
    // below hold the four lines of notes.
    const Form person{
        manOrWoman("性        別", ctm::sex), getkey("出生日期", ctm::birthdate), br,
        opkey("婚姻狀況", ctm::marrymk, {"未婚", "已婚"}), br,
        opkey("血　　型", ctm::blood, {"A", "B", "AB", "O", "其他"}).span(2), br,
        Strip{education, getkey({}, ctm::eundem).span(2)}.span(2), br,
        getkey("出  生  地", ctm::birthplace).span(2), br,
        getkey("任職公司", ctm::ctmname2).phrases().width(44).span(2), br,
        getkey("興趣喜好", ctm::hobby).width(44).span(2)};
    const Form notes{
        getkey("備註說明1", ctm::sysfld01).phrases().span(2), br,
        getkey("備註說明2", ctm::sysfld02).phrases().span(2), br,
        getkey("備註說明3", ctm::sysfld03).phrases().span(2), br,
        getkey("備註說明4", ctm::sysfld04).phrases().span(2)};
    // clang-format on
    // In rows, since the English and the personal card side by side are wider than a display 1024 wide.
    return Stack{Strip{Card("英文資料", english), Card("公司資料", notes)},
                 Strip{Card("發票與銀行", accounts), Card("個人資料", person)}};
}

Item pictures()
{
    // The column is captured by value because the click comes long after this function has
    // returned. Its label goes along as the argument, and so tells photospg which of the four
    // pictures is meant.
    const auto photo = [](const Column& path) {
        return Card(getimage(path, {380, 220},
                             [path](Screen& screen) { screen.ask("photospg", {.arguments = {path.label()}}); }));
    };
    return Stack{Strip{photo(ctm::photo01), photo(ctm::photo02)}, Strip{photo(ctm::photo03), photo(ctm::photo04)}};
}

Item userFields()
{
    // This hands over how one entry is made rather than the entries themselves, since which user
    // fields are switched on, and under what captions, depends on settings that are not known
    // here.
    return Card(
        Stack{customerUserFieldForm([](const UserField& user) { return getkey(user.caption, user.field).phrases(); })});
}

Item contacts()
{
    using namespace ctm;
    struct Contact {
        Column name, telephone, email, sex, birthday;
    };
    // The columns are spelled out because their numbers do not run in step: the last contact takes
    // its name and birthday from columns numbered 1, but its telephone, mail and sex from columns
    // numbered 10. Changing a pairing would show stored data beside the wrong person.
    const Contact all[] = {
        {attention2, atel2, aemail2, sex2, birthdate2},    {attention3, atel3, aemail3, sex3, birthdate3},
        {attention4, atel4, aemail4, sex4, birthdate4},    {attention5, atel5, aemail5, sex5, birthdate5},
        {attention6, atel6, aemail6, sex6, birthdate6},    {attention7, atel7, aemail7, sex7, birthdate7},
        {attention8, atel8, aemail8, sex8, birthdate8},    {attention9, atel9, aemail9, sex9, birthdate9},
        {attention1, atel10, aemail10, sex10, birthdate1},
    };
    // A telephone as wide as the customer's own and an address of thirty keep each contact on one line of a
    // display 1024 wide.
    Items rows{note("聯 絡 人"), note("聯絡電話"), note("電子信箱").span(2), note("性   別"), note("生     日")};
    // A line break comes before each contact, which also ends the line of headings. The mail spans
    // two columns here as in the headings; if one changes, the other must follow, or the headings
    // no longer stand over their entries.
    for (const Contact& contact : all) {
        rows.insert(rows.end(), {br, getkey("聯 絡 人", contact.name).phrases().width(16),
                                 getkey("電   話", contact.telephone).phrases().width(20),
                                 getkey("E - Mail ", contact.email).phrases().width(30).span(2),
                                 manOrWoman({}, contact.sex), getkey({}, contact.birthday)});
    }
    return Card(Form(rows));
}

} // namespace

// The window names must stay as the customer screen's buttons ask for them: ctmm, ctmpict, ctmsusr
// and attention.
void registerCustomerPages(Registry& registry)
{
    registry.add<CustomerPage>("ctmm", "客戶基本資料", furtherData(), "確  定").childOf("ctm");
    registry.add<CustomerPage>("ctmpict", "客戶圖片", pictures()).childOf("ctm");
    registry.add<CustomerPage>("ctmsusr", "客戶自定欄位基本資料", userFields()).childOf("ctm");
    registry.add<CustomerPage>("attention", "聯絡人資料", contacts()).childOf("ctm");
}

} // namespace kevra
