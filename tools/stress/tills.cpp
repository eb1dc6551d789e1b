#include "stress/tills.h"

#include "cashbook/rules/voucher.h"
#include "cheques/rules/cheque_book.h"
#include "frontdesk/rules/cashier_held_sales.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/desk_movements.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/standard_invoice.h"
#include "rental/rules/contract_totals.h"
#include "sample/clerk.h"
#include "sample/masters.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"
#include "support/books.h"

#include <QProcess>
#include <QRandomGenerator>

#include <iostream>

namespace kevra {

namespace {

constexpr int Tills = 8;
constexpr int OfficeClerks = 2;
constexpr char ChequeLetter[] = "Q";

/// What a till or clerk works on: the masters as they were written, read once.
struct Counter {
    explicit Counter(Context& context, quint32 seed)
        : context(context), random(seed), customers(context.db().rows(from(ctm::table))),
          items(context.db().rows(from(goods::table)))
    {
    }

    template <class List>
    const auto& oneOf(const List& list)
    {
        return list[random.bounded(int(std::size(list)))];
    }
    bool chance(int percent) { return random.bounded(100) < percent; }

    Context& context;
    QRandomGenerator random;
    Rows customers;
    Rows items;
};

class Till : Counter {
public:
    Till(Context& context, int till) : Counter(context, quint32(till * 7919)) {}

    /// Answers what it did.
    QString operate(int)
    {
        const int roll = random.bounded(100);
        if (roll < 50)
            return checkOut(fill(newSale(context, {})));
        if (roll < 65)
            return hold();
        if (roll < 80)
            return recall();
        if (roll < 95)
            return dispatch();
        return voidLast();
    }

private:
    Sale fill(Sale sale)
    {
        sale.header.set(rent::ctmno, oneOf(customers)[ctm::ctmno]);
        for (int count = random.bounded(1, 4); count > 0; --count)
            addItem(sale, context, oneOf(items)[goods::goodno]);
        if (chance(20))
            sale.mode = SaleMode::BuyOut;
        return sale;
    }

    /// As the payment window leaves it, then as the checkout stores it.
    QString checkOut(Sale sale)
    {
        totalSale(sale, context.settings);
        sale.header.set(rent::cashpay, sale.header[rent::tamount]);
        if (chance(30))
            sale.header.set(rent::depcash, Decimal(random.bounded(1, 5) * 100));
        prepareStandardInvoice(context, sale, [](const QString&) { return QString(); });
        storeSale(context, sale, takeDocumentNumbers(context, sale, sale.header[rent::tradeno]));
        return sale.mode == SaleMode::BuyOut ? "sold out" : "rented";
    }

    QString hold()
    {
        Sale sale = fill(newSale(context, {}));
        holdSale(context.db(), sale);
        return "held";
    }

    QString recall()
    {
        const Rows held = heldSales(context.db());
        if (held.empty())
            return "nothing held";
        Sale sale = newSale(context, {});
        // Another till may be quicker; then this one has nothing to sell.
        if (!recallSale(context, oneOf(held)[trent::tradeno], sale))
            return "recalled elsewhere";
        return "recalled and " + checkOut(std::move(sale));
    }

    /// A dispatch of what a customer's contracts still owe, or a return of what is out.
    QString dispatch()
    {
        const DeskMovement movement = chance(60) ? DeskMovement::Dispatch : DeskMovement::Return;
        const QString customer = oneOf(customers)[ctm::ctmno];
        Rows open =
            openMovementLines(context.db(), movement, {.customer = customer, .to = context.today().addYears(1)});
        if (open.empty())
            return "nothing to move";
        open.resize(std::min<size_t>(open.size(), random.bounded(1, 3)));
        for (Row& line : open)
            line.set(ticked, 1);
        storeMovement(context, movement, open, customer, newSale(context, {}).header);
        return movement == DeskMovement::Dispatch ? "dispatched" : "returned";
    }

    QString voidLast()
    {
        const std::optional<Row> last = context.db().first(
            from(rent::table).where(rent::tkindno == FrontDeskKind).orderByDescending({rowId(rent::table)}));
        if (!last)
            return "nothing to void";
        voidInvoice(context.db(), last.value()[rent::tradeno]);
        return "voided";
    }
};

class OfficeClerk : Counter {
public:
    OfficeClerk(Context& context, int clerk)
        : Counter(context, quint32(clerk * 104'729)), m_clerk(clerk), m_costItems(context.db().rows(from(costi::table)))
    {
    }

    QString operate(int step)
    {
        const int roll = random.bounded(100);
        if (roll < 40)
            return count();
        if (roll < 70)
            return voucher();
        return cheque(step);
    }

private:
    QString count()
    {
        const QString number = stocktakingNumbering(context.settings).take(context);
        CountSheet sheet{Row(sgoods::table, {{sgoods::tradeno, number}, {sgoods::datadate, context.today()}})};
        BookQuantities books(context.db(), number);
        for (int count = random.bounded(1, 3); count > 0; --count) {
            Row& line = sheet.lines.append()
                            .set(sgitem::goodno, oneOf(items)[goods::goodno])
                            .set(sgitem::stno, chance(50) ? "TP" : "TC");
            readBookQuantity(books, sheet.lines, line, std::nullopt);
            line.set(sgitem::factqty, Decimal(random.bounded(0, 30)));
            settleDifference(line);
        }
        renumberSheet(sheet.header, sheet.lines);
        saveDocument(context, sheet);
        return "counted";
    }

    QString voucher()
    {
        Row header(cash::table, {{cash::tradeno, voucherNumbering(context.settings).take(context)},
                                 {cash::datadate, context.today()}});
        Lines lines(cashi::table);
        for (int count = random.bounded(1, 3); count > 0; --count) {
            lines.append()
                .set(cashi::itemno, oneOf(m_costItems)[costi::itemno])
                .set(cashi::ctmno, oneOf(customers)[ctm::ctmno])
                .set(chance(50) ? cashi::tpricea : cashi::tpriceb, Decimal(random.bounded(1, 500)));
        }
        settleVoucher(header, lines);
        context.db().transaction([&] {
            context.db().save(header);
            context.db().insert(lines.rows);
        });
        return "vouchered";
    }

    /// A cheque received, or one already received sent to the bank or cleared.
    QString cheque(int step)
    {
        const ChequeBook& book = receivedCheques();
        const Rows unsent = context.db().rows(unsentCheques().limit(8));
        if (unsent.empty() || chance(50)) {
            context.db().save(
                Row(book.table, {{book.checkno, QString("%1%2-%3").arg(ChequeLetter).arg(m_clerk).arg(step)},
                                 {book.partner, oneOf(customers)[ctm::ctmno]},
                                 {book.amount, Decimal(random.bounded(1, 100) * 100)},
                                 {book.datadate, context.today()},
                                 {book.cashdate, context.today()},
                                 {book.outchk, 1}}));
            return "cheque received";
        }
        if (chance(50)) {
            sendForCollection(context.db(), {oneOf(unsent).id()}, "A1", context.today());
            return "cheque sent";
        }
        const Rows due = context.db().rows(dueCheques(book, context.today()).limit(8));
        if (due.empty())
            return "no cheque due";
        clearCheques(context.db(), book, {oneOf(due).id()});
        return "cheque cleared";
    }

    int m_clerk;
    Rows m_costItems;
};

/// Runs the operations; what fails is counted and the next one goes on, as a clerk would. Tells what it did at the
/// end, on a line of its own.
template <class Worker>
void keepWorking(Context& context, const QString& role, int id, int operations)
{
    context.openData();
    Worker worker(context, id);
    std::map<QString, int> outcomes;
    for (int step = 0; step < operations; ++step) {
        try {
            ++outcomes[worker.operate(step)];
        } catch (const Refusal& refusal) {
            // Another till took what this one meant to build on, or a sheet found nothing to count.
            ++outcomes["refused: " + refusal.message().section(u'\n', 0, 0)];
        } catch (const Error& error) {
            ++outcomes["failed: " + error.message().section(u'\n', 0, 0)];
        }
    }
    QStringList told;
    for (const auto& [outcome, count] : outcomes)
        told << QString("%1 %2").arg(count).arg(outcome);
    std::cout << QString("%1 %2: %3").arg(role).arg(id).arg(told.join(", ")).toStdString() << std::endl;
}

/// Numbers that must not come twice: what is blank is left out.
void expectUnique(Database& database, const Query& query, const Column& number, const QString& what,
                  QStringList& problems)
{
    std::set<QString> seen;
    for (const Row& row : database.rows(query)) {
        const QString value = row.value(number).text().trimmed();
        if (!value.isEmpty() && !seen.insert(value).second)
            problems << QString("%1 %2 is there twice").arg(what, value);
    }
}

QStringList partialSales(Database& database, const Rows& sold)
{
    QStringList problems;
    for (const Row& sale : sold) {
        const QString number = sale[rent::tradeno];
        if (!database.exists(from(rentitem::table).where(rentitem::tradeno == number)))
            problems << "sale " + number + " has no lines";
        if (!database.exists(from(recashtra::table).where(recashtra::tradeno == number)))
            problems << "sale " + number + " has no receipt";
        if (const QString deposit = sale[rent::grtno]; !deposit.isEmpty() && !database.exists(guart::grtno, deposit))
            problems << "sale " + number + " lost its deposit " + deposit;
    }
    return problems;
}

} // namespace

void tillWork(Context& context, int till, int operations)
{
    keepWorking<Till>(context, "till", till, operations);
}

void officeWork(Context& context, int clerk, int operations)
{
    keepWorking<OfficeClerk>(context, "office", clerk, operations);
}

int tillRun(Engine engine, int operations, int kills)
{
    const ScratchDatabase scratch(engine);
    {
        Context context(scratch.folder());
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        Clerk clerk(context, 1);
        writeMasters(context, clerk, 12, 10);
        if (!context.db().exists(from(company::table)))
            context.db().save(Row(company::table, {{company::titleno, "01"}, {company::titlename, "壓力測試"}}));
        registerInvoiceRoll(context, {"XY", "00000001", "99999999"});
        context.settings.save();
    }

    struct Station {
        QString role;
        QProcess process;
    };
    std::vector<std::unique_ptr<Station>> stations;
    int nextId = 0;
    const auto start = [&](const QString& role, int count) {
        auto& station = *stations.emplace_back(std::make_unique<Station>());
        station.role = role;
        station.process.setProcessChannelMode(QProcess::ForwardedChannels);
        station.process.start(QCoreApplication::applicationFilePath(),
                              {role, scratch.folder(), QString::number(++nextId), QString::number(count)});
    };
    for (int till = 0; till < Tills; ++till)
        start("--till", operations);
    for (int clerk = 0; clerk < OfficeClerks; ++clerk)
        start("--office", operations);

    // The kills fall at random among the stations still running; each killed one is followed by a fresh one
    // that works the rest of the run.
    QRandomGenerator random(17);
    int problems = 0;
    const auto anyRunning = [&] {
        QCoreApplication::processEvents();
        return std::ranges::any_of(
            stations, [](const auto& station) { return station->process.state() != QProcess::NotRunning; });
    };
    for (int killed = 0; killed < kills && anyRunning();) {
        QThread::msleep(random.bounded(50, 400));
        Station& victim = *stations[random.bounded(int(stations.size()))];
        if (victim.process.state() != QProcess::Running)
            continue;
        victim.process.kill();
        victim.process.waitForFinished(-1);
        ++killed;
        start(victim.role, std::max(1, operations / 4));
    }
    for (const auto& station : stations) {
        station->process.waitForFinished(-1);
        if (station->process.exitStatus() == QProcess::CrashExit)
            continue; // killed on purpose
        if (station->process.exitCode() != 0)
            ++problems;
    }

    Database database(scratch.location());
    QStringList wrong;
    const Rows sold = database.rows(from(rent::table).where(rent::tkindno == FrontDeskKind));
    expectUnique(database, from(rent::table), rent::tradeno, "contract", wrong);
    expectUnique(database, from(rent::table).where(rent::tkindno == FrontDeskKind), rent::recpno, "invoice", wrong);
    expectUnique(database, from(rent::table).where(rent::tkindno == FrontDeskKind), rent::useno, "call number", wrong);
    expectUnique(database, from(recashin::table), recashin::cashino, "receipt", wrong);
    expectUnique(database, from(guart::table), guart::grtno, "deposit", wrong);
    expectUnique(database, from(rtoutp::table), rtoutp::tradeno, "issue", wrong);
    expectUnique(database, from(sgoods::table), sgoods::tradeno, "count sheet", wrong);
    expectUnique(database, from(cash::table), cash::tradeno, "voucher", wrong);
    wrong << partialSales(database, sold);
    if (const testing::AssertionResult books = booksBalance(database); !books)
        wrong << books.message();

    std::cout << testing::PrintToString(engine) << ": " << Tills << " tills and " << OfficeClerks << " clerks, "
              << operations << " operations each, " << kills << " kills; " << sold.size() << " sales, "
              << database.count(from(trent::table)) << " still held, " << database.count(from(rtoutp::table))
              << " issues, " << database.count(from(sgoods::table)) << " count sheets, "
              << database.count(from(cash::table)) << " vouchers, " << database.count(from(receivedCheques().table))
              << " cheques\n";
    for (const QString& problem : wrong)
        std::cout << "  WRONG " << problem.toStdString() << '\n';
    return problems + int(wrong.size());
}

} // namespace kevra
