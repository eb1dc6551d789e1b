/*
 * Translates the compact text codes of a spreadsheet listing into cells. A column descriptor is
 * split at commas into a ListingColumn, and a row record at "#" into fields of the form
 * "ff,ss,value": font code, size and value. ListingRow::writeInto() takes each field apart again,
 * derives font, borders and value from it, and puts the cell into the sheet. Both sides depend on
 * the six-character prefix, so field() and ValueStart have to change together.
 */
#include "report/exports/listing_rows.h"

namespace kevra {
namespace {

constexpr double DefaultWidth = 8.38;
constexpr double HiddenWidth = 0.01;
constexpr float DefaultCaptionSize = 11;
constexpr int ValueStart = 6; // in a field, after "ff,ss,"

enum BorderType { NoEdges = 0, Sides = 1, Box = 2, Grid = 3, Band = 4, Top = 7, Bottom = 8, WrapOnly = -99 };

bool isCode(QChar digit)
{
    return digit >= u'1' && digit <= u'3';
}

/// `code` has two characters.
CellStyle fontStyle(const QString& code, float size)
{
    return {.font = code[0] == u'2'   ? "新細明體"
                    : code[0] == u'3' ? "GRAMAN"
                                      : TitleFont,
            .size = size,
            .bold = code[1] == u'2',
            .italic = code[1] == u'3'};
}

CellStyle fieldStyle(const QString& field)
{
    const bool hasFont = field.size() >= ValueStart && isCode(field[0]) && isCode(field[1]);
    return hasFont ? fontStyle(field.first(2), field.mid(3, 2).toFloat()) : CellStyle();
}

void addEdges(CellStyle& style, int borderType, bool isFirst, bool isLast)
{
    // The sign and the size of the number are separate: -2 draws the same box as 2 and also wraps
    // the text at the top of the cell. -99 matches no edge, so it wraps and nothing more.
    const int type = std::abs(borderType);
    const auto edge = [](bool wanted) { return wanted ? Edge::Thin : Edge::None; };
    const bool hasSides = type == Sides || type == Grid;
    const bool hasBoth = type == Box || type == Grid || type == Band;
    style.left = edge(hasSides || (type == Box && isFirst));
    style.right = edge(hasSides || (type == Box && isLast));
    style.top = edge(hasBoth || type == Top);
    style.bottom = edge(hasBoth || type == Bottom);
    style.wraps = style.atTop = borderType < 0;
}

Value fieldValue(const QString& text, DateFormat dateFormat, const std::function<Value(const QString&)>& evaluate)
{
    // The first character chooses the kind: "$12.5" is a number, "@12.5" the text itself, "!"
    // starts a date, and what has no mark goes to evaluate(). A date that can't be parsed becomes
    // a null QDate.
    if (text.isEmpty() || text == "NULL")
        return {};
    if (text.startsWith(u'$'))
        return Value(text.sliced(1)).number();
    if (text.startsWith(u'@'))
        return text.sliced(1);
    if (text.startsWith(u'!'))
        return parseDate(text.sliced(1), dateFormat).value_or(QDate());
    return evaluate(text);
}

} // namespace

std::optional<ListingColumn> ListingColumn::parse(const QString& descriptor)
{
    const QStringList parts = descriptor.split(u',');
    if (parts.size() < 8)
        return {};
    const double width = parts[2].toDouble();
    // Both codes are forced to two characters so that the value in field() begins at index 6: font
    // "2" becomes "20", size "9" becomes "09". The expression comes last and may hold commas, so
    // the remaining parts are joined again.
    return ListingColumn{.isSummed = parts[0] == "S" || parts[0] == "T",
                         .decimals = std::clamp(parts[1].toInt(), 0, 9),
                         .width = parts[0] == "X" ? HiddenWidth
                                  : width > 0     ? width
                                                  : DefaultWidth,
                         .fontCode = parts[3].leftJustified(2, u'0', true),
                         .size = parts[4].rightJustified(2, u'0', true),
                         .caption = parts[6],
                         .expression = parts.sliced(7).join(u',').trimmed()};
}

CellStyle ListingColumn::captionStyle() const
{
    CellStyle style = fontStyle(fontCode, size.toFloat() > 0 ? size.toFloat() : DefaultCaptionSize);
    style.top = style.bottom = Edge::Medium;
    style.left = style.right = Edge::Thin;
    return style;
}

QStringList recordFields(const QString& record)
{
    return record.split(u'#').mid(1);
}

QString rowRecord(const QStringList& fields)
{
    return u'#' + fields.join(u'#') + u'#';
}

void ListingRow::writeInto(Sheet& sheet, int row, DateFormat dateFormat,
                           const std::function<Value(const QString&)>& evaluate) const
{
    for (int column = 0; column < columnCount; ++column) {
        const QString field = fields.value(column);
        // value() gives an empty string past the end, so a short record or an empty field ends the
        // row there, without the closing blank cell below.
        if (field.isEmpty())
            return;
        CellStyle style = fieldStyle(field);
        addEdges(style, borderType, column == 0, column == columnCount - 1);
        sheet.set(row, column, fieldValue(field.mid(ValueStart), dateFormat, evaluate), style);
    }
    // Keeps the last cell's text from running over the border.
    if (borderType != NoEdges && borderType != WrapOnly)
        sheet.set(row, columnCount, " ");
}

} // namespace kevra
