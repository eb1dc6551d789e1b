/*
 * Turns the lines that workers report into a history of saves for each document, then holds the
 * stored figures against what that history allows. A "try" line opens an attempt in m_open, at
 * most one for a worker; a later outcome or a death closes it into m_history, marked with whether
 * it may have been stored. Faults that show at once are noted as the lines come in. The rest are
 * found by discrepancies(), which works out from the read and end times which values may now stand
 * in the database. It sees closed attempts only, so it belongs after the workers have finished or
 * been given to died().
 */
#include "stress/journal.h"

#include "cheques/rules/cheque_book.h"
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
    // Text that does not parse as a number comes back unchanged, so it can still be compared as a
    // string.
    return number ? number->toString() : figure;
}

} // namespace

// The first word picks the case; an unknown one, or a "try" of fewer than six words, is passed
// over. The other lines act on the attempt that the worker has open, so a worker's lines must be
// heard in the order it said them.
void Journal::hear(int worker, const QString& line)
{
    const QStringList words = line.split(u' ');
    const QString& word = words.first();
    if (word == "try" && words.size() >= 6) {
        // Table and number are split at blanks and so may hold none. "try T 7 1000 1500
        // 0=5.00|refusal=no # left" gives document T 7, read at 1000, started at 1500, with figure
        // "0" and one courted refusal.
        Attempt attempt{{words[1], words[2]}, {}, words[3].toLongLong(), words[4].toLongLong()};
        // A courted refusal may hold blanks.
        for (const QString& figure : line.section(u' ', 5).split(u'|')) {
            const QString name = figure.section(u'=', 0, 0).remove(u'~');
            // Everything after the first '=', so a value may hold '=' but not '|'.
            const QString value = figure.section(u'=', 1);
            if (name == "refusal")
                attempt.courted << value;
            else
                attempt.figures[name] = name == "stamp" ? value : comparable(value);
        }
        // An attempt still open for this worker would be replaced and leave no history, so each
        // save must be closed before the next "try".
        m_open[worker] = attempt;
        ++m_attemptCount;
        if (!m_diskMayBeFull)
            ++m_savesTried;
    } else if (word == "done") {
        // Counted before close(), which takes the attempt out of m_open. A save tried before
        // expectFullDisk() and done after it counts as tried but not as done.
        if (!m_diskMayBeFull && m_open.contains(worker))
            ++m_savesDone;
        close(worker, word, true, true, words.value(1).toLongLong());
    } else if (word == "unsure") {
        // Without a time on the line this reads 0, and close() then leaves the end open.
        close(worker, word, true, false, words.value(1).toLongLong());
    } else if (word == "harmed") {
        // Has to come between the "try" and the line that ends the save; with no attempt open it
        // is dropped.
        if (const auto open = m_open.find(worker); open != m_open.end())
            open->second.spoilt = words.value(1);
    } else if (word == "failed" || word == "refused" || word == "skip") {
        // Counted without the numbers of the documents they name.
        const QString outcome =
            line.section(u' ', 0, 1) == "failed duplicate" ? "failed duplicate" : withoutNumbers(line);
        // A number is taken once and for all, so a duplicate is always a fault, whether the store or a rule finds
        // it; a full disk only where there is one.
        const qsizetype misjudged = m_misjudged.size();
        if (outcome == "failed duplicate" || line.contains("此編號已存在"))
            m_misjudged << QString("worker %1 was given a number twice: %2").arg(worker).arg(line);
        else if (!m_diskMayBeFull && line.contains(DiskFullMessage))
            m_misjudged << QString("worker %1 met a full disk where there was none").arg(worker);
        // True if this very line added a fault above. A refusal is judged below even then, since
        // |= evaluates its right side regardless, and so it is noted there too.
        bool heldAgainst = m_misjudged.size() > misjudged;
        if (word == "refused")
            heldAgainst |= judgeRefusal(worker, line.section(u' ', 1), outcome.section(u' ', 1));
        // Set before close() moves the attempt into the history, where harmsDone() reads it.
        if (const auto open = m_open.find(worker); open != m_open.end())
            open->second.heldAgainst = heldAgainst;
        // close() counts nothing when no attempt is open, so the outcome is counted here instead,
        // and once either way.
        if (!m_open.contains(worker))
            ++m_outcomes["(outside a save) " + outcome];
        close(worker, outcome, false, false, 0);
    }
}

void say(const QString& line)
{
    // std::endl flushes, so the line is out even if the worker is killed right after; left in the
    // buffer it would die with the process.
    std::cout << line.toStdString() << std::endl;
}

QString failureOf(const StoreError& error)
{
    // A report is a single line, so only the first line of the message can go into it.
    const QString reason = error.message().section(u'\n', 0, 0);
    switch (error.kind()) {
    case StoreError::Kind::Disconnected:
        return "unsure";
    case StoreError::Kind::Duplicate:
        // hear() looks for exactly these two leading words to gather duplicates under one outcome.
        return "failed duplicate " + reason;
    default:
        return "failed " + reason;
    }
}

QString withoutNumbers(QString message)
{
    // Capitals directly before the digits go with them: "AB12" becomes "#", but "5.00" becomes
    // "#.#". Courted refusals are compared with this form, so a change here must be matched there.
    static const QRegularExpression number(R"([A-Z]*\d+)");
    return message.replace(number, "#");
}

QString refusalOf(const Refusal& refusal)
{
    return "refused " + refusal.message().section(u'\n', 0, 0);
}

const Column& dateColumn(const Row& header)
{
    const int date = header.indexOf("datadate");
    // A header must have one of the two columns; "datadate" wins where both are there.
    return header.columns().at(date >= 0 ? date : header.indexOf("tradedate"));
}

QString documentDate(const Row& header)
{
    return header.value(dateColumn(header)).text();
}

// True means that the refusal is held against the run. The reason, with its numbers as '#', is
// what gets matched and grouped; the message keeps its numbers for the report.
bool Journal::judgeRefusal(int worker, const QString& message, const QString& reason)
{
    const auto open = m_open.find(worker);
    if (open != m_open.end() && open->second.courted.contains(reason))
        return false;
    const QString table = open == m_open.end() ? QString("(outside a save)") : open->second.document.first;
    Unmeant& unmeant = m_unmeant[{table, reason}];
    // Only the first of a kind is kept in full; later ones just raise the count.
    if (unmeant.count++ == 0) {
        const QString number = open == m_open.end() ? QString() : " " + open->second.document.second;
        unmeant.first = QString("%1%2 at worker %3: %4").arg(table, number).arg(worker).arg(message);
    }
    return true;
}

int Journal::harmsDone() const
{
    int done = 0;
    for (const auto& [document, history] : m_history) {
        for (const Attempt& attempt : history) {
            if (attempt.spoilt.isEmpty())
                continue;
            // A later save may have put right what the harmed one spoilt, and a delete takes it away.
            const bool isLast = std::ranges::none_of(history, [&](const Attempt& later) {
                // A later save that is merely unsure is enough to rule the harm out, as it may
                // have overwritten the spoilt figure. The count thus errs on the low side.
                return later.mayBeStored && later.start > attempt.start
                       && (later.figures.contains(attempt.spoilt) || later.figures.contains("stamp"));
            });
            done += attempt.heldAgainst || (attempt.isDone && isLast);
        }
    }
    return done;
}

void Journal::died(int worker)
{
    // The moment of death becomes the end of the attempt, so possible() can drop its values once a
    // finished save has read the document later.
    if (m_open.contains(worker))
        close(worker, "unsure", true, false, monotonicMicroseconds());
}

void Journal::close(int worker, const QString& outcome, bool stored, bool isDone, qint64 end)
{
    // Taking the node out both ends the save for isSaving() and makes a second closing do nothing.
    const auto open = m_open.extract(worker);
    if (!open)
        return;
    Attempt attempt = open.mapped();
    ++m_outcomes[outcome];
    attempt.worker = worker;
    attempt.outcome = outcome;
    attempt.mayBeStored = stored;
    attempt.isDone = isDone;
    // An end of 0 on a save that is not done means unknown and keeps the maximum, which no later
    // reading can exceed: such an attempt is never overtaken in possible().
    attempt.end = isDone || end > 0 ? end : attempt.end;
    m_history[attempt.document].push_back(attempt);
}

QString Journal::story(const std::vector<Attempt>& history)
{
    // Times are in microseconds and shown in milliseconds, 12500 as 12.5. The history is in order
    // of closing, so an attempt that read earlier but closed later than the first shows a negative
    // time.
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
        // A finished save that read after this one ended has replaced its value. If A ends at 100
        // and B, done, reads at 120, only B's value stands; had B read at 90, the two overlapped
        // and both values remain possible.
        const bool overtaken = std::ranges::any_of(history, [&](const Attempt& later) {
            return later.isDone && later.figures.contains(figure) && later.read > attempt.end;
        });
        if (!overtaken)
            values.insert(written->second);
    }
    return values;
}

// Chains the purchases by start time and compares each with the one before, without looking at the
// item, so they must all be of the same one. An attempt that reports "cost-after" must also report
// "item" and the other stock and cost figures, or at() throws.
QStringList Journal::averageCosts(Database& database) const
{
    std::vector<const Attempt*> purchases;
    for (const auto& [document, history] : m_history) {
        for (const Attempt& attempt : history) {
            if (attempt.figures.contains("cost-after"))
                purchases.push_back(&attempt);
        }
    }
    std::ranges::sort(purchases, {}, [](const Attempt* purchase) { return purchase->start; });
    QStringList found;
    // Stock and cost, which the purchase before may have left.
    using Holding = std::pair<QString, QString>;
    // Kept as pairs, because stock and cost change together. If an unsure purchase read 10 at 4
    // and would leave 12 at 5, then 10 at 5 is wrong although each half is possible; the last
    // message in judge is for that case.
    std::set<Holding> possible;
    const Attempt* before = nullptr;
    const auto judge = [&](const Holding& seen, const QString& where) {
        if (!before || possible.contains(seen))
            return;
        QStringList stocks;
        QStringList costs;
        for (const auto& [stock, cost] : possible) {
            stocks << stock;
            costs << cost;
        }
        const QString purchase = QString("goods %1 after %2 %3")
                                     .arg(before->figures.at("item"), before->document.first, before->document.second);
        if (!costs.contains(seen.second))
            found << QString("%1: cost is %2 but should be %3 (%4)\n%5")
                         .arg(purchase, seen.second, costs.join(" or "), where, story({*before}));
        if (!stocks.contains(seen.first))
            found << QString("%1: stock is %2 but should be %3 (%4)\n%5")
                         .arg(purchase, seen.first, stocks.join(" or "), where, story({*before}));
        if (stocks.contains(seen.first) && costs.contains(seen.second))
            found << QString("%1: stock and cost are %2 and %3, which no outcome of it leaves (%4)\n%5")
                         .arg(purchase, seen.first, seen.second, where, story({*before}));
    };
    for (const Attempt* purchase : purchases) {
        const Holding read{purchase->figures.at("stock-before"), purchase->figures.at("cost-before")};
        judge(read, "as the next purchase read them");
        const Holding after{purchase->figures.at("stock-after"), purchase->figures.at("cost-after")};
        // A done purchase leaves its result, an unsure one either its result or what it read, and
        // a failed or refused one what it read. Starting afresh from this purchase's own reading
        // keeps one fault from being reported again at each later one.
        possible = purchase->isDone ? std::set{after} : purchase->mayBeStored ? std::set{read, after} : std::set{read};
        before = purchase;
    }
    // The last purchase has no successor to read its result, so the stored item takes that part.
    if (before) {
        if (const std::optional<Row> item = database.find(goods::goodno, before->figures.at("item")))
            judge({comparable((*item)[goods::quantity].toString()), comparable((*item)[goods::cost].toString())},
                  "as stored");
    }
    return found;
}

QStringList Journal::discrepancies(Database& database) const
{
    QStringList found = m_misjudged;
    for (const auto& [what, unmeant] : m_unmeant) {
        found << QString("%1 refused %2, which no worker meant (the first: %3)")
                     .arg(what.first, unmeant.count == 1 ? QString("once") : QString("%1 times").arg(unmeant.count),
                          unmeant.first);
    }
    if (m_savesDone < savesFloor()) {
        found << QString("%1 saves done, fewer than the floor of %2: half of the %3 tried before the full disk")
                     .arg(m_savesDone)
                     .arg(savesFloor())
                     .arg(m_savesTried);
    }
    found << averageCosts(database);
    std::map<Document, std::map<QString, QString>> stored;
    std::vector<const DocumentKind*> kinds = documentKinds();
    kinds.push_back(&CountSheets);
    for (const DocumentKind* kind : kinds) {
        const Table& table = *kind->key.table;
        for (const Row& header : database.rows(from(table))) {
            // The keeper's receipts, the only ones paid by cheque, are held to through the cheques they stamp.
            if (&table == &recashin::table && !header[recashin::checkpay].isZero())
                continue;
            const Document document{table.label(), header.value(kind->key).text()};
            const QString name = document.first + " " + document.second;
            // Has to be asked before stored[document] below creates the entry.
            if (stored.contains(document))
                found << name + " is there twice";
            if (!m_history.contains(document))
                found << name + " was never reported";
            std::map<QString, QString>& figures = stored[document];
            figures["stamp"] = header[rent::remark];
            figures["date"] = documentDate(header);
            if (!kind->lines) {
                figures["head"] = comparable(header.value(kind->figure).text());
                continue;
            }
            const Rows lines = database.rows(kind->lines->query(document.second));
            // The lines are named by position from "0", so three lines give "lines" as 3 and
            // figures "0", "1" and "2". The query's order must therefore be the order in which the
            // workers number them.
            figures["lines"] = QString::number(lines.size());
            for (int index = 0; index < int(lines.size()); ++index)
                figures[QString::number(index)] = comparable(lines[index].value(kind->figure).text());
        }
    }
    // Only the keeper takes cheques.
    const Table& cheques = receivedCheques().table;
    for (const Row& cheque : database.rows(from(cheques))) {
        // Cheques join the same map under their own table and number, so the comparison below
        // treats them like documents.
        std::map<QString, QString>& figures = stored[{cheques.label(), cheque[checkin::checkno]}];
        for (const auto& [name, value] : chequeFigures(cheque))
            figures[name] = name == "stamp" ? value : comparable(value);
    }
    for (const auto& [document, history] : m_history) {
        const auto there = stored.find(document);
        // A document that is not stored is given the stamp of a deleted one, so that a rightful
        // delete and a lost save are told apart by possible() alone.
        const std::map<QString, QString> figures =
            there == stored.end() ? std::map<QString, QString>{{"stamp", DeletedStamp}} : there->second;
        // Names come only from attempts that may be stored; a figure that was only ever refused or
        // failed says nothing about what should be there.
        std::set<QString> names;
        for (const Attempt& attempt : history) {
            if (!attempt.mayBeStored)
                continue;
            for (const auto& figure : attempt.figures)
                names.insert(figure.first);
        }
        // A document that is gone is held to its stamp alone, since its other figures are missing
        // and are skipped.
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
