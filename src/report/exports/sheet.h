#pragma once

#include "base/dates.h"
#include "base/value.h"
#include "report/engine/page.h"

#include <map>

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

/// A workbook of one sheet. Rows and columns count from 0.
class Sheet {
public:
    explicit Sheet(DateFormat dateFormat = DateFormat::YearMonthDay) : m_dateFormat(dateFormat) {}

    /// A text stays a text whatever it looks like, so a code keeps its zeros and "=1+1" is no formula.
    void set(int row, int column, const Value& value, CellStyle style = {});
    /// In characters.
    void setColumnWidths(std::vector<double> widths) { m_widths = std::move(widths); }
    void hideGrid() { m_showsGrid = false; }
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
};

} // namespace kevra
