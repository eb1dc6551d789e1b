/*
 * Takes the payment of a sale in a window that works directly on the opener's record. Figures
 * arrive through the boxes, the amount keypad or the digit keys, and a changed means has the
 * change worked out anew and shown to the customer. The digit keys write to the field last aimed
 * at, which follows the focus through the boxes of the means and the deposit. Confirming checks
 * the payment and answers whether to print the invoice; cancelling undoes the payment in the
 * shared record. Both ways out release the display's port, which is held from the opening on.
 */
#include "framework/screens.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/screens/cashier_fields.h"
#include "frontdesk/screens/screens.h"
#include "store/field_width.h"

namespace kevra {

namespace {

using namespace cashier;

constexpr int KeyHeight = 52;

/// "指向折讓": the last stop of Tab, which hands the focus on to the allowance, the window's home field.
class HomeStop : public QWidget {
public:
    explicit HomeStop(std::function<void()> home) : m_home(std::move(home))
    {
        setAccessibleName("指向折讓");
        // Tab alone reaches it; a mouse click does not give it the focus.
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(1, 1);
    }

protected:
    void focusInEvent(QFocusEvent* /*event*/) override { m_home(); }

private:
    std::function<void()> m_home;
};

/// The payment of the sale on the cashier's screen: nine means, the deposit, the card and the change. It writes
/// only the sale's header; the checkout stores it.
class PaymentWindow : public Screen {
public:
    explicit PaymentWindow(const Opening& opening)
        : Screen(opening), m_devices(context()), m_display(context().settings, m_devices, context().trace)
    {
        // Comes before the fields are put below, as those and each later edit go into the opener's
        // record.
        shareOpenersRecord();
        setTitle("結帳");
        m_display.onFailure = [this](const QString& why) { inform(why); };
        // Card type 1 at each opening, but for the retry of a stopped checkout, which brings the one entered.
        const int entered = argument(1).number().toInt();
        // Argument 0 is the deposit to start from and argument 1 the card type, where 0 or less
        // stands for none entered. Printing starts switched on at each opening, whatever was
        // chosen before.
        record()
            .put(cardType, entered > 0 ? entered : 1)
            .put(printsInvoice, true)
            .put(rent::depcash, argument(0).number());
        buildBody();
        // Paired with releasePort() in confirm() and cancel(); a new way out of the window has to
        // release it too.
        m_display.holdPort();
        workOutChange(record());
    }

    /// The sale's lines, for the site's program of this window.
    Rows programRows() override { return lines(rentitem::table).rows; }

private:
    Entry means(const MeansField& means)
    {
        // Entering a box aims the digit keys at it. Leaving it checks the figure first, and a
        // refusal throws, so the change is then not recalculated.
        return getkey(meansName(settings(), means.means), means.field)
            .mask(Mask::Amount)
            .onEnter([this, field = means.field] { aim(field); })
            .onLeave([this, field = means.field] {
                refuseAsLeft(field);
                recalculate();
            });
    }

    /// A figure that the payment cannot take is refused as its field is left, as one too wide for it is, rather than
    /// standing in the change until the payment is confirmed. The window's keys then type it anew, as they do
    /// after a refused confirmation.
    void refuseAsLeft(const Field<Decimal>& field)
    {
        // The whole payment is checked, but only a refusal that names the field being left counts
        // here. One about another box waits for that box or for confirm().
        if (const std::optional<PaymentRefusal> refusal = paymentRefusal(settings(), record());
            refusal && refusal->field.is(field)) {
            aim(field);
            throw Refusal(refusal->message);
        }
    }

    void aim(const Field<Decimal>& field)
    {
        // With the typed digits cleared, the next digit key starts a new figure: on a box showing
        // 500, a 7 gives 7 and not 5007.
        m_target = field;
        m_typed.clear();
    }

    void recalculate()
    {
        // The change has to be worked out first, as the display line reads it back from the
        // record.
        workOutChange(record());
        m_display.showPayment(record()[rent::tamount], paidTotal(record()), record()[rent::retcash]);
    }

    /// The amount keypad into one means; a 0 from it changes nothing.
    void fromKeypad(const Field<Decimal>& field, bool recalculates = true)
    {
        // A cancelled keypad counts as 0, so the old figure stays and the focus does not move. Any
        // other amount replaces the figure rather than adding to it. The deposit key passes false,
        // which skips the recalculation.
        const std::optional<Choice> typed = ask("priceadd");
        const Decimal amount = typed ? fitting(field, typed->key) : Decimal();
        if (amount.isZero())
            return;
        record().set(field, amount);
        if (recalculates)
            recalculate();
        focusOn(field);
    }

    void cardNumber()
    {
        // The keypad opens at the top right corner of the card number key. Cancelled or left
        // blank, it changes neither the number nor the card type.
        const Button& key = button("cardno");
        const std::optional<Choice> card = ask("idnoadd", {.at = key.mapToGlobal(QPoint(key.width(), 0))});
        if (!card || card->key.trimmed().isEmpty())
            return;
        record().set(rent::crdno, card->key.trimmed()).set(cardType, card->row[cardType]);
    }

    /// The figure, refused when the field cannot hold it, as its box refuses it.
    Decimal fitting(const Field<Decimal>& field, const QString& typed) const
    {
        return typedFigure(input(field).entry().caption, field, typed);
    }

    void typeDigit(const QString& digits)
    {
        // fitting() throws before anything is stored, so a refused digit leaves both the field and
        // the typed text as they were. After 1 and 2, the 00 key makes the text 1200 and the field
        // 1200.
        record().set(m_target, fitting(m_target, m_typed + digits));
        m_typed += digits;
        recalculate();
    }

    void backspace()
    {
        // Works on the digits typed since the last aim(), not on the figure shown: 1, 2, 0 and
        // then this key leave 12.
        m_typed.chop(1);
        record().set(m_target, fitting(m_target, m_typed));
        recalculate();
    }

    void exactCash()
    {
        // One key fills in the cash and confirms. When confirm() refuses, the window stays open
        // with the cash already entered.
        payRestInCash(record());
        recalculate();
        confirm();
    }

    void confirm()
    {
        // The change is worked out again so that the checks below see it in step with the present
        // figures. Each check that fails moves the focus to the field concerned and throws, which
        // leaves the window open and the port held.
        workOutChange(record());
        if (const std::optional<PaymentRefusal> refusal = paymentRefusal(settings(), record())) {
            focusOn(refusal->field);
            throw Refusal(refusal->message);
        }
        if (leavesOnAccountBeyondDue(record())) {
            focusOn(rent::debtamt);
            throw Refusal(OnAccountBeyondDue);
        }
        if (isShort(record())) {
            focusOn(rent::discount);
            throw Refusal("結帳金額小於應收總計");
        }
        // The window's own card type reaches the sale's header only here, once all checks have
        // passed.
        record().set(rent::cardtype, record()[cardType]);
        m_display.releasePort();
        answer({.key = record()[printsInvoice] ? "列印" : "不列印"});
    }

    void cancel()
    {
        // The record is the opener's, so the payment has to be undone in it before the window
        // goes.
        cancelPayment(record());
        m_display.releasePort();
        dismiss();
    }

    // Closing the window takes the same path as the cancel key, so the payment is undone and the
    // port released.
    void closeRequested() override { cancel(); }
    void takeFocus() override { focusOn(rent::discount); }

    Button* addKey(QGridLayout* layout, Command command, int row, int column, int rows = 1, int columns = 1)
    {
        auto* button = new Button(*this, std::move(command));
        button->setMinimumHeight(KeyHeight);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A press leaves the focus in the amount box, so it does not set off that box's leave
        // check or change the field the digits go to.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button, row, column, rows, columns);
        return button;
    }

    void buildBody()
    {
        const auto figure = [](const QString& caption, const Column& column) {
            return getkey(caption, column).readOnly().mask(Mask::Amount);
        };
        // The form below takes entries 0 to 8 by index, so a change in the number of means needs a
        // change there too.
        const auto& all = AllMeans;
        // clang-format off
        QWidget* amounts = Card(Form{
            figure("銷貨總計", rent::amount), br,
            figure("稅　　金", rent::tax), br,
            figure("應收總計", rent::tamount), br,
            means(all[0]), br, means(all[1]), br, means(all[2]), br, means(all[3]), br, means(all[4]), br,
            means(all[5]), br, means(all[6]), br, means(all[7]), br, means(all[8]), br,
            getkey("押金金額", rent::depcash).mask(Mask::Amount).onEnter([this] { aim(rent::depcash); })
                .onLeave([this] { refuseAsLeft(rent::depcash); }), br,
            figure("找零金額", rent::retcash), br,
            getkey("信用卡號", rent::crdno), br,
            opkey("信用卡別", cardType, cardTypes())}).build(*this);
        // clang-format on

        auto* keys = new QWidget;
        auto* layout = new QGridLayout(keys);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        const auto meansKey = [this](const QString& caption, const Field<Decimal>& field, char letter = 0) {
            // The letter is optional: 0 leaves the key without a shortcut.
            Command command = scmdbtn(caption, [this, field] { fromKeypad(field); }).opens("priceadd");
            if (letter)
                command.key(letter);
            return command;
        };
        // clang-format off
        const std::vector<std::vector<Command>> rows = {
            {scmdbtn("現金", [this] { exactCash(); }).key('Q'), meansKey("找零", rent::cashpay),
             scmdbtn("刷卡", [this] { fromKeypad(rent::crdpay); cardNumber(); }).opens("priceadd"),
             scmdbtn("卡號", [this] { cardNumber(); }).named("cardno").opens("idnoadd")},
            {meansKey("禮券", rent::billpay), meansKey("預付卡", rent::pcardpay), meansKey("簽帳", rent::debtamt),
             meansKey("折讓", rent::discount)},
            {meansKey(meansName(settings(), Means::Other1), rent::othpay1),
             meansKey(meansName(settings(), Means::Other2), rent::othpay2),
             meansKey(meansName(settings(), Means::Other3), rent::othpay3),
             scmdbtn("押金", [this] { fromKeypad(rent::depcash, false); }).opens("priceadd")},
            {scmdbtn("歸零", [this] { resetPayment(record()); focusOn(rent::discount); }).key('2'),
             scmdbtn("錢櫃", [this] { openDrawer(settings(), m_devices, context().trace); focusOn(rent::discount); })
                 .key('1'),
             scmdbtn("要印發票", [this] { record().set(printsInvoice, !record()[printsInvoice]); }).key('3')
                 .named("invoicebtn"),
             scmdbtn("結帳", [this] { confirm(); }).key('S')},
        };
        // clang-format on
        for (int row = 0; row < int(rows.size()); ++row) {
            for (int column = 0; column < int(rows[row].size()); ++column)
                addKey(layout, rows[row][column], row, column);
        }
        const char* digits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "00"};
        for (int index = 0; index < 11; ++index) {
            const QString digit = digits[index];
            // The digits fill rows 4 to 7 under the four command rows. Index 10, the 00 key, lands
            // in row 7, column 1, which leaves column 2 for the backspace; the cancel key spans
            // all four rows in column 3.
            addKey(layout, scmdbtn(digit, [this, digit] { typeDigit(digit); }).skipsChecks(), 4 + index / 3, index % 3);
        }
        addKey(layout, scmdbtn("←", [this] { backspace(); }).skipsChecks().tip("倒退"), 7, 2);
        addKey(layout, scmdbtn("取消", [this] { cancel(); }).key('C').skipsChecks(), 4, 3, 4, 1);
        evenKeys(*layout);
        // The toggle key changes only the record; its caption is brought into line at each
        // refresh.
        onRefresh([this] {
            if (auto* toggle = findChild<Button*>("invoicebtn"))
                toggle->setCaption(record()[printsInvoice] ? "要印發票" : "不印發票");
        });

        auto* root = new QWidget;
        auto* columns = new QHBoxLayout(root);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->addWidget(amounts);
        columns->addWidget(new HomeStop([this] { perform([this] { focusOn(rent::discount); }); }));
        columns->addWidget(keys, 1);
        setBody(Item(root));
    }

    // Declared before m_display, which is constructed with it: members are built in this order and
    // destroyed in reverse.
    SerialTill m_devices;
    CustomerDisplay m_display;
    // Starts at the field that takeFocus() goes to, so the digit keys have a target from the
    // outset.
    Field<Decimal> m_target = rent::discount;
    // The digits keyed since the last aim(), kept as text so that the next one can be appended.
    QString m_typed;
};

} // namespace

void registerPayment(Registry& registry)
{
    registry.add<PaymentWindow>("payform").modal().childOf("output4");
}

} // namespace kevra
