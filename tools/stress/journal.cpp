#include "stress/journal.h"

#include "sample/clerk.h"
#include "schema/tables.h"
#include "stress/worker.h"

namespace kevra {

void Journal::hear(int worker, const QString& line)
{
    if (const QStringList words = line.split(u' '); words.first() == "try") {
        m_attempts[worker] = {{words[1], words[2]}, words[3]};
        ++m_attemptCount;
        return;
    }
    const auto attempt = m_attempts.extract(worker);
    if (!attempt)
        return;
    const auto& [document, stamp] = attempt.mapped();
    std::set<QString>& possible = m_possible.try_emplace(document, std::set<QString>{DeletedStamp}).first->second;
    if (line == "done")
        possible.clear();
    if (!line.startsWith("failed"))
        possible.insert(stamp);
    ++m_outcomes[line];
}

QStringList Journal::discrepancies(Database& database) const
{
    QStringList found;
    std::map<Document, QString> stored;
    for (const DocumentKind* kind : documentKinds()) {
        const Table& table = *kind->key.table;
        for (const Row& header : database.rows(from(table))) {
            const Document document{table.label(), header.value(kind->key).text()};
            const QString name = document.first + " " + document.second;
            const QString stamp = header[rent::remark];
            if (!stored.emplace(document, stamp).second)
                found << name + " is there twice";
            if (!m_possible.contains(document))
                found << name + " was never reported";
            if (kind->lines && database.count(kind->lines->query(document.second)) != stamp.section(u':', 1).toInt())
                found << name + " is there in part";
        }
    }
    for (const auto& [document, possible] : m_possible) {
        const QString stamp = stored.contains(document) ? stored[document] : DeletedStamp;
        if (!possible.contains(stamp))
            found << QString("%1 %2 is %3 but should be %4")
                         .arg(document.first, document.second, stamp, *possible.begin());
    }
    return found;
}

} // namespace kevra
