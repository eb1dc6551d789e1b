/*
 * Shows one stored record with its lines, and carries it through browsing, entry, saving and
 * deleting. Rows found by the pointer come back through browseAt() to display(), which reads the
 * lines and only then replaces what is in view. The mode decides what a command may do: beginNew()
 * and beginEdit() leave Browse, and save(), undo() and remove() return to it. Saving and deleting
 * run store() and erase() inside a transaction, and afterwards the pointer reads from the database
 * what is to be shown. Derived screens take part through the virtual hooks, whose place in each
 * sequence matters.
 */
#include "framework/forms/record_screen.h"

#include "framework/controls/input.h"
#include "framework/forms/progress_window.h"

#include <QScopeGuard>

#include <optional>

namespace kevra {

// m_kind is declared before m_pointer and so is initialised first; the pointer's query and order
// are built from it.
RecordScreen::RecordScreen(const Opening& opening, RecordKind kind)
    : Screen(opening), m_kind(std::move(kind)),
      m_pointer(*this, from(*m_kind.key.table).where(m_kind.filter), {m_kind.openingOrder.value_or(m_kind.key)},
                [this](const std::optional<Row>& row) { browseAt(row); })
{
    setTitle(m_kind.title);
    setMode(Mode::Browse);
    // A blank row of the right table makes hasRecord() false until opened() has found one.
    record() = Row(cursor().table());
}

Lines& RecordScreen::addLines(const View& view)
{
    // The list never moves its elements, so the reference answered stays good when more lines are
    // added. The view is kept by address and must outlive the screen.
    return m_lineViews.emplace_back(LineView{&view, Lines(view.table())}).lines;
}

Lines& RecordScreen::lines(const Table& table)
{
    for (LineView& each : m_lineViews) {
        if (&each.lines.table() == &table)
            return each.lines;
    }
    return Screen::lines(table);
}

void RecordScreen::setBody(const Item& body, const BarParts& extra)
{
    BarParts bar = commandBar();
    addPointer(bar);
    if (!extra.empty())
        bar.emplace_back(br);
    bar.insert(bar.end(), extra.begin(), extra.end());
    addHelpBar(bar, m_kind.helpTopic);
    Screen::setBody(body, Bar(bar));
}

BarParts RecordScreen::commandBar()
{
    return recordCommandBar({.add = [this] { beginNew(); },
                             .search = [this] { search(); },
                             .edit = [this] { beginEdit(); },
                             .remove = [this] { remove(); },
                             .close = [this] { closeRequested(); },
                             .save = [this] { save(); },
                             .undo = [this] { undo(); },
                             .print = [this] { print(); },
                             .queryWindow = m_kind.queryWindow,
                             .printWindow = m_kind.printWindow});
}

void RecordScreen::addPointer(BarParts& bar)
{
    bar.emplace_back(br);
    // record() is read when the button is pressed, so each step starts from the row then in view.
    for (auto& button : m_pointer.buttons([this](RecordPointer::Move step) { m_pointer.move(step, record()); }))
        bar.push_back(std::move(button));
    bar.emplace_back(scmdbtn("瀏灠", [this] { browse(); })
                         .named("browbtn")
                         .key('M')
                         .icon("view-list-details")
                         .tip("瀏灠")
                         .english("Brow", "Brower data")
                         .whileBrowsing()
                         .opens(m_kind.browseWindow)
                         .visible(!m_kind.browseWindow.isEmpty() && !settings().hidesBrowseButton()));
}

void RecordScreen::opened()
{
    if (argument(0).isEmpty())
        display(cursor().first());
    else
        goTo(argument(0));
}

void RecordScreen::closeRequested()
{
    // An entry under way is not dropped by closing; it must be saved or undone first.
    if (mode() != Mode::Browse)
        return;
    guarded([this] { log(key(), "closebtn"); });
    dismiss();
}

void RecordScreen::display(const std::optional<Row>& row)
{
    // Everything is read before anything is replaced, so a failure never leaves one document's lines under another.
    Row header = row.value_or(Row(cursor().table()));
    std::vector<Lines> read;
    // Without a row, each view gets empty lines of its table.
    for (const LineView& each : m_lineViews)
        read.push_back(row ? Lines(db(), *each.view, header.value(each.view->header)) : Lines(each.view->table()));

    // Nor does it leave an entry on the screen to pass for a stored record.
    if (row)
        setMode(Mode::Browse);
    // Compared before the record is replaced. The same record read anew keeps the grid's current
    // line; another record clears it.
    const bool isAnother = header.id() != record().id();
    record() = std::move(header);
    // The lines were read in the order of the views, so both are walked in step.
    for (auto next = read.begin(); LineView & each : m_lineViews)
        each.lines = std::move(*next++);
    cache().forget();
    recordLoaded();
    for (Control* control : controls()) {
        if (auto* lineGrid = dynamic_cast<Grid*>(control); lineGrid && isAnother)
            lineGrid->list().setCurrent(-1, 0);
    }
}

void RecordScreen::browseAt(const std::optional<Row>& row)
{
    // display() leaves the mode alone when there is no row, because beginNew() relies on that.
    // Here none means that nothing is left to show, so an entry must end as well.
    if (!row)
        setMode(Mode::Browse);
    display(row);
}

void RecordScreen::goTo(const Value& wanted)
{
    m_pointer.goTo(m_kind.key, wanted);
}

void RecordScreen::reload()
{
    // A new record has nothing to reread, and a deleted one is not found. Both end on the last
    // record, as does undoing a New.
    const std::optional<Row> row = hasRecord() ? cursor().reread(record()) : std::nullopt;
    m_pointer.show(row ? row : cursor().last());
}

void RecordScreen::search()
{
    using enum RecordPointer::Move;
    const std::optional<Choice> choice = ask(m_kind.queryWindow);
    // Turned before the pointer seeks, and only once something was chosen; a cancelled search
    // keeps the opening order.
    if (choice && m_kind.openingOrder)
        m_pointer.orderBy({m_kind.key});
    m_pointer.goTo(m_kind.key, choice, m_kind.showsLastWhenNotFound ? Last : First);
}

void RecordScreen::browse()
{
    std::optional<Choice> choice = ask(m_kind.browseWindow);
    // An empty choice is not the same as none: the pointer looks for its blank key, and shows the
    // first record if no row has it.
    if (!choice && m_kind.browseAnswersBlankOnCancel)
        choice = Choice{};
    m_pointer.goTo(m_kind.key, choice);
}

void RecordScreen::print()
{
    ask(m_kind.printWindow, {.arguments = {key()}});
}

bool RecordScreen::numbersItself() const
{
    return m_kind.numbering && m_kind.numbering->isAutomatic();
}

bool RecordScreen::takesMainKey() const
{
    return Screen::takesMainKey() && !numbersItself();
}

QDate RecordScreen::numberDate() const
{
    const QDate date = m_kind.numberDate ? record().value(*m_kind.numberDate).date() : QDate();
    return date.isValid() ? date : context().today();
}

void RecordScreen::peekNumber()
{
    // Only a preview: save() takes a number of its own and writes it over this one.
    if (mode() == Mode::New && numbersItself())
        guarded([this] { record().setValue(m_kind.key, m_kind.numbering->peek(context(), numberDate())); });
}

void RecordScreen::inputLeft(const Column& field)
{
    // Another date may belong to another period, whose next number differs from the one shown.
    if (m_kind.numberDate && field.is(*m_kind.numberDate) && m_kind.numbering && m_kind.numbering->followsDate())
        peekNumber();
}

void RecordScreen::beginNew()
{
    // A screen may be left open overnight.
    context().refreshToday();
    // The mode comes first, since display() without a row keeps it and peekNumber() does nothing
    // outside New.
    setMode(Mode::New);
    display(std::nullopt);
    // The key field has the focus, wherever the form places it, unless the screen's own defaults put it elsewhere;
    // a key that numbers itself takes none.
    const auto typedKey = [this](Input& input) {
        return input.entry().column.is(m_kind.key) && input.acceptsFocus() && input.isVisibleTo(this);
    };
    if (firstControl<Input>(typedKey))
        focusOn(m_kind.key);
    // The defaults go into the blank record that display() has just put up, and may set the date
    // that the number follows, so the number comes after them.
    startNew();
    peekNumber();
    takeFocus();
}

void RecordScreen::beginEdit()
{
    // The record may have stood on the screen for hours.
    const RowId shownId = record().id();
    // If the record is gone, this shows the last one instead. With record 7 in view and 12 the
    // last, the ids differ and the edit is refused, rather than opening 12 unasked.
    reload();
    if (!hasRecord())
        throw Refusal(" 無資料可修改，請點選新增功能");
    if (shownId != 0 && record().id() != shownId)
        throw Refusal("此筆資料已被其他使用者刪除", Refusal::Tone::Stop);
    // Still browsing here, so a Refusal leaves no edit begun.
    startEdit();
    setMode(Mode::Edit);
    takeFocus();
}

void RecordScreen::save()
{
    const bool isNew = mode() == Mode::New;
    const bool takesNumber = isNew && numbersItself();
    if (!takesNumber && record().value(m_kind.key).isEmpty() && !m_kind.blankKeyMessage.isEmpty()) {
        takeFocus();
        throw Refusal(m_kind.blankKeyMessage);
    }
    if (!prepareSave())
        return;
    // Taken outside the transaction, which may run its body more than once, so that every run
    // stores the same number.
    if (takesNumber)
        record().setValue(m_kind.key, m_kind.numbering->take(context(), numberDate()));

    Row stored;
    try {
        // Made within the try, the window stays up while a failed save is undone and is gone before it is told.
        std::optional<ProgressWindow> progress;
        if (const QString stopped = longSaveStopped(); !stopped.isEmpty())
            progress.emplace(*this, stopped);
        m_saveProgress = progress ? progress->progress() : Progress();
        // The callback points into the progress window, so it is emptied on every way out, before
        // the window is destroyed.
        const auto told = qScopeGuard([this] { m_saveProgress = {}; });
        stored = db().transaction([&] {
            // Claimed in the transaction that stores the record. Blank keys are not claimed, so
            // several records may have one.
            if (isNew && m_kind.hasUniqueKey && !m_kind.storeClaimsKey && !key().isEmpty())
                claimKey(db(), m_kind.key, key());
            return store();
        });
    } catch (const StoreError& error) {
        // The outage is told once, by the caller, and the entry stays for a save once the server is back.
        if (error.kind() == StoreError::Kind::Disconnected)
            throw;
        reportFailedSave(resultCode(error), error.message());
        // Should the database still be out of reach, this throws and the entry stays.
        return m_pointer.show(cursor().last());
    }

    // Browsing first: whatever fails from here on, the record must not be saved a second time.
    setMode(Mode::Browse);
    // The stored row carries the identity that reload() needs; a record still marked new would
    // send it to the last one.
    record() = stored;
    reload();
    refresh();
    if (continuesAfterSave(isNew))
        isNew ? beginNew() : beginEdit();
}

Row RecordScreen::store()
{
    const Row stored = db().save(record(), m_lineViews.empty() ? OnConflict::Fail : OnConflict::Overwrite);
    for (const LineView& each : m_lineViews) {
        // A copy is stamped with the header's value, so the lines on the screen stay as entered
        // should the transaction run again.
        Lines written = each.lines;
        written.stamp(each.view->matched, stored.value(each.view->header));
        written.save(db());
    }
    return stored;
}

bool RecordScreen::continuesAfterSave(bool)
{
    return settings().asksToContinue() && confirm(localized("存檔完畢!是否繼續", "Save success! To continue"));
}

QString RecordScreen::resultCode(const StoreError& error) const
{
    // Place 0 stands for the header, place 1 for the first lines added, and so on. A failure in
    // the second lines gives 11011111111; a table that belongs to no lines counts as the header
    // and gives 01111111111.
    const auto failed =
        std::ranges::find(m_lineViews, error.table(), [](const LineView& each) { return &each.lines.table(); });
    QString code(11, u'1');
    code[failed == m_lineViews.end() ? 0 : 1 + std::distance(m_lineViews.begin(), failed)] = u'0';
    return code;
}

void RecordScreen::reportFailedSave(const QString& code, const QString& reason)
{
    msgbox(MessageKind::Information,
           localized("存檔不成功!請檢查及重新輸入!(", "Save unsuccessful,please check and re-input!!(") + code + ")",
           reason);
}

void RecordScreen::undo()
{
    reload();
    // Logged after the reload, so the key is that of the record now in view, not of the entry
    // given up.
    log(key(), "abortbtn");
}

void RecordScreen::remove()
{
    if (!hasRecord())
        throw Refusal("檔內已無資料");
    setMode(Mode::Delete);
    // Ends Delete mode when something below throws, as confirmDelete() may. A mode that was set
    // meanwhile is left as it is.
    const auto browsing = qScopeGuard([this] {
        if (mode() == Mode::Delete)
            setMode(Mode::Browse);
    });
    refresh();
    if (!confirmDelete()) {
        // Set here because the guard runs only after afterDelete(), which counts on a browsing
        // screen.
        setMode(Mode::Browse);
        return afterDelete(false);
    }
    try {
        db().transaction([this] {
            // Were the record gone already, its key might belong to a newer one by now.
            if (cursor().reread(record()))
                erase();
        });
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Disconnected)
            throw;
        reportFailedDelete(error.message());
        m_pointer.show(cursor().last());
        return afterDelete(false);
    }
    // record() still holds the deleted row, from which the next is sought. Of 1, 2 and 3, deleting
    // 2 shows 3; deleting 3 finds none and shows 2.
    const std::optional<Row> following = cursor().next(record());
    m_pointer.show(following && !m_kind.showsLastAfterDelete ? following : cursor().last());
    // Must follow show(), which forgets the end. An empty table has no last record to stand at.
    m_pointer.standAtLast(!following && hasRecord());
    refresh();
    afterDelete(true);
}

bool RecordScreen::confirmDelete()
{
    return msgbox(MessageKind::NoYes, localized("是否確定刪除?", "Are you sure you deleted?")) == Answer::Yes;
}

void RecordScreen::erase()
{
    // When no header was removed, its lines are left too.
    if (!db().remove(record()))
        return;
    for (const LineView& each : m_lineViews) {
        // Read from the database, so the lines stored now are removed, whatever the screen holds.
        for (const Row& line : Lines(db(), *each.view, record().value(each.view->header)))
            db().remove(line);
    }
}

void RecordScreen::reportFailedDelete(const QString& reason)
{
    msgbox(MessageKind::Information, localized("存檔不成功!請重存!", "Save unsuccessful re-deposit!"), reason);
}

} // namespace kevra
