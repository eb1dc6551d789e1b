/*
 * Seeds the catalogue into the station's database before a screen test runs, and shortens opening
 * a window, saving it and reading back the stored rows.
 */
#pragma once

#include "catalogue/items.h"
#include "driver/station.h"

namespace kevra {

class CatalogueScreenTest : public StationTest {
protected:
    CatalogueScreenTest() { addCatalogue(db); }

    Window open(const QString& bar) { return station.open("設備管理", bar); }
    Window openItems() { return open("品項設備管理系統"); }
    void save(Window& window)
    {
        // Saving ends in a question, which must be answered before the test goes on.
        window.key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    }
    Row item(const QString& code) { return db.find(goods::goodno, code).value(); }
    QString stored(const std::vector<Column>& fields) { return kevra::stored(db, fields); }
};

} // namespace kevra
