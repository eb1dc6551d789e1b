#include "maintenance/rules/backup.h"

#include "maintenance/rules/accounts.h"
#include "maintenance/rules/rebuild.h"
#include "platform/staged_files.h"
#include "platform/whole_file.h"
#include "schema/creation.h"
#include "schema/tables.h"
#include "store/upkeep.h"

#include <QScopeGuard>

namespace kevra {

namespace {

Refusal stop(const QString& message)
{
    return Refusal(message, Refusal::Tone::Stop);
}

/// A full disk that the engine met while writing the file names it, as the engine's own message does not.
template <typename Work>
auto namingFullDisk(const Location& file, Work&& work)
{
    try {
        return work();
    } catch (const StoreError& error) {
        if (error.kind() != StoreError::Kind::DiskFull || file.engine != Engine::Sqlite)
            throw;
        throw diskFull(file.address, error.reason().isEmpty() ? error.message() : error.reason());
    }
}

Location dataFileIn(const QString& folder)
{
    return {Engine::Sqlite, ProgramFolder(folder).path(DataFileName)};
}

bool isOwnDataFolder(const Context& context, const QString& folder)
{
    return isSameFolder(folder, context.home.path("data"));
}

void refuseSameFolder(const QString& source, const QString& target)
{
    if (isSameFolder(source, target))
        throw stop("來源與目的不可為同一個目錄");
}

/// A backup would take the place of the data or the settings that some program is working with.
void refuseWorkingFolder(const Context& context, const QString& target)
{
    const bool hasPresenceLock = QFile::exists(dataFileIn(target).address + ".lock");
    if (hasPresenceLock || isOwnDataFolder(context, target) || isSameFolder(target, context.home.root()))
        throw stop(QDir::toNativeSeparators(target) + " 是系統使用中的目錄,不可存放備份");
}

bool holdsData(Database& database)
{
    const QStringList stored = ownTables(database);
    return std::ranges::any_of(allTables(), [&](const Table* table) {
        return stored.contains(table->label()) && database.exists(from(*table));
    });
}

/// More than the cash book items that every new installation is given.
bool holdsCompanyData(Database& database)
{
    const QStringList stored = ownTables(database);
    return std::ranges::any_of(allTables(), [&](const Table* table) {
        return table != &costi::table && stored.contains(table->label()) && database.exists(from(*table));
    });
}

/// Where this workstation's data and devices are: the backup may have been made on another one, or before a port
/// was set.
void keepWorkstationsOwn(Settings& coming, const Settings& present)
{
    for (const char* name : {setting::server, setting::serialPorts, setting::serialLine})
        coming.setValue(name, present.value(name));
    for (const Position* device : stationDevices())
        coming.set(*device, present.stored(*device));
}

/// Those that the next start will read: the backup's, or the present ones when it has none.
Settings stageSettings(const Context& context, const QString& source, StagedFiles& staged)
{
    const QString saved = ProgramFolder(source).path(SettingsFileName);
    if (!QFile::exists(saved))
        return context.settings;
    // Said as a refusal, so that the clerk reads what is wrong with the backup rather than that the data is busy.
    Settings settings = [&] {
        try {
            return Settings(saved);
        } catch (const Error&) {
            throw stop("備份中的設定檔已損壞,無法還原\n" + QDir::toNativeSeparators(saved));
        }
    }();
    keepWorkstationsOwn(settings, context.settings);
    staged.write(context.home.path(SettingsFileName), settings.contents());
    return settings;
}

} // namespace

bool isSameFolder(const QString& one, const QString& other)
{
    return QDir(one) == QDir(other);
}

bool wouldReplaceDataWithNone(Context& context, const QString& dataFolder, const QString& target)
{
    // Another folder is read through openBackup(), which refuses one without rows anyway.
    if (!isOwnDataFolder(context, dataFolder) || !QFileInfo(dataFileIn(target).address).isFile()
        || holdsCompanyData(context.db()))
        return false;
    // A damaged copy is no loss; only a sound one with rows is worth the question.
    try {
        Database backup(dataFileIn(target));
        checkFile(backup);
        return holdsCompanyData(backup);
    } catch (const StoreError&) {
        return false;
    }
}

QString emptyOverDataQuestion(const QString& target)
{
    return QString("目前的資料沒有任何內容,%1 內的備份卻有資料\n以空的資料取代這份備份嗎?")
        .arg(QDir::toNativeSeparators(target));
}

void stageBackup(Context& context, const QString& dataFolder, const QString& target, StagedFiles& staged,
                 const Progress& progress, EmptyOverData emptyOverData)
{
    refuseSameFolder(dataFolder, target);
    refuseWorkingFolder(context, target);
    if (emptyOverData == EmptyOverData::Refused && wouldReplaceDataWithNone(context, dataFolder, target))
        throw stop(emptyOverDataQuestion(target).section(u'\n', 0, 0) + "\n備份未執行");
    const auto other = isOwnDataFolder(context, dataFolder) ? nullptr : openBackup(dataFolder);

    const Location file{Engine::Sqlite, staged.stage(dataFileIn(target).address)};
    namingFullDisk(dataFileIn(target), [&] {
        Database copy(file);
        copyDatabase(other ? *other : context.db(), copy, progress);
    });
    // Opened anew, so that the pages come from the file and not from the writer's memory.
    Database written(file);
    checkFile(written);

    if (const QString settings = context.home.path(SettingsFileName); QFile::exists(settings))
        staged.copy(settings, ProgramFolder(target).path(SettingsFileName));
}

void backUp(Context& context, const QString& dataFolder, const QString& target, const Progress& progress,
            EmptyOverData emptyOverData)
{
    StagedFiles staged(FileAccess::OwnerOnly);
    stageBackup(context, dataFolder, target, staged, progress, emptyOverData);
    staged.commit();
}

QString makeDatedBackup(Context& context, const Progress& progress)
{
    const QString dated = "bak/" + context.clock().toString("yyyyMMdd_HHmmss");
    QString name = dated;
    for (int suffix = 2; QFile::exists(context.home.path(name)); ++suffix)
        name = QString("%1_%2").arg(dated).arg(suffix);

    const QString folder = createOwnerOnlyFolder(context.home.path(name));
    auto leaveNoEmptyFolder = qScopeGuard([&] { QDir().rmdir(folder); });
    backUp(context, context.home.path("data"), folder, progress);
    leaveNoEmptyFolder.dismiss();
    return folder;
}

std::unique_ptr<Database> openBackup(const QString& folder)
{
    const QString invalid = QDir::toNativeSeparators(folder) + " 內沒有可用的資料備份";
    const Location file = dataFileIn(folder);
    if (!QFileInfo(file.address).isFile())
        throw stop(invalid);
    auto backup = std::make_unique<Database>(file);
    try {
        checkFile(*backup);
        if (!holdsData(*backup))
            throw stop(invalid);
    } catch (const StoreError& error) {
        throw stop(invalid + "\n" + error.message());
    }
    return backup;
}

bool restore(Context& context, const QString& source, const QString& dataFolder, const Progress& progress)
{
    refuseSameFolder(source, dataFolder);
    const std::unique_ptr<Database> backup = openBackup(source);
    StagedFiles staged(FileAccess::OwnerOnly);
    const Settings coming = stageSettings(context, source, staged);

    std::optional<Database> other;
    Database& data = isOwnDataFolder(context, dataFolder) ? context.db() : other.emplace(dataFileIn(dataFolder));
    return data.exclusively([&] {
        namingFullDisk(data.location(), [&] {
            data.transaction([&] {
                rebuildTables(data, {.tables = databaseTables(), .listed = backup.get(), .others = backup.get()},
                              {.progress = progress});
                refuseLockOut(coming, data);
            });
        });
        staged.commit();
        // The backup may have been made by an earlier version, which left the data for anyone to read.
        makeAllOwnerOnly(dataFolder);
        // Or the next save of any setting would put the old ones back over the restored file.
        context.settings = Settings(context.home.path(SettingsFileName));
    });
}

} // namespace kevra
