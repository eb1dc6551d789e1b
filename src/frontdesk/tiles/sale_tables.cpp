/*
 * Gives sale tables the names they have at the host or on the server. nameOf() picks the name, and
 * the two operators turn a table or a column into one under that name. namesake() makes a copy on
 * first use and keeps it in one shared map.
 */
#include "frontdesk/tiles/sale_tables.h"

#include <QMutex>

#include <deque>
#include <map>

namespace kevra::sale {

#define KEVRA_TABLES "frontdesk/tiles/sale_tables.def"
#include "schema/define_tables.inc"

} // namespace kevra::sale

namespace kevra {

namespace {

/// A table of the same columns under another name.
struct Namesake {
    QByteArray name;
    std::vector<Column> columns;
    std::vector<const Column*> pointers;
    Table table;
};

const Table& namesake(const Table& table, const QString& name)
{
    static QMutex guard;
    static std::map<std::pair<const Table*, QString>, Namesake> made;
    const QMutexLocker lock(&guard);
    // Keyed by the table's address and the name, so asking again returns the same copy.
    auto [found, added] = made.try_emplace({&table, name});
    Namesake& copy = found->second;
    if (added) {
        copy.name = name.toUtf8();
        copy.table.name = std::string_view(copy.name.constData(), size_t(copy.name.size()));
        copy.columns.reserve(table.columns.size());
        for (const Column* column : table.columns) {
            copy.columns.push_back(*column);
            // The map does not move its nodes, so this pointer to the copy's own table holds.
            copy.columns.back().table = &copy.table;
        }
        for (const Column& column : copy.columns)
            copy.pointers.push_back(&column);
        copy.table.columns = copy.pointers;
    }
    return copy.table;
}

} // namespace

QString SaleTables::nameOf(const Table& table) const
{
    const QString own = table.label();
    return m_names.value(own, m_server ? "st_" + own : own);
}

const Table& SaleTables::operator[](const Table& table) const
{
    const QString name = nameOf(table);
    return name == table.label() ? table : namesake(table, name);
}

Column SaleTables::operator()(const Column& column) const
{
    return (*this)[*column.table].namesake(column);
}

} // namespace kevra
