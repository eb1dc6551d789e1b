#pragma once

#include "framework/controls/button.h"
#include "framework/controls/entry.h"
#include "framework/controls/grid.h"

namespace kevra {

/// Anything that can stand in a window. It is only a description, so a window can be stated as data.
class Item {
public:
    enum class Mark { None, Break, Stretch };

    Item() = default;
    Item(Entry entry) : m_entry(std::move(entry)) {}
    Item(Command command);
    Item(GridSpec grid);
    /// A widget that the screen has made itself.
    Item(QWidget* widget);
    explicit Item(std::function<QWidget*(Screen&)> build) : m_build(std::move(build)) {}
    explicit Item(Mark mark) : m_mark(mark) {}

    /// How many label-and-field pairs of a form it covers.
    Item span(int pairs) const;
    Item visibleWhen(Condition condition) const;

    const Entry* entry() const { return m_entry ? &*m_entry : nullptr; }
    Mark mark() const { return m_mark; }
    int pairs() const { return m_entry ? m_entry->options.span : m_span; }
    /// An entry comes with its label.
    QWidget* build(Screen& screen) const;

private:
    std::optional<Entry> m_entry;
    std::function<QWidget*(Screen&)> m_build;
    Mark m_mark = Mark::None;
    int m_span = 1;
};

using Items = std::vector<Item>;

/// Ends a row of a Form.
inline const Item br{Item::Mark::Break};
/// Takes the spare room of a Stack or Strip; in a Form it leaves a pair empty.
inline const Item stretch{Item::Mark::Stretch};

/// Labels and fields in aligned columns.
struct Form : Item {
    Form(std::initializer_list<Item> items) : Form(Items(items)) {}
    explicit Form(Items items);
};

/// One below the other.
struct Stack : Item {
    Stack(std::initializer_list<Item> items) : Stack(Items(items)) {}
    explicit Stack(Items items);
};

/// Side by side. In a Form, the caption of a leading entry stands with the other labels.
struct Strip : Item {
    Strip(std::initializer_list<Item> items) : Strip(Items(items)) {}
    explicit Strip(Items items);
};

/// Side by side where the window has room for them, otherwise one below the other, as a clerk reads them either way.
/// The property that marks its widget.
inline constexpr char FoldProperty[] = "kevraFold";

struct Fold : Item {
    Fold(std::initializer_list<Item> items) : Fold(Items(items)) {}
    explicit Fold(Items items);
};

/// A white panel, with a heading unless the title is empty.
/// The property that marks a card's widget.
inline constexpr char CardProperty[] = "kevraCard";

struct Card : Item {
    Card(const QString& title, Item content);
    explicit Card(Item content) : Card({}, std::move(content)) {}
};

/// Tabbed pages; Ctrl+PgUp and Ctrl+PgDn turn them.
struct Pages : Item {
    using Page = std::pair<QString, Item>;
    Pages(std::initializer_list<Page> pages) : Pages(std::vector<Page>(pages)) {}
    explicit Pages(std::vector<Page> pages);
};

/// A row of picture buttons across the top of a screen; `br` draws a divider.
struct Bar : Item {
    explicit Bar(std::vector<std::variant<Command, Item>> parts);
};

Item slabel(const QString& text);
/// A quiet text: a hint.
Item note(const QString& text);
/// Shows the picture whose path a field of the record holds.
Item picture(const Column& path, QSize size, Hook onDoubleClick = {});
/// The picture above its path field and pick button.
Item getimage(const Column& path, QSize size = {200, 150}, Hook onDoubleClick = {},
              const QString& caption = "照片檔名");
/// OK and cancel, to the right.
Item okCancel(Hook ok, Hook cancel = {});

/// "from … to …". A right click on a label or on the end box copies the start into the end.
Item range(Entry from, Entry to);
/// A range of dates, from the beginning until today.
Item pchoice_x(const QString& caption, const Column& from, const Column& to);
enum class RangeStart { Blank, Lowest };
/// A range of codes, up to the highest stored `key`, with its seek window.
Item pchoice_w(const QString& caption, const Column& from, const Column& to, const Column& key, const QString& search,
               RangeStart start = RangeStart::Lowest);
/// A range of customer codes from the lowest to the highest; a right click on either box asks the customer query
/// window instead of copying, and a blank answer leaves the box as it was.
Item customerRange(const QString& caption, const Column& from, const Column& to);

} // namespace kevra
