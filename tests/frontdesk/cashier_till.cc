// A till that takes the numbers of one sale, says which, and stores it: cashier_till FOLDER [STATEMENT|commit].
// Without a third word it stores the sale once told to go, and the test that runs it kills it in the middle of that
// save. With one, it sells a buy-out that writes every document of a sale, and kills itself before that statement of
// the save, or with every statement sent before the commit; a save that got through says how many it sent.

#include "frontdesk/rules/cashier_save.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace kevra;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // A statement to die before, or -1 to die before the commit.
    const int killAt = arguments.value(2) == "commit" ? -1 : arguments.value(2).toInt();
    Context context(arguments.at(1));
    context.openData();
    Sale sale = newSale(context, "S1");
    sale.header.set(rent::ctmno, "C1");
    addItem(sale, context, "A");
    if (killAt) {
        addItem(sale, context, "B");
        sale.mode = SaleMode::BuyOut;
    }
    totalSale(sale, context.settings);
    sale.header.set(rent::cashpay, sale.header[rent::tamount]).set(rent::depcash, 500);
    if (killAt) {
        // Paid over by the card and the allowance, which comes back as change.
        sale.header.set(rent::crdpay, 100).set(rent::discount, 10).set(rent::retcash, 110);
        sale.header.set(rent::crdno, "4000123412345678");
    }
    const SaleNumbers numbers = takeDocumentNumbers(context, sale, drawContractNumber(context, context.today()));
    std::cout << "taken " << numbers.contract.toStdString() << ' ' << numbers.receipt.toStdString() << ' '
              << numbers.deposit.toStdString() << std::endl;
    if (!killAt) {
        std::string go;
        std::getline(std::cin, go);
        storeSale(context, sale, numbers);
        std::cout << "stored" << std::endl;
        return 0;
    }
    int sent = 0;
    if (killAt > 0) {
        context.db().trace([&](const QString&, const QVariantList&) {
            if (++sent == killAt)
                std::raise(SIGKILL);
        });
        storeSale(context, sale, numbers);
    } else {
        // Inside a transaction of its own, so that the save's commit waits until every statement has run.
        context.db().transaction([&] {
            storeSale(context, sale, numbers);
            std::raise(SIGKILL);
        });
    }
    std::cout << "stored " << sent << std::endl;
}
