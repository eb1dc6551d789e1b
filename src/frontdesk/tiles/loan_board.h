#pragma once

#include "framework/controls/item_tile.h"
#include "store/table.h"

#include <QFrame>

namespace kevra {

/// The host's goods table as a loan board reads it: who has each item, on which document, until when.
namespace boardgoods {
extern const Table table;
constexpr Field<QString> goodno{{&table, "goodno", Type::Text, 20}};
constexpr Field<QString> goodname{{&table, "goodname", Type::Text, 98}};
constexpr Field<QString> ctmno{{&table, "ctmno", Type::Text, 10}};
constexpr Field<QString> btradeno{{&table, "btradeno", Type::Text, 15}};
constexpr Field<QDate> bedate{{&table, "bedate", Type::Date}};
} // namespace boardgoods

/// "255,255,255": red, green and blue. A part that cannot be read is 0.
QColor boardColour(QStringView rgb);

/// An item of a loan board. The loan and return windows are the installation's; the board's goods table then
/// tells who has the item.
ItemTile* loanBoardTile(Screen& screen, ItemTile::State state);

/// A cell of text laid out in the grid of a board's tiles.
class TextCell : public QFrame {
public:
    explicit TextCell(const QString& text = {});

    void setText(const QString& text);
    QString text() const;

private:
    class QLineEdit* m_text;
};

} // namespace kevra
