#pragma once

#include "frontdesk/menu/table_map.h"

#include <QAbstractButton>

namespace kevra {

/// The host's colours of the table states.
struct TableColours {
    QColor empty{0xf4, 0xf1, 0xe8};
    QColor reserved{0xf6, 0xd3, 0x65};
    QColor dining{0xf0, 0x8a, 0x6c};
    QColor paid{0x8c, 0xc8, 0x8a};
    QColor combined{0xc9, 0x9a, 0xe0};

    QColor of(const TableFace& face) const;
};

/// One table of a map, drawn from what the map's rules made of its row: the body in its state's colour, the
/// number, the start time, the diners and the state, the time bar along the foot, the two time warnings and
/// the print mark. A touch is the map's.
class TableButtonView : public QAbstractButton {
public:
    TableButtonView(const TableButton& button, const TableColours& colours, QWidget* parent = nullptr);

    const TableButton& button() const { return m_button; }
    /// Takes the place and the look the button now has.
    void redraw();

    QSize sizeHint() const override;
    /// The colour of the state line: a click of the button shows a paid table's state in green, any other in black.
    QColor stateColour() const { return m_stateColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TableButton& m_button;
    const TableColours& m_colours;
    QColor m_stateColour = Qt::black;
};

} // namespace kevra
