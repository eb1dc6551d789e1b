/*
 * Tables that tie the words of the layout language to paper sizes and enum values. The reader goes
 * from word to value and the writer from value to word, so changing an entry changes both what is
 * accepted and what is written. Paper sizes are the exception, since the writer puts them out as
 * numbers.
 */
#pragma once

#include "report/engine/layout.h"
#include "report/engine/words.h"

namespace kevra {

// Width, then height, in millimetres. All stand upright but halfletter, which is already wider
// than high.
inline constexpr Word<QSizeF> PaperWords[] = {{"A3", {297, 420}},
                                              {"A4", {210, 297}},
                                              {"A5", {148, 210}},
                                              {"B4", {257, 364}},
                                              {"B5", {182, 257}},
                                              {"letter", {215.9, 279.4}},
                                              {"halfletter", {215.9, 139.7}}};

// The reader looks for a keyword here before it tries ElementWords, so a word added to both would
// begin a band.
inline constexpr Word<BandKind> BandWords[] = {{"pagehead", BandKind::PageHead}, {"grouphead", BandKind::GroupHead},
                                               {"detail", BandKind::Detail},     {"groupfoot", BandKind::GroupFoot},
                                               {"summary", BandKind::Summary},   {"pagefoot", BandKind::PageFoot}};

inline constexpr Word<ElementKind> ElementWords[] = {{"text", ElementKind::Text},
                                                     {"rule", ElementKind::Rule},
                                                     {"box", ElementKind::Box},
                                                     {"picture", ElementKind::Picture},
                                                     {"barcode", ElementKind::Barcode}};

inline constexpr Word<Family> FamilyWords[] = {{"sans", Family::Sans}, {"serif", Family::Serif}};

// Align::Auto has no entry, so no word in a layout stands for it.
inline constexpr Word<Align> AlignWords[] = {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}};

inline constexpr Word<Fit> FitWords[] = {{"oneline", Fit::OneLine}, {"wrap", Fit::Wrap}, {"grow", Fit::Grow}};

inline constexpr Word<Symbology> SymbologyWords[] = {
    {"code128", Symbology::Code128}, {"code39", Symbology::Code39}, {"ean", Symbology::Ean}, {"qr", Symbology::Qr}};

} // namespace kevra
