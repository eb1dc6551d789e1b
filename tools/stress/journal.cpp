#include "stress/journal.h"

#include "sample/clerk.h"
#include "schema/tables.h"
#include "stress/worker.h"

#include <QRegularExpression>

#include <iostream>

namespace kevra {

namespace {

/// Figures compare as numbers: "5" and "5.00" are the same.
QString comparable(const QString& figure)
{
    const std::optional<Decimal> number = Decimal::parse(figure);
    return number ? number->toString() : figure;
}

} // namespace

void Journal::hear(int worker, const QString& line)
{
    const QStringList words = line.split(u' ');
    const QString& word = words.first();
    if (word == "try" && words.size() == 6) {
        Attempt attempt{{words[1], words[2]}, {}, words[3].toLongLong(), words[4].toLongLong()};
        for (const QString& figure : words[5].split(u'|')) {
            const QString name = figure.section(u'=', 0, 0).remove(u'~');
            const QString value = figure.section(u'=', 1);
            attempt.figures[name] = name == "stamp" ? value : comparable(value);
        }
        m_open[worker] = attempt;
        ++m_attemptCount;
    } else if (word == "done") {
        close(worker, word, true, true, words.value(1).toLongLong());
    } else if (word == "unsure") {
        close(worker, word, true, false, words.value(1).toLongLong());
    } else if (word == "failed" || word == "refused") {
        // Counted without the numbers of the documents they name.
        static const QRegularExpression number(R"([A-Z]*\d+)");
        const QString outcome =
            line.section(u' ', 0, 1) == "failed duplicate" ? "failed duplicate" : QString(line).replace(number, "#");
        // A number is taken once and for all, so a duplicate is always a fault, whether the store or a rule finds
        // it; a full disk only where there is one.
        if (outcome == "failed duplicate" || line.contains("此編號已存在"))
            m_misjudged << QString("worker %1 was given a number twice: %2").arg(worker).arg(line);
        else if (!m_diskMayBeFull && line.contains(DiskFullMessage))
            m_misjudged << QString("worker %1 met a full disk where there was none").arg(worker);
        close(worker, outcome, false, false, 0);
    }
}

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

QString failureOf(const StoreError& error)
{
    const QString reason = error.message().section(u'\n', 0, 0);
    switch (error.kind()) {
    case StoreError::Kind::Disconnected:
        return "unsure";
    case StoreError::Kind::Duplicate:
        return "failed duplicate " + reason;
    default:
        return "failed " + reason;
    }
}

QString refusalOf(const Refusal& refusal)
{
    return "refused " + refusal.message().section(u'\n', 0, 0);
}

void Journal::died(int worker)
{
    if (m_open.contains(worker))
        close(worker, "unsure", true, false, monotonicMicroseconds());
}

void Journal::close(int worker, const QString& outcome, bool stored, bool isDone, qint64 end)
{
    const auto open = m_open.extract(worker);
    if (!open)
        return;
    Attempt attempt = open.mapped();
    ++m_outcomes[outcome];
    attempt.worker = worker;
    attempt.outcome = outcome;
    attempt.mayBeStored = stored;
    attempt.isDone = isDone;
    attempt.end = isDone || end > 0 ? end : attempt.end;
    m_history[attempt.document].push_back(attempt);
}

QString Journal::story(const std::vector<Attempt>& history)
{
    const qint64 origin = history.empty() ? 0 : history.front().read;
    const auto at = [origin](qint64 time) {
        return time == std::numeric_limits<qint64>::max() ? QString("-") : QString::number((time - origin) / 1000.0);
    };
    QStringList lines;
    for (const Attempt& attempt : history) {
        QStringList figures;
        for (const auto& [name, value] : attempt.figures)
            figures << name + u'=' + value;
        lines << QString("    worker %1 read %2 ms, saved %3 to %4 ms: %5, %6")
                     .arg(attempt.worker)
                     .arg(at(attempt.read), at(attempt.start), at(attempt.end), attempt.outcome, figures.join(u' '));
    }
    return lines.join(u'\n');
}

std::set<QString> Journal::possible(const std::vector<Attempt>& history, const QString& figure) const
{
    std::set<QString> values;
    // Before any finished save, the document was not there.
    const bool anyDone = std::ranges::any_of(
        history, [&](const Attempt& attempt) { return attempt.isDone && attempt.figures.contains(figure); });
    if (figure == "stamp" && !anyDone)
        values.insert(DeletedStamp);
    for (const Attempt& attempt : history) {
        const auto written = attempt.figures.find(figure);
        if (!attempt.mayBeStored || written == attempt.figures.end())
            continue;
        const bool overtaken = std::ranges::any_of(history, [&](const Attempt& later) {
            return later.isDone && later.figures.contains(figure) && later.read > attempt.end;
        });
        if (!overtaken)
            values.insert(written->second);
    }
    return values;
}

QStringList Journal::discrepancies(Database& database) const
{
    QStringList found = m_misjudged;
    std::map<Document, std::map<QString, QString>> stored;
    for (const DocumentKind* kind : documentKinds()) {
        const Table& table = *kind->key.table;
        for (const Row& header : database.rows(from(table))) {
            const Document document{table.label(), header.value(kind->key).text()};
            const QString name = document.first + " " + document.second;
            if (stored.contains(document))
                found << name + " is there twice";
            if (!m_history.contains(document))
                found << name + " was never reported";
            std::map<QString, QString>& figures = stored[document];
            figures["stamp"] = header[rent::remark];
            if (!kind->lines) {
                figures["head"] = comparable(header.value(kind->figure).text());
                continue;
            }
            const Rows lines = database.rows(kind->lines->query(document.second));
            figures["lines"] = QString::number(lines.size());
            for (int index = 0; index < int(lines.size()); ++index)
                figures[QString::number(index)] = comparable(lines[index].value(kind->figure).text());
        }
    }
    for (const auto& [document, history] : m_history) {
        const auto there = stored.find(document);
        const std::map<QString, QString> figures =
            there == stored.end() ? std::map<QString, QString>{{"stamp", DeletedStamp}} : there->second;
        std::set<QString> names;
        for (const Attempt& attempt : history) {
            if (!attempt.mayBeStored)
                continue;
            for (const auto& figure : attempt.figures)
                names.insert(figure.first);
        }
        for (const QString& name : names) {
            // The lines past the stored count are gone with the line, which the count has already been held to.
            if (!figures.contains(name) && (figures.at("stamp") == DeletedStamp || name != "stamp"))
                continue;
            const std::set<QString> values = possible(history, name);
            const QString value = figures.contains(name) ? figures.at(name) : QString(DeletedStamp);
            if (!values.empty() && !values.contains(value)) {
                found << QString("%1 %2: %3 is %4 but should be %5\n%6")
                             .arg(document.first, document.second, name, value,
                                  QStringList(values.begin(), values.end()).join(" or "), story(history));
            }
        }
    }
    return found;
}

} // namespace kevra
