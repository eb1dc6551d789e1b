/*
 * Builds the bands that stand above and below the table, from the letterhead down to the page
 * foot. The builders read a HouseSheet and return plain Band data, with elements placed from the
 * top left corner of their own band. Nothing is measured against real glyphs here, so caption
 * widths are estimates made from a count of text columns. The builders share no state and leave a
 * band's kind and group at their defaults; the caller sets both and decides the order.
 */
#include "report/engine/house_parts.h"

#include "base/text.h"

#include <QRegularExpression>

namespace kevra::house {
namespace {

using Item = ShortForm::Item;

constexpr double CaptionGap = 2.5;
constexpr double FieldGap = 3;
// Decides how many fields stand side by side when the form does not say.
constexpr double NarrowestField = 60;
constexpr double TotalsWidth = 72;
constexpr double WidestSignature = 62;

Band spacer(double height)
{
    return {.height = height};
}

/// A caption that is worked out at print time is taken to be four characters long.
double captionWidth(const HouseSheet& sheet, QString caption)
{
    static const QRegularExpression expression(R"(\{[^}]*\})");
    // The caption is passed by value, so the replacement leaves the form's own text as it was.
    const int columns = textWidth(caption.replace(expression, "四個字寬"));
    // A column counts as half an em: 8 columns ask for 4 em plus the gap. An empty caption takes
    // no room, not even the gap.
    return columns == 0 ? 0 : columns * sheet.font.em() / 2 + CaptionGap;
}

Element placed(Element value, const QRectF& box, Align align)
{
    value.box = box;
    // An alignment chosen in the form wins; the house style's choice replaces only Auto.
    if (value.align == Align::Auto)
        value.align = align;
    return value;
}

// The caption gets the first `indent` millimetres of the box and the value the rest. Without a
// caption the value is still indented, which keeps it in line with its neighbours.
void addCaptioned(Band& band, const HouseSheet& sheet, const Item& item, const QRectF& box, double indent)
{
    if (!item.caption.isEmpty()) {
        band.elements.push_back(
            sheet.caption({box.topLeft(), QSizeF(indent, box.height())}, item.caption, item.value.line));
        // The caption shares the value's condition, or it would stand alone where the value is
        // left out.
        band.elements.back().when = item.value.when;
    }
    band.elements.push_back(placed(item.value, box.adjusted(indent, 0, 0, 0), Align::Left));
}

Element heading(const HouseSheet& sheet, const QRectF& box, const QString& content, float size, Align align)
{
    Element element = sheet.text(box, content, sheet.form.line);
    element.font = {Family::Serif, true, size};
    element.align = align;
    return element;
}

struct GridPlace {
    int row;
    int column;
    int span;
};

// Counts grid cells in reading order and moves a field to the next row when the rest of its row is
// too narrow. With 3 across, spans 2, 2 and 1 land at row 0 column 0, row 1 column 0 and row 1
// column 2. `across` divides, so it must be at least 1.
std::vector<GridPlace> gridPlaces(const std::vector<Item>& fields, int across)
{
    std::vector<GridPlace> places;
    int next = 0;
    for (const Item& field : fields) {
        // A field wider than the grid is cut to a full row; otherwise it would fit in no row.
        const int span = std::min(int(field.width), across);
        if (next % across + span > across)
            next += across - next % across;
        places.push_back({next / across, next % across, span});
        next += span;
    }
    return places;
}

} // namespace

Band letterhead(const HouseSheet& sheet)
{
    const ShortForm& form = sheet.form;
    const bool isDocument = sheet.isDocument();
    const double split = sheet.width * (isDocument ? 0.6 : 0.5);
    const double nameHeight = isDocument ? 9 : 8;
    const double smallLine = 4.2;
    const QRectF titleBox(split + FieldGap, 0, sheet.width - split - FieldGap, nameHeight);

    Band band{.line = form.line};
    band.elements = {heading(sheet, {0, 0, split, nameHeight}, "{_xtitle}", isDocument ? 16 : 12, Align::Left),
                     heading(sheet, titleBox, form.title, isDocument ? 20 : 15, Align::Right)};
    band.elements.back().colour = Accent;
    // A company's name is never cut: one too long for its line goes on to another and pushes down what follows.
    band.elements.front().fit = Fit::Grow;
    // From here `y` is the bottom of what has been placed so far. A document without a subtitle
    // comes to 9 + 0.5 + 2 × 4.2 + 2 = 19.9 for the rule, a listing without one to 8.5.
    double y = nameHeight + 0.5;
    if (!form.subtitle.content.isEmpty())
        band.elements.push_back(placed(form.subtitle, {titleBox.x(), y + 0.5, titleBox.width(), 5}, Align::Right));
    if (isDocument) {
        for (
            const char* content :
            {"{_xaddress}",
             R"({join("　", labelled("統一編號 ", _xidno), labelled("電話 ", _xtel), labelled("傳真 ", _xfax), _xmail)})"}) {
            band.elements.push_back(sheet.caption({0, y, split, smallLine}, content, form.line));
            band.elements.back().font.size = 8;
            y += smallLine;
        }
        y += 2;
    } else if (!form.subtitle.content.isEmpty()) {
        // In a listing the subtitle has to push the rule down. In a document it stands beside the
        // address lines, which already make that room.
        y += 6;
    }
    band.elements.push_back(sheet.rule(y, ThickStroke, Accent));
    band.height = y + (isDocument ? 3 : 1.5);
    return band;
}

Bands fieldGrid(const HouseSheet& sheet)
{
    const auto& fields = sheet.form.fields;
    // Without fields there is no last place to read the number of rows from.
    if (fields.empty())
        return {};
    // A body 186 wide gives 186 / 60, so 3 across; one narrower than 60 still gets 1.
    const int across = sheet.form.fieldsAcross.value_or(std::max(1, int(sheet.width / NarrowestField)));
    const auto places = gridPlaces(fields, across);
    std::vector<double> indents(across);
    // Fields that start in the same column share the widest caption's indent, so their values line
    // up down the page.
    for (size_t i = 0; i < fields.size(); ++i)
        indents[places[i].column] = std::max(indents[places[i].column], captionWidth(sheet, fields[i].caption));

    // Adding one gap before dividing makes up for the one that the last column does not need. At
    // 186 wide and 3 across the pitch is 62.13, and the last box ends at 184.7, one CellPadding
    // from the edge.
    const double pitch = (sheet.width - 2 * CellPadding + FieldGap) / across;
    const double height = sheet.font.lineHeight() + (sheet.isDocument() ? 1.6 : 0.4);
    // Places run in reading order, so the last one has the highest row.
    Bands bands(places.back().row + 1, spacer(height));
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto [row, column, span] = places[i];
        const QRectF box(CellPadding + column * pitch, 0, span * pitch - FieldGap, height);
        // A long caption may take at most half of the box, so that the value keeps the other half.
        addCaptioned(bands[row], sheet, fields[i], box, std::min(indents[column], box.width() / 2));
    }
    bands.push_back(spacer(sheet.isDocument() ? 3 : 1.5));
    return bands;
}

Bands totalsBlock(const HouseSheet& sheet)
{
    const double width = std::min(TotalsWidth, sheet.width);
    const double height = sheet.font.lineHeight() + 1.8;
    Bands bands;
    for (const Item& total : sheet.form.totals) {
        const bool stressed = total.value.font.bold;
        // A bold total gets a taller, tinted box that starts 0.8 down. The band's height below
        // adds that top once more, leaving the same 0.8 beneath the tint.
        const QRectF box(sheet.width - width, stressed ? 0.8 : 0, width, stressed ? height + 1.6 : height);
        const QRectF inner = box.adjusted(2 * CellPadding, 0, -CellPadding, 0);
        Element caption = sheet.caption(inner.adjusted(0, 0, -inner.width() / 2, 0), total.caption, total.value.line);
        Element value = placed(total.value, inner.adjusted(inner.width() / 2, 0, 0, 0), Align::Right);
        value.fit = Fit::OneLine;
        if (value.format.kind == ValueFormat::Kind::Plain)
            value.format.kind = ValueFormat::Kind::Amount;
        // The condition moves from the value to the whole band, so that caption, tint and height
        // go with it.
        Band band{.height = box.bottom() + box.top(), .when = std::exchange(value.when, {}), .line = value.line};
        if (stressed) {
            // Copied before the value grows by 2, so the caption keeps the size set in the form.
            caption.font = value.font;
            caption.colour = Accent;
            value.font.size += 2;
            band.elements.push_back(tint(box));
        }
        band.elements.insert(band.elements.end(), {caption, value});
        // The space above belongs to the first total; a form without totals yields no bands.
        if (bands.empty())
            bands.push_back(spacer(2));
        bands.push_back(band);
    }
    return bands;
}

Bands remarks(const HouseSheet& sheet)
{
    double indent = 0;
    for (const Item& remark : sheet.form.remarks)
        indent = std::max(indent, captionWidth(sheet, remark.caption));
    const QRectF box(CellPadding, 0, sheet.width - 2 * CellPadding, sheet.font.lineHeight() + 1.2);
    Bands bands;
    for (const Item& remark : sheet.form.remarks) {
        Band band{.height = box.height(),
                  .skipBlank = !remark.caption.isEmpty(),
                  .when = remark.value.when,
                  .line = remark.value.line};
        // Remarks with captions share one indent; one without a caption uses the full width.
        addCaptioned(band, sheet, remark, box, remark.caption.isEmpty() ? 0 : std::min(indent, box.width() / 2));
        if (bands.empty())
            bands.push_back(spacer(3));
        bands.push_back(band);
    }
    return bands;
}

Bands signatures(const HouseSheet& sheet)
{
    const QStringList& captions = sheet.form.signatures;
    if (captions.isEmpty())
        return {};
    const double gap = 8;
    const double room = 15;
    // Places are at most 70 apart and are packed against the right edge. At 186 wide, 2 signatures
    // have lines at 54 to 116 and 124 to 186; 4 of them shrink to a pitch of 48.5 and start at 0.
    const double pitch = std::min(WidestSignature + gap, (sheet.width + gap) / double(captions.size()));
    Band band{.height = room + 7, .atBottom = sheet.isDocument()};
    double x = sheet.width + gap - pitch * double(captions.size());
    for (const QString& caption : captions) {
        band.elements.push_back(sheet.rule(room, MediumStroke, Muted));
        // rule() spans the whole sheet, so its box is replaced by the width of one signature.
        band.elements.back().box = {x, room, pitch - gap, 0};
        band.elements.push_back(sheet.caption({x, room + 0.5, pitch - gap, 5}, caption, sheet.form.signaturesLine));
        band.elements.back().align = Align::Center;
        x += pitch;
    }
    return {band};
}

Band pageFoot(const HouseSheet& sheet)
{
    const double split = sheet.width * 0.7;
    const int line = sheet.form.line;
    Band band{.height = 7, .line = line};
    band.elements = {
        sheet.caption({0, 2.5, split, 4.5}, R"(列印日期 {_xtoday}{labelled("　　製表 ", _xnowname)})", line),
        sheet.caption({split, 2.5, sheet.width - split, 4.5}, sheet.form.folio, line)};
    band.elements.back().align = Align::Right;
    for (Element& element : band.elements)
        element.font.size = 7.5;
    return band;
}

} // namespace kevra::house
