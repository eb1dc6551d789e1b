// A till that only takes invoice numbers from the roll in use and prints them: invoice_taker FOLDER ROUNDS 3|2.
// It starts when its input ends, and prints NODATA once the range is used up.

#include "frontdesk/rules/invoice_rolls.h"
#include "shell/context.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace kevra;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    Context context(arguments.at(1));
    const InvoiceKind kind = arguments.at(3) == "3" ? InvoiceKind::Triplicate : InvoiceKind::Duplicate;
    std::cin.get();
    context.openData();
    for (int round = 0; round < arguments.at(2).toInt(); ++round) {
        const std::optional<QString> number =
            takeInvoiceNumber(context.db(), context.settings.get(pos::invoiceRoll), kind);
        std::cout << (number ? number->toStdString() : "NODATA") << '\n';
    }
}
