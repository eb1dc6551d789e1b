/*
 * Splits a filled block where a page ends and moves its marks onto a page. Block::cutTop returns
 * what fits and leaves the remainder in the block, shifted to start at 0, so it can be cut again.
 * Texts and pictures are shared out first, because what is left of them decides where the shapes
 * are cut.
 */
#include "report/engine/block.h"

namespace kevra {
namespace {

constexpr double Slack = 0.001;

template <class Mark>
void moveAll(std::vector<Mark>& from, std::vector<Mark>& to, QPointF offset)
{
    for (Mark& mark : from) {
        mark.box.translate(offset);
        to.push_back(std::move(mark));
    }
    from.clear();
}

/// Where the line after that many begins; -1 when there is none.
qsizetype startOfLine(const QString& text, int lines)
{
    // For "a\nb\nc" and 2 lines the result is 4, where "c" begins.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((text[i] == u'\n' || text[i] == SoftBreak) && --lines == 0)
            return i + 1;
    }
    return -1;
}

// What begins at the very top always stays, so that every cut gets further.

void divide(PlacedText text, double room, Page& above, Page& below)
{
    const double lineHeight = text.font.lineHeight();
    // With room 20, a top of 5 and a line height of 4, three lines fit.
    const int fitting = std::max(int((room - text.box.top()) / lineHeight), text.box.top() < Slack ? 1 : 0);
    if (fitting == 0)
        return below.texts.push_back(text);
    if (const qsizetype start = startOfLine(text.text, fitting); start >= 0) {
        below.texts.push_back(text);
        below.texts.back().text.remove(0, start);
        below.texts.back().box.adjust(0, fitting * lineHeight, 0, 0);
        // Drops the line end too, or the upper part would count one line more.
        text.text.truncate(start - 1);
        text.box.setHeight(fitting * lineHeight);
    }
    above.texts.push_back(text);
}

void divide(const PlacedShape& shape, double cut, Page& above, Page& below)
{
    // A shape across the cut is drawn in both parts; a flat line exactly on it goes below.
    if (shape.box.top() < cut) {
        above.shapes.push_back(shape);
        above.shapes.back().box.setBottom(std::min(shape.box.bottom(), cut));
    }
    if (shape.box.top() >= cut || shape.box.bottom() > cut) {
        below.shapes.push_back(shape);
        below.shapes.back().box.setTop(std::max(shape.box.top(), cut));
    }
}

} // namespace

Block Block::cutTop(double room)
{
    Block top{.height = room};
    Block rest;
    for (const PlacedText& text : marks.texts)
        divide(text, room, top.marks, rest.marks);
    for (const PlacedPicture& picture : marks.pictures)
        (picture.box.bottom() <= room || picture.box.top() < Slack ? top : rest).marks.pictures.push_back(picture);

    // The cut moves up to the first mark left over. If a text at 17 does not fit into 20, frames
    // are cut at 17 and the block loses 17 of its height, so the text starts at the top of the
    // rest.
    double cut = room;
    for (const PlacedText& text : rest.marks.texts)
        cut = std::min(cut, text.box.top());
    for (const PlacedPicture& picture : rest.marks.pictures)
        cut = std::min(cut, picture.box.top());
    for (const PlacedShape& shape : marks.shapes)
        divide(shape, cut, top.marks, rest.marks);

    marks = {};
    rest.moveOnto(marks, {0, -cut});
    height -= cut;
    return top;
}

void Block::moveOnto(Page& page, QPointF corner)
{
    moveAll(marks.shapes, page.shapes, corner);
    moveAll(marks.pictures, page.pictures, corner);
    moveAll(marks.texts, page.texts, corner);
}

} // namespace kevra
