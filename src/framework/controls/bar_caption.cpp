#include "framework/controls/bar_caption.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace kevra {

QString barCaption(const QString& text, const QFontMetrics& metrics, int width)
{
    // The mark of the key's letter is not drawn.
    static const QRegularExpression Mark("&(?!&)");
    if (metrics.horizontalAdvance(QString(text).remove(Mark)) <= width)
        return text;
    static const QRegularExpression Key(R"(\s*\(&.\)$)");
    return QString(text).remove(Key);
}

} // namespace kevra
