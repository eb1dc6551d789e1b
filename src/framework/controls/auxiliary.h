#pragma once

#include "framework/forms/layout.h"
#include "platform/mail.h"

#include <QColor>
#include <QFrame>

class QLabel;

namespace kevra {

/// A photo kept in the record itself: `field` is a memo that holds the picture in Base64.
Item getphoto(const Column& field);
/// Hands the message to the desktop's mail program.
Command msmail(Callback<Mail, const Row> message);
/// A list box that writes the chosen text into the field.
Item lbox(const Column& field, const QStringList& texts);
/// A slider that copies its value into the field beside it.
Item getslider(const Column& field, int least, int most);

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
