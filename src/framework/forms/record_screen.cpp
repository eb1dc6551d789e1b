#include "framework/forms/record_screen.h"

#include <QApplication>

namespace kevra {

RecordScreen::RecordScreen(const Opening& opening, RecordKind kind)
    : Screen(opening), m_kind(std::move(kind)),
      m_cursor(db(), from(*m_kind.key.table).where(m_kind.filter), {m_kind.key})
{
    setTitle(m_kind.title);
    setMode(Mode::Browse);
    record() = Row(m_cursor.table());
}

Lines& RecordScreen::addLines(const View& view)
{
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
    Screen::setBody(Stack{Bar(bar), body});
}

BarParts RecordScreen::commandBar()
{
    return {
        scmdbtn("新增", [this] { beginNew(); })
            .named("newbtn")
            .key('A')
            .icon("document-new")
            .tip("新增")
            .english(" New", "new data")
            .needs(Right::New)
            .whileBrowsing(),
        scmdbtn("查詢", [this] { search(); })
            .named("seabtn")
            .key('R')
            .icon("edit-find")
            .tip("查詢")
            .english("Read", "Look for data")
            .needs(Right::Query)
            .whileBrowsing()
            .opens(m_kind.queryWindow)
            .visible(!m_kind.queryWindow.isEmpty()),
        editCommand([this] { beginEdit(); }),
        scmdbtn("刪除", [this] { remove(); })
            .named("delbtn")
            .key('D')
            .icon("edit-delete")
            .tip("刪除")
            .english(" Del", "delete data")
            .needs(Right::Delete)
            .whileBrowsing(),
        closeCommand([this] { closeRequested(); }),
        br,
        saveCommand([this] { save(); }),
        undoCommand([this] { undo(); }),
        br,
        scmdbtn("列印", [this] { print(); })
            .named("prnbtn")
            .key('P')
            .icon("document-print")
            .tip("列印")
            .english("Print", "Print")
            .needs(Right::Print)
            .whileBrowsing()
            .opens(m_kind.printWindow)
            .visible(!m_kind.printWindow.isEmpty()),
        adjustCommand().whileBrowsing(),
    };
}

void RecordScreen::addPointer(BarParts& bar)
{
    const auto mover = [this](const char* caption, Move step) {
        const Place end = step == Move::First || step == Move::Previous ? Place::AtFirst : Place::AtLast;
        return scmdbtn(caption, [this, step] { move(step); }).whileBrowsing().enabledWhen([this, end] {
            return m_place != end;
        });
    };
    bar.insert(bar.end(), {
                              br,
                              mover("首筆", Move::First)
                                  .named("topbtn")
                                  .key('I')
                                  .icon("go-first")
                                  .tip("最前一筆")
                                  .english(" Top", "Top data"),
                              mover("上筆", Move::Previous)
                                  .named("backbtn")
                                  .key('J')
                                  .icon("go-previous")
                                  .tip("上筆")
                                  .english("Back", "Back data"),
                              mover("下筆", Move::Next)
                                  .named("nextbtn")
                                  .key('K')
                                  .icon("go-next")
                                  .tip("下筆")
                                  .english("Next", "Next data"),
                              mover("尾筆", Move::Last)
                                  .named("endbtn")
                                  .key('L')
                                  .icon("go-last")
                                  .tip("最後一筆")
                                  .english(" End", " End data"),
                              scmdbtn("瀏灠", [this] { browse(); })
                                  .named("browbtn")
                                  .key('M')
                                  .icon("view-list-details")
                                  .tip("瀏灠")
                                  .english("Brow", "Brower data")
                                  .whileBrowsing()
                                  .opens(m_kind.browseWindow)
                                  .visible(!m_kind.browseWindow.isEmpty() && !settings().hidesBrowseButton()),
                          });
}

void RecordScreen::opened()
{
    if (argument(0).isEmpty())
        display(m_cursor.first());
    else
        goTo(argument(0));
}

void RecordScreen::closeRequested()
{
    if (mode() != Mode::Browse)
        return;
    guarded([this] { log(key(), "closebtn"); });
    dismiss();
}

void RecordScreen::display(const std::optional<Row>& row)
{
    // Everything is read before anything is replaced, so a failure never leaves one document's lines under another.
    Row header = row.value_or(Row(m_cursor.table()));
    std::vector<Lines> read;
    for (const LineView& each : m_lineViews)
        read.push_back(row ? Lines(db(), *each.view, header.value(each.view->header)) : Lines(each.view->table()));

    // Nor does it leave an entry on the screen to pass for a stored record.
    if (row)
        setMode(Mode::Browse);
    const bool isAnother = header.id() != record().id();
    record() = std::move(header);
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
    if (!row)
        setMode(Mode::Browse);
    m_place = Place::Between;
    display(row);
}

void RecordScreen::goTo(const Value& wanted)
{
    const std::optional<Row> found = m_cursor.find(m_kind.key == wanted);
    browseAt(found ? found : m_cursor.first());
}

void RecordScreen::goTo(const std::optional<Choice>& choice)
{
    if (!choice)
        return;
    // By identity where the window gave a row, since keys can repeat.
    const bool isOurs = choice->row.table() == &m_cursor.table() && !choice->row.isNew();
    if (const std::optional<Row> row = isOurs ? m_cursor.reread(choice->row) : std::nullopt)
        browseAt(row);
    else
        goTo(Value(choice->key));
}

void RecordScreen::reload()
{
    const std::optional<Row> row = hasRecord() ? m_cursor.reread(record()) : std::nullopt;
    browseAt(row ? row : m_cursor.last());
}

void RecordScreen::move(Move step)
{
    const bool backward = step == Move::First || step == Move::Previous;
    const bool toEnd = step == Move::First || step == Move::Last || !hasRecord();
    const std::optional<Row> neighbour = toEnd      ? std::nullopt
                                         : backward ? m_cursor.previous(record())
                                                    : m_cursor.next(record());
    if (neighbour)
        return browseAt(neighbour);

    const std::optional<Row> end = backward ? m_cursor.first() : m_cursor.last();
    if (!end) {
        const MessageKind kind = step == Move::Previous || step == Move::Next ? MessageKind::Exclamation
                                 : settings().english()                       ? MessageKind::Stop
                                                                              : MessageKind::Information;
        msgbox(kind, localized("檔內無任何資料", "File without any data"));
        return;
    }
    browseAt(end);
    m_place = backward ? Place::AtFirst : Place::AtLast;
    if (toEnd)
        return;
    refresh();
    QApplication::beep();
    msgbox(MessageKind::Exclamation, backward ? localized("已最上一筆", "The first data")
                                              : localized("已最後一筆", "Has been for the last data"));
}

void RecordScreen::search()
{
    goTo(ask(m_kind.queryWindow));
}

void RecordScreen::browse()
{
    goTo(ask(m_kind.browseWindow));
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
    if (mode() == Mode::New && numbersItself())
        guarded([this] { record().setValue(m_kind.key, m_kind.numbering->peek(context(), numberDate())); });
}

void RecordScreen::inputLeft(const Column& field)
{
    if (m_kind.numberDate && field.is(*m_kind.numberDate) && m_kind.numbering && m_kind.numbering->followsDate())
        peekNumber();
}

void RecordScreen::beginNew()
{
    // A screen may be left open overnight.
    context().refreshToday();
    setMode(Mode::New);
    display(std::nullopt);
    startNew();
    peekNumber();
    takeFocus();
}

void RecordScreen::beginEdit()
{
    // The record may have stood on the screen for hours.
    const RowId shownId = record().id();
    reload();
    if (!hasRecord())
        throw Refusal(" 無資料可修改，請點選新增功能");
    if (shownId != 0 && record().id() != shownId)
        throw Refusal("此筆資料已被其他使用者刪除", Refusal::Tone::Stop);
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
    if (takesNumber)
        record().setValue(m_kind.key, m_kind.numbering->take(context(), numberDate()));

    Row stored;
    try {
        stored = db().transaction([&] {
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
        return browseAt(m_cursor.last());
    }

    // Browsing first: whatever fails from here on, the record must not be saved a second time.
    setMode(Mode::Browse);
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
    log(key(), "abortbtn");
}

void RecordScreen::remove()
{
    if (!hasRecord())
        throw Refusal("檔內已無資料");
    setMode(Mode::Delete);
    const auto browsing = qScopeGuard([this] {
        if (mode() == Mode::Delete)
            setMode(Mode::Browse);
    });
    refresh();
    if (!confirmDelete()) {
        setMode(Mode::Browse);
        return afterDelete(false);
    }
    try {
        db().transaction([this] {
            // Were the record gone already, its key might belong to a newer one by now.
            if (m_cursor.reread(record()))
                erase();
        });
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Disconnected)
            throw;
        reportFailedDelete(error.message());
        browseAt(m_cursor.last());
        return afterDelete(false);
    }
    const std::optional<Row> following = m_cursor.next(record());
    browseAt(following && !m_kind.showsLastAfterDelete ? following : m_cursor.last());
    m_place = following || !hasRecord() ? Place::Between : Place::AtLast;
    refresh();
    afterDelete(true);
}

bool RecordScreen::confirmDelete()
{
    return msgbox(MessageKind::NoYes, localized("是否確定刪除?", "Are you sure you deleted?")) == Answer::Yes;
}

void RecordScreen::erase()
{
    if (!db().remove(record()))
        return;
    for (const LineView& each : m_lineViews) {
        for (const Row& line : Lines(db(), *each.view, record().value(each.view->header)))
            db().remove(line);
    }
}

void RecordScreen::reportFailedDelete(const QString& reason)
{
    msgbox(MessageKind::Information, localized("存檔不成功!請重存!", "Save unsuccessful re-deposit!"), reason);
}

} // namespace kevra
