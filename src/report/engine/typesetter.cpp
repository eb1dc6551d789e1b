/*
 * Measures text and breaks, shrinks or shortens it to fit a width. A line is as wide as the sum of
 * its characters' advances, which holds because kerning and shaping are turned off in the fonts
 * made here. Each advance is measured once at a large size, kept, and scaled to the font asked
 * for. The tests for fitting allow a small slack, so that rounding does not turn away a text that
 * just fits.
 */
#include "report/engine/typesetter.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <limits>

namespace kevra {
namespace {

constexpr float MeasuringSize = 100;
constexpr double Slack = 0.01;

QStringView firstCharacter(QStringView text)
{
    // A surrogate pair counts as one character and is never split. The text must not be empty.
    return text.first(text.size() > 1 && text[0].isHighSurrogate() ? 2 : 1);
}

} // namespace

QString familyName(Family family)
{
    return family == Family::Serif ? "Noto Serif CJK TC" : "Noto Sans CJK TC";
}

QFont toQFont(const Font& font)
{
    QFont result(familyName(font.family));
    // Pixel sizes are whole numbers and Qt refuses those below 1.
    result.setPixelSize(std::max(1, qRound(font.size * FontUnitsPerPoint)));
    result.setBold(font.bold);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoSubpixelAntialias));
    return result;
}

double Typesetter::advance(QStringView character, const Font& font)
{
    auto& advances = m_advances[int(font.family) * 2 + font.bold];
    // A character of one unit fills both halves of the key, `A` giving 0x00410041, and a surrogate
    // pair fills them with its two units. The halves of a pair differ, so the two kinds cannot
    // clash.
    const uint key = uint(character.front().unicode()) << 16 | character.back().unicode();
    auto known = advances.constFind(key);
    if (known == advances.cend()) {
        // Dividing by the measuring size in font units leaves the advance as a share of the em,
        // good for every size.
        const QFontMetricsF metrics(toQFont({font.family, font.bold, MeasuringSize}));
        known =
            advances.insert(key, metrics.horizontalAdvance(character.toString()) / MeasuringSize / FontUnitsPerPoint);
    }
    return *known * font.em();
}

double Typesetter::width(QStringView line, const Font& font)
{
    double sum = 0;
    while (!line.isEmpty()) {
        const QStringView character = firstCharacter(line);
        sum += advance(character, font);
        line = line.sliced(character.size());
    }
    return sum;
}

qsizetype Typesetter::fittingLength(QStringView text, const Font& font, double width)
{
    qsizetype length = 0;
    while (length < text.size()) {
        const QStringView character = firstCharacter(text.sliced(length));
        width -= advance(character, font);
        // The first character is taken even when too wide, so a caller gets at least one from a
        // text that is not empty. A blank may hang over the edge. With characters 5 wide and a
        // width of 12, two fit, and a blank after them is still taken.
        if (width < -Slack && length > 0 && character != u" ")
            break;
        length += character.size();
    }
    return length;
}

Font Typesetter::shrunk(QStringView line, Font font, double width)
{
    if (const double needed = this->width(line, font); needed > width + Slack)
        font.size =
            float(std::max(1.0, std::floor(font.size * width / needed * FontUnitsPerPoint)) / FontUnitsPerPoint);
    return font;
}

QString Typesetter::elided(const QString& line, const Font& font, double width)
{
    constexpr QStringView Ellipsis = u"…";
    if (this->width(line, font) <= width + Slack)
        return line;
    // Room for the ellipsis is set aside first. In a box too narrow even for that, fittingLength()
    // still keeps the first character.
    return line.first(fittingLength(line, font, width - this->width(Ellipsis, font))).append(Ellipsis);
}

/// The fewest lines that fit, with the breaks placed so that the lines are as even as they can be: a name never leaves
/// a character alone on its last line. A line may end where the rules of line breaking allow, and within a word only
/// where the word is wider than the box.
QString Typesetter::wrappedParagraph(QStringView text, const Font& font, double width)
{
    // Each character's start, and how wide the text is up to there and up to its last character that is not a blank.
    std::vector<qsizetype> starts;
    // Both lists have one entry more than there are characters. For `ab cd`, each 10 wide, widthTo
    // is 0, 10, 20, 30, 40, 50 and inkTo 0, 10, 20, 20, 40, 50, so a line of `ab ` counts as 20.
    std::vector<double> widthTo{0};
    std::vector<double> inkTo{0};
    for (qsizetype at = 0; at < text.size();) {
        const QStringView character = firstCharacter(text.sliced(at));
        starts.push_back(at);
        widthTo.push_back(widthTo.back() + advance(character, font));
        inkTo.push_back(character == u" " ? inkTo.back() : widthTo.back());
        at += character.size();
    }
    const auto count = qsizetype(starts.size());
    starts.push_back(text.size());
    // Blanks at the end of a line do not count, those at its start do. A line of blanks alone
    // would come out negative, hence the 0.
    const auto lineWidth = [&](qsizetype from, qsizetype to) { return std::max(0.0, inkTo[to] - widthTo[from]); };

    std::vector<bool> mayEnd(count + 1, false);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype segment = 0, end = 1; end <= count; ++end) {
        breaks.setPosition(starts[end]);
        // The end of the text is always an end, whatever the finder says of it.
        if (end < count && !breaks.isAtBoundary())
            continue;
        mayEnd[end] = true;
        // This stretch has no break inside and is wider than the box, so every place between its
        // characters is opened.
        if (lineWidth(segment, end) > width + Slack)
            std::fill(mayEnd.begin() + segment + 1, mayEnd.begin() + end, true);
        segment = end;
    }

    // Up to each end, the fewest lines, then the least sum of their squared widths, which the evenest lines have.
    constexpr int Unreached = std::numeric_limits<int>::max();
    struct Best {
        int lines = Unreached;
        double squares = 0;
        qsizetype lineStart = 0;
    };
    std::vector<Best> best(count + 1);
    best[0].lines = 0;
    for (qsizetype end = 1; end <= count; ++end) {
        if (!mayEnd[end])
            continue;
        for (qsizetype start = end - 1; start >= 0; --start) {
            const double used = lineWidth(start, end);
            // Going back only makes the line wider, so the first start that is too wide ends the
            // search. One character alone is let through at any width, or a very narrow box would
            // leave the ends unreached.
            if (used > width + Slack && start < end - 1)
                break;
            if ((start > 0 && !mayEnd[start]) || best[start].lines == Unreached)
                continue;
            // Five characters of 10 that may break anywhere need two lines in a box of 40. Split 4
            // and 1, the squares sum to 1700; split 3 and 2, to 1300, which wins. The split 2 and
            // 3 ties, is tried later and does not replace it.
            const Best candidate{best[start].lines + 1, best[start].squares + used * used, start};
            // Of two as even, the one whose earlier lines are fuller.
            if (candidate.lines < best[end].lines
                || (candidate.lines == best[end].lines && candidate.squares < best[end].squares - Slack * Slack))
                best[end] = candidate;
        }
    }

    QStringList lines;
    // Each end knows only where its own line starts, so the lines are found from the last to the
    // first.
    for (qsizetype end = count; end > 0; end = best[end].lineStart)
        lines.prepend(text.sliced(starts[best[end].lineStart], starts[end] - starts[best[end].lineStart]).toString());
    return lines.join(SoftBreak);
}

QString Typesetter::wrapped(const QString& text, const Font& font, double width)
{
    QStringList paragraphs;
    // Each paragraph is wrapped by itself, so the text's own line ends stay, and an empty
    // paragraph remains an empty line.
    for (const QStringView paragraph : QStringView(text).split(u'\n'))
        paragraphs << wrappedParagraph(paragraph, font, width);
    return paragraphs.join(u'\n');
}

QRectF Typesetter::lineBox(const PlacedText& text, QStringView line, int index)
{
    // Wrapping leaves the blanks at a line's end, and counting them would shift right-aligned and
    // centred lines to the left.
    while (line.endsWith(u' '))
        line.chop(1);
    const double used = width(line, text.font);
    const double spare = text.box.width() - used;
    // In a box 100 wide starting at 20, a line of 60 starts at 60 when right-aligned, at 40 when
    // centred and otherwise at 20.
    const double indent = text.align == Align::Right ? spare : text.align == Align::Center ? spare / 2 : 0;
    return {text.box.left() + indent, text.box.top() + index * text.font.lineHeight(), used, text.font.lineHeight()};
}

} // namespace kevra
