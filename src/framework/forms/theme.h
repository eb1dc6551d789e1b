#pragma once

#include <QColor>

class QWidget;

namespace kevra::theme {

constexpr QColor Accent{0x1f, 0x63, 0xa8};
constexpr QColor Card{0xff, 0xff, 0xff};
constexpr QColor Line{0xd5, 0xda, 0xe1};
constexpr QColor Muted{0x66, 0x70, 0x7e};
constexpr QColor ReadOnly{0xf3, 0xf5, 0xf8};
constexpr QColor CurrentRow{128, 255, 255};
constexpr QColor SortColumn{0xff, 0xf8, 0xdf};

/// A colour as the settings and the tables keep it: red + 256 × green + 65536 × blue.
constexpr QColor fromRgbNumber(quint32 rgb)
{
    return QColor(int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16 & 0xff));
}

/// The white panel with a rounded border on which a card or a bar stands.
void paintPanel(QWidget& widget);

/// Style, font, icons and the language of Qt's own dialogs, for the whole application.
void apply();
/// Qt's own texts, such as its stock dialogs and the help of the command line, in Traditional Chinese. Needs no
/// window system.
void speakChinese();

} // namespace kevra::theme
