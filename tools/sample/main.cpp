/*
 * Builds a sample company in a temporary data folder and leaves its backup in the folder given on
 * the command line. An exception from any step ends the program with its message and a failure
 * code.
 */
#include "maintenance/rules/backup.h"
#include "sample/sample_company.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <iostream>

using namespace kevra;

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString size = arguments.value(1);
    if (arguments.size() != 3 || (size != "small" && size != "large")) {
        std::cerr << "usage: kevra-sample small|large FOLDER\nWrites a sample company into FOLDER, as a backup.\n";
        return EXIT_FAILURE;
    }

    const QString target = QDir(arguments[2]).absolutePath();
    QDir().mkpath(target);
    // Goes away with its contents when main ends, so the backup has to be made before that.
    const QTemporaryDir home;
    Context context(home.path());
    context.openData();
    writeSampleCompany(context, size == "large" ? LargeCompany : SmallCompany, 1, [](int day, int days) {
        if (day > 0 && day % 200 == 0)
            std::cerr << "day " << day << " of " << days << '\n';
    });
    backUp(context, context.home.path("data"), target, [](auto...) {});
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
