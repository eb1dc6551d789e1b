#pragma once

#include <QString>

class QFontMetrics;

namespace kevra {

/// What a command bar's button shows in its width: the whole caption where it fits, else the caption without its
/// "(A)" key, which Alt still presses. A narrow window's bar then reads "新增" rather than "新…)".
QString barCaption(const QString& text, const QFontMetrics& metrics, int width);

} // namespace kevra
