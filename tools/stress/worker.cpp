#include "stress/worker.h"

#include "sample/clerk.h"
#include "schema/tables.h"

#include <iostream>

namespace kevra {

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

class Worker {
public:
    Worker(Context& context, int id)
        : m_context(context), m_id(id), m_clerk(context, id), m_customers(context.db().rows(from(ctm::table))),
          m_suppliers(context.db().rows(from(sup::table))), m_items(context.db().rows(from(goods::table)))
    {
    }

    void operate(int step)
    {
        const int roll = m_own.empty() ? 0 : m_clerk.between(0, 9);
        if (roll < 6) {
            if (std::optional<Slip> slip = compose(*m_clerk.oneOf(documentKinds())))
                save(*slip, step);
            return;
        }
        const auto [kind, number] = m_clerk.oneOf(m_own);
        const std::optional<Row> header = m_context.db().find(kind->key, number);
        if (header && roll < 8)
            save(edited(m_clerk.read(*kind, *header)), step);
        else if (header)
            attempt(*kind, number, DeletedStamp, [&] { kind->erase(m_context, *header); });
        if (!header || roll >= 8)
            std::erase(m_own, std::pair(kind, number));
    }

private:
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

    Slip edited(Slip slip)
    {
        if (slip.lines && slip.lines->size() > 1 && m_clerk.chance(30))
            slip.lines->rows.pop_back();
        if (slip.lines && slip.lines->empty())
            return slip;
        Row& row = slip.lines ? slip.lines->rows.front() : slip.header;
        row.setValue(slip.kind->figure, m_clerk.between(1, 9));
        if (row.has(stock::stno))
            row.set(stock::stno, m_clerk.chance(50) ? "TP" : "TC");
        return slip;
    }

    void save(Slip slip, int step)
    {
        // The rules drop such lines, and the stamp has to count what is stored.
        if (slip.lines)
            slip.lines->removeIf([&](const Row& line) { return line.value(slip.kind->figure).isEmpty(); });
        const QString stamp = QString("%1.%2:%3").arg(m_id).arg(step).arg(slip.lines ? slip.lines->size() : 0);
        slip.header.set(rent::remark, stamp);
        m_clerk.takeNumber(slip);
        if (slip.header.isNew())
            m_own.emplace_back(slip.kind, slip.number());
        attempt(*slip.kind, slip.number(), stamp, [&] { m_clerk.post(slip); });
    }

    static void attempt(const DocumentKind& kind, const QString& number, const QString& stamp,
                        const std::function<void()>& change)
    {
        say(QString("try %1 %2 %3").arg(kind.key.table->label(), number, stamp));
        try {
            change();
            say("done");
        } catch (const StoreError& error) {
            say(error.kind() == StoreError::Kind::Disconnected ? "unsure"
                                                               : "failed " + error.message().section(u'\n', 0, 0));
        } catch (const Refusal&) {
            say("failed refused by a rule");
        }
    }

    Context& m_context;
    int m_id;
    Clerk m_clerk;
    Rows m_customers;
    Rows m_suppliers;
    Rows m_items;
    std::vector<std::pair<const DocumentKind*, QString>> m_own;
};

} // namespace

void work(Context& context, int id, int operations)
{
    std::optional<Worker> worker;
    for (int step = 0; step < operations; ++step) {
        try {
            if (!worker)
                worker.emplace(context, id);
            worker->operate(step);
        } catch (const StoreError&) {
            QThread::msleep(50); // the server is restarting, or the disk is full
        } catch (const Refusal&) {
            // Another workstation was quicker with the document that this one meant to build on.
        }
    }
}

} // namespace kevra
