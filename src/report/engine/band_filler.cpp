/*
 * Turns a compiled band and a place in the data into a Block of placed texts, pictures and shapes.
 * BandFiller::fill takes the elements in order, works out each value, fits it to its box and notes
 * in Growth how far a growing text pushes down what follows. Shapes wait until the end, when all
 * the growth is known. Pictures stay in the filler between calls, so one used on many rows is read
 * once.
 */
#include "report/engine/band_filler.h"

#include "report/engine/barcode.h"

#include <QImageReader>

namespace kevra {
namespace {

// Tolerance for comparing positions, so that rounding does not count as growth or overflow.
constexpr double Slack = 0.02;
constexpr float SmallestShare = 0.6f;       // of its size, to which words shrink before they are cut
constexpr float ShareBeforeWrapping = 0.8f; // to which a code shrinks before it is broken
constexpr float ShrinkStep = 0.5f;
// 300 dots per inch, about 11.8 pixels a millimetre: a box 50 mm wide keeps at most 591 pixels
// across.
constexpr double PicturePixelsPerMillimetre = 300 / MillimetresPerInch;
// In millimetres, for linear codes: 100 modules take at most 50 mm, even in a box 80 mm wide.
constexpr double WidestModule = 0.5;

/// How far growing texts have pushed down what lies beneath them.
class Growth {
public:
    void add(double bottom, double push) { m_pushes.emplace_back(bottom, push); }

    // Takes the largest push from above y, not the sum, because texts side by side grow over the
    // same space. Pushes of 4 and 7 at bottom 10 move 12 to 19, while 5 stays where it is.
    double moved(double y) const
    {
        double most = 0;
        for (const auto& [bottom, push] : m_pushes)
            most = bottom <= y + Slack ? std::max(most, push) : most;
        return y + most;
    }

    // A point beneath every element feels all the pushes, so its shift is the growth of the whole
    // band.
    double most() const { return moved(Far) - Far; }

private:
    static constexpr double Far = 1e6;
    std::vector<std::pair<double, double>> m_pushes;
};

// The first row of the innermost group is no repeat, and testing that first keeps the row before
// it, which belongs to another group, out of the comparison. At the top of a page values are shown
// again, except numbers that have a onceKey.
bool isRepeat(const CompiledElement& compiled, const Value& value, const Place& place)
{
    // A document's amount that came again at the top of a page would be read twice.
    if (place.row <= place.innermost.begin || (place.topOfPage && !(value.isNumber() && compiled.onceKey)))
        return false;
    // With a onceKey the keys are compared, so equal amounts of two different documents are both
    // printed.
    const Formula& key = compiled.onceKey ? compiled.onceKey : compiled.content;
    return key(place) == key(place.at(place.row - 1));
}

// Cleans text from the data before it is measured. A SoftBreak in the data becomes a space, since
// heightOf counts it as a line end. Text without control characters, line ends included, comes
// back unchanged.
QString printable(QString text)
{
    const auto isControl = [](QChar c) { return c < u' ' || c == SoftBreak || c.isNonCharacter(); };
    if (std::ranges::none_of(std::as_const(text), isControl))
        return text;
    // The pair must be replaced before the single return, or it would become two line ends.
    // "a\r\nb\r" becomes "a\nb\n", and the loop below then trims it to "a\nb".
    for (QChar& c : text.replace("\r\n", "\n").replace(u'\r', u'\n'))
        c = isControl(c) && c != u'\n' ? QChar(u' ') : c;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool isCode(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c > u' ' && c.unicode() < 0x80; });
}

/// A number or a date.
bool isFigure(const QString& text)
{
    // Only the characters are tested, so "3/4" or a lone "-" passes as well and is kept on one
    // line by text().
    return std::ranges::all_of(text, [](QChar c) { return c.isDigit() || QStringView(u",.-%/").contains(c); });
}

double heightOf(const PlacedText& text)
{
    return double(text.text.count(u'\n') + text.text.count(SoftBreak) + 1) * text.font.lineHeight();
}

// Always centres vertically; any alignment but Left and Right centres across as well. A width of
// 20 in a box from 10 to 60 lies at 40 to 60 when right-aligned.
QRectF aligned(QSizeF size, const QRectF& box, Align align)
{
    QRectF result({}, size);
    result.moveCenter(box.center());
    if (align == Align::Left)
        result.moveLeft(box.left());
    else if (align == Align::Right)
        result.moveRight(box.right());
    return result;
}

void addShape(Page& marks, const Element& element, const Growth& growth)
{
    QRectF box = element.box;
    // Top and bottom move separately, so a frame that starts above a grown text and ends beneath
    // it is stretched around it.
    box.setCoords(box.left(), growth.moved(box.top()), box.right(), growth.moved(box.bottom()));
    // For an element with content this is just the background, so it gets no stroke.
    marks.shapes.push_back(
        {box, element.hasContent() ? 0 : element.stroke, element.colour, element.fill, element.dashed});
}

} // namespace

std::optional<Block> BandFiller::fill(const CompiledBand& compiled, const Place& place)
{
    if (compiled.when && !compiled.when(place).flag())
        return {};
    Block block{.atBottom = compiled.band->atBottom};
    block.marks.texts.reserve(compiled.elements.size());
    std::vector<const Element*> shapes;
    Growth growth;
    bool hasValue = false;
    // A text moves only the content that comes after it here, so the elements must run from top to
    // bottom.
    for (const CompiledElement& each : compiled.elements) {
        const Element& element = *each.element;
        if (each.when && !each.when(place).flag())
            continue;
        // Noted before the value is looked at, so a background is drawn even where the content is
        // blank or a repeat.
        if (!element.hasContent() || element.fill != NoColour)
            shapes.push_back(&element);
        if (!each.content)
            continue;
        const Value value = each.content(place);
        if (element.once && isRepeat(each, value, place))
            continue;
        const QRectF box({element.box.left(), growth.moved(element.box.top())}, element.box.size());
        if (element.kind != ElementKind::Text) {
            auto placed =
                element.kind == ElementKind::Picture ? picture(element, value, box) : barcode(element, value, box);
            if (!placed)
                continue;
            block.marks.pictures.push_back(std::move(*placed));
        } else if (auto placed = text(element, value, box)) {
            // Repeats beneath the text the gap that grow() left above it. In a box from 10 to 16,
            // three lines of 4 start at 11 and end at 23, so 24 is needed and the push is 8. As
            // the box has already been moved, the push includes earlier ones, which is why Growth
            // takes the largest.
            const double needed = placed->box.bottom() + (placed->box.top() - box.top());
            if (element.fit == Fit::Grow && needed > element.box.bottom() + Slack)
                growth.add(element.box.bottom(), needed - element.box.bottom());
            placed->band = compiled.band->kind;
            placed->isContinued = place.continued;
            block.marks.texts.push_back(std::move(*placed));
        } else {
            continue;
        }
        // A fixed caption does not count, so a skipBlank band that has nothing but captions to
        // show is left out.
        hasValue |= each.hasExpression;
    }
    if (compiled.band->skipBlank && !hasValue)
        return {};
    for (const Element* shape : shapes)
        addShape(block.marks, *shape, growth);
    block.height = compiled.band->height + growth.most();
    return block;
}

std::optional<PlacedText> BandFiller::text(const Element& element, const Value& value, const QRectF& box)
{
    const bool blanked = element.blankWhenZero && value.isEmpty();
    const QString shown = blanked ? QString() : printable(formatValue(value, element.format, m_style));
    if (shown.isEmpty() && element.whenBlank.isEmpty())
        return {};
    PlacedText text{box, shown.isEmpty() ? element.whenBlank : shown, element.font, element.colour, element.align};
    text.isNumber = value.isNumber() && !shown.isEmpty();
    text.date = value.isDate() ? value.date() : QDate();
    if (text.align == Align::Auto)
        text.align = value.isNumber() ? Align::Right : Align::Left;

    // Figures stay on one line whatever the element's fit, so that no number is broken in two.
    if (element.fit == Fit::OneLine || isFigure(text.text))
        fitOneLine(text);
    else if (element.fit == Fit::Wrap)
        fitWrapped(text);
    else
        grow(text);
    return text;
}

void BandFiller::fitOneLine(PlacedText& text)
{
    if (text.text.contains(u'\n'))
        text.text.replace(u'\n', u' ');
    const float smallest = std::round(text.font.size * SmallestShare);
    text.font = m_typesetter.shrunk(text.text, text.font, text.box.width());
    // Words stop at the smallest size, 6 for a font of 10, and are cut there. Text with a digit
    // keeps the smaller size instead, because a number cut short would read as another number.
    if (text.font.size < smallest && std::ranges::none_of(text.text, [](QChar c) { return c.isDigit(); })) {
        text.font.size = smallest;
        text.text = m_typesetter.elided(text.text, text.font, text.box.width());
    }
    text.box = aligned({text.box.width(), text.font.lineHeight()}, text.box, Align::Left);
}

void BandFiller::fitWrapped(PlacedText& text)
{
    const QString whole = text.text;
    for (;; text.font.size -= ShrinkStep) {
        // Wraps the whole text afresh each time, since the breaks found for a larger size would be
        // wrong for a smaller one. At size 1 or less the loop ends even if the text is still too
        // high.
        text.text = m_typesetter.wrapped(whole, text.font, text.box.width());
        if (heightOf(text) <= text.box.height() + Slack || text.font.size <= 2 * ShrinkStep)
            break;
    }
    text.box.setHeight(heightOf(text));
}

void BandFiller::grow(PlacedText& text)
{
    // A code that needs size 8.5 instead of 10 is shrunk and stays whole; one that needs 7 is
    // wrapped at 10. Other text wraps as soon as it does not fit at full size.
    const Font fitting = m_typesetter.shrunk(text.text, text.font, text.box.width());
    const bool staysWhole =
        fitting == text.font || (isCode(text.text) && fitting.size >= text.font.size * ShareBeforeWrapping);
    if (staysWhole && !text.text.contains(u'\n'))
        text.font = fitting;
    else
        text.text = m_typesetter.wrapped(text.text, text.font, text.box.width());

    // In a box made for one line, the first line stands level with its one-line neighbours.
    const double spare = text.box.height() - text.font.lineHeight();
    // With a line height of 4, a box of 6 leaves 2 to spare and the text moves down by 1; a box of
    // 12 leaves 8, and the text stays at the top.
    text.box.translate(0, spare < 1.5 * text.font.lineHeight() ? spare / 2 : 0);
    text.box.setHeight(heightOf(text));
}

/// A picture that is missing leaves its place blank: a lost photo must not stop a contract.
std::optional<PlacedPicture> BandFiller::picture(const Element& element, const Value& value, const QRectF& box)
{
    if (value.isEmpty())
        return {};
    // The element is part of the key because the image is scaled to that element's box. A picture
    // that could not be read is kept as a null image, so it is not tried again on each row.
    const std::pair key(&element, value.text().trimmed());
    if (!m_pictures.contains(key)) {
        QImageReader reader(m_style.picturePath ? m_style.picturePath(key.second) : key.second);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        const QSize most = (box.size() * PicturePixelsPerMillimetre).toSize();
        const bool tooFine = image.width() > most.width() || image.height() > most.height();
        m_pictures[key] = tooFine ? image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    }
    const QImage& image = m_pictures[key];
    if (image.isNull())
        return {};
    return PlacedPicture{aligned(QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio), box, element.align),
                         image};
}

std::optional<PlacedPicture> BandFiller::barcode(const Element& element, const Value& value, const QRectF& box) const
{
    if (value.isEmpty())
        return {};
    try {
        const QImage modules = barcodeModules(value.text().trimmed(), element.symbology);
        // A linear code is one pixel high and can be stretched to the height of the box. A taller
        // image is a square code, whose proportions must be kept to be readable.
        const QSizeF size = modules.height() > 1
                                ? QSizeF(modules.size()).scaled(box.size(), Qt::KeepAspectRatio)
                                : QSizeF(std::min(box.width(), modules.width() * WidestModule), box.height());
        return PlacedPicture{aligned(size, box, element.align), modules, true};
    } catch (const Error& error) {
        // Adds the layout's file name and the element's line, which the encoder does not know.
        throw LayoutError(m_fileName, element.line, error.message());
    }
}

} // namespace kevra
