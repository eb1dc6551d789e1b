/*
 * Manages bought invoice rolls. The recpall window opens recpadd to enter a new roll, and
 * recpseqset to switch the roll in use or correct its duplicate counter. Both of these share
 * KeyedWindow, where on-screen keys edit the field held in m_target, so that member must name the
 * box the user is working in. recpadd stores nothing itself: it answers with a row, which recpall
 * passes to registerInvoiceRoll. recpseqset applies its change itself, to the settings or through
 * correctDuplicateCounter.
 */
#include "framework/screens.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/screens/screens.h"

#include <QLineEdit>
#include <QShortcut>

namespace kevra {

namespace {

constexpr auto Track = textField("cRecphead", 2);
constexpr auto FirstNumber = textField("cBno", 8);
constexpr auto LastNumber = textField("cEno", 8);
constexpr auto RollInUse = textField("cNowseq", 10);
constexpr auto CurrentNumber = textField("cNowrecp", 10);
// The field has a name of its own, so the roll being picked is kept apart from the tradeno column
// it is modelled on.
constexpr auto ChosenRoll = recpseq::tradeno.as("cTradeno");
constexpr auto LastGiven = textField("cNowcount", 8);

/// A box that keys type into: what it holds without blanks around it, changed at the end.
class KeyedWindow : public Screen {
protected:
    using Screen::Screen;

    // Makes the hook that a box runs when it is entered, turning the on-screen keys to that box.
    // The column is captured by value because the hook runs long after this call has returned.
    Hook aimAt(const Column& field)
    {
        return [this, field] { m_target = field; };
    }
    void typeKey(const QString& key)
    {
        // Trimming comes first so that an edit meets the last real character: "12 " becomes "123"
        // with key 3 and "1" with Backspace. On an empty text Backspace changes nothing.
        QString text = record().value(m_target).text().trimmed();
        if (key == "Backspace")
            text.chop(1);
        else
            text += key;
        record().setValue(m_target, text);
        refresh();
        // Pressing an on-screen key can take the focus, so it goes back to the box. end(false)
        // then puts the cursor after the text with nothing selected, and typing on a real keyboard
        // carries on from there.
        focusOn(m_target);
        if (auto* editor = qobject_cast<QLineEdit*>(input(m_target).editor()))
            editor->end(false);
    }

    // Track suits the roll keyboard, which starts there. A window without that box has to set its
    // own target before a key is pressed.
    Column m_target = Track;
};

/// `recpadd`: track and range of a bought roll.
class RollKeyboard : public KeyedWindow {
public:
    explicit RollKeyboard(const Opening& opening) : KeyedWindow(opening)
    {
        setTitle("發票購買設定");
        hideTitleBar();
        // clang-format off
        setBody(Stack{
            // The range reads as one: the form keeps its own width instead of spreading over the keys'.
            Strip{Form{getkey("字軌", Track).capitals().onEnter(aimAt(Track)), br,
                       getkey("發票", FirstNumber).onEnter(aimAt(FirstNumber)),
                       getkey("~", LastNumber).onEnter(aimAt(LastNumber))}, stretch},
            Item(keyRows({{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                          {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
                          {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
                          {"U", "V", "W", "X", "Y", "Z", "(", ")", ".", "CAPS"},
                          {"Backspace", "確定", "取消"}},
                         [this](const QString& key) { press(key); }))});
        // clang-format on
        new QShortcut(Qt::Key_Escape, this, [this] { press("取消"); });
        new QShortcut(Qt::CTRL | Qt::Key_Return, this, [this] { press("確定"); });
    }

private:
    // Starts in the same box as the initial m_target, so the first key lands where the cursor is.
    void takeFocus() override { focusOn(Track); }

    // Takes the on-screen keys as well as the two shortcuts. Command keys are sorted out first, as
    // typeKey would add their captions to the text.
    void press(const QString& key)
    {
        if (key == "CAPS") {
            m_capitals = !m_capitals;
        } else if (key == "確定") {
            // The key part of the answer stays empty; the roll travels in the row, under the field
            // names that registerRoll reads.
            answer({{},
                    Row{{Track, record()[Track]},
                        {FirstNumber, record()[FirstNumber]},
                        {LastNumber, record()[LastNumber]}}});
        } else if (key == "取消") {
            answer({{}, Row{{Track, QString()}, {FirstNumber, QString()}, {LastNumber, QString()}}});
        } else {
            // Only single characters are lowered. "Backspace" must keep its case, because typeKey
            // compares the whole word and would otherwise type it as text.
            typeKey(key.size() == 1 && !m_capitals ? key.toLower() : key);
        }
    }

    bool m_capitals = true;
};

/// `recpseqset`: mode "1" switches the roll in use, mode "2" corrects its duplicate counter.
class RollSettings : public KeyedWindow {
public:
    // Only the argument "2" selects the counter correction; with other values the window switches
    // rolls.
    explicit RollSettings(const Opening& opening) : KeyedWindow(opening), m_switches(argument(0).text() != "2")
    {
        setTitle("發票購買序號參數設定");
        // The Track box does not exist here, so the target is set to the one box that the mode
        // leaves enabled.
        m_target = m_switches ? Column(ChosenRoll) : Column(LastGiven);
        const Condition switching = [this] { return m_switches; };
        const Condition adjusting = [this] { return !m_switches; };
        // clang-format off
        setBody(Stack{
            Form{getkey("目前購買序號", RollInUse).readOnly(), br,
                 getkey("目前發票序號", CurrentNumber).readOnly(), br,
                 fgetkey("發票購買序號", ChosenRoll).lookup(recpseq::tradeno).searchUnder("seekrecpseq")
                     .pickOnClick("lookrecpseq").enabledWhen(switching), br,
                 getkey("調整使用發票", LastGiven).enabledWhen(adjusting)},
            Item(keyRows(m_switches ? rollKeyKeys() : counterKeys(), [this](const QString& key) { typeKey(key); })),
            okCancel([this] { confirm(); })});
        // clang-format on
        const QString inUse = settings().get(pos::invoiceRoll);
        // Both read-only boxes come from the stored setting, so they show the roll in use and not
        // the one being picked.
        record().setValue(RollInUse, inUse);
        record().setValue(CurrentNumber, currentDuplicateNumber(db(), inUse));
    }

private:
    /// A roll's key is its letter and five digits, such as N00004.
    static std::vector<QStringList> rollKeyKeys()
    {
        return {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
                {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
                {"U", "V", "W", "X", "Y", "Z", "Backspace"}};
    }
    // The counter takes digits only, so its keypad has no letters.
    static std::vector<QStringList> counterKeys()
    {
        return {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "Backspace"}};
    }

    void takeFocus() override { focusOn(m_target); }

    void confirm()
    {
        // The roll box is disabled in mode "2" and stays blank, which leads to the counter branch.
        // A roll that was picked is stored trimmed and saved before the user is told to restart
        // the system.
        if (const QString roll = record()[ChosenRoll].trimmed(); !roll.isEmpty()) {
            context().settings.set(pos::invoiceRoll, roll);
            context().settings.save();
            inform("系統參數更新完成,請關閉本系統,重新進入");
        } else {
            correctDuplicateCounter(context(), record()[LastGiven]);
        }
        dismiss();
    }

    bool m_switches;
};

/// `recpall`: where a bought roll is registered, the roll in use switched and its counter corrected.
class InvoiceManagement : public Screen {
public:
    explicit InvoiceManagement(const Opening& opening) : Screen(opening)
    {
        setTitle("發票管理視窗");
        // Gives the four buttons one look; the caption also serves as the button's name.
        const auto large = [](const QString& caption, const QString& icon, char key, Hook action) {
            return scmdbtn(caption, std::move(action)).icon(icon).key(key).named(caption).large();
        };
        setBody(Strip{large("購買設定", "document-new", 'B', [this] { registerRoll(); }),
                      large("更換發票", "document-swap", 'S', [this] { ask("recpseqset", {.arguments = {"1"}}); }),
                      large("調整發票", "document-edit", 'A', [this] { ask("recpseqset", {.arguments = {"2"}}); }),
                      large("取消", "dialog-cancel", 'C', [this] { dismiss(); }).skipsChecks()});
    }

private:
    void registerRoll()
    {
        const std::optional<Choice> typed = ask("recpadd");
        const Row entry = typed ? typed->row : Row();
        // A window closed without an answer gives an empty row, so a missing field is read as an
        // empty text. registerInvoiceRoll therefore gets three texts in each case.
        const auto text = [&](const Column& field) { return entry.has(field) ? entry.value(field).text() : QString(); };
        const QString key = registerInvoiceRoll(context(), {text(Track), text(FirstNumber), text(LastNumber)});
        inform("新增購買發票序號:" + key.trimmed());
        dismiss();
    }
};

// Both roll lists use these columns and differ only in the caption of the first.
std::vector<Entry> rollColumns(const QString& keyCaption)
{
    const auto range = [](const Column& track, const Column& first, const Column& last) {
        // Joins a track and its two numbers into one text: AB, 10000000 and 10000049 give
        // AB10000000~10000049. That is 19 characters, within the 22 of the field. The columns are
        // captured by value because the function is called after range() has returned.
        return [=](const Row& roll) {
            return Value(roll.value(track).text().trimmed() + roll.value(first).text().trimmed() + "~"
                         + roll.value(last).text().trimmed());
        };
    };
    return {{keyCaption, recpseq::tradeno},
            {"建檔日期", recpseq::datadate},
            {"發票月份(起)", recpseq::brecpmoth},
            {"發票月份(終)", recpseq::erecpmoth},
            shown("二聯", textField("duplicate", 22), range(recpseq::rphead2, recpseq::init2, recpseq::final2)),
            shown("三聯", textField("triplicate", 22), range(recpseq::rphead3, recpseq::init3, recpseq::final3))};
}

} // namespace

void registerInvoiceWindows(Registry& registry)
{
    // Opened with the invoice kind by the cashier, which it does not need.
    registry.add<InvoiceManagement>("recpall").modal();
    registry.add<RollKeyboard>("recpadd").modal();
    registry.add<RollSettings>("recpseqset").modal();
    // Offers only rolls whose clsmark is 0, in order of their key.
    registry.add("lookrecpseq",
                 Pick{.title = "發票購買序號選擇視窗",
                      .columns = rollColumns("序號"),
                      .rows = from(recpseq::table).where(recpseq::clsmark == 0).orderBy({recpseq::tradeno})});
    registry.add("seekrecpseq",
                 Seek{.title = "發票資料瀏覽視窗", .view = &views::recpseq_sv, .columns = rollColumns("序        號")});
}

} // namespace kevra
