/*
 * Turns the declarative description of a window into Qt widgets. An item holds a closure that
 * makes its widget, and building the outermost item builds everything inside it, so a description
 * can be copied and passed around before anything is built. Forms, stacks, strips and the rest
 * differ in how they place their children and share the spare room. Some builders also register
 * refresh hooks on the screen, so that visibility follows its state. The ready-made parts at the
 * end are put together from the same items.
 */
#include "framework/forms/layout.h"

#include "base/text.h"
#include "framework/controls/editors.h"
#include "framework/controls/picture_box.h"
#include "framework/forms/screen.h"
#include "framework/forms/theme.h"
#include "schema/tables.h"

#include <QtWidgets>

namespace kevra {

namespace {

constexpr int Gap = 8;
// Marks the label that opens a strip, so that a form around it can take it over into its own label
// column.
constexpr const char* LeadingLabel = "leadingLabel";

/// The label is null where the entry needs none.
std::pair<QLabel*, Input*> buildEntry(Screen& screen, const Entry& entry)
{
    Input* input = Input::create(screen, entry);
    screen.enlist(input);
    if (entry.caption.isEmpty() || entry.options.kind == Entry::Kind::Check)
        return {nullptr, input};
    auto* label = new QLabel(entry.caption);
    label->setTextFormat(Qt::PlainText);
    // A caption broken into lines stands against its field, as a one-line caption does.
    const int lines = int(entry.caption.count(u'\n')) + 1;
    // A font height of 16 gives 21 for one line and 37 for two.
    label->setFixedHeight(label->fontMetrics().height() * lines + 5);
    if (lines > 1)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    input->setLabel(label);
    return {label, input};
}

template <class Layout, class... Arguments>
std::pair<QWidget*, Layout*> container(Arguments... arguments)
{
    auto* widget = new QWidget;
    // Giving the layout its widget as parent installs it there; other arguments, such as a
    // direction, go before it.
    auto* layout = new Layout(arguments..., widget);
    layout->setContentsMargins({});
    layout->setSpacing(Gap);
    return {widget, layout};
}

// Tells whether a widget wants spare room in a direction. Its own policy decides first; failing
// that, a policy that lets it grow counts if its layout holds something that expands.
bool expands(const QWidget* widget, Qt::Orientation direction)
{
    const QSizePolicy policy = widget->sizePolicy();
    const bool mayGrow =
        (direction == Qt::Vertical ? policy.verticalPolicy() : policy.horizontalPolicy()) & QSizePolicy::GrowFlag;
    return (policy.expandingDirections() & direction)
           || (mayGrow && widget->layout() && (widget->layout()->expandingDirections() & direction));
}

// Lays items out in pairs of columns, labels in the even ones and fields in the odd ones, so that
// captions line up down the form. An item of 2 pairs in column 0 puts its field into columns 1 to
// 3, and the next item starts at column 4.
QWidget* buildForm(Screen& screen, const Items& items)
{
    const auto [form, grid] = container<QGridLayout>();
    grid->setVerticalSpacing(4);
    int row = 0;
    int column = 0;
    for (const Item& item : items) {
        if (item.mark() == Item::Mark::Break) {
            ++row;
            column = 0;
            continue;
        }
        if (item.mark() == Item::Mark::None) {
            QLabel* label = nullptr;
            QWidget* field = nullptr;
            if (item.entry()) {
                std::tie(label, field) = buildEntry(screen, *item.entry());
            } else {
                // Anything but an entry is built whole. If it is a strip that opens with a label,
                // adding that label to the grid moves it out of the strip.
                field = item.build(screen);
                label = field->findChild<QLabel*>(LeadingLabel, Qt::FindDirectChildrenOnly);
            }
            if (label) {
                // Beside a tall field, such as one of 100 next to a label of 21, the label goes to
                // the top instead of the middle.
                const bool isTall = field->sizeHint().height() > 2 * label->height();
                // Without its name the label cannot be claimed again by a form around this one.
                label->setObjectName({});
                grid->addWidget(label, row, column, Qt::AlignRight | (isTall ? Qt::AlignTop : Qt::AlignVCenter));
                label->setContentsMargins(column ? Gap : 0, 0, 0, 0);
            }
            grid->addWidget(field, row, column + 1, 1, 2 * item.pairs() - 1);
        }
        // An item with another mark places nothing but still uses up its columns, which leaves a
        // gap.
        column += 2 * item.pairs();
    }
    for (int field = 1; field < grid->columnCount(); field += 2)
        grid->setColumnStretch(field, 1);
    // Maximum keeps the form at its natural height and leaves spare room to its neighbours.
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return form;
}

QWidget* buildStack(Screen& screen, const Items& items)
{
    const auto [stack, layout] = container<QVBoxLayout>();
    bool isFilled = false;
    for (const Item& item : items) {
        if (item.mark() == Item::Mark::Stretch) {
            layout->addStretch(1);
            isFilled = true;
        } else if (QWidget* widget = item.build(screen)) {
            const bool grows = expands(widget, Qt::Vertical);
            // The bool serves as the stretch factor: 1 takes a share of the spare height, 0 takes
            // none.
            layout->addWidget(widget, grows);
            isFilled |= grows;
        }
    }
    // With nothing to fill it, the stack keeps its widgets together at the top.
    if (!isFilled)
        layout->setAlignment(Qt::AlignTop);
    return stack;
}

QWidget* buildStrip(Screen& screen, const Items& items)
{
    const auto [strip, layout] = container<QHBoxLayout>();
    bool isFilled = false;
    for (const Item& item : items) {
        if (item.mark() == Item::Mark::Stretch) {
            layout->addStretch(1);
            isFilled = true;
        } else if (item.entry()) {
            const auto [label, input] = buildEntry(screen, *item.entry());
            if (label) {
                // Only a label in first place can lead; a later one belongs to its own field
                // inside the strip.
                label->setObjectName(layout->count() == 0 ? LeadingLabel : "");
                layout->addWidget(label);
            }
            const bool grows = item.pairs() > 1 || item.entry()->options.kind == Entry::Kind::Memo;
            layout->addWidget(input, grows);
            isFilled |= grows;
        } else if (QWidget* widget = item.build(screen)) {
            layout->addWidget(widget);
            isFilled |= expands(widget, Qt::Horizontal);
        }
    }
    if (!isFilled)
        layout->addStretch(1);
    // The spare room inside a row of fields is no reason for the whole form to grow.
    if (!items.empty() && items.front().entry())
        strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return strip;
}

QWidget* buildFold(Screen& screen, const Items& items)
{
    const auto [fold, layout] = container<QBoxLayout>(QBoxLayout::LeftToRight);
    fold->setProperty(FoldProperty, true);
    for (const Item& item : items)
        layout->addWidget(item.build(screen));
    return fold;
}

class Panel : public QWidget {
    void paintEvent(QPaintEvent*) override { theme::paintPanel(*this); }
};

QWidget* buildCard(Screen& screen, const QString& title, const Item& content)
{
    auto* card = new Panel;
    card->setProperty(CardProperty, true);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, title.isEmpty() ? Gap : 5, 10, Gap);
    layout->setSpacing(3);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title);
        QFont bold;
        bold.setBold(true);
        heading->setFont(bold);
        QPalette colours;
        colours.setColor(QPalette::WindowText, theme::Accent);
        heading->setPalette(colours);
        heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(heading);
    }
    QWidget* widget = content.build(screen);
    const bool grows = expands(widget, Qt::Vertical);
    // A growing widget gets no alignment, since with one the layout would hold it at its size
    // hint.
    layout->addWidget(widget, grows, grows ? Qt::Alignment() : Qt::AlignTop);
    card->setSizePolicy(QSizePolicy::Expanding, grows ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    return card;
}

/// As wide as its widest page: a row of tabs longer than that scrolls rather than widen the window.
class PageTabs : public QTabWidget {
public:
    QSize sizeHint() const override
    {
        // A tab row of 900 over pages up to 600 wide, with a frame of 1 on each side, gives 602; a
        // hint narrower than that is kept.
        QSize hint = QTabWidget::sizeHint();
        int widest = 0;
        for (int index = 0; index < count(); ++index)
            widest = std::max(widest, widget(index)->sizeHint().width());
        const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        hint.setWidth(std::min(hint.width(), widest + frame));
        return hint;
    }
};

QWidget* buildPages(Screen& screen, const std::vector<Pages::Page>& pages)
{
    auto* tabs = new PageTabs;
    for (const auto& [title, content] : pages) {
        QWidget* page = buildStack(screen, {content});
        page->setContentsMargins(Gap, Gap, Gap, Gap);
        tabs->addTab(page, title);
    }
    // In a window too small for it, a page shows from its top, tabs and all, however far down the one before it was.
    QObject::connect(tabs, &QTabWidget::currentChanged, &screen,
                     [&screen, tabs] { screen.showInBody(tabs->tabBar()); });
    for (const auto& [key, step] : {std::pair(Qt::Key_PageDown, 1), std::pair(Qt::Key_PageUp, -1)}) {
        new QShortcut(Qt::CTRL | key, tabs, [&screen, tabs, step = step] {
            // A field that refuses to be left keeps its page in front. Adding the count keeps the
            // remainder from going negative: from the first of three pages, Page Up gives (0 - 1 +
            // 3) % 3 = 2, the last.
            if (screen.leaveInput())
                tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
        });
    }
    return tabs;
}

/// A group whose buttons are all hidden takes its divider with it.
void hideSpareDividers(const QLayout& bar)
{
    // True once a widget since the last divider is shown; each divider shows by it and resets it.
    // With the first of two groups hidden, the divider between them goes as well.
    bool groupShows = false;
    for (int index = 0; index < bar.count(); ++index) {
        QWidget* widget = bar.itemAt(index)->widget();
        // The exact type is compared because other widgets, such as labels, are frames too.
        if (widget && typeid(*widget) == typeid(QFrame))
            widget->setVisible(std::exchange(groupShows, false));
        else if (widget)
            groupShows |= widget->isVisibleTo(bar.parentWidget());
    }
}

QWidget* buildBar(Screen& screen, const std::vector<std::variant<Command, Item>>& parts)
{
    auto* bar = new Panel;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    for (const auto& part : parts) {
        const Item* item = std::get_if<Item>(&part);
        if (!item) {
            layout->addWidget(new Button(screen, std::get<Command>(part), Button::Look::Bar));
        } else if (item->mark() == Item::Mark::Stretch) {
            layout->addStretch(1);
        } else if (item->mark() == Item::Mark::Break) {
            auto* divider = new QFrame;
            divider->setFrameStyle(QFrame::VLine);
            divider->setPalette(QPalette(theme::Line, {}, {}, {}, {}, {}, {}));
            divider->setFixedSize(11, 34);
            layout->addWidget(divider);
        } else {
            layout->addWidget(item->build(screen));
        }
    }
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Runs at every refresh, since conditions may show or hide buttons then.
    screen.onRefresh([layout] { hideSpareDividers(*layout); });
    return bar;
}

// Wraps a build function and its content into the closure that an item keeps; the widgets are made
// when it is called with a screen.
template <class Content>
std::function<QWidget*(Screen&)> deferred(QWidget* (*build)(Screen&, const Content&), Content content)
{
    // Shared, since items are copied into every level around them.
    return [build, shared = std::make_shared<const Content>(std::move(content))](Screen& screen) {
        return build(screen, *shared);
    };
}

} // namespace

Item::Item(Command command) : m_build([command](Screen& screen) { return new Button(screen, command); }) {}

Item::Item(GridSpec grid) : m_build([grid](Screen& screen) { return new Grid(screen, grid); }) {}

// Hands out the same widget at each build, so such an item can stand in one place only.
Item::Item(QWidget* widget) : m_build([widget](Screen&) { return widget; }) {}

Item Item::span(int pairs) const
{
    Item item = *this;
    // The entry carries a span of its own, which has to agree with the item's.
    item.m_span = pairs;
    if (item.m_entry)
        item.m_entry->span(pairs);
    return item;
}

Item Item::visibleWhen(Condition condition) const
{
    // An entry wrapped like this no longer shows as one, so a form builds it as a strip, label
    // included. The span is set again, as the new item does not take it over.
    return Item([item = *this, condition](Screen& screen) {
               QWidget* widget = item.build(screen);
               screen.onRefresh(
                   [&screen, widget, condition] { widget->setVisible(condition(screen, screen.record())); });
               return widget;
           })
        .span(pairs());
}

QWidget* Item::build(Screen& screen) const
{
    // An entry outside a form becomes a strip of its label and input; `buildStrip()` handles
    // entries itself, so this does not recurse.
    if (m_entry)
        return buildStrip(screen, {*this});
    // An item with nothing to build gives null, which stacks and strips skip.
    return m_build ? m_build(screen) : nullptr;
}

Form::Form(Items items) : Item(deferred(buildForm, std::move(items))) {}

Stack::Stack(Items items) : Item(deferred(buildStack, std::move(items))) {}

Strip::Strip(Items items) : Item(deferred(buildStrip, std::move(items))) {}

Fold::Fold(Items items) : Item(deferred(buildFold, std::move(items))) {}

Card::Card(const QString& title, Item content)
    : Item([title, content](Screen& screen) { return buildCard(screen, title, content); })
{
}

Pages::Pages(std::vector<Page> pages) : Item(deferred(buildPages, std::move(pages))) {}

Bar::Bar(std::vector<std::variant<Command, Item>> parts) : Item(deferred(buildBar, std::move(parts))) {}

Item slabel(const QString& text)
{
    return Item([text](Screen&) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        return label;
    });
}

Item note(const QString& text)
{
    return Item([text](Screen&) { return noteLabel(text); });
}

Item picture(const Column& path, QSize size, Hook onDoubleClick)
{
    return Item([=](Screen& screen) { return new PictureBox(screen, path, size, onDoubleClick); });
}

Item getimage(const Column& path, QSize size, Hook onDoubleClick, const QString& caption)
{
    return Item([=](Screen& screen) {
        Entry field = getkey(screen.localized(caption, "ImagePath"), path)
                          .width(12)
                          .span(2)
                          .fileButton("請選一張圖形檔:", "JPG (*.jpg *.jpeg *.JPG *.JPEG)");
        field.options.isPictureName = true;
        return Stack{picture(path, size, onDoubleClick), field}.build(screen);
    });
}

Item okCancel(Hook ok, Hook cancel)
{
    return Strip{stretch, okButton(std::move(ok)), cancelButton(std::move(cancel))};
}

Item range(Entry from, Entry to)
{
    const Hook copy = [start = from.column, end = to.column](Row& row) { row.setValue(end, row.value(start)); };
    // A right click that the entry already has stays; the labels below copy in either case.
    if (!to.options.rightClick)
        to.onRightClick(copy);
    return Item([=](Screen& screen) {
        QWidget* strip = buildStrip(screen, {from, to});
        for (QLabel* label : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // Connected to the label itself, so it still works after a form has moved the first
            // label out of the strip.
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(label, &QWidget::customContextMenuRequested, &screen,
                             [&screen, copy] { screen.perform([&] { copy(screen, screen.record()); }); });
        }
        return strip;
    });
}

Item pchoice_x(const QString& caption, const Column& from, const Column& to)
{
    return range(getkey(caption.isEmpty() ? QString("查詢範圍 從") : caption, from), getkey("至", to).today());
}

Item pchoice_w(const QString& caption, const Column& from, const Column& to, const Column& key, const QString& search,
               RangeStart start)
{
    Entry first = fgetkey(caption.isEmpty() ? QString("查詢代號 從") : caption, from).lookup(key).search(search);
    if (start == RangeStart::Lowest)
        first.lowest(key);
    return range(first, fgetkey("至", to).lookup(key).search(search).highest(key));
}

// Both boxes have a right click that opens the customer search, so `range()` leaves it alone and
// only the labels copy the start to the end.
Item customerRange(const QString& caption, const Column& from, const Column& to)
{
    const auto box = [](const QString& boxCaption, const Column& field) {
        return fgetkey(boxCaption, field)
            .lookup(ctm::ctmno)
            .search("seekctm")
            .tip("按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料")
            .onRightClick([field](Screen& screen, Row& criteria) {
                const std::optional<Choice> choice = screen.ask("ctmsfmt");
                // A cancelled search, a blank key and the key "NOSHOW" leave the box unchanged.
                if (choice && !isBlank(choice->key) && choice->key.trimmed() != "NOSHOW")
                    criteria.setValue(field, choice->key);
            });
    };
    return range(box(caption, from).lowest(ctm::ctmno), box("至", to).highest(ctm::ctmno));
}

} // namespace kevra
