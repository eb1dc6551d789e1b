/*
 * Pairs the kinds of bands and elements with the Chinese words shown for them, and the element
 * kinds with icon names. Board finds the words for its title bars here through wordFor().
 */
#pragma once

#include "report/engine/layout.h"
#include "report/engine/words.h"

namespace kevra {

// What the designer calls the things of a layout.

inline constexpr Word<BandKind> BandCaptions[] = {{"頁首", BandKind::PageHead}, {"群組首", BandKind::GroupHead},
                                                  {"明細", BandKind::Detail},   {"群組尾", BandKind::GroupFoot},
                                                  {"總結", BandKind::Summary},  {"頁尾", BandKind::PageFoot}};

inline constexpr Word<ElementKind> ElementCaptions[] = {{"文字", ElementKind::Text},
                                                        {"線條", ElementKind::Rule},
                                                        {"方框", ElementKind::Box},
                                                        {"圖片", ElementKind::Picture},
                                                        {"條碼", ElementKind::Barcode}};

// Icon names, not words to show. The table covers the same five kinds as ElementCaptions, so a
// kind added to one needs an entry in the other.
inline constexpr Word<ElementKind> ElementIcons[] = {{"draw-text", ElementKind::Text},
                                                     {"draw-line", ElementKind::Rule},
                                                     {"draw-rectangle", ElementKind::Box},
                                                     {"insert-image", ElementKind::Picture},
                                                     {"view-barcode", ElementKind::Barcode}};

} // namespace kevra
