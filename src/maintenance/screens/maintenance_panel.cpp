/*
 * Runs reindexing, typed database commands and the structure update over the list of tables the
 * panel was given. One text box steers it: its trimmed text goes along with the reindexing and the
 * update, but for the maintain button a leading `@` makes it a command instead. The work is done
 * by functions outside the panel, which report back through callbacks for progress and stage.
 * Derived panels change the checking of the text, the language and the messages through virtual
 * methods, while the sequence of steps stays here.
 */
#include "maintenance/screens/maintenance_panel.h"

#include "maintenance/screens/progress_bar.h"
#include "store/upkeep.h"

namespace kevra {

namespace {

/// Of any length, so that a statement or a path is never cut short.
constexpr auto FolderBox = textField("folder");

} // namespace

// Texts come from localized() and not from worded(): a virtual call in a constructor would not
// reach a derived class. The button handlers run later, when overrides do take effect.
MaintenancePanel::MaintenancePanel(const Opening& opening, TableList tables)
    : Screen(opening), m_tables(std::move(tables)), m_bar(new ProgressBar)
{
    const QStringList warning{localized("執行本功能,系統必需於專用狀況下,", "run the function,need for Exclusive"),
                              localized("請確認無使用者,進入本系統,否則會", "please check no user enter the system"),
                              localized("造成資料遺失,產生系統程式錯誤.", "Cause loss of data,result system errors")};
    // clang-format off
    setBody(Stack{
        Card(localized("注   意", "NOTE"), slabel(warning.join(u'\n'))),
        Card(Stack{getkey(localized("暫存目錄", "Temp path"), FolderBox).initially(StandardOrder).width(48).span(2), m_bar}),
        Strip{stretch,
              scmdbtn("執行維護", [this] { maintain(); }).english("Maintain").icon("database-index"),
              scmdbtn("結構更新", [this] { updateData(); }).english("Data update").icon("system-upgrade"),
              scmdbtn("離     開", [this] { dismiss(); }).english("Quit").icon("application-exit")}});
    // clang-format on
}

QString MaintenancePanel::order() const
{
    return record()[FolderBox].trimmed();
}

// order() comes first, as an override may refuse the text and nothing has been touched by then.
// "@QUIT" reaches runCommand() as "QUIT". When the tables cannot be had, the panel says so and
// stays open; after success it closes.
void MaintenancePanel::maintain()
{
    const QString text = order();
    if (text.startsWith(u'@'))
        return runCommand(text.mid(1));
    const Progress show = m_bar->progress();
    const bool done = maintainTables(context(), m_tables, text, [&](int tables, int total) {
        show(tables, total);
        // Called after each progress report, so an override that asks the user something would
        // hold up the run each time.
        tableMaintained();
    });
    if (!done)
        return refuseInUse();
    inform(worded("資料索引完成", "Completion of the data index"));
    dismiss();
}

void MaintenancePanel::tableMaintained()
{
    // Sample data is loaded by the structure update, from "SMP\"; either answer goes on.
    if (order() == "DEMO")
        confirm(worded("範例資料產生", "Sample data generation"));
}

void MaintenancePanel::runCommand(const QString& command)
{
    // Caught before the database sees it, in any mix of capitals, since it is a word of this panel
    // and not a statement.
    if (command.compare("QUIT", Qt::CaseInsensitive) == 0)
        return inform(worded("結束資料維護", "Complete the data maintenance"));
    try {
        runTypedStatement(db(), command);
    } catch (const StoreError& error) {
        // The statement is the maintainer's own; what the engine said of it goes to the day's log.
        failed(MessageKind::Stop, worded("無法執行" + command + "指令", "The " + command + " command failed"), error);
        // The cursor goes back to the box after a failure as after a success, so commands can be
        // typed one after another.
        return focusOn(FolderBox);
    }
    inform(
        worded("完成" + command + "指令,請繼續<@QUIT結束>", "Complete " + command + " command,please continue<@QUIT>"));
    focusOn(FolderBox);
}

void MaintenancePanel::updateData()
{
    // Gives the update its three ways to report: the bar, the stages, worded by the virtual
    // announce(), and plain text for the status line.
    const UpdateWatch watch{m_bar->progress(), [this](UpdateStage stage) { announce(stage); },
                            [this](const QString& text) { status(text); }};
    // False means the update was not carried out because the data is in use. What happens then is
    // left to refuseUpdate(), which a derived panel may replace.
    if (!updateStructure(context(), m_tables, order(), watch))
        return refuseUpdate();
    inform(worded("資料結構更新完成", "Data structure update is complete"));
    dismiss();
}

// Has its own words for reloading and one text for the other stages. An override can treat those
// stages itself and pass reloading on to this version.
void MaintenancePanel::announce(UpdateStage stage)
{
    status(stage == UpdateStage::Reloading ? worded("資料回覆中請稍後!", "Please wait data reply!")
                                           : worded("資料整理中,請稍後!", "Data compilation, please wait!"));
}

// Not virtual: maintain() gives this message in each panel, whereas the update goes through
// refuseUpdate(), which leads here unless overridden.
void MaintenancePanel::refuseInUse() const
{
    warn(worded("本系統目前有使用使用中,請使用者離線後,再執行",
                "This system users, the user is offline, and then perform"));
}

} // namespace kevra
