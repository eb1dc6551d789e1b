#include "stress/tills.h"

#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/standard_invoice.h"
#include "rental/rules/contract_totals.h"
#include "sample/clerk.h"
#include "sample/masters.h"
#include "support/books.h"

#include <QProcess>

#include <iostream>

namespace kevra {

namespace {

constexpr int Tills = 2;

} // namespace

void tillWork(Context& context, int sales)
{
    context.openData();
    const QString customer = context.db().first(from(ctm::table).orderBy({ctm::ctmno})).value()[ctm::ctmno];
    const QString item = context.db().first(from(goods::table).orderBy({goods::goodno})).value()[goods::goodno];
    for (int count = 0; count < sales; ++count) {
        try {
            Sale sale = newSale(context, {});
            sale.header.set(rent::ctmno, customer);
            addItem(sale, context, item);
            totalSale(sale, context.settings);
            sale.header.set(rent::cashpay, sale.header[rent::tamount]);
            prepareStandardInvoice(context, sale, [](const QString&) { return QString(); });
            storeSale(context, sale, takeDocumentNumbers(context, sale, sale.header[rent::tradeno]));
        } catch (const Error& error) {
            std::cerr << "failed " << error.message().toStdString() << std::endl;
        }
    }
}

int tillRun(Engine engine, int sales)
{
    const ScratchDatabase scratch(engine);
    {
        Context context(scratch.folder());
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        Clerk clerk(context, 1);
        writeMasters(context, clerk, 3, 5);
        if (!context.db().exists(from(company::table)))
            context.db().save(Row(company::table, {{company::titleno, "01"}, {company::titlename, "壓力測試"}}));
        registerInvoiceRoll(context, {"XY", "00000001", QString::number(Tills * sales).rightJustified(8, u'0')});
        context.settings.save();
    }

    std::array<QProcess, Tills> tills;
    for (QProcess& till : tills) {
        till.setProcessChannelMode(QProcess::ForwardedChannels);
        till.start(QCoreApplication::applicationFilePath(), {"--till", scratch.folder(), QString::number(sales)});
    }
    int problems = 0;
    for (QProcess& till : tills) {
        if (!till.waitForFinished(-1) || till.exitStatus() != QProcess::NormalExit || till.exitCode() != 0)
            ++problems;
    }

    Database database(scratch.location());
    const Rows sold = database.rows(from(rent::table).where(rent::tkindno == FrontDeskKind));
    std::set<QString> invoices, contracts;
    for (const Row& sale : sold) {
        invoices.insert(sale[rent::recpno]);
        contracts.insert(sale[rent::tradeno]);
    }
    const int expected = Tills * sales;
    std::cout << testing::PrintToString(engine) << ": " << sold.size() << " sales of " << expected << ", "
              << invoices.size() << " invoice and " << contracts.size() << " contract numbers\n";
    problems += int(sold.size() != size_t(expected)) + int(invoices.size() != sold.size())
                + int(contracts.size() != sold.size());
    if (const testing::AssertionResult books = booksBalance(database); !books) {
        std::cout << "  WRONG " << books.message() << '\n';
        ++problems;
    }
    return problems;
}

} // namespace kevra
