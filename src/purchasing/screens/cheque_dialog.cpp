/*
 * Edits a payment's cheque fields in the record of the screen that opened it. The OK button
 * therefore answers without a row, and the opener finds the values in its own record.
 */
#include "framework/screens.h"
#include "purchasing/screens/purchasing_fields.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

/// The one cheque that a payment carries.
class ChequeDialog : public Screen {
public:
    explicit ChequeDialog(const Opening& opening) : Screen(opening)
    {
        using namespace cashout;
        shareOpenersRecord();
        // Only while editing, so that looking at a stored payment does not alter its record.
        if (isEditing() && !record()[paydate].isValid())
            record().set(paydate, context().today());
        // Counts calendar days: a cheque dated the 10th with 3 days is expected to clear on the
        // 13th.
        const auto expectClearing = [](Row& cheque) {
            cheque.set(pcashdate, cheque[cashdate].addDays(cheque[cashday]));
        };
        setTitle("應付票據輸入視窗");
        // clang-format off
        const Form cheque{
            getkey("票據號碼", checkno), getkey("兌現日期", cashdate).todayWhenEmpty(), br,
            Entry("票面金額", checkpay, Mask::Amount), br,
            getkey("付款銀行", paybank).span(2), br,
            getkey("付票日期", paydate), chkbox("外地", outplace), br,
            getkey("預計兌現天數", cashday).onLeave(expectClearing), shown("預估兌現日期", pcashdate)};
        // clang-format on
        setBody(Stack{Card(cheque), Strip{stretch, okButton([this] { answer(); })}});
    }
};

} // namespace

void registerPaymentCheque(Registry& registry)
{
    registry.add<ChequeDialog>("cashckot").childOf("cashout");
}

} // namespace kevra
