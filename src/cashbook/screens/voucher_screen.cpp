#include "cashbook/rules/voucher.h"
#include "cashbook/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

Entry code(const QString& caption, const Column& field, const Column& key, const QString& search)
{
    return fgetkey(caption, field).lookup(key).search(search);
}

Entry nameOf(const QString& caption, const Column& name, const Column& key, const Column& own)
{
    return shown(caption, name).by(key, own);
}

class VoucherScreen : public RecordScreen {
public:
    explicit VoucherScreen(const Opening& opening)
        : RecordScreen(opening, {.title = "收支帳款管理系統",
                                 .key = cash::tradeno,
                                 .numbering = voucherNumbering(opening.workspace.context().settings),
                                 .queryWindow = "cashsfmt",
                                 .browseWindow = "lookcashbrs",
                                 .printWindow = "pcashfmt"})
    {
        const auto addUp = [this] { addUpLines(); };
        // clang-format off
        const Form header{
            fgetkey("收支單號", cash::tradeno).mainKey().search("seekcash"),
                getkey("傳票日期", cash::datadate).todayWhenEmpty(), shown("沖帳單號", cash::cashino2), br,
            Strip{shown("總    計", cash::tpricea).mask(Mask::Amount).tip("收入總計"),
                  shown("", cash::tpriceb).mask(Mask::Amount).tip("支出總計")}.span(2)};
        const GridSpec lines = xbrowse(m_lines, {
            Entry("項次", cashi::line_no).width(4).onEnter([this](Rows& lines, int index) { numberAtEntry(lines[index], index); }),
            code("科目代號", cashi::itemno, costi::itemno, "seekcosti"),
            nameOf("科目名稱", costi::itemname, costi::itemno, cashi::itemno),
            textget("摘要說明", cashi::rem).phrases().width(24),
            code("出租人代號", cashi::renno, renter::renno, "seekrenter"),
            nameOf("出租人名稱", renter::renname, renter::renno, cashi::renno).width(16),
            Entry("收入", cashi::tpricea, Mask::Amount).onLeave(addUp),
            Entry("支出", cashi::tpriceb, Mask::Amount).onLeave(addUp),
            {"支票號碼", cashi::checkno}, {"兌現日期", cashi::cashdate}, {"付款銀行", cashi::paybank},
            {"票面金額", cashi::amount, Mask::Amount},
            code("客戶代號", cashi::ctmno, ctm::ctmno, "seekctm"),
            nameOf("客戶名稱", ctm::ctmname, ctm::ctmno, cashi::ctmno).width(16),
            code("品項代號", cashi::goodno, goods::goodno, "seekgood"),
            nameOf("品項名稱", goods::goodname, goods::goodno, cashi::goodno).width(16)})
            .onLinesChanged(addUp).visibleRows(12);
        // clang-format on
        setBody(Stack{Card(header), lines});
        jumpKey(Qt::Key_F7, cash::datadate);
    }

private:
    void startNew() override { record().set(cash::datadate, context().today()); }

    bool prepareSave() override
    {
        settleVoucher(record(), m_lines);
        return true;
    }

    /// A line numbered nowhere yet takes its place in the grid.
    void numberAtEntry(Row& line, int index) const
    {
        if (isEditing() && line[cashi::line_no].isZero())
            line.set(cashi::line_no, index + 1);
    }

    void addUpLines()
    {
        if (!isEditing())
            return;
        record().set(cash::tpricea, total(m_lines.rows, cashi::tpricea));
        record().set(cash::tpriceb, total(m_lines.rows, cashi::tpriceb));
    }

    Lines& m_lines = addLines(views::cashi_v);
};

} // namespace

void registerVoucherScreen(Registry& registry)
{
    registry.add<VoucherScreen>("cash");
    registry.add("scr_cash", screenAdjustment("調整視窗"));
}

} // namespace kevra
