#include "stress/worker.h"

#include "cheques/rules/cheque_book.h"
#include "receivables/rules/receipt.h"
#include "sample/clerk.h"
#include "schema/tables.h"
#include "schema/views.h"
#include "shell/numbering.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"
#include "stress/journal.h"

#include <chrono>

namespace kevra {

// clang-format off
const DocumentKind CountSheets{sgoods::tradeno, &views::sgitem_v, sgitem::baseqty, stocktakingNumbering,
    [](Context& context, const Slip& slip) { return saveDocument(context, CountSheet{slip.header, *slip.lines}); },
    [](Context& context, const Row& header) { deleteDocument(context, CountSheet{header}); }};
// clang-format on

std::vector<std::pair<QString, QString>> chequeFigures(const Row& cheque)
{
    const ChequeBook& book = receivedCheques();
    return {{"stamp", cheque[checkin::rem]},
            {"partner", cheque.value(book.partner).text()},
            {"amount", cheque.value(book.amount).text()},
            {"date", cheque.value(book.datadate).text()},
            {"due", cheque.value(book.cashdate).text()},
            {"account", cheque[book.accno]},
            {"sent", cheque.value(checkin::wdatadate).text()},
            {"state", cheque.value(book.outchk).text()},
            {"receipt", cheque[book.cashino]}};
}

namespace {

using Figures = std::vector<std::pair<QString, QString>>;

QString joined(const Figures& figures)
{
    QStringList parts;
    for (const auto& [name, value] : figures)
        parts << name + u'=' + value;
    return parts.join(u'|');
}

QString figureOf(const Row& row, const Column& figure)
{
    return row.value(figure).text();
}

enum class Change { Compose, New, Edit, Erase };

/// The refusals that a change courts on purpose, their numbers written '#': the workstations build on each other's
/// documents and change them under each other, and a rule may stand in the way. Any other refusal is a fault.
QStringList courtedRefusals(const DocumentKind& kind, Change change)
{
    QStringList refusals;
    if (change == Change::Edit)
        refusals << "此筆資料已被其他使用者刪除,無法存檔";
    // Another workstation may refund the deposit between the composing and the save, or delete the refund that an
    // edit saves and refund its deposit anew.
    if (&kind == &Refunds && change != Change::Erase)
        refusals << "此押金單已經退過款，請確認。";
    if (&kind == &Refunds && change == Change::New)
        refusals << "此租賃單號已退過款，請確認。";
    if (&kind == &Deposits && change == Change::New)
        refusals << "此租賃單號已收過押金，請確認。";
    if (&kind == &Deposits && change == Change::Erase)
        refusals << "此押金單已經退過款，請先刪除退款單 #。";
    if (&kind == &Issues && (change == Change::Edit || change == Change::Erase))
        refusals << "品項 # 已有歸還記錄(還貨單號 #),不可刪除,也不可更改品項或租賃單。";
    return refusals;
}

/// The last of the rows in code order, taken off them: the keeper's alone.
Row lastOf(Rows& rows)
{
    Row last = rows.back();
    rows.pop_back();
    return last;
}

class Worker {
public:
    Worker(Context& context, int id, bool keeps)
        : m_context(context), m_id(id), m_keeps(keeps), m_clerk(context, id),
          m_customers(context.db().rows(from(ctm::table))),
          m_suppliers(context.db().rows(from(sup::table).orderBy({sup::supno}))),
          m_items(context.db().rows(from(goods::table).orderBy({goods::goodno}))),
          m_fault(qEnvironmentVariable("KEVRA_STRESS_FAULT")), m_keepersItem(lastOf(m_items)),
          m_keepersSupplier(lastOf(m_suppliers))
    {
    }

    void operate(int step)
    {
        if (m_keeps) {
            const int roll = m_clerk.between(0, 9);
            return roll < 5 ? buy(step) : roll < 7 ? count(step) : cheque(step);
        }
        const int roll = m_clerk.between(0, 9);
        if (roll < 5) {
            const DocumentKind& kind = *m_clerk.oneOf(documentKinds());
            std::optional<Slip> slip;
            try {
                slip = compose(kind);
            } catch (const Refusal& refusal) {
                // Another workstation was quicker with the document that this one meant to build on.
                if (!courtedRefusals(kind, Change::Compose)
                         .contains(withoutNumbers(refusal.message().section(u'\n', 0, 0))))
                    throw;
                return say("skip " + refusal.message());
            }
            if (slip)
                save(*slip, step);
            return;
        }
        // Half of the changes are to documents of the other workstations.
        const DocumentKind& kind = *m_clerk.oneOf(documentKinds());
        // Taken before the reading: a save that ends while the header is on its way was not seen. Since a save
        // writes only the fields it changes, a figure kept as it was read leaves such a save's figure standing.
        const qint64 read = monotonicMicroseconds();
        const std::optional<Row> header =
            m_own.empty() || m_clerk.chance(50) ? recent(*kind.key.table) : ownDocument(kind);
        if (!header)
            return;
        if (roll < 8)
            edit(m_clerk.read(kind, *header), read, step);
        else
            attempt(kind, header->value(kind.key).text(), read, {{"stamp", DeletedStamp}}, Change::Erase, {},
                    [&] { kind.erase(m_context, *header); });
    }

private:
    std::optional<Row> ownDocument(const DocumentKind& kind)
    {
        std::erase_if(m_own, [&](const auto& own) { return !m_context.db().exists(own.first->key, own.second); });
        for (const auto& [ownKind, number] : m_own) {
            if (ownKind == &kind)
                return m_context.db().find(kind.key, number);
        }
        return std::nullopt;
    }

    /// One of the latest, which is where the workstations meet; the keeper's purchases are left to it.
    std::optional<Row> recent(const Table& table)
    {
        Query query = from(table);
        if (&table == &inp::table)
            query = query.where(inp::supno != m_keepersSupplier[sup::supno]);
        // Only the keeper's receipts are paid by cheque.
        if (&table == &recashin::table)
            query = query.where(recashin::checkpay == Decimal());
        const Rows rows = m_context.db().rows(query.orderByDescending({rowId(table)}).limit(4));
        return rows.empty() ? std::nullopt : std::optional(m_clerk.oneOf(rows));
    }

    std::optional<Slip> compose(const DocumentKind& kind)
    {
        if (&kind == &Contracts)
            return m_clerk.contract(m_clerk.oneOf(m_customers), m_clerk.someOf(m_items, 3));
        if (&kind == &GoodsReceived)
            return m_clerk.purchase(m_clerk.oneOf(m_suppliers), m_clerk.someOf(m_items, 3));

        const auto after = [this](const Table& table, auto compose) -> std::optional<Slip> {
            const std::optional<Row> source = recent(table);
            return source ? std::optional(std::invoke(compose, m_clerk, *source)) : std::nullopt;
        };
        if (&kind == &Issues)
            return after(rent::table, &Clerk::issueOf);
        if (&kind == &Returns)
            return after(rtoutp::table, &Clerk::returnOf);
        if (&kind == &Deposits)
            return after(rent::table, &Clerk::depositOn);
        if (&kind == &Refunds)
            return after(guart::table, &Clerk::refundOf);
        if (&kind == &Receipts)
            return after(rent::table,
                         [](Clerk& clerk, const Row& contract) { return clerk.receiptFor({contract}, 40); });
        return after(inp::table, &kind == &Payments ? &Clerk::paymentFor : &Clerk::purchaseReturnOf);
    }

    /// Changes the figure of the first line, or of the header, and may drop the last line. What it leaves as it was
    /// read is reported with a '~': a posting may write it back, since the last save wins, but need not.
    void edit(Slip slip, qint64 read, int step)
    {
        if (slip.lines && slip.lines->empty())
            return;
        const Slip before = slip;
        const bool drops = slip.lines && slip.lines->size() > 1 && m_clerk.chance(30);
        if (drops)
            slip.lines->rows.pop_back();
        Row& row = slip.lines ? slip.lines->rows.front() : slip.header;
        row.setValue(slip.kind->figure, m_clerk.between(1, 9));
        if (row.has(stock::stno))
            row.set(stock::stno, m_clerk.chance(50) ? "TP" : "TC");
        Figures figures;
        if (slip.lines) {
            figures.emplace_back(drops ? "lines" : "~lines", QString::number(slip.lines->size()));
            for (int index = 0; index < slip.lines->size(); ++index)
                figures.emplace_back((index ? "~" : "") + QString::number(index),
                                     figureOf(slip.lines->rows[index], slip.kind->figure));
        } else {
            figures.emplace_back("head", figureOf(row, slip.kind->figure));
        }
        figures.emplace_back("~date", documentDate(slip.header));
        const bool dropped = m_fault == "dropped-edit" && m_clerk.chance(20);
        stampAndPost(dropped ? before : slip, read, figures, Change::Edit, step, dropped ? "0" : "");
    }

    /// A purchase of the one item that no other station stocks, so that what the clerk read of it is what the save
    /// works on, and the clerk works out the new moving-average cost for itself: the stock's value and the line's
    /// value over the new quantity.
    void buy(int step)
    {
        const std::optional<Row> item = m_context.db().find(goods::goodno, m_keepersItem[goods::goodno]);
        if (!item)
            return;
        Slip slip = m_clerk.purchase(m_keepersSupplier, {*item});
        const Row& line = slip.lines->rows.front();
        const Decimals decimals = m_context.settings.decimals();
        const Decimal stock = (*item)[goods::quantity];
        const Decimal cost = (*item)[goods::cost];
        // Of tax kind 1 and rate 1, as the clerk's purchases are.
        const Decimal value = (stock * cost).rounded(decimals.price)
                              + (line[ipitem::tradeqty] * line[ipitem::saleprice]).rounded(decimals.price);
        const Decimal stockAfter = (stock + line[ipitem::tradeqty]).rounded(decimals.quantity);
        Decimal costAfter =
            !value.isNegative() && stockAfter > 0 ? (value / stockAfter).rounded(decimals.price) : Decimal();
        if (costAfter.isZero())
            costAfter = cost;
        const QString code = (*item)[goods::goodno];
        const Decimal price = line[ipitem::saleprice];
        // Where the average is the price, the harm would leave no trace.
        const bool harms = m_fault == "last-price" && price != costAfter;
        save(slip, step,
             {{"item", code},
              {"stock-before", stock.toString()},
              {"cost-before", cost.toString()},
              {"stock-after", stockAfter.toString()},
              {"cost-after", costAfter.toString()}},
             harms ? "cost" : "",
             harms ? [this, code, price] { m_context.db().update(goods::goodno == code, {{goods::cost, price}}); }
                   : std::function<void()>());
    }

    static QString otherStore(const QString& store) { return store == "TP" ? "TC" : "TP"; }

    Decimal held(const QString& item, const QString& store)
    {
        return m_context.db().lookup(dgoods::quantity, dgoods::stno == store && dgoods::goodno == item);
    }

    /// A count of the keeper's item in one store. Since no other station moves its stock, the book quantity is the
    /// store's stock as the clerk reads it, and the sheet's difference moves the item's stock by what was counted
    /// less that.
    void count(int step)
    {
        const std::optional<Row> item = m_context.db().find(goods::goodno, m_keepersItem[goods::goodno]);
        if (!item)
            return;
        const QString code = (*item)[goods::goodno];
        const QString store = m_clerk.chance(50) ? "TP" : "TC";
        const Decimal book = held(code, store);
        // Where both stores hold the same, the harm would leave no trace. After the first, one in five, since each
        // one's difference drives the stores further apart.
        const bool harmed = m_fault == "book-any-store" && held(code, otherStore(store)) != book
                            && (std::exchange(m_isFirstCount, false) || m_clerk.chance(20));
        Slip slip{&CountSheets, Row(sgoods::table, {{sgoods::datadate, m_context.today()}}), Lines(sgitem::table)};
        m_clerk.takeNumber(slip);
        BookQuantities books(m_context.db(), slip.number());
        Row& line =
            slip.lines->append().set(sgitem::goodno, code).set(sgitem::stno, harmed ? otherStore(store) : store);
        readBookQuantity(books, *slip.lines, line, std::nullopt);
        const Decimal counted = std::max(Decimal(), book + m_clerk.between(-3, 3));
        line.set(sgitem::stno, store).set(sgitem::factqty, counted);
        settleDifference(line);
        renumberSheet(slip.header, *slip.lines);
        const Decimal stock = (*item)[goods::quantity];
        save(slip, step,
             {{"0", book.toString()},
              {"item", code},
              {"stock-before", stock.toString()},
              {"cost-before", (*item)[goods::cost].toString()},
              {"stock-after", (stock + counted - book).rounded(m_context.settings.decimals().quantity).toString()},
              {"cost-after", (*item)[goods::cost].toString()}},
             harmed ? "0" : "");
    }

    /// A cheque received, or one of the keeper's sent to the bank or cleared. Only the keeper takes cheques, so
    /// what it read of one is what the operation works on.
    void cheque(int step)
    {
        const ChequeBook& book = receivedCheques();
        const QDate today = m_context.today();
        const qint64 read = monotonicMicroseconds();
        const Rows unsent = m_context.db().rows(unsentCheques().limit(8));
        if (unsent.empty() || m_clerk.chance(40))
            return receive(step, read);
        // Each writes only what it tells; the rest stands as the cheque was received.
        if (m_clerk.chance(50)) {
            const Row& sent = m_clerk.oneOf(unsent);
            const QDate due = sent[book.cashdate];
            const RowId id = sent.id();
            // Where the cheque is due today, the harm would leave no trace.
            const bool harmed = m_fault == "due-date-sent" && due.isValid() && due != today;
            const Figures figures{{"account", "A1"}, {"sent", Value(today).text()}};
            return attempt(book.table.label(), sent[book.checkno], read, figures, {}, harmed ? "due" : "", [&] {
                m_context.db().transaction([&] {
                    sendForCollection(m_context.db(), {id}, "A1", today);
                    if (harmed)
                        m_context.db().update(rowId(book.table) == id, {{book.cashdate, today}});
                });
            });
        }
        const Rows due = m_context.db().rows(dueCheques(book, today).limit(8));
        if (due.empty())
            return say("skip no cheque due");
        const Row& cleared = m_clerk.oneOf(due);
        const RowId id = cleared.id();
        attempt(book.table.label(), cleared[book.checkno], read, {{"state", QString::number(Cleared)}}, {}, {},
                [&] { clearCheques(m_context.db(), book, {id}); });
    }

    /// A cheque received with a receipt that it pays wholly and that settles nothing, saved as the receipt screen
    /// saves one: the receipt stamps its cheque with its number, customer and date, and makes it uncleared. Whatever
    /// the cheque is to hold is worked out here, as the clerk reads those rules.
    void receive(int step, qint64 read)
    {
        const ChequeBook& book = receivedCheques();
        const QDate today = m_context.today();
        const QString customer = m_clerk.oneOf(m_customers)[ctm::ctmno];
        const Decimal amount(m_clerk.between(1, 100) * 100);
        const QString checkno = QString("K%1-%2").arg(m_id % 100'000).arg(step);
        const QDate due = today.addDays(m_clerk.between(-20, 20));
        const QString stamp = QString("%1.%2").arg(m_id).arg(step);
        Receipt receipt = Receipt::blank();
        const QString number = receiptNumbering(m_context.settings).take(m_context);
        receipt.header.set(recashin::cashino, number)
            .set(recashin::ctmno, customer)
            .set(recashin::datadate, today)
            .set(recashin::checkpay, amount)
            .set(recashin::totpay, amount);
        receipt.cheques.append()
            .set(checkin::checkno, checkno)
            .set(checkin::amount, amount)
            .set(checkin::cashdate, due)
            .set(checkin::rem, stamp);
        // A faulty receipt would store its cheque without a state, which the batches then pass over.
        const bool harmed = m_fault == "cheque-stateless";
        const Row meant(book.table, {{book.checkno, checkno},
                                     {book.cashino, shortNumber(number)},
                                     {book.partner, customer},
                                     {book.amount, amount},
                                     {book.datadate, today},
                                     {book.cashdate, due},
                                     {book.outchk, int(Uncleared)},
                                     {checkin::rem, stamp}});
        attempt(book.table.label(), checkno, read, chequeFigures(meant), {}, harmed ? "state" : "", [&] {
            post(m_context, [&](Posting& posting) {
                saveDocument(posting, receipt);
                if (harmed)
                    posting.db().update(book.checkno == checkno, {{book.outchk, 0}});
            });
        });
    }

    /// `more` are figures that the clerk worked out, in place of those read from the slip of the same name.
    /// `spoilt` names the figure that harm done on purpose spoils, if any; `harm`, where given, is done in the save's
    /// transaction.
    void save(Slip slip, int step, const Figures& more = {}, QString spoilt = {},
              const std::function<void()>& harm = {})
    {
        // The rules drop such lines, and the figures have to be what is stored. A count sheet's book quantity of 0
        // is one to count against.
        if (slip.lines && slip.kind != &CountSheets)
            slip.lines->removeIf([&](const Row& line) { return line.value(slip.kind->figure).isEmpty(); });
        Figures figures;
        if (slip.lines) {
            figures.emplace_back("lines", QString::number(slip.lines->size()));
            for (int index = 0; index < slip.lines->size(); ++index)
                figures.emplace_back(QString::number(index), figureOf(slip.lines->rows[index], slip.kind->figure));
        } else {
            figures.emplace_back("head", figureOf(slip.header, slip.kind->figure));
        }
        figures.emplace_back("date", documentDate(slip.header));
        for (const auto& [name, value] : more) {
            const auto same = std::ranges::find(figures, name, &std::pair<QString, QString>::first);
            if (same == figures.end())
                figures.emplace_back(name, value);
            else
                same->second = value;
        }
        // The first document carries the harm, so that even a short run does some; then one in five.
        if (m_fault == "early-date" && (std::exchange(m_isFirstSave, false) || m_clerk.chance(20))) {
            const Column& date = dateColumn(slip.header);
            slip.header.setValue(date, slip.header.value(date).date().addDays(-1));
            spoilt = "date";
        }
        m_clerk.takeNumber(slip);
        if (m_fault == "repeated-number" && !m_lastNumber.isEmpty() && m_clerk.chance(20)) {
            slip.header.setValue(slip.kind->key, m_lastNumber);
            spoilt = "stamp";
        }
        m_lastNumber = slip.number();
        m_own.emplace_back(slip.kind, slip.number());
        stampAndPost(slip, monotonicMicroseconds(), figures, Change::New, step, spoilt, harm);
    }

    void stampAndPost(Slip slip, qint64 read, Figures figures, Change change, int step, QString spoilt,
                      const std::function<void()>& harm = {})
    {
        const QString stamp = QString("%1.%2").arg(m_id).arg(step);
        slip.header.set(rent::remark, stamp);
        figures.insert(figures.begin(), {"stamp", stamp});
        const bool spoils = m_fault == "half-written" && slip.lines && slip.lines->size() > 1 && m_clerk.chance(20);
        attempt(*slip.kind, slip.number(), read, figures, change, spoils ? "lines" : spoilt, [&] {
            m_context.db().transaction([&] {
                m_clerk.post(slip);
                if (harm)
                    harm();
            });
            if (spoils)
                m_context.db().remove(slip.lines->table(), rowId(slip.lines->table()) == lastLineId(slip));
        });
    }

    RowId lastLineId(const Slip& slip)
    {
        const Rows stored = m_context.db().rows(slip.kind->lines->query(slip.number()));
        return stored.empty() ? 0 : stored.back().id();
    }

    void attempt(const DocumentKind& kind, const QString& number, qint64 read, const Figures& figures, Change change,
                 const QString& spoilt, const std::function<void()>& save)
    {
        attempt(kind.key.table->label(), number, read, figures, courtedRefusals(kind, change), spoilt, save);
    }

    /// `spoilt` names the figure that harm done on purpose spoils, if any.
    void attempt(const QString& table, const QString& number, qint64 read, Figures figures, const QStringList& courted,
                 QString spoilt, const std::function<void()>& save)
    {
        const bool refuses = m_fault == "refused-save";
        if (refuses)
            spoilt = "refusal";
        for (const QString& refusal : courted)
            figures.emplace_back("refusal", refusal);
        say(QString("try %1 %2 %3 %4 %5")
                .arg(table, number)
                .arg(read)
                .arg(monotonicMicroseconds())
                .arg(joined(figures)));
        if (!spoilt.isEmpty())
            say("harmed " + spoilt);
        try {
            if (refuses)
                throw Refusal("單據已被鎖定,無法存檔");
            save();
            say(QString("done %1").arg(monotonicMicroseconds()));
        } catch (const StoreError& error) {
            // Stamped, since the journal tells a save cut off before its commit from one cut off after.
            const QString outcome = failureOf(error);
            say(outcome == "unsure" ? QString("unsure %1").arg(monotonicMicroseconds()) : outcome);
        } catch (const Refusal& refusal) {
            say(refusalOf(refusal));
        }
    }

    Context& m_context;
    int m_id;
    bool m_keeps;
    Clerk m_clerk;
    Rows m_customers;
    Rows m_suppliers;
    Rows m_items;
    QString m_fault;
    Row m_keepersItem;
    Row m_keepersSupplier;
    QString m_lastNumber;
    bool m_isFirstSave = true;
    bool m_isFirstCount = true;
    std::vector<std::pair<const DocumentKind*, QString>> m_own;
};

} // namespace

const QStringList& workerFaults()
{
    static const QStringList faults{"dropped-edit",   "repeated-number", "half-written",
                                    "early-date",     "refused-save",    "last-price",
                                    "book-any-store", "due-date-sent",   "cheque-stateless"};
    return faults;
}

qint64 monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void work(Context& context, int id, int operations, bool keeps)
{
    std::optional<Worker> worker;
    for (int step = 0; step < operations; ++step) {
        try {
            if (!worker) {
                // As a workstation announces itself, so that maintenance and a restore wait for it.
                context.db().holdPresence();
                worker.emplace(context, id, keeps);
            }
            worker->operate(step);
        } catch (const StoreError&) {
            QThread::msleep(50); // the server is restarting, or the disk is full
        } catch (const Refusal& refusal) {
            say(refusalOf(refusal));
        }
    }
}

} // namespace kevra
