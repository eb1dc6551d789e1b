#include "report/engine/typesetter.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace kevra {
namespace {

constexpr float MeasuringSize = 100;
constexpr double Slack = 0.01;

QStringView firstCharacter(QStringView text)
{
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
    const uint key = uint(character.front().unicode()) << 16 | character.back().unicode();
    auto known = advances.constFind(key);
    if (known == advances.cend()) {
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
    return line.first(fittingLength(line, font, width - this->width(Ellipsis, font))).append(Ellipsis);
}

QString Typesetter::wrappedParagraph(QStringView text, const Font& font, double width)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString result;
    for (qsizetype start = 0;;) {
        qsizetype end = start + fittingLength(text.sliced(start), font, width);
        if (end == text.size())
            return result.append(text.sliced(start));
        breaks.setPosition(end);
        if (!breaks.isAtBoundary() && breaks.toPreviousBoundary() > start)
            end = breaks.position();
        result.append(text.sliced(start, end - start)).append(SoftBreak);
        start = end;
    }
}

QString Typesetter::wrapped(const QString& text, const Font& font, double width)
{
    QStringList paragraphs;
    for (const QStringView paragraph : QStringView(text).split(u'\n'))
        paragraphs << wrappedParagraph(paragraph, font, width);
    return paragraphs.join(u'\n');
}

QRectF Typesetter::lineBox(const PlacedText& text, QStringView line, int index)
{
    while (line.endsWith(u' '))
        line.chop(1);
    const double used = width(line, text.font);
    const double spare = text.box.width() - used;
    const double indent = text.align == Align::Right ? spare : text.align == Align::Center ? spare / 2 : 0;
    return {text.box.left() + indent, text.box.top() + index * text.font.lineHeight(), used, text.font.lineHeight()};
}

} // namespace kevra
