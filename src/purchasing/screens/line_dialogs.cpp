/*
 * Registers the small windows that serve document lines and totals: remark, quantity calculator,
 * tax rate and past prices. The two dialog classes load the handed line into their own record and
 * answer that whole record, from which the opener copies the columns it wants. Remark, calculator
 * and tax rate each stand under two names, so that two kinds of document can open them separately.
 */
#include "framework/screens.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

/// Works on a copy of the line that it is handed, and answers it. A true first argument makes it read-only.
class LineDialog : public Screen {
protected:
    LineDialog(const Opening& opening, const QString& title) : Screen(opening)
    {
        // Without handed rows the dialog starts from an empty line. A handed list must hold at
        // least one row, and only the first is used.
        const auto* handed = std::get_if<Rows>(&request().rows);
        record() = handed ? handed->at(0) : Row(ipitem::table);
        setMode(argument(0).flag() ? Mode::Browse : Mode::Edit);
        setTitle(title);
    }

    void answerLine() { answer({.row = record()}); }
};

class RemarkDialog : public LineDialog {
public:
    explicit RemarkDialog(const Opening& opening) : LineDialog(opening, "備註")
    {
        const Command leave = scmdbtn("離開", [this] { answerLine(); }).key('C').icon("window-close");
        setBody(Stack{Card(getkey("備註", ipitem::rem).phrases().width(28)), Strip{stretch, leave}});
    }

private:
    // Closing the window counts as leaving by the button, so a typed remark is not lost; there is
    // no way to cancel.
    void closeRequested() override { answerLine(); }
};

// Turns counts of packs and loose units into one quantity. The form spells out the sum: 2 packs of
// 12, 3 packs of 6 and 5 loose units make 24 + 18 + 5 = 47.
class QuantityCalculator : public LineDialog {
public:
    QuantityCalculator(const Opening& opening, const QString& title) : LineDialog(opening, title)
    {
        using namespace ipitem;
        const auto count = [](const QString& sign, const Column& field) { return Entry(sign, field, Mask::Quantity); };
        // Computes again before answering, so that a count changed since the last calculation is
        // not left out of the quantity.
        const auto accept = [this] {
            compute();
            answerLine();
        };
        // clang-format off
        const Form sum{
            Strip{count({}, pqty1), shown({}, punit1), getkey("ｘ", pquan1)}, br,
            Strip{count("＋", pqty2), shown({}, punit2), getkey("ｘ", pquan2)}, br,
            Strip{count("＋", pqty4), shown({}, unit)}, br,
            Strip{count("＝", tradeqty).readOnly(), shown({}, unit)}};
        setBody(Stack{Card(sum), Strip{
            scmdbtn("計算", [this] { compute(); }).key('S').icon("accessories-calculator").whileEditing(), stretch,
            okButton(accept).whileEditing(), cancelButton()}});
        // clang-format on
    }

private:
    void compute() { record().set(ipitem::tradeqty, packedQuantity(record(), settings().decimals())); }
};

} // namespace

void registerPurchaseLineDialogs(Registry& registry)
{
    registry.add<RemarkDialog>("inprem");
    registry.add<RemarkDialog>("inpbrem");
    registry.add<QuantityCalculator>("getiqty", "進貨數量計算");
    registry.add<QuantityCalculator>("getibqty", "退貨數量計算");

    // The rate is a percentage that starts at 5. The opener reads it by position, so another field
    // must not be put before it.
    const Prompt taxRate{"請輸入稅率", getkey("稅率", numberField("rate", 8, 2)).initially(5).note("％")};
    registry.add("getitax", taxRate);
    registry.add("getibtax", taxRate);

    // clang-format off
    registry.add("lookiprice", Pick{
        .title = "最近進貨進價",
        .columns = {{"進貨日期", ipitem::tradedate}, {"進貨單號", ipitem::tradeno}, {"廠商代號", ipitem::supno},
                    getkey("廠商名稱", sup::supname).width(26), {"進    價", ipitem::saleprice, Mask::Price}}});
    // clang-format on
}

} // namespace kevra
