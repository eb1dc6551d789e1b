/*
 * Fills a scratch SQLite database with the small sample company, tours its windows and layouts for
 * pictures, and returns failure if the tour found any problem.
 */
#include "app/start_up.h"
#include "gallery/tour.h"
#include "sample/sample_company.h"
#include "support/headless.h"

#include <iostream>

using namespace kevra;

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: kevra-gallery FOLDER\nSaves a picture of every window and of every layout's first page.\n";
        return EXIT_FAILURE;
    }
    // Set before the tour, since the pictures of later pages are saved only where this variable is
    // set.
    qputenv("KEVRA_SHOTS", argv[1]);
    const auto application = headlessApplication(argc, argv);
    const ScratchDatabase scratch(Engine::Sqlite);
    Station station(scratch);
    writeSampleCompany(station.context(), SmallCompany);

    const QStringList problems = tour(station);
    act([&] { startUp(station.mainWindow()); });
    act([&] { saveShot(station.mainWindow().grab().toImage(), "funre"); });
    for (const QString& problem : problems)
        std::cerr << problem.toStdString() << '\n';
    return problems.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
