/*
 * Gathers the cells of one worksheet in memory and turns them into the bytes of an xlsx file
 * through libxlsxwriter. Sheet::set stores values by row, numbers each distinct style and raises
 * the row's height; toXlsx then makes formats, columns and rows from these. The file is built in a
 * temporary folder and read back before the folder goes. Column widths have to be set before any
 * wrapped text, because its row height is worked out from them at once.
 */
#include "report/exports/sheet.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/whole_file.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace kevra {
namespace {

constexpr int MostRows = 1'048'576;
constexpr int MostColumns = 16'384;
constexpr int A4Paper = 9;
constexpr double DefaultFontSize = 11;
constexpr double LineSpacing = 1.35;
constexpr double HighestRow = 409;
constexpr double NarrowestShown = 0.1; // characters

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(QString("無法產生試算表:%1").arg(lxw_strerror(error)));
}

uint8_t borderOf(Edge edge)
{
    return edge == Edge::Medium ? LXW_BORDER_MEDIUM : edge == Edge::Thin ? LXW_BORDER_THIN : LXW_BORDER_NONE;
}

lxw_format* addFormat(lxw_workbook* workbook, const CellStyle& style)
{
    // Indexed by the number of the Align value, so the entries must stay in that enum's order.
    constexpr uint8_t Alignments[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    lxw_format* format = workbook_add_format(workbook);
    if (!style.font.isEmpty())
        format_set_font_name(format, style.font.toUtf8());
    if (style.size > 0)
        format_set_font_size(format, style.size);
    if (style.bold)
        format_set_bold(format);
    if (style.italic)
        format_set_italic(format);
    if (style.wraps)
        format_set_text_wrap(format);
    if (style.atTop)
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (style.fill != NoColour)
        format_set_bg_color(format, style.fill & RGB_MASK);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8());
    // The library keeps horizontal and vertical alignment apart, so this leaves the top alignment
    // set above in force.
    format_set_align(format, Alignments[int(style.align)]);
    format_set_left(format, borderOf(style.left));
    format_set_top(format, borderOf(style.top));
    format_set_right(format, borderOf(style.right));
    format_set_bottom(format, borderOf(style.bottom));
    return format;
}

lxw_error write(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Value& value, lxw_format* format)
{
    if (value.isNumber())
        return worksheet_write_number(sheet, row, column, value.number().toDouble(), format);
    if (value.isFlag())
        return worksheet_write_boolean(sheet, row, column, value.flag(), format);
    if (value.isDate() && !value.isEmpty()) {
        lxw_datetime date{value.date().year(), value.date().month(), value.date().day()};
        return worksheet_write_datetime(sheet, row, column, &date, format);
    }
    // For an empty text the library writes a blank cell with the format, so a fill or border is
    // kept.
    return worksheet_write_string(sheet, row, column, value.text().toUtf8(), format);
}

constexpr double MillimetresPerInch = 25.4;
constexpr double PaperTolerance = 2;

/// The spreadsheet's paper code of a size, upright or on its side; A4 for any other.
uint8_t paperCode(QSizeF paper)
{
    struct Known {
        uint8_t code;
        double width, height;
    };
    constexpr Known Papers[] = {{1, 215.9, 279.4}, {5, 215.9, 355.6}, {6, 139.7, 215.9}, {8, 297, 420},
                                {9, 210, 297},     {11, 148, 210},    {12, 257, 364},    {13, 182, 257}};
    // The papers are listed upright, so one of 297 by 210 is turned to 210 by 297 and gets code 9;
    // setUpPage sets the orientation separately.
    if (paper.width() > paper.height())
        paper.transpose();
    for (const Known& known : Papers) {
        if (std::abs(known.width - paper.width()) < PaperTolerance
            && std::abs(known.height - paper.height()) < PaperTolerance)
            return known.code;
    }
    return A4Paper;
}

/// Spreadsheets allow 31 characters and none of []:*?/\ in a sheet's name.
QByteArray sheetName(QString name)
{
    static const QRegularExpression forbidden(R"([\[\]:*?/\\])");
    // Cut last, so that the 31 characters are counted after blanks are merged: "A/B: 2" becomes "A
    // B 2".
    name = name.replace(forbidden, " ").simplified().left(31);
    return name.isEmpty() ? QByteArray() : name.toUtf8();
}

void setUpPage(lxw_worksheet* sheet, const SheetPage& page)
{
    if (page.paper.width() > page.paper.height())
        worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, paperCode(page.paper));
    const QMarginsF& margins = page.margins;
    worksheet_set_margins(sheet, margins.left() / MillimetresPerInch, margins.right() / MillimetresPerInch,
                          margins.top() / MillimetresPerInch, margins.bottom() / MillimetresPerInch);
    if (page.firstRepeatedRow >= 0 && page.lastRepeatedRow >= page.firstRepeatedRow)
        check(worksheet_repeat_rows(sheet, page.firstRepeatedRow, page.lastRepeatedRow));
}

} // namespace

QString sheetDateFormat(DateFormat format)
{
    // The backslash makes each separator literal; a bare slash would be shown as the reader's own
    // date separator.
    return datePattern(format).toLower().replace(".", "\\.").replace("/", "\\/");
}

void Sheet::set(int row, int column, const Value& value, CellStyle style)
{
    if (row < 0 || row >= MostRows || column < 0 || column >= MostColumns)
        throw Error(QString("第 %1 列第 %2 欄超出試算表的範圍").arg(row + 1).arg(column + 1));
    if (value.isDate() && style.numberFormat.isEmpty())
        style.numberFormat = sheetDateFormat(m_dateFormat);
    else if (value.isText() && !value.isEmpty())
        style.numberFormat = "@";
    if (row >= std::ssize(m_rows))
        m_rows.resize(row + 1);
    m_rows[row].height = std::max(m_rows[row].height, heightFor(column, value, style));
    // A new style takes the count so far as its number and a known one keeps its own, so the
    // numbers run from 0 without gaps, as toXlsx needs. A second cell at the same place is added
    // too and, being written later, replaces the first.
    m_rows[row].cells.push_back({column, m_styles.try_emplace(style, int(m_styles.size())).first->second, value});
}

/// Not every spreadsheet program fits a row to its cells by itself.
double Sheet::heightFor(int column, const Value& value, const CellStyle& style) const
{
    const double size = style.size > 0 ? style.size : DefaultFontSize;
    double lines = 1;
    if (style.wraps && value.isText()) {
        // At least 1, so that a hidden column of width 0 does not lead to a division by zero.
        const double width = std::max(1.0, column < std::ssize(m_widths) ? m_widths[column] : LXW_DEF_COL_WIDTH);
        lines = 0;
        // Widths count characters of the default size: 25 of them at size 22 in a column of 10
        // need ceil(25 * 22 / 11 / 10) = 5 lines, or 5 * 22 * 1.35 = 148.5 points. An empty
        // paragraph still takes one line.
        for (const QString& paragraph : value.text().split(u'\n'))
            lines += std::max(1.0, std::ceil(textWidth(paragraph) * size / DefaultFontSize / width));
    }
    return std::min(lines * size * LineSpacing, HighestRow);
}

QByteArray Sheet::toXlsx() const
{
    const QTemporaryDir folder;
    QByteArray folderName = QFile::encodeName(folder.path());
    const QString path = folder.filePath("sheet.xlsx");
    // With constant memory the library puts a row on disk when a later one begins, so rows must be
    // written in ascending order.
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = folderName.data()};
    // Closes the workbook if something throws, and does so before the folder, declared earlier, is
    // removed.
    std::unique_ptr<lxw_workbook, decltype(&workbook_close)> workbook(
        folder.isValid() ? workbook_new_opt(QFile::encodeName(path), &options) : nullptr, workbook_close);
    const QByteArray name = m_page ? sheetName(m_page->name) : QByteArray();
    lxw_worksheet* sheet =
        workbook ? workbook_add_worksheet(workbook.get(), name.isEmpty() ? nullptr : name.constData()) : nullptr;
    check(sheet ? LXW_NO_ERROR : LXW_ERROR_CREATING_TMPFILE);

    worksheet_gridlines(sheet, m_showsGrid ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_paper(sheet, A4Paper);
    if (m_page)
        setUpPage(sheet, *m_page);
    // One page wide and, with 0, as many pages long as the rows need.
    worksheet_fit_to_pages(sheet, 1, 0);
    // Every spreadsheet program hides a column that says so; not all of them hide one of no width.
    lxw_row_col_options hidden{.hidden = LXW_TRUE};
    for (lxw_col_t column = 0; column < m_widths.size(); ++column) {
        const double width = m_widths[column];
        check(worksheet_set_column_opt(sheet, column, column, width, nullptr,
                                       width < NarrowestShown ? &hidden : nullptr));
    }
    std::vector<lxw_format*> formats(m_styles.size());
    for (const auto& [style, index] : m_styles)
        formats[index] = addFormat(workbook.get(), style);
    for (lxw_row_t row = 0; row < m_rows.size(); ++row) {
        // A line of size 11 needs 14.85 points and fits the default 15, so only taller rows are
        // given a height. It has to be set before the next row begins.
        if (m_rows[row].height > LXW_DEF_ROW_HEIGHT)
            check(worksheet_set_row(sheet, row, m_rows[row].height, nullptr));
        for (const Cell& cell : m_rows[row].cells)
            check(write(sheet, row, cell.column, cell.value, formats[cell.style]));
    }
    // The file is put together here, so errors in saving show up now. Releasing first keeps the
    // pointer from closing the workbook a second time.
    check(workbook_close(workbook.release()));
    return readWholeFile(path);
}

} // namespace kevra
