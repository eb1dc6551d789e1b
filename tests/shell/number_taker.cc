// A workstation that only takes numbers and prints them: number_taker FOLDER ROUNDS. It starts when its input ends.

#include "shell/numbering.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace kevra;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    Context context(arguments.at(1));
    std::cin.get();
    context.openData();
    for (int round = 0; round < arguments.at(2).toInt(); ++round) {
        for (const auto kind : {customerNumbering, contractNumbering})
            std::cout << kind(context.settings).take(context).toStdString() << '\n';
    }
}
