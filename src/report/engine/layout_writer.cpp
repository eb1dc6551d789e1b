/*
 * Writes a Layout as text in the language that Layout::parse reads. Title and settings come first,
 * then definitions and groups, then the bands, each followed by its elements. The reader depends
 * on this order, because an element starts from the font set above it and joins the last band
 * begun. Options that equal their default are mostly left out: the helpers return an empty string
 * for them, and joined() drops it.
 */
#include "report/engine/layout_words.h"
#include "report/engine/statement.h"

#include <QColor>

namespace kevra {
namespace {

QString numbers(std::initializer_list<double> values)
{
    QStringList words;
    // Negative values become 0 and the rest are rounded to hundredths: 10, 2.345678 and -1 give
    // "10 2.35 0".
    for (const double value : values)
        words << QString::number(std::round(std::max(0.0, value) * 100) / 100);
    return words.join(u' ');
}

QString only(bool wanted, const QString& word)
{
    // The word has been built by the time it is dropped, so its expression must be valid to
    // evaluate even when it is not wanted.
    return wanted ? word : QString();
}

QString joined(QStringList words)
{
    words.removeAll(QString());
    return words.join(u' ');
}

QString condition(const QString& when)
{
    return only(!when.isEmpty(), "when " + when);
}

QString statement(const QString& keyword, QStringList parts)
{
    // Only empty parts at the end go. One in the middle holds its place, or the options after an
    // empty content would be read as the content.
    while (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    // Escaped before joining, so that the separators added below stay as they are.
    for (QString& part : parts)
        part = Statement::escaped(part);
    return keyword + u' ' + parts.join(" | ") + u'\n';
}

QString onceWord(const Element& element)
{
    if (element.onceKey.isEmpty())
        return "once";
    // Spaces separate options, so a key that contains them needs brackets: a + b becomes once=(a +
    // b).
    const bool needsBrackets = element.onceKey.contains(u' ') && !element.onceKey.startsWith(u'(');
    return "once=" + (needsBrackets ? u'(' + element.onceKey + u')' : element.onceKey);
}

QString textOptions(const Element& element, const Font& font)
{
    // Family and size are compared with the layout's font because readElement() starts from it.
    // With a layout font of 9 points, an element of 12 gets "size=12" and one of 9 gets nothing.
    // Bold needs no comparison, since readFont() leaves it off.
    return joined({only(element.font.family != font.family, wordFor(FamilyWords, element.font.family)),
                   only(element.font.size != font.size, "size=" + numbers({element.font.size})),
                   only(element.font.bold, "bold"), only(element.fit != Fit::OneLine, wordFor(FitWords, element.fit)),
                   element.format.word(), only(element.blankWhenZero, "nozero"),
                   only(!element.whenBlank.isEmpty(), "empty=\"" + element.whenBlank + u'"')});
}

QString elementText(const Element& element, const Font& font)
{
    const QRectF& box = element.box;
    QStringList parts{numbers({box.x(), box.y(), box.width(), box.height()})};
    if (element.hasContent())
        parts << element.content;
    parts << joined({only(element.kind == ElementKind::Text, textOptions(element, font)),
                     only(element.kind == ElementKind::Barcode, wordFor(SymbologyWords, element.symbology)),
                     wordFor(AlignWords, element.align), only(element.once, onceWord(element)),
                     only(element.colour != Black, "color=" + QColor(element.colour).name()),
                     only(element.fill != NoColour, "fill=" + QColor(element.fill).name()),
                     only(element.stroke != Element().stroke, "stroke=" + numbers({element.stroke})),
                     only(element.dashed, "dashed"), condition(element.when)});
    // The indent is for the human reader; parse() trims it away, and skips the empty line that
    // bandText() puts before a band.
    return "  " + statement(wordFor(ElementWords, element.kind), parts);
}

QString bandText(const Band& band, const Font& font)
{
    // Turns the stored index back into the number that readBand() expects, so index 0 is written
    // as "group=1". "repeat" is written for group heads alone, because the reader takes it only
    // there.
    const QString options =
        joined({numbers({band.height}), only(band.belongsToGroup(), QString("group=%1").arg(band.group + 1)),
                only(band.repeats && band.kind == BandKind::GroupHead, "repeat"), only(band.skipBlank, "skipblank"),
                only(band.atBottom, "bottom"), condition(band.when)});
    QString text = u'\n' + statement(wordFor(BandWords, band.kind), {options});
    for (const Element& element : band.elements)
        text += elementText(element, font);
    return text;
}

} // namespace

QString Layout::toText() const
{
    QString text = title.isEmpty() ? QString() : statement("title", {title});
    // The size is written as it was resolved, so "A4 landscape" comes back as "paper 297 210".
    text += statement("paper", {numbers({paper.width(), paper.height()})});
    text += statement("margins", {numbers({margins.left(), margins.top(), margins.right(), margins.bottom()})});
    text += statement("font", {joined({wordFor(FamilyWords, font.family), numbers({font.size})})});
    if (labels) {
        text += statement("labels", {numbers({double(labels->across), labels->size.width(), labels->size.height(),
                                              labels->gap.width(), labels->gap.height()})});
    }
    for (const Definition& definition : definitions)
        text += statement("let", {definition.name + " = " + definition.expression});
    for (const Group& group : groups) {
        // A group without options yields an empty second part, which statement() removes together
        // with its separator.
        text += statement("group",
                          {group.key, joined({only(group.newPage, "newpage"), only(group.restartsPages, "restart")})});
    }
    for (const Band& band : bands)
        text += bandText(band, font);
    return text;
}

} // namespace kevra
