/*
 * Keeps the record of what the workers of a stress run report as lines of text, then holds a
 * database against it. hear() opens one attempt per worker in m_open on "try"; an outcome line or
 * died() moves it through close() into m_closed. discrepancies() reads the closed attempts: it
 * first matches them document by document with the stored rows, and on the way adds up quantities
 * and money that it compares with the stored totals at the end. Both sides meet as text, so they
 * must pass through the same comparable(), lineOf() and joinedLines(). An attempt still open takes
 * no part in the check, so each worker's end has to be heard before it.
 */
#include "stress/till_journal.h"

#include "cheques/rules/cheque_book.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "rental/rules/contract_totals.h"
#include "schema/tables.h"
#include "stress/journal.h"
#include "stress/worker.h"

#include <set>

namespace kevra {

namespace {

/// A line's fields, split.
QStringList fieldsOf(const QString& line)
{
    return line.split(u',');
}

// Splitting an empty string gives one empty field, not none. Without the test a document without
// lines would count as having one, and addLines() would add an entry under a key made of blanks.
QStringList linesOf(const QString& figure)
{
    return figure.isEmpty() ? QStringList() : figure.split(u';');
}

// Text that is no number counts as a default Decimal, the same value compareSums() gives a missing
// key. A field beyond the end of a line, read with value(), therefore adds nothing instead of
// stopping the check.
Decimal amountOf(const QString& text)
{
    return Decimal::parse(text).value_or(Decimal());
}

// Brings a stored column into the form the reported figures have, so that it can be compared as
// text and used as part of a key.
QString figure(const Row& row, const Column& column)
{
    return comparable(row.value(column).text());
}

// The order of the columns is the order of the fields, and later code picks fields by position.
// Changing a column list means changing the field numbers given to addLines() and to the key
// functions.
QString line(const Row& row, const std::vector<Column>& columns)
{
    QStringList fields;
    for (const Column& column : columns)
        fields << row.value(column).text();
    return lineOf(fields);
}

// Sorted by joinedLines(), so the order in which the database returns the rows does not matter.
// Equal rows stay as separate lines, so one stored twice still shows as a difference.
QString linesFigure(const Rows& rows, const std::vector<Column>& columns)
{
    QStringList lines;
    for (const Row& row : rows)
        lines << line(row, columns);
    return joinedLines(lines);
}

/// The names whose values differ, with both values.
QStringList differences(const TillFigures& meant, const TillFigures& stored)
{
    // The names of both sides are gathered first, so a figure that one side lacks is reported as
    // well. The set also puts the messages in the order of the names.
    std::set<QString> names;
    for (const auto& [name, value] : meant)
        names.insert(name);
    for (const auto& [name, value] : stored)
        names.insert(name);
    QStringList found;
    for (const QString& name : names) {
        // A missing figure and an empty one are not the same: "(none)" differs from "". That is
        // why storedSale() fills in empty names for the documents a sale does not have.
        const QString want = meant.contains(name) ? comparable(meant.at(name)) : QString("(none)");
        const QString have = stored.contains(name) ? comparable(stored.at(name)) : QString("(none)");
        if (want != have)
            found << QString("%1 is %2 but should be %3").arg(name, have, want);
    }
    return found;
}

// Gives nullopt when there is no contract row. The names must match those the workers report,
// since a name known to just one side comes out of differences() as "(none)".
std::optional<TillFigures> storedContract(Database& database, const QString& number)
{
    const std::optional<Row> header = database.find(rent::tradeno, number);
    if (!header)
        return std::nullopt;
    TillFigures figures;
    for (const auto& [name, column] : std::initializer_list<std::pair<const char*, Column>>{
             {"ctmno", rent::ctmno},         {"stamp", rent::addresss},    {"store", rent::stno},
             {"cashier", rent::salesno},     {"shift", rent::schno},       {"kind", rent::tkindno},
             {"taxmark", rent::taxmark},     {"amount", rent::amount},     {"tax", rent::tax},
             {"tamount", rent::tamount},     {"cashpay", rent::cashpay},   {"crdpay", rent::crdpay},
             {"billpay", rent::billpay},     {"pcardpay", rent::pcardpay}, {"debtamt", rent::debtamt},
             {"othpay1", rent::othpay1},     {"othpay2", rent::othpay2},   {"othpay3", rent::othpay3},
             {"discount", rent::discount},   {"retcash", rent::retcash},   {"depcash", rent::depcash},
             {"taxamount", rent::taxamount}, {"crdno", rent::crdno},       {"cardtype", rent::cardtype},
             {"moneypay", rent::moneypay},   {"recpno", rent::recpno},     {"grtno", rent::grtno},
             {"buyout", rent::buyout},       {"date", rent::datadate},     {"time", rent::tradetime},
             {"start", rent::brdate},        {"end", rent::erdate}})
        figures[name] = figure(*header, column);
    // Field 1 of a line is pkno and field 4 is tradeqty. discrepancies() relies on both places
    // when it adds up what each contract line was to issue.
    figures["lines"] =
        linesFigure(database.rows(from(rentitem::table).where(rentitem::tradeno == number)),
                    {rentitem::goodno, rentitem::pkno, rentitem::unitp, rentitem::rentqty, rentitem::tradeqty,
                     rentitem::saleprice, rentitem::salesno, rentitem::brdate, rentitem::erdate});
    return figures;
}

/// What is stored of a sale under the numbers it was to have; nothing at all when none of it is there.
TillFigures storedSale(Database& database, const QString& contract, const TillFigures& meant)
{
    // A missing contract does not end the search. A receipt, deposit or issue stored without its
    // contract is still found, so that half a sale shows as a difference and is not taken for an
    // absent one.
    TillFigures figures = storedContract(database, contract).value_or(TillFigures());
    bool any = !figures.empty();
    // at() throws when the name is missing, so a sale has to report "receipt", "deposit" and
    // "issue" even when it has none of them; an empty value then means there is no such document.
    const QString receipt = meant.at("receipt");
    if (!receipt.isEmpty()) {
        if (const std::optional<Row> stored = database.find(recashin::cashino, receipt)) {
            any = true;
            const Rows writeOffs = database.rows(from(recashtra::table).where(recashtra::cashino == receipt));
            // A receipt can exist under the right number and yet write off another contract. The
            // suffix added to the number makes it differ from the one meant, so differences()
            // reports it, while the other receipt figures are still compared.
            const bool linked =
                std::ranges::any_of(writeOffs, [&](const Row& line) { return line[recashtra::tradeno] == contract; });
            figures["receipt"] = linked ? receipt : receipt + " (for another contract)";
            figures["receipt.date"] = figure(*stored, recashin::datadate);
            figures["receipt.cashier"] = figure(*stored, recashin::salesno);
            figures["receipt.pay"] = figure(*stored, recashin::cashpay);
            figures["receipt.allowance"] = figure(*stored, recashin::dispay);
            figures["receipt.total"] = figure(*stored, recashin::totpay);
            figures["receipt.writeoff"] =
                linesFigure(writeOffs, {recashtra::tradeno, recashtra::tdis, recashtra::tpay});
        }
    }
    if (const QString deposit = meant.at("deposit"); !deposit.isEmpty()) {
        if (const std::optional<Row> stored = database.find(guart::grtno, deposit)) {
            any = true;
            figures["deposit"] = deposit;
            figures["deposit.date"] = figure(*stored, guart::datadate);
            figures["deposit.pay"] = figure(*stored, guart::cashpay);
            figures["deposit.total"] = figure(*stored, guart::totpay);
            figures["deposit.contract"] = figure(*stored, guart::tradeno);
            figures["deposit.cashier"] = figure(*stored, guart::salesno);
        }
    }
    if (const QString issue = meant.at("issue"); !issue.isEmpty()) {
        const Rows lines = database.rows(from(rtopitem::table).where(rtopitem::tradeno == issue));
        const std::optional<Row> header = database.find(rtoutp::tradeno, issue);
        // Either part is enough for the issue to count as there. Lines without their header give
        // "(none)" for the header's figures, which then differ from the reported ones.
        if (header || !lines.empty()) {
            any = true;
            figures["issue"] = issue;
            figures["issue.lines"] =
                linesFigure(lines, {rtopitem::goodno, rtopitem::tradeqty, rtopitem::stno, rtopitem::rtradeno,
                                    rtopitem::rpkno, rtopitem::salesno, rtopitem::pretdate});
            figures["issue.cashier"] = header ? figure(*header, rtoutp::salesno) : QString("(none)");
            figures["issue.buyout"] = header ? figure(*header, rtoutp::buyout) : QString("(none)");
            figures["issue.date"] = header ? figure(*header, rtoutp::datadate) : QString("(none)");
        }
    }
    // Empty figures are how the caller learns that the sale is absent, so this return must come
    // before the blanks are filled in below.
    if (!any)
        return {};
    // try_emplace leaves found values alone and gives the others an empty one. A sale meant
    // without a receipt then agrees, "" with "", while one meant to have receipt 17 reads as ""
    // where 17 was wanted.
    for (const char* name : {"receipt", "deposit", "issue"})
        figures.try_emplace(name, QString());
    return figures;
}

/// A stored dispatch or return as the till reports it.
struct Movement {
    QString kind;
    QString number;
    TillFigures figures;
    // Set once an attempt has been matched with this movement. Two attempts with equal figures
    // thus need two stored movements, and what stays unclaimed was never reported.
    bool claimed = false;
};

// Reads the lines of a whole table once and groups them by document, in place of a query per
// header. Issues of the front desk kind are left out, as storedSale() looks those up with their
// sale.
std::vector<Movement> storedMovements(Database& database)
{
    std::vector<Movement> movements;
    std::map<QString, Rows> issueLines;
    for (Row& row : database.rows(from(rtopitem::table)))
        issueLines[row[rtopitem::tradeno]].push_back(std::move(row));
    for (const Row& header : database.rows(from(rtoutp::table).where(rtoutp::tkindno != FrontDeskKind))) {
        const QString number = header[rtoutp::tradeno];
        // The first five fields mean the same in a dispatch and a return: document, its line,
        // item, quantity, store. That lets discrepancies() add up both kinds with the same field
        // numbers; a dispatch has pretdate after them.
        movements.push_back(
            {"dispatch",
             number,
             {{"ctmno", figure(header, rtoutp::ctmno)},
              {"date", figure(header, rtoutp::datadate)},
              {"lines", linesFigure(issueLines[number], {rtopitem::rtradeno, rtopitem::rpkno, rtopitem::goodno,
                                                         rtopitem::tradeqty, rtopitem::stno, rtopitem::pretdate})}}});
    }
    std::map<QString, Rows> returnLines;
    for (Row& row : database.rows(from(rtobitem::table)))
        returnLines[row[rtobitem::tradeno]].push_back(std::move(row));
    for (const Row& header : database.rows(from(rtoutpb::table))) {
        const QString number = header[rtoutpb::tradeno];
        movements.push_back(
            {"return",
             number,
             {{"ctmno", figure(header, rtoutpb::ctmno)},
              {"date", figure(header, rtoutpb::datadate)},
              {"lines", linesFigure(returnLines[number], {rtobitem::otradeno, rtobitem::opkno, rtobitem::goodno,
                                                          rtobitem::tradeqty, rtobitem::stno})}}});
    }
    return movements;
}

/// Adds up, by key, a quantity of each line of a set.
void addLines(std::map<QString, Decimal>& sums, const QString& lines,
              const std::function<QString(const QStringList&)>& key, int quantity, int sign = 1)
{
    // quantity is a field's position, not an amount. With a key of fields 0 and 1 and quantity 3,
    // the line "C1,2,G7,3,S1" adds 3 to "C1/2"; with sign -1 it takes 3 away.
    for (const QString& line : linesOf(lines)) {
        const QStringList fields = fieldsOf(line);
        sums[key(fields)] += amountOf(fields.value(quantity)) * Decimal(sign);
    }
}

// Appends to found and keeps what is already there. A key missing from one side counts as a
// default Decimal, so 5 expected under "C1/2" with nothing stored reads as 0 against 5, and a
// stored total that no journal explains is reported too.
void compareSums(const QString& what, const std::map<QString, Decimal>& expected,
                 const std::map<QString, Decimal>& stored, QStringList& found)
{
    std::set<QString> keys;
    for (const auto& [key, value] : expected)
        keys.insert(key);
    for (const auto& [key, value] : stored)
        keys.insert(key);
    for (const QString& key : keys) {
        const Decimal want = expected.contains(key) ? expected.at(key) : Decimal();
        const Decimal have = stored.contains(key) ? stored.at(key) : Decimal();
        if (want != have)
            found << QString("%1 %2 is %3 but the journals add up to %4")
                         .arg(what, key, have.toString(), want.toString());
    }
}

} // namespace

// Writes the form that hear() takes apart again: parts split at '|', then at the first '='. A
// value may hold spaces and further '=' signs, but a '|' in it would start another part.
QString joinedFigures(const TillFigures& figures)
{
    QStringList parts;
    for (const auto& [name, value] : figures)
        parts << name + u'=' + value;
    return parts.join(u'|');
}

// Fields are not escaped, so a comma inside one would shift the positions of those after it when
// the line is split again.
QString lineOf(const QStringList& fields)
{
    QStringList comparables;
    for (const QString& field : fields)
        comparables << comparable(field);
    return comparables.join(u',');
}

// Works on its own copy of the list. The sort is by text, so "10,1" comes before "2,1"; that does
// no harm as long as both sides of a comparison are sorted here.
QString joinedLines(QStringList lines)
{
    lines.sort();
    return lines.join(u';');
}

// A number is written back by Decimal, so two spellings that it prints alike compare as equal.
// Other text, such as a name, passes through unchanged.
QString comparable(const QString& figure)
{
    const std::optional<Decimal> number = Decimal::parse(figure);
    return number ? number->toString() : figure;
}

// The first word decides what a line means; lines with other words are ignored. A worker has at
// most one open attempt, so its lines must come in order: "try", then perhaps "harmed", then an
// outcome, and "number" after that.
void TillJournal::hear(int worker, const QString& line)
{
    const QString word = line.section(u' ', 0, 0);
    if (word == "try") {
        // For example, "try sale 1001 amount=5|tax=1" gives the kind "sale", the key "1001" and
        // two figures. A "-" stands for a number not yet known; the key then stays empty until a
        // "number" line gives it.
        Attempt attempt{line.section(u' ', 1, 1), line.section(u' ', 2, 2)};
        if (attempt.key == "-")
            attempt.key.clear();
        // Section 3 runs to the end of the line, so spaces within values survive. Empty parts are
        // skipped, as a line without figures would otherwise store one with an empty name.
        for (const QString& part : line.section(u' ', 3).split(u'|', Qt::SkipEmptyParts)) {
            const QString name = part.section(u'=', 0, 0);
            const QString value = part.section(u'=', 1);
            attempt.figures[name] = value;
        }
        // The refusal an attempt may meet is no stored figure. It is taken out of the map, since
        // left in it would show up as a difference from the database. Its presence marks the
        // attempt as shared with other tills.
        if (const auto allowed = attempt.figures.extract("refusal")) {
            attempt.allowed = allowed.mapped();
            // The first two fields name the line that is reached for: "C1,2,G7,3,S1" is kept as
            // "C1,2". Quantities are left out, so two tills taking different amounts of one line
            // still meet.
            for (const QString& reached : linesOf(attempt.figures.at("lines")))
                attempt.reached.insert(reached.section(u',', 0, 1));
            // Two tills on one line at nearly the same moment: the other's save of it is still open.
            const bool contested = std::ranges::any_of(m_open, [&](const auto& open) {
                // Looked up before this attempt is put into m_open, where it would otherwise find
                // itself. Only attempts of the same kind are compared, because the first two
                // fields name different documents for different kinds.
                return open.second.kind == attempt.kind
                       && std::ranges::any_of(open.second.reached, [&](const QString& reached) {
                              return attempt.reached.contains(reached);
                          });
            });
            if (contested)
                ++m_outcomes["shared " + attempt.kind + " reaching for a line of another till's open save"];
        }
        // Sales tried once the disk may be full are not counted, as they may rightly fail. The
        // count is named in the message about the floor in discrepancies().
        if (attempt.kind == "sale" && !m_diskMayBeFull)
            ++m_salesTried;
        m_open[worker] = attempt;
    } else if (word == "done") {
        // The time is noted before close(), which takes the attempt out of m_open and with it the
        // kind the time is filed under.
        if (const auto open = m_open.find(worker); open != m_open.end())
            m_saveTimes[open->second.kind].add(line.section(u' ', 1, 1).toLongLong());
        close(worker, "done", Outcome::Done);
    } else if (word == "harmed") {
        // The attempt stays open here: being harmed is no outcome, and the line that tells how the
        // save ended is still to come.
        if (const auto open = m_open.find(worker); open != m_open.end()) {
            ++m_outcomes[open->second.kind + " harmed on purpose"];
            ++m_harmed;
        }
    } else if (word == "took") {
        m_operationTimes[line.section(u' ', 1, 1)].add(line.section(u' ', 2, 2).toLongLong());
    } else if (word == "unsure") {
        // The save may or may not have been stored. The checks accept both for an Unsure attempt,
        // but what is found of it must still be complete.
        close(worker, "connection lost", Outcome::Unsure);
    } else if (word == "number") {
        // Comes after the attempt has been closed, hence the lookup by its place in m_closed. If
        // the worker is cut off before this line, the key stays empty and discrepancies() has to
        // match the attempt by its figures.
        if (const auto last = m_lastClosed.find(worker); last != m_lastClosed.end())
            m_closed[last->second].key = line.section(u' ', 1, 1);
    } else if (word == "skip" || word == "failed" || word == "refused") {
        // Counted without the numbers of the documents they name.
        const QString reason = withoutNumbers(line.section(u' ', 1));
        // A number given out twice is a discrepancy whatever the save did next. A full disk counts
        // as one only while the disk cannot be full.
        if (line.section(u' ', 0, 1) == "failed duplicate" || line.contains(NumberInUse))
            m_misjudged << QString("station %1 was given a number twice: %2").arg(worker).arg(line);
        else if (!m_diskMayBeFull && line.contains(DiskFullMessage))
            m_misjudged << QString("station %1 met a full disk where there was none").arg(worker);
        // Must come before close(), since noteRefusal() reads the kind, the key and the allowed
        // refusal from the attempt that is still open.
        if (word == "refused")
            noteRefusal(worker, line.section(u' ', 1), reason);
        // Failed is a firm statement, unlike Unsure: the checks report a document of such an
        // attempt if it is found in the database.
        close(worker, word + ": " + reason, Outcome::Failed);
    }
}

// The allowed refusal is compared with the reason after its numbers were taken out, so the worker
// has to announce it in that same form. Outside a save nothing is allowed, and a refusal there is
// noted.
void TillJournal::noteRefusal(int worker, const QString& message, const QString& reason)
{
    const auto open = m_open.find(worker);
    if (open != m_open.end() && open->second.allowed == reason)
        return;
    const QString kind = open == m_open.end() ? QString("(outside a save)") : open->second.kind;
    Unmeant& unmeant = m_unmeant[{kind, reason}];
    // Equal refusals are counted together, and only the first keeps its full message with station
    // and document number. Later ones raise the count without replacing it.
    if (unmeant.count++ == 0) {
        const QString key = open == m_open.end() || open->second.key.isEmpty() ? QString() : " " + open->second.key;
        unmeant.first = QString("%1%2 at station %3: %4").arg(kind, key).arg(worker).arg(message);
    }
}

// A worker can be killed just before or just after its save was committed, so the outcome is left
// open. If it had no open attempt, close() changes nothing.
void TillJournal::died(int worker)
{
    close(worker, "killed", Outcome::Unsure);
}

void TillJournal::close(int worker, const QString& outcome, Outcome how)
{
    // extract() hands over the attempt and removes it in one step, so a second outcome line for
    // the same worker finds nothing and is counted as outside a save.
    const auto open = m_open.extract(worker);
    if (!open) {
        // Before any save: taking a number, or reading what to work on.
        if (how != Outcome::Unsure)
            ++m_outcomes["(outside a save) " + outcome];
        return;
    }
    Attempt attempt = open.mapped();
    attempt.outcome = how;
    // The tally is by kind and outcome, without numbers, such as "shared dispatch done". Attempts
    // that announced a refusal are kept apart from the others.
    ++m_outcomes[(attempt.allowed.isEmpty() ? "" : "shared ") + attempt.kind + " " + outcome];
    if (how == Outcome::Done)
        ++m_finished;
    // The size before push_back() is the place the attempt is about to take. An index is kept
    // because a pointer into the vector would not outlast its growth.
    m_lastClosed[worker] = m_closed.size();
    m_closed.push_back(std::move(attempt));
}

std::map<QString, QString> TillJournal::times() const
{
    // The saves are named by what they store, the operations by what the till set out to do.
    static const std::map<QString, QStringList> saves{
        {"sale", {"sale"}},       {"hold", {"hold"}},
        {"recall", {"recall"}},   {"move", {"dispatch", "return"}},
        {"void", {"void"}},       {"count", {"count"}},
        {"voucher", {"voucher"}}, {"cheque", {"cheque", "cheque-sent", "cheque-cleared"}}};
    std::map<QString, QString> times;
    for (const auto& [operation, time] : m_operationTimes) {
        // Counts and microseconds of the kinds are added before a figure is made of them, so
        // "move" covers the dispatches and returns together. An operation without a timed save
        // shows the figure of an empty Time in the brackets.
        Time saved;
        for (const QString& kind : saves.contains(operation) ? saves.at(operation) : QStringList()) {
            if (const auto save = m_saveTimes.find(kind); save != m_saveTimes.end()) {
                saved.count += save->second.count;
                saved.micros += save->second.micros;
            }
        }
        times[operation] = QString("%1 (%2)").arg(time.milliseconds(), 0, 'f', 1).arg(saved.milliseconds(), 0, 'f', 1);
    }
    return times;
}

// The contracts given void are dropped after reading, by isGivenVoid(). The customers' totals in
// discrepancies() do not use this list and read the contracts themselves.
Rows frontDeskSales(Database& database)
{
    Rows sales = database.rows(from(rent::table).where(rent::tkindno == FrontDeskKind));
    std::erase_if(sales, [](const Row& contract) { return isGivenVoid(contract); });
    return sales;
}

// Reads byKind with [], which gives an empty list for a kind nobody tried. It checks both ways:
// stored cheques against the reports, then the reports against what is stored.
QStringList TillJournal::cheques(Database& database, std::map<QString, std::vector<const Attempt*>>& byKind)
{
    // What a cheque may hold, by number and figure: what it was received with, but for what its sends and clears
    // wrote. A change that is sure to have been stored leaves only what it wrote.
    using Possible = std::map<QString, std::set<QString>>;
    std::map<QString, Possible> received;
    std::set<QString> perhapsReceived;
    for (const Attempt* cheque : byKind["cheque"]) {
        // A cheque whose receiving failed is left out, so if it is in the table after all it comes
        // out as never reported.
        if (cheque->outcome == Outcome::Failed)
            continue;
        for (const auto& [name, value] : cheque->figures)
            received[cheque->key][name] = {comparable(value)};
        // An unsure receipt of a cheque permits its absence below. If the cheque is there, its
        // figures are checked like those of the others.
        if (cheque->outcome == Outcome::Unsure)
            perhapsReceived.insert(cheque->key);
    }
    std::map<QString, Possible> written;
    std::map<QString, std::set<QString>> surelyWritten;
    for (const char* kind : {"cheque-sent", "cheque-cleared"}) {
        for (const Attempt* change : byKind[kind]) {
            if (change->outcome == Outcome::Failed)
                continue;
            for (const auto& [name, value] : change->figures) {
                // Values are gathered, not replaced, because the order in which several changes
                // reached the cheque is not followed. Each value written by a change that did not
                // fail is possible.
                written[change->key][name].insert(comparable(value));
                if (change->outcome == Outcome::Done)
                    surelyWritten[change->key].insert(name);
            }
        }
    }
    QStringList found;
    std::set<QString> stored;
    for (const Row& row : database.rows(from(receivedCheques().table))) {
        const QString number = row.value(receivedCheques().checkno).text();
        stored.insert(number);
        const auto meant = received.find(number);
        if (meant == received.end()) {
            found << "cheque " + number + " was never reported";
            continue;
        }
        for (const auto& [name, value] : chequeFigures(row)) {
            // Say a cheque was received with state 1 and a send writes 2. If the send is Done, 2
            // alone is accepted; if it is Unsure, both 1 and 2 are; if it failed, only 1 is. A
            // figure nobody reported has no possible value and is reported.
            std::set<QString> values = surelyWritten[number].contains(name) ? std::set<QString>() : meant->second[name];
            const std::set<QString>& changed = written[number][name];
            values.insert(changed.begin(), changed.end());
            if (!values.contains(comparable(value)))
                found << QString("cheque %1: %2 is %3 but should be %4")
                             .arg(number, name, comparable(value),
                                  QStringList(values.begin(), values.end()).join(" or "));
        }
    }
    for (const auto& [number, figures] : received) {
        if (!stored.contains(number) && !perhapsReceived.contains(number))
            found << "cheque " + number + " was stored but is not there";
    }
    return found;
}

// Besides the messages it fills paid with what stored receipts write off, by contract. The sales
// loop needs those sums, so this has to run before it. Vouchers and cheques without a "receipt"
// figure are passed over.
QStringList TillJournal::receipts(Database& database, std::map<QString, std::vector<const Attempt*>>& byKind,
                                  std::map<QString, Decimal>& paid)
{
    QStringList found;
    std::set<QString> reported;
    for (const char* kind : {"voucher", "cheque"}) {
        for (const Attempt* attempt : byKind[kind]) {
            const TillFigures& meant = attempt->figures;
            if (!meant.contains("receipt"))
                continue;
            const QString number = meant.at("receipt");
            const QString voucher = meant.at("voucher");
            reported.insert(voucher);
            const std::optional<Row> receipt = database.find(recashin::cashino, number);
            const std::optional<Row> header = database.find(cash::tradeno, voucher);
            // Receipt and voucher belong to one save, so these four tests let them be there
            // together or not at all. An Unsure attempt may have both or neither; Failed permits
            // neither, and Done without a receipt is reported even if the voucher is missing too.
            if (attempt->outcome == Outcome::Failed && (receipt || header))
                found << "receipt " + number + " failed but is there";
            if (attempt->outcome == Outcome::Done && !receipt)
                found << "receipt " + number + " was stored but is not there";
            if (receipt && !header)
                found << "receipt " + number + " is there without its voucher " + voucher;
            if (header && !receipt)
                found << "voucher " + voucher + " is there without its receipt " + number;
            if (receipt) {
                const QString writeOff =
                    linesFigure(database.rows(from(recashtra::table).where(recashtra::cashino == number)),
                                {recashtra::tradeno, recashtra::tpay});
                // Each side is a map of one figure, which lets differences() do the comparing and
                // the wording.
                for (const QString& difference :
                     differences({{"writeoff", meant.at("receipt.writeoff")}}, {{"writeoff", writeOff}}))
                    found << "receipt " + number + ": " + difference;
                // Counted only for a receipt that is stored. A write-off line is contract and
                // amount, so "C1,50" adds 50 to what C1 has been paid.
                addLines(
                    paid, meant.at("receipt.writeoff"), [](const QStringList& fields) { return fields.value(0); }, 1);
            }
            if (!header)
                continue;
            const TillFigures stored{
                {"voucher.date", figure(*header, cash::datadate)},
                {"voucher.income", figure(*header, cash::tpricea)},
                {"voucher.expense", figure(*header, cash::tpriceb)},
                {"voucher.link", figure(*header, cash::cashino2)},
                {"voucher.lines",
                 linesFigure(database.rows(from(cashi::table).where(cashi::tradeno == voucher)),
                             {cashi::line_no, cashi::itemno, cashi::rem, cashi::tpricea, cashi::tpriceb, cashi::checkno,
                              cashi::cashdate, cashi::paybank, cashi::amount, cashi::datadate, cashi::ctmno})}};
            // Only the voucher's own names are compared, since the attempt also carries figures of
            // the receipt and perhaps of a cheque. One the attempt did not report is wanted empty.
            TillFigures wanted;
            for (const auto& [name, value] : stored)
                wanted[name] = meant.contains(name) ? meant.at(name) : QString();
            for (const QString& difference : differences(wanted, stored))
                found << "voucher " + voucher + ": " + difference;
        }
    }
    // The number was noted whatever the outcome, so a voucher left by a failed attempt is reported
    // once above and not again here.
    for (const Row& header : database.rows(from(cash::table))) {
        if (!reported.contains(header[cash::tradeno]))
            found << "voucher " + header[cash::tradeno] + " was never reported";
    }
    return found;
}

// An empty list means that journal and database agree. The order matters: the loops over the
// documents fill the sums that the last part compares, and each loop is followed by a search for
// stored documents nobody reported.
QStringList TillJournal::discrepancies(Database& database) const
{
    QStringList found = m_misjudged;
    for (const auto& [what, unmeant] : m_unmeant) {
        found << QString("%1 refused %2, which no till meant (the first: %3)")
                     .arg(what.first, unmeant.count == 1 ? QString("once") : QString("%1 times").arg(unmeant.count),
                          unmeant.first);
    }
    // A failed sale that left nothing raises no message later on. Without a floor, a run in which
    // almost every sale failed could pass with hardly anything stored.
    if (const int stored = int(frontDeskSales(database).size()); stored < salesFloor()) {
        found << QString("%1 sales stored, fewer than the floor of %2: half of the %3 tried before the full disk")
                     .arg(stored)
                     .arg(salesFloor())
                     .arg(m_salesTried);
    }
    // The pointers lead into m_closed, which this const method does not change, so they hold until
    // it returns.
    std::map<QString, std::vector<const Attempt*>> byKind;
    for (const Attempt& attempt : m_closed)
        byKind[attempt.kind].push_back(&attempt);

    // Committed sales, and what they did to the lines, the stock and the customers.
    const auto place = [](const QString& item, const QString& store) { return item + "/" + store; };
    std::map<QString, Decimal> issued;   // contract/pkno
    std::map<QString, Decimal> returned; // issue/pkno
    // As the journals tell it, whatever is stored: what each contract line was to issue, and what the saves said to
    // issue of it and to return of each issue line.
    std::map<QString, Decimal> contracted;    // contract/pkno
    std::map<QString, Decimal> meantIssued;   // contract/pkno
    std::map<QString, Decimal> meantReturned; // issue/pkno
    // Expected stock starts from what was there before the run; issues, dispatches, returns and
    // count sheets then move it, keyed as item/store.
    std::map<QString, Decimal> stock = m_stockBefore;
    std::map<QString, Decimal> owed;      // customer
    std::map<QString, Decimal> paid;      // customer
    std::map<QString, Decimal> deposited; // customer
    std::set<QString> journaledSales;
    // Contract, hold stamp, and what the recall gave back: the customer, the lines and the rental period.
    std::vector<std::tuple<QString, QString, TillFigures>> recalledSales;
    // The number is captured by copy because the inner function is used after the reference it
    // came from may have ended. lineKey("C1") turns the line "G7,2,..." into "C1/2".
    const auto lineKey = [](const QString& document) {
        return [document](const QStringList& fields) { return document + "/" + fields.value(1); };
    };
    // The back office's receipts pay the desk's contracts too.
    std::map<QString, Decimal> paidByOffice; // contract
    found << receipts(database, byKind, paidByOffice);
    for (const Attempt* sale : byKind["sale"]) {
        const QString& number = sale->key;
        // Each sale needs its own number, whatever its outcome, so a second attempt under the same
        // one is reported even if the first failed.
        if (!journaledSales.insert(number).second)
            found << "sale " + number + " was saved twice";
        TillFigures meant = sale->figures;
        // A sale reports what was paid at the desk, while the stored column also holds later
        // payments. With 100 paid at the desk and 50 by an office receipt, 150 is expected here
        // and in the customer's total.
        if (const auto office = paidByOffice.find(number); office != paidByOffice.end())
            meant["moneypay"] = (amountOf(meant.at("moneypay")) + office->second).toString();
        // What a recall gave back is held against the hold, not against the stored sale.
        if (const auto recalled = meant.extract("held")) {
            TillFigures given{{"ctmno", meant.at("ctmno")}};
            for (const QString name : {"lines", "start", "end"}) {
                const auto figure = meant.extract("held." + name);
                given[name] = figure ? figure.mapped() : QString();
            }
            recalledSales.emplace_back(number, recalled.mapped(), std::move(given));
        }
        const TillFigures stored = storedSale(database, number, meant);
        const bool there = !stored.empty();
        // Comparing with an empty map lists everything that is there, since each stored name is
        // missing on the other side. The message so shows which parts of the failed sale remained.
        if (sale->outcome == Outcome::Failed && there)
            found << "sale " + number + " failed but left " + QStringList(differences({}, stored)).join("; ");
        if (sale->outcome == Outcome::Done && !there)
            found << "sale " + number + " was stored but is not there";
        // Holds for an Unsure sale too: it may be absent, but if a part of it is stored then the
        // whole must be, figure for figure.
        if (there) {
            for (const QString& difference : differences(meant, stored))
                found << "sale " + number + ": " + difference;
        }
        // "ctmno" comes from the contract row, so this passes over a sale of which only other
        // documents exist. It has been reported already and has no contract whose totals it could
        // enter.
        if (!there || !stored.contains("ctmno"))
            continue;
        const QString customer = meant.at("ctmno");
        owed[customer] += amountOf(meant.at("tamount"));
        paid[customer] += amountOf(meant.at("moneypay"));
        deposited[customer] += amountOf(meant.contains("deposit.pay") ? meant.at("deposit.pay") : QString());
        addLines(contracted, meant.at("lines"), lineKey(number), 4);
        // A sale with an issue hands out its goods at once, so each contract line counts as issued
        // in full. Stock follows the issue's own lines: "G7,2,S1,..." takes 2 from "G7/S1".
        // Without an issue the lines stay contracted, to go out by later dispatches.
        if (!meant.at("issue").isEmpty()) {
            addLines(issued, meant.at("lines"), lineKey(number), 4);
            addLines(meantIssued, meant.at("lines"), lineKey(number), 4);
            addLines(
                stock, meant.at("issue.lines"),
                [&](const QStringList& fields) { return place(fields.value(0), fields.value(2)); }, 1, -1);
        }
    }
    for (const Row& contract : frontDeskSales(database)) {
        if (!journaledSales.contains(contract[rent::tradeno]))
            found << "sale " + contract[rent::tradeno] + " was never reported";
    }

    // A void marks the invoice void and nothing else.
    std::map<QString, std::set<QString>> voided;
    // A void that is Done settles the mark at 1, and an unsure one before or after it does not
    // loosen that. Unsure alone permits both values; a failed void adds nothing, so the mark must
    // still be 0.
    for (const Attempt* attempt : byKind["void"]) {
        if (attempt->outcome == Outcome::Done)
            voided[attempt->key] = {"1"};
        else if (attempt->outcome == Outcome::Unsure && !voided[attempt->key].contains("1"))
            voided[attempt->key] = {"0", "1"};
    }
    for (const Row& contract : frontDeskSales(database)) {
        const auto wanted = voided.find(contract[rent::tradeno]);
        const std::set<QString> values = wanted == voided.end() ? std::set<QString>{"0"} : wanted->second;
        if (!values.contains(figure(contract, rent::outmark)))
            found << "sale " + contract[rent::tradeno]
                         + (values.contains("0") ? " is void but was never voided" : " was voided but is not void");
    }

    // Held sales: there until recalled, exactly as held.
    std::map<QString, Rows> heldLines;
    for (Row& row : database.rows(from(trentitem::table)))
        heldLines[row[trentitem::tradeno]].push_back(std::move(row));
    // Holds are known by their stamp, while their lines hang on tradeno. emplace() keeps the first
    // row of a stamp and reports the second.
    std::map<QString, Row> held;
    for (const Row& row : database.rows(from(trent::table))) {
        if (!held.emplace(row[trent::addresss], row).second)
            found << "hold " + row[trent::addresss] + " is there twice";
    }
    // One hold may be the target of several recalls, so their outcomes are gathered as a set. A
    // single Done is enough for it to be gone.
    std::map<QString, std::set<Outcome>> recalls;
    for (const Attempt* recall : byKind["recall"])
        recalls[recall->figures.at("stamp")].insert(recall->outcome);
    std::set<QString> holds;
    for (const Attempt* hold : byKind["hold"]) {
        const QString& stamp = hold->key;
        holds.insert(stamp);
        const auto there = held.find(stamp);
        const std::set<Outcome>& recalled = recalls[stamp];
        const bool takenBack = recalled.contains(Outcome::Done);
        // An unsure hold counts as stored when something speaks for it: it is there, a recall took
        // it, or a recall may have taken it. With no such sign it is treated as not stored, and
        // its absence is no fault.
        const bool committed = hold->outcome == Outcome::Done
                               || (hold->outcome == Outcome::Unsure
                                   && (there != held.end() || takenBack || recalled.contains(Outcome::Unsure)));
        if (!committed && (there != held.end() || takenBack))
            found << "hold " + stamp + " failed but was there";
        // An unsure recall excuses a missing hold, and the test above lets the hold still be there
        // as well. A failed recall excuses nothing, so the hold has to be there.
        if (committed && !takenBack && !recalled.contains(Outcome::Unsure) && there == held.end())
            found << "hold " + stamp + " is gone without a recall";
        if (takenBack && there != held.end())
            found << "hold " + stamp + " was recalled but is still there";
        if (there != held.end()) {
            const Row& header = there->second;
            const TillFigures stored{{"ctmno", figure(header, trent::ctmno)},
                                     {"amount", figure(header, trent::amount)},
                                     {"store", figure(header, trent::stno)},
                                     {"cashier", figure(header, trent::salesno)},
                                     {"shift", figure(header, trent::schno)},
                                     {"start", figure(header, trent::brdate)},
                                     {"end", figure(header, trent::erdate)},
                                     {"lines", linesFigure(heldLines[header[trent::tradeno]],
                                                           {trentitem::goodno, trentitem::unitp, trentitem::rentqty,
                                                            trentitem::tradeqty, trentitem::saleprice})}};
            for (const QString& difference : differences(hold->figures, stored))
                found << "hold " + stamp + ": " + difference;
        }
    }
    for (const auto& [stamp, row] : held) {
        if (!holds.contains(stamp))
            found << "hold " + stamp + " was never reported";
    }
    // A recalled sale is what was held: its customer, its lines and its rental period.
    std::map<QString, const Attempt*> holdsByStamp;
    for (const Attempt* hold : byKind["hold"])
        holdsByStamp[hold->key] = hold;
    // Done for each sale that named a hold, whatever became of the sale, since what the recall
    // handed to the till can be judged without it. The hold must have reported the four names in
    // given, or at() throws.
    for (const auto& [contract, stamp, given] : recalledSales) {
        const auto hold = holdsByStamp.find(stamp);
        if (hold == holdsByStamp.end()) {
            found << "sale " + contract + " recalled " + stamp + ", which was never held";
            continue;
        }
        TillFigures wasHeld;
        for (const auto& [name, value] : given)
            wasHeld[name] = hold->second->figures.at(name);
        for (const QString& difference : differences(wasHeld, given))
            found << "sale " + contract + " recalled from " + stamp + ": " + difference;
    }

    // Dispatches and returns: each stored one is a reported one, line for line.
    std::vector<Movement> movements = storedMovements(database);
    // Takes the first free movement of the kind: by number if the attempt has one, otherwise by
    // figures that agree completely. Gives nullptr when none is left. The pointer stays good
    // because movements is not changed in size from here on.
    const auto claim = [&](const Attempt& attempt) -> Movement* {
        for (Movement& movement : movements) {
            if (!movement.claimed && movement.kind == attempt.kind
                && (attempt.key.isEmpty() ? differences(attempt.figures, movement.figures).isEmpty()
                                          : movement.number == attempt.key)) {
                movement.claimed = true;
                return &movement;
            }
        }
        return nullptr;
    };
    // Those that name their number first, so that one cut off before it did cannot take another's.
    for (const auto& [kind, named] :
         {std::pair{"dispatch", true}, {"return", true}, {"dispatch", false}, {"return", false}}) {
        for (const Attempt* attempt : byKind[kind]) {
            // The first two rounds take attempts with a number, the last two those without. Failed
            // ones claim nothing, so a movement they left behind is reported below as never
            // reported.
            if (attempt->outcome == Outcome::Failed || attempt->key.isEmpty() == named)
                continue;
            const Movement* movement = claim(*attempt);
            if (!movement) {
                // A missing movement is a discrepancy only if the save was confirmed; an unsure
                // one may simply not have been stored.
                if (attempt->outcome == Outcome::Done)
                    found << QString("%1 %2 was stored but is not there").arg(kind, attempt->key);
                continue;
            }
            for (const QString& difference : differences(attempt->figures, movement->figures))
                found << QString("%1 %2: %3").arg(kind, movement->number, difference);
            const bool dispatch = movement->kind == "dispatch";
            const auto moved = [](const QStringList& fields) { return fields.value(0) + "/" + fields.value(1); };
            // issued and returned follow the stored lines, the two "meant" sums the reported ones.
            // A dispatch line "C1,2,G7,3,S1" adds 3 to "C1/2" and takes 3 from "G7/S1"; a return
            // line "D1,1,G7,1,S1" adds 1 to "D1/1" and puts 1 back.
            addLines(dispatch ? issued : returned, movement->figures.at("lines"), moved, 3);
            addLines(dispatch ? meantIssued : meantReturned, attempt->figures.at("lines"), moved, 3);
            addLines(
                stock, movement->figures.at("lines"),
                [&](const QStringList& fields) { return place(fields.value(2), fields.value(4)); }, 3,
                dispatch ? -1 : 1);
        }
    }
    for (const Movement& movement : movements) {
        if (!movement.claimed)
            found << movement.kind + " " + movement.number + " was never reported";
    }

    // Count sheets: the stock they move is theirs.
    std::set<QString> counted;
    for (const Attempt* sheet : byKind["count"]) {
        counted.insert(sheet->key);
        const Rows lines = database.rows(from(sgitem::table).where(sgitem::tradeno == sheet->key));
        const std::optional<Row> header = database.first(from(sgoods::table).where(sgoods::tradeno == sheet->key));
        // Header or lines alone make the sheet count as there, so half a sheet after a failed save
        // is noticed.
        const bool there = header || !lines.empty();
        if (sheet->outcome == Outcome::Failed && there)
            found << "count sheet " + sheet->key + " failed but is there";
        if (sheet->outcome == Outcome::Done && !there)
            found << "count sheet " + sheet->key + " was stored but is not there";
        if (!there)
            continue;
        const QString stored =
            linesFigure(lines, {sgitem::goodno, sgitem::stno, sgitem::baseqty, sgitem::factqty, sgitem::tradeqty});
        // Compared as plain text, so the worker has to report the lines already sorted and in the
        // form that lineOf() and joinedLines() give.
        if (stored != sheet->figures.at("lines"))
            found << QString("count sheet %1 has %2 but should have %3")
                         .arg(sheet->key, stored, sheet->figures.at("lines"));
        // With no header the date is read from an empty row, so lines without their sheet are
        // checked against the reported date like the others.
        const QString date = header.value_or(Row(sgoods::table)).value(sgoods::datadate).text();
        if (date != sheet->figures.at("date"))
            found << QString("count sheet %1: date is %2 but should be %3")
                         .arg(sheet->key, date, sheet->figures.at("date"));
        // tradeqty is added with its own sign: -2 for "G7,S1" lowers the expected stock of "G7/S1"
        // by 2.
        addLines(
            stock, stored, [&](const QStringList& fields) { return place(fields.value(0), fields.value(1)); }, 4);
    }
    for (const Row& sheet : database.rows(from(sgoods::table))) {
        if (!counted.contains(sheet[sgoods::tradeno]))
            found << "count sheet " + sheet[sgoods::tradeno] + " was never reported";
    }

    found << cheques(database, byKind);

    // What several tills moved at once adds up to what each says it did.
    std::map<QString, Decimal> storedIssued;
    std::map<QString, Decimal> storedReturnedOfContract;
    std::map<QString, Decimal> storedOwed;
    std::map<QString, Decimal> storedPaid;
    // Reads the contracts directly, including those that frontDeskSales() drops.
    for (const Row& contract : database.rows(from(rent::table).where(rent::tkindno == FrontDeskKind))) {
        storedOwed[contract[rent::ctmno]] += contract[rent::tamount];
        storedPaid[contract[rent::ctmno]] += contract[rent::moneypay];
    }
    for (const Row& row : database.rows(
             from(rentitem::table)
                 .join(rent::table, rent::tradeno == rentitem::tradeno)
                 .select({rentitem::tradeno, rentitem::pkno, rentitem::tradeqty, rentitem::brqty, rentitem::reqty})
                 .where(rent::tkindno == FrontDeskKind))) {
        // pkno goes through figure() so that the key reads just like the one lineKey() makes from
        // a reported line.
        const QString key = row[rentitem::tradeno] + "/" + figure(row, rentitem::pkno);
        storedIssued[key] = row[rentitem::brqty];
        if (!row[rentitem::reqty].isZero())
            storedReturnedOfContract[key] = row[rentitem::reqty];
        // Needs no journal: whatever the tills report, brqty may not exceed the contracted
        // quantity. With tradeqty 3, a brqty of 4 is reported.
        if (row[rentitem::brqty] > row[rentitem::tradeqty])
            found << "contract line " + key + " was issued beyond its quantity";
    }
    std::erase_if(issued, [&](const auto& line) { return !storedIssued.contains(line.first) && line.second.isZero(); });
    compareSums("issued of contract line", issued, storedIssued, found);
    std::map<QString, Decimal> storedReturned;
    // What comes back of an issue line comes back of the contract line it went out of.
    std::map<QString, Decimal> returnedOfContract;
    for (const Row& row : database.rows(from(rtopitem::table))) {
        const QString key = row[rtopitem::tradeno] + "/" + figure(row, rtopitem::pkno);
        // returned is keyed by issue line, and the row tells which contract line that came from.
        // If D1/1 went out of C1/2 and 1 came back, C1/2 gets 1; several issue lines of one
        // contract line add up.
        if (const auto back = returned.find(key); back != returned.end())
            returnedOfContract[row[rtopitem::rtradeno] + "/" + figure(row, rtopitem::rpkno)] += back->second;
        if (!row[rtopitem::retqty].isZero())
            storedReturned[key] = row[rtopitem::retqty];
        if (row[rtopitem::retqty] > row[rtopitem::tradeqty])
            found << "issue line " + key + " came back beyond what went out";
    }
    std::erase_if(returned, [](const auto& line) { return line.second.isZero(); });
    compareSums("returned of issue line", returned, storedReturned, found);
    std::erase_if(returnedOfContract, [](const auto& line) { return line.second.isZero(); });
    compareSums("returned of contract line", returnedOfContract, storedReturnedOfContract, found);

    // Lines that several tills move at once, with no record of what they should hold: what the journals say was
    // stored goes out no more than contracted, comes back no more than went out, and is what the documents' lines hold.
    std::map<QString, Decimal> documentsIssued;
    std::map<QString, Decimal> documentsReturned;
    std::map<QString, Decimal> putOut;
    for (const Row& row : database.rows(from(rtopitem::table))) {
        documentsIssued[row[rtopitem::rtradeno] + "/" + figure(row, rtopitem::rpkno)] += row[rtopitem::tradeqty];
        putOut[row[rtopitem::tradeno] + "/" + figure(row, rtopitem::pkno)] = row[rtopitem::tradeqty];
    }
    for (const Row& row : database.rows(from(rtobitem::table)))
        documentsReturned[row[rtobitem::otradeno] + "/" + figure(row, rtobitem::opkno)] += row[rtobitem::tradeqty];
    for (const auto& [key, quantity] : meantIssued) {
        // A contract line that no stored sale reported has nothing contracted, so any quantity
        // issued of it is too much. With 3 contracted and two dispatches of 2, the journals issue
        // 4 of its 3.
        if (const Decimal most = contracted[key]; quantity > most)
            found << QString("contract line %1: the journals issue %2 of its %3")
                         .arg(key, quantity.toString(), most.toString());
    }
    for (const auto& [key, quantity] : meantReturned) {
        // The limit is what the stored issue line put out; if that line is not there the limit is
        // zero.
        if (const Decimal most = putOut[key]; quantity > most)
            found << QString("issue line %1: the journals return %2 of the %3 it put out")
                         .arg(key, quantity.toString(), most.toString());
    }
    compareSums("what the issues put out of contract line", meantIssued, documentsIssued, found);
    compareSums("what the returns bring back of issue line", meantReturned, documentsReturned, found);

    // Stock by item and store, and on hand by item.
    std::map<QString, Decimal> storedStock;
    // Added up because rows of one item and store may be split; the expected side knows just one
    // sum for each place.
    for (const Row& row : database.rows(from(dgoods::table)))
        storedStock[place(row[dgoods::goodno], row[dgoods::stno])] += row[dgoods::quantity];
    std::erase_if(stock, [&](const auto& item) { return item.second.isZero() && !storedStock.contains(item.first); });
    compareSums("the stock of item/store", stock, storedStock, found);
    std::map<QString, Decimal> byItem;
    // The item is the part of the key before the first slash. Stock of 4 in "G7/S1" and 3 in
    // "G7/S2" must show as 7 on hand for G7, so this compares the item's own total with the
    // stores.
    for (const auto& [key, quantity] : stock)
        byItem[key.section(u'/', 0, 0)] += quantity;
    std::map<QString, Decimal> onHand;
    for (const Row& row : database.rows(from(goods::table)))
        onHand[row[goods::goodno]] = row[goods::quantity];
    std::erase_if(byItem, [&](const auto& item) { return item.second.isZero() && !onHand.contains(item.first); });
    std::erase_if(onHand, [&](const auto& item) { return item.second.isZero() && !byItem.contains(item.first); });
    compareSums("the on-hand quantity of item", byItem, onHand, found);

    // Both sides cover the desk's contracts: the expected sums come from the reported figures of
    // sales whose contract is stored, with the office's payments included in paid.
    compareSums("what the desk's contracts charge customer", owed, storedOwed, found);
    compareSums("what the desk's contracts were paid by customer", paid, storedPaid, found);
    // Deposits are added up by customer from the deposit documents, not from the contracts, so one
    // stored without being reported by a sale raises its customer's sum and is found here.
    std::map<QString, Decimal> storedDeposits;
    for (const Row& row : database.rows(from(guart::table)))
        storedDeposits[row[guart::ctmno]] += row[guart::cashpay];
    std::erase_if(deposited, [](const auto& customer) { return customer.second.isZero(); });
    compareSums("the deposits of customer", deposited, storedDeposits, found);
    return found;
}

} // namespace kevra
