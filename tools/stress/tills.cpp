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
#include "stress/foreman.h"
#include "stress/journal.h"
#include "stress/till_journal.h"
#include "support/books.h"
#include "support/small_disk.h"

#include <QElapsedTimer>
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

/// Reports the save before it runs and its outcome after; the change answers why it did nothing, or an empty text.
/// Answers whether it was stored.
bool attempt(const QString& kind, const QString& key, const TillFigures& figures,
             const std::function<QString()>& change)
{
    say(QString("try %1 %2 %3").arg(kind, key.isEmpty() ? "-" : key, joinedFigures(figures)));
    QElapsedTimer clock;
    clock.start();
    try {
        const QString skipped = change();
        say(skipped.isEmpty() ? QString("done %1").arg(clock.nsecsElapsed() / 1000) : "skip " + skipped);
        return skipped.isEmpty();
    } catch (const StoreError& error) {
        say(failureOf(error));
    } catch (const Refusal& refusal) {
        say(refusalOf(refusal));
    }
    return false;
}

QString text(const Row& row, const Column& column)
{
    return row.value(column).text();
}

/// A sale's figures as the checkout means to store them: the contract as the save words it, its receipt, deposit and
/// issue.
TillFigures saleFigures(const Sale& sale, const SaleNumbers& numbers)
{
    const Row& header = sale.header;
    const Decimal settled = settledAmount(header);
    TillFigures figures{{"ctmno", header[rent::ctmno]},
                        {"stamp", header[rent::addresss]},
                        {"amount", text(header, rent::amount)},
                        {"tamount", text(header, rent::tamount)},
                        {"cashpay", text(header, rent::cashpay)},
                        {"depcash", text(header, rent::depcash)},
                        {"moneypay", settled.toString()},
                        {"recpno", header[rent::recpno]},
                        {"grtno", numbers.deposit},
                        {"buyout", sale.mode == SaleMode::BuyOut ? "1" : "0"},
                        {"receipt", numbers.receipt},
                        {"deposit", numbers.deposit},
                        {"issue", numbers.issue}};
    QStringList lines;
    QStringList issued;
    for (const Row& line : sale.lines) {
        if (line[rentitem::goodno].isEmpty())
            continue;
        lines << lineOf({line[rentitem::goodno], text(line, rentitem::pkno), text(line, rentitem::rentqty),
                         text(line, rentitem::tradeqty), text(line, rentitem::saleprice)});
        if (!line[rentitem::tradeqty].isZero())
            issued << lineOf({line[rentitem::goodno], text(line, rentitem::tradeqty)});
    }
    figures["lines"] = joinedLines(lines);
    if (!numbers.receipt.isEmpty())
        figures["receipt.pay"] = settled.toString();
    if (!numbers.deposit.isEmpty())
        figures["deposit.pay"] = text(header, rent::depcash);
    if (!numbers.issue.isEmpty())
        figures["issue.lines"] = joinedLines(issued);
    return figures;
}

class Till : Counter {
public:
    Till(Context& context, int till)
        : Counter(context, quint32(till * 7919)), m_till(till), m_fault(qEnvironmentVariable("KEVRA_STRESS_FAULT"))
    {
    }

    void operate(int step)
    {
        m_stamp = QString("T%1.%2").arg(m_till).arg(step);
        const int roll = random.bounded(100);
        if (roll < 50)
            (name = "sale", checkOut(fill(newSale(context, {}))));
        else if (roll < 65)
            (name = "hold", hold());
        else if (roll < 80)
            (name = "recall", recall());
        else if (roll < 95)
            (name = "move", move());
        else
            (name = "void", voidLast());
    }

    /// What the last operation was, for its time.
    QString name;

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
    void checkOut(Sale sale)
    {
        totalSale(sale, context.settings);
        sale.header.set(rent::cashpay, sale.header[rent::tamount]).set(rent::addresss, m_stamp);
        if (chance(30))
            sale.header.set(rent::depcash, Decimal(random.bounded(1, 5) * 100));
        prepareStandardInvoice(context, sale, [](const QString&) { return QString(); });
        const SaleNumbers numbers = takeDocumentNumbers(context, sale, sale.header[rent::tradeno]);
        const bool spoils = m_fault == "half-written" && chance(20);
        attempt("sale", numbers.contract, saleFigures(sale, numbers), [&] {
            storeSale(context, sale, numbers);
            if (spoils)
                context.db().remove(rentitem::table, rentitem::tradeno == numbers.contract && rentitem::line_no == 1);
            return QString();
        });
    }

    void hold()
    {
        Sale sale = fill(newSale(context, {}));
        totalSale(sale, context.settings);
        sale.header.set(rent::addresss, m_stamp);
        QStringList lines;
        for (const Row& line : sale.lines)
            lines << lineOf({line[rentitem::goodno], text(line, rentitem::rentqty), text(line, rentitem::saleprice)});
        const TillFigures figures{{"ctmno", sale.header[rent::ctmno]},
                                  {"amount", text(sale.header, rent::amount)},
                                  {"lines", joinedLines(lines)}};
        attempt("hold", m_stamp, figures, [&] {
            holdSale(context.db(), sale);
            return QString();
        });
    }

    void recall()
    {
        const Rows held = heldSales(context.db());
        if (held.empty())
            return say("skip nothing held");
        const Row& chosen = oneOf(held);
        Sale sale = newSale(context, {});
        // Another till may be quicker; then this one has nothing to sell.
        if (attempt("recall", chosen[trent::tradeno], {{"stamp", chosen[trent::addresss]}}, [&] {
                return recallSale(context, chosen[trent::tradeno], sale) ? QString() : QString("recalled elsewhere");
            }))
            checkOut(std::move(sale));
    }

    /// A dispatch of what a customer's contracts still owe, or a return of what is out.
    void move()
    {
        const DeskMovement movement = chance(60) ? DeskMovement::Dispatch : DeskMovement::Return;
        const bool dispatch = movement == DeskMovement::Dispatch;
        const QString customer = oneOf(customers)[ctm::ctmno];
        Rows open =
            openMovementLines(context.db(), movement, {.customer = customer, .to = context.today().addYears(1)});
        if (open.empty())
            return say("skip nothing to move");
        open.resize(std::min<size_t>(open.size(), random.bounded(1, 3)));
        QStringList lines;
        for (Row& line : open) {
            line.set(ticked, 1);
            lines << (dispatch ? lineOf({line[rentitem::tradeno], text(line, rentitem::pkno), line[rentitem::goodno],
                                         text(line, dispatchedNow)})
                               : lineOf({line[rtopitem::tradeno], text(line, rtopitem::pkno), line[rtopitem::goodno],
                                         text(line, returnedNow)}));
        }
        QString number;
        attempt(dispatch ? "dispatch" : "return", {}, {{"ctmno", customer}, {"lines", joinedLines(lines)}}, [&] {
            number = storeMovement(context, movement, open, customer, newSale(context, {}).header);
            return QString();
        });
        if (!number.isEmpty())
            say("number " + number);
    }

    void voidLast()
    {
        const std::optional<Row> last = context.db().first(
            from(rent::table).where(rent::tkindno == FrontDeskKind).orderByDescending({rowId(rent::table)}));
        if (!last)
            return say("skip nothing to void");
        const bool drops = m_fault == "dropped-edit" && chance(20);
        attempt("void", last.value()[rent::tradeno], {}, [&] {
            if (!drops)
                voidInvoice(context.db(), last.value()[rent::tradeno]);
            return QString();
        });
    }

    int m_till;
    /// "half-written" drops a line of a stored sale, "dropped-edit" reports a void that it did not do: harm that
    /// the check must find.
    QString m_fault;
    QString m_stamp;
};

class OfficeClerk : Counter {
public:
    OfficeClerk(Context& context, int clerk)
        : Counter(context, quint32(clerk * 104'729)), m_clerk(clerk), m_costItems(context.db().rows(from(costi::table)))
    {
    }

    void operate(int step)
    {
        const int roll = random.bounded(100);
        if (roll < 40)
            (name = "count", count());
        else if (roll < 70)
            (name = "voucher", voucher());
        else
            (name = "cheque", cheque(step));
    }

    QString name;

private:
    void count()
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
        QStringList lines;
        for (const Row& line : sheet.lines)
            lines << lineOf({line[sgitem::goodno], line[sgitem::stno], text(line, sgitem::tradeqty)});
        attempt("count", number, {{"lines", joinedLines(lines)}}, [&] {
            saveDocument(context, sheet);
            return QString();
        });
    }

    void voucher()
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
        attempt("voucher", header[cash::tradeno], {}, [&] {
            context.db().transaction([&] {
                context.db().save(header);
                context.db().insert(lines.rows);
            });
            return QString();
        });
    }

    /// A cheque received, or one already received sent to the bank or cleared.
    void cheque(int step)
    {
        const ChequeBook& book = receivedCheques();
        const Rows unsent = context.db().rows(unsentCheques().limit(8));
        if (unsent.empty() || chance(50)) {
            const QString number = QString("%1%2-%3").arg(ChequeLetter).arg(m_clerk).arg(step);
            attempt("cheque", number, {}, [&] {
                context.db().save(Row(book.table, {{book.checkno, number},
                                                   {book.partner, oneOf(customers)[ctm::ctmno]},
                                                   {book.amount, Decimal(random.bounded(1, 100) * 100)},
                                                   {book.datadate, context.today()},
                                                   {book.cashdate, context.today()},
                                                   {book.outchk, 1}}));
                return QString();
            });
            return;
        }
        if (chance(50)) {
            const Row& sent = oneOf(unsent);
            attempt("cheque-sent", text(sent, book.checkno), {}, [&] {
                sendForCollection(context.db(), {sent.id()}, "A1", context.today());
                return QString();
            });
            return;
        }
        const Rows due = context.db().rows(dueCheques(book, context.today()).limit(8));
        if (due.empty())
            return say("skip no cheque due");
        const Row& cleared = oneOf(due);
        attempt("cheque-cleared", text(cleared, book.checkno), {}, [&] {
            clearCheques(context.db(), book, {cleared.id()});
            return QString();
        });
    }

    int m_clerk;
    Rows m_costItems;
};

/// Runs the operations until it is told to stop; what fails outside a save is said and the next one goes on, as a
/// clerk would.
template <class Worker>
void keepWorking(Context& context, int id, int operations)
{
    std::optional<Worker> worker;
    for (int step = 0; step < operations; ++step) {
        try {
            if (!worker) {
                // As a workstation announces itself, so that maintenance and a restore wait for it.
                context.openData();
                context.db().holdPresence();
                worker.emplace(context, id);
            }
            QElapsedTimer clock;
            clock.start();
            worker->operate(step);
            say(QString("took %1 %2").arg(worker->name).arg(clock.nsecsElapsed() / 1000));
        } catch (const Refusal& refusal) {
            say(refusalOf(refusal));
        } catch (const Error& error) {
            say("failed " + error.message().section(u'\n', 0, 0));
            QThread::msleep(50); // the server is restarting, or the disk is full
        }
    }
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

/// The stock of each item, as the sum of its stores.
std::map<QString, Decimal> stockByItem(Database& database)
{
    std::map<QString, Decimal> stock;
    for (const Row& row : database.rows(from(dgoods::table)))
        stock[row[dgoods::goodno]] += row[dgoods::quantity];
    return stock;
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
    keepWorking<Till>(context, till, operations);
}

void officeWork(Context& context, int clerk, int operations)
{
    keepWorking<OfficeClerk>(context, clerk, operations);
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

    std::vector<QString> roles(Tills, "--till");
    roles.insert(roles.end(), OfficeClerks, "--office");
    Foreman<TillJournal> foreman(scratch.folder(), roles, 17);
    {
        Database database(scratch.location());
        foreman.journal.setStockBefore(stockByItem(database));
    }
    QElapsedTimer clock;
    clock.start();
    foreman.run({operations, kills, engine == Engine::Postgres, true});
    const qint64 seconds = clock.elapsed() / 1000;
    const std::map<QString, int> beforeFullDisk = foreman.journal.outcomes();
    std::optional<SmallDisk> disk;
    const Location checked = runOnFullDisk(foreman, scratch, disk, 800);

    Database database(checked);
    QStringList wrong;
    Rows sold;
    const auto check = [&] {
        database.snapshot([&] {
            sold = database.rows(from(rent::table).where(rent::tkindno == FrontDeskKind));
            expectUnique(database, from(rent::table), rent::tradeno, "contract", wrong);
            expectUnique(database, from(rent::table).where(rent::tkindno == FrontDeskKind), rent::recpno, "invoice",
                         wrong);
            expectUnique(database, from(rent::table).where(rent::tkindno == FrontDeskKind), rent::useno, "call number",
                         wrong);
            expectUnique(database, from(recashin::table), recashin::cashino, "receipt", wrong);
            expectUnique(database, from(guart::table), guart::grtno, "deposit", wrong);
            expectUnique(database, from(rtoutp::table), rtoutp::tradeno, "issue", wrong);
            expectUnique(database, from(rtoutpb::table), rtoutpb::tradeno, "return", wrong);
            expectUnique(database, from(sgoods::table), sgoods::tradeno, "count sheet", wrong);
            expectUnique(database, from(cash::table), cash::tradeno, "voucher", wrong);
            wrong << partialSales(database, sold);
            wrong << foreman.journal.discrepancies(database);
            if (const testing::AssertionResult books = booksBalance(database); !books)
                wrong << books.message();
        });
    };
    checkAlone(database, check);
    wrong << foreman.problems;

    std::cout << testing::PrintToString(engine) << ": " << Tills << " tills and " << OfficeClerks << " clerks, "
              << foreman.journal.attempts() << " operations finished in " << seconds << " s, " << foreman.killed()
              << " kills in mid-save" << (engine == Engine::Postgres ? ", a server restart" : "")
              << ", a backup under load"
              << (!disk             ? ""
                  : disk->mounted() ? ", a real full disk"
                                    : ", a full disk")
              << "; " << sold.size() << " sales, " << database.count(from(trent::table)) << " still held, "
              << database.count(from(rtoutp::table)) << " issues, " << database.count(from(rtoutpb::table))
              << " returns, " << database.count(from(sgoods::table)) << " count sheets, "
              << database.count(from(cash::table)) << " vouchers, " << database.count(from(receivedCheques().table))
              << " cheques\n";
    for (const auto& [outcome, count] : foreman.journal.outcomes()) {
        std::cout << "  " << count << '\t' << outcome.toStdString();
        if (const int onFullDisk = count - (beforeFullDisk.contains(outcome) ? beforeFullDisk.at(outcome) : 0))
            std::cout << "\t(" << onFullDisk << " of them on the full disk)";
        std::cout << '\n';
    }
    std::cout << "  mean milliseconds: operation (its save)";
    for (const auto& [operation, time] : foreman.journal.times())
        std::cout << ", " << operation.toStdString() << ' ' << time.toStdString();
    std::cout << '\n';
    for (const QString& problem : wrong)
        std::cout << "  WRONG " << problem.toStdString() << '\n';
    return int(wrong.size());
}

} // namespace kevra
