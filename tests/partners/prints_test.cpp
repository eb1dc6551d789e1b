/*
 * Checks the printed lists and mailing labels of customers, suppliers and lessors. Some tests call
 * the list functions directly with a row of criteria and compare the codes that come back. The
 * others work through the print windows and search the text of the preview. For labels a count
 * window stands between the print window and the preview, and a helper confirms it, reads the
 * document and closes the preview again.
 */
#include "framework/printing/preview_window.h"
#include "partners/reports/mailing_labels.h"
#include "partners_test.h"
#include "support/listed.h"

#include <QFile>

namespace kevra {

class PartnerPrints : public PartnersTest {
protected:
    // Starts from criteria that take in C1 to C3 and lets the given ones replace or extend them,
    // so a case names only what differs. The result keeps the order of the list.
    QStringList listed(const Values& criteria, const Field<QString>& field = ctm::ctmno)
    {
        Row row{
            {partner_list::from, "C1"}, {partner_list::to, "C3"}, {partner_list::layout, 1}, {partner_list::order, 1}};
        for (const auto& [criterion, value] : criteria)
            row.put(criterion, value);
        QStringList texts;
        for (const Row& customer : customerList(station.context(), row).rows)
            texts << customer[field];
        return texts;
    }
    Window labels() { return station.open("客戶管理", "客戶郵寄標籤列印"); }
    /// Confirms the count window and answers the text of the preview.
    QString confirmCounts()
    {
        station.window("plabbroc").press("確定");
        // The preview is expected to be the last screen opened. If something else is on top, the
        // cast to a reference throws and the test fails here.
        auto& preview = dynamic_cast<PreviewWindow&>(*workspace().screens().back());
        // A copy is taken because the document is still needed after the preview has been
        // dismissed.
        const Document document = preview.document();
        act([&] { preview.dismiss(); });
        saveShot(document.pageImage(0, 96), document.name);
        QString text;
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.pageText(page);
        return text;
    }
};
ON_BOTH_ENGINES(PartnerPrints);

TEST_P(PartnerPrints, NarrowAndOrderTheCustomers)
{
    // Areas are separated by commas, and a space or a trailing comma does no harm. Staff code and
    // 金卡 are compared whole: S1 leaves out C3 with its S10, and 金 alone finds nobody. The address
    // needs only a part, as 公益 shows. Ordered by invoice address, C3 comes first because it has
    // none.
    const std::pair<Values, QStringList> cases[] = {
        {{}, {"C1", "C2", "C3"}},
        {{{partner_list::from, "C3"}, {partner_list::to, "C1"}}, {}},
        {{{partner_list::areas, "A01, A02,"}}, {"C2"}},
        {{{partner_list::address, "公益"}}, {"C1"}},
        {{{partner_list::staff, "S1"}}, {"C2"}},
        {{{partner_list::kind, "營造"}}, {"C2"}},
        {{{ctm::udcname1, "金卡"}}, {"C1"}},
        {{{ctm::udcname1, "金"}}, {}},
        {{{partner_list::order, int(CustomerOrder::InvoiceAddress)}}, {"C3", "C2", "C1"}},
    };
    for (const auto& [criteria, codes] : cases)
        EXPECT_EQ(listed(criteria), codes);
    // With this order the address column carries the delivery address instead of the company's
    // own. Only C2 has one, and the two blanks sort before it.
    EXPECT_THAT(listed({{partner_list::order, int(CustomerOrder::DeliveryAddress)}}, ctm::addressc),
                ElementsAre("", "", "新北市林口區文化三路工地"));
    // This column is made for the list: an apostrophe goes before the number, and it stands there
    // even when the number is empty.
    EXPECT_THAT(listed({}, textField("idno1")), ElementsAre("'", "'04595257", "'"));
    // C1 names no staff and C3 names S10, who has no record. Both stay in the list with a blank
    // name.
    EXPECT_THAT(listed({}, sales::salesname), ElementsAre("", "林志豪", ""));
}

TEST_P(PartnerPrints, TheLessorAndSupplierRangesTakeTheCodesThatBeginWithTheirEnd)
{
    // Each new code extends an existing one by a zero, so it sorts just behind it and would fall
    // outside a range that simply stops at the shorter code.
    db.save(Row(renter::table, {{renter::renno, "L10"}, {renter::renname, "新亞起重"}}));
    db.save(Row(sup::table, {{sup::supno, "V10"}, {sup::supname, "永信"}}));
    db.save(Row(ctm::table, {{ctm::ctmno, "C10"}, {ctm::ctmname, "永信"}}));
    using List = Report (*)(Context&, const Row&);
    // The end of a range takes in longer codes, so L1 to L1 gives L1 and L10. The start is exact:
    // L10 to L2 leaves out L1. An empty start or end leaves that side open, and a reversed range
    // gives nothing.
    const struct {
        List list;
        Column code;
        QString first, last, expected;
    } ranges[] = {
        {lessorList, renter::renno, "L1", "L1", "L1 | L10"},
        {lessorList, renter::renno, "", "L1", "L1 | L10"},
        {lessorList, renter::renno, "L10", "L2", "L10 | L2"},
        {lessorList, renter::renno, "L2", "L1", ""},
        {supplierList, sup::supno, "V1", "V1", "V1 | V10"},
        {supplierList, sup::supno, "V10", "V2", "V10 | V2"},
        {supplierList, sup::supno, "V1", "", "V1 | V10 | V2"},
        {supplierList, sup::supno, "V2", "V1", ""},
        // The customer list compares whole codes.
        {customerList, ctm::ctmno, "C1", "C1", "C1"},
    };
    for (const auto& [list, code, first, last, expected] : ranges) {
        const Row criteria{
            {partner_list::from, first}, {partner_list::to, last}, {partner_list::layout, 1}, {partner_list::order, 1}};
        // The qualification is needed because the fixture has a method of the same name, which
        // would hide the function of the namespace.
        EXPECT_EQ(kevra::listed(list(station.context(), criteria).rows, {code}), expected)
            << first.toStdString() << "~" << last.toStdString();
    }
}

TEST_P(PartnerPrints, DrawEveryListFromItsScreen)
{
    struct Case {
        QString screen, window;
        std::vector<std::pair<QString, std::string>> layouts;
    };
    // Each text belongs to a stored record and to what that layout shows. For example, 月結60期票 is
    // made from the payment type 2 and the 60 days of V1.
    const Case cases[] = {
        {"ctm", "pctm", {{"一般", "04595257"}, {"地址", "公益路"}, {"區域別", "林志豪"}}},
        {"sup", "psup", {{"一般", "月結60期票"}, {"地址", "中華東路"}, {"E-mail", "sales@tt.example"}}},
        {"renter", "prenter", {{"一般", "A123456789"}, {"地址", "中正路"}}},
    };
    for (const Case& each : cases) {
        Window screen = station.ask(each.screen).press("列印");
        Window print = station.window(each.window).shot(each.window + "_window");
        // The print window stays open from one layout to the next, so this also covers switching
        // layouts within a single visit.
        for (const auto& [layout, text] : each.layouts)
            EXPECT_THAT(print.choose("列印方式", layout).printed().toStdString(), HasSubstr(text));
        print.press("結束離開");
        screen.press("離開");
    }
}

TEST_P(PartnerPrints, OrderByAreaForTheAreaLayout)
{
    Window print = station.ask("pctm").choose("列印方式", "區域別");
    // The area layout fixes the order: the arrow key would otherwise move the choice. Going back
    // to 一般 keeps the area order.
    EXPECT_EQ(print.click("排序方式").key(Qt::Key_Left).text("排序方式"), "區域別");
    EXPECT_EQ(print.choose("列印方式", "一般").text("排序方式"), "區域別");
    print.type("地址", "火星").press("螢幕預視");
    station.expectMessage("無資料").ok();
}

TEST_P(PartnerPrints, ListOnlySuspendedCustomers)
{
    Window print = station.open("客戶管理", "客戶暫停交易明細");
    // Of the three customers only C1 carries the stop mark.
    EXPECT_THAT(print.printed().toStdString(), AllOf(HasSubstr("會展"), Not(HasSubstr("永豐"))));
    // 營造 is the kind of C2, who is not suspended, so the two conditions together leave nothing to
    // print.
    print.type("類別", "營造").press("螢幕預視");
    station.expectMessage("查無資料").ok();
}

TEST_P(PartnerPrints, RepeatEachLabelAsOftenAsItIsCounted)
{
    labels().choose("地址選擇", "送貨一").shot("plabelc").press("螢幕預視");
    Window counts = station.window("plabbroc");
    // Rows count from zero and follow the customer codes, so row 1 is C2.
    EXPECT_EQ(counts.cell(1, "地址"), "新北市林口區文化三路工地");
    // The excessive count is refused with a message while the window stays open, so the entries
    // below go into the same table.
    counts.typeCell(0, "列印次數", "9999999").press("確定");
    station.expectMessage("列印次數合計不可超過").ok();
    // #2 stands for the customer's second address, which for C1 is the one in 高雄市苓雅區. There is no
    // address for #9, so that text is printed as typed. A count of -1 prints no label.
    counts.typeCell(0, "列印次數", "3")
        .typeCell(0, "地址", "#2")
        .typeCell(1, "地址", "#9")
        .typeCell(2, "列印次數", "-1");
    // A customer that is not on file may be added by hand, and the code x1 comes out as X1. The
    // line without a code is left out although it is counted once.
    counts.addLine({{"客戶代號", "x1"}, {"列印次數", "1"}})
        .addLine({{"客戶代號", ""}, {"客戶名稱", "無代號"}, {"列印次數", "1"}});
    counts.shot("plabbroc");

    const QString text = confirmCounts();
    // Three labels were asked for and the address stands once on each.
    EXPECT_EQ(text.count("高雄市苓雅區"), 3);
    EXPECT_THAT(text.toStdString(),
                AllOf(HasSubstr("#9"), HasSubstr("X1"), Not(HasSubstr("工作室")), Not(HasSubstr("無代號"))));
}

TEST_P(PartnerPrints, PrintLabelsInEveryFormatButNoneUncounted)
{
    Window print = labels();
    // The arrow key is pressed before the first preview, so the round starts with the second
    // format. The number itself only limits the rounds and names the format in a failure.
    for (int format = 2; format <= int(MailingFormat::LabelMachine); ++format) {
        print.click("紙張格式").key(Qt::Key_Down).press("螢幕預視");
        EXPECT_THAT(confirmCounts().toStdString(), HasSubstr("陳美玲")) << format;
    }
    set(pos::mailingLabelsFromFirst, "1");
    // With this setting, confirming the untouched counts prints nothing. No preview opens, and the
    // print window is on top again.
    print.press("螢幕預視");
    station.window("plabbroc").press("確定");
    EXPECT_EQ(workspace().screens().back(), &print.screen());
}

TEST_P(PartnerPrints, LetALabelLayoutNameAnyFieldOfTheCustomer)
{
    QFile layout(station.context().home.path("rpt/lplabelt.rpt"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("detail 38\n  text 6 3 80 6 | {ctmno}<{tel1}>\n");
    // The layout has to be closed before the preview, because QFile may still hold the written
    // text in its buffer.
    layout.close();
    labels().press("螢幕預視");
    EXPECT_THAT(confirmCounts().toStdString(), HasSubstr("C2<>"));
}

TEST_P(PartnerPrints, RunTheInstallationsCopyOfTheLabelMachineProgram)
{
    standIn("prgedit");
    Window print = labels().press("程式調整");
    station.window("scr_plabelc").choose("", "標籤機(Brother-QL-570)").shot("scr_plabelc").press("確定");
    station.expectMessage("請按確定鈕開始編譯程式!").ok();
    station.window("scr_plabelc").press("取消");

    QFile program(requested.arguments.value(0).text());
    ASSERT_TRUE(program.open(QIODevice::ReadWrite));
    const QByteArray shipped = program.readAll();
    // Reading has moved the position to the end. Writing from the start replaces the whole file,
    // since the new text is the old one with a line in front and leaves no remainder.
    program.seek(0);
    program.write("labels.forEach(label => label.attention = '採購部');\n" + shipped);
    program.close();
    print.choose("", "標籤機(Brother-QL-570)").press("螢幕預視");
    // Three customers with one label each show that the changed program ran once over the whole
    // set.
    EXPECT_EQ(confirmCounts().count("採購部"), 3);
}

} // namespace kevra
