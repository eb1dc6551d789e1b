/*
 * Puts one issue of rented goods on the screen, with lines that may each point at a contract line.
 * The lines can be typed, filled from one contract, or picked from the customer's open contract
 * lines. Contract quantities beside a line are read through its link and not kept in the issue. A
 * line with returns against it may be neither removed nor replaced, and store() hands the header
 * and lines to the posting rules together.
 */
#include "rental/rules/issue_entry.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/line_totals.h"
#include "rental/screens/document_fields.h"
#include "rental/screens/movement_screen.h"
#include "rental/screens/screens.h"

#include <set>

namespace kevra {

namespace {

using namespace rental;

Query contractLineQuery(const Row& line)
{
    // Finds the contract line by the key that the issue line carries, not by its item.
    return from(rentitem::table).where(lineAt(rentitem::table, contractLineOf(line)));
}

Row shownContractLine(Screen& screen, const Row& line)
{
    // Tells shownSource() how to fetch a contract line and how to recognise it again: linkTo()
    // takes the key from the contract line, contractLineOf() from the issue line, and the two must
    // be equal. It captures nothing, so one static copy serves each call.
    static const SourceLink link{
        rtopitem::rtradeno, rentitem::tradeno, contractLineQuery,
        [](const Row& source, const Row& each) { return linkTo(source) == contractLineOf(each); }};
    return shownSource(screen, line, link);
}

Entry ofContractLine(const QString& caption, const Field<Decimal>& field)
{
    // The field is captured by copy, as the reader is called long after this function has
    // returned.
    const auto read = [field](Screen& screen, const Row& line) { return shownContractLine(screen, line)[field]; };
    return shown(caption, field.as("contractqty"), read).mask(Mask::Quantity).width(7);
}

void warnOfOverIssue(Screen& screen, Row& line)
{
    // Only a warning, and the quantity stays as entered. With 5 still to issue, 5 passes quietly
    // and 6 brings the message.
    if (line[rtopitem::tradeqty] > issuableQuantity(screen.db(), screen.record(), line))
        screen.inform("本次數量大於可出數量，請確認");
}

/// The save would refuse too, but by then the line could be had back only by undoing the whole entry.
void keepReturnedLine(const Row& line)
{
    // A line with 4 of its 10 pieces returned is refused; one with nothing returned may go.
    if (!line[rtopitem::retqty].isZero())
        throw Refusal("此明細已有歸還記錄,不可刪除。", Refusal::Tone::Stop);
}

class IssueScreen : public MovementScreen {
public:
    // The numbering is made from the opening's settings because the base class is still to be
    // built at this point.
    explicit IssueScreen(const Opening& opening)
        : MovementScreen(opening,
                         {.title = "租借出庫單管理系統",
                          .key = rtoutp::tradeno,
                          .numbering = issueNumbering(opening.workspace.context().settings),
                          .queryWindow = "rtoutpsfmt",
                          .browseWindow = "lookrtoutpbrs",
                          .printWindow = "prtoutp",
                          .helpTopic = "rtoutp",
                          .blankKeyMessage = "出借單號不可為空白，請確認。",
                          .storeClaimsKey = true},
                         views::rtopitem_v)
    {
        // clang-format off
        setBody(Stack{heading(), lineGrid(), Card(Form{textget("備       註", rtoutp::remark).phrases().lines(2)})},
                {scmdbtn("帶入租賃單", [this] { bringInOneContract(); }).key('T').icon("document-import")
                     .tip("按此鈕可單選租賃單帶入").whileEditing(),
                 scmdbtn("帶入未出", [this] { bringInOpenLines(); }).key('B').icon("view-task")});
        // clang-format on
    }

private:
    // clang-format off
    static Item heading()
    {
        return Card(Form{
            fgetkey("出借單號", rtoutp::tradeno).mainKey().search("seekrtoutp"), getkey("借出日期", rtoutp::datadate),
            documentKind(rtoutp::tkindno), chkbox("買斷", rtoutp::buyout), br,
            customerCode(rtoutp::ctmno).keepCase().onLeave(takeCustomerAddress),
            ofCustomer("客戶名稱", ctm::ctmname, rtoutp::ctmno).span(2),
            ofCustomer("電        話", ctm::tel1, rtoutp::ctmno), br,
            getkey("送貨地址", rtoutp::addresss).addressButton().span(3),
            ofCustomer("傳        真", ctm::fax1, rtoutp::ctmno), br,
            staffCode(rtoutp::salesno).keepCase(), staffName(rtoutp::salesno),
            departmentCode(rtoutp::deptno), departmentName(rtoutp::deptno), br,
            getkey("送貨方式", rtoutp::sendtype).span(2), getkey("送貨人員", rtoutp::sender).span(2)});
    }

    Item lineGrid()
    {
        // Leaving the contract line number and leaving the item each have their own rule for
        // filling in the rest of the line. The returned quantity is not copied to a new line,
        // since nothing has come back for that one yet.
        return xbrowse(m_lines, {
                Entry("項次", rtopitem::line_no).width(3),
                fgetkey("租賃單號", rtopitem::rtradeno).lookup(rent::tradeno).search("seekrent").width(11),
                Entry("租賃序", rtopitem::rpkno).onLeave([this](Row& line) { followContractKey(db(), line); }),
                itemCode(rtopitem::goodno).onLeave([this](Row& line) { followItem(db(), line); }),
                itemName(rtopitem::goodno), itemUnit(rtopitem::goodno),
                ofContractLine("租借數量", rentitem::tradeqty), ofContractLine("已出數量", rentitem::brqty),
                Entry("本次數量", rtopitem::tradeqty, Mask::Quantity).width(7).onLeave(warnOfOverIssue),
                {"預計歸還日", rtopitem::pretdate}, Entry("說明", rtopitem::rem).width(10),
                storeCode("出庫庫別", rtopitem::stno).width(6),
                shown("已還數量", rtopitem::retqty).mask(Mask::Quantity).width(7), shown("出借序", rtopitem::pkno)})
            .keyedBy(Issue::lineKeys).notCopied({rtopitem::retqty}).beforeRemove(keepReturnedLine)
            .visibleRows(10);
    }
    // clang-format on

    Row store() override { return saveDocument(context(), Issue{record(), m_lines}); }
    // The header alone is passed; the lines on the screen play no part in a deletion.
    void erase() override { deleteDocument(context(), Issue{record()}); }

    bool mayReplaceLines() const override
    {
        // The returns are checked before the base class is asked. The first line with a return
        // throws, so no line has been replaced by then.
        std::ranges::for_each(m_lines.rows, keepReturnedLine);
        return MovementScreen::mayReplaceLines();
    }

    void bringInOneContract()
    {
        const std::optional<Choice> contract = ask("rentchoice");
        // The order matters: a cancelled or empty choice leaves before mayReplaceLines() is
        // called, so a user who picked nothing is not troubled about the present lines.
        if (!contract || contract->key.isEmpty() || !mayReplaceLines())
            return;
        bringInContract(db(), record(), m_lines, contract->key);
        refresh();
        // No lines after the bring-in means the contract has nothing left to issue. Otherwise the
        // cursor goes to the quantity of the first line, the figure most likely to be changed.
        if (m_lines.empty())
            inform("此租賃單無未出庫品項，請重新選擇租賃單。");
        else
            grid().moveTo(0, rtopitem::tradeqty);
    }

    void bringInOpenLines()
    {
        // Without an answer the lines stay untouched. The query, the tick window and the message
        // for a customer with nothing open are given here; the base class runs the choice.
        if (const auto chosen =
                chooseCustomerLines(openContractLines, "lookunout", "此客戶無未出庫品項，請重新選擇客戶。"))
            bringInContractLines(db(), record(), m_lines, *chosen);
    }
};

} // namespace

void registerIssueScreen(Registry& registry)
{
    registry.add<IssueScreen>("rtoutp");
    registry.add("scr_rtoutp", screenAdjustment("調整劃面"));
}

} // namespace kevra
