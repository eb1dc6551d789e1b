#pragma once

#include "report/exports/sheet.h"

#include <QStringList>

#include <functional>

namespace kevra {

/// A column of a spreadsheet listing, as its descriptor gives it.
struct ListingColumn {
    bool isSummed = false;
    int decimals = 0;
    double width = 0;
    QString fontCode;
    QString size;
    QString caption;
    QString expression;

    /// Nothing for a descriptor with fewer than seven commas.
    static std::optional<ListingColumn> parse(const QString& descriptor);

    /// A field of a row record in this column's font.
    QString field(const QString& value) const { return fontCode + u',' + size + u',' + value; }
    CellStyle captionStyle() const;
};

/// The fields of a row record, "#field#field#".
QStringList recordFields(const QString& record);
QString rowRecord(const QStringList& fields);

inline constexpr auto Placeholder = "@";
inline constexpr auto TitleFont = "標楷體";

struct ListingRow {
    QStringList fields;
    int columnCount;
    int borderType;

    void writeInto(Sheet& sheet, int row, DateFormat dateFormat,
                   const std::function<Value(const QString&)>& evaluate) const;
};

} // namespace kevra
