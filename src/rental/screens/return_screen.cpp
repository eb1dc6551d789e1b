/*
 * Builds the screen on which returned goods are entered, with a heading for the document and a
 * grid of lines that each may point at an issue line. Lines can be typed, brought in from one
 * issue, or picked from what a customer still has out. The number and key of the issue line,
 * otradeno and opkno, tie the two together: they drive the columns that show issue values and the
 * item that follows the link. Saving and deleting are handed to the rental rules as a
 * RentalReturn.
 */
#include "rental/rules/return_entry.h"
#include "rental/rules/return_posting.h"
#include "rental/screens/document_fields.h"
#include "rental/screens/movement_screen.h"
#include "rental/screens/screens.h"

namespace kevra {

namespace {

using namespace rental;

// Asks the database directly, past the cache that shownIssueValue uses, because the result is
// written into the line and not just shown. Without an issue line the value comes from an empty
// row.
Value issuedValue(Screen& screen, const Row& line, const Column& field)
{
    return findIssueLine(screen.db(), line).value_or(Row(rtopitem::table)).value(field);
}

// The number alone would find all lines of the issue, so the line's key is needed as well. The
// query also serves as the key under which the source is remembered.
Query issueLineQuery(const Row& line)
{
    return from(rtopitem::table)
        .where(rtopitem::tradeno == line[rtobitem::otradeno] && rtopitem::pkno == line[rtobitem::opkno]);
}

Value shownIssueValue(Screen& screen, const Row& line, const Column& field)
{
    // The lambda must compare the same two columns as issueLineQuery. If they differed, a source
    // found by one rule would be remembered under the query of the other.
    static const SourceLink link{rtobitem::otradeno, rtopitem::tradeno, issueLineQuery,
                                 [](const Row& source, const Row& each) {
                                     return source[rtopitem::tradeno] == each[rtobitem::otradeno]
                                            && source[rtopitem::pkno] == each[rtobitem::opkno];
                                 }};
    return shownSource(screen, line, link).value(field);
}

template <class T>
Entry ofIssueLine(const QString& caption, const Field<T>& field)
{
    // The field is captured by value, because the entry calls the lambda long after this function
    // has returned.
    return shown(caption, field.as("issued"),
                 [field](Screen& screen, const Row& line) { return shownIssueValue(screen, line, field); });
}

/// The key beside the issue number is never typed, so leaving the number is leaving the link.
void followIssueLine(Screen& screen, Row& line)
{
    // A key of 0 means that the line has no issue line, so the item typed there stays.
    if (line[rtobitem::opkno] != 0)
        line.setValue(rtobitem::goodno, issuedValue(screen, line, rtopitem::goodno));
}

Entry issueNumber(const Column& field)
{
    return fgetkey("出借單號", field).lookup(rtoutp::tradeno).search("seekrtoutp");
}

class ReturnScreen : public MovementScreen {
public:
    // The numbering is taken from the settings when the screen is opened.
    explicit ReturnScreen(const Opening& opening)
        : MovementScreen(opening,
                         {.title = "租借歸還入庫單管理系統",
                          .key = rtoutpb::tradeno,
                          .numbering = returnNumbering(opening.workspace.context().settings),
                          .queryWindow = "rtoutpbsfmt",
                          .browseWindow = "lookrtoutpbbrs",
                          .printWindow = "prtoutpb",
                          .helpTopic = "rtoutpb",
                          .blankKeyMessage = "歸還單號不可為空白，請確認。",
                          .storeClaimsKey = true},
                         views::rtobitem_v)
    {
        setBody(Stack{heading(), lineGrid(), Card(Form{textget("備註", rtoutpb::remark).phrases().lines(2)})},
                {scmdbtn("帶入未還", [this] { bringInUnreturnedLines(); }).key('B').icon("view-task")});
    }

private:
    // clang-format off
    Item heading()
    {
        return Card(Form{
            fgetkey("還貨單號", rtoutpb::tradeno).mainKey().search("seekrtoutpb"), getkey("歸還日期", rtoutpb::datadate),
            issueNumber(rtoutpb::otradeno).button("...", "按此鈕可帶入此出借單的未還品項", [this] { bringInOneIssue(); }),
            documentKind(rtoutpb::tkindno), br,
            customerCode(rtoutpb::ctmno), ofCustomer("客戶名稱", ctm::ctmname, rtoutpb::ctmno).span(2),
            ofCustomer("電話", ctm::tel1, rtoutpb::ctmno), br,
            getkey("說明", rtoutpb::rem).phrases().span(3), ofCustomer("傳真", ctm::fax1, rtoutpb::ctmno), br,
            staffCode(rtoutpb::salesno), staffName(rtoutpb::salesno),
            departmentCode(rtoutpb::deptno), departmentName(rtoutpb::deptno), br,
            getkey("歸還方式", rtoutpb::retway).phrases().span(2), getkey("歸還人員", rtoutpb::reter).phrases().span(2)});
    }

    Item lineGrid()
    {
        // The columns made by ofIssueLine are looked up for display and are no part of the return
        // line; the quantity returned now is the line's own tradeqty.
        return xbrowse(m_lines, {
                Entry("項次", rtobitem::line_no).width(3),
                issueNumber(rtobitem::otradeno).width(11).onLeave(followIssueLine), shown("出借序", rtobitem::opkno),
                itemCode(rtobitem::goodno), itemName(rtobitem::goodno), itemUnit(rtobitem::goodno),
                ofIssueLine("預計歸還日", rtopitem::pretdate),
                ofIssueLine("借出數量", rtopitem::tradeqty).mask(Mask::Quantity).width(7),
                ofIssueLine("已還數量", rtopitem::retqty).mask(Mask::Quantity).width(7),
                Entry("本次數量", rtobitem::tradeqty, Mask::Quantity).width(7),
                storeCode("入庫庫別", rtobitem::stno).width(6).likeLineAboveWhenEmpty(),
                Entry("說明", rtobitem::rrem).width(18), shown("序", rtobitem::pkno).width(3)})
            .keyedBy(RentalReturn::lineKeys).visibleRows(10);
    }
    // clang-format on

    Row store() override { return saveDocument(context(), RentalReturn{record(), m_lines}); }
    // The grid's lines are not passed, so unsaved changes in them play no part in the deletion.
    void erase() override { deleteDocument(context(), RentalReturn{record()}); }

    void bringInOneIssue()
    {
        if (record()[rtoutpb::otradeno].isEmpty())
            throw Refusal("出借單號未輸入");
        // The question about replacing lines comes last, so the user is not asked when the number
        // is missing or the input cannot be left.
        if (!leaveInput() || !mayReplaceLines())
            return;
        bringInIssue(db(), record(), m_lines);
        refresh();
        if (m_lines.empty()) {
            inform("此出借單無未還品項，請重新選擇出借單。");
            focusOn(rtoutpb::otradeno);
        } else {
            // The lines are complete but for the amounts, so the cursor goes to the quantity of
            // the first one.
            grid().moveTo(0, rtobitem::tradeqty);
        }
    }

    // Without a choice nothing is brought in, and the grid stays as chooseCustomerLines left it:
    // untouched if a check stopped it, empty if the search had begun.
    void bringInUnreturnedLines()
    {
        if (const auto chosen =
                chooseCustomerLines(unreturnedIssueLines, "lookunin", "此客戶無未還品項，請重新選擇客戶。"))
            bringInIssueLines(record(), m_lines, *chosen);
    }
};

} // namespace

void registerReturnScreen(Registry& registry)
{
    registry.add<ReturnScreen>("rtoutpb");
    registry.add("scr_rtoutpb", screenAdjustment("調整劃面"));
}

} // namespace kevra
