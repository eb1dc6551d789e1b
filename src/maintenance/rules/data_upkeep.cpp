#include "maintenance/rules/data_upkeep.h"

#include "maintenance/rules/accounts.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/leftovers.h"
#include "store/upkeep.h"

#include <QCoreApplication>

namespace kevra {

namespace {

/// The bar counts the tables of the job itself; a safety copy only keeps the window alive.
Progress standingStill(const Progress& progress)
{
    return [&progress](int, int total) { progress(0, total); };
}

void emptyTables(Context& context, const TableList& tables)
{
    Database& database = context.db();
    database.transaction([&] {
        for (const Table* table : tables)
            database.remove(*table, {});
        refuseLockOut(context.settings, database);
    });
}

/// The installation's own, else the one shipped beside the program or installed with it.
QString sampleFolder(const Context& context)
{
    const QString own = context.home.path("smp");
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& folder : {own, program.filePath("smp"), program.filePath("../share/kevra/smp")}) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return own;
}

/// Null when the rows come from the data itself or from nowhere.
std::unique_ptr<Database> outsideSource(const Context& context, const QString& order)
{
    if (isStandardOrder(order) || order == "NEW")
        return nullptr;
    if (order == "SMP\\")
        return openBackup(sampleFolder(context));

    const bool isWholePath = order.startsWith(u'/') || order.startsWith(u'\\') || order.indexOf(u':') == 1;
    const QString folder = context.home.path(isWholePath ? order : "data/" + order);
    if (isSameFolder(folder, context.home.path("data")))
        throw Refusal("請輸入資料備份所在的目錄", Refusal::Tone::Stop);
    return openBackup(folder);
}

/// The roll in use and the till's store name rows of the data they were chosen for: the sample's till takes the
/// sample's, so that it sells at once. Every other setting stays the installation's.
void useTheSamplesTill(Context& context)
{
    const QString file = QDir(sampleFolder(context)).filePath(SettingsFileName);
    if (!QFileInfo(file).isFile())
        return;
    QString roll;
    QString store;
    try {
        const Settings sample(file);
        roll = sample.get(pos::invoiceRoll);
        store = sample.get(pos::frontDeskStore);
    } catch (const Error&) {
        return; // the data is in place all the same; the roll is then chosen with 更換發票, the store in the settings
    }
    context.settings.set(pos::invoiceRoll, roll);
    context.settings.set(pos::frontDeskStore, store);
    context.settings.save();
}

} // namespace

bool isStandardOrder(const QString& order)
{
    return order.compare(StandardOrder, Qt::CaseInsensitive) == 0;
}

bool maintainTables(Context& context, const TableList& tables, const QString& order, const Progress& progress)
{
    Database& database = context.db();
    return database.exclusively([&] {
        if (order == "ZAP") {
            makeDatedBackup(context, standingStill(progress));
            emptyTables(context, tables);
        }
        for (int done = 0; const Table* table : tables) {
            if (const QString address = u'#' + table->label().toUpper() + u'@'; order.startsWith(address))
                runTypedStatement(database, order.mid(address.size()));
            reindexTable(database, *table);
            progress(++done, int(tables.size()));
        }
        compact(database);
    });
}

bool updateStructure(Context& context, const TableList& tables, const QString& order, const UpdateWatch& watch)
{
    const std::unique_ptr<Database> outside = outsideSource(context, order);
    const bool keepsRows = isStandardOrder(order);
    Database& database = context.db();

    watch.stage(UpdateStage::Checking);
    const bool updated = database.exclusively([&] {
        removeLeftovers(context);
        if (keepsRows) {
            watch.stage(UpdateStage::FirstCopy);
            backUp(context, context.home.path("data"), context.home.createFolder("bak"), standingStill(watch.progress));
        }
        watch.stage(UpdateStage::SecondCopy);
        const QDir dated(makeDatedBackup(context, standingStill(watch.progress)));
        Database before({Engine::Sqlite, dated.filePath(DataFileName)});

        database.transaction([&] {
            rebuildTables(database, {tables, keepsRows ? &before : outside.get(), &before},
                          {watch.progress, watch.creating, [&] { watch.stage(UpdateStage::Reloading); }});
            if (!keepsRows)
                refuseLockOut(context.settings, database);
        });
    });
    if (updated && order == "SMP\\")
        useTheSamplesTill(context);
    return updated;
}

} // namespace kevra
