#pragma once

#include "base/dates.h"
#include "base/value.h"
#include "report/engine/page.h"

#include <QMarginsF>
#include <QSizeF>

#include <map>
#include <optional>

namespace kevra {

enum class Edge : quint8 { None, Thin, Medium };

struct CellStyle {
    QString font; ///< Empty for the workbook's own.
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool wraps = false;
    bool atTop = false;
    Align align = Align::Auto;
    Edge left = Edge::None;
    Edge top = Edge::None;
    Edge right = Edge::None;
    Edge bottom = Edge::None;
    QRgb fill = NoColour;
    QString numberFormat;

    auto key() const
    {
        return std::tie(font, size, bold, italic, wraps, atTop, align, left, top, right, bottom, fill, numberFormat);
    }
    friend bool operator<(const CellStyle& a, const CellStyle& b) { return a.key() < b.key(); }
};

/// How the sheet prints. Lengths in millimetres.
struct SheetPage {
    QString name; ///< Of the sheet; cut and cleaned as spreadsheets require.
    QSizeF paper{210, 297};
    QMarginsF margins{12, 12, 12, 10};
    int firstRepeatedRow = -1; ///< With the last, the rows printed at the top of every page.
    int lastRepeatedRow = -1;
};

/// A date as a spreadsheet's number format writes it in that order, such as "yyyy\.mm\.dd".
QString sheetDateFormat(DateFormat format);

/// A workbook of one sheet. Rows and columns count from 0.
class Sheet {
public:
    explicit Sheet(DateFormat dateFormat = DateFormat::YearMonthDay) : m_dateFormat(dateFormat) {}

    /// A text stays a text whatever it looks like, so a code keeps its zeros and "=1+1" is no formula. A date takes
    /// the style's number format, or else the sheet's date order.
    void set(int row, int column, const Value& value, CellStyle style = {});
    /// In characters.
    void setColumnWidths(std::vector<double> widths) { m_widths = std::move(widths); }
    void hideGrid() { m_showsGrid = false; }
    void setPage(SheetPage page) { m_page = std::move(page); }
    /// Throws Error.
    QByteArray toXlsx() const;

private:
    struct Cell {
        int column;
        int style;
        Value value;
    };
    struct Line {
        std::vector<Cell> cells;
        double height = 0; ///< In points.
    };

    double heightFor(int column, const Value& value, const CellStyle& style) const;

    DateFormat m_dateFormat;
    std::vector<double> m_widths;
    std::vector<Line> m_rows;
    std::map<CellStyle, int> m_styles;
    bool m_showsGrid = true;
    std::optional<SheetPage> m_page;
};

} // namespace kevra
