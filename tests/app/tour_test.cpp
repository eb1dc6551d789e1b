#include "gallery/tour.h"
#include "sample/sample_company.h"
#include "support/books.h"

namespace kevra {

class Tour : public StationTest {};
ON_BOTH_ENGINES(Tour);

TEST_P(Tour, EveryWindowOpensAndEveryLayoutDrawsOverTheSampleCompany)
{
    writeSampleCompany(station.context(), SmallCompany);
    EXPECT_TRUE(booksBalance(db));
    EXPECT_EQ(tour(station).join(u'\n'), "");
}

TEST_P(Tour, EveryBarOutsideTheModulesPadHasItsWindow)
{
    for (const MenuBar* bar : allMenuBars()) {
        if (bar->cell && bar->cell->pad != 9)
            EXPECT_TRUE(station.registry().find(bar->screen)) << bar->screen.toStdString();
    }
}

} // namespace kevra
