#pragma once

#include "shell/context.h"
#include "stock/rules/stock_ledger.h"

#include <set>

namespace kevra {

/// What the documents saved or deleted in one transaction share: the database, the settings, the locks they hold
/// and one stock ledger, which posts once, after everything else.
///
/// Headers are locked in a fixed order of their tables (posting.cpp), so that two workstations never wait for each
/// other. A document of an earlier table may be locked later only while this posting holds it already, as it does
/// what it has claimed as new; otherwise the lock throws, since the two orders would deadlock. A save that composes
/// several documents locks the stored ones it will touch first, with lock().
class Posting {
public:
    explicit Posting(Context& context) : m_context(context) {}
    Posting(const Posting&) = delete;
    Posting& operator=(const Posting&) = delete;

    Context& context() const { return m_context; }
    Database& db() const { return m_context.db(); }
    const Settings& settings() const { return m_context.settings; }
    /// Movements gathered here post when the transaction ends.
    StockLedger& stock() { return m_stock; }

    /// Locks the document and answers its header; nothing when there is none.
    std::optional<Row> lock(const Field<QString>& number, const QString& document);
    /// In number order, in one statement.
    void lock(const Field<QString>& number, const std::set<QString>& documents);
    /// The row as it is stored now; none when new or deleted.
    std::optional<Row> lockStored(const Row& document);
    /// Locks the document and answers its stored header with the entry's changes laid over it, ready to be saved.
    /// Refuses a document that was deleted meanwhile, and a new one whose number is in use.
    Row lockForSave(const Field<QString>& number, const Row& entry);
    /// A document whose currency is blank is in the local currency, at rate 1 unless one is given, whichever screen or
    /// rule wrote it. lockForSave() does it; a save that stores its header otherwise calls it first.
    void settleCurrency(Row& document) const;
    /// Locks the items moved so far and answers their `goods` rows, for a posting that needs their figures. Nothing
    /// but the stock may be locked after this.
    std::map<QString, Row> lockItems();

    /// Posts the stock. post() calls it.
    void finish();

private:
    void enter(const Table& table, const std::set<QString>& documents);

    Context& m_context;
    StockLedger m_stock;
    /// The place in the lock order reached so far.
    int m_reached = -1;
    std::set<std::pair<const Table*, QString>> m_held;
    bool m_isFinished = false;
};

/// Runs the work on a fresh posting in one transaction, and then posts its stock. After a deadlock it runs again
/// from the start.
template <class Work>
auto post(Context& context, const Work& work)
{
    return context.db().transaction([&] {
        Posting posting(context);
        if constexpr (std::is_void_v<decltype(work(posting))>) {
            work(posting);
            posting.finish();
        } else {
            auto result = work(posting);
            posting.finish();
            return result;
        }
    });
}

// Every document has a `saveDocument(Posting&, const Document&)` that answers its stored header and a
// `deleteDocument(Posting&, const Document&)` that takes back what its *stored* lines moved; these run one of them in a
// transaction of its own.

template <class Document>
Row saveDocument(Context& context, const Document& document)
{
    return post(context, [&](Posting& posting) { return saveDocument(posting, document); });
}

template <class Document>
void deleteDocument(Context& context, const Document& document)
{
    post(context, [&](Posting& posting) { deleteDocument(posting, document); });
}

} // namespace kevra
