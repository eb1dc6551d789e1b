// A till that checks out a sale of two invoice sheets as the checkout does, its numbers, invoice and save, and kills
// itself before a statement: killed_till FOLDER special|standard PAPER [STATEMENT|sheetN]. The invoice goes to the
// file PAPER, which stands in for the printer: each page of the special printer as its bytes, each number of the
// standard format on a line as its page prints. With sheetN it dies as the Nth sheet is about to go out, after its
// number's take: on the special printer as its port opens, before the till notes the sheet out. Without either it
// dies nowhere and says how many statements it sent.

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
    PaperFile(const QString& path, int killAtSheet) : m_file(path), m_killAtSheet(killAtSheet)
    {
        m_file.open(QIODevice::Append);
    }
    bool send(int, const QByteArray& bytes) override
    {
        // The special printer's port opens empty before each sheet.
        if (bytes.isEmpty())
            sheetGoesOut();
        return write(bytes);
    }
    bool hold(int) override { return true; }
    bool holdSend(const QByteArray& bytes) override { return write(bytes); }
    bool release() override { return true; }
    bool isHeld() const override { return false; }
    bool sendToPrinter(const QString&, const QByteArray& bytes) override { return write(bytes); }
    bool write(const QByteArray& bytes) { return m_file.write(bytes) == bytes.size() && m_file.flush(); }
    void sheetGoesOut()
    {
        if (++m_sheets == m_killAtSheet)
            std::raise(SIGKILL);
    }

private:
    QFile m_file;
    int m_killAtSheet;
    int m_sheets = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool standard = arguments.at(2) == "standard";
    const QString dying = arguments.value(4);
    const int killAtSheet = dying.startsWith("sheet") ? dying.mid(5).toInt() : 0;
    const int killAt = killAtSheet ? 0 : dying.toInt();
    Context context(arguments.at(1));
    // The day of the roll that the test bought.
    context.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); };
    context.refreshToday();
    context.openData();
    PaperFile paper(arguments.at(3), killAtSheet);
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
        for (const QString& number : sale.header[rent::rem].split(u'/', Qt::SkipEmptyParts)) {
            paper.sheetGoesOut();
            paper.write((number + '\n').toUtf8());
        }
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
