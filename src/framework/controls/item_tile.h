#pragma once

#include "framework/controls/control.h"
#include "store/row.h"

#include <QColor>
#include <QDate>
#include <QFrame>

#include <optional>

class QLabel;

namespace kevra {

class Screen;

/// An item of a lending desk, free or lent. A touch opens the installation's `borrowadd` or `retboradd` window,
/// whose answer carries the item's new state as its row; the names are then read anew.
///
/// On a loan board the item's own row of the board's goods table carries the loan instead, and the date is the
/// expected return.
class ItemTile : public QFrame, public Control {
public:
    /// The board's goods table: the item with the member who has it, the loan document and the return date.
    struct LoanFields {
        Field<QString> goodno;
        Field<QString> goodname;
        Field<QString> ctmno;
        Field<QString> btradeno;
        Field<QDate> bedate;
    };
    struct Desk {
        QString dateCaption = "有效止日:";
        std::optional<LoanFields> board;
    };

    static constexpr auto Customer = textField("ctmno", 10);
    static constexpr auto Document = textField("tradeno", 15);
    static constexpr auto ValidUntil = dateField("bedate");

    struct State {
        QString goodno;
        QString goodname;
        QString ctmno;
        QString ctmname;
        QString tradeno;
        QDate validUntil;
        bool isFree = false;
        bool isCompact = false;
        QColor colour = Qt::white;
    };

    ItemTile(Screen& screen, State state);
    ItemTile(Screen& screen, State state, Desk desk);

    const State& state() const { return m_state; }
    void refresh() override;

private:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touched();

    State lent(const Row& answer) const;
    State returned() const;

    Screen& m_screen;
    State m_state;
    Desk m_desk;
    QLabel* m_text;
};

} // namespace kevra
