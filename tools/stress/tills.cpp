#include "stress/tills.h"

#include "cashbook/rules/voucher.h"
#include "cheques/rules/cheque_book.h"
#include "frontdesk/rules/cashier_held_sales.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/desk_movements.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/standard_invoice.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/receivable_settings.h"
#include "receivables/rules/write_off.h"
#include "rental/rules/contract_totals.h"
#include "sample/clerk.h"
#include "sample/masters.h"
#include "shell/positions.h"
#include "stock/rules/posting.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"
#include "stress/foreman.h"
#include "stress/journal.h"
#include "stress/till_journal.h"
#include "stress/worker.h"
#include "support/books.h"
#include "support/small_disk.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <iostream>
#include <numeric>
#include <ranges>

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
    /// The harm to do on purpose, if any.
    const QString fault = qEnvironmentVariable("KEVRA_STRESS_FAULT");
};

/// The harms done to a stored sale.
const QStringList& saleHarms()
{
    static const QStringList harms{"half-written",  "repeated-number",   "lost-payment",    "wrong-store",
                                   "blank-cashier", "early-date",        "receipt-cashier", "late-due-date",
                                   "whole-deposit", "taxamount-with-tax"};
    return harms;
}

/// What became of a save: stored, not stored, or cut off before the till heard whether it was committed.
enum class Saved { Yes, No, Perhaps };

/// Reports the save before it runs and its outcome after; the change answers why it did nothing, or an empty text.
Saved attempt(const QString& kind, const QString& key, const TillFigures& figures,
              const std::function<QString()>& change)
{
    say(QString("try %1 %2 %3").arg(kind, key.isEmpty() ? "-" : key, joinedFigures(figures)));
    QElapsedTimer clock;
    clock.start();
    try {
        const QString skipped = change();
        say(skipped.isEmpty() ? QString("done %1").arg(clock.nsecsElapsed() / 1000) : "skip " + skipped);
        return skipped.isEmpty() ? Saved::Yes : Saved::No;
    } catch (const StoreError& error) {
        say(failureOf(error));
        return error.kind() == StoreError::Kind::Disconnected ? Saved::Perhaps : Saved::No;
    } catch (const Refusal& refusal) {
        say(refusalOf(refusal));
    }
    return Saved::No;
}

QString text(const Row& row, const Column& column)
{
    return row.value(column).text();
}

/// The card number as the save keeps it: the last four digits.
QString maskedCard(const QString& number)
{
    const QString digits = number.trimmed();
    return digits.size() <= 4 ? digits : QString(digits.size() - 4, u'*') + digits.right(4);
}

/// A line as the till typed it: the quantity charged and the price, after the discounts it worked out itself.
struct TypedLine {
    Decimal charged;
    Decimal price;
};
/// By line key.
using TypedLines = std::map<int, TypedLine>;

/// The lines of a sale that the till did not type itself, as they stand: those of a recalled sale, which are held
/// against their hold.
TypedLines typedAsTheyStand(const Sale& sale)
{
    TypedLines typed;
    for (const Row& line : sale.lines)
        typed[line[rentitem::pkno]] = {line[rentitem::rentqty], line[rentitem::saleprice]};
    return typed;
}

/// Each line's quantity charged times its price, rounded to the amount decimals before they are added.
Decimal typedAmount(const TypedLines& typed, int decimals)
{
    Decimal amount;
    for (const auto& [key, line] : typed)
        amount += (line.charged * line.price).rounded(decimals);
    return amount;
}

/// The price the till typed for the line; one it never typed keeps the price it has, which the amount then misses.
QString typedPrice(const TypedLines& typed, const Row& line)
{
    const auto found = typed.find(line[rentitem::pkno]);
    return found == typed.end() ? text(line, rentitem::saleprice) : found->second.price.toString();
}

/// What was handed over by every means, the allowance and the part on account too, beyond the amount due: below 0
/// while short. The deposit is no payment of the sale.
Decimal change(const Row& header, const Decimal& due)
{
    Decimal handed;
    for (const Field<Decimal>& means : {rent::cashpay, rent::crdpay, rent::billpay, rent::pcardpay, rent::debtamt,
                                        rent::othpay1, rent::othpay2, rent::othpay3, rent::discount})
        handed += header[means];
    return handed - due;
}

/// A sale's figures as the save must store them, worked out here from the sale as the payment left it and the lines
/// as the till typed them, not by the save's own rules: the contract with every means of payment, its lines, receipt
/// and write-off, deposit and issue, each dated as the till stamped the sale.
TillFigures saleFigures(const Sale& sale, const TypedLines& typed, const SaleNumbers& numbers, const Settings& settings)
{
    const Row& header = sale.header;
    const Decimal amount = typedAmount(typed, settings.decimals().amount);
    const Decimal tax =
        sale.kind == TaxKind::Triplicate ? (amount * 0.05_d).rounded(settings.decimals().amount) : Decimal();
    const Decimal total = amount + tax;
    const Decimal allowance = header[rent::discount];
    const Decimal settled = total - header[rent::debtamt] - allowance;
    const QString cashier = header[rent::salesno];
    const QString store = header[rent::stno];
    const QString date = text(header, rent::datadate);
    const QString start = text(header, rent::brdate);
    const QString end = text(header, rent::erdate);
    TillFigures figures{{"ctmno", header[rent::ctmno]},
                        {"stamp", header[rent::addresss]},
                        {"date", date},
                        {"time", header[rent::tradetime]},
                        {"start", start},
                        {"end", end},
                        {"store", store},
                        {"cashier", cashier},
                        {"shift", header[rent::schno]},
                        {"kind", FrontDeskKind},
                        {"taxmark", QString::number(int(sale.kind))},
                        {"amount", amount.toString()},
                        {"taxamount", amount.toString()},
                        {"tax", tax.toString()},
                        {"tamount", total.toString()},
                        {"cashpay", text(header, rent::cashpay)},
                        {"crdpay", text(header, rent::crdpay)},
                        {"billpay", text(header, rent::billpay)},
                        {"pcardpay", text(header, rent::pcardpay)},
                        {"debtamt", text(header, rent::debtamt)},
                        {"othpay1", text(header, rent::othpay1)},
                        {"othpay2", text(header, rent::othpay2)},
                        {"othpay3", text(header, rent::othpay3)},
                        {"discount", allowance.toString()},
                        {"retcash", change(header, total).toString()},
                        {"depcash", text(header, rent::depcash)},
                        {"crdno", maskedCard(header[rent::crdno])},
                        {"cardtype", text(header, rent::cardtype)},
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
        lines << lineOf({line[rentitem::goodno], text(line, rentitem::pkno), line[rentitem::unitp],
                         text(line, rentitem::rentqty), text(line, rentitem::tradeqty), typedPrice(typed, line),
                         cashier, start, end});
        // Every line goes out, a discount's too, with nothing of it.
        issued << lineOf({line[rentitem::goodno], line[rentitem::tradeqty].toString(), store, numbers.contract,
                          text(line, rentitem::pkno), cashier, end});
    }
    figures["lines"] = joinedLines(lines);
    if (!numbers.receipt.isEmpty()) {
        figures["receipt.date"] = date;
        figures["receipt.cashier"] = cashier;
        figures["receipt.pay"] = settled.toString();
        figures["receipt.allowance"] = allowance.toString();
        figures["receipt.total"] = (settled + allowance).toString();
        figures["receipt.writeoff"] =
            lineOf({numbers.contract, allowance.toString(), (settled + allowance).toString()});
    }
    if (!numbers.deposit.isEmpty()) {
        figures["deposit.date"] = date;
        figures["deposit.pay"] = text(header, rent::depcash);
        figures["deposit.total"] = text(header, rent::depcash);
        figures["deposit.contract"] = numbers.contract;
        figures["deposit.cashier"] = cashier;
    }
    if (!numbers.issue.isEmpty()) {
        figures["issue.date"] = date;
        figures["issue.lines"] = joinedLines(issued);
        figures["issue.cashier"] = cashier;
        figures["issue.buyout"] = sale.mode == SaleMode::BuyOut ? "1" : "0";
    }
    return figures;
}

/// A held sale's figures, as the hold stores them and a recall gives them back: its rental period too, which the
/// recalled sale is due back by.
TillFigures heldFigures(const Sale& sale, const TypedLines& typed, const Settings& settings)
{
    const Row& header = sale.header;
    QStringList lines;
    for (const Row& line : sale.lines) {
        if (!line[rentitem::goodno].isEmpty())
            lines << lineOf({line[rentitem::goodno], line[rentitem::unitp], text(line, rentitem::rentqty),
                             text(line, rentitem::tradeqty), typedPrice(typed, line)});
    }
    return {{"ctmno", header[rent::ctmno]},      {"amount", typedAmount(typed, settings.decimals().amount).toString()},
            {"store", header[rent::stno]},       {"cashier", header[rent::salesno]},
            {"shift", header[rent::schno]},      {"start", text(header, rent::brdate)},
            {"end", text(header, rent::erdate)}, {"lines", joinedLines(lines)}};
}

/// A contract line, by contract number and line key.
using LineKey = std::pair<QString, int>;

/// What went out of a contract line on one issue, and what of it came back.
struct Lot {
    Decimal out;
    Decimal back;
    /// A buy-out's stays with the customer.
    bool returnable = true;
    /// The issue line's key, once known, and how many returns of it were seen committed.
    int pkno = 0;
    int returns = 0;
    Decimal left() const { return out - back; }
};

/// A line of one of a till's own contracts, as the till meant it and saw it committed.
struct OwnLine {
    QString customer;
    QString item;
    QString store;
    QString due;
    /// All that is to go out.
    Decimal contracted;
    /// By issue number.
    std::map<QString, Lot> lots;
    Decimal issued() const
    {
        Decimal out;
        for (const auto& [issue, lot] : lots)
            out += lot.out;
        return out;
    }
};

/// A line that a till means to move: a contract line to issue, or for a return one issue of it.
struct OwnLot {
    LineKey line;
    QString issue;
    Decimal quantity;
    /// The issue line's key, 0 until the till has it.
    int pkno = 0;
};

class Till : Counter {
public:
    Till(Context& context, int till)
        : Counter(context, quint32(till * 7919)), m_till(till),
          m_cashier(oneOf(context.db().rows(from(sales::table)))[sales::salesno]), m_store(till % 2 ? "TC" : "TP"),
          m_sharedCustomer(std::ranges::min(customers, {}, [](const Row& row) { return row[ctm::ctmno]; })[ctm::ctmno])
    {
        std::ranges::remove_copy_if(customers, std::back_inserter(m_ownCustomers),
                                    [&](const Row& row) { return row[ctm::ctmno] == m_sharedCustomer; });
    }

    void operate(int step)
    {
        m_stamp = QString("T%1.%2").arg(m_till).arg(step);
        // A shift change now and then.
        if (chance(2))
            m_shift = oneOf(Shifts);
        const int roll = random.bounded(100);
        if (roll < 50)
            (name = "sale", checkOut(fill(newSale(context, m_shift))));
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
    static constexpr const char* Shifts[] = {"A", "B", "C"};
    static constexpr TaxKind InvoiceKinds[] = {TaxKind::Triplicate, TaxKind::Duplicate, TaxKind::ZeroRated};

    /// A new sale as the till types it, and in m_typed its lines as the till means them.
    Sale fill(Sale sale)
    {
        m_typed.clear();
        m_harmsSale = false;
        // The kind is the sale's from its start: the totals of a discount tax it.
        sale.kind = oneOf(InvoiceKinds);
        // One sale in four is the shared customer's, whose lines every till moves.
        sale.header.set(rent::ctmno, chance(25) ? m_sharedCustomer : oneOf(m_ownCustomers)[ctm::ctmno])
            .set(rent::salesno, m_cashier)
            .set(rent::stno, m_store)
            .set(rent::addresss, m_stamp);
        for (int count = random.bounded(1, 4); count > 0; --count) {
            const std::optional<int> added = addItem(sale, context, oneOf(items)[goods::goodno]);
            if (!added)
                continue;
            Row& line = sale.lines.rows[*added];
            // Now and then more of it, or some of it charged and more of it out.
            if (chance(30)) {
                const Decimal quantity(random.bounded(2, 5));
                line.set(rentitem::rentqty, quantity).set(rentitem::tradeqty, chance(50) ? quantity : quantity + 1);
            }
            m_typed[line[rentitem::pkno]] = {line[rentitem::rentqty], line[rentitem::saleprice]};
        }
        // Now and then a discount or two, on a line or on the whole sale.
        for (int count = chance(30) ? random.bounded(1, 3) : 0; count > 0 && !sale.lines.empty(); --count)
            discount(sale);
        if (chance(20))
            sale.mode = SaleMode::BuyOut;
        // Now and then a rental period, so that the lines and the issue are due back on a day of their own.
        if (chance(40)) {
            const QDate start = context.today().addDays(random.bounded(0, 3));
            sale.header.set(rent::brdate, start).set(rent::erdate, start.addDays(random.bounded(1, 15)));
        }
        return sale;
    }

    /// A discount of any kind, the value typed as a cashier would; the price it leaves is worked out here by the
    /// arithmetic that the cashier is told, not by the discount's own rule.
    void discount(Sale& sale)
    {
        const Decimals decimals = context.settings.decimals();
        const auto kind = DiscountKind(random.bounded(1, 5));
        const bool percent = kind == DiscountKind::LinePercent || kind == DiscountKind::SalePercent;
        const int current = random.bounded(int(sale.lines.size()));
        TypedLine& line = m_typed.at(sale.lines.rows[current][rentitem::pkno]);
        const Decimal before = typedAmount(m_typed, decimals.amount);
        // A percentage is the part that remains; an amount comes off in cents.
        const Decimal value = percent ? Decimal(random.bounded(50, 100))
                                      : Decimal::scaled(random.bounded(1, 1000), 2).rounded(decimals.price);
        const auto reduction = [&](const Decimal& of, int places) {
            return (of - (of * value / Decimal(100)).rounded(0)).rounded(places);
        };
        Decimal meant;
        switch (kind) {
        case DiscountKind::LineAmount:
            meant = line.price - value;
            break;
        case DiscountKind::LinePercent:
            meant = line.price - reduction(line.price, decimals.price);
            break;
        case DiscountKind::SaleAmount:
            meant = -value;
            break;
        case DiscountKind::SalePercent:
            meant = -reduction(before, decimals.amount);
            break;
        }
        // A faulty rule would take the percentage typed as the part off.
        const bool misreads = percent && fault == "wrong-discount" && (!m_hasSpoiled || chance(20));
        // A whole-sale discount is a line of its own, under the next line key.
        const bool onLine = kind == DiscountKind::LineAmount || kind == DiscountKind::LinePercent;
        const int key = onLine ? sale.lines.rows[current][rentitem::pkno] : sale.header[rent::imaxno] + 1;
        giveDiscount(sale, current, kind, misreads ? Decimal(100) - value : value, context.settings);
        if (onLine)
            line.price = meant;
        else
            m_typed[key] = {Decimal(1), meant};
        const int given = sale.indexOfKey(key);
        m_harmsSale |= misreads && (given < 0 || sale.lines.rows[given][rentitem::saleprice] != meant);
    }

    /// Every means of payment now and then, split, with an allowance, a part on account, a card and change.
    void pay(Row& header)
    {
        const int decimals = context.settings.decimals().amount;
        Decimal left = header[rent::tamount];
        const auto part = [&](const Field<Decimal>& means, int mostPercent) {
            const Decimal share = (left * Decimal(random.bounded(1, mostPercent + 1)) / Decimal(100)).rounded(decimals);
            header.set(means, share);
            left -= share;
        };
        if (chance(20))
            part(rent::discount, 10);
        if (chance(15))
            part(rent::debtamt, 50);
        for (const Field<Decimal>& means :
             {rent::crdpay, rent::billpay, rent::pcardpay, rent::othpay1, rent::othpay2, rent::othpay3}) {
            if (chance(20))
                part(means, 60);
        }
        // The cash makes up the rest, and often more, which comes back as change.
        header.set(rent::cashpay, left + (chance(40) ? Decimal(random.bounded(1, 500)) : Decimal()));
        if (header[rent::crdpay] > 0)
            header.set(rent::crdno, QString("4%1").arg(random.bounded(100'000'000), 15, 10, QChar('0')))
                .setValue(rent::cardtype, random.bounded(1, 6));
        // A deposit in cents, which the amount decimals keep.
        if (chance(30))
            header.set(rent::depcash, Decimal::scaled(random.bounded(100, 40'000), 2).rounded(decimals));
        workOutChange(header);
        // A faulty rule would give back only the cash beyond the amount due, as though nothing else were handed over.
        if (fault == "change-from-cash" && (!m_hasSpoiled || chance(20))) {
            const Decimal fromCash = header[rent::cashpay] - header[rent::tamount];
            m_harmsSale |= fromCash != header[rent::retcash];
            header.set(rent::retcash, fromCash);
        }
    }

    /// As the payment window leaves it, then as the checkout stores it. A recalled sale brings what its hold was.
    void checkOut(Sale sale, const QString& recalled = {})
    {
        totalSale(sale, context.settings);
        sale.header.set(rent::addresss, m_stamp);
        pay(sale.header);
        // As the checkout stamps it once paid.
        const QDateTime now = context.clock();
        sale.header.set(rent::tradetime, now.toString("HH:mm")).set(rent::datadate, now.date());
        // The standard format has each number it takes on paper at once: no number it held can lapse.
        QStringList lapsed;
        prepareStandardInvoice(
            context, sale, [](const QString&) { return QString(); }, m_heldInvoice, lapsed);
        const SaleNumbers numbers = takeDocumentNumbers(context, sale, sale.header[rent::tradeno]);
        TillFigures figures = saleFigures(sale, m_typed, numbers, context.settings);
        if (!recalled.isEmpty()) {
            figures["held"] = recalled;
            const TillFigures given = heldFigures(sale, m_typed, context.settings);
            for (const char* name : {"lines", "start", "end"})
                figures[QString("held.") + name] = given.at(name);
        }
        // The first sale that can carry the harm carries it, so that even a short run does some; then one in five.
        const bool spoils = saleHarms().contains(fault) && (!m_hasSpoiled || chance(20));
        const QString lastInvoice = std::exchange(m_lastInvoice, sale.header[rent::recpno]);
        const Saved saved = attempt("sale", numbers.contract, figures, [&] {
            if (fault == "refused-sale")
                storeRefused(sale, numbers);
            else
                storeSale(context, sale, numbers);
            if (m_harmsSale || (spoils && spoil(sale, numbers, lastInvoice)))
                harmed();
            return QString();
        });
        std::map<LineKey, OwnLine> lines = ownLines(sale, numbers);
        if (saved == Saved::Yes) {
            m_own.merge(lines);
            m_sold.push_back(numbers.contract);
        } else if (saved == Saved::Perhaps)
            m_unsettled.push_back([this, contract = numbers.contract, lines]() mutable {
                if (context.db().exists(rent::tradeno, contract))
                    m_own.merge(lines);
            });
    }

    /// A sale's lines as the till's record takes them once the sale is stored: all of each still to go out, or all
    /// of it out where the sale issues at once. The shared customer's are no till's own.
    std::map<LineKey, OwnLine> ownLines(const Sale& sale, const SaleNumbers& numbers) const
    {
        std::map<LineKey, OwnLine> lines;
        if (sale.header[rent::ctmno] == m_sharedCustomer)
            return lines;
        for (const Row& line : sale.lines) {
            if (line[rentitem::goodno].isEmpty())
                continue;
            OwnLine& own = lines[{numbers.contract, line[rentitem::pkno]}];
            own = {.customer = sale.header[rent::ctmno],
                   .item = line[rentitem::goodno],
                   .store = sale.header[rent::stno],
                   .due = text(sale.header, rent::erdate),
                   .contracted = line[rentitem::tradeqty]};
            if (!numbers.issue.isEmpty())
                own.lots[numbers.issue] = {.out = own.contracted, .returnable = sale.mode != SaleMode::BuyOut};
        }
        return lines;
    }

    /// A faulty save that refuses every sale: its receipt has lost the customer, which the receipt's rule refuses,
    /// and the whole sale goes with it.
    void storeRefused(const Sale& sale, const SaleNumbers& numbers)
    {
        Database& db = context.db();
        db.transaction([&] {
            storeSale(context, sale, numbers);
            harmed();
            Receipt receipt = Receipt::read(db, db.find(recashin::cashino, numbers.receipt).value());
            receipt.header.set(recashin::ctmno, QString());
            checkLines(db, receipt);
        });
    }

    /// Tells the journal that the save in hand carries harm done on purpose, once the harm is in the books, or once
    /// it is sure to refuse.
    void harmed()
    {
        m_hasSpoiled = true;
        say("harmed");
    }

    /// Harm done to a stored sale, as a faulty save would leave it: each kind in one transaction and consistent with
    /// the rest of the books, so that only a check of what the till meant can find it. Harm that fails, on the full
    /// disk, leaves the sale as it was stored. Answers whether the sale was harmed.
    bool spoil(const Sale& sale, const SaleNumbers& numbers, const QString& lastInvoice)
    {
        try {
            return post(context, [&](Posting& posting) { return spoil(posting, sale, numbers, lastInvoice); });
        } catch (const StoreError&) {
            return false;
        }
    }

    /// False where the sale has nothing that the harm could change.
    bool spoil(Posting& posting, const Sale& sale, const SaleNumbers& numbers, const QString& lastInvoice)
    {
        Database& db = posting.db();
        const Expr contract = rent::tradeno == numbers.contract;
        if (fault == "receipt-cashier") {
            if (numbers.receipt.isEmpty())
                return false;
            db.update(recashin::cashino == numbers.receipt, {{recashin::salesno, QString()}});
        } else if (fault == "late-due-date") {
            const QDate due = sale.header[rent::erdate];
            if (numbers.issue.isEmpty() || !due.isValid())
                return false;
            db.update(rtopitem::tradeno == numbers.issue, {{rtopitem::pretdate, due.addDays(1)}});
        } else if (fault == "whole-deposit") {
            const Decimal deposit = sale.header[rent::depcash];
            if (numbers.deposit.isEmpty() || deposit.rounded(0) == deposit)
                return false;
            db.update(contract, {{rent::depcash, deposit.rounded(0)}});
            db.update(guart::grtno == numbers.deposit,
                      {{guart::cashpay, deposit.rounded(0)}, {guart::totpay, deposit.rounded(0)}});
        } else if (fault == "taxamount-with-tax") {
            if (sale.header[rent::tax].isZero())
                return false;
            db.update(contract, {{rent::taxamount, sale.header[rent::tamount]}});
        } else if (fault == "half-written") {
            db.remove(rentitem::table, rentitem::tradeno == numbers.contract && rentitem::line_no == 1);
        } else if (fault == "repeated-number") {
            if (lastInvoice.isEmpty() || sale.header[rent::recpno].isEmpty())
                return false;
            db.update(contract, {{rent::recpno, lastInvoice}});
        } else if (fault == "lost-payment") {
            const Field<Decimal>* largest = &rent::cashpay;
            for (const MeansField& means : AllMeans) {
                if (means.means != Means::Allowance && sale.header[means.field] > sale.header[*largest])
                    largest = &means.field;
            }
            if (sale.header[*largest].isZero())
                return false;
            db.update(contract, {{*largest, Decimal()}});
        } else if (fault == "early-date") {
            db.update(contract, {{rent::datadate, sale.header[rent::datadate].addDays(-1)}});
        } else if (fault == "blank-cashier") {
            db.update(contract, {{rent::salesno, QString()}});
            db.update(rentitem::tradeno == numbers.contract, {{rentitem::salesno, QString()}});
        } else if (fault == "wrong-store") {
            const QString other = m_store == "TP" ? "TC" : "TP";
            db.update(contract, {{rent::stno, other}});
            for (const Row& line : db.rows(from(rtopitem::table).where(rtopitem::tradeno == numbers.issue))) {
                posting.stock().apply(line[rtopitem::goodno], line[rtopitem::stno], line[rtopitem::tradeqty]);
                posting.stock().apply(line[rtopitem::goodno], other, -line[rtopitem::tradeqty]);
            }
            db.update(rtopitem::tradeno == numbers.issue, {{rtopitem::stno, other}});
        }
        return true;
    }

    void hold()
    {
        Sale sale = fill(newSale(context, m_shift));
        totalSale(sale, context.settings);
        const TillFigures figures = heldFigures(sale, m_typed, context.settings);
        attempt("hold", m_stamp, figures, [&] {
            holdSale(context.db(), sale);
            if (m_harmsSale)
                harmed();
            return QString();
        });
    }

    void recall()
    {
        const Rows held = heldSales(context.db());
        if (held.empty())
            return say("skip nothing held");
        const Row& chosen = oneOf(held);
        const QString stamp = chosen[trent::addresss];
        Sale sale = newSale(context, m_shift);
        // A faulty recall would give the sale back without its rental period.
        const bool losesPeriod = fault == "recall-period" && (!m_hasSpoiled || chance(20));
        // Another till may be quicker; then this one has nothing to sell.
        const Saved recalled = attempt("recall", chosen[trent::tradeno], {{"stamp", stamp}}, [&] {
            if (!recallSale(context, chosen[trent::tradeno], sale))
                return QString("recalled elsewhere");
            if (losesPeriod && sale.header[rent::erdate].isValid()) {
                sale.header.set(rent::brdate, QDate()).set(rent::erdate, QDate());
                harmed();
            }
            return QString();
        });
        if (recalled != Saved::Yes)
            return;
        m_typed = typedAsTheyStand(sale);
        m_harmsSale = false;
        checkOut(std::move(sale), stamp);
    }

    /// A dispatch of what one of the till's own contracts still has to go out, or a return of what is out of them,
    /// journalled by the till's record, not by the list's open quantities. The list is taken as offered unless the
    /// till types a part; its ticked rows are the till's own lines, in the order the till means them.
    void move()
    {
        settle();
        const DeskMovement movement = chance(60) ? DeskMovement::Dispatch : DeskMovement::Return;
        const bool dispatch = movement == DeskMovement::Dispatch;
        if (chance(50))
            return moveShared(movement);
        std::vector<OwnLot> open = openOwnLots(dispatch);
        if (open.empty())
            return say("skip nothing to move");
        const QString customer = m_own.at(oneOf(open).line).customer;
        std::erase_if(open, [&](const OwnLot& lot) { return m_own.at(lot.line).customer != customer; });
        std::vector<OwnLot> chosen;
        for (int count = random.bounded(1, 3); count > 0 && !open.empty(); --count) {
            const auto next = open.begin() + random.bounded(int(open.size()));
            chosen.push_back(*next);
            open.erase(next);
        }
        Rows listed =
            openMovementLines(context.db(), movement, {.customer = customer, .to = context.today().addYears(1)});
        const bool harms = listAsFaulty(dispatch, listed);
        bool harmsMove = false;
        Rows rows;
        // The lines that went into the save, which the record takes once it is committed.
        std::vector<OwnLot> moved;
        QStringList lines;
        for (OwnLot& lot : chosen) {
            const OwnLine& own = m_own.at(lot.line);
            const Decimal left = dispatch ? own.contracted - own.issued() : own.lots.at(lot.issue).left();
            // Now and then only part of it, typed over what the list offers.
            lot.quantity = left > 1 && chance(30) ? Decimal(random.bounded(1, left.toInt())) : left;
            const auto row = std::ranges::find_if(listed, [&](const Row& row) {
                return dispatch ? row[rentitem::tradeno] == lot.line.first && row[rentitem::pkno] == lot.line.second
                                : row[rtopitem::tradeno] == lot.issue && row[rtopitem::rtradeno] == lot.line.first
                                      && row[rtopitem::rpkno] == lot.line.second;
            });
            if (row != listed.end()) {
                row->set(ticked, 1);
                if (lot.quantity != left)
                    row->set(movedQuantity(movement), lot.quantity);
                harmsMove |= harms && lot.quantity == left && (*row)[movedQuantity(movement)] != left;
                // The save keys an issue's lines in the order of its rows.
                lot.pkno = dispatch ? int(rows.size()) + 1 : (*row)[rtopitem::pkno];
                rows.push_back(*row);
                moved.push_back(lot);
            }
            // A line that the list leaves out is meant all the same, and missed in what is stored.
            lines << (dispatch ? lineOf({lot.line.first, QString::number(lot.line.second), own.item,
                                         lot.quantity.toString(), own.store, own.due})
                               : lineOf({lot.issue, QString::number(lot.pkno), own.item, lot.quantity.toString(),
                                         own.store}));
        }
        const TillFigures figures{
            {"ctmno", customer}, {"date", Value(context.today()).text()}, {"lines", joinedLines(lines)}};
        QString number;
        const Saved saved = attempt(dispatch ? "dispatch" : "return", {}, figures, [&] {
            number = store(movement, rows, customer);
            // Told once committed: a commit that the full disk refuses has harmed nothing.
            if (harmsMove)
                harmed();
            return QString();
        });
        if (saved == Saved::Yes) {
            say("number " + number);
            recordMove(dispatch, moved, number);
        } else if (saved == Saved::Perhaps) {
            m_unsettled.push_back([this, dispatch, moved] { settleMove(dispatch, moved); });
        }
    }

    /// A dispatch or return of the shared customer's lines, which every till reaches for: one to three of the first
    /// four that the list offers, any of them, in the list's order, so that two tills often reach for the same line at
    /// once, and not only as the first line of their save. Nobody's record says what these should hold: each is
    /// journalled as listed, or the part typed; the save may refuse a line that another till moved since the list was
    /// read, and the check adds up that no line went out beyond its quantity nor came back beyond what went out.
    void moveShared(DeskMovement movement)
    {
        const bool dispatch = movement == DeskMovement::Dispatch;
        Rows listed = openMovementLines(context.db(), movement,
                                        {.customer = m_sharedCustomer, .to = context.today().addYears(1)});
        if (listed.empty())
            return say("skip nothing shared to move");
        listed.resize(std::min<size_t>(listed.size(), 4));
        std::vector<size_t> picked(listed.size());
        std::iota(picked.begin(), picked.end(), 0);
        std::shuffle(picked.begin(), picked.end(), random);
        picked.resize(random.bounded(1, int(std::min<size_t>(listed.size(), 3)) + 1));
        std::ranges::sort(picked);
        Rows rows;
        for (const size_t index : picked)
            rows.push_back(listed[index]);
        QStringList lines;
        for (Row& row : rows) {
            row.set(ticked, 1);
            const Decimal left = row[movedQuantity(movement)];
            if (left > 1 && chance(30))
                row.set(movedQuantity(movement), Decimal(random.bounded(1, left.toInt())));
            lines << (dispatch ? lineOf({row[rentitem::tradeno], text(row, rentitem::pkno), row[rentitem::goodno],
                                         text(row, dispatchedNow), row[rent::stno], text(row, rentitem::erdate)})
                               : lineOf({row[rtopitem::tradeno], text(row, rtopitem::pkno), row[rtopitem::goodno],
                                         text(row, returnedNow), row[rtopitem::stno]}));
        }
        const TillFigures figures{{"ctmno", m_sharedCustomer},
                                  {"date", Value(context.today()).text()},
                                  {"lines", joinedLines(lines)},
                                  {"refusal", dispatch ? "租賃單 # 第 # 項已由其他工作站出庫,請重新查詢"
                                                       : "出庫單 # 第 # 項已由其他工作站歸還,請重新查詢"}};
        QString number;
        attempt(dispatch ? "dispatch" : "return", {}, figures, [&] {
            number = store(movement, rows, m_sharedCustomer);
            return QString();
        });
        if (!number.isEmpty())
            say("number " + number);
    }

    /// Stores the ticked rows as one issue or return; answers its number. A faulty save would skip its check of each
    /// line's current state, or of every line but the first, so that two tills could both move the last of a line:
    /// those rows go to the save without the quantity the list read, which is what that check holds the line to. The
    /// harm is done once such a line stands beyond its quantity, which no sound save leaves.
    QString store(DeskMovement movement, const Rows& rows, const QString& customer)
    {
        const bool dispatch = movement == DeskMovement::Dispatch;
        const size_t checked = fault == "unchecked-move" ? 0 : fault == "first-line-checked" ? 1 : rows.size();
        if (checked == rows.size())
            return storeMovement(context, movement, rows, customer, newSale(context, m_shift).header);
        const Column read = dispatch ? Column(rentitem::brqty) : Column(rtopitem::retqty);
        Rows unchecked;
        for (const Row& row : rows) {
            Row& bare = unchecked.emplace_back();
            for (const Column& column : row.columns()) {
                if (!column.is(read) || unchecked.size() <= checked)
                    bare.put(column, row.value(column));
            }
        }
        const QString number = storeMovement(context, movement, unchecked, customer, newSale(context, m_shift).header);
        const auto beyond = [&](const Row& row) {
            return context.db().exists(
                dispatch
                    ? from(rentitem::table)
                          .where(rentitem::tradeno == row[rentitem::tradeno] && rentitem::pkno == row[rentitem::pkno]
                                 && rentitem::brqty > rentitem::tradeqty)
                    : from(rtopitem::table)
                          .where(rtopitem::tradeno == row[rtopitem::tradeno] && rtopitem::pkno == row[rtopitem::pkno]
                                 && rtopitem::retqty > rtopitem::tradeqty));
        };
        if (std::ranges::any_of(rows | std::views::drop(checked), beyond))
            harmed();
        return number;
    }

    /// What of its own the till would move, by its record: contract lines with more to go out, or for a return each
    /// issue of them with some of it still out.
    std::vector<OwnLot> openOwnLots(bool dispatch) const
    {
        std::vector<OwnLot> open;
        for (const auto& [key, line] : m_own) {
            if (dispatch) {
                if (line.contracted > line.issued())
                    open.push_back({.line = key});
                continue;
            }
            for (const auto& [issue, lot] : line.lots) {
                if (lot.returnable && lot.left() > 0)
                    open.push_back({.line = key, .issue = issue, .pkno = lot.pkno});
            }
        }
        return open;
    }

    /// A faulty list would count a return's open quantity from what the contract line charges rather than what its
    /// issue line put out. Answers whether it lists so.
    bool listAsFaulty(bool dispatch, Rows& listed)
    {
        if (dispatch || fault != "return-of-charged" || (m_hasSpoiled && !chance(20)))
            return false;
        for (Row& row : listed) {
            const Decimal charged =
                context.db().lookup(rentitem::rentqty, rentitem::tradeno == row[rtopitem::rtradeno]
                                                           && rentitem::pkno == row[rtopitem::rpkno]);
            // Where nothing would be left to return, the save would store no line, which shows without the record.
            if (charged > row[rtopitem::retqty])
                row.set(returnedNow, charged - row[rtopitem::retqty]);
        }
        return true;
    }

    void recordMove(bool dispatch, const std::vector<OwnLot>& moved, const QString& number)
    {
        for (const OwnLot& lot : moved) {
            OwnLine& own = m_own.at(lot.line);
            if (dispatch) {
                own.lots[number] = {.out = lot.quantity, .pkno = lot.pkno};
                continue;
            }
            Lot& out = own.lots.at(lot.issue);
            out.back += lot.quantity;
            out.pkno = lot.pkno;
            ++out.returns;
        }
    }

    /// A move cut off before the till heard whether it was committed is settled from the books, as the journal
    /// settles it: no other till moves these lines, so an issue of the line that the record lacks, or one return more
    /// of the issue line than it holds, is this one.
    void settleMove(bool dispatch, const std::vector<OwnLot>& moved)
    {
        if (moved.empty())
            return;
        const OwnLot& first = moved.front();
        const OwnLine& own = m_own.at(first.line);
        Database& db = context.db();
        if (dispatch) {
            for (const Row& line :
                 db.rows(from(rtopitem::table)
                             .where(rtopitem::rtradeno == first.line.first && rtopitem::rpkno == first.line.second))) {
                if (!own.lots.contains(line[rtopitem::tradeno]))
                    return recordMove(dispatch, moved, line[rtopitem::tradeno]);
            }
            return;
        }
        const qint64 returns =
            db.count(from(rtobitem::table).where(rtobitem::otradeno == first.issue && rtobitem::opkno == first.pkno));
        if (returns > own.lots.at(first.issue).returns)
            recordMove(dispatch, moved, {});
    }

    /// The till's saves whose commit it could not tell, settled from the books before it moves anything.
    void settle()
    {
        for (; !m_unsettled.empty(); m_unsettled.erase(m_unsettled.begin()))
            m_unsettled.front()();
    }

    void voidLast()
    {
        // A number taken for a sale never stored is void already, and no contract to void.
        std::optional<Row> last;
        if (fault == "dropped-edit") {
            last = lastOwnSale();
        } else {
            for (Row& contract : context.db().rows(from(rent::table)
                                                       .where(rent::tkindno == FrontDeskKind)
                                                       .orderByDescending({rowId(rent::table)})
                                                       .limit(20))) {
                if (!isGivenVoid(contract)) {
                    last = std::move(contract);
                    break;
                }
            }
        }
        if (!last)
            return say("skip nothing to void");
        // A void dropped from a void invoice would harm nothing.
        const bool drops = fault == "dropped-edit" && last.value()[rent::outmark] == 0 && chance(20);
        m_voided.insert(last.value()[rent::tradeno]);
        attempt("void", last.value()[rent::tradeno], {}, [&] {
            if (drops)
                harmed();
            else
                voidInvoice(context.db(), last.value()[rent::tradeno]);
            return QString();
        });
    }

    /// The last sale this till stored and has not voided yet. A void that was dropped on purpose must stay dropped:
    /// any till's later void of the same contract, the last in the books, would do it after all and hide the harm.
    std::optional<Row> lastOwnSale()
    {
        for (auto sold = m_sold.rbegin(); sold != m_sold.rend(); ++sold)
            if (!m_voided.contains(*sold))
                return context.db().find(rent::tradeno, *sold);
        return std::nullopt;
    }

    int m_till;
    /// One of tillFaults(), or blank.
    QString m_cashier;
    QString m_store;
    /// Whose contracts' lines are no till's own: every till moves them, often the same at once.
    QString m_sharedCustomer;
    Rows m_ownCustomers;
    QString m_shift = "A";
    QString m_stamp;
    QString m_lastInvoice;
    std::optional<HeldInvoiceNumber> m_heldInvoice;
    /// The lines of the sale in hand as the till means them.
    TypedLines m_typed;
    /// The sale in hand carries the planted harm already, from its discount.
    bool m_harmsSale = false;
    bool m_hasSpoiled = false;
    /// What the till's own contracts have had issued and returned: it moves no other lines, and another till none
    /// of these, so that it can tell what a list should offer of them.
    std::map<LineKey, OwnLine> m_own;
    std::vector<std::function<void()>> m_unsettled;
    /// The sales this till stored, and those of them it voided.
    QStringList m_sold;
    QSet<QString> m_voided;
};

class OfficeClerk : Counter {
public:
    OfficeClerk(Context& context, int clerk) : Counter(context, quint32(clerk * 104'729)), m_clerk(clerk) {}

    void operate(int step)
    {
        const int roll = random.bounded(100);
        if (roll < 40)
            (name = "count", count());
        else if (roll < 70)
            (name = "voucher", voucher(step));
        else
            (name = "cheque", cheque(step));
    }

    QString name;

private:
    /// A count of an item or two, each in one store. The book quantity is the store's stock as the clerk reads it,
    /// at the moment of the sheet's own reading, and the difference is what was counted less that: worked out here,
    /// not by the sheet's rules.
    void count()
    {
        const QString number = stocktakingNumbering(context.settings).take(context);
        const QDate today = context.today();
        CountSheet sheet{Row(sgoods::table, {{sgoods::tradeno, number}, {sgoods::datadate, today}})};
        BookQuantities books(context.db(), number);
        // After the first harm, one sheet in five.
        const bool mayHarm = !m_hasHarmed || chance(20);
        bool harms = false;
        QStringList lines;
        std::set<std::pair<QString, QString>> counted;
        for (int count = random.bounded(1, 3); count > 0; --count) {
            const QString item = oneOf(items)[goods::goodno];
            const QString store = chance(50) ? "TP" : "TC";
            // A second lot of an item and store would count against nothing: one line each.
            if (!counted.emplace(item, store).second)
                continue;
            Row& line = sheet.lines.append().set(sgitem::goodno, item).set(sgitem::stno, store);
            Decimal book;
            context.db().snapshot([&] {
                book = context.db().lookup(dgoods::quantity, dgoods::goodno == item && dgoods::stno == store);
                // A faulty sheet would read the book quantity in the other store.
                if (fault == "book-any-store" && mayHarm)
                    line.set(sgitem::stno, store == "TP" ? "TC" : "TP");
                readBookQuantity(books, sheet.lines, line, std::nullopt);
                line.set(sgitem::stno, store);
            });
            harms |= fault == "book-any-store" && line[sgitem::baseqty] != book;
            const Decimal quantity(random.bounded(0, 30));
            line.set(sgitem::factqty, quantity);
            settleDifference(line);
            // A faulty rule would take the counted quantity from the book quantity, here and at the save.
            if (fault == "difference-sign" && mayHarm && quantity != book) {
                line.set(sgitem::tradeqty, -line[sgitem::tradeqty]);
                harms = true;
            }
            lines << lineOf({item, store, book.toString(), quantity.toString(), (quantity - book).toString()});
        }
        renumberSheet(sheet.header, sheet.lines);
        harms |= fault == "late-count";
        attempt("count", number, {{"date", Value(today).text()}, {"lines", joinedLines(lines)}}, [&] {
            post(context, [&](Posting& posting) {
                saveDocument(posting, sheet);
                if (harms)
                    harm(posting, number);
            });
            // Told once committed: a commit that the full disk refuses has harmed nothing.
            if (harms) {
                m_hasHarmed = true;
                say("harmed");
            }
            return QString();
        });
    }

    /// Harm done to a stored count sheet, as a faulty save would leave it and consistent with the stock: dated a day
    /// late, or each difference the other way round and posted so, since the save works each one out again.
    void harm(Posting& posting, const QString& number)
    {
        Database& db = posting.db();
        if (fault == "late-count")
            db.update(sgoods::tradeno == number, {{sgoods::datadate, context.today().addDays(1)}});
        if (fault != "difference-sign")
            return;
        for (const Row& line : db.rows(from(sgitem::table).where(sgitem::tradeno == number))) {
            const Decimal difference = line[sgitem::tradeqty];
            posting.stock().apply(line[sgitem::goodno], line[sgitem::stno], -difference - difference);
            db.update(rowId(sgitem::table) == line.id(), {{sgitem::tradeqty, -difference}});
        }
    }

    /// A receipt paid in cash that posts its voucher.
    void voucher(int step) { receipt(step, false); }

    /// A customer's payment as the receipt screen saves it, through the receipt's own posting: it pays part of what
    /// one of the desk's contracts still owes, or nothing where none owes, and posts its voucher. A cheque handed
    /// over is the receipt's, which stamps it with its number, customer and date and makes it uncleared. What the
    /// receipt, the cheque and the voucher must hold is worked out here, as the clerk reads the rules, not by them.
    void receipt(int step, bool byCheque)
    {
        const int decimals = context.settings.decimals().amount;
        const QDate today = context.today();
        std::optional<Row> owing;
        for (Row& contract : context.db().rows(from(rent::table)
                                                   .where(rent::tkindno == FrontDeskKind)
                                                   .orderByDescending({rowId(rent::table)})
                                                   .limit(8))) {
            if (balanceOf(context.db(), contract[rent::tradeno]) > 0 && (!owing || chance(50)))
                owing = std::move(contract);
        }
        const QString customer = owing ? (*owing)[rent::ctmno] : oneOf(customers)[ctm::ctmno];
        const QString stamp = QString("O%1.%2").arg(m_clerk).arg(step);
        Decimal amount = Decimal(random.bounded(1, 100) * 100);
        if (owing)
            amount =
                std::min(amount, (balanceOf(context.db(), (*owing)[rent::tradeno]) / Decimal(2)).rounded(decimals));
        if (amount <= Decimal())
            amount = Decimal::scaled(1, decimals);
        Receipt entered = Receipt::blank();
        entered.header.set(recashin::cashino, receiptNumbering(context.settings).take(context))
            .set(recashin::ctmno, customer)
            .set(recashin::datadate, today)
            .set(byCheque ? recashin::checkpay : recashin::cashpay, amount)
            .set(recashin::totpay, amount);
        if (owing)
            entered.contracts.append()
                .set(recashtra::tradeno, (*owing)[rent::tradeno])
                .set(recashtra::tpay, amount)
                .set(recashtra::rem, stamp);
        // Within the ten characters of a cheque number, which a clerk's id, its run's seed and all, would pass.
        const QString chequeNumber = QString("%1%2-%3").arg(ChequeLetter).arg(m_clerk % 100'000).arg(step);
        const QDate due = today.addDays(random.bounded(-20, 21));
        const QString bank = oneOf(Banks);
        if (byCheque)
            entered.cheques.append()
                .set(checkin::checkno, chequeNumber)
                .set(checkin::amount, amount)
                .set(checkin::cashdate, due)
                .set(checkin::paybank, bank);
        checkMeans(entered);
        checkLines(context.db(), entered);
        checkCashBook(context.settings, entered.header);
        takeVoucherNumber(context, entered.header);
        const QString number = entered.header[recashin::cashino];
        const QString voucherNumber = entered.header[recashin::cashno];

        TillFigures figures{
            {"receipt", number},
            {"ctmno", customer},
            {"receipt.writeoff", owing ? lineOf({(*owing)[rent::tradeno], amount.toString()}) : QString()},
            {"voucher", voucherNumber},
            {"voucher.date", Value(today).text()},
            {"voucher.income", amount.toString()},
            {"voucher.expense", "0"},
            {"voucher.link", shortNumber(number)}};
        // One line for the contract paid, with the cheque's particulars where a cheque paid it.
        if (owing) {
            figures["voucher.lines"] =
                lineOf({"1", receiptCashBookItem(context.settings), stamp, amount.toString(), "0",
                        byCheque ? chequeNumber : QString(), byCheque ? Value(due).text() : QString(),
                        byCheque ? cashi::paybank.kept(bank).text() : QString(), byCheque ? amount.toString() : "0",
                        Value(today).text(), customer});
        }
        const ChequeBook& book = receivedCheques();
        if (byCheque) {
            const Row meant(book.table, {{book.checkno, chequeNumber},
                                         {book.cashino, shortNumber(number)},
                                         {book.partner, customer},
                                         {book.amount, amount},
                                         {book.datadate, today},
                                         {book.cashdate, due},
                                         {book.outchk, int(Uncleared)}});
            for (const auto& [name, value] : chequeFigures(meant))
                figures[name] = value;
        }
        // A faulty receipt would leave its cheque without a state, or post its voucher without the cheque.
        const bool harms = byCheque && (fault == "cheque-stateless" || (fault == "voucher-without-cheque" && owing))
                           && (!m_hasHarmed || chance(20));
        attempt(byCheque ? "cheque" : "voucher", byCheque ? chequeNumber : voucherNumber, figures, [&] {
            post(context, [&](Posting& posting) {
                saveDocument(posting, entered);
                if (harms && fault == "cheque-stateless")
                    posting.db().update(book.checkno == chequeNumber && book.cashino == shortNumber(number),
                                        {{book.outchk, 0}});
                if (harms && fault == "voucher-without-cheque")
                    posting.db().update(cashi::tradeno == voucherNumber, {{cashi::checkno, QString()},
                                                                          {cashi::cashdate, QDate()},
                                                                          {cashi::paybank, QString()},
                                                                          {cashi::amount, Decimal()}});
            });
            if (harms) {
                m_hasHarmed = true;
                say("harmed");
            }
            return QString();
        });
    }

    /// A cheque received with a receipt, or one already received sent to the bank or cleared. Each tells what it
    /// writes: a send the account and the date, a clear the state; the rest stands as the cheque was received.
    void cheque(int step)
    {
        const ChequeBook& book = receivedCheques();
        const QDate today = context.today();
        const Rows unsent = context.db().rows(unsentCheques().limit(8));
        if (unsent.empty() || chance(50))
            return receipt(step, true);
        if (chance(50)) {
            const Row& sent = oneOf(unsent);
            const RowId id = sent.id();
            // A faulty send would take its date for the due date; where the cheque is due today that leaves no trace.
            const bool harms = fault == "due-date-sent" && sent[book.cashdate] != today && (!m_hasHarmed || chance(20));
            attempt("cheque-sent", text(sent, book.checkno), {{"account", "A1"}, {"sent", Value(today).text()}}, [&] {
                context.db().transaction([&] {
                    sendForCollection(context.db(), {id}, "A1", today);
                    if (harms)
                        context.db().update(rowId(book.table) == id, {{book.cashdate, today}});
                });
                if (harms) {
                    m_hasHarmed = true;
                    say("harmed");
                }
                return QString();
            });
            return;
        }
        const Rows due = context.db().rows(dueCheques(book, today).limit(8));
        if (due.empty())
            return say("skip no cheque due");
        const Row& cleared = oneOf(due);
        attempt("cheque-cleared", text(cleared, book.checkno), {{"state", QString::number(Cleared)}}, [&] {
            clearCheques(context.db(), book, {cleared.id()});
            return QString();
        });
    }

    /// Paying banks, one of them wider than a voucher line keeps.
    static constexpr const char* Banks[] = {"台灣銀行", "第一商業銀行", "合作金庫商業銀行股份有限公司"};

    int m_clerk;
    /// Harm has been done once: from now on it is done now and then.
    bool m_hasHarmed = false;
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

/// The stock of each item in each store, by "item/store".
std::map<QString, Decimal> stockByPlace(Database& database)
{
    std::map<QString, Decimal> stock;
    for (const Row& row : database.rows(from(dgoods::table)))
        stock[row[dgoods::goodno] + "/" + row[dgoods::stno]] += row[dgoods::quantity];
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

/// The harm a till or clerk can do on purpose, each of which the check must report: "half-written" drops a line of a
/// stored sale, "dropped-edit" reports a void that it did not do, "repeated-number" gives a sale the invoice number of
/// the till's last one, "lost-payment" loses a means of payment, "wrong-store" moves a sale and its stock to the other
/// store, "blank-cashier" stores a sale without its cashier, "early-date" dates a contract a day before its stamp,
/// "receipt-cashier" stores a sale's receipt without its cashier, "late-due-date" has an issue's lines due back a day
/// after the sale's rental ends, "whole-deposit" rounds a deposit in cents to whole dollars, "taxamount-with-tax"
/// stores a contract's invoice amount with the tax in it, "wrong-discount" takes a percentage discount for the part
/// off, "recall-period" gives a held sale back without its rental period, "refused-sale" refuses every sale,
/// "change-from-cash" gives as change only the cash beyond the amount due, "late-count" dates a count sheet a day late,
/// "book-any-store" reads a count sheet's book quantity in the other store, "difference-sign" stores and posts a count
/// sheet's differences the other way round, "due-date-sent" has a cheque sent for collection take that date as its due
/// date, "return-of-charged" lists a return's open quantity from what the contract line charges rather than what its
/// issue line put out, "unchecked-move" stores a dispatch or return without its check that nobody moved the lines
/// since they were listed, "first-line-checked" checks only the first of its lines so, "cheque-stateless" stores a
/// cheque received with a receipt without its state, "voucher-without-cheque" posts a receipt's voucher without the
/// particulars of the cheque that paid it.
const QStringList& tillFaults()
{
    static const QStringList faults =
        saleHarms() + QStringList{"dropped-edit",     "refused-sale",          "late-count",     "wrong-discount",
                                  "recall-period",    "change-from-cash",      "book-any-store", "difference-sign",
                                  "due-date-sent",    "return-of-charged",     "unchecked-move", "first-line-checked",
                                  "cheque-stateless", "voucher-without-cheque"};
    return faults;
}

void tillWork(Context& context, int till, int operations)
{
    keepWorking<Till>(context, till, operations);
}

void officeWork(Context& context, int clerk, int operations)
{
    keepWorking<OfficeClerk>(context, clerk, operations);
}

std::optional<int> tillRun(Engine engine, int operations, int kills, int seed)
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
        // Amounts in cents, where a rounding to whole dollars shows; and an item for the whole-sale discounts.
        context.settings.set(pos::amountDecimals, "2");
        context.settings.set(pos::discountItem, context.db().first(from(goods::table)).value()[goods::goodno]);
        // Receipts post their vouchers, as the back office's receipts are to be held to.
        context.settings.set(pos::receivablesMakeVouchers, "1");
        context.settings.save();
    }

    std::vector<QString> roles(Tills, "--till");
    roles.insert(roles.end(), OfficeClerks, "--office");
    Foreman<TillJournal> foreman(scratch.folder(), roles, seed);
    {
        Database database(scratch.location());
        foreman.journal.setStockBefore(stockByPlace(database));
    }
    QElapsedTimer clock;
    clock.start();
    foreman.run({operations, kills, engine == Engine::Postgres, true});
    const bool harmed = runOnUntilHarmed(foreman, operations, [&] { return foreman.journal.harmed(); });
    const qint64 seconds = clock.elapsed() / 1000;
    if (!harmed) {
        std::cout << testing::PrintToString(engine) << ": no harm was done in " << foreman.journal.attempts()
                  << " operations, so the check has seen none: neither a pass nor a fail\n";
        return std::nullopt;
    }
    const std::map<QString, int> beforeFullDisk = foreman.journal.outcomes();
    std::optional<SmallDisk> disk;
    const Location checked = runOnFullDisk(foreman, scratch, disk, 800);

    Database database(checked);
    QStringList wrong;
    Rows sold;
    const auto check = [&] {
        database.snapshot([&] {
            sold = frontDeskSales(database);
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
              << "; " << sold.size() << " sales (the floor " << foreman.journal.salesFloor() << ": half of the "
              << foreman.journal.salesTried() << " tried before the full disk), " << database.count(from(trent::table))
              << " still held, " << database.count(from(rtoutp::table)) << " issues, "
              << database.count(from(rtoutpb::table)) << " returns, " << database.count(from(sgoods::table))
              << " count sheets, " << database.count(from(cash::table)) << " vouchers, "
              << database.count(from(receivedCheques().table)) << " cheques\n";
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
