#pragma once

#include "framework/controls/callback.h"
#include "store/query.h"

#include <QStringList>

namespace kevra {

class Settings;

/// Which of the settings' decimals a number shows and takes.
enum class Mask { None, Quantity, Price, Amount };

/// A field as a screen states it, for a form and for a column of a grid or list alike. Type, width and decimals come
/// from the column. A column that the record lacks is added to it, which is how a dialog gets its criteria.
struct Entry {
    enum class Kind { Line, Memo, Combo, Check, Options, Spin };

    /// A small button behind the field; Shift+F2 presses the first.
    struct SideButton {
        QString caption;
        QString tip;
        Hook action;
        /// Disabled while no window of this name is registered.
        QString window;
        bool worksWhileBrowsing = false;
    };

    Entry(QString caption, const Column& column, Mask mask = Mask::None);

    /// The record's own key: typed only in a new record, and refused when it exists.
    Entry& mainKey();
    /// F2 or a double click opens this seek window.
    Entry& search(const QString& window);
    /// The same, with the window placed under the field, where the seek windows that take a position go.
    Entry& searchUnder(const QString& window);
    /// A code that is not blank must exist in this field of another table.
    Entry& lookup(const Column& key);
    /// Keeps in `answered` whether the field holds what its search window or pick list answered rather than what was
    /// typed, until the user changes it: for a criterion that takes a chosen code whole and a typed one as a beginning.
    Entry& marksAnswer(const Field<bool>& answered);
    /// Typed letters stay as they are, whatever the settings say of keys.
    Entry& keepCase();
    /// Typed letters become capitals, whatever the settings say.
    Entry& capitals();
    /// For shown(): its column is read from the row of its table whose `key` equals this row's `own`.
    Entry& by(const Column& key, const Column& own);

    /// A "..." button that puts the answer of a pick list or query window into the field.
    Entry& pick(const QString& window, const QString& tip = "按此鈕可選擇資料");
    /// A click in the field itself does so: on a touch screen the field is the button.
    Entry& pickOnClick(const QString& window);
    /// A "..." button that appends an address composed in the address dialog.
    Entry& addressButton();
    /// A button that picks a file; the filter is as QFileDialog takes it.
    Entry& fileButton(const QString& prompt, const QString& filter);
    /// A button that opens a child window with the particulars of the field, also while browsing.
    Entry& details(const QString& caption, const QString& tip, const QString& window);
    Entry& button(const QString& caption, const QString& tip, Hook action);
    /// F2 or a double click appends a phrase filed under this title; by default under the caption.
    Entry& phrases(std::optional<QString> title = {});
    /// A double click opens the photo viewer, or the spreadsheet, that the field names.
    Entry& photo();
    Entry& spreadsheet();

    Entry& mask(Mask mask);
    Entry& decimals(int decimals);
    /// On the screen, in characters; what it takes stays the column's width.
    Entry& width(int characters);
    /// How many label-and-field pairs of the form it covers.
    Entry& span(int pairs);
    /// The height of a memo.
    Entry& lines(int count);
    /// Options one below the other.
    Entry& vertical();
    /// Greys the options, counted from 1, that it says no to.
    Entry& choosableWhen(std::function<bool(Screen&, int)> condition);
    /// A combo takes no typed text and shows only the names.
    Entry& listOnly();
    /// A line takes no typed text, while its buttons still fill it.
    Entry& pickOnly(bool isOn = true);
    Entry& password();
    /// A number may reach it wider than its column, as a layout's lengths do: leaving it refuses only one typed there.
    Entry& refuseOnlyTyped();
    /// Switches to the Chinese input method while it has the focus.
    Entry& chinese();
    Entry& tip(const QString& text);
    /// A quiet text behind the field: a unit, a hint.
    Entry& note(const QString& text);

    Entry& readOnly();
    /// Takes input while the screen browses, too.
    Entry& alwaysOn();
    Entry& enabledWhen(Condition condition);
    Entry& visibleWhen(Condition condition);
    Entry& visible(bool isVisible);

    // The value a dialog opens with.
    Entry& initially(Value value);
    Entry& initiallyFrom(Computation value);
    Entry& today();
    /// The smallest or largest stored value of a field.
    Entry& lowest(const Column& stored);
    Entry& highest(const Column& stored);

    /// Entering it while it is empty fills in the working date.
    Entry& todayWhenEmpty();
    /// For a cell of a grid: entering it while it is empty takes the value of the line above.
    Entry& likeLineAboveWhenEmpty();
    Entry& onEnter(Hook hook);
    /// After every keystroke, pick or click that changed the value.
    Entry& onChange(Hook hook);
    /// When the user leaves the field, changed or not. Throwing Refusal keeps the focus in it.
    Entry& onLeave(Hook hook);
    /// Before onLeave; false keeps the focus in the field without a word.
    Entry& check(Condition accepts);
    /// In place of what F2 and a double click do.
    Entry& onDoubleClick(Hook hook);
    Entry& onRightClick(Hook hook);
    /// For a cell of a grid: also while it takes no input.
    Entry& onRightClickInAnyMode(Hook hook);
    /// In place of what the key does otherwise.
    Entry& onKey(Qt::Key key, Hook hook);

    int shownDecimals(const Settings& settings) const;
    int shownWidth() const;
    Value valueIn(Screen& screen, const Row& row) const;
    /// As the user reads it.
    QString textOf(const Value& value, const Settings& settings) const;
    /// The value inside a query of the row's table; nothing for a computed one.
    Expr expression() const;

    QString caption;
    Column column;

    struct Options {
        Kind kind = Kind::Line;
        Mask mask = Mask::None;
        std::optional<int> decimals;
        int width = 0;
        int span = 1;
        int lines = 3;
        int least = 0;
        int most = 0;
        bool isKey = false;
        bool isMainKey = false;
        bool keepsCase = false;
        bool isCapitals = false;
        bool isVertical = false;
        bool isListOnly = false;
        bool isPickOnly = false;
        bool isPassword = false;
        bool refusesOnlyTyped = false;
        bool isChinese = false;
        bool isReadOnly = false;
        bool isAlwaysOn = false;
        bool isPictureName = false; ///< Enter reaches it after the form's own fields.
        bool rightClicksInAnyMode = false;
        QString tip;
        QString note;
        std::optional<Column> mustExistIn;
        std::optional<Column> answerMark;
        std::optional<std::pair<Column, Column>> foundBy;
        QStringList captions;
        std::optional<Query> choices;
        std::vector<SideButton> buttons;
        Computation computed;
        Computation initial;
        Condition enabled;
        Condition visible;
        Condition accepts;
        std::function<bool(Screen&, int)> choosable;
        Hook opens;
        Hook clicked;
        Hook pressed;
        Hook rightClick;
        std::vector<Hook> entered;
        std::vector<Hook> changed;
        std::vector<Hook> left;
        std::map<int, Hook> keys;
    } options;
};

/// A text, number or date; a date has its calendar. In a list of columns `{caption, column}` says the same.
Entry getkey(const QString& caption, const Column& column);
/// A code.
Entry fgetkey(const QString& caption, const Column& column);
Entry textget(const QString& caption, const Column& column);
/// A drop-down over a query that selects the code and whatever else its list is to show.
Entry combo(const QString& caption, const Column& column, const Query& choices);
/// A number column holds 1, 2, 3 …; a text column holds the chosen text.
Entry combo(const QString& caption, const Column& column, const QStringList& choices);
/// A number column holds 1 or 0.
Entry chkbox(const QString& caption, const Column& column);
/// Holds 1, 2, 3 …
Entry opkey(const QString& caption, const Column& column, const QStringList& choices);
/// A column of a grid that shows a button on every line; a click runs it in any mode.
Entry lineButton(const QString& caption, const QString& text, Hook action);
Entry spin(const QString& caption, const Column& column, int least, int most);
/// Read-only: a field of the row, or with by() a field of another table.
Entry shown(const QString& caption, const Column& column);
/// Read-only and computed; `like` gives type and width.
Entry shown(const QString& caption, const Column& like, Computation value);

} // namespace kevra
