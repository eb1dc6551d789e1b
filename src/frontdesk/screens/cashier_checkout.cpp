#include "frontdesk/screens/cashier_checkout.h"

#include "framework/forms/screen.h"
#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_printer.h"
#include "frontdesk/screens/cashier_fields.h"
#include "frontdesk/screens/cashier_printing.h"

#include <QScopeGuard>

namespace kevra {

namespace {

/// What the payment window leaves on the till's record for the sale.
const std::vector<Column> PaymentColumns = {rent::cashpay, rent::crdpay,  rent::billpay, rent::pcardpay, rent::debtamt,
                                            rent::othpay1, rent::othpay2, rent::othpay3, rent::discount, rent::depcash,
                                            rent::retcash, rent::crdno,   rent::cardtype};

QString invoiceNumbers(const Row& sold)
{
    return invoiceNumbersOf(sold).join(u'、');
}

/// The error being handled once more, with a line for the cashier.
[[noreturn]] void rethrowWith(const QString& line)
{
    try {
        throw;
    } catch (const Refusal& refusal) {
        throw Refusal(refusal.message() + "\n" + line, refusal.tone());
    } catch (const StoreError& error) {
        throw StoreError(error.kind(), error.message() + "\n" + line, error.table(), error.reason());
    } catch (const Error& error) {
        throw Error(error.message() + "\n" + line, error.reason());
    }
}

/// Whether the till prints an invoice for the sale when the cashier asks for one: not without an invoice printer,
/// nor in the standard format for a zero-tax sale.
bool invoicesAtThisTill(const Settings& settings, const Sale& sale)
{
    if (settings.is(pos::duplicatePrinterOn, u"1"))
        return true;
    return settings.is(pos::triplicatePrinterOn, u"1")
           && (sale.kind == TaxKind::Triplicate || sale.kind == TaxKind::Duplicate);
}

} // namespace

CashierCheckout::CashierCheckout(Screen& till, TillDevices& devices, CustomerDisplay& display, GoodsNames names,
                                 std::function<void()> show)
    : m_till(till), m_devices(devices), m_display(display), m_names(std::move(names)), m_show(std::move(show))
{
}

void CashierCheckout::start()
{
    if (std::exchange(m_started, true))
        return;
    Context& context = m_till.context();
    try {
        const NotedVoids voids = takeNotedVoids(context);
        if (!voids.numbers.isEmpty())
            m_till.inform("發票" + voids.numbers.join(u'、') + "已作廢");
        // The printer's next sheet bears a number that the roll has given: out it goes, or the paper and the books
        // stay a sheet apart.
        if (!voids.blankSheets.isEmpty() && context.settings.is(pos::duplicatePrinterOn, u"1"))
            m_till.inform("發票" + voids.blankSheets.join(u'、') + "未印出,請將印表機中該張空白發票取出");
    } catch (const Error& error) {
        m_started = false;
        context.trace.fault(m_till.name(), "發票作廢", error.message());
    }
}

bool CashierCheckout::run(Sale& sale)
{
    Context& context = m_till.context();
    const Settings& settings = context.settings;
    start();
    // A sale begun since, as after a cancel that could not look, is checked out as itself.
    const bool stoppedHere = m_stopped && m_stopped->states(sale);
    if (const std::optional<Row> stored = storedAfterAll()) {
        finishStored(*stored);
        if (stoppedHere)
            return true;
    }
    if (!sale.hasItems())
        throw Refusal("無明細,故不可結帳");
    checkContractNumbering(settings);
    checkTillStore(context.db(), sale.header[rent::stno]);
    m_display.showCheckout(sale.header[rent::tamount]);
    const QDate saleDate = sale.header[rent::datadate];
    const std::optional<Choice> paid = takePayment(sale);
    if (!paid)
        return false;
    const bool prints = paid->key == "列印";
    // Numbers that lapsed since the last checkout are told before new ones go out.
    tellLapsed();

    // From here numbers and paper go out: however the checkout stops, the till shows the sale as it now stands,
    // with its numbers and the invoice after any one printed.
    auto showStopped = qScopeGuard([this] { showAsItStands(); });
    if (m_stopped && m_stopped->servesRetryOf(sale, prints && invoicesAtThisTill(settings, sale))) {
        // The same sale once more: it goes into the books under the number and the invoice that are on paper.
        m_stopped->restoreInto(sale);
        openDrawer(settings, m_devices, context.trace);
    } else {
        writeOffStopped();
        const QDateTime now = context.clock();
        sale.header.set(rent::tradetime, now.toString("HH:mm")).set(rent::datadate, now.date());
        openDrawer(settings, m_devices, context.trace);
        if (!numberAndInvoice(sale, prints, saleDate))
            return false;
    }
    const SaleNumbers numbers = takeDocumentNumbers(context, sale, sale.header[rent::tradeno]);
    showStopped.dismiss();
    if (!store(sale, numbers))
        return false;
    forgetNotedNumbers(context, invoiceNumbersOf(sale.header));
    m_stopped.reset();
    // Its sheets are on paper now: until the till reads the roll again it shows no next one, whatever fails after.
    // The field alone: the rest of the screen reads the books, and the first word after the commit is the one that
    // says the sale is stored.
    m_till.record().put(cashier::nextInvoice, QString());
    m_till.input(cashier::nextInvoice).refresh();
    finishStored(sale.header);
    return true;
}

std::optional<Row> CashierCheckout::storedAfterAll()
{
    if (!m_saveUnsure || !m_stopped)
        return std::nullopt;
    const QString contract = m_stopped->contract();
    std::optional<Row> stored = m_till.context().db().find(rent::tradeno, contract);
    m_saveUnsure = false;
    // Under its number the books hold the sale, or nothing: a void is only written once the sale is known unstored.
    if (!stored || (*stored)[rent::outmark] == 1)
        return std::nullopt;
    m_stopped.reset();
    m_till.inform("交易" + contract + "已存檔");
    return stored;
}

void CashierCheckout::finishStored(const Row& sold)
{
    Context& context = m_till.context();
    const Settings& settings = context.settings;
    const QString contract = sold[rent::tradeno];
    // The sale is in the books: what fails from here is told as such, and the till goes on to the next sale.
    const auto told = [&](const char* step, const QString& line, const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& error) {
            context.trace.fault(m_till.name(), step, error.message());
            m_till.warn("交易" + contract + "已存檔," + line, error.message());
        }
    };
    told("列印收據", "收據未能印出,請以收據列印補印", [&] { printReceipts(m_till, m_devices, contract); });
    told("找零", "找零未能顯示", [&] {
        if (settings.is(pos::receiptOpensDrawer, u"1"))
            openDrawer(settings, m_devices, context.trace);
        const Decimal change = sold[rent::retcash];
        m_display.showChange(change);
        if (m_display.isOn() && m_display.model() == DisplayModel::Digits && m_till.canOpen("dispret"))
            m_till.ask("dispret", {.arguments = {change}});
    });
}

void CashierCheckout::drop()
{
    try {
        if (storedAfterAll())
            return;
        writeOffStopped();
    } catch (const Refusal&) {
        throw;
    } catch (const Error& error) {
        m_till.context().trace.fault(m_till.name(), "發票作廢", error.message());
        m_till.warn("作廢不成功,請重存!", error.message());
    }
}

void CashierCheckout::close()
{
    drop();
    Context& context = m_till.context();
    try {
        giveBackHeldNumber(context.db(), m_held, m_lapsed);
        tellLapsed();
        // Nothing of this run is left untold.
        if (!m_stopped)
            forgetNotedNumbers(context, notedNumbers(context));
    } catch (const Error& error) {
        const QStringList left = m_held ? QStringList{m_held->number} + m_lapsed : m_lapsed;
        context.trace.fault(m_till.name(), "發票歸還", error.message());
        m_till.warn("發票" + left.join(u'、') + "未印出,請以調整發票更正", error.message());
    }
}

QString CashierCheckout::nextInvoice(const Sale& sale)
{
    Context& context = m_till.context();
    // A roll that cannot be read now shows no next number rather than one that may be on paper already.
    try {
        return nextTillInvoice(context.db(), context.settings, int(sale.kind), m_held);
    } catch (const Error& error) {
        context.trace.fault(m_till.name(), "下張發票", error.message());
        return {};
    }
}

std::optional<Choice> CashierCheckout::takePayment(Sale& sale)
{
    m_display.releasePort();
    m_show();
    // A retry comes back to the payment as it was entered, the card's type and the deposit with it.
    Request request;
    if (m_stopped)
        request.arguments = {sale.header[rent::depcash], sale.header[rent::cardtype]};
    const std::optional<Choice> paid = m_till.ask("payform", request);
    m_display.holdPort();
    for (const Column& column : PaymentColumns)
        sale.header.setValue(column, m_till.record().value(column));
    if (!paid)
        m_show();
    return paid;
}

bool CashierCheckout::numberAndInvoice(Sale& sale, bool prints, QDate saleDate)
{
    // Nothing of an earlier try counts here: the number and the invoice are those that go out now.
    const QString previewed = sale.header[rent::tradeno];
    sale.header.set(rent::tradeno, QString()).set(rent::recpno, QString()).set(rent::rem, QString());
    bool finished = false;
    const auto noted = qScopeGuard([&] {
        m_stopped.emplace(sale, finished);
        if (sale.header[rent::tradeno].isEmpty())
            sale.header.set(rent::tradeno, previewed);
    });
    try {
        finished = drawAndPrint(sale, prints, saleDate);
    } catch (const Error&) {
        // The stop is the message to show; the numbers that lapsed are void in the books already and told first.
        tellLapsed();
        throw;
    }
    tellLapsed();
    return finished;
}

bool CashierCheckout::drawAndPrint(Sale& sale, bool prints, QDate saleDate)
{
    Context& context = m_till.context();
    const Settings& settings = context.settings;
    const bool specialPrinter = settings.is(pos::duplicatePrinterOn, u"1");
    // The standard format takes the invoice and contract numbers itself.
    if (!specialPrinter && settings.is(pos::triplicatePrinterOn, u"1") && prints)
        return printStandardInvoice(m_till, m_devices, sale, m_names, m_held, m_lapsed);
    if (specialPrinter && prints && !invoicePrinterReady(context, invoicePrinterPort(settings))) {
        m_till.ask("errorhint");
        return false;
    }
    // A till left open overnight must not issue from yesterday's roll: the check goes by the stamped date.
    const std::optional<Row> roll =
        specialPrinter ? std::optional(checkInvoiceRoll(context.db(), settings, sale.header[rent::datadate]))
                       : std::nullopt;
    sale.header.set(rent::tradeno, drawContractNumber(context, saleDate));
    // The invoice's rows follow the kind chosen on screen, which the save would write only later.
    sale.header.set(rent::taxmark, int(sale.kind));
    if (roll && prints) {
        try {
            printSpecialInvoice(context, m_devices, sale.header, sale.lines.rows, *roll, m_names, m_held, m_lapsed);
        } catch (const Error&) {
            // Sheets out of the printer are the cashier's to hand over or keep for the void that follows.
            if (!sale.header[rent::rem].isEmpty())
                rethrowWith("已印出發票" + invoiceNumbers(sale.header) + ",將於重新結帳或取消交易時作廢");
            throw;
        }
    }
    return true;
}

void CashierCheckout::tellLapsed()
{
    // Each is void in the books since its take.
    while (!m_lapsed.isEmpty()) {
        const QString number = m_lapsed.takeFirst();
        forgetNotedNumbers(m_till.context(), {number});
        m_till.inform("發票" + number + "已作廢");
    }
}

void CashierCheckout::writeOffStopped()
{
    if (m_stopped && m_stopped->hasInvoice()) {
        // Should it fail, the stopped checkout stays for the next try.
        writeOffInvoice(m_till.context(), m_stopped->header());
        const QString numbers = invoiceNumbers(m_stopped->header());
        forgetNotedNumbers(m_till.context(), invoiceNumbersOf(m_stopped->header()));
        m_stopped.reset();
        m_till.inform("發票" + numbers + "已作廢");
    }
    m_stopped.reset();
}

bool CashierCheckout::store(Sale& sale, const SaleNumbers& numbers)
{
    Context& context = m_till.context();
    try {
        storeSale(context, sale, numbers);
    } catch (const Refusal&) {
        showAsItStands();
        throw;
    } catch (const Error& error) {
        // The sale stays on the till as it was, buy-out included, to be checked out again; the numbers taken stay
        // taken, and what is on paper waits for the retry.
        context.trace.fault(m_till.name(), "結帳", error.message());
        // Cut off at its commit, the save may be in the books all the same: the next action looks.
        m_saveUnsure = true;
        showAsItStands();
        m_till.warn("存檔不成功,請重存!", error.message());
        return false;
    }
    return true;
}

void CashierCheckout::showAsItStands() noexcept
{
    // A roll that cannot be read now shows no next number rather than one that may be on paper already.
    try {
        m_show();
    } catch (const Error& error) {
        m_till.record().put(cashier::nextInvoice, QString());
        m_till.context().trace.fault(m_till.name(), "下張發票", error.message());
    }
    // Shown before the message that tells why the checkout stopped, which the clerk reads beside the paper.
    m_till.refresh();
}

} // namespace kevra
