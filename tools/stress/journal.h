#pragma once

#include "store/database.h"

namespace kevra {

/// A worker's line to the foreman, who hears it into the journal.
void say(const QString& line);
/// What a worker tells of a save that threw: "unsure" where the connection went, since it may have been stored;
/// else "failed" with the first line of the message, a number given twice named as such.
QString failureOf(const StoreError& error);
/// "refused" with the first line of the message.
QString refusalOf(const Refusal& refusal);
/// The message with each document number or code written '#'.
QString withoutNumbers(QString message);
/// The column of the document's date, whichever name its header gives it.
const Column& dateColumn(const Row& header);
QString documentDate(const Row& header);

/// What the workers have reported, held against what is stored: every figure of every save, header and lines.
class Journal {
public:
    void hear(int worker, const QString& line);
    /// Its save, if it was in one, may or may not have been committed.
    void died(int worker);
    bool isSaving(int worker) const { return m_open.contains(worker); }
    /// From now on a full disk is what is to be expected.
    void expectFullDisk() { m_diskMayBeFull = true; }

    int attempts() const { return m_attemptCount; }
    /// Saves tried before the disk was full, where an honest run stores nearly every one.
    int savesTried() const { return m_savesTried; }
    int savesDone() const { return m_savesDone; }
    /// The fewest saves that a run must have had done: half of those tried before the disk was full, which the
    /// kills, the server restart and the conflicts of an honest run do not come near.
    int savesFloor() const { return m_savesTried / 2; }
    /// How often each outcome was reported.
    const std::map<QString, int>& outcomes() const { return m_outcomes; }
    /// Saves that carried harm done on purpose and that the check is bound to see: refused or failed in a way that
    /// it holds against the run, or stored and the last save of the document, or of the figure that the harm spoilt.
    int harmsDone() const;
    QStringList discrepancies(Database& database) const;

private:
    /// Table and number.
    using Document = std::pair<QString, QString>;

    struct Attempt {
        Document document;
        /// A figure left as it was read counts as written: the last save may put the whole document back.
        std::map<QString, QString> figures;
        qint64 read = 0;
        qint64 start = 0;
        qint64 end = std::numeric_limits<qint64>::max();
        bool isDone = false;
        /// Failed and refused saves are kept too, to tell the story of a figure that is wrong.
        bool mayBeStored = false;
        int worker = 0;
        QString outcome;
        /// The refusals courted on purpose, numbers as '#'.
        QStringList courted;
        /// The figure that harm done on purpose spoilt, if any.
        QString spoilt;
        /// Its refusal or failure is one that the check reports.
        bool heldAgainst = false;
    };
    /// Refusals that no worker meant, of one kind and message.
    struct Unmeant {
        int count = 0;
        QString first;
    };

    void close(int worker, const QString& outcome, bool stored, bool isDone, qint64 end);
    /// Notes a refusal unless the worker's save courted it, and tells whether it did.
    bool judgeRefusal(int worker, const QString& message, const QString& reason);
    /// The keeper's purchases and count sheets one after the other: each must find the stock and cost that the one
    /// before left.
    QStringList averageCosts(Database& database) const;
    /// The values that the figure may have now: those of the saves that no finished save read the document after.
    std::set<QString> possible(const std::vector<Attempt>& history, const QString& figure) const;
    /// Every attempt at the document, one to a line, its times from the first one's reading.
    static QString story(const std::vector<Attempt>& history);

    std::map<int, Attempt> m_open;
    std::map<Document, std::vector<Attempt>> m_history;
    std::map<QString, int> m_outcomes;
    QStringList m_misjudged;
    /// By table and message with its numbers as '#'.
    std::map<std::pair<QString, QString>, Unmeant> m_unmeant;
    int m_attemptCount = 0;
    int m_savesTried = 0;
    int m_savesDone = 0;
    bool m_diskMayBeFull = false;
};

} // namespace kevra
