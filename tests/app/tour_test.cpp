/*
 * Fills a station with the small sample company and checks it as a whole. One test walks the
 * program's windows and layouts over that data, another checks that the data itself is plausible,
 * and the last compares the menus with the window registry. The first two write the company
 * themselves before they look.
 */
#include "gallery/tour.h"
#include "sample/sample_company.h"
#include "schema/tables.h"
#include "support/books.h"

namespace kevra {

class Tour : public StationTest {};
ON_BOTH_ENGINES(Tour);

TEST_P(Tour, EveryWindowOpensAndEveryLayoutDrawsOverTheSampleCompany)
{
    writeSampleCompany(station.context(), SmallCompany);
    EXPECT_TRUE(booksBalance(db));
    // An empty join means no complaints; otherwise the failure prints them one to a line.
    EXPECT_EQ(tour(station).join(u'\n'), "");
}

TEST_P(Tour, TheSampleCompanyReadsLikeARealOne)
{
    writeSampleCompany(station.context(), SmallCompany);
    EXPECT_FALSE(db.exists(from(dgoods::table).where(dgoods::quantity < 0))) << "no store lends what it does not hold";
    EXPECT_FALSE(db.exists(from(sup::table).where(sup::email == ""))) << "every supplier can be mailed";
    const std::pair<const char*, const char*> codes[] = {{"台北市", "02-"}, {"新北市", "02-"}, {"桃園市", "03-"},
                                                         {"台中市", "04-"}, {"台南市", "06-"}, {"高雄市", "07-"}};
    for (const Row& customer : db.rows(from(ctm::table).select({ctm::addressc, ctm::tel1}))) {
        const QString address = customer[ctm::addressc];
        // An address that starts with none of these cities is not checked.
        for (const auto& [city, code] : codes) {
            if (address.startsWith(city))
                EXPECT_TRUE(customer[ctm::tel1].startsWith(code)) << address.toStdString();
        }
    }
    for (const Row& item : db.rows(from(goods::table).select({goods::scost, goods::listprice})))
        EXPECT_LT(item[goods::scost], item[goods::listprice]) << "a day out costs less than it earns";
}

TEST_P(Tour, EveryBarOutsideTheModulesPadHasItsWindow)
{
    for (const MenuBar* bar : allMenuBars()) {
        // Bars without a cell are skipped too, so the pad is read only where there is one.
        if (bar->cell && bar->cell->pad != 9)
            EXPECT_TRUE(station.registry().find(bar->screen)) << bar->screen.toStdString();
    }
}

} // namespace kevra
