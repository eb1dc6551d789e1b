#pragma once

#include "framework/controls/control.h"
#include "framework/controls/entry.h"

#include <QWidget>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QToolButton;

namespace kevra {

/// The widget of an Entry. What is typed goes into the row at once; the checks wait until the user leaves.
class Input : public QWidget, public FocusStop {
public:
    /// The grid that an input edits a cell of.
    struct CellHost {
        Rows& lines;
        /// Of the current line; below 0 when there is none.
        std::function<int()> index;
        /// True when the grid has used the key.
        std::function<bool(QKeyEvent*)> takesKey;
    };

    static Input* create(Screen& screen, const Entry& entry, std::optional<CellHost> cell = {});

    Entry& entry() { return m_entry; }
    const Entry& entry() const { return m_entry; }
    QWidget* editor() const { return m_editor; }
    bool isCell() const { return m_cell.has_value(); }

    void setLabel(QLabel* label) { m_label = label; }
    void setCaption(const QString& caption);
    /// As the user reads it.
    virtual QString text() const;

    void refresh() override;
    bool acceptsFocus() const override;
    void enter() override;
    /// Runs the checks and the leaving rules; false when the focus has to stay.
    bool leave();
    /// Puts the caret after what a rule of the screen has just added, as after a pick.
    void continueTyping() { prepareForTyping(true); }
    /// Whether a left or right arrow has nothing to do inside the editor.
    virtual bool isAtEdge(int /*key*/) const { return true; }

protected:
    Input(Screen& screen, Entry entry, std::optional<CellHost> cell);

    void setEditor(QWidget* editor);
    /// Hands this widget's keys and clicks to the input.
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    /// The user has changed the value in the editor. A choice from a list counts even where it picks the value
    /// that the field already has.
    enum class Edit { Typed, Chosen };
    void edited(const Value& value, Edit edit = Edit::Typed);
    /// Runs a hook that may change the value, as if the user had typed the result.
    void runEditing(const Hook& hook);
    bool isActive() const;
    int pixelsFor(int characters) const;

    virtual void display(const Value& value) = 0;
    virtual void setEditable(bool editable);
    /// The focus has arrived, or a picker has changed the value.
    virtual void prepareForTyping(bool /*afterPick*/) {}
    /// Throws Refusal when the editor holds something that is no value.
    virtual void finishTyping() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    Screen& m_screen;
    Entry m_entry;
    Value m_value;

private:
    Row& row() const;
    /// Hands a cell's hook its lines and the line's index.
    template <class Result, class RowType>
    Result call(const Callback<Result, RowType>& callback) const;
    bool isEditable() const;
    /// Whether the clerk may write in the editor; a field filled only by its picker takes no text either.
    bool takesText() const { return isEditable() && !m_entry.options.isPickOnly; }
    bool keyIsAccepted() const;
    bool handleKey(QKeyEvent* event);
    void run(const std::vector<Hook>& hooks);

    std::optional<CellHost> m_cell;
    /// What a cell edits while its grid has no line.
    mutable Row m_noLine;
    QWidget* m_editor = nullptr;
    QLabel* m_label = nullptr;
    std::vector<QToolButton*> m_buttons;
    std::optional<bool> m_editable;
};

} // namespace kevra
