#include "report/exports/tables.h"

#include "base/text.h"
#include "report/exports/formats.h"
#include "report/exports/sheet.h"

namespace kevra {
namespace {

constexpr int WidestColumn = 60;

QString csvField(const Value& value, DateFormat dateFormat)
{
    if (!value.isText())
        return value.isDate() ? formatDate(value.date(), dateFormat) : value.text();
    QString text = value.text();
    // The file is opened in a spreadsheet, which would run such a text as a formula.
    if (text.size() > 1 && QStringView(u"=+-@\t\r").contains(text.front()) && !Decimal::parse(text))
        text.prepend(u'\'');
    return u'"' + text.replace("\"", "\"\"") + u'"';
}

/// Where each of the row's fields stands among the names, to which new ones are added.
std::vector<qsizetype> placesOf(const Row& row, QStringList& names)
{
    std::vector<qsizetype> places;
    for (const Column& column : row.columns()) {
        QString name = column.label().toLower();
        if (std::ranges::count(places, names.indexOf(name)) > 0)
            name += QString("_%1").arg(places.size() + 1);
        if (!names.contains(name))
            names << name;
        places.push_back(names.indexOf(name));
    }
    return places;
}

} // namespace

ValueTable valueTableOf(const Rows& rows)
{
    QStringList names;
    std::map<const void*, std::vector<qsizetype>> places;
    for (const Row& row : rows) {
        if (!places.contains(&row.columns()))
            places[&row.columns()] = placesOf(row, names);
    }
    ValueTable table{std::vector<Value>(names.begin(), names.end())};
    for (const Row& row : rows) {
        auto& line = table.emplace_back(names.size());
        int index = 0;
        for (const qsizetype place : places[&row.columns()])
            line[place] = row.at(index++);
    }
    return table;
}

QByteArray toCsv(const ValueTable& table, DateFormat dateFormat)
{
    QByteArray bytes = ByteOrderMark;
    for (const auto& line : table) {
        QStringList fields;
        for (const Value& value : line)
            fields << csvField(value, dateFormat);
        bytes += fields.join(u',').toUtf8() + "\r\n";
    }
    return bytes;
}

QByteArray toWorkbook(const ValueTable& table, DateFormat dateFormat)
{
    Sheet sheet(dateFormat);
    std::vector<double> widths;
    for (int row = 0; row < std::ssize(table); ++row) {
        widths.resize(std::max(widths.size(), table[row].size()));
        for (int column = 0; column < std::ssize(table[row]); ++column) {
            const Value& value = table[row][column];
            sheet.set(row, column, value, {.bold = row == 0, .bottom = row == 0 ? Edge::Thin : Edge::None});
            widths[column] = std::max<double>(widths[column], std::min(textWidth(value.text()) + 2, WidestColumn));
        }
    }
    sheet.setColumnWidths(widths);
    return sheet.toXlsx();
}

} // namespace kevra
