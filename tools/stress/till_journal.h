#pragma once

#include "store/database.h"

#include <map>
#include <set>

// A till or clerk tells what it does, a line at a time: "try KIND KEY FIGURES" before a save, then "done MICROSECONDS",
// "skip WHY" when it found nothing to do, "failed …" or "refused …" when nothing was stored, or "unsure" when the
// connection broke. After "unsure", or when it dies, the save may or may not have been committed; it must have left
// all or nothing. FIGURES are name=value separated by '|'; a set of lines is one figure, its lines sorted and joined
// by ';', each line's fields joined by ','. The figure "refusal" is no figure of the save but the refusal that a move
// of shared lines may meet, its numbers written '#': another till may have moved them first. Any other refusal, in a
// save or outside one, is a fault. A dispatch or return learns its number only when it is stored, and says
// "number NUMBER" after "done". A line "failed …" or "skip …" outside a save counts as an outcome only; "took OPERATION
// MICROSECONDS" ends each operation. "harmed" in a save tells that harm was done to it on purpose, which the check must
// report.

namespace kevra {

/// What a save holds, or what is stored of it, by name.
using TillFigures = std::map<QString, QString>;

QString joinedFigures(const TillFigures& figures);
/// Lines as one figure: sorted, so that their stored order does not matter.
QString joinedLines(QStringList lines);
/// Figures compare as numbers: "5" and "5.00" are the same.
QString comparable(const QString& figure);
/// One line of a set, each field as comparable() makes it.
QString lineOf(const QStringList& fields);
/// The front desk's contracts in the books, less the voids of numbers taken for sales never stored.
Rows frontDeskSales(Database& database);

/// What the tills and the back-office clerks reported, held against what is stored: every figure of every sale, hold,
/// recall, void, dispatch, return, count sheet, receipt with its voucher and cheque, the quantities dispatched and
/// returned of each line, and the stock and the customers' totals as the sum of what was done.
class TillJournal {
public:
    void hear(int worker, const QString& line);
    void died(int worker);
    bool isSaving(int worker) const { return m_open.contains(worker); }
    void expectFullDisk() { m_diskMayBeFull = true; }
    /// The stock of each item in each store before the run, by "item/store".
    void setStockBefore(std::map<QString, Decimal> stock) { m_stockBefore = std::move(stock); }

    /// Operations that did something: saves reported done, or cut off and perhaps committed.
    int attempts() const { return m_finished; }
    /// Saves that carried harm done on purpose: a run of planted harm that harmed none has checked nothing.
    int harmed() const { return m_harmed; }
    /// Sales tried before the disk was full, where an honest save stores nearly every one.
    int salesTried() const { return m_salesTried; }
    /// The fewest sales that a run must have stored: half of those tried before the disk was full, which the kills
    /// and the server restart of an honest run do not come near.
    int salesFloor() const { return m_salesTried / 2; }
    /// How often each outcome was reported, by kind: "sale done", "void skip: nothing to void", …
    const std::map<QString, int>& outcomes() const { return m_outcomes; }
    QStringList discrepancies(Database& database) const;
    /// By operation, the mean time it took and, in brackets, the mean time of its save, in milliseconds.
    std::map<QString, QString> times() const;

private:
    struct Time {
        qint64 count = 0;
        qint64 micros = 0;
        void add(qint64 taken) { ++count, micros += taken; }
        double milliseconds() const { return count ? double(micros) / double(count) / 1000 : 0; }
    };

    enum class Outcome { Done, Unsure, Failed };
    struct Attempt {
        QString kind;
        QString key;
        TillFigures figures;
        /// The refusal that a move of shared lines may meet, numbers as '#', and the lines it reaches for.
        QString allowed;
        std::set<QString> reached;
        Outcome outcome = Outcome::Unsure;
    };
    /// Refusals that no till meant, of one kind and message.
    struct Unmeant {
        int count = 0;
        QString first;
    };

    void close(int worker, const QString& outcome, Outcome how);
    /// Each cheque received, sent or cleared against what is stored of it.
    static QStringList cheques(Database& database, std::map<QString, std::vector<const Attempt*>>& byKind);
    /// Each receipt of the back office against what is stored of it and of the voucher it posts, and every stored
    /// voucher a reported one; adds what the stored ones paid to `paid`, by contract.
    static QStringList receipts(Database& database, std::map<QString, std::vector<const Attempt*>>& byKind,
                                std::map<QString, Decimal>& paid);
    /// Notes a refusal unless the save was one of shared lines, which may meet it.
    void noteRefusal(int worker, const QString& message, const QString& reason);

    std::map<int, Attempt> m_open;
    std::vector<Attempt> m_closed;
    /// Where a dispatch or return that names its number after "done" is.
    std::map<int, size_t> m_lastClosed;
    std::map<QString, int> m_outcomes;
    std::map<QString, Decimal> m_stockBefore;
    std::map<QString, Time> m_operationTimes;
    std::map<QString, Time> m_saveTimes;
    QStringList m_misjudged;
    /// By kind and message with its numbers as '#'.
    std::map<std::pair<QString, QString>, Unmeant> m_unmeant;
    int m_finished = 0;
    int m_harmed = 0;
    int m_salesTried = 0;
    bool m_diskMayBeFull = false;
};

} // namespace kevra
