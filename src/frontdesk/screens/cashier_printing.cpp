#include "frontdesk/screens/cashier_printing.h"

#include "framework/forms/screen.h"
#include "framework/forms/workspace.h"
#include "framework/printing/printer.h"
#include "framework/printing/progress_note.h"
#include "framework/printing/report_output.h"
#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_receipts.h"
#include "frontdesk/rules/till_programs.h"
#include "platform/script.h"

namespace kevra {

namespace {

/// The named printer, or the current one when the name is blank; it stays current after the print.
void printOn(Screen& screen, const QString& printer, const Report& report, int copies = 1)
{
    if (!printer.isEmpty())
        screen.workspace().shared<Printer>().choose(printer);
    const Document document = renderPages(screen, report);
    for (int copy = 0; copy < copies; ++copy)
        printPages(screen, document);
}

} // namespace

bool printStandardInvoice(Screen& screen, TillDevices& devices, Sale& sale, const GoodsNames& name,
                          std::optional<HeldInvoiceNumber>& held, QStringList& lapsed)
{
    Context& context = screen.context();
    if (sale.kind == TaxKind::Duplicate && context.settings.is(pos::listsIncludedTax, u"1"))
        sale.listsTax = screen.confirm("二聯發票是否列出稅金?");
    const std::optional<Report> invoice = prepareStandardInvoice(context, sale, name, held, lapsed);
    if (!invoice)
        return true;
    try {
        if (context.settings.is(pos::triplicateConnection, u"1")) {
            runTillProgram(context, devices, StandardInvoiceProgram, *invoice, invoicePrinterPort(context.settings));
        } else {
            // The invoice goes out whole: no page range is asked for the rest of the run.
            context.settings.overrideForThisRun(pos::asksPageRange, "0");
            printOn(screen, context.settings.get(pos::triplicatePrinter).trimmed(), *invoice);
        }
    } catch (const Error& error) {
        context.trace.fault(screen.name(), "發票列印", error.message());
        screen.warn("發票列印失敗,請檢查發票機", error.message());
        return false;
    }
    return true;
}

void printReceipts(Screen& screen, TillDevices& devices, const QString& contract)
{
    Context& context = screen.context();
    const Report receipt = receiptReport(context, contract);
    // The sale is stored: a paper that fails is told, and the others still print.
    const auto guarded = [&](int number, const std::function<void()>& print) {
        try {
            print();
        } catch (const Error& error) {
            context.trace.fault(screen.name(), QString("列印收據%1").arg(number), error.message());
            screen.warn(QString("收據%1列印失敗,請檢查收據機").arg(number), error.message());
        }
    };
    if (printsContractForm(context.settings)) {
        guarded(1, [&] {
            printOn(screen, context.settings.get(pos::receipts[0].printer).trimmed(), contractFormReport(receipt));
        });
        return;
    }
    if (receipt.rows.empty())
        return;
    for (const ReceiptCopies& wanted : receiptsToPrint(context.settings)) {
        guarded(wanted.receipt, [&] {
            if (wanted.port == 0) {
                printOn(screen, wanted.printer, Report{wanted.layout, receipt.rows, receipt.values}, wanted.copies);
                return;
            }
            // A port that will not open is the receipt printer switched off: it is left out without a word.
            if (!devices.send(wanted.port, {}))
                return;
            for (int copy = 0; copy < wanted.copies; ++copy) {
                const ProgressNote note(screen, QString("列印收據%1中....").arg(wanted.receipt));
                runTillProgram(context, devices, wanted.program, receipt, wanted.port);
            }
        });
    }
}

} // namespace kevra
