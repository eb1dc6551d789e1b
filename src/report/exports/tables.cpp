#include "report/exports/tables.h"

#include "base/text.h"
#include "report/exports/formats.h"
#include "report/exports/sheet.h"

namespace kevra {
namespace {

constexpr int WidestColumn = 60;

QString quoted(QString text)
{
    return u'"' + text.replace("\"", "\"\"") + u'"';
}

/// The file is opened in a spreadsheet, which reads the year first in any locale, would take a code of digits
/// for a number and drop its leading zeros, and would run a text that begins like a formula.
QString csvField(const Value& value)
{
    if (!value.isText())
        return value.isDate() ? value.date().toString(Qt::ISODate) : value.text();
    QString text = value.text();
    if (Decimal::parse(text))
        return quoted("=" + quoted(text));
    if (text.size() > 1 && QStringView(u"=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    return quoted(text);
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

QByteArray toCsv(const ValueTable& table)
{
    QByteArray bytes = ByteOrderMark;
    for (const auto& line : table) {
        QStringList fields;
        for (const Value& value : line)
            fields << csvField(value);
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
