#pragma once

#include "report/engine/block.h"
#include "report/engine/compiled_layout.h"
#include "report/engine/typesetter.h"

namespace kevra {

/// Fills a band with the values of one place in the report.
class BandFiller {
public:
    BandFiller(const QString& fileName, const ReportStyle& style) : m_fileName(fileName), m_style(style) {}

    /// Nothing for a band that is left out there.
    std::optional<Block> fill(const CompiledBand& band, const Place& place);

private:
    std::optional<PlacedText> text(const Element& element, const Value& value, const QRectF& box);
    void fitOneLine(PlacedText& text);
    void fitWrapped(PlacedText& text);
    void grow(PlacedText& text);
    std::optional<PlacedPicture> picture(const Element& element, const Value& value, const QRectF& box);
    std::optional<PlacedPicture> barcode(const Element& element, const Value& value, const QRectF& box) const;

    QString m_fileName;
    const ReportStyle& m_style;
    Typesetter m_typesetter;
    QHash<std::pair<const Element*, QString>, QImage> m_pictures;
};

} // namespace kevra
