// A till that takes the numbers of one sale, says which, and stores it once told to: cashier_till FOLDER.
// The test that runs it kills it in the middle of that save.

#include "frontdesk/rules/cashier_save.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace kevra;
    const QCoreApplication application(argc, argv);
    Context context(QCoreApplication::arguments().at(1));
    context.openData();
    Sale sale = newSale(context, "S1");
    sale.header.set(rent::ctmno, "C1");
    addItem(sale, context, "A");
    totalSale(sale, context.settings);
    sale.header.set(rent::cashpay, sale.header[rent::tamount]).set(rent::depcash, 500);
    const SaleNumbers numbers = takeDocumentNumbers(context, sale, drawContractNumber(context, context.today()));
    std::cout << "taken " << numbers.contract.toStdString() << ' ' << numbers.receipt.toStdString() << ' '
              << numbers.deposit.toStdString() << std::endl;
    std::string go;
    std::getline(std::cin, go);
    storeSale(context, sale, numbers);
    std::cout << "stored" << std::endl;
}
