/*
 * Sets the program's work against the least that the same work could take, mostly as program time
 * divided by bare time. For database work a step runs once with a trace on, and the statements it
 * sent are then replayed over a connection without the program's layers. Work that writes is
 * undone after each run, so that the rounds start from the same rows. The PDF is set against pages
 * drawn by hand with QPainter, while the caller match and the reports' first pages are given in
 * plain milliseconds.
 */
#include "bench/bare_connection.h"
#include "bench/measures.h"
#include "sample/clerk.h"

#include "cashbook/reports/cash_criteria.h"
#include "cashbook/reports/cash_reports.h"
#include "cheques/rules/cheque_book.h"
#include "contacts/rules/caller_id.h"
#include "framework/printing/preview_window.h"
#include "framework/screens.h"
#include "report/engine/layout.h"
#include "reports/reports/first_rows.h"
#include "serials/rules/serial_import.h"
#include "stock/rules/count_file.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"

#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kevra {

namespace {

using Statements = std::vector<std::pair<QString, QVariantList>>;

// Runs the work once for real: what it changes stays, unless the work undoes it itself.
Statements statementsOf(Database& database, const std::function<void()>& work)
{
    Statements statements;
    database.trace(
        [&](const QString& sql, const QVariantList& parameters) { statements.emplace_back(sql, parameters); });
    work();
    // The callback writes into the local list, so it must be gone before the function returns;
    // left on, it would also weigh on the rounds timed later.
    database.trace({});
    return statements;
}

/// In one transaction that is rolled back, fetching every value.
void send(BareConnection& bare, const Statements& statements)
{
    bare.begin();
    for (const auto& [sql, parameters] : statements)
        bare.run(sql, parameters);
    // Undone so that the next replay of the same inserts meets the same rows, not those of the
    // last one.
    bare.rollback();
}

} // namespace

void runFetchingAll(QSqlQuery& query)
{
    if (!query.exec())
        throw Error(query.lastError().text());
    // The columns are counted once, after exec(), when the record describes the result. A
    // statement that answers no rows ends the loop at once.
    for (const int columns = query.record().count(); query.next();) {
        for (int column = 0; column < columns; ++column)
            query.value(column);
    }
    // Lets go of the result but keeps the query prepared, so that the caller can execute it again.
    query.finish();
}

namespace {

// Thrown to make the transaction undo itself and caught right outside it. As a type of its own it
// leaves an Error from the work to reach the caller.
struct RolledBack {};

/// The work in a transaction that is rolled back, as the bare one is, so that neither waits for the disk; against
/// the statements it sent, replayed bare.
double rolledBackOverhead(Database& database, const std::function<void()>& work, int rounds)
{
    const auto rolledBack = [&] {
        try {
            database.transaction([&] {
                work();
                throw RolledBack();
            });
        } catch (const RolledBack&) {
        }
    };
    // An untimed first run, which also warms what the timed ones use.
    const Statements statements = statementsOf(database, rolledBack);
    BareConnection bare(database.location());
    // Each round divides its own two times, 12 ms against 8 ms bare giving 1.5. One side has ended
    // its transaction before the other begins, so the two connections do not wait for each other's
    // locks.
    return median(rounds, [&] { return milliseconds(rolledBack) / milliseconds([&] { send(bare, statements); }); });
}

} // namespace

double postingOverhead(Station& station)
{
    Database& database = station.database();
    Clerk clerk(station.context(), 7);
    // The contract is posted outside the undone work and stays in the database, as the issue is
    // made from it; the rounds post and undo the issue alone.
    Slip issue = clerk.issueOf(
        clerk.post(clerk.contract(*database.first(from(ctm::table)), database.rows(from(goods::table).limit(20)))));
    clerk.takeNumber(issue);
    return rolledBackOverhead(
        database, [&] { clerk.post(issue); }, 21);
}

double chequeBatchOverhead(Station& station)
{
    Database& database = station.database();
    const QDate today = station.context().today();
    // Every cheque not yet with the bank goes to it, and every one still open clears.
    return rolledBackOverhead(
        database,
        [&] {
            std::vector<RowId> unsent;
            for (const Row& cheque : database.rows(unsentCheques()))
                unsent.push_back(cheque.id());
            sendForCollection(database, unsent, "A01", today);
            std::vector<RowId> due;
            // Read only after the sending, in the same transaction, so that the list sees what the
            // sending changed.
            for (const Row& cheque : database.rows(dueCheques(receivedCheques(), QDate(2100, 1, 1))))
                due.push_back(cheque.id());
            clearCheques(database, receivedCheques(), due);
        },
        5);
}

double countImportOverhead(Station& station)
{
    constexpr int Lines = 20'000;
    Context& context = station.context();
    std::vector<CountRecord> records;
    // Quantities run from 1 to 7 and begin again, index 6 giving 7 and index 7 giving 1, so that
    // no line counts zero. A smaller goods table gives fewer records than the limit.
    for (int index = 0; const Row& item : context.db().rows(from(goods::table).select({goods::goodno}).limit(Lines)))
        records.push_back({.goods = item[goods::goodno], .quantity = 1 + index++ % 7, .store = "TP"});
    Row sheet(sgoods::table, {{sgoods::tradeno, "T99999"}, {sgoods::stno, "TP"}, {sgoods::datadate, context.today()}});
    return rolledBackOverhead(
        context.db(),
        [&] {
            // Qualified because the constant Lines above hides the type. Made anew in each run, so
            // that one import does not add to the lines of the last.
            kevra::Lines lines(sgitem::table);
            importCounts(context.db(), sheet, lines, records, {.priceDecimals = context.settings.decimals().price});
            saveDocument(context, CountSheet{sheet, lines});
        },
        5);
}

double serialImportOverhead(Station& station)
{
    constexpr int Serials = 30'000;
    Context& context = station.context();
    const Rows items = context.db().rows(from(goods::table).select({goods::goodno}).limit(100));
    const QString path = context.tempPath("csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("cannot write " + path);
    // With 100 items, index 501 gives BN0000501, the second item and lot L1: serials do not
    // repeat, items go round and a lot holds 500.
    for (int index = 0; index < Serials; ++index) {
        file.write(QString("BN%1,%2,L%3\n")
                       .arg(index, 7, 10, QChar(u'0'))
                       .arg(items[index % items.size()][goods::goodno])
                       .arg(index / 500)
                       .toUtf8());
    }
    // Writes out what is still buffered; the import reads the file by its path and could miss the
    // end of it.
    file.close();
    const SerialImport import{
        .path = path, .kind = ImportFile::Csv, .onFile = OnFile::Replace, .slots = {"sno", "goodno", "lotno"}};
    return rolledBackOverhead(
        context.db(), [&] { importSerials(context, import); }, 5);
}

double cashBookOverhead(Station& station)
{
    Context& context = station.context();
    Row criteria(cash::table);
    criteria.put(cashCriteria::bookFirstDate, QDate(2000, 1, 1)).put(cashCriteria::bookLastDate, QDate(2100, 1, 1));
    return rolledBackOverhead(
        context.db(), [&] { cashBook(context, criteria); }, 9);
}

double callPollTick(Station& station)
{
    Database& database = station.database();
    const CallerIndex index = CallerIndex::read(database);
    const Rows callers = database.rows(from(ctm::table).select({ctm::tel1}).orderBy({ctm::ctmno}).limit(1000));
    int next = 0;
    return median(101, [&] {
        // Steps of 37 spread the rounds over the list: of 1000 callers, round 27 takes number 999
        // and round 28 number 36, and none comes twice in 101 rounds. Picking and stripping stay
        // outside the time.
        const QString number = QString(callers[next++ * 37 % callers.size()][ctm::tel1]).remove(u'-');
        return milliseconds([&] { matchCaller(database, index, number); });
    });
}

double pdfOverhead(Station& station)
{
    const std::vector<Column> fields{rentitem::tradeno, rentitem::ctmno,    rentitem::goodno,  rentitem::unitp,
                                     rentitem::brdate,  rentitem::tradeqty, rentitem::rentqty, rentitem::saleprice};
    // Fetched before any timing and drawn by both sides, so that the ratio holds no database work.
    const Report report{
        {}, station.database().rows(from(rentitem::table).select({fields.begin(), fields.end()}).limit(10'000))};
    QString text = "listing 租賃明細表\n";
    for (const Column& field : fields)
        text += QString("column %1 | %1 | 10\n").arg(field.label());
    const Layout layout = Layout::parse(text, "bench.rpt");
    const QString path = station.context().tempPath("pdf");

    const auto throughEngine = [&] {
        exportDocument(render(layout, report, reportStyle(station.context())), ExportFormat::Pdf, path);
    };
    const auto bare = [&] {
        constexpr int RowsOnPage = 45;
        // The painter, declared after the writer, is destroyed first and so finishes the last page
        // while the writer still stands. Both ends fall inside the time.
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont("Noto Sans CJK TC", 9));
        for (int line = 0; const Row& row : report.rows) {
            if (line > 0 && line % RowsOnPage == 0)
                writer.newPage();
            for (int column = 0; column < int(fields.size()); ++column)
                painter.drawText(column * 1150, 300 + line % RowsOnPage * 280, row.at(column).text());
            ++line;
        }
    };
    return median(5, [&] { return milliseconds(throughEngine) / milliseconds(bare); });
}

namespace {

std::pair<Measures, Measures> padOverheads(Station& station, int pad, const QStringList& only)
{
    BareConnection bare(station.database().location());
    Measures ratios;
    Measures firstPages;
    for (const MenuBar& bar : menuPads()[pad].bars) {
        if (!only.isEmpty() && !only.contains(bar.screen))
            continue;
        auto& form = dynamic_cast<ReportScreen&>(*station.openAnyhow(bar.screen));
        // Over all the years.
        for (const Column& criterion : std::vector(form.record().columns())) {
            // A date whose caption has 從, "from", opens the period; any other date is taken as its
            // end.
            if (criterion.type == Type::Date)
                form.record().setValue(criterion, form.input(criterion).entry().caption.contains("從")
                                                      ? QDate(2000, 1, 1)
                                                      : QDate(2100, 1, 1));
        }
        form.record().put(criterion::allColumns, false); // as for a shipped layout
        const auto build = [&] { form.report(); };
        // Traced only once the criteria are set, as the statements carry them and the replay must
        // match what the form builds.
        const Statements statements = statementsOf(station.database(), build);
        ratios.emplace_back(
            bar.screen, median(3, [&] { return milliseconds(build) / milliseconds([&] { send(bare, statements); }); }));
        // Three previews, each closed again, since one alone may meet the machine busy elsewhere.
        firstPages.emplace_back(bar.screen, median(3, [&] {
                                    const double time = milliseconds([&] { Window(&form).press("prvbtn"); });
                                    // Closed after the time is taken. Where no preview came up,
                                    // the cast gives null and nothing is closed.
                                    if (auto* shown = dynamic_cast<PreviewWindow*>(form.workspace().screens().back()))
                                        act([shown] { shown->dismiss(); });
                                    return time;
                                }));
        station.closeAll();
    }
    return {ratios, firstPages};
}

} // namespace

std::pair<Measures, Measures> statisticsOverheads(Station& station, const QStringList& only)
{
    // An index into menuPads(), counted from 0, which must follow any change in the order of the
    // pads.
    constexpr int StatisticsPad = 7;
    return padOverheads(station, StatisticsPad, only);
}

std::pair<Measures, Measures> stockOverheads(Station& station, const QStringList& only)
{
    constexpr int StockPad = 6;
    return padOverheads(station, StockPad, only);
}

} // namespace kevra
