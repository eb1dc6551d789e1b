#pragma once

#include "frontdesk/tiles/tile_pipeline.h"
#include "frontdesk/till.h"
#include "support/engines.h"
#include "support/listed.h"
#include "support/scripted_scale.h"

#include <QStringList>

// The sale screen that hosts the sale tiles in these tests: the members the tiles read, over fixture tables that
// only the tests create. Local tables are the host's own ("tilehost_goods"); in server mode the tiles read the
// server's ("st_goods") through the same database.

namespace kevra {

/// The host's tables by the names the tiles know them by.
inline const std::vector<const Table*>& saleScreenTables()
{
    static const std::vector<const Table*> tables{
        &sale::goods::table,      &sale::goods2::table,     &sale::ctm::table,     &sale::opitem::table,
        &sale::endsales::table,   &sale::cgitem::table,     &sale::bom::table,     &sale::bitem::table,
        &sale::promotion1::table, &sale::promotion2::table, &sale::prbitem::table, &sale::makei::table,
        &sale::scr2_data::table,  &sale::scr2_datai::table};
    return tables;
}

/// Where the host keeps its own tables: its name before the tile's.
inline QMap<QString, QString> hostTableNames()
{
    QMap<QString, QString> names;
    for (const Table* table : saleScreenTables())
        names.insert(table->label(), "tilehost_" + table->label());
    return names;
}

/// A sale screen with an empty sale, its settings strings all blank, two amount decimals off.
class TileHostTest : public EngineTest {
protected:
    TileHostTest()
    {
        for (char set : Settings::Sets)
            marks.setmark(set, 1, Settings::StringLength, {});
        for (bool server : {false, true}) {
            const SaleTables tables = server ? SaleTables(true, {}) : SaleTables(false, hostTableNames());
            for (const Table* table : saleScreenTables())
                db.createTable(tables[*table]);
        }
        db.save(Row(local[sale::scr2_data::table]));
        db.save(Row(remote[sale::scr2_data::table]));
        host.outp_v.set(sale::outp::tradedate, QDate(2024, 3, 6));
        host.inform = [this](const QString& text) { told << text; };
        host.refreshGrid = [this] { ++gridRefreshes; };
        host.shape9 = [this] { ++quantityEntries; };
    }

    /// A touch in local mode, or on the server's tables.
    bool touch(const SaleTileProfile& profile, const QString& code, bool server = false)
    {
        TileContext touching = context;
        touching.tables = server ? remote : local;
        touching.ownTables = local;
        touching.decimals = decimals;
        touching.today = today;
        touching.softwareVariant = softwareVariant;
        return touchTile(profile, host, touching, code);
    }

    /// A row of one of the host's tables, local or on the server.
    void add(const Table& table, const std::vector<std::pair<Column, Value>>& values, bool server = false)
    {
        const SaleTables& tables = server ? remote : local;
        Row row(tables[table]);
        for (const auto& [column, value] : values)
            row.setValue(tables(column), value);
        db.save(row);
    }
    void addGoods(const std::vector<std::pair<Column, Value>>& values, bool server = false)
    {
        add(sale::goods::table, values, server);
    }

    /// The sale's lines as "A 5 | B 3".
    QString lines(const std::vector<Column>& columns) const { return listed(host.opitem_v.rows, columns); }
    /// Sets a position of the host's settings strings.
    void mark(char set, int position, const QString& value) { marks.setmark(set, position, int(value.size()), value); }

    Database db{scratch.location()};
    const SaleTables local{false, hostTableNames()};
    const SaleTables remote{true, {}};
    Settings marks;
    Decimals decimals{.quantity = 0, .price = 0, .amount = 0};
    QDate today{2024, 3, 6};
    QDateTime now{QDate(2024, 3, 6), QTime(10, 30)};
    QString softwareVariant = "001";
    SaleHost host;
    RecordingDevices devices;
    ScriptedScale scale;
    const Trace trace;
    /// What every touch gets, besides the tables, decimals, date and product variant above.
    TileContext context{.db = db,
                        .marks = marks,
                        .clock = [this] { return now; },
                        .devices = &devices,
                        .scale = &scale,
                        .trace = &trace};
    QStringList told;
    int gridRefreshes = 0;
    int quantityEntries = 0;
};

} // namespace kevra
