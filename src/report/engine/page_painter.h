#pragma once

#include "report/engine/typesetter.h"

#include <map>

class QPainter;

namespace kevra {

/// Draws pages. One that is kept for a whole document measures each character only once.
class PagePainter {
public:
    /// One unit of the painter is a millimetre, and its origin the top left corner of the paper.
    void paint(QPainter& painter, const Page& page);

private:
    void paintTexts(QPainter& painter, const std::vector<PlacedText>& texts);
    const QFont& fontFor(const Font& font);

    Typesetter m_typesetter;
    std::map<Font, QFont> m_fonts;
};

} // namespace kevra
