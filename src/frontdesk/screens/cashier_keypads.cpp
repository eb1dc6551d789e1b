#include "framework/screens.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/cashier_sale.h"
#include "frontdesk/screens/cashier_fields.h"
#include "frontdesk/screens/screens.h"
#include "store/field_width.h"

namespace kevra {

namespace {

using namespace cashier;

constexpr auto typed = textField("lcTyped", 20);

/// The number that the text starts with, blanks before it aside; 0 when it starts with none. A comma that groups no
/// thousands ends it, as a letter does.
Decimal leadingNumber(const QString& text)
{
    static const QRegularExpression number(R"(^\s*(-?(\d{1,3}(,\d{3})+(?!\d)|\d+)(\.\d+)?))");
    const QRegularExpressionMatch found = number.match(text);
    return found.hasMatch() ? Decimal::parse(found.captured(1)).value_or(0) : Decimal();
}

/// The captions and amounts of the amount keypad's quick-add keys: each setting above 0 in place of its default.
std::vector<std::pair<QString, Decimal>> quickAddSteps(const Settings& settings)
{
    std::vector<std::pair<QString, Decimal>> steps;
    int index = 0;
    for (const int shipped : {1000, 500, 100, 50, 10, 5}) {
        const QString set = settings.get(pos::slot(pos::priceKeypadSteps, index++, 5)).trimmed();
        const Decimal amount = leadingNumber(set);
        if (amount > 0)
            steps.emplace_back(set, amount);
        else
            steps.emplace_back(QString::number(shipped), Decimal(shipped));
    }
    return steps;
}

/// Digits by touch or keyboard into one field; what the caller reads is the answer.
class Keypad : public Screen {
public:
    enum class Kind { Amount, Card, Discount, Quantity };

    Keypad(const Opening& opening, Kind kind) : Screen(opening), m_kind(kind)
    {
        setTitle(titleOf(kind));
        // The card keypad stands over the payment window's keys, where it is opened.
        if (kind == Kind::Card)
            hideTitleBar();
        record().put(cardType, 1);
        if (kind == Kind::Quantity)
            record().put(typed, wholeNumber(argument(0).number()));
        auto* keys = new QWidget;
        auto* layout = new QGridLayout(keys);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        const char* digits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};
        for (int index = 0; index < 10; ++index) {
            const QString digit = digits[index];
            addKey(layout, scmdbtn(digit, [this, digit] { typeDigit(digit); }).skipsChecks(), index / 3, index % 3);
        }
        addKey(layout,
               scmdbtn("Backspace",
                       [this] {
                           record().set(typed, record()[typed].chopped(std::min<qsizetype>(1, record()[typed].size())));
                       })
                   .skipsChecks(),
               3, 1, 2);
        int row = 4;
        if (kind == Kind::Amount) {
            int column = 0;
            for (const auto& [caption, step] : quickAddSteps(settings())) {
                addKey(layout, scmdbtn("+" + caption, [this, step] { add(step); }).skipsChecks(), row, column);
                if (++column == 3) {
                    column = 0;
                    ++row;
                }
            }
        }
        if (kind == Kind::Quantity) {
            addKey(layout, scmdbtn("+1", [this] { record().set(typed, wholeNumber(entered() + 1)); }).skipsChecks(),
                   row, 0);
            addKey(layout,
                   scmdbtn("-1", [this] { record().set(typed, wholeNumber(std::max(entered() - 1, Decimal()))); })
                       .skipsChecks(),
                   row, 1);
        }
        evenKeys(*layout);
        Items body{getkey(kind == Kind::Card ? "信用卡號" : "輸入", typed).width(20)};
        if (kind == Kind::Card)
            body.push_back(opkey("信用卡別", cardType, cardTypes()));
        body.push_back(Item(keys));
        if (kind == Kind::Discount) {
            Items kinds;
            for (const auto& [caption, chosen] : {std::pair{"單品折讓", DiscountKind::LineAmount},
                                                  {"單品折扣%", DiscountKind::LinePercent},
                                                  {"全單折讓", DiscountKind::SaleAmount},
                                                  {"全單折扣%", DiscountKind::SalePercent}})
                kinds.push_back(scmdbtn(caption, [this, chosen] { answerDiscount(chosen); }));
            // Named so, Esc presses it, as in the till's other small windows.
            kinds.push_back(scmdbtn("取消", [this] { dismiss(); }).key('C').skipsChecks().named("cancel"));
            body.push_back(Strip(kinds));
        } else if (kind == Kind::Quantity) {
            // Cancel answers one, which the callers take as they always have.
            body.push_back(Strip{stretch, scmdbtn("確定", [this] { answerQuantity(); }).key('O'),
                                 scmdbtn("取消", [this] { answer({.key = "1"}); }).key('C').skipsChecks()});
        } else {
            body.push_back(Strip{stretch, scmdbtn("確定", [this] { answerTyped(); }).key('O'),
                                 scmdbtn("取消", [this] { dismiss(); }).key('C').skipsChecks().named("cancel")});
        }
        setBody(Stack(body));
    }

private:
    void addKey(QGridLayout* layout, Command command, int row, int column, int columns = 1)
    {
        auto* button = new Button(*this, std::move(command));
        button->setMinimumSize(64, 52);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button, row, column, 1, columns);
    }

    static QString titleOf(Kind kind)
    {
        switch (kind) {
        case Kind::Amount:
            return "輸入價格視窗";
        case Kind::Card:
            return "信用卡號輸入視窗";
        case Kind::Discount:
            return "折扣輸入視窗";
        case Kind::Quantity:
            break;
        }
        return "數量輸入視窗";
    }

    static QString wholeNumber(const Decimal& value) { return value.rounded(0).toString(0); }

    /// The number at the start of the entry, 0 when there is none.
    Decimal entered() const { return leadingNumber(record()[typed]); }

    /// The quantity keypad types at the caret, as a key would, so the first digit replaces the start value.
    void typeDigit(const QString& digit)
    {
        if (m_kind != Kind::Quantity) {
            record().set(typed, record()[typed] + digit);
            return;
        }
        if (auto* editor = qobject_cast<QLineEdit*>(input(typed).editor())) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.toInt(), Qt::NoModifier, digit);
            QCoreApplication::sendEvent(editor, &press);
        }
    }

    void answerQuantity()
    {
        const Decimal value = entered();
        answer({.key = (value > 0 ? value : Decimal()).toString()});
    }

    /// What a Chinese input method typed full-width counts as its ASCII self.
    QString typedText() { return withAsciiDigits(record()[typed]).trimmed(); }

    /// The entry becomes a whole number: 12.5 and 5 give 18.
    void add(const Decimal& step) { record().set(typed, wholeNumber(leadingNumber(typedText()) + step)); }

    void answerTyped() { answer({.key = typedText(), .row = Row({{cardType, record()[cardType]}})}); }

    void answerDiscount(DiscountKind kind)
    {
        const Decimal value = typedFigure("折扣", panelPrice, typedText());
        answer({.key = value.toString(), .row = Row({{cardType, int(kind)}, {panelPrice, value}})});
    }

    void takeFocus() override
    {
        focusOn(typed);
        if (auto* editor = qobject_cast<QLineEdit*>(input(typed).editor()); editor && m_kind == Kind::Quantity)
            editor->selectAll();
    }

    Kind m_kind;
};

} // namespace

void registerCashierKeypads(Registry& registry)
{
    registry.add<Keypad>("priceadd", Keypad::Kind::Amount).modal();
    registry.add<Keypad>("idnoadd", Keypad::Kind::Card).modal();
    registry.add<Keypad>("disadd", Keypad::Kind::Discount).modal();
    registry.add<Keypad>("qtyadd", Keypad::Kind::Quantity).modal();
}

} // namespace kevra
