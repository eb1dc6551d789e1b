#pragma once

#include "schema/tables.h"

#include <QMap>

// The sale screens' tables that the sale tiles read and write, by the names the tiles know them by. They are not part
// of our schema: a host says where each one lives.

namespace kevra::sale {
#define KEVRA_TABLES "frontdesk/tiles/sale_tables.def"
#include "schema/declare_tables.inc"
} // namespace kevra::sale

namespace kevra {

/// Where the sale tiles find their tables: on the host's own tables, or in server mode on the server's, whose names
/// are "st_" and the local name unless the host names them otherwise. Both go through the same database.
class SaleTables {
public:
    SaleTables() = default;
    /// `names` from the tile's name of a table to where it lives.
    SaleTables(bool server, QMap<QString, QString> names) : m_server(server), m_names(std::move(names)) {}

    bool server() const { return m_server; }
    QString nameOf(const Table& table) const;
    /// The table as it lives; lives as long as the program.
    const Table& operator[](const Table& table) const;
    /// The column of the table as it lives.
    Column operator()(const Column& column) const;

private:
    bool m_server = false;
    QMap<QString, QString> m_names;
};

} // namespace kevra
