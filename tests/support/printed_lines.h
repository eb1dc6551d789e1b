#pragma once

#include "base/text.h"
#include "report/engine/page.h"

#include <QStringList>

namespace kevra {

/// The texts of a page's rows that stand neither on one line nor in lines of even length, as "line|line". Lines
/// are even when their widths differ by one character at most and none holds one character alone.
inline QStringList unevenlyBroken(const Page& page)
{
    QStringList uneven;
    for (const PlacedText& text : page.texts) {
        if (text.band != BandKind::Detail)
            continue;
        for (const QString& paragraph : text.text.split(u'\n')) {
            const QStringList lines = paragraph.split(SoftBreak);
            if (lines.size() < 2)
                continue;
            int narrowest = std::numeric_limits<int>::max();
            int widest = 0;
            bool alone = false;
            for (const QString& line : lines) {
                const QString inked = withoutTrailingBlanks(line);
                narrowest = std::min(narrowest, textWidth(inked));
                widest = std::max(widest, textWidth(inked));
                alone |= inked.toUcs4().size() == 1;
            }
            if (alone || widest - narrowest > 2)
                uneven << lines.join(u'|');
        }
    }
    return uneven;
}

} // namespace kevra
