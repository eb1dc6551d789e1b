#include "stress/worker.h"

#include "sample/clerk.h"
#include "schema/tables.h"
#include "stress/journal.h"

#include <chrono>

namespace kevra {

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

class Worker {
public:
    Worker(Context& context, int id)
        : m_context(context), m_id(id), m_clerk(context, id), m_customers(context.db().rows(from(ctm::table))),
          m_suppliers(context.db().rows(from(sup::table))), m_items(context.db().rows(from(goods::table))),
          m_fault(qEnvironmentVariable("KEVRA_STRESS_FAULT"))
    {
    }

    void operate(int step)
    {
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
            attempt(kind, header->value(kind.key).text(), read, {{"stamp", DeletedStamp}}, Change::Erase,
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

    /// One of the latest, which is where the workstations meet.
    std::optional<Row> recent(const Table& table)
    {
        const Rows rows = m_context.db().rows(from(table).orderByDescending({rowId(table)}).limit(4));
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
        stampAndPost(m_fault == "dropped-edit" && m_clerk.chance(20) ? before : slip, read, figures, Change::Edit,
                     step);
    }

    void save(Slip slip, int step)
    {
        // The rules drop such lines, and the figures have to be what is stored.
        if (slip.lines)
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
        // The first document carries the harm, so that even a short run does some; then one in five.
        if (m_fault == "early-date" && (std::exchange(m_isFirstSave, false) || m_clerk.chance(20))) {
            const Column& date = dateColumn(slip.header);
            slip.header.setValue(date, slip.header.value(date).date().addDays(-1));
        }
        m_clerk.takeNumber(slip);
        if (m_fault == "repeated-number" && !m_lastNumber.isEmpty() && m_clerk.chance(20))
            slip.header.setValue(slip.kind->key, m_lastNumber);
        m_lastNumber = slip.number();
        m_own.emplace_back(slip.kind, slip.number());
        stampAndPost(slip, monotonicMicroseconds(), figures, Change::New, step);
    }

    void stampAndPost(Slip slip, qint64 read, Figures figures, Change change, int step)
    {
        const QString stamp = QString("%1.%2").arg(m_id).arg(step);
        slip.header.set(rent::remark, stamp);
        figures.insert(figures.begin(), {"stamp", stamp});
        const bool spoils = m_fault == "half-written" && slip.lines && slip.lines->size() > 1 && m_clerk.chance(20);
        attempt(*slip.kind, slip.number(), read, figures, change, [&] {
            if (m_fault == "refused-save")
                throw Refusal("單據已被鎖定,無法存檔");
            m_clerk.post(slip);
            if (spoils)
                m_context.db().remove(slip.lines->table(), rowId(slip.lines->table()) == lastLineId(slip));
        });
    }

    RowId lastLineId(const Slip& slip)
    {
        const Rows stored = m_context.db().rows(slip.kind->lines->query(slip.number()));
        return stored.empty() ? 0 : stored.back().id();
    }

    static void attempt(const DocumentKind& kind, const QString& number, qint64 read, Figures figures, Change change,
                        const std::function<void()>& save)
    {
        for (const QString& refusal : courtedRefusals(kind, change))
            figures.emplace_back("refusal", refusal);
        say(QString("try %1 %2 %3 %4 %5")
                .arg(kind.key.table->label(), number)
                .arg(read)
                .arg(monotonicMicroseconds())
                .arg(joined(figures)));
        try {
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
    Clerk m_clerk;
    Rows m_customers;
    Rows m_suppliers;
    Rows m_items;
    QString m_fault;
    QString m_lastNumber;
    bool m_isFirstSave = true;
    std::vector<std::pair<const DocumentKind*, QString>> m_own;
};

} // namespace

const QStringList& workerFaults()
{
    static const QStringList faults{"dropped-edit", "repeated-number", "half-written", "early-date", "refused-save"};
    return faults;
}

qint64 monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void work(Context& context, int id, int operations)
{
    std::optional<Worker> worker;
    for (int step = 0; step < operations; ++step) {
        try {
            if (!worker) {
                // As a workstation announces itself, so that maintenance and a restore wait for it.
                context.db().holdPresence();
                worker.emplace(context, id);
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
