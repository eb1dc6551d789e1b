#pragma once

#include "store/database.h"

#include <set>

namespace kevra {

/// What the workers have reported, held against what is stored.
class Journal {
public:
    void hear(int worker, const QString& line);
    /// Its save, if it was in one, may or may not have been committed.
    void died(int worker) { hear(worker, "unsure"); }
    bool isSaving(int worker) const { return m_attempts.contains(worker); }

    int attempts() const { return m_attemptCount; }
    /// How often each outcome was reported.
    const std::map<QString, int>& outcomes() const { return m_outcomes; }
    QStringList discrepancies(Database& database) const;

private:
    /// Table and number.
    using Document = std::pair<QString, QString>;

    std::map<int, std::pair<Document, QString>> m_attempts;
    /// The stamps that each document may have by now.
    std::map<Document, std::set<QString>> m_possible;
    std::map<QString, int> m_outcomes;
    int m_attemptCount = 0;
};

} // namespace kevra
