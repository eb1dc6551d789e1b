#pragma once

#include "framework/controls/control.h"
#include "store/row.h"

#include <QColor>
#include <QDate>
#include <QFrame>

class QLabel;

namespace kevra {

class Screen;

/// An item of a lending desk, free or lent. A touch opens the installation's `borrowadd` or `retboradd` window,
/// whose answer carries the item's new state as its row; the names are then read anew.
class ItemTile : public QFrame, public Control {
public:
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

    const State& state() const { return m_state; }
    void refresh() override;

private:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touched();

    Screen& m_screen;
    State m_state;
    QLabel* m_text;
};

} // namespace kevra
