#pragma once

#include "framework/controls/row_list.h"
#include "framework/forms/screen.h"

namespace kevra {

// Each picker answers the chosen row, with the value of `key` (by default of its first column) as the key.

/// For a list of documents whose number and date come first: a double click on either picks, and Enter on the
/// number; the other cells are there to be read.
inline const RowList::ActiveCells NumberOrDate{.byDoubleClick = {0, 1}, .byEnter = {0}};

/// Lists a search view from the typed key onward, which is its first argument. An empty list answers a blank key.
struct Seek {
    using Window = class ListWindow;

    QString title;
    const View* view;
    std::vector<Entry> columns;
    std::optional<Column> key;
    /// Narrows the view.
    Expr filter;
    /// The cells that pick a row; by default every one does.
    RowList::ActiveCells pickingCells;
};

/// Lists the rows or the query that the caller hands it, or else its own.
struct Pick {
    using Window = class ListWindow;

    QString title;
    std::vector<Entry> columns;
    std::optional<Query> rows;
    std::optional<Column> key;
    /// The cells that pick a row; by default every one does.
    RowList::ActiveCells pickingCells;
};

/// Lists a whole table, with a choice of the sort field and a quick find in it.
struct Browse {
    using Window = class BrowseWindow;

    QString title;
    /// The caller may hand it another.
    Query rows;
    std::vector<Entry> columns;
    /// Captions and fields of the sort list.
    std::vector<std::pair<QString, Column>> sorts;
    std::optional<Column> key;
    QString findCaption = "速查";
    /// The cells that pick a row; by default every one does.
    RowList::ActiveCells pickingCells;
};

/// Asks for criteria, then offers the rows that meet them in a pick list.
struct Inquiry {
    using Window = class InquiryWindow;

    QString title;
    Item criteria;
    /// When the user fills this criterion, it is the answer and nothing is searched.
    std::optional<Column> key;
    /// May throw Refusal.
    Callback<Query, const Row> find;
    QString pickWindow;
    /// With one hit that row is the answer, and with none there is none, without the list.
    bool skipsShortList = false;
    /// Without a hit the window closes without the list.
    bool skipsEmptyList = false;
    /// A search that ends without a choice answers a blank key, so that only a cancelled window answers nothing.
    bool answersBlankWithoutChoice = false;
};

class ListWindow : public Screen {
public:
    ListWindow(const Opening& opening, const Seek& seek);
    ListWindow(const Opening& opening, const Pick& pick);

protected:
    /// `above` stands between the title and the list.
    ListWindow(const Opening& opening, const QString& title, const std::vector<Entry>& columns,
               const std::optional<Column>& key, const Item& above = {});

    void takeFocus() override;
    void choose();

    RowList* m_list;

private:
    Column m_key;
    bool m_answersBlank = false;
};

class BrowseWindow : public ListWindow {
public:
    BrowseWindow(const Opening& opening, const Browse& browse);

private:
    void opened() override { sort(); }
    void sort();
    void quickFind();

    Browse m_browse;
    SortedRows* m_rows = nullptr;
    int m_sortColumn = 0;
};

class InquiryWindow : public PromptWindow {
public:
    InquiryWindow(const Opening& opening, const Inquiry& inquiry);
};

/// A condition for criteria that exclude each other: true while all these fields are empty.
Condition allBlank(std::vector<Column> fields);
/// For criteria of which only one may be typed: true while all of them but `kept` are empty.
Condition allBlankBut(const std::vector<Column>& criteria, const Column& kept);

/// For the number box of a query window: the stored row of that number, or else a blank row of its table. A number
/// that is not stored is pointed out, but stays in its box.
Row typedDocument(Screen& screen, const Column& key, const Value& number);

} // namespace kevra
