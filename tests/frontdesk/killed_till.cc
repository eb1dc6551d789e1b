// A till that checks out a sale of two invoice sheets as the checkout does, its numbers, invoice and save, and kills
// itself before a statement: killed_till FOLDER special|standard PAPER [STATEMENT]. The invoice goes to the file
// PAPER, which stands in for the printer: each page of the special printer as its bytes, each number of the standard
// format on a line as its page prints. Without a statement it dies nowhere and says how many it sent.

#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/standard_invoice.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <iostream>

namespace {

using namespace kevra;

/// The printer is a file, each page written whole before the next statement.
class PaperFile : public TillDevices {
public:
    explicit PaperFile(const QString& path) : m_file(path) { m_file.open(QIODevice::Append); }
    bool send(int, const QByteArray& bytes) override { return write(bytes); }
    bool hold(int) override { return true; }
    bool holdSend(const QByteArray& bytes) override { return write(bytes); }
    bool release() override { return true; }
    bool isHeld() const override { return false; }
    bool sendToPrinter(const QString&, const QByteArray& bytes) override { return write(bytes); }
    bool write(const QByteArray& bytes) { return m_file.write(bytes) == bytes.size() && m_file.flush(); }

private:
    QFile m_file;
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool standard = arguments.at(2) == "standard";
    const int killAt = arguments.value(4).toInt();
    Context context(arguments.at(1));
    // The day of the roll that the test bought.
    context.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); };
    context.refreshToday();
    context.openData();
    PaperFile paper(arguments.at(3));
    const GoodsNames name = [](const QString& code) { return code; };

    Sale sale = newSale(context, QString());
    sale.header.set(rent::ctmno, "C1");
    const int lines = standard ? standardInvoiceItems(context.settings) + 1 : ItemsPerInvoicePage + 1;
    for (int line = 0; line < lines; ++line)
        addItem(sale, context, "A");
    totalSale(sale, context.settings);
    sale.header.set(rent::cashpay, sale.header[rent::tamount]);
    sale.header.set(rent::tradetime, QString("10:00")).set(rent::datadate, context.today());

    int sent = 0;
    context.db().trace([&](const QString&, const QVariantList&) {
        if (++sent == killAt)
            std::raise(SIGKILL);
    });
    std::optional<HeldInvoiceNumber> held;
    QStringList lapsed;
    if (standard) {
        prepareStandardInvoice(context, sale, name, held, lapsed);
        for (const QString& number : sale.header[rent::rem].split(u'/', Qt::SkipEmptyParts))
            paper.write((number + '\n').toUtf8());
    } else {
        const Row roll = checkInvoiceRoll(context.db(), context.settings, context.today());
        sale.header.set(rent::tradeno, drawContractNumber(context, context.today()));
        sale.header.set(rent::taxmark, int(sale.kind));
        printSpecialInvoice(context, paper, sale.header, sale.lines.rows, roll, name, held, lapsed);
    }
    const SaleNumbers numbers = takeDocumentNumbers(context, sale, sale.header[rent::tradeno]);
    storeSale(context, sale, numbers);
    std::cout << "stored " << sent << std::endl;
}
