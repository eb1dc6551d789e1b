#pragma once

#include <QToolButton>

class QGridLayout;

#include <functional>
#include <vector>

namespace kevra {

/// A key for a finger as much as for a mouse: at least 48 pixels each way, and it never takes the focus, so a
/// keypad types into the field that has it. A finger's touch reaches it as one click, so it fires once.
class TouchKey : public QToolButton {
public:
    static constexpr int Least = 48;

    TouchKey(const QString& caption, std::function<void()> action, QWidget* parent = nullptr);
    /// A picture from the icon theme; the caption is its tool tip and accessible name.
    static TouchKey* pictured(const QString& icon, const QString& caption, std::function<void()> action);

    /// Filled with the colour, or plain again with an invalid one.
    void setFill(const QColor& fill, const QColor& text = {});
    QSize sizeHint() const override;

    /// Scaled by the factor, whether the font is sized in points or pixels.
    static QFont scaled(QFont font, qreal factor);
};

/// The keys of a grid in columns of one width, each key filling its cell, so that a keypad reads as one block
/// whatever its captions. Call it once the keys are in.
void evenKeys(QGridLayout& grid);

/// Rows of keys under their captions in a grid; a press hands the caption over. A caption too long for one key's
/// width takes two columns.
QWidget* keyRows(const std::vector<QStringList>& rows, const std::function<void(const QString&)>& pressed);

} // namespace kevra
