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
    /// How often each outcome was reported.
    const std::map<QString, int>& outcomes() const { return m_outcomes; }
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
    };

    void close(int worker, const QString& outcome, bool stored, bool isDone, qint64 end);
    /// The values that the figure may have now: those of the saves that no finished save read the document after.
    std::set<QString> possible(const std::vector<Attempt>& history, const QString& figure) const;
    /// Every attempt at the document, one to a line, its times from the first one's reading.
    static QString story(const std::vector<Attempt>& history);

    std::map<int, Attempt> m_open;
    std::map<Document, std::vector<Attempt>> m_history;
    std::map<QString, int> m_outcomes;
    QStringList m_misjudged;
    int m_attemptCount = 0;
    bool m_diskMayBeFull = false;
};

} // namespace kevra
