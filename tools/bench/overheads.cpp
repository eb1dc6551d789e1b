#include "bench/measures.h"
#include "sample/clerk.h"

#include "framework/screens.h"
#include "report/engine/layout.h"
#include "reports/reports/first_rows.h"

#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kevra {

namespace {

using Statements = std::vector<std::pair<QString, QVariantList>>;

Statements statementsOf(Database& database, const std::function<void()>& work)
{
    Statements statements;
    database.trace(
        [&](const QString& sql, const QVariantList& parameters) { statements.emplace_back(sql, parameters); });
    work();
    database.trace({});
    return statements;
}

/// Qt's driver with nothing on top.
class BareConnection {
public:
    explicit BareConnection(const Location& location)
        : m_isSqlite(location.engine == Engine::Sqlite),
          m_database(QSqlDatabase::addDatabase(m_isSqlite ? "QSQLITE" : "QPSQL", QUuid::createUuid().toString()))
    {
        m_isSqlite ? m_database.setDatabaseName(location.address) : m_database.setConnectOptions(location.address);
        m_database.open();
        QSqlQuery(m_isSqlite ? "PRAGMA cache_size = -20000" : "SET jit = off", m_database);
    }

    /// In one transaction that is rolled back, fetching every value.
    void send(const Statements& statements)
    {
        m_database.transaction();
        for (const auto& [sql, parameters] : statements) {
            const auto [place, isNew] = m_prepared.try_emplace(sql, m_database);
            QSqlQuery& query = place->second;
            query.setForwardOnly(m_isSqlite);
            if (isNew)
                query.prepare(sql);
            for (int index = 0; index < parameters.size(); ++index)
                query.bindValue(index, parameters[index]);
            if (!query.exec())
                throw Error(query.lastError().text());
            for (const int columns = query.record().count(); query.next();) {
                for (int column = 0; column < columns; ++column)
                    query.value(column);
            }
            query.finish();
        }
        m_database.rollback();
    }

private:
    bool m_isSqlite;
    QSqlDatabase m_database;
    std::map<QString, QSqlQuery> m_prepared;
};

} // namespace

double postingOverhead(Station& station)
{
    Database& database = station.database();
    Clerk clerk(station.context(), 7);
    Slip issue = clerk.issueOf(
        clerk.post(clerk.contract(*database.first(from(ctm::table)), database.rows(from(goods::table).limit(20)))));
    clerk.takeNumber(issue);

    // Rolled back as the bare one is, so that neither waits for the disk.
    const auto post = [&] {
        try {
            database.transaction([&] {
                clerk.post(issue);
                throw std::exception();
            });
        } catch (const std::exception&) {
        }
    };
    const Statements statements = statementsOf(database, post);
    BareConnection bare(database.location());
    return median(21, [&] { return milliseconds(post) / milliseconds([&] { bare.send(statements); }); });
}

double pdfOverhead(Station& station)
{
    const std::vector<Column> fields{rentitem::tradeno, rentitem::ctmno,    rentitem::goodno,  rentitem::unitp,
                                     rentitem::brdate,  rentitem::tradeqty, rentitem::rentqty, rentitem::saleprice};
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
            if (criterion.type == Type::Date)
                form.record().setValue(criterion, form.input(criterion).entry().caption.contains("從")
                                                      ? QDate(2000, 1, 1)
                                                      : QDate(2100, 1, 1));
        }
        form.record().put(criterion::allColumns, false); // as for a shipped layout
        const auto build = [&] { form.report(); };
        const Statements statements = statementsOf(station.database(), build);
        ratios.emplace_back(
            bar.screen, median(3, [&] { return milliseconds(build) / milliseconds([&] { bare.send(statements); }); }));
        firstPages.emplace_back(bar.screen, milliseconds([&] { Window(&form).press("prvbtn"); }));
        station.closeAll();
    }
    return {ratios, firstPages};
}

} // namespace

std::pair<Measures, Measures> statisticsOverheads(Station& station, const QStringList& only)
{
    constexpr int StatisticsPad = 7;
    return padOverheads(station, StatisticsPad, only);
}

std::pair<Measures, Measures> stockOverheads(Station& station, const QStringList& only)
{
    constexpr int StockPad = 6;
    return padOverheads(station, StockPad, only);
}

} // namespace kevra
