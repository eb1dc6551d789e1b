/*
 * Describes the fields of a screen through chained calls that store settings and hooks in
 * `options` and return the same Entry, and works out how such a field is sized, read and written
 * as text. No hook runs while an entry is being built; a hook is handed the screen, the row or the
 * lines when it is called. Hooks that ask a window write its answer back into the row. Some slots
 * hold one hook, so that a later call replaces an earlier one, while `entered`, `changed`, `left`
 * and `buttons` collect what they are given.
 */
#include "framework/controls/entry.h"

#include "base/text.h"
#include "framework/controls/input.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/forms/screen.h"
#include "platform/desktop.h"

namespace kevra {

namespace {

Entry ofKind(Entry::Kind kind, const QString& caption, const Column& column)
{
    Entry entry(caption, column);
    entry.options.kind = kind;
    return entry;
}

/// Puts what a window answered into the field, and notes it where the field tells an answer from typing.
void takeAnswer(Screen& screen, Row& row, const Column& column, const QString& key)
{
    row.setValue(column, key);
    // An input matches only if it shows this very column and was given marksAnswer(). Without such
    // an input the value is still set and no mark is touched.
    const auto marking = [&](Input& input) {
        return input.entry().column.is(column) && input.entry().options.answerMark.has_value();
    };
    if (const Input* input = screen.firstControl<Input>(marking)) {
        if (const Column& mark = *input->entry().options.answerMark; row.has(mark))
            row.setValue(mark, true);
    }
}

/// Puts what a window answers into the field.
Hook picking(const QString& window, const Column& column)
{
    // The hook outlives this call, so it holds its own copies of the window's name and the column.
    // A window closed without an answer leaves both the value and its mark as they were.
    return [window, column](Screen& screen, Row& row) {
        if (const auto choice = screen.ask(window))
            takeAnswer(screen, row, column, choice->key);
    };
}

/// Adds what a window answers to the text of the field.
Hook appending(const Column& column, std::function<std::optional<Choice>(Screen&, const QString&)> ask)
{
    // Capturing by [=] copies the column itself, although the parameter is a reference, so the
    // hook stays valid after the caller's column is gone.
    return [=](Screen& screen, Row& row) {
        // Blanks at the ends go before the answer is added, and nothing is put between the two:
        // "AB " and "CD" make "ABCD". Without an answer the trimmed text is still written back.
        const QString text = row.value(column).text().trimmed();
        const std::optional<Choice> choice = ask(screen, text);
        row.setValue(column, choice ? text + choice->key : text);
    };
}

// A name already in the field is taken without asking; the file dialog opens only for an empty
// one, so the result may be empty too.
QString namedOrPickedFile(Screen& screen, const Value& named)
{
    return named.isEmpty() ? askForFile(&screen, {}) : named.text().trimmed();
}

} // namespace

Entry::Entry(QString caption, const Column& column, Mask mask) : caption(std::move(caption)), column(column)
{
    options.mask = mask;
}

Entry& Entry::mainKey()
{
    options.isMainKey = true;
    return *this;
}

// Passes the present value to the window as its argument. It takes the same slot as
// onDoubleClick(), phrases(), photo() and spreadsheet(), so a field has only the last of these.
Entry& Entry::search(const QString& window)
{
    // Copies the column instead of capturing `this`, since entries are built as temporaries and
    // copied on, and the hook must not point back to the first of them.
    return onDoubleClick([window, column = column](Screen& screen, Row& row) {
        if (const auto choice = screen.ask(window, {.arguments = {row.value(column)}}))
            takeAnswer(screen, row, column, choice->key);
    });
}

Entry& Entry::searchUnder(const QString& window)
{
    return onDoubleClick([window, column = column](Screen& screen, Row& row) {
        const QWidget* field = screen.input(column).editor();
        // The lower left corner of the editor in global coordinates, measured when the window
        // opens because the field may have moved since. Without an editor no position is passed.
        const std::optional<QPoint> under =
            field ? std::optional(field->mapToGlobal(QPoint(0, field->height()))) : std::nullopt;
        if (const auto choice = screen.ask(window, {.arguments = {row.value(column)}, .at = under}))
            takeAnswer(screen, row, column, choice->key);
    });
}

Entry& Entry::lookup(const Column& key)
{
    options.mustExistIn = key;
    return *this;
}

Entry& Entry::marksAnswer(const Field<bool>& answered)
{
    options.answerMark = answered;
    return *this;
}

Entry& Entry::keepCase()
{
    options.keepsCase = true;
    return *this;
}

Entry& Entry::capitals()
{
    options.isCapitals = true;
    return *this;
}

// The order of the pair matters: the other table's key comes first and this row's field second.
// valueIn() and expression() both take it apart that way.
Entry& Entry::by(const Column& key, const Column& own)
{
    options.foundBy = {key, own};
    return *this;
}

Entry& Entry::pick(const QString& window, const QString& tip)
{
    options.buttons.push_back({"...", tip, picking(window, column), window});
    return *this;
}

// Has a slot of its own, so it can stand beside a double click hook and a "..." button on the same
// field.
Entry& Entry::pickOnClick(const QString& window)
{
    options.clicked = picking(window, column);
    return *this;
}

Entry& Entry::addressButton()
{
    // The text so far is ignored here, as the dialog takes no arguments; appending() joins the
    // answer to it.
    const auto ask = [](Screen& screen, const QString&) { return screen.ask("getaddr"); };
    options.buttons.push_back({"...", "按此鈕將出現地址輸入法", appending(column, ask), "getaddr"});
    return *this;
}

Entry& Entry::fileButton(const QString& prompt, const QString& filter)
{
    return button("...", prompt, [prompt, filter, column = column](Screen& screen, Row& row) {
        const QString path = askForFile(&screen, {prompt, {}, filter, "選擇"});
        // An empty path means that no file was chosen, and the field keeps its value.
        if (path.isEmpty())
            return;
        // A path that the column would not keep unchanged is refused before anything is stored,
        // since a path cut short would name another file.
        if (column.kept(path) != path)
            throw Refusal("檔案路徑太長,無法儲存", Refusal::Tone::Stop);
        row.setValue(column, path);
    });
}

Entry& Entry::button(const QString& text, const QString& tip, Hook action)
{
    options.buttons.push_back({text, tip, std::move(action)});
    return *this;
}

Entry& Entry::details(const QString& text, const QString& tip, const QString& window)
{
    // The window's answer is dropped, because such a window is opened for its own sake and not to
    // fill the field. The last value lets the button work while browsing.
    options.buttons.push_back({text, tip, [window](Screen& screen) { screen.ask(window); }, window, true});
    return *this;
}

Entry& Entry::phrases(std::optional<QString> title)
{
    // Kind and caption are read now and not when the hook runs, so they must be final before this
    // call.
    const bool isMemo = options.kind == Kind::Memo;
    // A given title comes first, then the common heading for memos, then the caption without its
    // outer blanks.
    const QString filed = title.value_or(isMemo ? QString("備註片語") : caption.trimmed());
    return onDoubleClick(appending(column, [=](Screen& screen, const QString& text) {
        const QString shared = isMemo || title ? screen.localized("共用片語", "Common") : QString("共用片語");
        // The two windows take different arguments: the search window gets the text typed so far
        // and no titles, the other gets both titles and not the text.
        return screen.settings().usesPhraseSearchWindow() ? screen.ask("seekphra", {.arguments = {text}})
                                                          : screen.ask("lookphrase", {.arguments = {filed, shared}});
    }));
}

Entry& Entry::photo()
{
    return onDoubleClick([column = column](Screen& screen, Row& row) {
        // What is stored is the viewer's answer and not the path it was given; without an answer
        // the field stays as it was, even if a file was picked on the way.
        if (const auto choice = screen.ask("showphoto", {.arguments = {namedOrPickedFile(screen, row.value(column))}}))
            row.setValue(column, choice->key.trimmed());
    });
}

Entry& Entry::spreadsheet()
{
    return onDoubleClick([column = column](Screen& screen, Row& row) {
        const QString path = namedOrPickedFile(screen, row.value(column));
        // Written back before opening, so that a file just picked is remembered and a typed name
        // loses its outer blanks.
        row.setValue(column, path);
        if (!path.isEmpty())
            openWithDesktop(screen.context().home.path(path));
    });
}

Entry& Entry::mask(Mask mask)
{
    options.mask = mask;
    return *this;
}

Entry& Entry::decimals(int decimals)
{
    options.decimals = decimals;
    return *this;
}

Entry& Entry::width(int characters)
{
    options.width = characters;
    return *this;
}

Entry& Entry::span(int pairs)
{
    options.span = pairs;
    return *this;
}

Entry& Entry::lines(int count)
{
    options.lines = count;
    return *this;
}

Entry& Entry::vertical()
{
    options.isVertical = true;
    return *this;
}

Entry& Entry::choosableWhen(std::function<bool(Screen&, int)> condition)
{
    options.choosable = std::move(condition);
    return *this;
}

Entry& Entry::listOnly()
{
    options.isListOnly = true;
    return *this;
}

Entry& Entry::pickOnly(bool isOn)
{
    options.isPickOnly = isOn;
    return *this;
}

Entry& Entry::password()
{
    options.isPassword = true;
    return *this;
}

Entry& Entry::refuseOnlyTyped()
{
    options.refusesOnlyTyped = true;
    return *this;
}

Entry& Entry::chinese()
{
    options.isChinese = true;
    return *this;
}

Entry& Entry::tip(const QString& text)
{
    options.tip = text;
    return *this;
}

Entry& Entry::note(const QString& text)
{
    options.note = text;
    return *this;
}

Entry& Entry::readOnly()
{
    options.isReadOnly = true;
    return *this;
}

Entry& Entry::alwaysOn()
{
    options.isAlwaysOn = true;
    return *this;
}

Entry& Entry::enabledWhen(Condition condition)
{
    options.enabled = std::move(condition);
    return *this;
}

Entry& Entry::visibleWhen(Condition condition)
{
    options.visible = std::move(condition);
    return *this;
}

// A fixed answer in the slot of visibleWhen(); whichever of the two is called last counts.
Entry& Entry::visible(bool isVisible)
{
    return visibleWhen([isVisible] { return isVisible; });
}

Entry& Entry::initially(Value value)
{
    return initiallyFrom([value] { return value; });
}

// initially(), today(), lowest() and highest() all end here and share one slot, so only the last
// of them gives the value.
Entry& Entry::initiallyFrom(Computation value)
{
    options.initial = std::move(value);
    return *this;
}

Entry& Entry::today()
{
    // The date is asked for when the value is computed, not when the entry is built.
    return initiallyFrom([](Screen& screen) { return screen.context().today(); });
}

Entry& Entry::lowest(const Column& stored)
{
    // The query is built and run only when the value is wanted. The copied column still points to
    // its table, which must exist at that time.
    return initiallyFrom(
        [stored](Screen& screen) { return screen.db().value(from(*stored.table).select({minimum(stored)})); });
}

Entry& Entry::highest(const Column& stored)
{
    return initiallyFrom(
        [stored](Screen& screen) { return screen.db().value(from(*stored.table).select({maximum(stored)})); });
}

Entry& Entry::todayWhenEmpty()
{
    // Joins the list of enter hooks, so other hooks on the same field are kept.
    return onEnter([column = column](Screen& screen, Row& row) {
        if (row.value(column).isEmpty())
            row.setValue(column, screen.context().today());
    });
}

Entry& Entry::likeLineAboveWhenEmpty()
{
    return onEnter([column = column](Rows& lines, int index) {
        // The first line has none above it and stays empty. Only this one column is copied.
        if (index > 0 && lines[index].value(column).isEmpty())
            lines[index].copy(lines[index - 1], {column});
    });
}

Entry& Entry::onEnter(Hook hook)
{
    options.entered.push_back(std::move(hook));
    return *this;
}

Entry& Entry::onChange(Hook hook)
{
    options.changed.push_back(std::move(hook));
    return *this;
}

Entry& Entry::onLeave(Hook hook)
{
    options.left.push_back(std::move(hook));
    return *this;
}

Entry& Entry::check(Condition accepts)
{
    options.accepts = std::move(accepts);
    return *this;
}

Entry& Entry::onDoubleClick(Hook hook)
{
    options.opens = std::move(hook);
    return *this;
}

Entry& Entry::onRightClick(Hook hook)
{
    options.rightClick = std::move(hook);
    return *this;
}

Entry& Entry::onRightClickInAnyMode(Hook hook)
{
    // Flag and hook are set together because the grid, on seeing the flag, calls the hook without
    // testing whether there is one.
    options.rightClicksInAnyMode = true;
    return onRightClick(std::move(hook));
}

Entry& Entry::onKey(Qt::Key key, Hook hook)
{
    options.keys[key] = std::move(hook);
    return *this;
}

// A mask takes its places from the settings and overrules decimals(). Without a mask decimals()
// comes first, then the column. The result -1 means no fixed number of places, and textOf() then
// shows the number as it stands.
int Entry::shownDecimals(const Settings& settings) const
{
    switch (options.mask) {
    case Mask::Quantity:
        return settings.decimals().quantity;
    case Mask::Price:
        return settings.decimals().price;
    case Mask::Amount:
        return settings.decimals().amount;
    case Mask::None:
        break;
    }
    // Line numbers keep a decimal so that a line can be slipped in, but seldom use it.
    return options.decimals.value_or(column.name == "line_no" || column.decimals == Decimal::Scale ? -1
                                                                                                   : column.decimals);
}

// An explicit width wins; 0 means that none was set. Otherwise type and column decide within
// limits: a text column of 100 shows 60 characters, one of 1 shows 3 and one without a width 30,
// while a number column of 20 shows 12.
int Entry::shownWidth() const
{
    if (options.width > 0)
        return options.width;
    if (column.type == Type::Date)
        return 10;
    if (column.isNumber())
        return options.mask == Mask::Quantity ? 9
               : column.type == Type::Integer ? 5
               : column.width                 ? std::clamp(column.width, 3, 12)
                                              : 12;
    return column.width > 0 ? std::clamp(column.width, 3, 60) : 30;
}

Value Entry::valueIn(Screen& screen, const Row& row) const
{
    // A computed value wins over both the row's own field and by().
    if (options.computed)
        return options.computed(screen, row);
    // A column that the row lacks reads as its empty value.
    if (!options.foundBy)
        return row.has(column) ? row.value(column) : column.empty();
    // A blank code is not looked up, and a code that finds no row gives the same empty value, so
    // callers cannot tell the two apart.
    const auto& [key, own] = *options.foundBy;
    if (!row.has(own) || row.value(own).isEmpty())
        return column.empty();
    // The whole row, since the screen mostly shows more than one of its fields.
    const std::optional<Row> found = screen.cache().row(key, row.value(own), &own, &row);
    return found ? found->value(column) : column.empty();
}

QString Entry::textOf(const Value& value, const Settings& settings) const
{
    if (value.isDate())
        return formatDate(value.date(), settings.dateFormat());
    if (!value.isNumber())
        return value.text();
    // Captions count from 1 and the list from 0, so the value 2 shows the second caption.
    // QStringList::value() gives an empty text for a number outside the list, such as 0.
    if (!options.captions.isEmpty())
        return options.captions.value(value.number().toInt() - 1);
    const int places = shownDecimals(settings);
    if (places < 0)
        return value.text();
    // Only masked numbers are grouped; the others just get their fixed number of places.
    return options.mask == Mask::None ? value.number().toString(places) : value.number().toGrouped(places);
}

Expr Entry::expression() const
{
    if (options.computed)
        return {};
    // The namespace is spelled out because the member lookup() would otherwise hide the free
    // function.
    return options.foundBy ? kevra::lookup(column, options.foundBy->first, options.foundBy->second) : Expr(column);
}

Entry getkey(const QString& caption, const Column& column)
{
    return {caption, column};
}

Entry fgetkey(const QString& caption, const Column& column)
{
    Entry entry(caption, column);
    entry.options.isKey = true;
    return entry;
}

Entry textget(const QString& caption, const Column& column)
{
    return ofKind(Entry::Kind::Memo, caption, column);
}

Entry combo(const QString& caption, const Column& column, const Query& choices)
{
    Entry entry = ofKind(Entry::Kind::Combo, caption, column);
    entry.options.choices = choices;
    return entry;
}

Entry combo(const QString& caption, const Column& column, const QStringList& choices)
{
    // The value can be a position in the list, which typed text could not give, hence listOnly().
    Entry entry = ofKind(Entry::Kind::Combo, caption, column).listOnly();
    entry.options.captions = choices;
    return entry;
}

Entry chkbox(const QString& caption, const Column& column)
{
    return ofKind(Entry::Kind::Check, caption, column);
}

Entry opkey(const QString& caption, const Column& column, const QStringList& choices)
{
    Entry entry = ofKind(Entry::Kind::Options, caption, column);
    entry.options.captions = choices;
    return entry;
}

Entry lineButton(const QString& caption, const QString& text, Hook action)
{
    // The column is made up to carry the type and width, and its text is computed, so the row
    // needs no such field. Being read-only, the cell opens no editor. A text 4 wide makes a column
    // of 6.
    Entry entry = shown(caption, textField("button", textWidth(text) + 2), [text] { return text; });
    entry.options.pressed = std::move(action);
    return entry;
}

Entry spin(const QString& caption, const Column& column, int least, int most)
{
    Entry entry = ofKind(Entry::Kind::Spin, caption, column);
    entry.options.least = least;
    entry.options.most = most;
    return entry;
}

Entry shown(const QString& caption, const Column& column)
{
    return Entry(caption, column).readOnly();
}

Entry shown(const QString& caption, const Column& like, Computation value)
{
    // `like` is not read from the row, since valueIn() returns the computed value first.
    Entry entry = shown(caption, like);
    entry.options.computed = std::move(value);
    return entry;
}

} // namespace kevra
